#include <QMenuBar>
#include <QTest>

#include "app/window_geometry.h"
#include "main_window_seams.h"
#include "platform/outer_size.h"
#include "test_main.h"
#include "window_fixture.h"

namespace {

// How the desktop draws the menu bar: as Qt lays it out, taller (a larger
// font or a wrapped bar), or not in the window at all (a global menu).
enum class MenuBar { Natural, Tall, Outside };

void DrawMenuBar(TForm1& w, MenuBar kind) {
    QMenuBar* bar = w.menuBar();
    if (kind == MenuBar::Tall) {
        bar->setFixedHeight(40);
    } else if (kind == MenuBar::Outside) {
        bar->hide();
    }
}

}  // namespace

Q_DECLARE_METATYPE(MenuBar)

class WindowSizeTest : public QObject {
    Q_OBJECT
  private slots:
    // The window's own widget holds the client area of the designed outer
    // size and whatever menu bar the desktop draws.
    void widgetSize_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<int>("menuBar");
        QTest::addColumn<QSize>("widget");
        const DesignedFrame main = kMainWindowFrame;
        QTest::newRow("default height")
            << QSize(479, 209) << main.width << main.height << 19 << QSize(471, 176);
        QTest::newRow("closed") << QSize(479, 212) << main.width << main.height << 19
                                << QSize(471, 179);
        QTest::newRow("open") << QSize(479, 432) << main.width << main.height << 19
                              << QSize(471, 399);
        QTest::newRow("open, taller menu bar")
            << QSize(479, 432) << main.width << main.height << 27 << QSize(471, 407);
        QTest::newRow("closed, no menu bar in the window")
            << QSize(479, 212) << main.width << main.height << 0 << QSize(471, 160);
        QTest::newRow("test dialog") << QSize(555, 429) << kSizeableFrame.width
                                     << kSizeableFrame.height << 0 << QSize(547, 396);
        QTest::newRow("preview") << QSize(400, 300) << kSingleFrame.width << kSingleFrame.height
                                 << 0 << QSize(394, 269);
    }
    void widgetSize() {
        QFETCH(QSize, outer);
        QFETCH(int, frameWidth);
        QFETCH(int, frameHeight);
        QFETCH(int, menuBar);
        QFETCH(QSize, widget);
        const DesignedFrame frame{frameWidth, frameHeight};
        QCOMPARE(WidgetSizeFor(outer, frame, menuBar), widget);
        QCOMPARE(OuterSizeFor(ClientSizeFor(outer, frame), frame), outer);
    }

    // The area below the menu bar is always 471 wide and (outer height - 52)
    // high, whatever frame and menu bar the desktop draws; the settings file
    // keeps the outer numbers.
    void clientArea_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<MenuBar>("menuBar");
        QTest::addColumn<int>("clientHeight");
        for (const auto& [name, kind] : {std::pair{"natural menu bar", MenuBar::Natural},
                                         std::pair{"tall menu bar", MenuBar::Tall},
                                         std::pair{"menu bar outside", MenuBar::Outside}}) {
            QTest::addRow("209, %s", name) << 209 << kind << 157;
            QTest::addRow("212, %s", name) << 212 << kind << 160;
            QTest::addRow("432, %s", name) << 432 << kind << 380;
        }
    }
    void clientArea() {
        QFETCH(int, stored);
        QFETCH(MenuBar, menuBar);
        QFETCH(int, clientHeight);
        WindowFixture f;
        TForm1& w = f.Start();
        DrawMenuBar(w, menuBar);
        MainWindowSeams::SetOuterHeight(w, stored);
        QVERIFY(f.Show());
        QWidget* client = w.centralWidget();
        QTRY_COMPARE(client->size(), QSize(471, clientHeight));
        QCOMPARE(client->mapTo(&w, QPoint(0, 0)).y(),
                 w.menuBar()->isVisible() ? w.menuBar()->height() : 0);
        QCOMPARE(MainWindowSeams::OuterHeight(w), stored);
        QCOMPARE(MainWindowSeams::OuterWidth(w), 479);

        // The first use of "Einstellungen" and "Vokabeldatei erstellen" keeps
        // the width; the panel steps see the outer numbers.
        MainWindowSeams::Run(w, "Button2Click");
        MainWindowSeams::Run(w, "Button9Click");
        QTRY_COMPARE(client->size(), QSize(471, stored > 212 ? 160 : 380));
        QCOMPARE(MainWindowSeams::OuterHeight(w), stored > 212 ? 212 : 432);

        f.dialogs.AnswerConfirm(false);
        QVERIFY(!MainWindowSeams::CloseQuery(w));
        QCOMPARE(f.settingsLines().at(5), stored > 212 ? Text("212") : Text("432"));
    }

    // Closed, the window shows nothing of the settings area; open, all of it.
    void settingsAreaClosedAndOpen_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("open");
        QTest::newRow("default") << 209 << false;
        QTest::newRow("closed") << 212 << false;
        QTest::newRow("open") << 432 << true;
    }
    void settingsAreaClosedAndOpen() {
        QFETCH(int, height);
        QFETCH(bool, open);
        WindowFixture f;
        TForm1& w = f.Start();
        MainWindowSeams::SetOuterHeight(w, height);
        QVERIFY(f.Show());
        const QRect client = w.centralWidget()->rect();
        for (QWidget* control :
             w.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect place = control->geometry();
            if (place.top() < 157) {
                QVERIFY2(client.contains(place), qPrintable(control->objectName()));
            } else if (open) {
                QVERIFY2(client.contains(place), qPrintable(control->objectName()));
            } else {
                QVERIFY2(!client.intersects(place), qPrintable(control->objectName()));
            }
        }
    }
};

PAUKOMAT_TEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
