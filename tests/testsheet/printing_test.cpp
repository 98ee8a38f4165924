// Printing to real CUPS queues: a scheduler of the test's own
// (cups_scheduler.h), a cups-pdf queue, a queue that refuses jobs, one that
// is stopped, one that holds every job and one that jams. Skipped where the
// scheduler cannot start (not root, CUPS or cups-pdf not installed).

#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "cups_scheduler.h"
#include "lists/list_file.h"
#include "platform/paper_pdf.h"
#include "test_main.h"
#include "testsheet/sheet_output.h"
#include "text_fixtures.h"
#include "ui_test_dialog.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

using namespace cups_test;

// The files cups-pdf wrote since the test began.
QStringList NewOutputs(const QStringList& before) {
    QStringList added;
    for (const QString& name : QDir(kPdfOut).entryList({"*.pdf"}, QDir::Files)) {
        if (!before.contains(name)) {
            added << name;
        }
    }
    return added;
}

// Every attribute CUPS keeps of the job, as text.
QMap<QString, QString> JobAttributes(int job) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QMap<QString, QString> attributes;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
         a = ippNextAttribute(response)) {
        if (ippGetName(a) != nullptr) {
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
    }
    ippDelete(response);
    return attributes;
}

// The number in "Auftrag 12 an ...", or 0.
int JobNumber(const QString& message) {
    return QRegularExpression("^Auftrag (\\d+) an ").match(message).captured(1).toInt();
}

QStringList Words(const QString& text) {
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

struct PrintFixture : WindowFixture {
    PrintFixture() {
        StartAll();
        const QString path = folder.path("a.pauko1");
        const TextList words = Texts({"Katze", "Hund", "Vogel", "Maus"});
        WriteListFile(path, "12:00:00", "Deutsch", "Englisch", words, words);
        MainWindowSeams::ChooseInOpenDialog(*form, path);
        testDialog->ui->LabeledEdit1->setText("Druckprobe");
        testDialog->ui->LabeledEdit3->setText("4");
        testDialog->Button1Click();
    }
    void Print(const QString& printer) {
        dialogs.AnswerPrintWith({{}, printer, {}, 0});
        testDialog->Output().Drucken1->trigger();
    }
    // The one message after a print, which names the job.
    int Job() {
        const QStringList messages = dialogs.Texts(Kind::Message);
        return messages.isEmpty() ? 0 : JobNumber(messages.front());
    }
};

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        const QString why = scheduler_.Start();
        if (!why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        QVERIFY(scheduler_.AddQueue("Klassendrucker", {"-v", "cups-pdf:/", "-P", kPdfDriver}));
        QVERIFY(scheduler_.AddQueue("Abweisend", {"-v", "file:///dev/null"}));
        QVERIFY(Run("/usr/sbin/cupsreject", {"Abweisend"}));
        QVERIFY(scheduler_.AddQueue("Angehalten", {"-v", "file:///dev/null"}));
        QVERIFY(Run("/usr/sbin/cupsdisable", {"Angehalten"}));
        // Every job held until released: it stays, with its options.
        // Every job held until released: it stays, with its options. The
        // driver prints on both sides.
        QVERIFY(scheduler_.AddQueue("Wartend", {"-v", "file:///dev/null", "-P", kDuplexDriver, "-o",
                                                "job-hold-until-default=indefinite"}));
        // A printer that jams at every job, which is then given up.
        QVERIFY(scheduler_.AddQueue(
            "Kaputt", {"-v", "papierstau:/", "-o", "printer-error-policy=abort-job"}));
        hadOutputFolder_ = QDir(kPdfOut).exists();
        outputsBefore_ = QDir(kPdfOut).entryList({"*.pdf"}, QDir::Files);
    }

    // The sheet reaches the queue and comes out as a PDF with its words;
    // the message names the job; the queue is remembered.
    void printsOnTheQueue() {
        PrintFixture f;
        f.Print("Klassendrucker");
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(QRegularExpression(QString::fromUtf8(
                     "^Auftrag \\d+ an „Klassendrucker“ (gesendet|ist fertig)\\.$"))),
                 qPrintable(messages.front()));
        QStringList added;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kJobMs) {
            added = NewOutputs(outputsBefore_);
            // cups-pdf creates the file first and fills it when done.
            if (!added.isEmpty() && QFileInfo(kPdfOut + "/" + added.front()).size() > 0) {
                QTest::qWait(500);
                break;
            }
            QTest::qWait(200);
        }
        QCOMPARE(added.size(), 1);
        // cups-pdf's conversion keeps the glyphs but not their letters, so
        // the job is compared with the sheet's own PDF in its words' count.
        const QString printed = kPdfOut + "/" + added.front();
        QString info;
        QVERIFY(Run("pdfinfo", {printed}, &info));
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
        QVERIFY2(info.contains("(A4)"), qPrintable(info));
        const QString own = f.folder.path("eigen.pdf");
        WriteBytes(own, PaperPdf(f.testDialog->Output().OnPaper(FormatOf(PaperSize::A4))));
        QString printedText;
        QString ownText;
        QVERIFY(Run("pdftotext", {printed, "-"}, &printedText));
        QVERIFY(Run("pdftotext", {own, "-"}, &ownText));
        QVERIFY(ownText.contains("Druckprobe"));
        QCOMPARE(Words(printedText).size(), Words(ownText).size());

        f.dialogs.AnswerPrint(std::nullopt);
        f.testDialog->Output().Drucken1->trigger();
        QVERIFY2(f.dialogs.shown().back().caption.startsWith("Klassendrucker|"),
                 qPrintable(f.dialogs.shown().back().caption));
    }

    // A queue that takes no job: a German message naming the printer and
    // the reason, nothing reported as printed.
    void refusedWithAReason_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refuses jobs")
            << "Abweisend" << QString::fromUtf8("Der Drucker nimmt keine Aufträge an.");
        QTest::newRow("stopped") << "Angehalten"
                                 << "Der Drucker ist angehalten.";
    }
    void refusedWithAReason() {
        QFETCH(QString, printer);
        QFETCH(QString, reason);
        PrintFixture f;
        f.Print(printer);
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{"Der Test kann nicht auf dem Drucker \"" + printer +
                             "\" gedruckt werden. " + reason});
        QVERIFY(f.dialogs.Texts(Kind::Message).isEmpty());
    }

    // The dialog's choices reach the job as its options, read back from
    // CUPS; the job is held by its queue, and the message says so.
    void jobOptionsReachCups_data() {
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("twoSided");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("odd");  // "Seiten-Satz", kept for CUPS by Qt's dialog
        QTest::newRow("as preset") << true << false << "" << false << false;
        QTest::newRow("uncollated") << false << false << "" << false << false;
        QTest::newRow("both sides") << true << true << "" << false << false;
        QTest::newRow("page range") << true << false << "1" << false << false;
        QTest::newRow("last page first") << true << false << "" << true << false;
        QTest::newRow("odd pages") << true << false << "" << false << true;
        QTest::newRow("all of it") << false << true << "1" << true << true;
    }
    void jobOptionsReachCups() {
        QFETCH(bool, collate);
        QFETCH(bool, twoSided);
        QFETCH(QString, pages);
        QFETCH(bool, reverse);
        QFETCH(bool, odd);
        PrintFixture f;
        ScriptedDialogs::PrintAnswer answer({}, "Wartend", {}, 3);
        answer.collate = collate;
        answer.twoSided = twoSided;
        answer.pages = pages;
        answer.reverse = reverse;
        if (odd) {
            // The dialog's own copies never win over the ones chosen.
            answer.cupsOptions = QStringList{"page-set", "odd", "copies", "7"};
        }
        f.dialogs.AnswerPrintWith(answer);
        f.testDialog->Output().Drucken1->trigger();
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(QString::fromUtf8(" an „Wartend“ wird zurückgehalten.")),
                 qPrintable(messages.front()));
        const QMap<QString, QString> job = JobAttributes(f.Job());
        QCOMPARE(job.value("copies"), "3");
        QCOMPARE(job.value("multiple-document-handling"),
                 collate ? "separate-documents-collated-copies"
                         : "separate-documents-uncollated-copies");
        QCOMPARE(job.value("sides"), twoSided ? "two-sided-long-edge" : "one-sided");
        QCOMPARE(job.value("page-ranges"), pages.isEmpty() ? QString() : pages + "-" + pages);
        QCOMPARE(job.value("outputorder"), reverse ? "reverse" : "normal");
        QCOMPARE(job.value("page-set"), odd ? "odd" : "");
    }

    // A class set goes as one job of whole tests, collated by its making:
    // one copy of a document of the pupils' tests, A and B by turns, and
    // the keys; out of cups-pdf come all its pages.
    void classSetOnTheQueue() {
        PrintFixture f;
        const QStringList before = QDir(kPdfOut).entryList({"*.pdf"}, QDir::Files);
        f.testDialog->ui->CheckBox4->setChecked(true);
        f.testDialog->ui->CheckBox5->setChecked(true);
        f.testDialog->ui->LabeledEdit4->setText("30");
        f.Print("Klassendrucker");
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        QVERIFY2(f.dialogs.shown().front().caption.endsWith("|30"),
                 qPrintable(f.dialogs.shown().front().caption));
        const QMap<QString, QString> job = JobAttributes(f.Job());
        QCOMPARE(job.value("copies"), "1");
        QCOMPARE(job.value("multiple-document-handling"), "separate-documents-collated-copies");
        QStringList added;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kJobMs) {
            added = NewOutputs(before);
            if (!added.isEmpty() && QFileInfo(kPdfOut + "/" + added.front()).size() > 0) {
                QTest::qWait(500);
                break;
            }
            QTest::qWait(200);
        }
        QCOMPARE(added.size(), 1);
        QString info;
        QVERIFY(Run("pdfinfo", {kPdfOut + "/" + added.front()}, &info));
        // 30 tests of one page and two keys.
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+32\\n")), qPrintable(info));
    }

    // A printer that jams: the job is reported as not gone through, with
    // its number and the printer's own words, never as printed.
    void failedJobIsReported() {
        PrintFixture f;
        f.Print("Kaputt");
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(
            messages.front().contains(QRegularExpression(QString::fromUtf8(
                "^Auftrag \\d+ an „Kaputt“ (ist angehalten|wurde abgebrochen)\\. Papierstau$"))),
            qPrintable(messages.front()));
    }

    // The printer cannot be kept (a folder stands where drucker.ini goes,
    // which stops root too): the job is reported as sent, the choice in a
    // note of its own, no error.
    void choiceNotKeptAfterAPrint() {
        PrintFixture f;
        QVERIFY(QDir().mkpath(f.folder.dataFolder() + "drucker.ini"));
        f.Print("Wartend");
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 2);
        QVERIFY(f.Job() > 0);
        QVERIFY2(messages[1].startsWith(
                     QString::fromUtf8("Die Druckerwahl kann nicht für das nächste Mal")),
                 qPrintable(messages[1]));
    }

    // CUPS stopped during the session: no queue is left, which the learner
    // hears before any dialog, with the offer of a PDF; declined, no file is
    // written anywhere.
    void schedulerGone() {
        PrintFixture f;
        scheduler_.Stop();
        const QStringList home = QDir(QDir::homePath()).entryList(QDir::Files);
        f.dialogs.AnswerConfirm(false);
        f.testDialog->Output().Drucken1->trigger();
        QVERIFY(f.dialogs.AllAnswersUsed());
        const QStringList asked = f.dialogs.Texts(Kind::Confirm);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.front().startsWith("Es ist kein Drucker eingerichtet"),
                 qPrintable(asked.front()));
        QVERIFY(f.dialogs.Texts(Kind::Print).isEmpty());
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QVERIFY(f.dialogs.Texts(Kind::Message).isEmpty());
        QCOMPARE(QDir(QDir::homePath()).entryList(QDir::Files), home);
    }

    void cleanupTestCase() {
        scheduler_.Stop();
        for (const QString& name : NewOutputs(outputsBefore_)) {
            QFile::remove(kPdfOut + "/" + name);
        }
        if (!hadOutputFolder_) {
            QDir().rmdir(kPdfOut);
        }
    }

  private:
    Scheduler scheduler_;
    bool hadOutputFolder_ = true;
    QStringList outputsBefore_;
};

PAUKOMAT_TEST_MAIN(PrintingTest)
#include "printing_test.moc"
