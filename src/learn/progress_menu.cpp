#include "learn/progress_menu.h"

#include <QAction>
#include <QRadioButton>

#include "app/main_window.h"
#include "learn/progress_window.h"
#include "learn/review_export.h"
#include "platform/busy_cursor.h"
#include "platform/guard.h"
#include "ui_main_window.h"

namespace {

// The cards asked, as the learning window asks them.
DirectionsAsked SelectedDirections(const Ui::TForm1& ui) {
    if (ui.RadioGroup1Item0->isChecked())
        return DirectionsAsked::FirstToSecond;
    if (ui.RadioGroup1Item1->isChecked())
        return DirectionsAsked::SecondToFirst;
    return DirectionsAsked::Both;
}

}  // namespace

void WireProgressMenu(TForm1& form) {
    QObject::connect(form.ui->Lernstand1, &QAction::triggered, &form,
                     [&form] { RunGuarded(form.dialogs, [&form] { Lernstand1Click(form); }); });
    QObject::connect(form.ui->LernverlaufExportieren1, &QAction::triggered, &form, [&form] {
        RunGuarded(form.dialogs, [&form] { LernverlaufExportieren1Click(form); });
    });
}

ProgressWindow* Lernstand1Click(TForm1& form) {
    return ShowLearningProgress(&form, form.state, SelectedDirections(*form.ui));
}

void LernverlaufExportieren1Click(TForm1& form) {
    ExportReviewsWithDialogs(form.dialogs, form.state.DataFolder);
}
