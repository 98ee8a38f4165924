// The entries of a large KVTML file are read in pieces, several at once;
// whatever the file holds, the outcome must be that of reading it front to
// back in one pass.

#include <QTest>
#include <string>

#include "formats/kvtml_file.h"
#include "formats/kvtml_pieces.h"
#include "platform/errors.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// The count also sets the expected number of pairs in most cases below.
constexpr int kEntries = 12000;  // some 1.3 MB of entries

// `entryAt(i)` is the text of entry i, on a line of its own; `identifiers`
// replaces the two usual languages, `doctype` comes before the root.
template <typename EntryAt>
std::string Document(EntryAt entryAt, const std::string& identifiers = {},
                     const std::string& doctype = {}) {
    // A given doctype sits between the XML declaration and the root element.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype + "<kvtml version=\"2.0\">\n";
    // By default language 0 has a name and language 1 only a locale; skip texts still call
    // language 1 "Englisch".
    const std::string names =
        identifiers.empty()
            ? " <identifiers>\n  <identifier id=\"0\"><name>Deutsch</name></identifier>\n"
              "  <identifier id=\"1\"><locale>en</locale></identifier>\n </identifiers>\n"
            : identifiers;
    // Entries are written one per line, so entry i sits on line i + 8 of the document.
    out += names + " <entries>\n";
    for (int i = 0; i < kEntries; ++i) {
        out += entryAt(i) + "\n";
    }
    // The lessons after the entries refer to an entry, so the reading must not take their "entry"
    // element as a word pair.
    out += " </entries>\n <lessons><container><entry id=\"1\"/></container></lessons>\n</kvtml>\n";
    return out;
}

// An entry with the given id and the words of languages 0 and 1.
std::string Entry(int i, const std::string& first, const std::string& second) {
    return "  <entry id=\"" + std::to_string(i) + "\"><translation id=\"0\"><text>" + first +
           "</text></translation><translation id=\"1\"><text>" + second +
           "</text></translation></entry>";
}

// Each word carries its number, so any lost, doubled or reordered entry changes the word lists
// compared.
std::string Plain(int i) {
    return Entry(i,
                 "Stra\xC3\x9F"
                 "enbahn " +
                     std::to_string(i),
                 "tram " + std::to_string(i));
}

struct Outcome {
    ImportedList list;
    QStringList skipped;
    QString error;
};

// Either reading ends here with the list, the skip texts or the error message, so every outcome
// can be compared field by field.
Outcome Read(std::string bytes) {
    Outcome outcome;
    try {
        TablePlan plan = ReadKvtml(QStringLiteral("gross.kvtml"), bytes);
        outcome.list = std::move(plan.list);
        for (const SkippedRow& row : plan.skipped) {
            outcome.skipped << SkippedRowText(row);
        }
    } catch (const AppError& e) {
        outcome.error = e.message();
    }
    return outcome;
}

// The same document with a comment among its entries, which one pass reads
// alike but no reading in pieces takes on.
std::string OnePassOnly(std::string document) {
    // The first " </entries>" is taken; in the case with a second list this is the one in the
    // middle.
    const std::size_t close = document.find(" </entries>");
    return document.insert(close, "<!-- -->");
}

}  // namespace

class KvtmlPiecesTest : public QObject {
    Q_OBJECT
  private slots:
    void readsAsOnePassDoes_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<QString>("error");
        // The entries skipped: how many, and the text of the first.
        QTest::addColumn<int>("skips");
        QTest::addColumn<QString>("firstSkip");
        // Defaults mean no error expected and no entry skipped.
        const auto row = [](const char* name, const std::string& document, int pairs,
                            const QString& error = {}, int skips = 0,
                            const QString& firstSkip = {}) {
            QTest::newRow(name) << QByteArray::fromStdString(document) << pairs << error << skips
                                << firstSkip;
        };
        // Ends the skip text of a word that cannot be stored.
        const QString unheld =
            "\" enthält Zeichen, die Paukomat nicht speichern kann (nur westeuropäische "
            "Schrift).";
        row("plain", Document(Plain), kEntries);
        // Entities and a numeric character reference must be resolved the same way in either
        // reading.
        row("entities and a character reference", Document([](int i) {
                return Entry(i, "Katze &amp; Hund &#233;" + std::to_string(i), "cat &lt; dog");
            }),
            kEntries);
        // Escaped text that looks like a comment, a closing angle or a processing instruction is
        // only words.
        row("marks of markup in the words", Document([](int i) {
                return Entry(i, "Wie geht's? Gut! -&gt; &lt;!-- " + std::to_string(i),
                             "fine?! &lt;?x");
            }),
            kEntries);
        // A CDATA section holding "</entry>" must not end the entry it stands in.
        row("CDATA near the end", Document([](int i) {
                return i == kEntries - 5 ? Entry(i, "<![CDATA[a</entry>b]]>", "x") : Plain(i);
            }),
            kEntries);
        // Of 12000 entries, 4000 have both words, 4000 lack the first and are skipped, and 4000
        // hold only language 2 and are not listed among the skips.
        row("entries without a text or with another language", Document([](int i) {
                return i % 3 == 0   ? Entry(i, "", "leer")
                       : i % 3 == 1 ? Plain(i)
                                    : "  <entry><translation id=\"2\"><text>x</text>"
                                      "</translation></entry>";
            }),
            kEntries / 3, {}, kEntries / 3,
            QStringLiteral("Eintrag 1: Das Wort der Sprache \"Deutsch\" fehlt."));
        // With no pair at all the file is refused, and the message lists the first entry that
        // failed.
        row("no entry with both words", Document([](int i) { return Entry(i, "Wort", ""); }), 0,
            QStringLiteral("Keiner ihrer Einträge ergibt ein Wortpaar:\n  Eintrag 1: Das Wort "
                           "der Sprache \"Englisch\" fehlt.\n"));
        // Identifiers listed in reverse order of their ids must still map to the right
        // translations.
        row("languages with ids of their own",
            Document(Plain,
                     " <identifiers><identifier id=\"1\"><name>A</name></identifier>"
                     "<identifier id=\"0\"><name>B</name></identifier></identifiers>\n"),
            kEntries);
        // An entity declared in the document's own doctype must be expanded.
        row("an entity of the document's own",
            Document([](int i) { return Entry(i, "&wort;", std::to_string(i)); }, {},
                     "<!DOCTYPE kvtml [<!ENTITY wort \"Wort\">]>\n"),
            kEntries);
        // The first translation has no id and gets "0" from the doctype's default.
        row("a default attribute of the document's own",
            Document(
                [](int i) {
                    return "  <entry><translation><text>w</text></translation>"
                           "<translation id=\"1\"><text>" +
                           std::to_string(i) + "</text></translation></entry>";
                },
                {}, "<!DOCTYPE kvtml [<!ATTLIST translation id CDATA \"0\">]>\n"),
            kEntries);
        // The outer entry holds its translations one level too deep.
        row("an entry holding another in the middle", Document([](int i) {
                // The outer entry is dropped and the inner one read, so one pair fewer loads.
                return i == kEntries / 2 ? "  <entry><entry></entry>" + Plain(i) + "</entry>"
                                         : Plain(i);
            }),
            kEntries - 1);
        // One pass stops at the end of the first list of entries.
        row("a second list of entries in the middle", Document([](int i) {
                // One pass ends at the first closing tag of the entries, so only entries 0 to 5999
                // load.
                return i == kEntries / 2 ? " </entries>\n <entries>\n" + Plain(i) : Plain(i);
            }),
            kEntries / 2);
        // Two words that cannot be stored are skipped; skip texts number entries from 1, so entry
        // index 100 is "Eintrag 101".
        row("words Windows-1252 lacks far apart, each skipped", Document([](int i) {
                return i == 100    ? Entry(i, "\xE7\x8C\xAB", "Katze")
                       : i == 9000 ? Entry(i, "\xD0\xB4\xD0\xBE\xD0\xBC", "Haus")
                                   : Plain(i);
            }),
            kEntries - 2, {}, 2, QStringLiteral("Eintrag 101: Das Wort \"\u732B") + unheld);
        row("a word Windows-1252 lacks near the end", Document([](int i) {
                return i == 9000 ? Entry(i, "Haus", "\xD0\xB4\xD0\xBE\xD0\xBC") : Plain(i);
            }),
            kEntries - 1, {}, 1,
            QStringLiteral("Eintrag 9001: Das Wort \"\u0434\u043E\u043C") + unheld);
        // The character reference for a line feed is shown as a space in the skip text.
        row("a line break near the end",
            Document([](int i) { return i == 9000 ? Entry(i, "zwei&#10;Zeilen", "x") : Plain(i); }),
            kEntries - 1, {}, 1,
            QStringLiteral("Eintrag 9001: Das Wort \"zwei Zeilen\" enthält einen Zeilenumbruch."));
        row("broken near the end",
            Document([](int i) { return i == 9000 ? Entry(i, "a</b>", "x") : Plain(i); }), 0,
            QStringLiteral("(Zeile %1)").arg(9000 + 8));
        row("broken near the start and near the end", Document([](int i) {
                return i == 10     ? Entry(i, "a<b", "x")
                       : i == 9000 ? Entry(i, "c</d>", "y")
                                   : Plain(i);
            }),
            0, QStringLiteral("(Zeile %1)").arg(10 + 8));
    }
    void readsAsOnePassDoes() {
        QFETCH(QByteArray, document);
        QFETCH(int, pairs);
        QFETCH(QString, error);
        QFETCH(int, skips);
        QFETCH(QString, firstSkip);
        const Outcome pieces = Read(document.toStdString());
        // The comment inserted before the entries makes this the one-pass reading to compare with.
        const Outcome onePass = Read(OnePassOnly(document.toStdString()));
        QCOMPARE(pieces.error, onePass.error);
        // An empty expected error is contained in any message, the empty one included.
        QVERIFY2(pieces.error.contains(error), qPrintable(pieces.error));
        QCOMPARE(static_cast<int>(pieces.list.firstWords.size()), pairs);
        QCOMPARE(pieces.list.firstLanguage, onePass.list.firstLanguage);
        QCOMPARE(pieces.list.secondLanguage, onePass.list.secondLanguage);
        QCOMPARE(pieces.list.firstWords, onePass.list.firstWords);
        QCOMPARE(pieces.list.secondWords, onePass.list.secondWords);
        QCOMPARE(pieces.skipped, onePass.skipped);
        QCOMPARE(static_cast<int>(pieces.skipped.size()), skips);
        // value(0) gives an empty string when nothing was skipped, matching the default of
        // firstSkip.
        QCOMPARE(pieces.skipped.value(0), firstSkip);
    }

    // The reading in pieces takes on what it reads as one pass does and
    // hands everything else back by its result, a file it would refuse
    // included: no refusal of its own, no exception.
    void piecesOnlyWhereOnePassAgrees_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("inPieces");
        const auto row = [](const char* name, const std::string& document, bool inPieces) {
            QTest::newRow(name) << QByteArray::fromStdString(document) << inPieces;
        };
        row("plain", Document(Plain), true);
        row("a comment among the entries", OnePassOnly(Document(Plain)), false);
        row("a word Windows-1252 lacks", Document([](int i) {
                return i == 9000 ? Entry(i, "\xD0\xB4\xD0\xBE\xD0\xBC", "Haus") : Plain(i);
            }),
            false);
        row("an entry missing a word",
            Document([](int i) { return i == 9000 ? Entry(i, "", "x") : Plain(i); }), false);
        row("broken", Document([](int i) { return i == 9000 ? Entry(i, "a</b>", "x") : Plain(i); }),
            false);
        row("a language name Windows-1252 lacks",
            Document(Plain,
                     " <identifiers><identifier id=\"0\"><name>\xE4\xB8\xAD</name></identifier>"
                     "<identifier id=\"1\"><name>B</name></identifier></identifiers>\n"),
            false);
        // A document without an XML declaration holding a single entry.
        row("small",
            "<kvtml><identifiers><identifier id=\"0\"><name>A</name></identifier>"
            "<identifier id=\"1\"><name>B</name></identifier></identifiers><entries>" +
                Plain(1) + "</entries></kvtml>",
            false);
    }
    void piecesOnlyWhereOnePassAgrees() {
        QFETCH(QByteArray, document);
        QFETCH(bool, inPieces);
        // No list means the file is handed back for reading in one pass, without an exception.
        const std::optional<ImportedList> list =
            ReadKvtmlInPieces(QStringLiteral("gross.kvtml"), document.toStdString());
        QCOMPARE(list.has_value(), inPieces);
        if (inPieces) {
            // Where it reads in pieces, the words must equal those of the full reading.
            QCOMPARE(list->firstWords, Read(document.toStdString()).list.firstWords);
        }
    }
};

PAUKOMAT_TEST_MAIN(KvtmlPiecesTest)
#include "kvtml_pieces_test.moc"
