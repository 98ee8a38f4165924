#pragma once
// What the program is asked to do on its command line: show its help or its
// version on the terminal, refuse an unknown option, convert a list file or
// export the learning history without a window, or start with the list files
// named.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, Help, Version, Fail, Convert, ExportReviews };
    Action action = Action::Run;
    // Run: the list files to load, as absolute paths, in the order given.
    QStringList files;
    // Convert: the file read and the file written. ExportReviews: the CSV
    // file written, in `target`.
    QString source;
    QString target;
    // Convert and ExportReviews: an existing target is replaced (--overwrite).
    bool overwrite = false;
    // Convert: the character parting the cells of a table as text
    // (--separator); null to find it from the rows.
    QChar separator;
    // The program's name as called, for messages.
    QString program;
    // Help and Version: the text for standard output; Fail: the message for
    // standard error. Each ends with a line feed.
    QString output;
    int exitCode = 0;
};

// `arguments` as the program received them, its own name first.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& version);

// Converts `source` into `target` (Action::Convert). What goes to standard
// error, ending with a line feed: nothing when every row made a pair, the
// rows passed over with their reasons, or the German error; nothing is
// written then. `succeeded` tells the last two apart.
struct Conversion {
    bool succeeded = false;
    QString message;
};
Conversion RunConversion(const CommandLine& commandLine);

// Writes the review log of the learning database in the data folder to
// `target` (Action::ExportReviews); an existing file only with --overwrite.
// The empty text when it worked, otherwise
// the German message for standard error, ending with a line feed.
QString RunReviewExport(const CommandLine& commandLine);
