#pragma once
// The printer, paper and number of copies last chosen for a test sheet,
// kept across runs in a file of their own beside the settings file.

#include <QString>

struct PrinterChoice {
    QString printer;  // a queue's name; empty: none chosen yet
    QString paper;    // the paper's key ("A4", "Letter"); empty: the locale's
    int copies = 1;
};

// "drucker.ini" in the data folder.
QString PrinterChoicePath(const QString& dataFolder);

// What the file holds; a missing or damaged file, or a line not understood,
// gives the defaults for what it lacks.
PrinterChoice ReadPrinterChoice(const QString& path);

// Replaces the file as a whole (WriteTextFile), creating the data folder
// when there is none; throws the create error when it cannot be written.
void WritePrinterChoice(const QString& path, const PrinterChoice& choice);
