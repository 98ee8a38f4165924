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
#include "ui_main_window.h"

namespace {

bool WordsLoaded(const TForm1& form) {
    return !form.state.FirstWords.empty() && !form.state.SecondWords.empty();
}

void UpdateLernen1(TForm1& form) {
    form.ui->Lernen1->setEnabled(WordsLoaded(form));
}

// The item's state follows the loaded words; nothing tells when they grow,
// so it is looked at whenever it may be used: when the menu opens and
// before a shortcut is matched (Ctrl+L).
class ShortcutWatch : public QObject {
  public:
    explicit ShortcutWatch(TForm1& form) : QObject(&form), form_(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            UpdateLernen1(form_);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TForm1& form_;
};

// Edit2 as it stands; a text typed by hand that is no number gives the
// value last taken from it.
int TypoAllowance(const TForm1& form) {
    try {
        return StrToInt(FromQString(form.ui->Edit2->text()));
    } catch (const AppError&) {
        return form.state.TypoAllowance;
    }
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

void WireLearnMenu(TForm1& form) {
    UpdateLernen1(form);
    QObject::connect(form.ui->Extras1, &QMenu::aboutToShow, &form,
                     [&form] { UpdateLernen1(form); });
    qApp->installEventFilter(new ShortcutWatch(form));
    QObject::connect(form.ui->Lernen1, &QAction::triggered, &form,
                     [&form] { RunGuarded(form.dialogs, [&form] { Lernen1Click(form); }); });
}

void Lernen1Click(TForm1& form) {
    if (!WordsLoaded(form)) {
        return;
    }
    auto store = std::make_unique<ReviewStore>(ReviewStore::DatabasePath(form.state.DataFolder),
                                               ReviewStore::Access::Learn);
    const LearnWords words{form.state.FirstWords,        form.state.SecondWords,
                           form.state.FirstLanguage,     form.state.SecondLanguage,
                           SelectedDirections(*form.ui), form.ui->CheckBox1->isChecked(),
                           TypoAllowance(form)};
    auto* window = new LearnWindow(std::move(store), words, form.dialogs, &form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("LearnWindow");
    // Over the main window, whose loaded words it reads: they stay as they
    // are while it is open.
    window->setWindowModality(Qt::WindowModal);
    window->show();
}
