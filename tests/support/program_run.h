#pragma once
// Runs the program itself (PAUKOMAT_PROGRAM, defined by the test's target)
// as from a terminal without a display, for what it answers without a
// window.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct Finished {
    int exitCode = -1;
    QString err;
    QString out;
};

inline Finished RunProgram(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PAUKOMAT_PROGRAM), arguments);
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError()),
            QString::fromUtf8(program.readAllStandardOutput())};
}
