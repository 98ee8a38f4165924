/*
 * Checks the arithmetic behind the window's panel effects and then the window using it.
 * SettingsAreaHeights yields the heights for opening or closing the settings area, one per step;
 * NextFadeAlpha advances the window's alpha for a fade-in and reports when it is done. The window
 * tests drive Timer1Timer and Button9Click through MainWindowSeams and check that the form applies
 * those values to its height and opacity. The placeholder tests check grey hint text in the
 * settings area's boxes as focus comes and goes.
 */
#include <QTest>
#include <vector>

#include "app/panel_steps.h"
#include "main_window_seams.h"
#include "test_main.h"
#include "window_fixture.h"

Q_DECLARE_METATYPE(std::vector<int>)

class PanelsTest : public QObject {
    Q_OBJECT
  private slots:
    // A start above 212 counts as open and shrinks; 212 or less grows. Without effects there is
    // one jump, to 432 or 212. With effects each step moves by the step size and the last may pass
    // the target: 5 from 209 takes 45 steps to 209 + 225 = 434, while 3 from 432 takes 74 steps to
    // 432 - 222 = 210.
    void heights_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("effects");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("last");
        QTest::newRow("off, default") << 209 << false << 5 << 1 << 432;
        QTest::newRow("off, 212 is closed") << 212 << false << 5 << 1 << 432;
        QTest::newRow("off, 213 is open") << 213 << false << 5 << 1 << 212;
        QTest::newRow("off, open") << 432 << false << 5 << 1 << 212;
        QTest::newRow("5 from 432") << 432 << true << 5 << 44 << 212;
        QTest::newRow("5 from 209") << 209 << true << 5 << 45 << 434;
        QTest::newRow("5 from 434") << 434 << true << 5 << 45 << 209;
        QTest::newRow("3 from 432") << 432 << true << 3 << 74 << 210;
        QTest::newRow("3 from 209") << 209 << true << 3 << 75 << 434;
        QTest::newRow("4 from 209") << 209 << true << 4 << 56 << 433;
        QTest::newRow("1 from 212") << 212 << true << 1 << 220 << 432;
    }
    void heights() {
        QFETCH(int, from);
        QFETCH(bool, effects);
        QFETCH(int, step);
        QFETCH(int, steps);
        QFETCH(int, last);
        const std::vector<int> heights = SettingsAreaHeights(from, effects, step);
        QCOMPARE(int(heights.size()), steps);
        QCOMPARE(heights.back(), last);
        if (effects) {
            int expected = from;
            for (int h : heights) {
                // The direction is fixed by the start height, just as SettingsAreaHeights decides
                // it.
                expected += from > 212 ? -step : step;
                QCOMPARE(h, expected);
            }
        }
    }

    // Alpha rises by the track bar position each tick; for position 3 the ticks give 2, 5, ... up
    // to 2 + 83 * 3 = 251, and the 84th tick ends the fade.
    void fadeIn_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("lastBeforeOpaque");
        QTest::newRow("5") << 5 << 50 << 4 << 249;
        QTest::newRow("3") << 3 << 84 << 2 << 251;
        QTest::newRow("2") << 2 << 125 << 1 << 249;
        QTest::newRow("1") << 1 << 250 << 0 << 249;
    }
    void fadeIn() {
        QFETCH(int, position);
        QFETCH(int, ticks);
        QFETCH(int, first);
        QFETCH(int, lastBeforeOpaque);
        // Starting at 255, the first expected value is 255 + position wrapped to 8 bits: 255 + 5 =
        // 260 gives 4, and 255 + 1 = 256 gives 0.
        std::uint8_t alpha = 255;
        bool done = false;
        int tick = 0;
        int expected = first;
        while (!done) {
            alpha = NextFadeAlpha(alpha, position, done);
            ++tick;
            // Bounds the loop, so a fade that never reports done fails instead of hanging.
            QVERIFY(tick <= ticks);
            if (!done) {
                QCOMPARE(int(alpha), expected);
                expected += position;
            }
        }
        QCOMPARE(tick, ticks);
        QCOMPARE(int(alpha), 255);
        // The tick that ends the fade reached at least 249 before it was set to 255.
        QCOMPARE(first + (ticks - 1) * position, lastBeforeOpaque);
    }

    // One tick at position 5 gives alpha 4, an opacity of about 0.016; 49 more make the 50 ticks
    // of the "5" row, after which the window is opaque and the timer stopped.
    void fadeInRunsOnTheWindow() {
        WindowFixture f;
        TForm1& w = f.Start();
        f.Control<QCheckBox>("CheckBox2")->setChecked(true);
        f.Control<QSlider>("TrackBar1")->setValue(5);
        Control<QTimer>(w, "Timer1")->start();
        MainWindowSeams::Run(w, "Timer1Timer");
        QCOMPARE(int(MainWindowSeams::AlphaBlend(w)), 4);
        QVERIFY(w.windowOpacity() < 0.1);
        // Switching the effects off does not stop a running fade.
        f.Control<QCheckBox>("CheckBox2")->setChecked(false);
        QVERIFY(!f.Control<QSlider>("TrackBar1")->isEnabled());
        QVERIFY(Control<QTimer>(w, "Timer1")->isActive());
        for (int i = 0; i < 49; ++i) {
            MainWindowSeams::Run(w, "Timer1Timer");
        }
        QCOMPARE(int(MainWindowSeams::AlphaBlend(w)), 255);
        QVERIFY(!Control<QTimer>(w, "Timer1")->isActive());
        QCOMPARE(w.windowOpacity(), 1.0);
    }

    // Without effects Button9Click jumps from 209 to 432 and back to 212, which still counts as
    // closed; the width is 479 either way.
    void settingsButton() {
        WindowFixture f;
        TForm1& w = f.Start();
        MainWindowSeams::Run(w, "Button9Click");
        QCOMPARE(MainWindowSeams::OuterWidth(w), 479);
        QCOMPARE(MainWindowSeams::OuterHeight(w), 432);
        MainWindowSeams::Run(w, "Button9Click");
        QCOMPARE(MainWindowSeams::OuterHeight(w), 212);
        // With effects the step is the track bar's position at the click.
        f.Control<QCheckBox>("CheckBox2")->setChecked(true);
        f.Control<QSlider>("TrackBar1")->setValue(3);
        // Back to 209, so the run matches the "3 from 209" row and ends at 434.
        MainWindowSeams::SetOuterHeight(w, 209);
        MainWindowSeams::Run(w, "Button9Click");
        QCOMPARE(MainWindowSeams::OuterHeight(w), 434);
        f.Control<QSlider>("TrackBar1")->setValue(5);
        // From 434 at step 5, this is the "5 from 434" row and ends at 209.
        MainWindowSeams::Run(w, "Button9Click");
        QCOMPARE(MainWindowSeams::OuterHeight(w), 209);
    }

    // The hint is the box's real text in grey, not Qt's placeholder property, since text() returns
    // it.
    void placeholderBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("Edit5") << "Edit5"
                               << "Sprache";
        QTest::newRow("Edit6") << "Edit6"
                               << "Sprache";
        QTest::newRow("Edit7") << "Edit7"
                               << "Neue Beschriftung";
    }
    void placeholderBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, placeholder);
        WindowFixture f;
        f.Start();
        // Button9Click opens the settings area holding these boxes; the window is shown so focus
        // changes really happen.
        MainWindowSeams::Run(*f.form, "Button9Click");
        QVERIFY(f.Show());
        auto* edit = f.form->findChild<QLineEdit*>(box);
        const QColor grey(128, 128, 128);
        QCOMPARE(edit->text(), placeholder);
        QCOMPARE(edit->palette().color(QPalette::Text), grey);

        // Taking focus clears the hint and turns the text black.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));

        QTest::keyClicks(edit, "Wort");
        // Leaving a box keeps the typed words but greys them like the hint.
        f.Control<QPushButton>("Button1")->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), QStringLiteral("Wort"));  // own words stay, now grey
        QCOMPARE(edit->palette().color(QPalette::Text), grey);

        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), QStringLiteral("Wort"));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
        edit->clear();
        f.Control<QPushButton>("Button1")->setFocus();
        // An emptied box gets its hint back once it loses focus; focus changes arrive later, hence
        // the retrying compare.
        QTRY_COMPARE(edit->text(), placeholder);
    }
};

PAUKOMAT_TEST_MAIN(PanelsTest)
#include "panels_test.moc"
