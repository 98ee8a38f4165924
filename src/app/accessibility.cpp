// What a screen reader says for the main window's input controls, and Tab
// into the radio group. Buttons, check boxes and radio items need no
// names here: they are read by their captions, relabelled ones included.

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/main_window.h"
#include "platform/up_down.h"
#include "ui_main_window.h"

namespace {

// Tabbing into the radio group lands on the selected item, as on other
// desktops, not on whichever item comes first.
class TabToSelectedItem : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* item = qobject_cast<QRadioButton*>(watched);
            if (item != nullptr && !item->isChecked() &&
                (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
                for (QRadioButton* other : item->parentWidget()->findChildren<QRadioButton*>(
                         Qt::FindDirectChildrenOnly)) {
                    if (other->isChecked() && other->isEnabled() && other->isVisible()) {
                        other->setFocus(reason);
                        return true;
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void Name(QWidget* widget, const QString& name) {
    widget->setAccessibleName(name);
}

}  // namespace

void TForm1::SetUpAccessibility() {
    Name(ui_->Edit1, QStringLiteral("Vokabel in der ersten Sprache"));
    Name(ui_->Edit4, QStringLiteral("Übersetzung in der zweiten Sprache"));
    for (QComboBox* box : {ui_->ComboBox1, ui_->ComboBox2}) {
        const QString name = box == ui_->ComboBox1
                                 ? QStringLiteral("Erste Sprache der neuen Vokabeldatei")
                                 : QStringLiteral("Zweite Sprache der neuen Vokabeldatei");
        Name(box, name);
        // The editable text and the drop-down list are read on their own.
        Name(box->lineEdit(), name);
        Name(box->view(), name);
        // On Linux Qt reads a combo box's text as its name and takes what it
        // is for from a label naming it as its buddy; the window shows none,
        // so an invisible one says it.
        auto* label = new QLabel(name, box->parentWidget());
        label->setObjectName(box->objectName() + QStringLiteral("AccessibleLabel"));
        label->setBuddy(box);
        label->hide();
    }
    Name(ui_->Edit3, QStringLiteral("Suchtext für die geladenen Vokabeln"));
    Name(ui_->Edit7, QStringLiteral("Neue Beschriftung für ein Objekt"));
    Name(ui_->Edit5, QStringLiteral("Erste Sprache für die Suche zu Beginn des Programms"));
    Name(ui_->Edit6, QStringLiteral("Zweite Sprache für die Suche zu Beginn des Programms"));
    Name(ui_->Edit2, QStringLiteral("Anzahl zugelassener Tippfehler"));
    Name(ui_->UpDown1, QStringLiteral("Anzahl zugelassener Tippfehler ändern"));
    for (QToolButton* arrow : ui_->UpDown1->findChildren<QToolButton*>()) {
        Name(arrow, arrow->arrowType() == Qt::UpArrow
                        ? QStringLiteral("Einen Tippfehler mehr zulassen")
                        : QStringLiteral("Einen Tippfehler weniger zulassen"));
    }
    Name(ui_->TrackBar1, QStringLiteral("Geschwindigkeit der Einblendeeffekte"));
    Name(ui_->RichEdit1, QStringLiteral("Suchergebnisse"));

    auto* tabToSelected = new TabToSelectedItem(this);
    for (QRadioButton* item : ui_->RadioGroup1->findChildren<QRadioButton*>()) {
        item->installEventFilter(tabToSelected);
    }
}
