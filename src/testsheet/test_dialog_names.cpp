// What a screen reader says for the test dialog's inputs: each box by what
// goes in, each grade bound by grade and side, each arrow by its step.
// Buttons and check boxes are read by their captions.

#include <QLineEdit>
#include <QToolButton>

#include "platform/up_down.h"
#include "testsheet/test_dialog.h"
#include "ui_test_dialog.h"

namespace {

// An arrow pair steps a count of `what`: "Punkte pro Vokabel" takes
// "Einen Punkt mehr" and "Einen Punkt weniger".
void NameSpin(UpDown* spin, const QString& name, const QString& more, const QString& less) {
    spin->setAccessibleName(name + QStringLiteral(" ändern"));
    for (QToolButton* arrow : spin->findChildren<QToolButton*>()) {
        arrow->setAccessibleName(arrow->arrowType() == Qt::UpArrow ? more : less);
    }
}

}  // namespace

void TForm3::SetUpAccessibility() {
    ui->LabeledEdit1->setAccessibleName(QStringLiteral("Überschrift des Vokabeltests"));
    ui->LabeledEdit2->setAccessibleName(QStringLiteral("Punkte pro Vokabel"));
    ui->LabeledEdit3->setAccessibleName(QStringLiteral("Anzahl der abzufragenden Vokabeln"));
    ui->LabeledEdit4->setAccessibleName(QStringLiteral("Anzahl der Schüler"));
    NameSpin(ui->UpDown1, QStringLiteral("Punkte pro Vokabel"),
             QStringLiteral("Einen Punkt mehr pro Vokabel"),
             QStringLiteral("Einen Punkt weniger pro Vokabel"));
    NameSpin(ui->UpDown2, QStringLiteral("Anzahl der abzufragenden Vokabeln"),
             QStringLiteral("Eine Vokabel mehr abfragen"),
             QStringLiteral("Eine Vokabel weniger abfragen"));
    NameSpin(ui->UpDown3, QStringLiteral("Anzahl der Schüler"),
             QStringLiteral("Einen Schüler mehr"), QStringLiteral("Einen Schüler weniger"));
    QLineEdit* const upper[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6};
    const std::array<QLineEdit*, 6> lower = LowerBoundBoxes();
    for (std::size_t g = 0; g < 6; ++g) {
        const QString grade = QString::number(g + 1);
        upper[g]->setAccessibleName(QStringLiteral("Höchste Punktzahl für die Note ") + grade);
        lower[g]->setAccessibleName(QStringLiteral("Niedrigste Punktzahl für die Note ") + grade);
    }
}
