// Relabelling by drag and drop: the table of targets, the one routine that
// gives a target its caption, and each target's pair of handlers.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/captions.h"
#include "app/main_window.h"
#include "platform/dialogs.h"
#include "relabel/caption_drag.h"
#include "relabel/drop_captions.h"
#include "relabel/new_caption.h"
#include "ui_main_window.h"

std::vector<DropTarget> DropTargets(TForm1& form) {
    Ui::TForm1& u = *form.ui;
    return {
        {u.Button1, TakesCaption::Text, &TForm1::Button1DragOver, &TForm1::Button1DragDrop},
        {u.Button2, TakesCaption::Text, &TForm1::Button2DragOver, &TForm1::Button2DragDrop},
        {u.Button3, TakesCaption::Text, &TForm1::Button3DragOver, &TForm1::Button3DragDrop},
        {u.Button4, TakesCaption::Text, &TForm1::Button4DragOver, &TForm1::Button4DragDrop},
        {u.Button5, TakesCaption::Text, &TForm1::Button5DragOver, &TForm1::Button5DragDrop},
        {u.Button6, TakesCaption::Text, &TForm1::Button6DragOver, &TForm1::Button6DragDrop},
        {u.Button7, TakesCaption::Text, &TForm1::Button7DragOver, &TForm1::Button7DragDrop},
        {u.Button8, TakesCaption::Text, &TForm1::Button8DragOver, &TForm1::Button8DragDrop},
        {u.Button9, TakesCaption::Text, &TForm1::Button9DragOver, &TForm1::Button9DragDrop},
        {u.Button10, TakesCaption::Text, &TForm1::Button10DragOver, &TForm1::Button10DragDrop},
        {u.Button11, TakesCaption::Text, &TForm1::Button11DragOver, &TForm1::Button11DragDrop},
        {u.Label2, TakesCaption::LabelText, &TForm1::Label2DragOver, &TForm1::Label2DragDrop},
        {u.Label5, TakesCaption::LabelText, &TForm1::Label5DragOver, &TForm1::Label5DragDrop},
        {u.Label6, TakesCaption::LabelText, &TForm1::Label6DragOver, &TForm1::Label6DragDrop},
        {u.Label7, TakesCaption::LabelText, &TForm1::Label7DragOver, &TForm1::Label7DragDrop},
        {u.Label8, TakesCaption::LabelText, &TForm1::Label8DragOver, &TForm1::Label8DragDrop},
        {u.Label9, TakesCaption::LabelText, &TForm1::Label9DragOver, &TForm1::Label9DragDrop},
        {u.CheckBox1, TakesCaption::Text, &TForm1::CheckBox1DragOver, &TForm1::CheckBox1DragDrop},
        {u.CheckBox2, TakesCaption::Text, &TForm1::CheckBox2DragOver, &TForm1::CheckBox2DragDrop},
        {u.Button12, TakesCaption::Text, &TForm1::Button12DragOver, &TForm1::Button12DragDrop},
        {u.Button13, TakesCaption::Text, &TForm1::Button13DragOver, &TForm1::Button13DragDrop},
        {u.Label10, TakesCaption::LabelText, &TForm1::Label10DragOver, &TForm1::Label10DragDrop},
        {u.Label11, TakesCaption::LabelText, &TForm1::Label11DragOver, &TForm1::Label11DragDrop},
        {u.Button14, TakesCaption::Text, &TForm1::Button14DragOver, &TForm1::Button14DragDrop},
        {u.RadioGroup1, TakesCaption::SelectedItem, &TForm1::RadioGroup1DragOver,
         &TForm1::RadioGroup1DragDrop},
        {u.ClientArea, TakesCaption::WindowTitle, &TForm1::FormDragOver, &TForm1::FormDragDrop},
    };
}

namespace {

// The drop on every target but the radio group: the target shows Edit7's
// text at once, and Edit7 is emptied.
void DropCaption(TForm1& form, QWidget* target, QObject* Source) {
    QLineEdit* edit7 = form.ui->Edit7;
    if (Source != edit7) {
        return;
    }
    for (const DropTarget& t : DropTargets(form)) {
        if (t.control != target) {
            continue;
        }
        switch (t.takes) {
            case TakesCaption::Text:
            case TakesCaption::LabelText:
                SetControlCaption(target, edit7->text());
                break;
            case TakesCaption::WindowTitle:
                SetControlCaption(&form, edit7->text());
                break;
            case TakesCaption::SelectedItem:
                return;  // asks first: RadioGroup1DragDrop
        }
        edit7->setText(QString());
        return;
    }
}

}  // namespace

void TForm1::Edit7MouseDown(Qt::MouseButton Button) {
    if (Button == Qt::LeftButton && HoldsNewCaption(ui->Edit7->text())) {
        captionDrag->BeginDelayedDrag();
    }
}

bool TForm1::FormDragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::FormDragDrop(QObject* Source) {
    DropCaption(*this, ui->ClientArea, Source);
}

bool TForm1::Button1DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button1DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button1, Source);
}
bool TForm1::Button2DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button2DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button2, Source);
}
bool TForm1::Button3DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button3DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button3, Source);
}
bool TForm1::Button4DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button4DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button4, Source);
}
bool TForm1::Button5DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button5DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button5, Source);
}
bool TForm1::Button6DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button6DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button6, Source);
}
bool TForm1::Button7DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button7DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button7, Source);
}
bool TForm1::Button8DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button8DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button8, Source);
}
bool TForm1::Button9DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button9DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button9, Source);
}
bool TForm1::Button10DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button10DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button10, Source);
}
bool TForm1::Button11DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button11DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button11, Source);
}
bool TForm1::Label2DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label2DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label2, Source);
}
bool TForm1::Label5DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label5DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label5, Source);
}
bool TForm1::Label6DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label6DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label6, Source);
}
bool TForm1::Label7DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label7DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label7, Source);
}
bool TForm1::Label8DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label8DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label8, Source);
}
bool TForm1::Label9DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label9DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label9, Source);
}
bool TForm1::CheckBox1DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::CheckBox1DragDrop(QObject* Source) {
    DropCaption(*this, ui->CheckBox1, Source);
}
bool TForm1::CheckBox2DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::CheckBox2DragDrop(QObject* Source) {
    DropCaption(*this, ui->CheckBox2, Source);
}
bool TForm1::Button12DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button12DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button12, Source);
}
bool TForm1::Button13DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button13DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button13, Source);
}
bool TForm1::Label10DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label10DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label10, Source);
}
bool TForm1::Label11DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Label11DragDrop(QObject* Source) {
    DropCaption(*this, ui->Label11, Source);
}
bool TForm1::Button14DragOver(QObject* Source) {
    return Source == ui->Edit7;
}
void TForm1::Button14DragDrop(QObject* Source) {
    DropCaption(*this, ui->Button14, Source);
}
bool TForm1::RadioGroup1DragOver(QObject* Source) {
    return Source == ui->Edit7;
}

void TForm1::RadioGroup1DragDrop(QObject* Source) {
    if (Source != ui->Edit7) {
        return;
    }
    // One item is always selected; the group starts with item 2.
    QRadioButton* item = ui->RadioGroup1Item2;
    for (QRadioButton* candidate :
         {ui->RadioGroup1Item0, ui->RadioGroup1Item1, ui->RadioGroup1Item2}) {
        if (candidate->isChecked()) {
            item = candidate;
        }
    }
    const QString caption = ui->Edit7->text();
    if (!dialogs.WarningOkCancel(RadioItemQuestion(ControlCaption(item), caption))) {
        return;
    }
    SetControlCaption(item, caption);
    ui->Edit7->setText(QString());
}
