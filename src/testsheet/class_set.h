#pragma once
// A test for a class on paper: the test once or as versions A and B (the
// same words in another order), an answer key per version when asked for,
// and the pages as they come out of the printer for a number of pupils.

#include <cstddef>
#include <vector>

#include "platform/paper.h"
#include "testsheet/sheet.h"

struct ClassSetOptions {
    bool twoVersions = false;  // "A und B Version erzeugen"
    bool answerKey = false;    // "Lösungsbogen erzeugen"
    int pupils = 0;            // "Anzahl der Schüler"; 0 or less: not given
};

// The order of version B as positions in version A: the same words shuffled
// with a seed made from the test's heading and words, so the same test
// always gives the same B; never A's order when there are two words or more.
std::vector<std::size_t> VersionBOrder(const Sheet& sheet);

// The test once, or versions A and B marked "Version A" and "Version B".
std::vector<Sheet> VersionsOf(const Sheet& sheet, bool twoVersions);

// A run of pages that belongs together: one version or one key.
struct PaperPart {
    Text name;  // "Version A", "Lösungsbogen Version B", "Test", ...
    std::size_t firstPage = 0;
    std::size_t pageCount = 0;
    bool key = false;
};

struct ClassSetPaper {
    PaperDocument document;  // the versions, then the keys; each part on new pages
    std::vector<PaperPart> parts;
};

ClassSetPaper LayOutClassSet(const Sheet& sheet, const ClassSetOptions& options,
                             const PaperFormat& format, TextMeasure& measure);
// The names of the parts LayOutClassSet makes, in its order, without
// laying anything out (for a menu of them).
std::vector<Text> ClassSetPartNames(const Sheet& sheet, const ClassSetOptions& options);

// The pages as printed for `copies` pupils: a whole test per pupil,
// alternating the versions A, B, A, ..., then each key once. Every version
// comes at least once, also for a single copy.
PaperDocument PrintedPages(const ClassSetPaper& set, int copies);

// More than the plain test: versions or keys.
inline bool IsClassSet(const ClassSetOptions& options) {
    return options.twoVersions || options.answerKey;
}
