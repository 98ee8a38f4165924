#include "learn/progress_menu.h"

#include <QAction>

#include "app/main_window.h"
#include "learn/learn_menu.h"
#include "learn/progress_window.h"
#include "learn/review_export.h"
#include "platform/busy_cursor.h"
#include "platform/guard.h"
#include "ui_main_window.h"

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
