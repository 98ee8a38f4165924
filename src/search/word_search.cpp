// Searching the loaded words while typing. The first change of a run may
// first read the total store of a language pair, when hardly any words are
// loaded.

#include <QTimer>

#include "app/main_window.h"
#include "app/widget_text.h"
#include "lists/list_file.h"
#include "lists/total_store.h"
#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "platform/file_paths.h"
#include "platform/text.h"
#include "search/parallel_match.h"
#include "ui_main_window.h"

namespace {

const QString kPlaceholder = QStringLiteral("Vokabel suchen");
const QString kLanguageCaption = QStringLiteral("Sprache auswählen...");

// Enabling a running timer keeps its period.
void Enable(QTimer* timer) {
    if (!timer->isActive()) {
        timer->start();
    }
}

// From this many pairs on, a keystroke's search can take a noticeable part
// of a second on a busy machine, and the pointer says so. Below it a
// keystroke is done within a few frames (a million pairs: about 20 ms), and
// a pointer changing at every key would only flicker.
constexpr std::size_t kLongSearchPairs = 2000000;

bool IsLongSearch(const AppState& s) {
    return s.FirstWords.size() >= kLongSearchPairs;
}

// Replaces the results box's lines with the header and the matching pairs.
void ShowResults(Ui::TForm1& ui, const AppState& s, std::vector<std::size_t> pairs) {
    ui.RichEdit1->SetResults(s.FirstLanguage + " - " + s.SecondLanguage, s.FirstWords,
                             s.SecondWords, std::move(pairs));
}

}  // namespace

void TForm1::Edit3Enter() {
    EnterPlaceholderBox(ui_->Edit3, kPlaceholder);
    const QString text = ui_->Edit3->text();
    if (text.isEmpty()) {
        return;
    }
    ui_->RichEdit1->show();
    ui_->Button7->show();
    const BusyCursor busy(IsLongSearch(state_));
    ShowResults(
        *ui_, state_,
        MatchingPairs(state_.FirstWords, state_.SecondWords, FromQString(text), MatchCase::Exact));
}

void TForm1::Edit3Exit() {
    LeavePlaceholderBox(ui_->Edit3, kPlaceholder);
}

bool TForm1::ReadSearchStore(const Text& first, const Text& second) {
    // Answers that would lead out of the store folder, to a device or on
    // Windows to another pair's store name no store; the learner is told why.
    const QString refused = RefusedLanguagesText(first, second);
    if (!refused.isEmpty()) {
        dialogs_.Message(refused);
        return false;
    }
    QStringList paths = ExistingStoreFiles(state_.DataFolder, first, second);
    paths += ExistingStoreFiles(state_.DataFolder, second, first);
    for (const QString& path : paths) {
        const BusyCursor busy;
        // A file too short for its header is no store of ours; it has no
        // pairs either, so nothing was appended.
        TextList header;
        ReadWordBlocks(path, header, state_.FirstWords, state_.SecondWords);
        if (header.size() < 3) {
            continue;
        }
        state_.FirstLanguage = header[1];
        state_.SecondLanguage = header[2];
        return true;
    }
    return false;
}

void TForm1::Edit3Change() {
    bool storeRead = false;
    while (!storeRead && !state_.SearchLanguagesAsked) {
        if (state_.FirstWords.size() > 2) {
            break;
        }
        const Text first = dialogs_.Input(
            kLanguageCaption,
            QStringLiteral("Bitte geben Sie die erste Sprache, der zu suchenden Vokabeln an:"));
        const Text second = dialogs_.Input(
            kLanguageCaption,
            QStringLiteral("Bitte geben Sie die zweite Sprache, der zu suchenden Vokabeln an:"));
        state_.SearchLanguagesAsked = first.empty() && second.empty();
        storeRead = ReadSearchStore(first, second);
    }
    state_.SearchLanguagesAsked = true;

    const QString text = ui_->Edit3->text();
    if (text.isEmpty() || text == kPlaceholder) {
        Enable(Timer3);
        return;
    }
    if (state_.FirstWords.empty()) {
        // Nothing loaded at all: say so rather than "nothing found".
        ui_->Label3->show();
        ui_->Label3->raise();
        Enable(Timer3);
        return;
    }
    ui_->RichEdit1->show();
    ui_->Button7->show();
    const BusyCursor busy(IsLongSearch(state_));
    std::vector<std::size_t> pairs = MatchingPairs(state_.FirstWords, state_.SecondWords,
                                                   FromQString(text), MatchCase::FoldAtoZ);
    if (pairs.empty()) {
        ui_->Label4->show();
        ui_->Label4->raise();
        Enable(Timer4);
        return;
    }
    ShowResults(*ui_, state_, std::move(pairs));
}

void TForm1::Button7Click() {
    ui_->RichEdit1->hide();
    ui_->Button7->hide();
}

void TForm1::Timer3Timer() {
    ui_->Label3->hide();
}
void TForm1::Timer4Timer() {
    ui_->Label4->hide();
}
