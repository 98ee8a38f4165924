/*
 * Keeps the last printer choice in a small text file of "key=value" lines. Reading takes each line
 * that starts with one of three fixed keys and keeps the rest of that line. Writing puts all three
 * lines back in a fixed order. A missing or unreadable file, and any line that matches no key,
 * leave the struct's defaults in place.
 */
#include "testsheet/printer_choice.h"

#include <QFileInfo>

#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/text.h"

namespace {

constexpr int kMostCopies = 999;

const Text kPrinterKey = "Drucker=";
const Text kPaperKey = "Papier=";
const Text kCopiesKey = "Kopien=";

// A line shorter than the key compares only its own characters, so it never matches.
bool StartsWith(const Text& line, const Text& key) {
    return line.compare(0, key.size(), key) == 0;
}

}  // namespace

QString PrinterChoicePath(const QString& dataFolder) {
    // No separator is added, so dataFolder must already end with one.
    return dataFolder + QStringLiteral("drucker.ini");
}

PrinterChoice ReadPrinterChoice(const QString& path) {
    PrinterChoice choice;
    if (!FileExists(path)) {
        return choice;
    }
    TextList lines;
    try {
        lines = ReadTextFile(path);
    } catch (const AppError&) {
        return choice;  // unreadable: the defaults, as before a first print
    }
    // A key that occurs twice takes the value from its last line.
    for (const Text& line : lines) {
        if (StartsWith(line, kPrinterKey)) {
            choice.printer = ToQString(line.substr(kPrinterKey.size()));
        } else if (StartsWith(line, kPaperKey)) {
            choice.paper = ToQString(line.substr(kPaperKey.size()));
        } else if (StartsWith(line, kCopiesKey)) {
            try {
                const int copies = StrToInt(line.substr(kCopiesKey.size()));
                // A count outside 1 to 999, such as 0 or 1000, keeps the value held before: one,
                // or the value from an earlier copies line.
                if (copies >= 1 && copies <= kMostCopies) {
                    choice.copies = copies;
                }
            } catch (const AppError&) {
                // not a number: one copy
            }
        }
    }
    return choice;
}

void WritePrinterChoice(const QString& path, const PrinterChoice& choice) {
    const QString folder = QFileInfo(path).path();
    if (!FolderExists(folder)) {
        CreateFolder(folder);
    }
    WriteTextFile(path,
                  {kPrinterKey + FromQString(choice.printer), kPaperKey + FromQString(choice.paper),
                   kCopiesKey + IntToStr(choice.copies)});
}
