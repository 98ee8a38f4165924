// Captions as the learner gave them: shown as typed, kept whole for the
// settings file, and their access keys left to the controls that act.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/captions.h"
#include "main_window_seams.h"
#include "platform/shown_text.h"
#include "test_main.h"
#include "window_fixture.h"

class CaptionsTest : public QObject {
    Q_OBJECT
  private slots:
    // Markup in a caption is drawn as it was typed, on a label and in the
    // title alike; a title's "[*]" stays.
    void markupShowsAsTyped_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("bold") << "<b>Fett</b>";
        QTest::newRow("underline") << "<u>U</u>";
        QTest::newRow("picture") << "<img src=\"x.png\">Bild";
        QTest::newRow("link") << "<a href=\"http://x\">Link</a>";
        QTest::newRow("modified mark") << "Paukomat [*]";
    }
    void markupShowsAsTyped() {
        QFETCH(QString, caption);
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        QLabel* label = f.Control<QLabel>("Label6");
        f.Control<QLineEdit>("Edit7")->setText(caption);
        w.Label6DragDrop(f.Control<QLineEdit>("Edit7"));
        f.Control<QLineEdit>("Edit7")->setText(caption);
        w.FormDragDrop(f.Control<QLineEdit>("Edit7"));

        QCOMPARE(ControlCaption(label), caption);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Every character takes its room, tags included.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
        QCOMPARE(w.windowHandle()->title(), caption);
        QCOMPARE(ControlCaption(&w), caption);
        QCOMPARE(f.settingsLineAfterClose(23), caption);
        QCOMPARE(f.settingsLineAfterClose(34), caption);
    }

    // The shown caption is cut, the stored one never: a long caption comes
    // back whole after two starts.
    void longCaptionsStayWhole_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("line");
        QTest::newRow("button") << "Button12" << 40;
        QTest::newRow("label") << "Label9" << 26;
        QTest::newRow("title") << "TForm1" << 34;
    }
    void longCaptionsStayWhole() {
        QFETCH(QString, control);
        QFETCH(int, line);
        const QString caption = QString(5000, 'x') + QStringLiteral("Ende");
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        QObject* target = control == "TForm1" ? &w : w.findChild<QObject*>(control);
        SetControlCaption(target, caption);
        for (int start = 0; start < 2; ++start) {
            QCOMPARE(f.settingsLineAfterClose(line), caption);
            f.form.reset();
            TForm1& again = f.Start();
            target = control == "TForm1" ? &again : again.findChild<QObject*>(control);
            QCOMPARE(ControlCaption(target), caption);
        }
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            QCOMPARE(button->text(), ShownText(caption));
        }
    }

    // A label has no box to jump to: its access key belongs to the button
    // with the same letter, which Alt+letter presses as if the label were
    // not there.
    void labelLeavesItsAccessKeyToTheButton() {
        WindowFixture f;
        TForm1& w = f.StartWithSettingsOpen();
        const int openHeight = MainWindowSeams::OuterHeight(w);
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("&Kasten"));
        w.Button9DragDrop(f.Control<QLineEdit>("Edit7"));
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("&Kalt"));
        w.Label6DragDrop(f.Control<QLineEdit>("Edit7"));
        f.Control<QPushButton>("Button1")->setFocus();
        QTest::keyClick(w.windowHandle(), Qt::Key_K, Qt::AltModifier);
        // Button9 closes the settings area once its press has shown.
        QTRY_VERIFY(MainWindowSeams::OuterHeight(w) < openHeight);
        // The label still shows the letter underlined, as wide as "Kalt".
        QLabel plain(QStringLiteral("Kalt"), f.Control<QLabel>("Label6")->parentWidget());
        plain.setFont(f.Control<QLabel>("Label6")->font());
        plain.adjustSize();
        QCOMPARE(f.Control<QLabel>("Label6")->width(), plain.width());
    }
};

PAUKOMAT_TEST_MAIN(CaptionsTest)
#include "captions_test.moc"
