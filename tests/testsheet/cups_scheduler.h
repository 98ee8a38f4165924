/*
 * Runs a private cupsd for tests for as long as the object lives. Start checks for root and the
 * needed files, then builds a server root in a temporary folder. That root links to the system's
 * filters and backends and adds a backend that always jams. Start then writes both configuration
 * files, launches cupsd on a socket in that folder and polls lpstat until it answers. It also
 * points child tools and this process's libcups at that socket, which AddQueue relies on. Stop,
 * which the destructor also runs, ends cupsd.
 */
#pragma once
// A CUPS scheduler of a test's own: its own configuration, spool and socket,
// the system's filters and backends and one more backend, "papierstau:",
// a printer that jams at every job. For as long as the object lives.

#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace cups_test {

// Limit in milliseconds for each command in Run, for cupsd to start or to answer, and for each
// step of stopping it.
constexpr int kCommandMs = 20000;
constexpr int kJobMs = 60000;

// Start refuses to run when this driver or the duplex one below is absent.
const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// A driver of a printer that prints on both sides (cups-filters).
const QString kDuplexDriver =
    QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
// Where cups-pdf puts the jobs of root (its configuration: ${HOME}/PDF).
const QString kPdfOut = QStringLiteral("/root/PDF");

// Success means a normal exit with code 0 within kCommandMs; output receives stdout and stderr
// merged, and it is filled even on failure.
inline bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(kCommandMs) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAll());
    }
    // A process still running here has timed out; killing and reaping it keeps the QProcess from
    // being destroyed with a live child.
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
              QStringLiteral("/usr/lib/cups/backend/cups-pdf"), kPdfDriver, kDuplexDriver}) {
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
        // The system's programs, and one more backend: a printer that jams.
        const QString bin = d + "/bin";
        // bin mirrors /usr/lib/cups for ServerBin. Every subfolder is linked whole except backend,
        // which is a real folder of per-file links so papierstau can sit beside them.
        QDir(d).mkpath("bin/backend");
        for (const QString& sub :
             QDir("/usr/lib/cups").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (sub != "backend") {
                QFile::link("/usr/lib/cups/" + sub, bin + "/" + sub);
            }
        }
        for (const QString& backend : QDir("/usr/lib/cups/backend").entryList(QDir::Files)) {
            QFile::link("/usr/lib/cups/backend/" + backend, bin + "/backend/" + backend);
        }
        // Run without arguments, as when CUPS lists devices, it exits 0. For a job it swallows the
        // data, sets the media-jam-error state and exits 1, which CUPS takes as a failed job.
        Write(bin + "/backend/papierstau",
              "#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat >/dev/null\n"
              "echo 'STATE: +media-jam-error' >&2\necho 'INFO: Papierstau' >&2\nexit 1\n");
        ::chmod(QFile::encodeName(bin + "/backend/papierstau").constData(), 0755);
        // QTemporaryDir makes its folder owner-only; these modes let the lp user reach bin, run
        // the backend and write into tmp.
        for (const QString& folder : {bin, bin + "/backend"}) {
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        }
        // The filters run as lp and write their temporary files here.
        ::chmod(QFile::encodeName(d + "/tmp").constData(), 01777);
        ::chmod(QFile::encodeName(d).constData(), 0755);
        // The default policy's Limit has no Allow or Deny lines, so under Order deny,allow every
        // operation is allowed without authentication.
        Write(d + "/cupsd.conf", "LogLevel warn\nListen " + socket() +
                                     "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n");
        // Every root, spool, state, cache and log folder lies inside the temporary folder, while
        // DataDir stays the system's; FileDevice Yes permits file: device URIs.
        Write(d + "/cups-files.conf",
              "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d +
                  "/tmp\nStateDir " + d + "/state\nCacheDir " + d + "/cache\nErrorLog " + d +
                  "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                  "/log/page_log\nServerBin " + bin +
                  "\nDataDir /usr/share/cups\n"
                  "FileDevice Yes\nSystemGroup root\n");
        // -f keeps cupsd in the foreground, so QProcess owns it and Stop can end it.
        cupsd_.start("/usr/sbin/cupsd",
                     {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!cupsd_.waitForStarted(kCommandMs)) {
            return "cupsd does not start";
        }
        // Both must be set before the polling below, or lpstat would ask the system's scheduler.
        // CUPS_SERVER steers child tools; cupsSetServer steers this process's libcups calls.
        qputenv("CUPS_SERVER", socket().toUtf8());
        cupsSetServer(socket().toUtf8().constData());
        QElapsedTimer waited;
        waited.start();
        QString state;
        // Returns early with cupsd's own output if it exits; qWait keeps the event loop running
        // between tries.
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

    // -E enables the queue and makes it accept jobs; device carries the remaining lpadmin
    // arguments. On failure lpadmin's merged output goes to the test log.
    bool AddQueue(const QString& name, const QStringList& device) {
        QString output;
        const bool added =
            Run("/usr/sbin/lpadmin", QStringList{"-p", name, "-E"} + device, &output);
        if (!added) {
            qWarning("lpadmin: %s", qPrintable(output));
        }
        return added;
    }

    // Sends SIGTERM first and kills only after kCommandMs. It does nothing once cupsd has ended,
    // so calling it twice is harmless.
    void Stop() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(kCommandMs)) {
                cupsd_.kill();
                cupsd_.waitForFinished(kCommandMs);
            }
        }
    }

    // Stop runs before any member is destroyed, and cupsd_ goes before dir_ in reverse declaration
    // order, so the folder is removed only after cupsd has ended.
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

}  // namespace cups_test
