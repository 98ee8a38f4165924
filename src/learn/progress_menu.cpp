// The items "Lernstand..." and "Lernverlauf exportieren..." of the menu
// Extras: the progress window over the loaded words, and the review log
// saved as CSV.

#include "app/main_window.h"
#include "learn/learn_menu.h"
#include "learn/progress_window.h"
#include "learn/review_export.h"
#include "ui_main_window.h"

ProgressWindow* TForm1::Lernstand1Click() {
    return ShowLearningProgress(this, state_, SelectedDirections(*ui_), &dialogs_);
}

void TForm1::LernverlaufExportieren1Click() {
    ExportReviewsWithDialogs(dialogs_, state_.DataFolder);
}
