#pragma once
// The main window. Its handlers are named after the control and the event;
// each is defined in the folder of the feature it belongs to, so this header
// is the one list of them all.

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/app_state.h"
#include "app/panel_steps.h"
#include "app/settings_lines.h"

class CaptionDrag;
class Dialogs;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace Ui {
class TForm1;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs FormCreate. `dialogs` shows every modal box.
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    AppState state;
    Ui::TForm1* ui;
    Dialogs& dialogs;

    QMenu* PopupMenu1;
    QAction* Neu2;
    QAction* Laden2;
    QAction* Beenden2;
    QTimer* Timer1;  // fade-in
    QTimer* Timer2;  // deferred reset question
    QTimer* Timer3;  // hides Label3
    QTimer* Timer4;  // hides Label4
    // The path last chosen in the open dialog; later readers use it too.
    QString OpenDialog1FileName;
    // Alpha blending of the window, 0 transparent to 255 opaque.
    quint8 AlphaBlendValue = 255;

    // Start, close and end.
    void FormCreate();
    bool FormCloseQuery();
    void FormDestroy();
    void Button5Click();
    void Beenden1Click();
    void Neu2Click();
    void Laden2Click();
    void Beenden2Click();

    // Settings file and reset.
    void LoadSettings();
    void SaveSettings();
    void Button8Click();
    void Timer2Timer();
    void UpDown1Click();

    // Settings area, fade-in and placeholder boxes.
    void Button9Click();
    void Timer1Timer();
    void CheckBox2Click();
    void Edit5Enter();
    void Edit5Exit();
    void Edit6Enter();
    void Edit6Exit();
    void Edit7Enter();
    void Edit7Exit();

    // Building a new list.
    void UpdateAddButton(bool fullForm);
    void Button2Click();
    void Neu1Click();
    void Button3Click();
    void Edit1Change();
    void Edit4Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox1KeyPress(char& key);
    void ComboBox2KeyPress(char& key);
    void Edit1KeyPress(char& key);
    void Edit4KeyPress(char& key);

    // Loading and saving lists, and the total vocabulary store.
    void Button1Click();
    // Loads the list at `path` exactly as Button1Click does with that path
    // chosen in the open dialog; no dialog opens.
    void LoadListFromPath(const QString& path);
    // Loads the files named at start one after the other; a failure is
    // reported and the next file still loads.
    void LoadStartFiles(const QStringList& paths);
    void Button4Click();
    void Laden1Click();
    void Speichern1Click();
    void MergeIntoTotalStore();
    // Opens the open dialog, then appends the chosen list to the loaded
    // words; false when the dialog was cancelled.
    bool ReadListFromOpenDialog();
    // Appends the list at `path` to the loaded words, no dialog; false when
    // no path was chosen.
    bool ReadListIfChosen(const std::optional<QString>& path);

    // The quiz.
    void Button6Click();
    // Asks for the translation of `word`; Cancel gives the empty text.
    Text AskWord(const Text& word, const Text& questionLanguage, const Text& answerLanguage);

    // Searching while typing.
    void Edit3Enter();
    void Edit3Exit();
    void Edit3Change();
    void Button7Click();
    void Timer3Timer();
    void Timer4Timer();
    // Reads the store of the pair named by the two answers, either way round,
    // into the loaded words; false when there is none.
    bool ReadSearchStore(const Text& first, const Text& second);

    // The test flow.
    void Button12Click();
    void Button13Click();
    void Button14Click();
    // The test dialog that "Weiter" shows.
    QWidget* TestDialog = nullptr;
    // Relabelling by drag and drop: Edit7 is dragged, the window and the
    // controls below take its text as their caption. Source is the object
    // dragged; a DragOver handler answers whether its target accepts.
    void Edit7MouseDown(Qt::MouseButton Button);
    bool FormDragOver(QObject* Source);
    void FormDragDrop(QObject* Source);
    bool Button1DragOver(QObject* Source);
    void Button1DragDrop(QObject* Source);
    bool Button2DragOver(QObject* Source);
    void Button2DragDrop(QObject* Source);
    bool Button3DragOver(QObject* Source);
    void Button3DragDrop(QObject* Source);
    bool Button4DragOver(QObject* Source);
    void Button4DragDrop(QObject* Source);
    bool Button5DragOver(QObject* Source);
    void Button5DragDrop(QObject* Source);
    bool Button6DragOver(QObject* Source);
    void Button6DragDrop(QObject* Source);
    bool Button7DragOver(QObject* Source);
    void Button7DragDrop(QObject* Source);
    bool Button8DragOver(QObject* Source);
    void Button8DragDrop(QObject* Source);
    bool Button9DragOver(QObject* Source);
    void Button9DragDrop(QObject* Source);
    bool Button10DragOver(QObject* Source);
    void Button10DragDrop(QObject* Source);
    bool Button11DragOver(QObject* Source);
    void Button11DragDrop(QObject* Source);
    bool Label2DragOver(QObject* Source);
    void Label2DragDrop(QObject* Source);
    bool Label5DragOver(QObject* Source);
    void Label5DragDrop(QObject* Source);
    bool Label6DragOver(QObject* Source);
    void Label6DragDrop(QObject* Source);
    bool Label7DragOver(QObject* Source);
    void Label7DragDrop(QObject* Source);
    bool Label8DragOver(QObject* Source);
    void Label8DragDrop(QObject* Source);
    bool Label9DragOver(QObject* Source);
    void Label9DragDrop(QObject* Source);
    bool CheckBox1DragOver(QObject* Source);
    void CheckBox1DragDrop(QObject* Source);
    bool CheckBox2DragOver(QObject* Source);
    void CheckBox2DragDrop(QObject* Source);
    bool Button12DragOver(QObject* Source);
    void Button12DragDrop(QObject* Source);
    bool Button13DragOver(QObject* Source);
    void Button13DragDrop(QObject* Source);
    bool Label10DragOver(QObject* Source);
    void Label10DragDrop(QObject* Source);
    bool Label11DragOver(QObject* Source);
    void Label11DragDrop(QObject* Source);
    bool Button14DragOver(QObject* Source);
    void Button14DragDrop(QObject* Source);
    bool RadioGroup1DragOver(QObject* Source);
    void RadioGroup1DragDrop(QObject* Source);
    // Starts and routes the drags of Edit7.
    CaptionDrag* captionDrag = nullptr;

    // Renaming menus.
    void Button10Click();
    void Button11Click();
    void Datei1Click();
    void Hilfe1Click();
    void HilfebeidemUmbenenneneinesMens1Click();
    // The rename branch of a menu item's handler: with the item mode armed
    // the item takes Edit7's text and true comes back.
    bool RenameArmedItem(QAction* item);

    // The views of the upper area share these groups of controls.
    void SetNewListControlsVisible(bool visible);   // language and word boxes, add and save
    void SetTestModeControlsVisible(bool visible);  // "Datei öffnen", "Weiter" and their labels

    // Outer sizes with the designed frame (kMainWindowFrame): the area below
    // the menu bar is the outer size less that frame, whatever frame and
    // menu bar the desktop draws.
    int OuterHeight() const;
    int OuterWidth() const;
    void SetOuterHeight(int height);
    void SetOuterWidth(int width);
    // The item whose text equals the box's text exactly, otherwise -1.
    static int SelectedItem(const QComboBox* box);
    // Sets a label's text and lets it take the size of the text.
    static void SetCaption(QLabel* label, const QString& text);
    // Text colours of the boxes that show a placeholder: grey while the box
    // is left, black while it has the focus.
    static constexpr QRgb kGreyText = 0x808080;
    static constexpr QRgb kBlackText = 0x000000;
    static void SetTextColour(QWidget* widget, QRgb colour);
    // A box that shows a grey placeholder while it is empty and left: entering
    // clears the placeholder and turns the text black, leaving puts it back.
    static void EnterPlaceholderBox(QLineEdit* edit, const QString& placeholder);
    static void LeavePlaceholderBox(QLineEdit* edit, const QString& placeholder);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void ConnectHandlers();
    void SetUpRelabelling();
    void SetUpControls();
    // Runs a handler through the guard that reports failures.
    void Run(void (TForm1::*handler)());
    // Sizes the window so the area below its menu bar is the client area of
    // the outer size last set.
    void ApplyOuterSize();
    int MenuBarHeight() const;
    // The steps of loading around the path `choosePath` gives (a dialog or a
    // path known already); none means cancelled.
    void RunLoadSteps(const std::function<std::optional<QString>()>& choosePath);
    // Accessible names of the input controls and keyboard steps of the spin arrows.
    void SetUpAccessibility();

    // The design client width 471 with the designed frame.
    int outerWidth_ = kOuterWidth;
    int outerHeight_ = kDefaultHeight;
};
