// The sheet on paper: printed and saved as PDF from the preview's menu, and
// read back with the desktop's own PDF tools.

#include <sys/resource.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <optional>

#include "lists/list_file.h"
#include "platform/canvas_recording.h"
#include "platform/page_output.h"
#include "test_main.h"
#include "testsheet/sheet_output.h"
#include "text_fixtures.h"
#include "ui_test_dialog.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

constexpr double kPointsPerInch = 72.0;

// A window fixture with a list of a few words, umlauts included, and the
// test dialog set to print every item of the sheet.
struct SheetFixture : WindowFixture {
    SheetFixture() {
        StartAll();
        const QString path = folder.path("a.pauko1");
        const TextList words = Texts(
            {"cat", "dog", "bird", QString::fromUtf8("Mädchen"), QString::fromUtf8("Straße")});
        TextList translations;
        for (const Text& word : words) {
            translations.push_back(word + "-t");
        }
        WriteListFile(path, "12:00:00", "Englisch", "Deutsch", words, translations);
        form->OpenDialog1FileName = path;
        Ui::TForm3& ui = *testDialog->ui;
        ui.LabeledEdit1->setText(QString::fromUtf8("Lektion 7 – Tiere"));
        ui.LabeledEdit3->setText("5");
        for (QCheckBox* box :
             {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox6, ui.CheckBox7}) {
            box->setChecked(true);
        }
        testDialog->Timer1Timer();
    }
    SheetOutput& output() { return testDialog->Output(); }
    void Preview() { testDialog->Button1Click(); }
    QStringList Files() const {
        return QDir(folder.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// The standard output of a desktop tool; fails the test when it fails.
QString Tool(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        QTest::qFail(qPrintable(program + " is missing (poppler-utils)"), __FILE__, __LINE__);
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        QTest::qFail(qPrintable(program + " failed: " + process.readAllStandardError()), __FILE__,
                     __LINE__);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString InfoField(const QString& info, const QString& field) {
    const QRegularExpression line("^" + field + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// One word of pdftotext's bounding-box output, in points.
struct PdfWord {
    QString text;
    double xMin = 0;
    double yMin = 0;
};

std::vector<PdfWord> PdfWords(const QString& pdf) {
    const QString html = Tool("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)"
        "</word>");
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(3);
        text.replace("&amp;", "&")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"");
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// The texts a sheet drew, in order, without their outer blanks (the
// PDF's text has none).
QStringList DrawnTexts(const CanvasRecording& drawing) {
    QStringList texts;
    for (const CanvasStep& step : drawing.steps) {
        if (step.kind == CanvasStep::Text) {
            const QString text = ToQString(step.text).trimmed();
            if (!text.isEmpty()) {
                texts << text;
            }
        }
    }
    return texts;
}

// Files cannot grow beyond `bytes` while it lives, the way a full disk
// stops a write.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

class SheetOutputTest : public QObject {
    Q_OBJECT
  private slots:
    void previewHasThePrintMenu() {
        SheetFixture f;
        QStringList texts;
        for (const QAction* action : f.preview->actions()) {
            texts << action->text();
        }
        QCOMPARE(texts, (QStringList{"Drucken...", "Als PDF speichern..."}));
        QCOMPARE(f.preview->contextMenuPolicy(), Qt::ActionsContextMenu);

        // Ctrl+P in the preview window prints; cancelled, nothing is written.
        f.Preview();
        QApplication::setActiveWindow(f.preview.get());
        QVERIFY(QTest::qWaitForWindowActive(f.preview.get()));
        const QStringList before = f.Files();
        f.dialogs.AnswerPrint(std::nullopt);
        QTest::keyClick(f.preview.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.dialogs.Texts(Kind::Print).size(), 1);
        QVERIFY(f.dialogs.AllAnswersUsed());
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QCOMPARE(f.Files(), before);
    }

    // The PDF as the desktop's tools read it: one A4 page titled with the
    // heading, text only, every text of the sheet in the order drawn.
    void savedPdfReadsBackAsTheSheet() {
        SheetFixture f;
        f.Preview();
        f.dialogs.AnswerSavePdf(f.folder.path("blatt"));
        f.output().AlsPDFspeichern1->trigger();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QCOMPARE(f.dialogs.Texts(Kind::SavePdfFile), QStringList{"PDF-Dokument (*.pdf)|*.pdf"});
        const QString pdf = f.folder.path("blatt.pdf");
        QVERIFY(QFile::exists(pdf));

        const QString info = Tool("pdfinfo", {pdf});
        QCOMPARE(InfoField(info, "Pages"), QStringLiteral("1"));
        QVERIFY2(InfoField(info, "Page size").contains("(A4)"), qPrintable(info));
        QCOMPARE(InfoField(info, "Title"), QString::fromUtf8("Lektion 7 – Tiere"));
        QCOMPARE(InfoField(info, "Creator"), QStringLiteral("Paukomat"));

        // The header line of the list and its rule, no picture.
        QCOMPARE(Tool("pdfimages", {"-list", pdf}).trimmed().split('\n').size(), 2);

        const QString text = Tool("pdftotext", {"-raw", pdf, "-"});
        const QStringList drawn = DrawnTexts(f.output().Drawing());
        QVERIFY(drawn.contains(QString::fromUtf8("Lektion 7 – Tiere")));
        QVERIFY(drawn.contains(QString::fromUtf8(
            "Bitte übersetze die folgenden Vokabeln von Englisch nach Deutsch:")));
        qsizetype from = 0;
        for (const Text& word : f.testDialog->DrawnSheet().words) {
            from = text.indexOf(ToQString(WordLine(word)), from);
            QVERIFY2(from >= 0,
                     qPrintable(ToQString(word) + " missing or out of order in\n" + text));
        }
        from = 0;
        for (const QString& line : drawn) {
            from = text.indexOf(line, from);
            QVERIFY2(from >= 0, qPrintable(line + " missing or out of order in\n" + text));
        }
    }

    // What is printed is what the preview drew, scaled by one factor: each
    // text begins where the recording has it, and all stand at the same
    // height above their recorded top.
    void printedSheetIsTheShownSheet() {
        SheetFixture f;
        f.Preview();
        const CanvasRecording shown = f.output().Drawing();
        // Neither a changed heading nor more words redraw the sheet on paper.
        f.testDialog->ui->LabeledEdit1->setText("Andere Arbeit");
        f.testDialog->ui->LabeledEdit3->setText("2");
        const QString pdf = f.folder.path("gedruckt.pdf");
        f.dialogs.AnswerPrint(pdf);
        f.output().Drucken1->trigger();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());

        const std::vector<PdfWord> words = PdfWords(pdf);
        const QString info = Tool("pdfinfo", {pdf});
        QCOMPARE(InfoField(info, "Pages"), QStringLiteral("1"));
        QCOMPARE(InfoField(info, "Title"), QString::fromUtf8("Lektion 7 – Tiere"));
        const QStringList size = InfoField(info, "Page size").split(' ');
        QVERIFY(size.size() >= 3);
        const double pageWidth = size[0].toDouble();

        // The printer's page and margins, in points.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
        QCOMPARE(pageWidth, printer.pageLayout().fullRect(QPageLayout::Point).width());
        const double factor = paint.width() / shown.width;

        // Each text's first word where the recording puts it: its left end
        // at the scaled x, its top the same distance from the scaled y for
        // every text, all within half a pixel of the sheet.
        const double tolerance = 0.5 * factor;
        std::optional<double> lift;  // the font's top above its recorded top
        int found = 0;
        for (const CanvasStep& step : shown.steps) {
            const QStringList parts = ToQString(step.text).split(' ', Qt::SkipEmptyParts);
            if (step.kind != CanvasStep::Text || parts.isEmpty()) {
                continue;
            }
            const double x = paint.left() + step.x1 * factor;
            const double y = paint.top() + step.y1 * factor;
            bool placed = false;
            for (const PdfWord& word : words) {
                if (word.text != parts.constFirst() || qAbs(word.xMin - x) > tolerance) {
                    continue;
                }
                if (!lift) {
                    lift = word.yMin - y;
                }
                if (qAbs(word.yMin - y - *lift) <= tolerance) {
                    placed = true;
                    break;
                }
            }
            QVERIFY2(placed,
                     qPrintable(QString("%1 not at %2, %3").arg(parts.constFirst()).arg(x).arg(y)));
            ++found;
        }
        QCOMPARE(found, DrawnTexts(shown).size());
    }

    void pdfNames_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "blatt"
                                      << "blatt.pdf";
        QTest::newRow("already .pdf") << "blatt.pdf"
                                      << "blatt.pdf";
        QTest::newRow("upper case") << "blatt.PDF"
                                    << "blatt.PDF";
        QTest::newRow("another extension") << "blatt.bmp"
                                           << "blatt.bmp.pdf";
    }
    void pdfNames() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        SheetFixture f;
        f.Preview();
        f.dialogs.AnswerSavePdf(f.folder.path(chosen));
        f.output().AlsPDFspeichern1->trigger();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QCOMPARE(QDir(f.folder.root()).entryList({"blatt*"}, QDir::Files), QStringList{written});
        QVERIFY(ReadBytes(f.folder.path(written)).startsWith("%PDF-"));
    }

    // Cancel writes nothing; a write that fails says so and keeps the old
    // file, for the saved PDF and for printing into a file alike.
    void cancelledOrFailing_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("target");  // empty: cancelled
        QTest::addColumn<int>("sizeLimit");   // 0: none
        QTest::addColumn<QString>("error");
        const QString missing =
            "Datei \"%1/fehlt/blatt.pdf\" kann nicht erstellt werden. Das System kann die "
            "angegebene Datei oder den Pfad nicht finden.";
        const QString full =
            "Datei \"%1/alt.pdf\" kann nicht erstellt werden. Die Datei ist für "
            "das Dateisystem zu groß.";
        QTest::newRow("save cancelled") << false << "" << 0 << "";
        QTest::newRow("print cancelled") << true << "" << 0 << "";
        QTest::newRow("save, folder missing") << false << "fehlt/blatt" << 0 << missing;
        QTest::newRow("print, folder missing") << true << "fehlt/blatt.pdf" << 0 << missing;
        QTest::newRow("save, disk full") << false << "alt" << 1000 << full;
        QTest::newRow("print, disk full") << true << "alt.pdf" << 1000 << full;
    }
    void cancelledOrFailing() {
        QFETCH(bool, print);
        QFETCH(QString, target);
        QFETCH(int, sizeLimit);
        QFETCH(QString, error);
        SheetFixture f;
        f.Preview();
        const QByteArray old("%PDF- the old test");
        WriteBytes(f.folder.path("alt.pdf"), old);
        const QStringList before = f.Files();
        const std::optional<QString> answer =
            target.isEmpty() ? std::nullopt : std::optional<QString>(f.folder.path(target));
        {
            std::optional<FileSizeLimit> limit;
            if (sizeLimit > 0) {
                limit.emplace(static_cast<rlim_t>(sizeLimit));
            }
            if (print) {
                f.dialogs.AnswerPrint(answer);
                f.output().Drucken1->trigger();
            } else {
                f.dialogs.AnswerSavePdf(answer);
                f.output().AlsPDFspeichern1->trigger();
            }
        }
        QVERIFY(f.dialogs.AllAnswersUsed());
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 error.isEmpty() ? QStringList()
                                 : QStringList{QString(error).replace("%1", f.folder.root())});
        QCOMPARE(f.Files(), before);
        QCOMPARE(ReadBytes(f.folder.path("alt.pdf")), old);
    }

    // A list longer than the sheet runs past its bottom on screen, where the
    // image ends; on paper, too, the sheet ends there.
    void wordsBeyondTheSheetStayOff() {
        SheetFixture f;
        TextList words;
        for (int i = 0; i < 80; ++i) {
            words.push_back("wort" + std::to_string(i));
        }
        WriteListFile(f.form->OpenDialog1FileName, "12:00:00", "Deutsch", "Englisch", words, words);
        f.testDialog->ui->LabeledEdit3->setText("80");
        f.Preview();
        f.dialogs.AnswerSavePdf(f.folder.path("lang.pdf"));
        f.output().AlsPDFspeichern1->trigger();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QSet<QString> onPaper;
        for (const PdfWord& word : PdfWords(f.folder.path("lang.pdf"))) {
            onPaper.insert(word.text);
        }
        const CanvasRecording& shown = f.output().Drawing();
        int inside = 0;
        int beyond = 0;
        for (const CanvasStep& step : shown.steps) {
            const QString text = ToQString(step.text);
            if (step.kind != CanvasStep::Text || !text.startsWith("wort")) {
                continue;
            }
            const QString word = text.section(' ', 0, 0);
            const bool visible = step.y1 < shown.height;
            QVERIFY2(onPaper.contains(word) == visible, qPrintable(word));
            ++(visible ? inside : beyond);
        }
        QVERIFY(inside > 0);
        QVERIFY(beyond > 0);
    }

    // Before any preview there is nothing to print: no dialog opens.
    void nothingShownNothingAsked() {
        SheetFixture f;
        f.output().Drucken1->trigger();
        f.output().AlsPDFspeichern1->trigger();
        QVERIFY(f.dialogs.shown().empty());
    }
};

PAUKOMAT_TEST_MAIN(SheetOutputTest)
#include "sheet_output_test.moc"
