#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// The texts are our own, not the parser's: they must be German also where
// Qt's translations are missing, and no application object exists yet.
QString HelpText(const QString& program) {
    return QStringLiteral(
               "Aufruf: %1 [Optionen] [Datei ...]\n"
               "Paukomat, ein Vokabeltrainer. Die angegebenen Vokabeldateien (.pauko1 oder\n"
               ".pauko) werden nach dem Start nacheinander geladen, wie mit \"Vokabeldatei "
               "laden\".\n"
               "\n"
               "Optionen:\n"
               "  -h, --help     Zeigt diese Hilfe an.\n"
               "  -v, --version  Zeigt die Versionsnummer an.\n"
               "\n"
               "Argumente:\n"
               "  Datei          Eine Vokabeldatei, die beim Start geladen wird.\n")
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
    parser.addOption(help);
    parser.addOption(showVersion);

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
    for (const QString& file : parser.positionalArguments()) {
        result.files << QFileInfo(file).absoluteFilePath();
    }
    return result;
}
