#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <new>

#include "app/data_folder.h"
#include "learn/review_export.h"
#include "learn/review_store.h"
#include "lists/list_formats.h"
#include "platform/clock.h"
#include "platform/errors.h"

namespace {

// The texts are our own, not the parser's: they must be German also where
// Qt's translations are missing, and no application object exists yet.
QString HelpText(const QString& program) {
    return QStringLiteral(
               "Aufruf: %1 [Optionen] [Datei ...]\n"
               "       %1 --convert QUELLE ZIEL\n"
               "       %1 --export-reviews DATEI.csv\n"
               "Paukomat, ein Vokabeltrainer. Die angegebenen Vokabeldateien (.pauko1, .pauko,\n"
               "KVTML, CSV oder TSV) werden nach dem Start nacheinander geladen, wie mit\n"
               "\"Vokabeldatei laden\".\n"
               "\n"
               "Optionen:\n"
               "  -h, --help             Zeigt diese Hilfe an.\n"
               "  -v, --version          Zeigt die Versionsnummer an.\n"
               "  --convert QUELLE ZIEL  Wandelt die Vokabeldatei QUELLE in das Format um, das\n"
               "                         die Endung von ZIEL nennt (.pauko1, .pauko, .kvtml,\n"
               "                         .csv oder .tsv), und schreibt sie nach ZIEL, ohne ein\n"
               "                         Fenster zu öffnen.\n"
               "  --export-reviews DATEI.csv\n"
               "                         Schreibt den ganzen Lernverlauf (jede Antwort im\n"
               "                         Lernmodus) als CSV-Datei mit den Spalten card_id,\n"
               "                         review_time, review_rating, review_state und\n"
               "                         review_duration nach DATEI.csv, ohne ein Fenster\n"
               "                         zu öffnen.\n"
               "\n"
               "Argumente:\n"
               "  Datei                  Eine Vokabeldatei, die beim Start geladen wird.\n")
        .arg(program);
}

QString OptionWithDashes(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& version) {
    const QString program =
        arguments.isEmpty() ? QStringLiteral("paukomat") : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption convert(QStringLiteral("convert"));
    parser.addOption(help);
    parser.addOption(showVersion);
    parser.addOption(convert);
    const QCommandLineOption exportReviews(QStringLiteral("export-reviews"));
    parser.addOption(exportReviews);

    CommandLine result;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString what = unknown.isEmpty()
                                 ? QStringLiteral("Ungültige Angabe auf der Befehlszeile.")
                                 : QStringLiteral("Unbekannte Option \"%1\".")
                                       .arg(OptionWithDashes(unknown.first()));
        result.action = CommandLine::Action::Fail;
        result.output = QStringLiteral("%1: %2\nMehr dazu mit: %1 --help\n").arg(program, what);
        result.exitCode = 1;
        return result;
    }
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
        if (files.size() != 2) {
            result.action = CommandLine::Action::Fail;
            result.output = QStringLiteral(
                                "%1: --convert braucht genau zwei Dateien, QUELLE und ZIEL.\n"
                                "Mehr dazu mit: %1 --help\n")
                                .arg(program);
            result.exitCode = 1;
            return result;
        }
        result.action = CommandLine::Action::Convert;
        result.program = program;
        result.source = files[0];
        result.target = files[1];
        return result;
    }
    if (parser.isSet(exportReviews)) {
        const QStringList files = parser.positionalArguments();
        if (files.size() != 1) {
            result.action = CommandLine::Action::Fail;
            result.output = QStringLiteral(
                                "%1: --export-reviews braucht genau eine Datei, DATEI.csv.\n"
                                "Mehr dazu mit: %1 --help\n")
                                .arg(program);
            result.exitCode = 1;
            return result;
        }
        result.action = CommandLine::Action::ExportReviews;
        result.program = program;
        result.target = files[0];
        return result;
    }
    for (const QString& file : parser.positionalArguments()) {
        result.files << QFileInfo(file).absoluteFilePath();
    }
    return result;
}

QString RunConversion(const CommandLine& commandLine) {
    const QString& program = commandLine.program;
    try {
        ConvertListFile(commandLine.source, commandLine.target, TimeOfDayText());
        return QString();
    } catch (const AppError& error) {
        return QStringLiteral("%1: %2\n").arg(program, ErrorReportText(error.message()));
    } catch (const std::bad_alloc&) {
        return QStringLiteral("%1: %2\n").arg(program, OutOfMemoryText());
    }
}

QString RunReviewExport(const CommandLine& commandLine) {
    const QString& program = commandLine.program;
    try {
        const ReviewStore store(ReviewStore::DatabasePath(DataFolderPath()),
                                ReviewStore::Access::Read);
        ExportReviewLog(store, commandLine.target);
        return QString();
    } catch (const AppError& error) {
        return QStringLiteral("%1: %2\n").arg(program, ErrorReportText(error.message()));
    } catch (const std::bad_alloc&) {
        return QStringLiteral("%1: %2\n").arg(program, OutOfMemoryText());
    }
}
