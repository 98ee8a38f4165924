#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include "app/captions.h"
#include "app/widget_text.h"
#include "drag_player.h"
#include "main_window_seams.h"
#include "test_main.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

const QString kNewCaption = QStringLiteral("Neu &Wort");

// The caption of a control, or the window's title, read as the settings
// file reads it.
QString CaptionOf(TForm1& w, const QString& name) {
    QObject* control = name == "TForm1" ? &w : w.findChild<QObject*>(name);
    if (control == nullptr) {
        QTest::qFail(qPrintable("no control: " + name), __FILE__, __LINE__);
        return QString();
    }
    return ControlCaption(control);
}

}  // namespace

class DropCaptionsTest : public QObject {
    Q_OBJECT
  private slots:
    // Only a left press with a new caption in Edit7, followed by a move
    // beyond the drag distance, starts a drag; anything less is a click
    // into the box.
    void dragStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("move");  // beyond the drag distance by
        QTest::addColumn<bool>("drags");
        QTest::newRow("left, caption, moved") << kNewCaption << Qt::LeftButton << 1 << true;
        QTest::newRow("left, caption, within distance")
            << kNewCaption << Qt::LeftButton << -1 << false;
        QTest::newRow("right button") << kNewCaption << Qt::RightButton << 1 << false;
        QTest::newRow("placeholder") << "Neue Beschriftung" << Qt::LeftButton << 1 << false;
        QTest::newRow("empty") << "" << Qt::LeftButton << 1 << false;
    }
    void dragStart() {
        QFETCH(QString, text);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, move);
        QFETCH(bool, drags);
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        f.Control<QLineEdit>("Edit7")->setText(text);
        DragPlayer player(w);
        player.to = player.Centre(f.Control<QPushButton>("Button1"));
        QLineEdit* edit7 = f.Control<QLineEdit>("Edit7");
        const QPoint press(10, 10);
        const QPoint end = press + QPoint(QApplication::startDragDistance() + move, 0);
        QTest::mousePress(edit7, button, Qt::NoModifier, press);
        QTest::mouseMove(edit7, end);
        QTest::mouseRelease(edit7, button, Qt::NoModifier, end);
        QCOMPARE(player.runs, drags ? 1 : 0);
        QCOMPARE(f.Control<QPushButton>("Button1")->text() == text, drags);
        // The press went to the box all the same.
        QVERIFY(edit7->hasFocus());
    }

    // The second press of a double-click, held and moved, drags too.
    void dragFromTheSecondPressOfADoubleClick() {
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        f.Control<QLineEdit>("Edit7")->setText(kNewCaption);
        DragPlayer player(w);
        player.to = player.Centre(f.Control<QPushButton>("Button1"));
        QLineEdit* edit7 = f.Control<QLineEdit>("Edit7");
        const QPoint press(10, 10);
        QTest::mouseClick(edit7, Qt::LeftButton, Qt::NoModifier, press);
        QMouseEvent second(QEvent::MouseButtonDblClick, press, edit7->mapToGlobal(press),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit7, &second);
        const QPoint end = press + QPoint(QApplication::startDragDistance() + 1, 0);
        QMouseEvent move(QEvent::MouseMove, end, edit7->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit7, &move);
        QCOMPARE(player.runs, 1);
        QCOMPARE(f.Control<QPushButton>("Button1")->text(), kNewCaption);
    }

    // Each target takes the text as its caption, Edit7 is emptied, and the
    // caption reaches its line of the settings file.
    void dropOnTarget_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("line");
        const std::pair<const char*, int> targets[] = {
            {"Button1", 7},   {"Button2", 8},    {"Button3", 9},    {"Button4", 10},
            {"Button5", 11},  {"Button6", 12},   {"Button7", 13},   {"Button8", 14},
            {"Button9", 15},  {"Button10", 16},  {"Button11", 17},  {"Label2", 19},
            {"Label5", 22},   {"Label6", 23},    {"Label7", 24},    {"Label8", 25},
            {"Label9", 26},   {"CheckBox1", 27}, {"CheckBox2", 28}, {"Button12", 40},
            {"Button13", 41}, {"Label10", 42},   {"Label11", 43},   {"Button14", 44},
        };
        for (const auto& [target, line] : targets) {
            QTest::newRow(target) << target << line;
        }
    }
    void dropOnTarget() {
        QFETCH(QString, target);
        QFETCH(int, line);
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        // Shown, usable and on top, as the view that shows it would have it.
        auto* control = w.findChild<QWidget*>(target);
        control->show();
        control->setEnabled(true);
        control->raise();
        f.Control<QLineEdit>("Edit7")->setText(kNewCaption);
        DragPlayer player(w);
        player.DragEdit7To(control);
        QVERIFY(player.dropped);
        QCOMPARE(CaptionOf(w, target), kNewCaption);
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Paukomat"));
        QCOMPARE(f.settingsLineAfterClose(line), kNewCaption);
    }

    // Where a drop lands: Qt's routing of the window's drag events decides.
    // Hidden and disabled controls give way to what lies behind them; the
    // radio buttons and the controls that are no targets refuse.
    void dropRouting_data() {
        QTest::addColumn<QString>("view");     // what the window shows first
        QTest::addColumn<QString>("over");     // where the drop is released
        QTest::addColumn<QString>("renamed");  // what took the caption, "" none
        QTest::newRow("free space") << ""
                                    << "free"
                                    << "TForm1";
        QTest::newRow("disabled Button3") << "new list"
                                          << "Button3"
                                          << "TForm1";
        QTest::newRow("disabled Label5") << ""
                                         << "Label5"
                                         << "TForm1";
        QTest::newRow("disabled TrackBar1") << ""
                                            << "TrackBar1"
                                            << "TForm1";
        QTest::newRow("hidden Button4, Button2 behind") << ""
                                                        << "Button4"
                                                        << "Button2";
        QTest::newRow("hidden Label10") << ""
                                        << "Label10"
                                        << "TForm1";
        QTest::newRow("radio button") << ""
                                      << "RadioGroup1Item0"
                                      << "";
        QTest::newRow("Edit7 itself") << ""
                                      << "Edit7"
                                      << "";
        QTest::newRow("Edit1") << "new list"
                               << "Edit1"
                               << "";
        QTest::newRow("ComboBox1") << "new list"
                                   << "ComboBox1"
                                   << "";
        QTest::newRow("Edit3") << ""
                               << "Edit3"
                               << "";
        QTest::newRow("Label1") << "status"
                                << "Label1"
                                << "";
        QTest::newRow("RichEdit1") << "results"
                                   << "RichEdit1"
                                   << "";
        QTest::newRow("menu bar") << ""
                                  << "MainMenu1"
                                  << "";
    }
    void dropRouting() {
        QFETCH(QString, view);
        QFETCH(QString, over);
        QFETCH(QString, renamed);
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        if (view == "new list") {
            MainWindowSeams::Run(w, "Button2Click");
        } else if (view == "status") {
            SetCaption(f.Control<QLabel>("Label1"), QStringLiteral("Speichern war Erfolgreich."));
        } else if (view == "results") {
            f.Control<ResultsBox>("RichEdit1")->show();
        }
        f.Control<QLineEdit>("Edit7")->setText(kNewCaption);
        const QStringList watched = {"TForm1",  "Button2", "Button3",
                                     "Button4", "Label5",  "Label10"};
        QStringList before;
        for (const QString& name : watched) {
            before << CaptionOf(w, name);
        }
        DragPlayer player(w);
        if (over == "free") {
            // Right of the buttons of the normal view, where nothing stands.
            player.DragEdit7To(f.Control<QWidget>("ClientArea")->mapTo(&w, QPoint(420, 70)));
        } else {
            player.DragEdit7To(w.findChild<QWidget*>(over));
        }
        QCOMPARE(player.runs, 1);
        QCOMPARE(player.dropped, !renamed.isEmpty());
        for (int i = 0; i < watched.size(); ++i) {
            QCOMPARE(CaptionOf(w, watched[i]), watched[i] == renamed ? kNewCaption : before[i]);
        }
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(),
                 renamed.isEmpty() ? kNewCaption : QString());
        QCOMPARE(f.Control<QRadioButton>("RadioGroup1Item0")->text(),
                 QStringLiteral("Erste Sprache - Zweite Sprache"));
        QVERIFY(f.dialogs.shown().empty());
    }

    // Text dragged from elsewhere is no new caption: no control and not the
    // window takes it as one. An edit box takes it as text, like any box.
    void foreignDrag_data() {
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("Button1") << "Button1" << false;
        QTest::newRow("Label9") << "Label9" << false;
        QTest::newRow("RadioGroup1") << "RadioGroup1" << false;
        QTest::newRow("free space") << "" << false;
        QTest::newRow("Edit1") << "Edit1" << true;
    }
    void foreignDrag() {
        QFETCH(QString, over);
        QFETCH(bool, dropped);
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        MainWindowSeams::Run(w, "Button2Click");
        const QString title = w.windowTitle();
        DragPlayer player(w);
        player.to = over.isEmpty() ? f.Control<QWidget>("ClientArea")->mapTo(&w, QPoint(420, 70))
                                   : player.Centre(w.findChild<QWidget*>(over));
        QMimeData text;
        text.setText(QStringLiteral("fremd"));
        player.Play(&text);
        QCOMPARE(player.dropped, dropped);
        QCOMPARE(f.Control<QLineEdit>("Edit1")->text(),
                 dropped ? QStringLiteral("fremd") : QString());
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(f.Control<QPushButton>("Button1")->text(), QStringLiteral("Vokabeldatei laden"));
        QCOMPARE(f.Control<QLabel>("Label9")->text(), QStringLiteral("Tippfehler zugelassen."));
        QVERIFY(f.dialogs.shown().empty());
    }

    // The drop on the radio group renames its selected item after OK; on
    // Cancel nothing changes. The frame and the free space in the group take
    // the drop.
    void radioItem_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("question");
        QTest::newRow("item 2, OK")
            << 2 << true
            << "Die Aufschrift Zufällige Auswahl wird in Neu &Wort umgewandelt. Bestätigen?";
        QTest::newRow("item 2, Cancel")
            << 2 << false
            << "Die Aufschrift Zufällige Auswahl wird in Neu &Wort umgewandelt. Bestätigen?";
        QTest::newRow("item 0, OK") << 0 << true
                                    << "Die Aufschrift Erste Sprache - Zweite Sprache wird in "
                                       "Neu &Wort umgewandelt. Bestätigen?";
    }
    void radioItem() {
        QFETCH(int, selected);
        QFETCH(bool, ok);
        QFETCH(QString, question);
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        QRadioButton* items[] = {f.Control<QRadioButton>("RadioGroup1Item0"),
                                 f.Control<QRadioButton>("RadioGroup1Item1"),
                                 f.Control<QRadioButton>("RadioGroup1Item2")};
        items[selected]->setChecked(true);
        const QString old = items[selected]->text();
        f.Control<QLineEdit>("Edit7")->setText(kNewCaption);
        f.dialogs.AnswerWarning(ok);
        DragPlayer player(w);
        // The free space at the bottom of the group, below its last item.
        QGroupBox* group = f.Control<QGroupBox>("RadioGroup1");
        player.DragEdit7To(group->mapTo(&w, QPoint(group->width() / 2, group->height() - 4)));
        QCOMPARE(f.dialogs.Texts(Kind::WarningOkCancel), QStringList{question});
        QCOMPARE(items[selected]->text(), ok ? kNewCaption : old);
        QVERIFY(items[selected]->isChecked());
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), ok ? QString() : kNewCaption);
        QCOMPARE(f.Control<QGroupBox>("RadioGroup1")->title(),
                 QStringLiteral("Abfrageeinstellungen"));
        QCOMPARE(f.settingsLineAfterClose(37 + selected), ok ? kNewCaption : old);
    }

    // Handlers act only for Edit7 as the source.
    void otherSourcesChangeNothing() {
        WindowFixture f;
        TForm1& w = f.Start();
        f.Control<QLineEdit>("Edit7")->setText(kNewCaption);
        QVERIFY(w.Button1DragOver(f.Control<QLineEdit>("Edit7")));
        QVERIFY(w.FormDragOver(f.Control<QLineEdit>("Edit7")));
        QVERIFY(!w.Button1DragOver(f.Control<QLineEdit>("Edit1")));
        QVERIFY(!w.FormDragOver(nullptr));
        QVERIFY(!w.RadioGroup1DragOver(f.Control<QLineEdit>("Edit3")));
        w.Button1DragDrop(f.Control<QLineEdit>("Edit1"));
        w.FormDragDrop(nullptr);
        w.RadioGroup1DragDrop(f.Control<QLineEdit>("Edit3"));
        QCOMPARE(f.Control<QPushButton>("Button1")->text(), QStringLiteral("Vokabeldatei laden"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Paukomat"));
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), kNewCaption);
        QVERIFY(f.dialogs.shown().empty());
    }

    // "&" before a letter makes it the access key, shown underlined; "&&"
    // shows one "&". Labels follow the rule like buttons and check boxes.
    void labelShowsAccessKeys_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");  // the same label without access keys
        QTest::addColumn<bool>("underlined");
        QTest::newRow("access key") << "A&B"
                                    << "AB" << true;
        QTest::newRow("double ampersand") << "A&&B"
                                          << "A&B" << false;
        QTest::newRow("none") << "AB"
                              << "AB" << false;
    }
    void labelShowsAccessKeys() {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(bool, underlined);
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        QLabel* label = f.Control<QLabel>("Label7");
        f.Control<QLineEdit>("Edit7")->setText(caption);
        w.Label7DragDrop(f.Control<QLineEdit>("Edit7"));
        QCOMPARE(label->text(), caption);
        // A plain label showing `shown` as it stands, beside the relabelled one.
        QLabel plain(shown, label->parentWidget());
        plain.setFont(label->font());
        plain.adjustSize();
        QCOMPARE(label->size(), plain.size());
        QCOMPARE(label->grab().toImage() != plain.grab().toImage(), underlined);
    }

    void buttonAndCheckBoxTakeAccessKeys() {
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("&Zu"));
        w.Button9DragDrop(f.Control<QLineEdit>("Edit7"));
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("Leer&taste"));
        w.CheckBox1DragDrop(f.Control<QLineEdit>("Edit7"));
        f.Control<QPushButton>("Button1")->setFocus();
        // Through the window, as the desktop delivers keys, so shortcuts apply.
        QTest::keyClick(w.windowHandle(), Qt::Key_Z, Qt::AltModifier);
        // The button shows its press for a moment before it clicks.
        QTRY_COMPARE(MainWindowSeams::OuterHeight(w), 212);  // Button9 closed the settings area
        QTest::keyClick(w.windowHandle(), Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(!f.Control<QCheckBox>("CheckBox1")->isChecked());
    }

    // Relabelled captions are stored at the close and shown at the next
    // start, the window's title and a radio item included.
    void captionsComeBack() {
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        const auto drop = [&](const QString& caption, QPoint at) {
            f.Control<QLineEdit>("Edit7")->setText(caption);
            DragPlayer player(w);
            player.DragEdit7To(at);
        };
        const auto centre = [&](const QWidget* widget) {
            return widget->mapTo(&w, widget->rect().center());
        };
        drop("Laden &X", centre(f.Control<QPushButton>("Button1")));
        drop("Tipp&fehler", centre(f.Control<QLabel>("Label9")));
        f.dialogs.AnswerWarning(true);
        QGroupBox* group = f.Control<QGroupBox>("RadioGroup1");
        drop("Beide", group->mapTo(&w, QPoint(group->width() / 2, group->height() - 4)));
        drop("Mein Paukomat", f.Control<QWidget>("ClientArea")->mapTo(&w, QPoint(420, 70)));
        f.dialogs.AnswerConfirm(true);
        QVERIFY(w.close());

        f.form.reset();
        f.Start();
        QCOMPARE(f.Control<QPushButton>("Button1")->text(), QStringLiteral("Laden &X"));
        QCOMPARE(f.Control<QLabel>("Label9")->text(), QStringLiteral("Tipp&fehler"));
        QCOMPARE(f.Control<QRadioButton>("RadioGroup1Item2")->text(), QStringLiteral("Beide"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Mein Paukomat"));
        QCOMPARE(f.settingsLines()[34], Text("Mein Paukomat"));
    }
};

PAUKOMAT_TEST_MAIN(DropCaptionsTest)
#include "drop_captions_test.moc"
