#pragma once
// What the program is asked to do on its command line: show its help or its
// version on the terminal, refuse an unknown option, or start with the list
// files named.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    // Run: the list files to load, as absolute paths, in the order given.
    QStringList files;
    // Help and Version: the text for standard output; Fail: the message for
    // standard error. Each ends with a line feed.
    QString output;
    int exitCode = 0;
};

// `arguments` as the program received them, its own name first.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& version);
