#include "learn/learn_menu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "app/main_window.h"
#include "learn/learn_window.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/text.h"
#include "ui_main_window.h"

namespace {

// Nothing tells when the loaded words grow, so the state of "Lernen..." is
// looked at before a shortcut is matched, as well as when the menu opens.
class ShortcutWatch : public QObject {
  public:
    explicit ShortcutWatch(TForm1& form) : QObject(&form), form_(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            form_.Extras1Click();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TForm1& form_;
};

// Edit2 as it stands; a text typed by hand that is no number gives the
// value last taken from it.
int TypoAllowance(const QLineEdit* edit2, int lastTaken) {
    try {
        return StrToInt(FromQString(edit2->text()));
    } catch (const AppError&) {
        return lastTaken;
    }
}

bool WordsLoaded(const AppState& state) {
    return !state.FirstWords.empty() && !state.SecondWords.empty();
}

}  // namespace

DirectionsAsked SelectedDirections(const Ui::TForm1& ui) {
    if (ui.RadioGroup1Item0->isChecked()) {
        return DirectionsAsked::FirstToSecond;
    }
    if (ui.RadioGroup1Item1->isChecked()) {
        return DirectionsAsked::SecondToFirst;
    }
    return DirectionsAsked::Both;
}

void WatchLearnShortcut(TForm1& form) {
    form.Extras1Click();
    qApp->installEventFilter(new ShortcutWatch(form));
}

void TForm1::Extras1Click() {
    ui_->Lernen1->setEnabled(WordsLoaded(state_));
}

void TForm1::Lernen1Click() {
    if (!WordsLoaded(state_)) {
        return;
    }
    auto store = std::make_unique<ReviewStore>(ReviewStore::DatabasePath(state_.DataFolder),
                                               ReviewStore::Access::Learn);
    // A copy of the loaded words: the main window may load others while
    // the learning window is open.
    const LearnWords words{std::make_shared<const TextList>(state_.FirstWords),
                           std::make_shared<const TextList>(state_.SecondWords),
                           state_.FirstLanguage,
                           state_.SecondLanguage,
                           SelectedDirections(*ui_),
                           ui_->CheckBox1->isChecked(),
                           TypoAllowance(ui_->Edit2, state_.TypoAllowance)};
    auto* window = new LearnWindow(std::move(store), words, dialogs_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("LearnWindow");
    window->setWindowModality(Qt::WindowModal);
    window->show();
}
