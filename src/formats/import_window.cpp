/*
 * Shows a table file's first rows and the learner's import choices in one dialog, with an
 * ImportPreview holding every choice and every count. Each edit reaches the preview through
 * TakeChoice, and ShowPreview then rewrites the controls, the sample rows, the summary, the
 * skipped list and the load button from the preview. The showing_ flag is raised while ShowPreview
 * sets controls, so the change signals it fires do not run back into TakeChoice and loop.
 * ChooseTableImport keeps the preview alive for the dialog's run and hands back the preview's
 * choice only when the dialog was accepted and the preview can load.
 */
#include "formats/import_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/cp1252_validator.h"
#include "platform/qt_dialogs.h"
#include "platform/shown_text.h"

namespace {

// Plain text, so a file name, source line or summary holding '<' or '&' is shown as written rather
// than read as rich text; wrapped so a long one stays inside the window.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(ShownText(text));
    label->setWordWrap(true);
    return label;
}

// The separators offered by name; the last entry takes the character typed
// beside it.
constexpr char16_t kNamedSeparators[] = {u'\t', u';', u','};
// Both the index of "Anderes Zeichen:" in separator_ and the number of named separators: ';' maps
// to 1, while '|' or any other character maps to 3.
constexpr int kOtherSeparator = 3;

// Searches the named separators in order; a character matching none, the null QChar included, gets
// kOtherSeparator.
int SeparatorIndex(QChar separator) {
    for (int i = 0; i < kOtherSeparator; ++i) {
        if (separator == QChar(kNamedSeparators[i])) {
            return i;
        }
    }
    return kOtherSeparator;
}

}  // namespace

ImportWindow::ImportWindow(ImportPreview& preview, const QString& path, QWidget* parent)
    : QDialog(parent), preview_(preview) {
    setWindowTitle(QStringLiteral("Tabelle importieren"));
    // The controls must exist before ShowPreview fills them, and both must run before the focus is
    // set on a combo box that already holds its entries.
    BuildControls(path);
    ShowPreview();
    // Keyboard first: the first choice has the focus, Enter loads.
    if (preview_.CanChooseLanguageRow()) {
        languageRow_->setFocus();
    } else {
        firstColumn_->setFocus();
    }
}

// Every control is created even when it is hidden for this format, so TakeChoice and ShowPreview
// can read and set each of them without checking the format.
void ImportWindow::BuildControls(const QString& path) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PlainLabel(QFileInfo(path).fileName(), this));
    source_ = PlainLabel(preview_.SourceText(), this);
    layout->addWidget(source_);

    rows_ = new QTableWidget(this);
    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setAccessibleName(QStringLiteral("Die ersten Zeilen der Tabelle"));
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionMode(QAbstractItemView::NoSelection);
    rows_->setTabKeyNavigation(false);
    rows_->setWordWrap(false);
    // A long cell is cut in its column, not stretched across the window.
    rows_->horizontalHeader()->setMaximumSectionSize(280);
    rows_->setMinimumHeight(220);
    layout->addWidget(rows_);

    auto* choices = new QFormLayout;
    separator_ = new QComboBox(this);
    separator_->setObjectName(QStringLiteral("separator"));
    separator_->addItems({QStringLiteral("Tabulator"), QStringLiteral("Semikolon"),
                          QStringLiteral("Komma"), QStringLiteral("Anderes Zeichen:")});
    otherSeparator_ = new QLineEdit(this);
    otherSeparator_->setObjectName(QStringLiteral("otherSeparator"));
    otherSeparator_->setAccessibleName(QStringLiteral("Anderes Trennzeichen"));
    // A separator is a single character; TakeChoice takes only the first one of this field.
    otherSeparator_->setMaxLength(1);
    otherSeparator_->setMaximumWidth(60);
    if (preview_.CanChooseSeparator()) {
        auto* line = new QHBoxLayout;
        line->addWidget(separator_);
        line->addWidget(otherSeparator_);
        line->addStretch();
        auto* label = new QLabel(QStringLiteral("&Trennzeichen:"), this);
        label->setBuddy(separator_);
        separator_->setAccessibleName(QStringLiteral("Trennzeichen"));
        choices->addRow(label, line);
    } else {
        // A sheet has its cells already.
        separator_->hide();
        otherSeparator_->hide();
    }
    removeMarkup_ = new QCheckBox(
        QStringLiteral("Anki-&Formatierung entfernen (HTML, Töne, Lückentexte)"), this);
    removeMarkup_->setObjectName(QStringLiteral("removeMarkup"));
    // The checkbox appears only when the preview found markup; otherwise it stays hidden but is
    // still checked and unchecked by ShowPreview.
    if (preview_.FoundMarkup()) {
        choices->addRow(removeMarkup_);
    } else {
        removeMarkup_->hide();
    }
    languageRow_ = new QComboBox(this);
    languageRow_->setObjectName(QStringLiteral("languageRow"));
    firstColumn_ = new QComboBox(this);
    firstColumn_->setObjectName(QStringLiteral("firstColumn"));
    secondColumn_ = new QComboBox(this);
    secondColumn_->setObjectName(QStringLiteral("secondColumn"));
    firstLanguage_ = new QLineEdit(this);
    firstLanguage_->setObjectName(QStringLiteral("firstLanguage"));
    secondLanguage_ = new QLineEdit(this);
    secondLanguage_->setObjectName(QStringLiteral("secondLanguage"));
    for (QLineEdit* edit : {firstLanguage_, secondLanguage_}) {
        // The language names get the same limit as the words: characters with no Windows-1252 byte
        // are refused while typing.
        edit->setValidator(new Cp1252Validator(edit));
    }
    const auto row = [&](const QString& caption, QWidget* field, const QString& name) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        field->setAccessibleName(name);
        choices->addRow(label, field);
    };
    row(QStringLiteral("&Sprachnamen stehen in:"), languageRow_,
        QStringLiteral("Sprachnamen stehen in"));
    // A KVTML document names its languages itself.
    choices->setRowVisible(languageRow_, preview_.CanChooseLanguageRow());
    row(QStringLiteral("Wörter der e&rsten Sprache aus:"), firstColumn_,
        QStringLiteral("Spalte der Wörter der ersten Sprache"));
    row(QStringLiteral("Wörter der &zweiten Sprache aus:"), secondColumn_,
        QStringLiteral("Spalte der Wörter der zweiten Sprache"));
    row(QStringLiteral("&Name der ersten Sprache:"), firstLanguage_,
        QStringLiteral("Name der ersten Sprache"));
    row(QStringLiteral("Name der zwe&iten Sprache:"), secondLanguage_,
        QStringLiteral("Name der zweiten Sprache"));
    layout->addLayout(choices);

    summary_ = PlainLabel(QString(), this);
    summary_->setObjectName(QStringLiteral("summary"));
    layout->addWidget(summary_);
    skipped_ = new QListWidget(this);
    skipped_->setObjectName(QStringLiteral("skipped"));
    skipped_->setAccessibleName(QStringLiteral("Übersprungene Zeilen"));
    skipped_->setMaximumHeight(110);
    layout->addWidget(skipped_);

    auto* buttons = new QDialogButtonBox(this);
    load_ = buttons->addButton(QStringLiteral("&Laden"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    load_->setObjectName(QStringLiteral("load"));
    load_->setDefault(true);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This also fires when ShowPreview sets the index; showing_ makes TakeChoice ignore those
    // calls.
    connect(separator_, &QComboBox::currentIndexChanged, this,
            [this] { TakeChoice(Choice::Separator); });
    // Typing a character switches the combo box to its last entry with showing_ raised, so the
    // index change is not taken twice; the single TakeChoice below then reads the typed character.
    // An emptied field leaves the combo box as it is.
    connect(otherSeparator_, &QLineEdit::textEdited, this, [this] {
        if (!otherSeparator_->text().isEmpty()) {
            showing_ = true;
            separator_->setCurrentIndex(kOtherSeparator);
            showing_ = false;
        }
        TakeChoice(Choice::Separator);
    });
    connect(removeMarkup_, &QCheckBox::toggled, this, [this] { TakeChoice(Choice::Markup); });
    connect(languageRow_, &QComboBox::currentIndexChanged, this,
            [this] { TakeChoice(Choice::LanguageRow); });
    for (QComboBox* box : {firstColumn_, secondColumn_}) {
        connect(box, &QComboBox::currentIndexChanged, this,
                [this] { TakeChoice(Choice::Columns); });
    }
    for (QLineEdit* edit : {firstLanguage_, secondLanguage_}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { TakeChoice(Choice::Names); });
    }
    resize(620, 640);
}

// Passes only the control that changed to the preview, and then redraws everything, because one
// choice can change others (a new column brings its language name).
void ImportWindow::TakeChoice(Choice choice) {
    if (showing_) {
        return;
    }
    // Only what the learner changed: a new column brings its name along.
    switch (choice) {
        case Choice::Separator: {
            const int index = separator_->currentIndex();
            const QString other = otherSeparator_->text();
            if (index >= 0 && index < kOtherSeparator) {
                preview_.SetSeparator(QChar(kNamedSeparators[index]));
            } else if (!other.isEmpty() && other != QStringLiteral("\"")) {
                preview_.SetSeparator(other.front());
            }
            break;
        }
        case Choice::Markup:
            preview_.SetKeepMarkup(!removeMarkup_->isChecked());
            break;
        case Choice::LanguageRow:
            // The first entry is "Keine".
            preview_.SetLanguageRow(languageRow_->currentIndex() - 1);
            break;
        case Choice::Columns:
            preview_.SetColumns(firstColumn_->currentIndex(), secondColumn_->currentIndex());
            break;
        case Choice::Names:
            preview_.SetLanguages(firstLanguage_->text(), secondLanguage_->text());
            break;
    }
    ShowPreview();
}

void ImportWindow::ShowPreview() {
    // Raised for the whole rewrite and lowered only at the end, since nearly every setter below
    // emits a signal connected to TakeChoice.
    showing_ = true;
    source_->setText(ShownText(preview_.SourceText()));
    const QChar separator = preview_.Separator();
    separator_->setCurrentIndex(SeparatorIndex(separator));
    // A null separator also maps to the last entry, but the typed field is then left as it is.
    if (SeparatorIndex(separator) == kOtherSeparator && !separator.isNull()) {
        otherSeparator_->setText(QString(separator));
    }
    // Parted anew, the table may have other columns.
    while (firstColumn_->count() < preview_.ColumnCount()) {
        firstColumn_->addItem(preview_.ColumnLabel(firstColumn_->count()));
        secondColumn_->addItem(preview_.ColumnLabel(secondColumn_->count()));
    }
    while (firstColumn_->count() > preview_.ColumnCount()) {
        firstColumn_->removeItem(firstColumn_->count() - 1);
        secondColumn_->removeItem(secondColumn_->count() - 1);
    }
    removeMarkup_->setChecked(!preview_.KeepsMarkup());
    // Parted anew, the first rows may start on other lines.
    QStringList rowNames{QStringLiteral("Keine")};
    for (int row = 0; row < preview_.LanguageRowChoices(); ++row) {
        rowNames
            << QStringLiteral("Zeile %1").arg(preview_.RowLabel(static_cast<std::size_t>(row)));
    }
    QStringList offered;
    for (int i = 0; i < languageRow_->count(); ++i) {
        offered << languageRow_->itemText(i);
    }
    // The list is rebuilt only when its texts differ; either way the current index is set just
    // below.
    if (offered != rowNames) {
        languageRow_->clear();
        languageRow_->addItems(rowNames);
    }
    // The preview's -1 for no row selects "Keine" at index 0.
    languageRow_->setCurrentIndex(preview_.LanguageRow() + 1);
    firstColumn_->setCurrentIndex(preview_.FirstColumn());
    secondColumn_->setCurrentIndex(preview_.SecondColumn());
    // Typing keeps the cursor where it is: only a name that changed by
    // another choice is set.
    for (auto [edit, name] : {std::pair{firstLanguage_, preview_.FirstLanguage()},
                              std::pair{secondLanguage_, preview_.SecondLanguage()}}) {
        // Setting unchanged text would move the cursor of a field that is being typed in.
        if (edit->text() != name) {
            edit->setText(name);
        }
    }

    const int columns = preview_.ColumnCount();
    const auto shown = static_cast<int>(preview_.ShownRows());
    rows_->setColumnCount(columns);
    rows_->setRowCount(shown);
    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        QString header = preview_.ColumnLabel(column);
        // Column headers carry the language names only where a language row can be chosen.
        if (preview_.CanChooseLanguageRow() && column == preview_.FirstColumn()) {
            header += QStringLiteral(": ") + preview_.FirstLanguage();
        } else if (preview_.CanChooseLanguageRow() && column == preview_.SecondColumn()) {
            header += QStringLiteral(": ") + preview_.SecondLanguage();
        }
        headers << ShownText(header);
    }
    rows_->setHorizontalHeaderLabels(headers);
    QStringList numbers;
    for (int row = 0; row < shown; ++row) {
        const auto index = static_cast<std::size_t>(row);
        numbers << preview_.RowLabel(index);
        // One use for the whole row: bold for the row of language names, struck out for a row that
        // will be skipped.
        const ImportPreview::RowUse use = preview_.UseOfRow(index);
        for (int column = 0; column < columns; ++column) {
            // A table item shows its text as it is, never as markup.
            auto* item = new QTableWidgetItem(ShownText(preview_.Cell(index, column)));
            QFont font = item->font();
            font.setBold(use == ImportPreview::RowUse::Languages);
            font.setStrikeOut(use == ImportPreview::RowUse::Skipped);
            item->setFont(font);
            rows_->setItem(row, column, item);
        }
    }
    rows_->setVerticalHeaderLabels(numbers);
    rows_->resizeColumnsToContents();

    summary_->setText(ShownText(preview_.SummaryText()));
    skipped_->clear();
    for (const QString& text : preview_.SkippedTexts()) {
        skipped_->addItem(ShownText(text));
    }
    // The load button is the default button, so Enter loads only when the preview can load.
    load_->setEnabled(preview_.CanLoad());
    showing_ = false;
}

// The preview lives on this stack frame and outlives the window, as ImportWindow requires.
std::optional<TableChoice> QtDialogs::ChooseTableImport(const QString& path,
                                                        const ImportTable& table,
                                                        const TableChoice& preset,
                                                        const QString& knownFirst,
                                                        const QString& knownSecond) {
    ImportPreview preview(path, table, preset, knownFirst, knownSecond);
    ImportWindow window(preview, path, parent_);
    // Being accepted is not enough: a preview that cannot load also returns nothing.
    if (window.exec() != QDialog::Accepted || !preview.CanLoad()) {
        return std::nullopt;
    }
    return preview.Choice();
}
