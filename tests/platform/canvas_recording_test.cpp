// What printing a sheet needs without a painter: the recording of a drawing,
// the one factor that puts it on a page, the name of its PDF.

#include <QTest>

#include "../testsheet/recording_canvas.h"
#include "platform/canvas_recording.h"
#include "platform/page_fit.h"
#include "test_main.h"
#include "testsheet/sheet.h"

// Checks three print helpers without a real painter. DrawSheet runs through a CanvasRecorder that
// passes each call on to an inner RecordingCanvas and appends a CanvasStep for it. FitToPage turns
// a drawing size and a printable rectangle into a factor and offsets, and WithPdfExtension names
// the output file. The recorder test compares against a direct draw of the same sheet, so it pins
// only that recording adds and loses nothing, not any particular layout. The other two tests are
// table-driven through QFETCH.
class CanvasRecordingTest : public QObject {
    Q_OBJECT
  private slots:
    // Drawn through the recorder, the sheet comes out as drawn without it,
    // and the recording holds every call with the box each text covered in
    // the inner canvas's sizes.
    void recorderKeepsWhatWasDrawn() {
        Sheet sheet;
        sheet.width = 500;
        sheet.height = 700;
        sheet.outerWidth = 506;
        sheet.firstLanguage = "Englisch";
        sheet.secondLanguage = "Deutsch";
        sheet.heading = "Lektion 3";
        sheet.time = "12:34:56";
        sheet.words = {"cat", "dog"};
        sheet.gradeTable = true;
        sheet.lowerBounds = {"5", "4", "3", "2", "1", ""};
        RecordingCanvas direct;
        DrawSheet(direct, sheet);

        RecordingCanvas inner;
        CanvasRecording recording;
        // This stale step must be gone afterwards: the size check below must equal the direct
        // draw's count and step 0 must match the direct draw's first item, so the recorder has to
        // start from an empty recording rather than append to this one.
        recording.steps.push_back({CanvasStep::Line, 1, 2, 3, 4, {}});  // from an earlier sheet
        CanvasRecorder recorder(inner, recording);
        DrawSheet(recorder, sheet);

        // The inner canvas gets exactly the calls of a direct draw, so the recorder passes
        // everything through unchanged.
        QCOMPARE(inner.items.size(), direct.items.size());
        QCOMPARE(recording.steps.size(), direct.items.size());
        for (std::size_t i = 0; i < direct.items.size(); ++i) {
            const DrawnItem& d = direct.items[i];
            const CanvasStep& s = recording.steps[i];
            QCOMPARE(inner.items[i].text, d.text);
            QCOMPARE(int(s.kind), int(d.kind));
            QCOMPARE(s.text, d.text);
            QCOMPARE(QPoint(s.x1, s.y1), QPoint(d.x1, d.y1));
            // For text, the recorded end point is the box measured in the inner canvas's sizes.
            // For "cat" at x1, that is x1 + 3 * kCharWidth across and kLineHeight down. Other
            // items keep their own end points.
            const QPoint end = d.kind == DrawnItem::Text
                                   ? QPoint(d.x1 + RecordingCanvas::kCharWidth * int(d.text.size()),
                                            d.y1 + RecordingCanvas::kLineHeight)
                                   : QPoint(d.x2, d.y2);
            QCOMPARE(QPoint(s.x2, s.y2), end);
        }
    }

    // The factor is the smaller of the two ratios; the printable origin shifts the drawing without
    // scaling it, and only spare width is centred. For the landscape row, 1500/500 = 3 and
    // 1050/700 = 1.5, so the factor is 1.5, the drawing is 750 wide and (1500 - 750) / 2 = 375
    // left. Spare height in the upright row leaves top at 0, and a zero width gives factor 0.
    void fitToPage_data() {
        QTest::addColumn<QSize>("drawing");
        QTest::addColumn<QRectF>("printable");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("upright page: the width decides")
            << QSize(500, 700) << QRectF(0, 0, 1000, 1500) << 2.0 << 0.0 << 0.0;
        QTest::newRow("margins move it, not its size")
            << QSize(500, 700) << QRectF(30, 40, 1000, 1500) << 2.0 << 30.0 << 40.0;
        QTest::newRow("exactly the page's proportions")
            << QSize(500, 700) << QRectF(0, 0, 1000, 1400) << 2.0 << 0.0 << 0.0;
        QTest::newRow("landscape page: the height decides, centred across")
            << QSize(500, 700) << QRectF(0, 0, 1500, 1050) << 1.5 << 375.0 << 0.0;
        QTest::newRow("no drawing")
            << QSize(0, 700) << QRectF(0, 0, 1000, 1500) << 0.0 << 0.0 << 0.0;
    }
    void fitToPage() {
        QFETCH(QSize, drawing);
        QFETCH(QRectF, printable);
        QFETCH(double, factor);
        QFETCH(double, left);
        QFETCH(double, top);
        const PageFit fit = FitToPage(drawing, printable);
        QCOMPARE(fit.factor, factor);
        QCOMPARE(fit.left, left);
        QCOMPARE(fit.top, top);
    }

    // Only a final ".pdf" on the file name itself, in any letter case, counts as present;
    // otherwise ".pdf" is appended, even after another extension, after a folder ending in ".pdf"
    // or after "pdf" without its dot.
    void pdfExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "/a/blatt"
                              << "/a/blatt.pdf";
        QTest::newRow("there") << "/a/blatt.pdf"
                               << "/a/blatt.pdf";
        QTest::newRow("there in capitals") << "/a/blatt.PDF"
                                           << "/a/blatt.PDF";
        QTest::newRow("another one") << "/a/blatt.bmp"
                                     << "/a/blatt.bmp.pdf";
        QTest::newRow("only the folder has it") << "/a.pdf/blatt"
                                                << "/a.pdf/blatt.pdf";
        QTest::newRow("pdf without the dot") << "/a/blattpdf"
                                             << "/a/blattpdf.pdf";
    }
    void pdfExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(WithPdfExtension(chosen), written);
    }
};

PAUKOMAT_TEST_MAIN(CanvasRecordingTest)
#include "canvas_recording_test.moc"
