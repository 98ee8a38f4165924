#include <QImage>
#include <QTest>

#include "test_main.h"
#include "window_fixture.h"

namespace {

// Puts the window into a view with a box under the search labels' place.
void Prepare(WindowFixture& f, const QString& under) {
    TForm1& w = *f.form;
    f.Arrange().FirstLanguage = "Deutsch";
    f.Arrange().SecondLanguage = "Englisch";
    if (under == "ComboBox1") {
        // A new list started before anything was loaded.
        MainWindowSeams::Run(w, "Button2Click");
        return;
    }
    // Results of an earlier search, their header line at the top.
    f.Arrange().FirstWords = {"Haus", "Maus", "Hausaufgabe"};
    f.Arrange().SecondWords = {"house", "mouse", "homework"};
    f.Control<QLineEdit>("Edit3")->setText("aus");
    QVERIFY(f.Control<ResultsBox>("RichEdit1")->isVisibleTo(&w));
}

// The pixels of a colour within a rectangle of an image.
int Count(const QImage& image, const QRect& rect, QRgb colour) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            n += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

class SearchLabelsTest : public QObject {
    Q_OBJECT
  private slots:
    // A search message stands over the box at its place and hides what it
    // covers, so only the message can be read there.
    void labelHidesWhatItCovers_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("under");
        QTest::newRow("nothing to search, new list") << "Label3"
                                                     << "ComboBox1";
        QTest::newRow("nothing to search, over results") << "Label3"
                                                         << "RichEdit1";
        QTest::newRow("nothing found, over results") << "Label4"
                                                     << "RichEdit1";
    }
    void labelHidesWhatItCovers() {
        QFETCH(QString, label);
        QFETCH(QString, under);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        Prepare(f, under);
        auto* box = w.findChild<QWidget*>(under);
        QVERIFY(box->isVisibleTo(&w));
        f.Arrange().SearchLanguagesAsked = true;
        if (label == "Label3") {
            f.Arrange().FirstWords.clear();
            f.Arrange().SecondWords.clear();
        }
        f.Control<QLineEdit>("Edit3")->setText("xyz");
        auto* message = w.findChild<QLabel*>(label);
        QVERIFY(message->isVisibleTo(&w));

        // The box's own background shows nowhere under the message.
        const QImage image = w.centralWidget()->grab().toImage();
        const QRect covered = message->geometry().intersected(box->geometry());
        QVERIFY(!covered.isEmpty());
        const QRgb boxBackground = box->palette().color(QPalette::Base).rgb();
        QVERIFY(boxBackground != message->palette().color(QPalette::Window).rgb());
        QCOMPARE(Count(image, covered, boxBackground), 0);
        // Just below the message the box shows as it is.
        const QRect below(covered.left(), covered.bottom() + 1, covered.width(), 3);
        QVERIFY(Count(image, below.intersected(box->geometry()), boxBackground) > 0);
    }
};

PAUKOMAT_TEST_MAIN(SearchLabelsTest)
#include "search_labels_test.moc"
