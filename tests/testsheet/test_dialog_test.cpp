/*
 * Checks the vocabulary-test dialog TForm3 as WindowFixture builds it after StartAll: its start
 * values, where each control sits, the tab order, the up-down steppers, and how Timer1Timer turns
 * points per word and word count into TotalPoints and, with CheckBox6 checked, into the twelve
 * grade boxes. Each test builds its own fixture, so no state passes from one test to the next. The
 * two helpers read the grade boxes as two rows of six texts, which the scale tests compare row by
 * row.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/up_down.h"
#include "test_main.h"
#include "text_fixtures.h"
#include "ui_test_dialog.h"
#include "window_fixture.h"

namespace {

// Top row of grade boxes, Edit1 to Edit6, in column order under the grade numbers 1 to 6 that
// Label1 shows.
QStringList UpperBoxes(const Ui::TForm3& ui) {
    return {ui.Edit1->text(), ui.Edit2->text(), ui.Edit3->text(),
            ui.Edit4->text(), ui.Edit5->text(), ui.Edit6->text()};
}

// Bottom row, Edit7 to Edit12; in every automatic scale checked below its last box reads 0.
QStringList LowerBoxes(const Ui::TForm3& ui) {
    return {ui.Edit7->text(),  ui.Edit8->text(),  ui.Edit9->text(),
            ui.Edit10->text(), ui.Edit11->text(), ui.Edit12->text()};
}

}  // namespace

class TestDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void startState() {
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        const Ui::TForm3& ui = *d.ui;
        QCOMPARE(d.windowTitle(), QStringLiteral("Einen Vokabeltest erzeugen..."));
        // StartAll builds the dialog but does not show it.
        QVERIFY(!d.isVisible());
        QCOMPARE(d.size(), QSize(547, 396));
        QCOMPARE(ui.LabeledEdit1->text(), QStringLiteral("Lektion "));
        QCOMPARE(ui.LabeledEdit2->text(), QStringLiteral("1"));
        QCOMPARE(ui.LabeledEdit3->text(), QStringLiteral("1"));
        QCOMPARE(ui.LabeledEdit4->text(), QStringLiteral("0"));
        // Every check box in the dialog starts unchecked, not just the named ones; the object name
        // in the failure message tells which one was checked.
        for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }
        QCOMPARE(UpperBoxes(ui) + LowerBoxes(ui), QStringList(12, QString()));
        QCOMPARE(d.TotalPoints, 0);
        // The timer already runs at start and ticks every 100 ms, so the total and the automatic
        // scale follow the boxes with no other trigger.
        QVERIFY(d.Timer1->isActive());
        QCOMPARE(d.Timer1->interval(), 100);
    }

    void controlsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(8, 48, 257, 17)
                                   << "Unterschrift des Erziehungsberechtigten fordern";
        QTest::newRow("CheckBox7") << "CheckBox7" << QRect(8, 144, 257, 17)
                                   << "Möglichkeit zum Notieren des Durchschnitts";
        QTest::newRow("CheckBox6") << "CheckBox6" << QRect(8, 168, 257, 17)
                                   << "Punkte/Notenverteilung Automatisch berechnen";
        QTest::newRow("CheckBox3")
            << "CheckBox3" << QRect(8, 192, 257, 17) << "Punkte-/Notenverteilung erzeugen";
        QTest::newRow("Label1") << "Label1" << QRect(8, 216, 135, 13)
                                << "   1      2      3      4      5      6";
        QTest::newRow("Label2") << "Label2" << QRect(8, 256, 144, 13)
                                << "   -        -       -       -       -       -   ";
        QTest::newRow("Edit1") << "Edit1" << QRect(8, 232, 25, 21) << "";
        QTest::newRow("Edit6") << "Edit6" << QRect(128, 232, 25, 21) << "";
        QTest::newRow("Edit9") << "Edit9" << QRect(56, 272, 25, 21) << "";
        QTest::newRow("Button3") << "Button3" << QRect(160, 272, 113, 25) << "Als Bitmap speichern";
        QTest::newRow("LabeledEdit2") << "LabeledEdit2" << QRect(8, 320, 97, 21) << "1";
        QTest::newRow("UpDown1") << "UpDown1" << QRect(105, 320, 16, 21) << "";
        QTest::newRow("LabeledEdit4") << "LabeledEdit4" << QRect(128, 320, 89, 21) << "0";
        QTest::newRow("UpDown3") << "UpDown3" << QRect(217, 320, 16, 21) << "";
        QTest::newRow("UpDown2") << "UpDown2" << QRect(105, 360, 16, 21) << "";
        QTest::newRow("Button1") << "Button1" << QRect(136, 360, 75, 25) << "Vorschau";
        QTest::newRow("Button2") << "Button2" << QRect(216, 360, 75, 25) << "Abbrechen";
    }
    void controlsStandAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        WindowFixture f;
        f.StartAll();
        auto* widget = f.testDialog->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // Labels get a looser check than other controls: only their top-left corner must match,
        // because their size follows the font.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label stands at its place and shows the whole text.
            QCOMPARE(label->pos(), place.topLeft());
            QVERIFY(label->width() >= label->sizeHint().width());
            QCOMPARE(label->text(), text);
            return;
        }
        // Other widgets must match the whole rectangle; the UpDown rows carry no text and fall
        // through both text checks below.
        QCOMPARE(widget->geometry(), place);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(button->text(), text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->text(), text);
        }
    }

    void labelsStandThreePixelsAboveTheirBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("label");
        QTest::newRow("1") << "LabeledEdit1" << QRect(8, 24, 121, 21) << "Überschrift:";
        QTest::newRow("2") << "LabeledEdit2" << QRect(8, 320, 97, 21) << "Punkte pro Vokabel:";
        QTest::newRow("3") << "LabeledEdit3" << QRect(8, 360, 97, 21)
                           << "Anzahl der Abzufragenden Vokabeln:";
        QTest::newRow("4") << "LabeledEdit4" << QRect(128, 320, 89, 21) << "Anzahl der Schüler:";
    }
    void labelsStandThreePixelsAboveTheirBoxes() {
        QFETCH(QString, box);
        QFETCH(QRect, place);
        QFETCH(QString, label);
        WindowFixture f;
        f.StartAll();
        auto* edit = f.testDialog->findChild<QLineEdit*>(box);
        // A labelled box's caption is a QLabel named after the box with "Label" appended, e.g.
        // LabeledEdit1Label.
        auto* caption = f.testDialog->findChild<QLabel*>(box + "Label");
        QVERIFY(edit != nullptr && caption != nullptr);
        QCOMPARE(edit->geometry(), place);
        QCOMPARE(caption->text(), label);
        QCOMPARE(caption->x(), place.x());
        // geometry().bottom() is the last pixel row inside the caption, so bottom + 1 is the first
        // row below it; three rows of gap then reach the box's top. For LabeledEdit1 at y 24 the
        // caption must end on row 20.
        QCOMPARE(caption->geometry().bottom() + 1 + 3, place.y());
        // The whole label is readable.
        QVERIFY(caption->width() >= caption->sizeHint().width());
    }

    void tabOrder() {
        WindowFixture f;
        f.StartAll();
        const QStringList expected = {
            "Button1",      "LabeledEdit1", "CheckBox1", "CheckBox2", "CheckBox3", "Edit1",
            "LabeledEdit2", "LabeledEdit3", "CheckBox4", "CheckBox5", "Edit2",     "Edit3",
            "Edit4",        "Edit5",        "Edit6",     "Edit7",     "Edit8",     "Edit9",
            "Edit10",       "Edit11",       "Edit12",    "CheckBox6", "Button2",   "CheckBox7",
            "LabeledEdit4", "Button3"};
        QStringList order;
        QWidget* w = f.testDialog->ui->Button1;
        // Walks the focus chain from Button1 and records only widgets that take Tab focus, so
        // labels and other widgets without Tab focus drop out of the list.
        do {
            if (w->focusPolicy() & Qt::TabFocus) {
                order << w->objectName();
            }
            w = w->nextInFocusChain();
        } while (w != f.testDialog->ui->Button1 && order.size() < 100);
        QCOMPARE(order, expected);
    }

    // Arrows and the up and down keys step within 0 to 100; the box itself
    // takes any text.
    void upDownSteps_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("steps");  // positive up, negative down
        QTest::addColumn<QString>("result");
        // Each case runs twice, once clicking the stepper's arrow buttons and once pressing Up or
        // Down inside the box.
        for (const bool byKey : {false, true}) {
            const char* how = byKey ? "key" : "arrow";
            QTest::addRow("%s: points up", how) << "LabeledEdit2"
                                                << "1" << byKey << 2 << "3";
            QTest::addRow("%s: words stop at 100", how) << "LabeledEdit3"
                                                        << "99" << byKey << 3 << "100";
            QTest::addRow("%s: pupils stop at 0", how) << "LabeledEdit4"
                                                       << "1" << byKey << -3 << "0";
            // Text above the range is accepted as typed; the first step pulls it to the bound 100
            // rather than to 151.
            QTest::addRow("%s: 150 typed, then up", how) << "LabeledEdit3"
                                                         << "150" << byKey << 1 << "100";
        }
    }
    void upDownSteps() {
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(bool, byKey);
        QFETCH(int, steps);
        QFETCH(QString, result);
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        const Ui::TForm3& ui = *d.ui;
        auto* edit = d.findChild<QLineEdit*>(box);
        // Each box is paired with its stepper: LabeledEdit2 with UpDown1, LabeledEdit3 with
        // UpDown2, and any other box, here LabeledEdit4, with UpDown3.
        UpDown* spin = edit == ui.LabeledEdit2   ? ui.UpDown1
                       : edit == ui.LabeledEdit3 ? ui.UpDown2
                                                 : ui.UpDown3;
        edit->setText(start);
        // Setting the text is not clamped; only stepping keeps the range.
        QCOMPARE(edit->text(), start);
        const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
        // The stepper must hold exactly two tool buttons, one for each direction.
        QCOMPARE(arrows.size(), 2);
        for (int i = 0; i < std::abs(steps); ++i) {
            if (byKey) {
                QTest::keyClick(edit, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            } else {
                // The order of the two buttons among the children is not relied on; the one whose
                // arrowType matches the step's direction is clicked.
                QToolButton* arrow =
                    arrows[0]->arrowType() == (steps > 0 ? Qt::UpArrow : Qt::DownArrow) ? arrows[0]
                                                                                        : arrows[1];
                arrow->click();
            }
        }
        QCOMPARE(edit->text(), result);
    }

    void timerSetsTotalPoints_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("total");
        // The total is points per word times word count: 2 × 10 = 20.
        QTest::newRow("2 x 10") << "2"
                                << "10" << 20;
        QTest::newRow("negative") << "-2"
                                  << "5" << -10;
        // Text that does not parse as an integer, or empty text, makes the product 0.
        QTest::newRow("letters") << "abc"
                                 << "5" << 0;
        QTest::newRow("empty") << "2"
                               << "" << 0;
        // The product is expected to wrap in 32-bit int: 100000 × 100000 = 10,000,000,000, less 2
        // × 4,294,967,296, gives 1,410,065,408.
        QTest::newRow("overflow wraps") << "100000"
                                        << "100000" << 1410065408;
    }
    void timerSetsTotalPoints() {
        QFETCH(QString, points);
        QFETCH(QString, words);
        QFETCH(int, total);
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        // A non-zero start value shows that a tick overwrites TotalPoints, even with 0.
        d.TotalPoints = 12345;
        d.ui->LabeledEdit2->setText(points);
        d.ui->LabeledEdit3->setText(words);
        // Calling the tick handler directly gives one update at a known moment instead of waiting
        // for Timer1.
        d.Timer1Timer();
        QCOMPARE(d.TotalPoints, total);
        // Unchecked: the grade boxes are left alone.
        QCOMPARE(UpperBoxes(*d.ui) + LowerBoxes(*d.ui), QStringList(12, QString()));
        // A tick raises no dialog box, even for unparsable or wrapping input.
        QVERIFY(f.dialogs.shown().empty());
    }

    void automaticScaleFollowsTheBoxes() {
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        const Ui::TForm3& ui = *d.ui;
        ui.CheckBox6->setChecked(true);
        // The running timer fills the boxes for the initial 1 x 1.
        QTRY_COMPARE(UpperBoxes(ui), Row("1; 0,95; 0,87; 0,74; 0,6; 0,34"));
        // With a total of 1 the rows are the scale's fractions themselves, upper bounds from 1
        // down to 0,34 and lower bounds from 0,96 down to 0, written with a decimal comma.
        QCOMPARE(LowerBoxes(ui), Row("0,96; 0,88; 0,75; 0,61; 0,35; 0"));

        ui.LabeledEdit2->setText("2");
        ui.LabeledEdit3->setText("10");
        // Text typed into a grade box is overwritten on the next tick while CheckBox6 is checked.
        ui.Edit9->setText("typed");
        d.Timer1Timer();
        // 2 × 10 gives 20, and every box is its fraction of 20: 0,95 × 20 = 19, 0,87 × 20 = 17,4,
        // and below it 0,96 × 20 = 19,2.
        QCOMPARE(UpperBoxes(ui), Row("20; 19; 17,4; 14,8; 12; 6,8"));
        QCOMPARE(LowerBoxes(ui), Row("19,2; 17,6; 15; 12,2; 7; 0"));

        ui.LabeledEdit3->setText("5");
        d.Timer1Timer();
        QCOMPARE(UpperBoxes(ui), Row("10; 9,5; 8,7; 7,4; 6; 3,4"));
        QCOMPARE(LowerBoxes(ui), Row("9,6; 8,8; 7,5; 6,1; 3,5; 0"));

        ui.LabeledEdit2->setText("abc");
        d.Timer1Timer();
        // An unparsable points text makes the total 0, so all twelve boxes read "0".
        QCOMPARE(UpperBoxes(ui) + LowerBoxes(ui), QStringList(12, QStringLiteral("0")));

        // Unchecked, the last values stay and the learner's edits too.
        ui.LabeledEdit2->setText("-2");
        // -2 × 5 = -10 fills the boxes with negative values before CheckBox6 is cleared; Edit1 is
        // then typed over by hand.
        d.Timer1Timer();
        ui.CheckBox6->setChecked(false);
        ui.LabeledEdit3->setText("7");
        ui.Edit1->setText("mein");
        d.Timer1Timer();
        // Edit1 keeps the typed text and the other boxes keep the -10 scale, though the words box
        // now says 7.
        QCOMPARE(UpperBoxes(ui), Row("mein; -9,5; -8,7; -7,4; -6; -3,4"));
        QCOMPARE(LowerBoxes(ui), Row("-9,6; -8,8; -7,5; -6,1; -3,5; 0"));
        // Checked again, the next tick writes over them.
        ui.CheckBox6->setChecked(true);
        d.Timer1Timer();
        // The first upper box holds the full total, -2 × 7 = -14.
        QCOMPARE(UpperBoxes(ui)[0], QStringLiteral("-14"));
        QVERIFY(f.dialogs.shown().empty());
    }

    // A value wider than its box shows from its first digit, a negative
    // bound with its minus sign, not its last digits.
    void gradeBoxesShowTheStartOfWideNumbers_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("first");
        QTest::newRow("positive") << "2014"
                                  << "2014";
        QTest::newRow("negative") << "-2014"
                                  << "-2014";
    }
    void gradeBoxesShowTheStartOfWideNumbers() {
        QFETCH(QString, points);
        QFETCH(QString, first);
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        const Ui::TForm3& ui = *d.ui;
        d.show();
        ui.CheckBox6->setChecked(true);
        ui.LabeledEdit2->setText(points);
        d.Timer1Timer();
        // 2014 points times the initial 1 word puts 2014 in the first box.
        QCOMPARE(UpperBoxes(ui)[0], first);
        for (QLineEdit* box : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7,
                               ui.Edit8, ui.Edit9, ui.Edit10, ui.Edit11, ui.Edit12}) {
            // A cursor at position 0 leaves each box scrolled to the start of its text, so the
            // leading digits and any minus sign are what the box shows.
            QVERIFY2(box->cursorPosition() == 0, qPrintable(box->objectName()));
        }
    }
};

PAUKOMAT_TEST_MAIN(TestDialogTest)
#include "test_dialog_test.moc"
