#pragma once
// What the program is asked to do on its command line: show its help or its
// version on the terminal, refuse an unknown option, convert a list file or
// export the learning history or fit the scheduler's weights without a
// window, or start with the list files
// named.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, Help, Version, Fail, Convert, ExportReviews, OptimizeParameters };
    Action action = Action::Run;
    // Run: the list files to load, as absolute paths, in the order given.
    QStringList files;
    // Convert: the file read and the file written. ExportReviews: the CSV
    // file written, in `target`.
    QString source;
    QString target;
    // Convert and ExportReviews: an existing target is replaced (--overwrite).
    bool overwrite = false;
    // OptimizeParameters: the log read in `source` (empty: the learner's
    // own), and whether the weights are kept in the database (--apply).
    bool apply = false;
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

// Fits the scheduler's weights (Action::OptimizeParameters) to the log in
// `source` or, with --apply and no file, to the learner's own log, and keeps
// them with --apply. Standard output: the 21 weights comma-separated, a line
// feed after them; standard error: the log loss before and after, or the
// German error (exit code 1, nothing on standard output).
struct ParameterRun {
    int exitCode = 0;
    QString output;
    QString message;
};
ParameterRun RunParameterOptimization(const CommandLine& commandLine);
