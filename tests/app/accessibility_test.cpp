#include <QAccessible>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "test_main.h"
#include "window_fixture.h"

namespace {

// What a screen reader announces a control as. Qt on Linux gives a combo
// box its text as the name and what it is for as the label naming it.
QString SpokenName(QAccessibleInterface* iface) {
    if (iface->role() == QAccessible::ComboBox) {
        const auto labels = iface->relations(QAccessible::Label);
        if (!labels.isEmpty()) {
            return labels.first().first->text(QAccessible::Name);
        }
    }
    return iface->text(QAccessible::Name);
}

QString AccessibleName(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface != nullptr ? SpokenName(iface) : QStringLiteral("<none>");
}

// Roles a user types into, chooses from or moves.
bool IsInputRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::List:
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
            return true;
        default:
            return false;
    }
}

// Every input control below `iface` that a screen reader would announce
// without a name, as "role/object name".
void CollectUnnamed(QAccessibleInterface* iface, QStringList& unnamed) {
    if (IsInputRole(iface->role()) && SpokenName(iface).trimmed().isEmpty()) {
        const QObject* object = iface->object();
        unnamed << QStringLiteral("%1/%2")
                       .arg(int(iface->role()))
                       .arg(object != nullptr ? object->objectName() : QString());
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i)) {
            CollectUnnamed(child, unnamed);
        }
    }
}

// The names of the controls the Tab key visits from `start` until it comes
// back there (or gives up after a round far longer than the window holds).
QStringList TabRound(QWidget* start) {
    start->setFocus(Qt::TabFocusReason);
    QStringList visited;
    QWidget* current = start;
    for (int i = 0; i < 80; ++i) {
        visited << current->objectName();
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
        if (current == nullptr || current == start) {
            break;
        }
    }
    return visited;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void inputControlsSayWhatGoesIn_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("Edit1") << "Edit1"
                               << "Vokabel in der ersten Sprache";
        QTest::newRow("Edit4") << "Edit4"
                               << "Übersetzung in der zweiten Sprache";
        QTest::newRow("ComboBox1") << "ComboBox1"
                                   << "Erste Sprache der neuen Vokabeldatei";
        QTest::newRow("ComboBox2") << "ComboBox2"
                                   << "Zweite Sprache der neuen Vokabeldatei";
        QTest::newRow("Edit3") << "Edit3"
                               << "Suchtext für die geladenen Vokabeln";
        QTest::newRow("Edit7") << "Edit7"
                               << "Neue Beschriftung für ein Objekt";
        QTest::newRow("Edit5") << "Edit5"
                               << "Erste Sprache für die Suche zu Beginn des Programms";
        QTest::newRow("Edit6") << "Edit6"
                               << "Zweite Sprache für die Suche zu Beginn des Programms";
        QTest::newRow("Edit2") << "Edit2"
                               << "Anzahl zugelassener Tippfehler";
        QTest::newRow("TrackBar1") << "TrackBar1"
                                   << "Geschwindigkeit der Einblendeeffekte";
        QTest::newRow("RichEdit1") << "RichEdit1"
                                   << "Suchergebnisse";
    }
    void inputControlsSayWhatGoesIn() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        WindowFixture f;
        f.Start();
        QWidget* widget = f.form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(AccessibleName(widget), name);
    }

    // With every view's controls shown at once, nothing a user can type
    // into, choose or press is announced without a name.
    void noInputControlIsUnnamed() {
        WindowFixture f;
        f.Start();
        for (QWidget* w : f.form->findChildren<QWidget*>()) {
            w->setVisible(true);
        }
        QVERIFY(f.Show());
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.form.get());
        QVERIFY(window != nullptr);
        QStringList unnamed;
        CollectUnnamed(window, unnamed);
        QCOMPARE(unnamed, QStringList());
    }

    // The test dialog and the preview are windows to a screen reader, not
    // fillers inside some other window.
    void testWindowsAreWindows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("role");
        QTest::newRow("test dialog") << "TForm3" << int(QAccessible::Dialog);
        QTest::newRow("preview") << "TForm2" << int(QAccessible::Window);
    }
    void testWindowsAreWindows() {
        QFETCH(QString, window);
        QFETCH(int, role);
        WindowFixture f;
        f.StartAll();
        QWidget* shown = window == "TForm3" ? static_cast<QWidget*>(f.testDialog.get())
                                            : static_cast<QWidget*>(f.preview.get());
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(iface != nullptr);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), shown->windowTitle());
    }

    // Every input of the test dialog says what goes in: the heading, each
    // grade bound by grade and side, points, words and pupils, and each
    // arrow by its step.
    void testDialogInputsSayWhatGoesIn_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("heading") << "LabeledEdit1"
                                 << "Überschrift des Vokabeltests";
        QTest::newRow("points") << "LabeledEdit2"
                                << "Punkte pro Vokabel";
        QTest::newRow("words") << "LabeledEdit3"
                               << "Anzahl der abzufragenden Vokabeln";
        QTest::newRow("pupils") << "LabeledEdit4"
                                << "Anzahl der Schüler";
        for (int g = 1; g <= 6; ++g) {
            QTest::addRow("grade %d upper", g)
                << QStringLiteral("Edit%1").arg(g)
                << QStringLiteral("Höchste Punktzahl für die Note %1").arg(g);
            QTest::addRow("grade %d lower", g)
                << QStringLiteral("Edit%1").arg(g + 6)
                << QStringLiteral("Niedrigste Punktzahl für die Note %1").arg(g);
        }
    }
    void testDialogInputsSayWhatGoesIn() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        WindowFixture f;
        f.StartAll();
        QWidget* widget = f.testDialog->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(AccessibleName(widget), name);
    }

    void noTestDialogInputIsUnnamed() {
        WindowFixture f;
        f.StartAll();
        f.testDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.testDialog.get()));
        QStringList unnamed;
        CollectUnnamed(QAccessible::queryAccessibleInterface(f.testDialog.get()), unnamed);
        QCOMPARE(unnamed, QStringList());
        QStringList arrows;
        for (QToolButton* arrow : f.testDialog->findChildren<QToolButton*>()) {
            arrows << AccessibleName(arrow);
        }
        arrows.sort();
        QCOMPARE(arrows,
                 (QStringList{"Eine Vokabel mehr abfragen", "Eine Vokabel weniger abfragen",
                              "Einen Punkt mehr pro Vokabel", "Einen Punkt weniger pro Vokabel",
                              "Einen Schüler mehr", "Einen Schüler weniger"}));
    }

    // Buttons, check boxes and radio items are read by their captions, so a
    // relabelled one is read by its new caption, without the access-key mark.
    void captionsAreTheNames_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("button") << "Button1";
        QTest::newRow("check box") << "CheckBox2";
        QTest::newRow("radio item") << "RadioGroup1Item0";
    }
    void captionsAreTheNames() {
        QFETCH(QString, control);
        WindowFixture f;
        f.Start();
        auto* button = f.form->findChild<QAbstractButton*>(control);
        QVERIFY(button != nullptr);
        QCOMPARE(AccessibleName(button), button->text().remove(QLatin1Char('&')));
        button->setText(QStringLiteral("&Wörter holen"));
        QCOMPARE(AccessibleName(button), QStringLiteral("Wörter holen"));
    }

    // The Tab key walks the controls of each view in their creation order;
    // hidden and disabled ones are left out, of the radio items only the
    // selected one is visited (the arrow keys move between them).
    void tabOrderFollowsCreationOrder_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("order");
        const QStringList settingsArea{
            "Edit2", "Edit3", "CheckBox2", "Button9",  "RadioGroup1Item2", "Button8",
            "Edit5", "Edit6", "Edit7",     "Button10", "Button11",         "Button12"};
        QTest::newRow("start") << "start"
                               << QStringList{"CheckBox1", "Button1", "Button2", "Button5"} +
                                      settingsArea;
        QTest::newRow("new list") << "new list"
                                  << QStringList{"CheckBox1", "Button1",   "Edit1",   "Edit4",
                                                 "ComboBox1", "ComboBox2", "Button4", "Button5"} +
                                         settingsArea;
        QTest::newRow("loaded, effects on")
            << "loaded"
            << QStringList{"CheckBox1", "Button1",   "Button2",   "Button5", "Button6",
                           "Edit2",     "Edit3",     "CheckBox2", "Button9", "RadioGroup1Item2",
                           "Button8",   "TrackBar1", "Edit5",     "Edit6",   "Edit7",
                           "Button10",  "Button11",  "Button12"};
    }
    void tabOrderFollowsCreationOrder() {
        QFETCH(QString, view);
        QFETCH(QStringList, order);
        WindowFixture f;
        f.Start();
        // Entering the search box asks nothing here.
        f.Arrange().SearchLanguagesAsked = true;
        if (view == "new list") {
            MainWindowSeams::Run(*f.form, "Button2Click");
        } else if (view == "loaded") {
            f.dialogs.AnswerOpen(std::nullopt);
            MainWindowSeams::Run(*f.form, "Button1Click");
            f.Control<QCheckBox>("CheckBox2")->setChecked(true);
        }
        QVERIFY(f.Show());
        QCOMPARE(TabRound(f.Control<QCheckBox>("CheckBox1")), order);
    }

    void tabIntoTheRadioGroupLandsOnTheSelectedItem_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("backwards");
        for (int item = 0; item < 3; ++item) {
            QTest::addRow("item %d, Tab", item) << item << false;
            QTest::addRow("item %d, Shift+Tab", item) << item << true;
        }
    }
    void tabIntoTheRadioGroupLandsOnTheSelectedItem() {
        QFETCH(int, selected);
        QFETCH(bool, backwards);
        WindowFixture f;
        f.Start();
        QVERIFY(f.Show());
        auto* item =
            f.form->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(selected));
        item->setChecked(true);
        QWidget* from = backwards ? static_cast<QWidget*>(f.Control<QPushButton>("Button8"))
                                  : f.Control<QPushButton>("Button9");
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), item);
        // Leaving it goes on to the next control, not to another item.
        QTest::keyClick(item, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(),
                 backwards ? static_cast<QWidget*>(f.Control<QPushButton>("Button9"))
                           : f.Control<QPushButton>("Button8"));
        QVERIFY(item->isChecked());
    }

    // Up and down in the box beside the spin arrows step them like a click,
    // so the number reaches the typing allowance without a mouse.
    void arrowKeysStepTheSpinBox() {
        WindowFixture f;
        f.Start();
        QVERIFY(f.Show());
        f.Control<QLineEdit>("Edit2")->setFocus();
        QCOMPARE(f.State().TypoAllowance, 1);
        QTest::keyClick(f.Control<QLineEdit>("Edit2"), Qt::Key_Up);
        QTest::keyClick(f.Control<QLineEdit>("Edit2"), Qt::Key_Up);
        QCOMPARE(f.Control<QLineEdit>("Edit2")->text(), QStringLiteral("3"));
        QCOMPARE(f.State().TypoAllowance, 3);
        f.Control<QLineEdit>("Edit2")->setText(QStringLiteral("20"));
        QTest::keyClick(f.Control<QLineEdit>("Edit2"), Qt::Key_Up);
        QCOMPARE(f.State().TypoAllowance, 20);
        QTest::keyClick(f.Control<QLineEdit>("Edit2"), Qt::Key_Down);
        QCOMPARE(f.Control<QLineEdit>("Edit2")->text(), QStringLiteral("19"));
        QCOMPARE(f.State().TypoAllowance, 19);
    }
};

PAUKOMAT_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
