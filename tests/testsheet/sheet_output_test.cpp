// The sheet on paper: printed and saved as PDF from the preview's menu, and
// read back with the desktop's own PDF tools.

#include <sys/resource.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <optional>

#include "file_size_limit.h"
#include "lists/list_file.h"
#include "main_window_seams.h"
#include "platform/paper_pdf.h"
#include "platform/text.h"
#include "test_main.h"
#include "testsheet/grade_scale.h"
#include "testsheet/printer_choice.h"
#include "testsheet/sheet_output.h"
#include "text_fixtures.h"
#include "ui_test_dialog.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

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
        MainWindowSeams::ChooseInOpenDialog(*form, path);
        Ui::TForm3& ui = *testDialog->ui;
        ui.LabeledEdit1->setText(QString::fromUtf8("Lektion 7 – Tiere"));
        ui.LabeledEdit3->setText("5");
        for (QCheckBox* box :
             {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox6, ui.CheckBox7}) {
            box->setChecked(true);
        }
        testDialog->Timer1Timer();
        // A queue, as a desktop with a printer has; the tests print into files.
        output().SetQueues([] { return QStringList{"Klassenraum"}; });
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
    double xMax = 0;
    double yMax = 0;
    int page = 0;  // from 1
};

std::vector<PdfWord> PdfWords(const QString& pdf) {
    const QString html = Tool("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression item(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == "<page ") {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace("&amp;", "&")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"");
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), page});
    }
    return words;
}

// The first word on paper that reads `text`, or nothing.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words) {
        if (word.text == text) {
            return &word;
        }
    }
    return nullptr;
}

// pdffonts' table: every font embedded, none of Type 3 (a bitmap font).
void CheckFonts(const QString& pdf) {
    const QStringList lines = Tool("pdffonts", {pdf}).trimmed().split('\n');
    QVERIFY2(lines.size() > 2, qPrintable(lines.join('\n')));
    for (const QString& line : lines.mid(2)) {
        QVERIFY2(!line.contains("Type 3"), qPrintable(line));
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        // name, type (one or two words), encoding, emb, sub, uni, object, id
        QVERIFY2(columns.size() >= 7 && columns[columns.size() - 5] == "yes", qPrintable(line));
    }
}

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
    // heading, by Paukomat, text only in an embedded outline font, every
    // text of the sheet in the order a person reads it.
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
        CheckFonts(pdf);

        QString text = Tool("pdftotext", {"-raw", pdf, "-"});
        text.replace('\n', ' ');
        QStringList inOrder = {
            "Englisch - Deutsch",
            ToQString(f.testDialog->DrawnSheet().time),
            QString::fromUtf8("Lektion 7 – Tiere"),
            "Name:",
            "Klasse:",
            "Datum:",
            QString::fromUtf8("Bitte übersetze die folgenden Vokabeln von Englisch nach Deutsch:")};
        for (const Text& word : f.testDialog->DrawnSheet().words) {
            inOrder << ToQString(word);
        }
        inOrder << "/5"
                << "Note:"
                << "Hier kannst du ablesen, mit welcher Punktzahl, du welche Note erreichst:"
                << "1 2 3 4 5 6" << QString::fromUtf8("4,8 4,4 3,75 3,05 1,75 0")
                << "Der Durchschnitt ist:"
                << "Unterschrift des Lehrers:"
                << "Unterschrift des Erziehungsberechtigten:";
        qsizetype from = 0;
        for (const QString& line : inOrder) {
            const qsizetype at = text.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line + " missing or out of order in\n" + text));
            from = at + line.size();
        }
    }

    // Printing draws the sheet the preview shows, whatever the dialog says
    // now, laid out for paper: 12-point text, word lines 9 mm apart, every
    // word within the printable area; the printer's name gets ".pdf" and a
    // message says where the file went.
    void printedSheetIsTheShownSheet() {
        SheetFixture f;
        f.Preview();
        const Sheet shown = f.output().Content();
        QCOMPARE(shown.words, f.testDialog->DrawnSheet().words);
        // Neither a changed heading nor more words redraw the sheet on paper.
        f.testDialog->ui->LabeledEdit1->setText("Andere Arbeit");
        f.testDialog->ui->LabeledEdit3->setText("2");
        f.dialogs.AnswerPrint(f.folder.path("gedruckt"));
        f.output().Drucken1->trigger();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        const QString pdf = f.folder.path("gedruckt.pdf");
        QCOMPARE(f.dialogs.Texts(Kind::Message),
                 QStringList{"Der Test wurde als PDF-Datei gespeichert: " + pdf});

        const QString info = Tool("pdfinfo", {pdf});
        QCOMPARE(InfoField(info, "Pages"), QStringLiteral("1"));
        QCOMPARE(InfoField(info, "Title"), QString::fromUtf8("Lektion 7 – Tiere"));
        const std::vector<PdfWord> words = PdfWords(pdf);
        QVERIFY(FindWord(words, "Andere") == nullptr);
        const double margin = 15 * 72 / 25.4;
        PaperFontMeasure measure;
        const double lineOf12 = measure.Ascent(12) + measure.Descent(12);
        QVERIFY(lineOf12 > 12 && lineOf12 < 16);
        std::vector<double> tops;
        for (const Text& word : shown.words) {
            const PdfWord* found = FindWord(words, ToQString(word));
            QVERIFY2(found != nullptr, qPrintable(ToQString(word)));
            QVERIFY(found->xMin >= margin - 0.01);
            QVERIFY(found->yMin >= margin - 0.01);
            // The box pdftotext gives is the paper font's line at 12 points.
            QVERIFY2(qAbs(found->yMax - found->yMin - lineOf12) < 0.05,
                     qPrintable(QString::number(found->yMax - found->yMin)));
            tops.push_back(found->yMin);
        }
        for (std::size_t i = 1; i < tops.size(); ++i) {
            QVERIFY2(qAbs(tops[i] - tops[i - 1] - 9 * 72 / 25.4) < 0.01,
                     qPrintable(QString::number(tops[i] - tops[i - 1])));
        }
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
    // file, for the saved PDF and for printing into a file alike. An existing
    // file is replaced only after the learner said yes.
    void cancelledOrFailing_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("target");  // empty: cancelled
        QTest::addColumn<int>("sizeLimit");   // 0: none
        QTest::addColumn<int>("replace");     // -1: not asked, 0: no, 1: yes
        QTest::addColumn<QString>("error");
        const QString missing =
            "Datei \"%1/fehlt/blatt.pdf\" kann nicht erstellt werden. Das System kann die "
            "angegebene Datei oder den Pfad nicht finden.";
        const QString full =
            "Datei \"%1/alt.pdf\" kann nicht erstellt werden. Die Datei ist für "
            "das Dateisystem zu groß.";
        QTest::newRow("save cancelled") << false << "" << 0 << -1 << "";
        QTest::newRow("print cancelled") << true << "" << 0 << -1 << "";
        QTest::newRow("save, folder missing") << false << "fehlt/blatt" << 0 << -1 << missing;
        QTest::newRow("print, folder missing") << true << "fehlt/blatt.pdf" << 0 << -1 << missing;
        QTest::newRow("save, disk full") << false << "alt" << 1000 << 1 << full;
        QTest::newRow("print, disk full") << true << "alt" << 1000 << 1 << full;
        QTest::newRow("save, not replaced") << false << "alt" << 0 << 0 << "";
        QTest::newRow("print, not replaced") << true << "alt.pdf" << 0 << 0 << "";
    }
    void cancelledOrFailing() {
        QFETCH(bool, print);
        QFETCH(QString, target);
        QFETCH(int, sizeLimit);
        QFETCH(int, replace);
        QFETCH(QString, error);
        SheetFixture f;
        f.Preview();
        const QByteArray old("%PDF- the old test");
        WriteBytes(f.folder.path("alt.pdf"), old);
        const QStringList before = f.Files();
        const std::optional<QString> answer =
            target.isEmpty() ? std::nullopt : std::optional<QString>(f.folder.path(target));
        if (replace >= 0) {
            f.dialogs.AnswerReplace(replace == 1);
        }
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
        QCOMPARE(f.dialogs.Texts(Kind::ConfirmReplace),
                 replace < 0 ? QStringList()
                             : QStringList{"Die Datei " + f.folder.path("alt.pdf") +
                                           " existiert bereits. Ersetzen?"});
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 error.isEmpty() ? QStringList()
                                 : QStringList{QString(error).replace("%1", f.folder.root())});
        // Nothing said to be written that was not.
        QVERIFY(f.dialogs.Texts(Kind::Message).isEmpty());
        QCOMPARE(f.Files(), before);
        QCOMPARE(ReadBytes(f.folder.path("alt.pdf")), old);
    }

    // An existing PDF replaced after a yes holds the new sheet.
    void replacedAfterYes_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("save") << false;
        QTest::newRow("print into a file") << true;
    }
    void replacedAfterYes() {
        QFETCH(bool, print);
        SheetFixture f;
        f.Preview();
        const QString path = f.folder.path("alt.pdf");
        WriteBytes(path, "%PDF- the old test");
        f.dialogs.AnswerReplace(true);
        if (print) {
            f.dialogs.AnswerPrint(path);
            f.output().Drucken1->trigger();
        } else {
            f.dialogs.AnswerSavePdf(path);
            f.output().AlsPDFspeichern1->trigger();
        }
        QVERIFY(f.dialogs.AllAnswersUsed());
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QVERIFY(FindWord(PdfWords(path), "Note:") != nullptr);
    }

    // A list longer than the screen's sheet: the screen cuts it, paper
    // takes every word, on as many pages as they need, each numbered, the
    // header on each, the results after the last word.
    void everyWordOnPaper_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("paper");
        QTest::newRow("40, A4") << 40 << "A4";
        QTest::newRow("100, Letter") << 100 << "Letter";
    }
    void everyWordOnPaper() {
        QFETCH(int, count);
        QFETCH(QString, paper);
        SheetFixture f;
        TextList words;
        for (int i = 0; i < count; ++i) {
            words.push_back("wort" + std::to_string(i));
        }
        WriteListFile(f.form->LastOpenedPath(), "12:00:00", "Deutsch", "Englisch", words, words);
        f.testDialog->ui->LabeledEdit3->setText(QString::number(count));
        f.Preview();
        const QString pdf = f.folder.path("lang.pdf");
        f.dialogs.AnswerPrintWith({pdf, {}, paper, 0});
        f.output().Drucken1->trigger();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());

        const QString info = Tool("pdfinfo", {pdf});
        QVERIFY2(InfoField(info, "Page size").contains("(" + paper.toLower()) ||
                     InfoField(info, "Page size").contains("(" + paper),
                 qPrintable(info));
        const int pages = InfoField(info, "Pages").toInt();
        QVERIFY(pages >= 2);
        const std::vector<PdfWord> onPaper = PdfWords(pdf);
        QMap<QString, int> seen;
        int lastWordPage = 0;
        for (const PdfWord& word : onPaper) {
            ++seen[word.text];
            if (word.text.startsWith("wort")) {
                lastWordPage = std::max(lastWordPage, word.page);
            }
        }
        for (const Text& word : words) {
            QCOMPARE(seen.value(ToQString(word)), 1);
        }
        QCOMPARE(seen.value("Seite"), pages);
        QCOMPARE(seen.value("Deutsch"), pages + 1);  // the header, and the instruction
        const PdfWord* note = FindWord(onPaper, "Note:");
        QVERIFY(note != nullptr);
        QVERIFY(note->page >= lastWordPage);
        QVERIFY(FindWord(onPaper, "Erziehungsberechtigten:") != nullptr);
    }

    // A word count typed a moment ago, with Timer1's tick still due: the
    // preview's total and its automatic scale both belong to what the
    // dialog shows now, on screen and on paper.
    void previewTakesTheValuesShownNow_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("total");
        QTest::newRow("fewer words") << "1"
                                     << "4" << 4;
        QTest::newRow("more points") << "4"
                                     << "5" << 20;
    }
    void previewTakesTheValuesShownNow() {
        QFETCH(QString, points);
        QFETCH(QString, words);
        QFETCH(int, total);
        SheetFixture f;
        f.testDialog->Timer1->stop();  // the tick comes too late
        f.testDialog->ui->LabeledEdit2->setText(points);
        f.testDialog->ui->LabeledEdit3->setText(words);
        f.Preview();
        const Sheet& drawn = f.output().Content();
        QCOMPARE(drawn.totalPoints, total);
        const GradeScale scale = AutomaticGradeScale(total, QLocale());
        QCOMPARE(drawn.lowerBounds, scale.lower);
        Text row;
        for (const Text& bound : scale.lower) {
            row += bound + " ";
        }
        bool rowShown = false;
        for (const CanvasStep& step : f.output().Drawing().steps) {
            rowShown = rowShown || step.text == row;
        }
        QVERIFY2(rowShown, row.c_str());

        f.dialogs.AnswerSavePdf(f.folder.path("jetzt"));
        f.output().AlsPDFspeichern1->trigger();
        QString text = Tool("pdftotext", {"-raw", f.folder.path("jetzt.pdf"), "-"});
        QVERIFY(text.contains("/" + QString::number(total)));
        QVERIFY2(text.contains(ToQString(row).trimmed()), qPrintable(text));
    }

    // The printer and paper of the last print come back in the dialog, from
    // drucker.ini beside konfig.ini, which stays untouched; a print into a
    // file keeps the printer chosen before. The copies are one, whatever the
    // last print had: a proof never turns into a class set unasked.
    void printChoiceIsRemembered() {
        SheetFixture f;
        f.Preview();
        const QString dataFolder = f.folder.dataFolder();
        QDir().mkpath(dataFolder);
        const QString file = dataFolder + "drucker.ini";
        WriteBytes(file, "Drucker=Klassenraum\r\nPapier=Letter\r\nKopien=3\r\n");
        f.dialogs.AnswerPrintWith({f.folder.path("a.pdf"), {}, "A4", 2});
        f.output().Drucken1->trigger();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QCOMPARE(f.dialogs.shown().front().kind, Kind::Print);
        // No queue of that name here, so Qt's default stands for it.
        QVERIFY2(f.dialogs.shown().front().caption.endsWith("|Letter|1"),
                 qPrintable(f.dialogs.shown().front().caption));
        QCOMPARE(ReadBytes(file), QByteArray("Drucker=Klassenraum\r\nPapier=A4\r\nKopien=2\r\n"));

        f.dialogs.AnswerPrint(std::nullopt);
        f.output().Drucken1->trigger();
        QVERIFY(f.dialogs.shown().back().caption.endsWith("|A4|1"));
        QCOMPARE(QDir(dataFolder).entryList(QDir::Files), QStringList{"drucker.ini"});
    }

    // A damaged file gives the defaults for what it lacks; a missing one
    // the locale's paper and one copy.
    void printChoiceReadsBack_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("copies");
        QTest::newRow("no file") << QByteArray() << ""
                                 << "" << 1;
        QTest::newRow("all three") << QByteArray("Drucker=A 1\nPapier=Legal\nKopien=12\n") << "A 1"
                                   << "Legal" << 12;
        QTest::newRow("copies no number") << QByteArray("Kopien=viele\r\nDrucker=x\r\n") << "x"
                                          << "" << 1;
        QTest::newRow("copies out of range") << QByteArray("Kopien=0\r\n") << ""
                                             << "" << 1;
        QTest::newRow("other lines") << QByteArray("[Drucker]\r\nFarbe=ja\r\n") << ""
                                     << "" << 1;
    }
    void printChoiceReadsBack() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, printer);
        QFETCH(QString, paper);
        QFETCH(int, copies);
        TempDataFolder folder;
        const QString path = PrinterChoicePath(folder.root() + "/");
        if (!bytes.isEmpty()) {
            WriteBytes(path, bytes);
        }
        const PrinterChoice choice = ReadPrinterChoice(path);
        QCOMPARE(choice.printer, printer);
        QCOMPARE(choice.paper, paper);
        QCOMPARE(choice.copies, copies);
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
