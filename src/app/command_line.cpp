/*
 * Turns the program's arguments into a CommandLine that names one action: help, version,
 * conversion, review export, parameter optimizing, a failure, or a normal start with files to
 * load. It also runs the two window-less actions, conversion and review export. ParseCommandLine
 * decides in a fixed order. Help and version come first, then each mode with its own arguments,
 * and options that belong to no chosen mode are refused. Only when no mode is set do the
 * positional arguments become absolute paths. RunConversion and RunReviewExport turn AppError and
 * std::bad_alloc into German text that starts with the program name.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <new>

#include "app/data_folder.h"
#include "formats/list_convert.h"
#include "formats/list_formats.h"
#include "formats/table_import.h"
#include "learn/review_export.h"
#include "learn/review_store.h"
#include "platform/clock.h"
#include "platform/errors.h"

namespace {

// `text` broken into lines of at most `width` characters, every line but
// the first indented by `indent` blanks.
QString Wrapped(const QString& text, int width, int indent) {
    // Starting with one empty line means the first word gets no leading blank. A word longer than
    // the width stays whole on its own line. Example with width 5 and "ab cdefgh i": "ab" fills
    // line one; 2+1+6 > 5 starts "cdefgh"; 6+1+1 > 5 starts "i".
    QStringList lines{QString()};
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > width) {
            lines << QString();
        }
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The indent follows each break only; the first line's indent is whatever text already stands
    // before it in the help.
    return lines.join(QLatin1Char('\n') + QString(indent, QLatin1Char(' ')));
}

// The texts are our own, not the parser's: they must be German also where
// Qt's translations are missing, and no application object exists yet.
QString HelpText(const QString& program) {
    // The lists of formats come from the table of formats, so the help names
    // every format the program reads and writes.
    const QString reads =
        Wrapped(QStringLiteral("Paukomat, ein Vokabeltrainer. Die angegebenen Vokabeldateien "
                               "werden nach dem Start "
                               "nacheinander geladen, wie mit \"Vokabeldatei laden\". Paukomat "
                               "liest %1.")
                    .arg(ReadableFormatsText()),
                79, 0);
    // The option column "  --convert QUELLE ZIEL  " is 25 characters wide, so 25 blanks align the
    // following lines under it, and 25 + 54 gives the same 79 columns as the introduction.
    const QString convert = Wrapped(
        QStringLiteral("Wandelt die Vokabeldatei QUELLE in das Format um, das die Endung von ZIEL "
                       "nennt (%1), und schreibt sie nach ZIEL, ohne ein Fenster zu öffnen. Nie "
                       "über QUELLE selbst, auch nicht über einen Link darauf; eine Datei ZIEL, "
                       "die es schon gibt, nur mit --overwrite. Zeilen einer Tabelle, die kein "
                       "Paar ergeben, stehen mit ihrem Grund in der Standardfehlerausgabe.")
            .arg(WritableEndingsText()),
        54, 25);
    // %1 is the program name, repeated in every usage line; %2 and %3 take the two wrapped texts.
    return QStringLiteral(
               "Aufruf: %1 [Optionen] [Datei ...]\n"
               "       %1 --convert [--overwrite] [--separator ZEICHEN] QUELLE ZIEL\n"
               "       %1 --export-reviews [--overwrite] DATEI.csv\n"
               "       %1 --optimize-parameters [--apply] [DATEI.csv]\n"
               "%2\n"
               "\n"
               "Optionen:\n"
               "  -h, --help             Zeigt diese Hilfe an.\n"
               "  -v, --version          Zeigt die Versionsnummer an.\n"
               "  --convert QUELLE ZIEL  %3\n"
               "  --export-reviews DATEI.csv\n"
               "                         Schreibt den ganzen Lernverlauf (jede Antwort im\n"
               "                         Lernmodus) als CSV-Datei mit den Spalten card_id,\n"
               "                         review_time, review_rating, review_state und\n"
               "                         review_duration nach DATEI.csv, ohne ein Fenster\n"
               "                         zu öffnen; eine Datei, die es schon gibt, nur mit\n"
               "                         --overwrite. Die Zeiten sind Millisekunden seit\n"
               "                         1970 (UTC); ein Lerntag beginnt um\n"
               "                         4:00 Uhr Ortszeit (Zeitzone des Rechners); so\n"
               "                         sollte ein Optimierer die Tage zählen.\n"
               "  --optimize-parameters [--apply] [DATEI.csv]\n"
               "                         Passt die 21 Gewichte des Zeitplans (FSRS-6) an\n"
               "                         den Lernverlauf in DATEI.csv an (im Format von\n"
               "                         --export-reviews) und schreibt sie durch Kommas\n"
               "                         getrennt in die Standardausgabe, den Log-Loss\n"
               "                         vorher und nachher in die Standardfehlerausgabe.\n"
               "                         Mit --apply werden sie gespeichert und beim\n"
               "                         Lernen verwendet; ohne DATEI.csv dann aus dem\n"
               "                         eigenen Lernverlauf, je Sprachpaar, wo es genug\n"
               "                         Antworten gibt.\n"
               "  --apply                Speichert bei --optimize-parameters die Gewichte.\n"
               "  --overwrite            Ersetzt bei --convert und --export-reviews eine\n"
               "                         Datei, die es schon gibt.\n"
               "  --separator ZEICHEN    Trennt bei --convert die Zellen einer Tabelle als\n"
               "                         Text an ZEICHEN: tab, \";\", \",\" oder ein anderes\n"
               "                         Zeichen. Ohne die Option gilt das Zeichen, bei dem\n"
               "                         die Zeilen gleich viele Zellen haben.\n"
               "\n"
               "Argumente:\n"
               "  Datei                  Eine Vokabeldatei, die beim Start geladen wird.\n")
        .arg(program, reads, convert);
}

// "tab", "semikolon", "komma" or one character; null for anything else.
QChar SeparatorNamed(const QString& value) {
    // Names are compared in lower case, but a single character is taken as typed: "TAB" gives a
    // tab, while "X" stays "X".
    const QString name = value.toLower();
    if (name == u"tab" || name == u"tabulator" || name == u"\\t") {
        return QChar(u'\t');
    }
    if (name == u"semikolon" || name == u"semicolon") {
        return QChar(u';');
    }
    if (name == u"komma" || name == u"comma") {
        return QChar(u',');
    }
    const bool quote = value == u"\"";  // a quote only ever encloses a cell
    // A line break cannot separate cells within a line, so "\r", "\n" and the quote give a null
    // QChar. So does any longer value not named above, such as "ab". The caller reports a null
    // QChar as a mistake.
    return value.size() == 1 && value != u"\r" && value != u"\n" && !quote ? value.front()
                                                                           : QChar();
}

QString OptionWithDashes(const QString& name) {
    // unknownOptionNames gives names without dashes: "x" becomes "-x" and "foo" becomes "--foo".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& version) {
    // Messages show only the file name of the first argument; an empty list uses "paukomat".
    const QString program =
        arguments.isEmpty() ? QStringLiteral("paukomat") : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption convert(QStringLiteral("convert"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"));
    // This is the only option that takes a value, shown as ZEICHEN in the help.
    const QCommandLineOption separator(QStringLiteral("separator"), QString(),
                                       QStringLiteral("ZEICHEN"));
    parser.addOption(separator);
    parser.addOption(help);
    parser.addOption(showVersion);
    parser.addOption(convert);
    parser.addOption(overwrite);
    const QCommandLineOption exportReviews(QStringLiteral("export-reviews"));
    parser.addOption(exportReviews);
    const QCommandLineOption optimize(QStringLiteral("optimize-parameters"));
    parser.addOption(optimize);
    const QCommandLineOption apply(QStringLiteral("apply"));
    parser.addOption(apply);

    CommandLine result;
    // A mistake: its German text and the pointer to the help, exit status 1.
    const auto failure = [&result, &program](const QString& what) {
        result.action = CommandLine::Action::Fail;
        result.output = QStringLiteral("%1: %2\nMehr dazu mit: %1 --help\n").arg(program, what);
        result.exitCode = 1;
        return result;
    };
    // A parse error names the first unknown option if there is one. Any other error, such as
    // --separator without its value, gets the general text.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString what = unknown.isEmpty()
                                 ? QStringLiteral("Ungültige Angabe auf der Befehlszeile.")
                                 : QStringLiteral("Unbekannte Option \"%1\".")
                                       .arg(OptionWithDashes(unknown.first()));
        return failure(what);
    }
    // Help and version are checked before any mode, so "--apply --help" shows the help instead of
    // failing.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.output = HelpText(program);
        return result;
    }
    if (parser.isSet(showVersion)) {
        result.action = CommandLine::Action::Version;
        result.output = QStringLiteral("Paukomat %1\n").arg(version);
        return result;
    }
    if (parser.isSet(convert)) {
        const QStringList files = parser.positionalArguments();
        // The first positional argument is the source and the second the target. One file or three
        // files both fail here.
        if (files.size() != 2) {
            return failure(
                QStringLiteral("--convert braucht genau zwei Dateien, QUELLE und ZIEL."));
        }
        result.action = CommandLine::Action::Convert;
        result.program = program;
        result.source = files[0];
        result.target = files[1];
        result.overwrite = parser.isSet(overwrite);
        if (parser.isSet(separator)) {
            // A value that names no usable character gives a null QChar and fails here.
            result.separator = SeparatorNamed(parser.value(separator));
            if (result.separator.isNull()) {
                return failure(
                    QStringLiteral("--separator braucht ein Zeichen: tab, \";\", "
                                   "\",\" oder ein anderes einzelnes Zeichen."));
            }
        }
        return result;
    }
    // Reached only without --convert, so a --separator given here belongs to no mode.
    if (parser.isSet(separator)) {
        return failure(QStringLiteral("--separator gilt nur zusammen mit --convert."));
    }
    if (parser.isSet(exportReviews)) {
        const QStringList files = parser.positionalArguments();
        if (files.size() != 1) {
            return failure(QStringLiteral("--export-reviews braucht genau eine Datei, DATEI.csv."));
        }
        result.action = CommandLine::Action::ExportReviews;
        result.program = program;
        result.target = files[0];
        result.overwrite = parser.isSet(overwrite);
        return result;
    }
    if (parser.isSet(optimize)) {
        const QStringList files = parser.positionalArguments();
        // Either one file, or none together with --apply. "--optimize-parameters" alone fails;
        // adding "--apply" accepts it with no file.
        if (files.size() > 1 || (files.isEmpty() && !parser.isSet(apply))) {
            return failure(QStringLiteral(
                "--optimize-parameters braucht eine Datei, DATEI.csv, oder --apply für den "
                "eigenen Lernverlauf."));
        }
        if (parser.isSet(overwrite)) {
            return failure(QStringLiteral(
                "--overwrite gilt nur zusammen mit --convert oder --export-reviews."));
        }
        result.action = CommandLine::Action::OptimizeParameters;
        result.program = program;
        // value(0) gives an empty source when no file was named.
        result.source = files.value(0);
        result.apply = parser.isSet(apply);
        return result;
    }
    // Checked after the modes, so --apply and --overwrite fail only when the mode they belong to
    // is absent.
    if (parser.isSet(apply)) {
        return failure(QStringLiteral("--apply gilt nur zusammen mit --optimize-parameters."));
    }
    if (parser.isSet(overwrite)) {
        return failure(
            QStringLiteral("--overwrite gilt nur zusammen mit --convert oder --export-reviews."));
    }
    for (const QString& file : parser.positionalArguments()) {
        // Resolved against the current working directory when parsing: "a.pauko1" given from
        // folder D becomes D/a.pauko1.
        result.files << QFileInfo(file).absoluteFilePath();
    }
    return result;
}

Conversion RunConversion(const CommandLine& commandLine) {
    const QString& program = commandLine.program;
    try {
        // Skipped rows do not make the conversion fail: success comes with an empty report when
        // every row made a pair, and with the list of skipped rows otherwise.
        const std::vector<SkippedRow> skipped =
            ConvertListFile(commandLine.source, commandLine.target, TimeOfDayText(),
                            commandLine.overwrite, commandLine.separator);
        if (skipped.empty()) {
            return {true, QString()};
        }
        // A KVTML document's entries are counted as entries.
        const bool entries = skipped.front().entry;
        // The first skipped row decides between entries and rows, and one of them gets the
        // singular. Three skipped table rows read "3 Zeilen ergaben kein Paar und wurden".
        const QString count =
            skipped.size() == 1
                ? (entries ? QStringLiteral("1 Eintrag ergab kein Paar und wurde")
                           : QStringLiteral("1 Zeile ergab kein Paar und wurde"))
                : (entries ? QStringLiteral("%1 Einträge ergaben kein Paar und wurden")
                           : QStringLiteral("%1 Zeilen ergaben kein Paar und wurden"))
                      .arg(skipped.size());
        // Standard error takes them all: it may go into a file to be read.
        const QString report =
            QStringLiteral("%1: %2: %3 übergangen:\n%4")
                .arg(program, commandLine.source, count, SkippedRowLines(skipped, skipped.size()));
        return {true, report};
    } catch (const AppError& error) {
        // A failed conversion returns false and one line; running out of memory gets its own fixed
        // text.
        return {false, QStringLiteral("%1: %2\n").arg(program, ErrorReportText(error.message()))};
    } catch (const std::bad_alloc&) {
        return {false, QStringLiteral("%1: %2\n").arg(program, OutOfMemoryText())};
    }
}

QString RunReviewExport(const CommandLine& commandLine) {
    const QString& program = commandLine.program;
    try {
        // A table of another program is never replaced unasked.
        if (!commandLine.overwrite && QFileInfo(commandLine.target).exists()) {
            throw AppError(QStringLiteral("Die Datei %1 gibt es schon; sie wird nur mit "
                                          "--overwrite ersetzt. Nichts wurde geschrieben.")
                               .arg(QDir::toNativeSeparators(commandLine.target)));
        }
        // The database is opened only for reading, at its place in the data folder.
        const ReviewStore store(ReviewStore::DatabasePath(DataFolderPath()),
                                ReviewStore::Access::Read);
        ExportReviewLog(store, commandLine.target);
        // An empty string means success; any text is the error line for standard error.
        return QString();
    } catch (const AppError& error) {
        return QStringLiteral("%1: %2\n").arg(program, ErrorReportText(error.message()));
    } catch (const std::bad_alloc&) {
        return QStringLiteral("%1: %2\n").arg(program, OutOfMemoryText());
    }
}
