// Printing to real CUPS queues: a scheduler of the test's own (its own
// configuration, spool and socket), a cups-pdf queue, a queue that refuses
// jobs and one that is stopped. Skipped where the scheduler cannot start
// (not root, CUPS or cups-pdf not installed).

#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "lists/list_file.h"
#include "platform/paper_pdf.h"
#include "test_main.h"
#include "testsheet/sheet_output.h"
#include "text_fixtures.h"
#include "ui_test_dialog.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

constexpr int kCommandMs = 20000;
constexpr int kJobMs = 60000;

const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// Where cups-pdf puts the jobs of root (its configuration: ${HOME}/PDF).
const QString kPdfOut = QStringLiteral("/root/PDF");

bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(kCommandMs) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAll());
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kCommandMs);
    }
    return done;
}

// cupsd on a socket in a folder of its own, for as long as it lives.
class Scheduler {
  public:
    // Empty when it runs, else why not.
    QString Start() {
        if (::geteuid() != 0) {
            return "the scheduler needs root";
        }
        for (const QString& needed :
             {QStringLiteral("/usr/sbin/cupsd"), QStringLiteral("/usr/sbin/lpadmin"),
              QStringLiteral("/usr/lib/cups/backend/cups-pdf"), kPdfDriver}) {
            if (!QFile::exists(needed)) {
                return needed + " is missing (cups, printer-driver-cups-pdf)";
            }
        }
        if (!dir_.isValid()) {
            return "no temporary folder";
        }
        const QString d = dir_.path();
        for (const char* sub : {"spool", "tmp", "state", "cache", "log"}) {
            QDir(d).mkdir(sub);
        }
        // The filters run as lp and write their temporary files here.
        ::chmod(QFile::encodeName(d + "/tmp").constData(), 01777);
        ::chmod(QFile::encodeName(d).constData(), 0755);
        Write(d + "/cupsd.conf", "LogLevel warn\nListen " + socket() +
                                     "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n");
        Write(d + "/cups-files.conf",
              "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d +
                  "/tmp\nStateDir " + d + "/state\nCacheDir " + d + "/cache\nErrorLog " + d +
                  "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                  "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                  "FileDevice Yes\nSystemGroup root\n");
        cupsd_.start("/usr/sbin/cupsd",
                     {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!cupsd_.waitForStarted(kCommandMs)) {
            return "cupsd does not start";
        }
        qputenv("CUPS_SERVER", socket().toUtf8());
        cupsSetServer(socket().toUtf8().constData());
        QElapsedTimer waited;
        waited.start();
        QString state;
        while (!(Run("/usr/bin/lpstat", {"-r"}, &state) && state.contains("is running")) &&
               waited.elapsed() < kCommandMs) {
            if (cupsd_.state() == QProcess::NotRunning) {
                return "cupsd ended: " + QString::fromUtf8(cupsd_.readAll());
            }
            QTest::qWait(100);
        }
        if (waited.elapsed() >= kCommandMs) {
            return "cupsd does not answer";
        }
        return QString();
    }

    bool AddQueue(const QString& name, const QStringList& device) {
        QString output;
        const bool added =
            Run("/usr/sbin/lpadmin", QStringList{"-p", name, "-E"} + device, &output);
        if (!added) {
            qWarning("lpadmin: %s", qPrintable(output));
        }
        return added;
    }

    void Stop() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(kCommandMs)) {
                cupsd_.kill();
                cupsd_.waitForFinished(kCommandMs);
            }
        }
    }

    ~Scheduler() { Stop(); }

    QString socket() const { return dir_.path() + "/cups.sock"; }

  private:
    static void Write(const QString& path, const QString& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text.toUtf8());
        }
    }

    QTemporaryDir dir_;
    QProcess cupsd_;
};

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

QStringList Words(const QString& text) {
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

struct PrintFixture : WindowFixture {
    PrintFixture() {
        StartAll();
        const QString path = folder.path("a.pauko1");
        const TextList words = Texts({"Katze", "Hund", "Vogel", "Maus"});
        WriteListFile(path, "12:00:00", "Deutsch", "Englisch", words, words);
        TForm1TestAccess::OpenDialog1FileName(*form) = path;
        testDialog->ui->LabeledEdit1->setText("Druckprobe");
        testDialog->ui->LabeledEdit3->setText("4");
        testDialog->Button1Click();
    }
    void Print(const QString& printer) {
        dialogs.AnswerPrintWith({{}, printer, {}, 0});
        testDialog->Output().Drucken1->trigger();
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
        hadOutputFolder_ = QDir(kPdfOut).exists();
        outputsBefore_ = QDir(kPdfOut).entryList({"*.pdf"}, QDir::Files);
    }

    // The sheet reaches the queue and comes out as a PDF with its words;
    // no message claims more, none is needed; the queue is remembered.
    void printsOnTheQueue() {
        PrintFixture f;
        f.Print("Klassendrucker");
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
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

    // CUPS stopped during the session: the print says so and writes no
    // file anywhere.
    void schedulerGone() {
        PrintFixture f;
        scheduler_.Stop();
        const QStringList home = QDir(QDir::homePath()).entryList(QDir::Files);
        f.Print("Klassendrucker");
        const QStringList errors = f.dialogs.Texts(Kind::ErrorReport);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.front().contains("Klassendrucker") || errors.front().contains("Drucker"),
                 qPrintable(errors.front()));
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
