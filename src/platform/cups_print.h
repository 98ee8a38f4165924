#pragma once
// Printing through CUPS directly rather than through Qt's print engine,
// which drops a refused job without a word: the queue is asked first, the
// job's own answer is read, and the job is followed for a moment after, so
// every failure reaches the learner.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Throws the German print error naming `printer` when the queue is unknown,
// CUPS is not running, the queue is stopped or takes no jobs.
void CheckPrinter(const QString& printer);

// What the print dialog chose, as the job's options.
struct PrintOptions {
    int copies = 1;
    bool collate = true;   // each copy whole before the next
    QString sides;         // "one-sided", "two-sided-long-edge", "two-sided-short-edge"
    QString pageRanges;    // "1-2,4"; empty: every page
    bool reverse = false;  // the last page first
    // Further choices of the dialog's CUPS pages (pages per sheet, odd or
    // even pages, ...), name and value by turns; the above win over them.
    QStringList more;
};

// Sends a PDF document to the queue as one job. Throws the German print
// error with the reason when the job is not taken; else its number.
int SendPdfToPrinter(const QString& printer, const QString& title, const QByteArray& pdf,
                     const PrintOptions& options);

// "Der Test kann nicht auf dem Drucker "%1" gedruckt werden. %2"
QString PrintErrorText(const QString& printer, const QString& reason);

// Where a job stands.
struct JobState {
    enum class Kind { Waiting, Held, Stopped, Done, Aborted, Cancelled, Unknown };
    Kind kind = Kind::Unknown;
    QString reason;  // the printer's own message, or what CUPS says
};

// The job's state now.
JobState JobStateOf(int job);

// Asks for the job's state until it is held, stopped or over, at most
// `milliseconds` long.
JobState FollowJob(int job, int milliseconds);

// The learner's note on a job sent to `printer`: "Auftrag 12 an „Lehrerzimmer“
// gesendet." and so on, with the reason where it did not go through.
QString JobReport(const QString& printer, int job, const JobState& state);

// True for a state the learner must hear about as a failure.
bool JobFailed(const JobState& state);
