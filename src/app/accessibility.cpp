// What a screen reader says for the main window's input controls, and the
// arrow keys of the spin box. Buttons, check boxes and radio items need no
// names here: they are read by their captions, relabelled ones included.

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "app/main_window.h"
#include "app/up_down.h"
#include "ui_main_window.h"

namespace {

// Up and down in the spin arrows' edit box step the arrows, as a click on
// them would, so the number of typing errors can be set without a mouse.
class ArrowKeysStep : public QObject {
  public:
    ArrowKeysStep(UpDown* arrows, QObject* parent) : QObject(parent), arrows_(arrows) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                arrows_->Step(key == Qt::Key_Up ? +1 : -1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    UpDown* arrows_;
};

void Name(QWidget* widget, const QString& name) {
    widget->setAccessibleName(name);
}

}  // namespace

void TForm1::SetUpAccessibility() {
    Name(ui->Edit1, QStringLiteral("Vokabel in der ersten Sprache"));
    Name(ui->Edit4, QStringLiteral("Übersetzung in der zweiten Sprache"));
    // The editable text of a language box is read on its own as well.
    for (QComboBox* box : {ui->ComboBox1, ui->ComboBox2}) {
        const QString name = box == ui->ComboBox1
                                 ? QStringLiteral("Erste Sprache der neuen Vokabeldatei")
                                 : QStringLiteral("Zweite Sprache der neuen Vokabeldatei");
        Name(box, name);
        Name(box->lineEdit(), name);
    }
    Name(ui->Edit3, QStringLiteral("Suchtext für die geladenen Vokabeln"));
    Name(ui->Edit7, QStringLiteral("Neue Beschriftung für ein Objekt"));
    Name(ui->Edit5, QStringLiteral("Erste Sprache für die Suche zu Beginn des Programms"));
    Name(ui->Edit6, QStringLiteral("Zweite Sprache für die Suche zu Beginn des Programms"));
    Name(ui->Edit2, QStringLiteral("Anzahl zugelassener Tippfehler"));
    Name(ui->UpDown1, QStringLiteral("Anzahl zugelassener Tippfehler ändern"));
    for (QToolButton* arrow : ui->UpDown1->findChildren<QToolButton*>()) {
        Name(arrow, arrow->arrowType() == Qt::UpArrow
                        ? QStringLiteral("Einen Tippfehler mehr zulassen")
                        : QStringLiteral("Einen Tippfehler weniger zulassen"));
    }
    Name(ui->TrackBar1, QStringLiteral("Geschwindigkeit der Einblendeeffekte"));
    Name(ui->RichEdit1, QStringLiteral("Suchergebnisse"));

    ui->Edit2->installEventFilter(new ArrowKeysStep(ui->UpDown1, this));
}
