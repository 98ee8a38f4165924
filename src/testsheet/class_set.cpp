/*
 * Builds the class set. VersionsOf gives either the one sheet or versions A and B, with B's words
 * and answers reordered by a seeded shuffle. LayOutClassSet lays out every test, then every key,
 * and Append joins their pages into one document, recording where each part starts and how many
 * pages it has. PrintedPages copies pages back out through those records, and ClassSetPartNames
 * repeats LayOutClassSet's names and order without laying anything out.
 */
#include "testsheet/class_set.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/text.h"
#include "testsheet/answer_key.h"
#include "testsheet/paper_sheet.h"

namespace {

const char* const kVersionA = "Version A";
const char* const kVersionB = "Version B";

// FNV-1a over the text's bytes, continuing from `hash`, so the heading and every word chain into
// one seed.
std::uint64_t Fnv1a(std::uint64_t hash, const Text& text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    // A separator, so "ab","c" and "a","bc" differ.
    hash ^= 0xFFU;
    hash *= 1099511628211ULL;
    return hash;
}

// splitmix64: small, and the same on every machine and library.
std::uint64_t Next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void Append(ClassSetPaper& set, PaperDocument part, const Text& name, bool key) {
    // The first part's format and title become the document's.
    if (set.document.pages.empty()) {
        set.document.format = part.format;
        set.document.title = part.title;
    }
    // The part starts after the pages already there: a 2-page test followed by a 1-page key gives
    // the key firstPage 2 and pageCount 1.
    set.parts.push_back({name, set.document.pages.size(), part.pages.size(), key});
    for (PaperPage& page : part.pages) {
        set.document.pages.push_back(std::move(page));
    }
}

// A part's name: the version's ("Test" for the one test) or its key's.
Text PartName(const Text& version, bool key) {
    if (key) {
        const Text name = FromQString(QStringLiteral("Lösungsbogen"));
        return version.empty() ? name : name + " " + version;
    }
    return version.empty() ? Text("Test") : version;
}

}  // namespace

std::vector<std::size_t> VersionBOrder(const Sheet& sheet) {
    std::vector<std::size_t> order(sheet.words.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::uint64_t state = Fnv1a(14695981039346656037ULL, sheet.heading);
    for (const Text& word : sheet.words) {
        state = Fnv1a(state, word);
    }
    // Fisher-Yates from the end: position i - 1 swaps with one of positions 0 to i - 1.
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[Next(state) % i]);
    }
    // If the shuffle left A's order, rotating by one changes it: 0,1,2 becomes 1,2,0.
    if (order.size() > 1 && std::is_sorted(order.begin(), order.end())) {
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    return order;
}

std::vector<Sheet> VersionsOf(const Sheet& sheet, bool twoVersions) {
    if (!twoVersions) {
        return {sheet};
    }
    Sheet a = sheet;
    a.version = kVersionA;
    Sheet b = sheet;
    b.version = kVersionB;
    b.words.clear();
    b.answers.clear();
    for (const std::size_t i : VersionBOrder(sheet)) {
        b.words.push_back(sheet.words[i]);
        // Missing answers become empty, so B has one answer per word.
        b.answers.push_back(i < sheet.answers.size() ? sheet.answers[i] : Text());
    }
    return {a, b};
}

ClassSetPaper LayOutClassSet(const Sheet& sheet, const ClassSetOptions& options,
                             const PaperFormat& format, TextMeasure& measure) {
    ClassSetPaper set;
    const std::vector<Sheet> versions = VersionsOf(sheet, options.twoVersions);
    for (const Sheet& version : versions) {
        Append(set, LayOutPaperSheet(version, format, measure), PartName(version.version, false),
               false);
    }
    if (options.answerKey) {
        for (const Sheet& version : versions) {
            Append(set, LayOutAnswerKey(version, format, measure), PartName(version.version, true),
                   true);
        }
    }
    return set;
}

std::vector<Text> ClassSetPartNames(const Sheet& sheet, const ClassSetOptions& options) {
    // With one version its own name is used, matching VersionsOf, which keeps the sheet as it is.
    const std::vector<Text> versions = options.twoVersions ? std::vector<Text>{kVersionA, kVersionB}
                                                           : std::vector<Text>{sheet.version};
    std::vector<Text> names;
    for (const Text& version : versions) {
        names.push_back(PartName(version, false));
    }
    if (options.answerKey) {
        for (const Text& version : versions) {
            names.push_back(PartName(version, true));
        }
    }
    return names;
}

PaperDocument PrintedPages(const ClassSetPaper& set, int copies) {
    PaperDocument printed;
    printed.format = set.document.format;
    printed.title = set.document.title;
    std::vector<const PaperPart*> tests;
    std::vector<const PaperPart*> keys;
    for (const PaperPart& part : set.parts) {
        (part.key ? keys : tests).push_back(&part);
    }
    const auto add = [&](const PaperPart& part) {
        for (std::size_t p = 0; p < part.pageCount; ++p) {
            printed.pages.push_back(set.document.pages[part.firstPage + p]);
        }
    };
    // Each version at least once, so even a single copy shows them all.
    const std::size_t count = std::max(static_cast<std::size_t>(std::max(copies, 1)), tests.size());
    // With no tests nothing is added, and the modulo never divides by zero.
    for (std::size_t copy = 0; copy < count && !tests.empty(); ++copy) {
        add(*tests[copy % tests.size()]);
    }
    for (const PaperPart* key : keys) {
        add(*key);
    }
    return printed;
}
