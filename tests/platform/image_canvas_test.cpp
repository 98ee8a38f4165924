/*
 * Draws with ImageCanvas onto small QImages and checks single pixels afterwards: a rectangle's
 * outline keeps to the last column and row inside its bounds, a line leaves out its end point, and
 * text is painted black on white only within the cell that TextWidth and TextHeight measure. Each
 * test builds the canvas inside its own block and reads the image only after that block ends.
 * Filled gives each test a 40 by 30 image of one colour, so a pixel the canvas did not touch still
 * shows that colour.
 */
#include <QImage>
#include <QTest>

#include "platform/image_canvas.h"
#include "platform/window_font.h"
#include "test_main.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The known background is what lets a test tell drawn pixels from untouched ones.
QImage Filled(QRgb colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

class ImageCanvasTest : public QObject {
    Q_OBJECT
  private slots:
    // The outline lies on x1 .. x2 - 1 and y1 .. y2 - 1; inside is white.
    void rectangle_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QRgb>("colour");
        // For Rectangle(2, 3, 6, 8) the outline lies on columns 2 and 6 - 1 = 5 and on rows 3 and
        // 8 - 1 = 7, so these four corners are black.
        QTest::newRow("top left") << QPoint(2, 3) << kBlack;
        QTest::newRow("top right") << QPoint(5, 3) << kBlack;
        QTest::newRow("bottom left") << QPoint(2, 7) << kBlack;
        QTest::newRow("bottom right") << QPoint(5, 7) << kBlack;
        QTest::newRow("inside") << QPoint(3, 4) << kWhite;
        QTest::newRow("inside, lower right") << QPoint(4, 6) << kWhite;
        // Just outside: still the white of the rectangle that cleared the image.
        QTest::newRow("right of it") << QPoint(6, 5) << kWhite;
        QTest::newRow("below it") << QPoint(3, 8) << kWhite;
    }
    void rectangle() {
        QFETCH(QPoint, pixel);
        QFETCH(QRgb, colour);
        QImage image = Filled(kBlack);
        {
            ImageCanvas canvas(image, WindowFont(11));
            canvas.Rectangle(0, 0, 40, 30);  // clears to white inside a border
            canvas.Rectangle(2, 3, 6, 8);
        }
        // The first rectangle spans the whole image, so its outline covers the corners 0,0 and
        // 39,29, while 1,1 lies inside it and is white.
        QCOMPARE(image.pixel(0, 0), kBlack);
        QCOMPARE(image.pixel(39, 29), kBlack);
        QCOMPARE(image.pixel(1, 1), kWhite);
        QCOMPARE(image.pixel(pixel), colour);
    }

    void lineStopsBeforeItsEnd_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<QRgb>("colour");
        // Line(1, 10, 5, 10) colours x = 1 to 4 on row 10; x = 0 and x = 5 keep the white
        // background.
        QTest::newRow("before") << 0 << kWhite;
        QTest::newRow("start") << 1 << kBlack;
        QTest::newRow("last") << 4 << kBlack;
        QTest::newRow("end") << 5 << kWhite;
    }
    void lineStopsBeforeItsEnd() {
        QFETCH(int, x);
        QFETCH(QRgb, colour);
        QImage image = Filled(kWhite);
        {
            ImageCanvas canvas(image, WindowFont(11));
            canvas.Line(1, 10, 5, 10);
        }
        QCOMPARE(image.pixel(x, 10), colour);
        // Row 9 stays white for every x, so the line is one pixel thick.
        QCOMPARE(image.pixel(x, 9), kWhite);
    }

    // Black text on white, whatever was below; nothing beyond its cell.
    void textIsOpaqueAndBlackOnWhite() {
        // A blue background shows any pixel in the text cell that is neither black nor white, that
        // is, text not painted opaque.
        QImage image = Filled(qRgb(0, 0, 255));
        int width = 0;
        int height = 0;
        {
            ImageCanvas canvas(image, WindowFont(11));
            width = canvas.TextWidth("Haus");
            height = canvas.TextHeight("Haus");
            canvas.TextOut(5, 6, "Haus");
        }
        QVERIFY(width > 0 && height >= 11);
        int black = 0;
        for (int y = 6; y < 6 + height; ++y) {
            for (int x = 5; x < 5 + width; ++x) {
                const QRgb p = image.pixel(x, y);
                QVERIFY2(p == kBlack || p == kWhite, qPrintable(QString::number(p, 16)));
                black += p == kBlack ? 1 : 0;
            }
        }
        QVERIFY(black > 0);
        // The pixels just left of, right of and below the cell stay blue, so the text touches
        // nothing outside the width by height cell at 5,6.
        QCOMPARE(image.pixel(4, 6), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(5 + width, 6), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(5, 6 + height), qRgb(0, 0, 255));
    }
};

PAUKOMAT_TEST_MAIN(ImageCanvasTest)
#include "image_canvas_test.moc"
