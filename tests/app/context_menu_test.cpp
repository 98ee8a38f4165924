#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "main_window_seams.h"
#include "test_main.h"
#include "window_fixture.h"

namespace {

// The widget Qt shows while a popup slides in, if one is showing.
QWidget* Slide() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && qstrcmp(top->metaObject()->className(), "QRollEffect") == 0) {
            return top;
        }
    }
    return nullptr;
}

}  // namespace

class ContextMenuTest : public QObject {
    Q_OBJECT
  private slots:
    // A right click opens the context menu sliding in from the left and
    // from the top: it grows from its top-left corner to its full size.
    void slidesIn() {
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        const bool menusAnimated = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
        const bool menusFade = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
        const QPoint click(300, 60);
        QContextMenuEvent event(QContextMenuEvent::Mouse, click, w.mapToGlobal(click));
        QApplication::sendEvent(&w, &event);

        QWidget* slide = Slide();
        QVERIFY(slide != nullptr);
        const QRect full(w.mapToGlobal(click), Control<QMenu>(w, "PopupMenu1")->sizeHint());
        QCOMPARE(slide->pos(), full.topLeft());
        QVERIFY(slide->width() < full.width());
        QVERIFY(slide->height() < full.height());
        QTRY_VERIFY(Slide() == nullptr);
        QVERIFY(Control<QMenu>(w, "PopupMenu1")->isVisible());
        QCOMPARE(Control<QMenu>(w, "PopupMenu1")->geometry(), full);
        Control<QMenu>(w, "PopupMenu1")->hide();

        // The menu bar's menus open as the desktop has them.
        QCOMPARE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu), menusAnimated);
        QCOMPARE(QApplication::isEffectEnabled(Qt::UI_FadeMenu), menusFade);
    }

    // A right click opens the menu anywhere in the window, over a disabled
    // control too, as the desktop delivers the click.
    void opensOverEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("load button") << "Button1" << true;
        QTest::newRow("disabled add button") << "Button3" << false;
        QTest::newRow("disabled Weiter") << "Button14" << false;
        QTest::newRow("disabled label") << "Label5" << false;
    }
    void opensOverEveryControl() {
        QFETCH(QString, control);
        QFETCH(bool, enabled);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        MainWindowSeams::Run(w, "Button9Click");
        if (control == "Button3") {
            MainWindowSeams::Run(w, "Button2Click");
        } else if (control == "Button14") {
            MainWindowSeams::Run(w, "Button12Click");
        }
        auto* target = w.findChild<QWidget*>(control);
        QVERIFY(target->isVisible());
        QCOMPARE(target->isEnabled(), enabled);
        const QPoint at = target->mapTo(&w, target->rect().center());
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QTRY_VERIFY(Control<QMenu>(w, "PopupMenu1")->isVisible());
        Control<QMenu>(w, "PopupMenu1")->hide();
    }
};

PAUKOMAT_TEST_MAIN(ContextMenuTest)
#include "context_menu_test.moc"
