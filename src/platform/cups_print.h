#pragma once
// Printing through CUPS directly rather than through Qt's print engine,
// which drops a refused job without a word: the queue is asked first, and
// the job's own answer is read, so every failure reaches the learner.

#include <QByteArray>
#include <QString>

// Throws the German print error naming `printer` when the queue is unknown,
// CUPS is not running, the queue is stopped or takes no jobs.
void CheckPrinter(const QString& printer);

// Sends a PDF document to the queue as one job of `copies` copies. Throws
// the German print error with the reason when the job is not taken.
void SendPdfToPrinter(const QString& printer, const QString& title, const QByteArray& pdf,
                      int copies);

// "Der Test kann nicht auf dem Drucker "%1" gedruckt werden. %2"
QString PrintErrorText(const QString& printer, const QString& reason);
