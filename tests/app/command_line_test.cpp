/*
 * Checks the command line in two ways: by calling ParseCommandLine directly and by starting the
 * program through RunProgram, then reading its exit code, standard output and standard error and
 * the files it left. The parse rows check the chosen action, the file list made absolute against
 * the working folder, a piece of the output text and the exit code. The program rows cover
 * conversion, export of the review log, refusal to replace files, the cell separator, reports of
 * skipped rows, and help and version given without a display. Every row works in its own temporary
 * folder, writes its input files before the run and reads the results after it. unistd.h supplies
 * ::link for the hard-link case.
 */
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "app/command_line.h"
#include "formats/list_formats.h"
#include "learn/review_store.h"
#include "program_run.h"
#include "temp_data_folder.h"
#include "test_main.h"

// Registers the enum with Qt's meta-type system, so that addColumn and QFETCH can carry it as a
// column of test data.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// A KVTML file of another trainer: three languages, more than a list of
// this program holds.
const QByteArray kRichKvtml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
    "<identifiers><identifier id=\"0\"><name>Deutsch</name></identifier>"
    "<identifier id=\"1\"><name>Englisch</name></identifier>"
    "<identifier id=\"2\"><name>Französisch</name></identifier></identifiers>\n"
    "<entries><entry id=\"0\"><translation id=\"0\"><text>Haus</text></translation>"
    "<translation id=\"1\"><text>house</text><comment>Gebäude</comment></translation>"
    "<translation id=\"2\"><text>maison</text></translation></entry></entries>\n"
    "</kvtml>\n";

// A file that cannot be opened reads as an empty array, so a target that never existed compares
// equal to its "before" bytes.
QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QStringList>("files");  // relative to the working folder
        QTest::addColumn<QString>("output");     // a piece of it
        QTest::addColumn<int>("exitCode");
        using A = CommandLine::Action;
        // With no arguments, the program runs with no files; an empty expected output passes the
        // contains check trivially.
        QTest::newRow("nothing") << QStringList{} << A::Run << QStringList{} << "" << 0;
        QTest::newRow("files in order")
            << QStringList{"b.pauko1", "/tmp/ä ö.pauko", "a.pauko1"} << A::Run
            << QStringList{"b.pauko1", "/tmp/ä ö.pauko", "a.pauko1"} << "" << 0;
        // "--" ends the options, so the next argument is taken as a file even though it starts
        // with a dash.
        QTest::newRow("a file that looks like an option")
            << QStringList{"--", "-liste.pauko1"} << A::Run << QStringList{"-liste.pauko1"} << ""
            << 0;
        QTest::newRow("--help") << QStringList{"--help"} << A::Help << QStringList{}
                                << "Aufruf: paukomat [Optionen] [Datei ...]" << 0;
        // -h wins over the file after it: the action is Help and the file list stays empty.
        QTest::newRow("-h before a file")
            << QStringList{"-h", "a.pauko1"} << A::Help << QStringList{} << "--version" << 0;
        QTest::newRow("--version")
            << QStringList{"--version"} << A::Version << QStringList{} << "Paukomat 1.0\n"
            << 0;
        QTest::newRow("-v") << QStringList{"-v"} << A::Version << QStringList{} << "Paukomat 1.0"
                            << 0;
        // An unknown option fails even after a valid file, and only the part before "=" is quoted:
        // "--farbe=rot" is named as "--farbe".
        QTest::newRow("unknown long option")
            << QStringList{"a.pauko1", "--farbe=rot"} << A::Fail << QStringList{}
            << "paukomat: Unbekannte Option \"--farbe\".\nMehr dazu mit: paukomat --help\n"
            << 1;
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << A::Fail << QStringList{} << "Unbekannte Option \"-x\"" << 1;
        QTest::newRow("--convert") << QStringList{"--convert", "alt.pauko", "neu.kvtml"}
                                   << A::Convert << QStringList{} << "" << 0;
        QTest::newRow("--export-reviews") << QStringList{"--export-reviews", "verlauf.csv"}
                                          << A::ExportReviews << QStringList{} << "" << 0;
        // --export-reviews takes exactly one file; both zero files and two files fail with exit
        // code 1.
        QTest::newRow("--export-reviews without a file")
            << QStringList{"--export-reviews"} << A::Fail << QStringList{}
            << "paukomat: --export-reviews braucht genau eine Datei, DATEI.csv.\n"
            << 1;
        QTest::newRow("--export-reviews with two files")
            << QStringList{"--export-reviews", "a.csv", "b.csv"} << A::Fail << QStringList{}
            << "--export-reviews braucht genau eine Datei" << 1;
        QTest::newRow("--overwrite without --convert")
            << QStringList{"--overwrite", "a.pauko1"} << A::Fail << QStringList{}
            << "paukomat: --overwrite gilt nur zusammen mit --convert oder --export-reviews.\n"
            << 1;
        QTest::newRow("--convert with one file")
            << QStringList{"--convert", "alt.pauko"} << A::Fail << QStringList{}
            << "paukomat: --convert braucht genau zwei Dateien, QUELLE und ZIEL.\n"
            << 1;
        QTest::newRow("--optimize-parameters")
            << QStringList{"--optimize-parameters", "verlauf.csv"} << A::OptimizeParameters
            << QStringList{} << "" << 0;
        // --apply stands in for the log file and uses the learner's own history, so no file is
        // needed.
        QTest::newRow("--optimize-parameters --apply, own log")
            << QStringList{"--optimize-parameters", "--apply"} << A::OptimizeParameters
            << QStringList{} << "" << 0;
        QTest::newRow("--optimize-parameters without a log")
            << QStringList{"--optimize-parameters"} << A::Fail << QStringList{}
            << "paukomat: --optimize-parameters braucht eine Datei, DATEI.csv, oder --apply für "
               "den eigenen Lernverlauf.\n"
            << 1;
        QTest::newRow("--optimize-parameters with two logs")
            << QStringList{"--optimize-parameters", "a.csv", "b.csv"} << A::Fail << QStringList{}
            << "--optimize-parameters braucht eine Datei" << 1;
        QTest::newRow("--apply alone")
            << QStringList{"--apply", "a.csv"} << A::Fail << QStringList{}
            << "paukomat: --apply gilt nur zusammen mit --optimize-parameters.\n"
            << 1;
        QTest::newRow("--separator without --convert")
            << QStringList{"--separator", ";", "a.csv"} << A::Fail << QStringList{}
            << "paukomat: --separator gilt nur zusammen mit --convert.\n"
            << 1;
        // The separator must be one character and may not be the quote, which the CSV uses for
        // quoting.
        QTest::newRow("--separator of two characters")
            << QStringList{"--convert", "--separator", "::", "a.txt", "b.csv"} << A::Fail
            << QStringList{} << "paukomat: --separator braucht ein Zeichen" << 1;
        QTest::newRow("--separator a quote")
            << QStringList{"--convert", "--separator", "\"", "a.txt", "b.csv"} << A::Fail
            << QStringList{} << "paukomat: --separator braucht ein Zeichen" << 1;
        // A switch given a value fails; only the "paukomat: " prefix of the message is pinned.
        QTest::newRow("a value for a switch")
            << QStringList{"--help=ja"} << A::Fail << QStringList{} << "paukomat: " << 1;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QStringList, files);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        // Argument zero is the program path, and the version passed in is "1.0", which is why the
        // version rows expect "Paukomat 1.0".
        const CommandLine result =
            ParseCommandLine(QStringList{"/usr/bin/paukomat"} + arguments, QStringLiteral("1.0"));
        QCOMPARE(result.action, action);
        QStringList absolute;
        for (const QString& file : files) {
            // Relative names are made absolute against the current folder; an already absolute
            // path such as "/tmp/ä ö.pauko" comes back unchanged.
            absolute << QDir::current().absoluteFilePath(file);
        }
        QCOMPARE(result.files, absolute);
        QVERIFY2(result.output.contains(output), qPrintable(result.output));
        // When any output is expected, the whole text must end in a newline, so terminal prompts
        // start on a fresh line.
        QVERIFY(output.isEmpty() || result.output.endsWith(QLatin1Char('\n')));
        QCOMPARE(result.exitCode, exitCode);
    }

    // A folder of old lists converted in a shell loop: no window, German
    // errors on standard error, nothing written on an error.
    void programConvertsWithoutAWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::newRow("old list to CSV")
            << "alt.pauko" << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n") << "neu.csv"
            << 0 << "";
        QTest::newRow("unknown target") << "alt.pauko" << QByteArray("Deutsch\r\nEnglisch\r\n")
                                        << "neu.doc" << 1 << "ist an der Endung nicht zu erkennen";
        QTest::newRow("a Cyrillic row in a CSV")
            << "tabelle.csv"
            << QByteArray("Deutsch;Englisch\nHaus;house\nHaus;\xD0\xB4\xD0\xBE\xD0\xBC\n")
            << "neu.csv" << 0 << "Zeile 3: Das Wort \"\u0434\u043E\u043C\" enthält Zeichen";
        QTest::newRow("only Cyrillic rows in a CSV")
            << "tabelle.csv" << QByteArray("Deutsch;Russisch\nHaus;\xD0\xB4\xD0\xBE\xD0\xBC\n")
            << "neu.pauko1" << 1
            << "Keine ihrer Zeilen ergibt ein Wortpaar:\n  Zeile 2: Das Wort "
               "\"\u0434\u043E\u043C\" enthält Zeichen";
    }
    void programConvertsWithoutAWindow() {
        QFETCH(QString, name);
        QFETCH(QByteArray, source);
        QFETCH(QString, target);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        // RunProgram starts the built program as a separate process, so these rows also prove that
        // it finishes without opening a window.
        const Finished run = RunProgram({"--convert", dir.filePath(name), dir.filePath(target)});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), qPrintable(run.err));
        // The target exists exactly when the run succeeded: a failed conversion leaves no partial
        // file behind.
        QCOMPARE(QFile::exists(dir.filePath(target)), exitCode == 0);
        if (exitCode == 0) {
            QFile written(dir.filePath(target));
            QVERIFY(written.open(QIODevice::ReadOnly));
            // Every successful row gives the same CSV: a UTF-8 byte-order mark, a quoted language
            // row and the single pair Haus;house. In the one-Cyrillic-row case that row is dropped
            // with a warning and the exit code is still 0.
            QCOMPARE(written.readAll(), QByteArray("\xEF\xBB\xBF"
                                                   "\"Deutsch\";\"Englisch\"\r\nHaus;house\r\n"));
        }
    }

    // The learning history for an optimiser, from a terminal without a
    // display: the review log of the data folder's database as CSV; no
    // database gives the header alone; a foreign file is refused in German
    // and nothing is written.
    void programExportsReviewsWithoutAWindow_data() {
        QTest::addColumn<QString>("database");     // "answers", "none" or "foreign"
        QTest::addColumn<QByteArray>("existing");  // a file at the target before, or none
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("err");
        const QByteArray header =
            "card_id,review_time,review_rating,review_state,review_duration\r\n";
        QTest::newRow("three answers")
            << "answers" << QByteArray() << false << 0
            << header +
                   "1,1767268800000,3,0,2500\r\n1,1767269400000,1,1,4100\r\n"
                   "2,1767270000000,4,0,900\r\n"
            << "";
        QTest::newRow("no database yet") << "none" << QByteArray() << false << 0 << header << "";
        QTest::newRow("a foreign file")
            << "foreign" << QByteArray() << false << 1 << QByteArray() << "lernstand.sqlite";
        // A table of another program is replaced only when asked to.
        QTest::newRow("a file there already")
            << "none" << QByteArray("Tabelle;eines;anderen;Programms\r\n") << false << 1
            << QByteArray() << "sie wird nur mit --overwrite ersetzt";
        QTest::newRow("a file there already, --overwrite")
            << "none" << QByteArray("Tabelle;eines;anderen;Programms\r\n") << true << 0 << header
            << "";
    }
    void programExportsReviewsWithoutAWindow() {
        QFETCH(QString, database);
        QFETCH(QByteArray, existing);
        QFETCH(bool, overwrite);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, csv);
        QFETCH(QString, err);
        TempDataFolder folder;
        // The data folder is made first, because the database path lies inside it and the store
        // opens its file there.
        QDir().mkpath(folder.dataFolder());
        const QString path = ReviewStore::DatabasePath(folder.dataFolder());
        if (database == "answers") {
            ReviewStore store(path, ReviewStore::Access::Learn);
            const CardKey house{"Deutsch", "Englisch", "Haus", "house",
                                CardDirection::FirstToSecond};
            const CardKey dog{"Deutsch", "Englisch", "Hund", "dog", CardDirection::SecondToFirst};
            // Each answer stores a fixed memory state, together with a log entry carrying time,
            // rating, state before the answer and duration; the export reads only the log.
            const auto answer = [&](const CardKey& key, qint64 time, Rating rating,
                                    CardState before, qint64 duration) {
                CardMemory memory;
                memory.state = CardState::Learning;
                memory.reps = 1;
                memory.stability = 1;
                memory.difficulty = 5;
                memory.lastReviewMs = time;
                memory.dueMs = time + 60000;
                store.RecordAnswer(key, memory,
                                   ReviewLogEntry{0, time, rating, before, 0, duration});
            };
            // House is answered twice, 600000 ms apart, and dog once. The expected rows show card
            // ids 1 and 2 in that order, with Good written as 3, Again as 1, Easy as 4, New as 0
            // and Learning as 1.
            answer(house, 1767268800000, Rating::Good, CardState::New, 2500);
            answer(house, 1767269400000, Rating::Again, CardState::Learning, 4100);
            answer(dog, 1767270000000, Rating::Easy, CardState::New, 900);
        } else if (database == "foreign") {
            // Plain text at the database path stands for a file the store does not recognise; the
            // export refuses it, and the error names lernstand.sqlite.
            WriteBytes(path, "Einkaufsliste\r\nBrot\r\n");
        }
        // The database bytes are taken before the run to prove afterwards that the export left
        // them unchanged.
        const QByteArray before = QFile::exists(path) ? ReadBytes(path) : QByteArray();
        const QString target = folder.path("verlauf.csv");
        if (!existing.isEmpty())
            WriteBytes(target, existing);
        QStringList arguments{"--export-reviews", target};
        // Inserting at index 1 gives "--export-reviews --overwrite TARGET", so the option comes
        // before the file.
        if (overwrite)
            arguments.insert(1, "--overwrite");
        const Finished run = RunProgram(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), qPrintable(run.err));
        // The target exists after a successful run, or when it was already there before, because a
        // refused run keeps the old file.
        QCOMPARE(QFile::exists(target), exitCode == 0 || !existing.isEmpty());
        if (exitCode == 0)
            QCOMPARE(ReadBytes(target), csv);
        if (exitCode != 0 && !existing.isEmpty())
            QCOMPARE(ReadBytes(target), existing);
        // The database is read, never changed, nor made where there was none.
        QCOMPARE(QFile::exists(path), database != "none");
        if (database != "none")
            QCOMPARE(ReadBytes(path), before);
    }

    // Another program's file survives every conversion that would land on
    // it: the source itself under any name or link, and an existing target
    // unless --overwrite is given.
    void conversionNeverReplacesUnasked_data() {
        QTest::addColumn<QString>("target");  // "link:" a symbolic, "hard:" a hard link
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const QString same = "ist dieselbe Datei wie";
        QTest::newRow("onto itself") << "quelle.kvtml" << false << 1 << same;
        QTest::newRow("onto itself, --overwrite") << "quelle.kvtml" << true << 1 << same;
        QTest::newRow("onto itself by another path")
            << "unter/../quelle.kvtml" << true << 1 << same;
        QTest::newRow("through a symbolic link") << "link:ziel.kvtml" << true << 1 << same;
        QTest::newRow("through a hard link") << "hard:ziel.kvtml" << true << 1 << same;
        QTest::newRow("an existing target")
            << "fremd.kvtml" << false << 1
            << "Die Datei %1 gibt es schon; sie wird nur mit --overwrite ersetzt.";
        QTest::newRow("an existing target, --overwrite") << "fremd.kvtml" << true << 0 << "";
        QTest::newRow("a new target") << "neu.kvtml" << false << 0 << "";
    }
    void conversionNeverReplacesUnasked() {
        QFETCH(QString, target);
        QFETCH(bool, overwrite);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QTemporaryDir dir;
        // The "unter" folder must exist for "unter/../quelle.kvtml" to resolve to the source
        // itself.
        QVERIFY(QDir(dir.path()).mkdir("unter"));
        const QString source = dir.filePath("quelle.kvtml");
        const QByteArray other = "Deutsch;Englisch;Wortart\r\nHaus;house;Nomen\r\n";
        for (const auto& [path, bytes] :
             {std::pair{source, kRichKvtml}, std::pair{dir.filePath("fremd.kvtml"), other}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QString targetPath = dir.filePath(target);
        // "link:" makes ziel.kvtml a symbolic link to the source, and "hard:" gives the source a
        // second name through ::link, which returns 0 on success; either way the target is the
        // source file under another name.
        if (target.startsWith("link:")) {
            targetPath = dir.filePath(target.mid(5));
            QVERIFY(QFile::link(source, targetPath));
        } else if (target.startsWith("hard:")) {
            targetPath = dir.filePath(target.mid(5));
            QCOMPARE(::link(QFile::encodeName(source).constData(),
                            QFile::encodeName(targetPath).constData()),
                     0);
        }
        // For a target that does not exist yet this is empty, through BytesOf.
        const QByteArray before = BytesOf(targetPath);
        QStringList arguments{"--convert", source, targetPath};
        if (overwrite) {
            arguments.insert(1, "--overwrite");
        }
        const Finished run = RunProgram(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // %1 in the existing-target message is filled with the target path; for the other rows err
        // has no placeholder to fill.
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err.arg(targetPath)),
                 qPrintable(run.err));
        // The source stays unchanged in every row, including the rows that are refused.
        QCOMPARE(BytesOf(source), kRichKvtml);
        if (exitCode == 0) {
            // A KVTML list holds two languages, so a successful conversion keeps the German and
            // English words and drops the third language, maison.
            QVERIFY(BytesOf(targetPath).contains("<text>Haus</text>"));
            QVERIFY(!BytesOf(targetPath).contains("maison"));
        } else {
            QCOMPARE(BytesOf(targetPath), before);
        }
        // Nothing left beside the files either.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files);
        // The folder holds at most the source, fremd.kvtml and the target; a temporary file left
        // over from writing would push the count past three. Subfolders such as unter are not
        // counted.
        QVERIFY2(left.size() <= 3, qPrintable(left.join(' ')));
    }

    // The separator the learner names parts the cells, whatever the rows
    // would agree on; without one the rows decide.
    void conversionTakesTheSeparator_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("separator");  // empty: no --separator
        QTest::addColumn<QByteArray>("rows");    // the CSV written, after its language row
        // Without --separator the rows decide: here semicolons end the rows and commas part the
        // cells.
        QTest::newRow("rows ended by semicolons, found")
            << QByteArray("Haus,house;Baum,tree;") << ""
            << QByteArray("Haus;house\r\nBaum;tree\r\n");
        // With ";" named, each line is split only at the semicolon, so the commas stay inside the
        // cells and are written unquoted.
        QTest::newRow("a semicolon named") << QByteArray("Haus,house;Baum,tree\n") << ";"
                                           << QByteArray("Haus,house;Baum,tree\r\n");
        QTest::newRow("a character of the learner's")
            << QByteArray("Haus-house, home\nBaum-tree\n") << "-"
            << QByteArray("Haus;house, home\r\nBaum;tree\r\n");
        // The word "tab" names the tab character; a cell that contains the output separator ";" is
        // quoted in the CSV.
        QTest::newRow("tab by name") << QByteArray("Haus\thouse, home;Heim\nBaum\ttree\n") << "tab"
                                     << QByteArray("Haus;\"house, home;Heim\"\r\nBaum;tree\r\n");
    }
    void conversionTakesTheSeparator() {
        QFETCH(QByteArray, source);
        QFETCH(QString, separator);
        QFETCH(QByteArray, rows);
        QTemporaryDir dir;
        QFile file(dir.filePath("quizlet.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        QStringList arguments{"--convert", dir.filePath("quizlet.txt"), dir.filePath("liste.csv")};
        if (!separator.isEmpty()) {
            // Inserting the separator first and then "--separator" at the same index gives
            // "--convert --separator X SOURCE TARGET".
            arguments.insert(1, separator);
            arguments.insert(1, "--separator");
        }
        const Finished run = RunProgram(arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // A .txt source has no language row, so the written CSV gets the neutral names for the
        // first and second language.
        QCOMPARE(BytesOf(dir.filePath("liste.csv")),
                 "\xEF\xBB\xBF"
                 "\"Erste Sprache\";\"Zweite Sprache\"\r\n" +
                     rows);
    }

    // Rows of a table that give no pair are named on standard error, and the
    // conversion goes on; a table without a language row gets neutral names.
    // A KVTML document's entries are counted as entries, of two languages
    // or more.
    void conversionReportsSkippedRows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("report");  // after "paukomat: SOURCE: "
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("a table")
            << "quizlet.txt" << QByteArray("Hund\tdog\nKatze\t\n\tmouse\nBaum\ttree\n")
            << "2 Zeilen ergaben kein Paar und wurden übergangen:\n"
               "  Zeile 2: Spalte 2 ist leer, das zweite Wort fehlt.\n"
               "  Zeile 3: Spalte 1 ist leer, das erste Wort fehlt.\n"
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "\"Erste Sprache\";\"Zweite Sprache\"\r\nHund;dog\r\nBaum;tree\r\n");
        // The added entry has German and French but no English, so it is entry 2 that is reported;
        // the run still writes the first entry.
        QTest::newRow("KVTML of three languages")
            << "drei.kvtml"
            << QByteArray(kRichKvtml)
                   .replace(
                       "</entries>",
                       "<entry id=\"1\"><translation id=\"0\"><text>Baum</text></translation>"
                       "<translation id=\"2\"><text>arbre</text></translation></entry></entries>")
            << "1 Eintrag ergab kein Paar und wurde übergangen:\n"
               "  Eintrag 2: Das Wort der Sprache \"Englisch\" fehlt.\n"
            << QByteArray("\xEF\xBB\xBF\"Deutsch\";\"Englisch\"\r\nHaus;house\r\n");
        // The second identifier has a locale but no name, yet the CSV calls that language
        // Englisch; the first entry lacks the German word and is skipped.
        QTest::newRow("KVTML of two languages")
            << "zwei.kvtml"
            << QByteArray(
                   "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>Deutsch</name>"
                   "</identifier><identifier id=\"1\"><locale>en</locale></identifier>"
                   "</identifiers><entries><entry><translation id=\"1\"><text>tree</text>"
                   "</translation></entry><entry><translation id=\"0\"><text>Haus</text>"
                   "</translation><translation id=\"1\"><text>house</text></translation>"
                   "</entry></entries></kvtml>")
            << "1 Eintrag ergab kein Paar und wurde übergangen:\n"
               "  Eintrag 1: Das Wort der Sprache \"Deutsch\" fehlt.\n"
            << QByteArray("\xEF\xBB\xBF\"Deutsch\";\"Englisch\"\r\nHaus;house\r\n");
        // In KVTML 1.0 the l attributes of the first entry give the language names; the second
        // entry is refused for its script, as the report text shows.
        QTest::newRow("KVTML 1.0")
            << "alt.kvtml"
            << QByteArray(
                   "<kvtml><e><o l=\"de\">Haus</o><t l=\"en\">house</t></e>"
                   "<e><o>\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82</o><t>word</t></e></kvtml>")
            << "1 Eintrag ergab kein Paar und wurde übergangen:\n"
               "  Eintrag 2: Das Wort \"λόγος\" enthält Zeichen, die Paukomat nicht speichern "
               "kann (nur westeuropäische Schrift).\n"
            << QByteArray("\xEF\xBB\xBF\"Deutsch\";\"Englisch\"\r\nHaus;house\r\n");
    }
    void conversionReportsSkippedRows() {
        QFETCH(QString, name);
        QFETCH(QByteArray, source);
        QFETCH(QString, report);
        QFETCH(QByteArray, csv);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        const Finished run =
            RunProgram({"--convert", dir.filePath(name), dir.filePath("liste.csv")});
        QCOMPARE(run.exitCode, 0);
        // Standard error must be exactly one report: the prefix, the source path, then the report
        // text, with nothing else around it.
        QCOMPARE(run.err, "paukomat: " + dir.filePath(name) + ": " + report);
        QCOMPARE(BytesOf(dir.filePath("liste.csv")), csv);
    }

    // The help and the manual page name every format of the table of
    // formats, and the option that lets a conversion replace a file.
    void helpAndManualNameEveryFormat() {
        const QString help = ParseCommandLine({"paukomat", "--help"}, QStringLiteral("1.0")).output;
        // The manual page is read from the path PAUKOMAT_MANUAL_PAGE gives at build time; the .TH
        // check proves that the file is really a man page.
        const QString manual = QString::fromUtf8(BytesOf(QStringLiteral(PAUKOMAT_MANUAL_PAGE)));
        QVERIFY(manual.contains(".TH PAUKOMAT"));
        for (const ListFormatRow& row : ListFormats()) {
            for (const QString& ending : row.endings) {
                QVERIFY2(help.contains(ending), qPrintable(ending));
                // The pattern wants a line that begins with the roff macro .B, .BR, .RB or .RBR,
                // an optional "( ", and then the ending as a whole word.
                QVERIFY2(manual.contains(QRegularExpression(
                             "\\n\\.R?BR? (\\( )?" + QRegularExpression::escape(ending) + "\\b")),
                         qPrintable(ending));
            }
        }
        QVERIFY(help.contains("--overwrite"));
        // In roff source each dash is written as "\-", so the option appears there as
        // "\-\-overwrite".
        QVERIFY(manual.contains(".B \\-\\-overwrite"));
        QVERIFY(help.contains("--separator ZEICHEN"));
        QVERIFY(manual.contains(".BI \\-\\-separator"));
    }

    // The program answers these on the terminal before any window exists:
    // it runs here with no display to open one on.
    void programAnswersWithoutAWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Optionen:"
                              << "";
        // PAUKOMAT_VERSION is joined to the literal at compile time, so the output must name the
        // version that was built.
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << "Paukomat " PAUKOMAT_VERSION "\n"
                                 << "";
        QTest::newRow("unknown option") << QStringList{"--bunt"} << 1 << ""
                                        << "Unbekannte Option \"--bunt\"";
    }
    void programAnswersWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Finished run = RunProgram(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // An empty expected text means that stream must be empty, so help writes nothing to
        // standard error and a failure writes nothing to standard output.
        QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.contains(out), qPrintable(run.out));
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), qPrintable(run.err));
    }
};

PAUKOMAT_TEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
