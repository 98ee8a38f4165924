#pragma once
// "Tabelle importieren": the window a table file passes before its words are
// loaded. It shows the first rows as they will be read, what was found of
// the file, and the learner's choices (the row of language names or none, the two
// columns, the two names), and counts what will be loaded and skipped as the
// choices change. Enter loads what it shows, Escape nothing. The counting is
// ImportPreview's; the window only shows it.

#include <QDialog>

#include "formats/import_preview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class ImportWindow : public QDialog {
    Q_OBJECT
  public:
    // `preview` is changed as the learner chooses and must outlive the window.
    ImportWindow(ImportPreview& preview, const QString& path, QWidget* parent = nullptr);

  private:
    void BuildControls(const QString& path);
    // A choice from its controls into the preview, then everything shown
    // anew.
    enum class Choice { Separator, Markup, LanguageRow, Columns, Names };
    void TakeChoice(Choice choice);
    void ShowPreview();

    ImportPreview& preview_;
    QLabel* source_ = nullptr;
    QTableWidget* rows_ = nullptr;
    QComboBox* separator_ = nullptr;
    QLineEdit* otherSeparator_ = nullptr;
    QCheckBox* removeMarkup_ = nullptr;
    QComboBox* languageRow_ = nullptr;
    QComboBox* firstColumn_ = nullptr;
    QComboBox* secondColumn_ = nullptr;
    QLineEdit* firstLanguage_ = nullptr;
    QLineEdit* secondLanguage_ = nullptr;
    QLabel* summary_ = nullptr;
    QListWidget* skipped_ = nullptr;
    QPushButton* load_ = nullptr;
    bool showing_ = false;  // controls being set from the preview
};
