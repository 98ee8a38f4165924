// Program start: the command line, the application object, Qt's own texts in
// German, the three windows in their order, the list files named on the
// command line, then the message loop until the main window closes.

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/command_line.h"
#include "app/windows.h"

int main(int argc, char** argv) {
    // Help, version, conversions, the export of the learning history, the
    // fit of the scheduler's weights and mistakes are answered before any
    // window exists, so they work on a terminal without a display too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine commandLine = ParseCommandLine(arguments, QStringLiteral(PAUKOMAT_VERSION));
    if (commandLine.action == CommandLine::Action::Convert) {
        const Conversion conversion = RunConversion(commandLine);
        std::fputs(conversion.message.toLocal8Bit().constData(), stderr);
        return conversion.succeeded ? 0 : 1;
    }
    if (commandLine.action == CommandLine::Action::ExportReviews) {
        // Qt's database drivers are plug-ins, found through an application
        // object; a display is still not needed.
        const QCoreApplication core(argc, argv);
        const QString error = RunReviewExport(commandLine);
        std::fputs(error.toLocal8Bit().constData(), stderr);
        return error.isEmpty() ? 0 : 1;
    }
    if (commandLine.action == CommandLine::Action::OptimizeParameters) {
        const QCoreApplication core(argc, argv);
        const ParameterRun run = RunParameterOptimization(commandLine);
        std::fputs(run.output.toLocal8Bit().constData(), stdout);
        std::fputs(run.message.toLocal8Bit().constData(), stderr);
        return run.exitCode;
    }
    if (commandLine.action != CommandLine::Action::Run) {
        std::FILE* out = commandLine.action == CommandLine::Action::Fail ? stderr : stdout;
        std::fputs(commandLine.output.toLocal8Bit().constData(), out);
        return commandLine.exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paukomat"));
    QApplication::setApplicationVersion(QStringLiteral(PAUKOMAT_VERSION));

    const ShownWindows shown;
    TForm1& form1 = shown.Main();
    // The files load once the window is up, with its settings applied.
    if (!commandLine.files.isEmpty()) {
        QTimer::singleShot(0, &form1,
                           [&form1, &commandLine] { form1.LoadStartFiles(commandLine.files); });
    }
    return QApplication::exec();
}
