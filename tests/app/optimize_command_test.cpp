/*
 * Runs the program as a child process with --optimize-parameters and checks its exit code,
 * standard output, standard error and the review database in a temporary data folder. Logs are
 * either exported from a simulated learner through ReviewLogCsv or written by hand, and the
 * database can be seeded with the same simulated answers through RecordLog. Weights are compared
 * as strings with four decimals, the form the program prints.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/command_line.h"
#include "learn/review_export.h"
#include "learn/review_store.h"
#include "program_run.h"
#include "simulated_learner.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

// Adapts a vector to ReviewLogCsv's visitor style: the lambda is handed a visitor and calls it
// once per entry, in order.
QByteArray Csv(const std::vector<ReviewLogEntry>& log) {
    const std::string csv = ReviewLogCsv([&log](const ReviewVisitor& visit) {
        for (const ReviewLogEntry& entry : log)
            visit(entry);
    });
    return QByteArray::fromStdString(csv);
}

// Formats each of the 21 weights with four decimals, so a stored set compares field by field with
// the printed list.
QStringList Weights(const std::array<double, 21>& weights) {
    QStringList values;
    for (double w : weights)
        values << QString::number(w, 'f', 4);
    return values;
}

}  // namespace

class OptimizeCommandTest : public QObject {
    Q_OBJECT
  private slots:
    // From a terminal without a display: the weights on standard output,
    // the log loss before and after on standard error; bad or thin logs
    // refused in German with nothing on standard output; the database only
    // written with --apply, and only when there is something to keep.
    void optimizesFromTheTerminal_data() {
        QTest::addColumn<QString>("log");  // "simulated", "few", "bad", "missing" or none
        QTest::addColumn<bool>("apply");
        QTest::addColumn<bool>("learned");  // the simulated answers in the database
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("kept");  // fitted weights in the database afterwards
        QTest::newRow("a log") << "simulated" << false << false << 0
                               << "Log-Loss vorher 0.3975, nachher 0.38" << false;
        QTest::newRow("a log, --apply")
            << "simulated" << true << false << 0 << "Log-Loss vorher 0.3975, nachher 0.38" << true;
        // Two answers one day apart (86400000 ms) make 1 review of the 400 needed, so 399 are
        // missing.
        QTest::newRow("too few answers")
            << "few" << false << false << 1
            << "Zu wenige Antworten, um die Parameter anzupassen: 1 von 400 Wiederholungen "
               "(Antworten mindestens einen Lerntag nach der vorigen Antwort zur selben Karte). "
               "Es fehlen noch 399. Nichts wurde berechnet."
            << false;
        // The third line of the file, counting the header as the first, differs from the second
        // only in its rating of 5; the error names that line.
        QTest::newRow("a bad line") << "bad" << true << false << 1 << "Zeile 3 der Datei" << false;
        QTest::newRow("no such file")
            << "missing" << false << false << 1 << "kann nicht geöffnet werden" << false;
        // No CSV argument means the program reads its own database; with nothing learned, 400
        // reviews are missing, nothing is saved and no database appears.
        QTest::newRow("own log, nothing learned")
            << "" << true << false << 1 << "Es fehlen noch 400. Nichts wurde gespeichert." << false;
        // With the simulated answers in the database, the fitted weights are saved and reported
        // for all language pairs.
        QTest::newRow("own log") << "" << true << true << 0
                                 << "Alle Sprachpaare: Log-Loss vorher 0.3975, nachher 0.38"
                                 << true;
    }
    void optimizesFromTheTerminal() {
        QFETCH(QString, log);
        QFETCH(bool, apply);
        QFETCH(bool, learned);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QFETCH(bool, kept);
        qputenv("TZ", "UTC");   // days from 4:00 UTC, as the reference counted them
        TempDataFolder folder;  // no data folder until the first answer or --apply
        const std::vector<ReviewLogEntry> simulated = SimulateReviewLog(ForgetfulLearner());
        const QString csvPath = folder.path("verlauf.csv");
        const QByteArray header =
            "card_id,review_time,review_rating,review_state,review_duration\r\n";
        if (log == "simulated")
            WriteBytes(csvPath, Csv(simulated));
        if (log == "few")
            WriteBytes(csvPath, header + "1,1767261600000,3,0,0\r\n1,1767348000000,3,2,0\r\n");
        if (log == "bad")
            WriteBytes(csvPath, header + "1,1767261600000,3,0,0\r\n1,1767348000000,5,2,0\r\n");
        if (learned) {
            QDir().mkpath(folder.dataFolder());
            ReviewStore store(ReviewStore::DatabasePath(folder.dataFolder()),
                              ReviewStore::Access::Learn);
            // Seeds the database with the same answers the simulated CSV holds, so the loss
            // figures match the log rows.
            RecordLog(store, simulated, "Deutsch", "Englisch");
        }
        QStringList arguments{"--optimize-parameters"};
        if (apply)
            arguments << "--apply";
        if (!log.isEmpty())
            arguments << csvPath;

        const Finished run = RunProgram(arguments);
        // TZ is set only around the run; the child process takes it from the environment at start,
        // and unsetting it keeps later tests unaffected.
        qunsetenv("TZ");
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        const QString database = ReviewStore::DatabasePath(folder.dataFolder());
        // The database exists only when it was seeded or when weights were kept, so a refused
        // --apply must not create it.
        QCOMPARE(QFile::exists(database), learned || kept);
        if (exitCode != 0) {
            // A refused run prints nothing on standard output.
            QCOMPARE(run.out, QString());
            return;
        }
        QVERIFY(run.out.endsWith('\n'));
        // Standard output is one line of 21 comma-separated weights; trimming drops the final
        // newline before splitting.
        const QStringList printed = run.out.trimmed().split(',');
        QCOMPARE(printed.size(), 21);
        // The weights must differ from the defaults, so fitting changed something.
        QVERIFY(printed != Weights(kFsrsDefaultWeights));
        if (!QFile::exists(database))
            return;
        const auto sets = ReviewStore(database, ReviewStore::Access::Read).AllFittedWeights();
        QCOMPARE(sets.empty(), !kept);
        if (kept) {
            // The kept set has a default-constructed Text as first language, matching the "Alle
            // Sprachpaare" report.
            QCOMPARE(sets.front().firstLanguage, Text());
            QCOMPARE(Weights(sets.front().weights), printed);
        }
    }

    // The help and the manual page name the option, and how the export's
    // times become the days an optimiser counts.
    void helpAndManualNameTheDays() {
        // The help text comes from the parser without running the program; the manual page is read
        // from the path given by PAUKOMAT_MANUAL_PAGE.
        const QString help = ParseCommandLine({"paukomat", "--help"}, QStringLiteral("1.0")).output;
        QFile page(QStringLiteral(PAUKOMAT_MANUAL_PAGE));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString manual = QString::fromUtf8(page.readAll());
        for (const QString& text : {help, manual}) {
            QVERIFY(text.contains("4:00 Uhr Ortszeit"));
            QVERIFY(text.contains("UTC"));
        }
        QVERIFY(help.contains("--optimize-parameters [--apply] [DATEI.csv]"));
        // The manual page is roff source, so its dashes are written as escaped \-.
        QVERIFY(manual.contains(".BR \\-\\-optimize\\-parameters"));
        QVERIFY(manual.contains(".B \\-\\-apply"));
    }
};

PAUKOMAT_TEST_MAIN(OptimizeCommandTest)
#include "optimize_command_test.moc"
