// Relabelling by drag and drop: the table of targets, the one routine that
// gives a target its caption, and each target's pair of handlers, made from
// the one list of targets (relabel/drop_target_list.h).

#include <QLineEdit>
#include <QRadioButton>

#include "app/captions.h"
#include "app/main_window.h"
#include "platform/dialogs.h"
#include "relabel/caption_drag.h"
#include "relabel/drop_captions.h"
#include "relabel/new_caption.h"
#include "ui_main_window.h"

std::vector<DropTarget> DropTargets(Ui::TForm1& u) {
#define PAUKOMAT_DROP_TARGET_ROW(Name) {u.Name, &TForm1::Name##DragOver, &TForm1::Name##DragDrop},
    // clang-format off
    return {
        PAUKOMAT_FOR_EACH_DROP_TARGET(PAUKOMAT_DROP_TARGET_ROW)
        {u.RadioGroup1, &TForm1::RadioGroup1DragOver, &TForm1::RadioGroup1DragDrop},
        {u.ClientArea, &TForm1::FormDragOver, &TForm1::FormDragDrop},
    };
    // clang-format on
#undef PAUKOMAT_DROP_TARGET_ROW
}

namespace {

// The drop on every target but the radio group (which asks first): the
// target shows Edit7's text at once, and Edit7 is emptied. Each kind of
// control (button, check box, label, the window's title) takes the caption
// its own way in SetControlCaption.
void DropCaption(QLineEdit* edit7, QWidget* target, QObject* Source) {
    if (Source != edit7) {
        return;
    }
    SetControlCaption(target, edit7->text());
    edit7->setText(QString());
}

}  // namespace

void TForm1::Edit7MouseDown(Qt::MouseButton Button) {
    if (Button == Qt::LeftButton && HoldsNewCaption(ui_->Edit7->text())) {
        captionDrag_->BeginDelayedDrag();
    }
}

bool TForm1::FormDragOver(QObject* Source) {
    return Source == ui_->Edit7;
}
void TForm1::FormDragDrop(QObject* Source) {
    // The client area stands for the window, which takes it as its title.
    DropCaption(ui_->Edit7, this, Source);
}

#define PAUKOMAT_DEFINE_DROP_HANDLERS(Name)         \
    bool TForm1::Name##DragOver(QObject* Source) {  \
        return Source == ui_->Edit7;                \
    }                                               \
    void TForm1::Name##DragDrop(QObject* Source) {  \
        DropCaption(ui_->Edit7, ui_->Name, Source); \
    }
PAUKOMAT_FOR_EACH_DROP_TARGET(PAUKOMAT_DEFINE_DROP_HANDLERS)
#undef PAUKOMAT_DEFINE_DROP_HANDLERS

bool TForm1::RadioGroup1DragOver(QObject* Source) {
    return Source == ui_->Edit7;
}

void TForm1::RadioGroup1DragDrop(QObject* Source) {
    if (Source != ui_->Edit7) {
        return;
    }
    // One item is always selected; the group starts with item 2.
    QRadioButton* item = ui_->RadioGroup1Item2;
    for (QRadioButton* candidate :
         {ui_->RadioGroup1Item0, ui_->RadioGroup1Item1, ui_->RadioGroup1Item2}) {
        if (candidate->isChecked()) {
            item = candidate;
        }
    }
    const QString caption = ui_->Edit7->text();
    if (!dialogs_.WarningOkCancel(RadioItemQuestion(ControlCaption(item), caption))) {
        return;
    }
    SetControlCaption(item, caption);
    ui_->Edit7->setText(QString());
}
