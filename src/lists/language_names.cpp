/*
 * Maps a language's German name, English name or two-letter code, in any letter case, to one row
 * of a fixed table. ByCode accepts a code with an optional region, and ByName accepts a full name
 * or, with variants, a name followed by a region. Find tries the code first and then only full
 * names. Rows with an empty code are second names of a language, and LanguageCode resolves them
 * through a row with a code that shares their English or German name.
 */
#include "lists/language_names.h"

#include <QRegularExpression>
#include <array>

namespace {

struct Language {
    const char* german;   // as the program shows it, UTF-8
    const char* english;  // lower case
    // Empty for a second name. Such a row is never found by ByCode, and LanguageCode takes the
    // code from a row with the same English or German name.
    const char* code;
};

// The languages learners pair most. The first four are the program's own
// language boxes.
constexpr std::array<Language, 52> kLanguages = {{
    {"Deutsch", "german", "de"},
    {"Englisch", "english", "en"},
    {"Spanisch", "spanish", "es"},
    {"Italienisch", "italian", "it"},
    {"Französisch", "french", "fr"},
    {"Latein", "latin", "la"},
    {"Portugiesisch", "portuguese", "pt"},
    {"Niederländisch", "dutch", "nl"},
    {"Russisch", "russian", "ru"},
    {"Polnisch", "polish", "pl"},
    {"Türkisch", "turkish", "tr"},
    {"Griechisch", "greek", "el"},
    {"Schwedisch", "swedish", "sv"},
    {"Dänisch", "danish", "da"},
    {"Norwegisch", "norwegian", "nb"},
    {"Norwegisch", "norwegian", "no"},
    {"Norwegisch", "norwegian", "nn"},
    {"Finnisch", "finnish", "fi"},
    {"Japanisch", "japanese", "ja"},
    {"Chinesisch", "chinese", "zh"},
    {"Tschechisch", "czech", "cs"},
    {"Slowakisch", "slovak", "sk"},
    {"Ungarisch", "hungarian", "hu"},
    {"Rumänisch", "romanian", "ro"},
    {"Bulgarisch", "bulgarian", "bg"},
    {"Ukrainisch", "ukrainian", "uk"},
    {"Arabisch", "arabic", "ar"},
    {"Hebräisch", "hebrew", "he"},
    {"Koreanisch", "korean", "ko"},
    {"Kroatisch", "croatian", "hr"},
    {"Serbisch", "serbian", "sr"},
    {"Slowenisch", "slovenian", "sl"},
    {"Estnisch", "estonian", "et"},
    {"Lettisch", "latvian", "lv"},
    {"Litauisch", "lithuanian", "lt"},
    {"Isländisch", "icelandic", "is"},
    {"Irisch", "irish", "ga"},
    {"Walisisch", "welsh", "cy"},
    {"Katalanisch", "catalan", "ca"},
    {"Baskisch", "basque", "eu"},
    {"Albanisch", "albanian", "sq"},
    {"Hindi", "hindi", "hi"},
    {"Persisch", "persian", "fa"},
    {"Indonesisch", "indonesian", "id"},
    {"Thailändisch", "thai", "th"},
    {"Vietnamesisch", "vietnamese", "vi"},
    {"Esperanto", "esperanto", "eo"},
    {"Holländisch", "dutch", ""},
    {"Altgriechisch", "ancient greek", ""},
    {"Schweizerdeutsch", "swiss german", ""},
    {"Chinesisch", "mandarin", ""},
    {"Französisch", "franzoesisch", ""},
}};

const Language* ByCode(QStringView text) {
    // Two letters, optionally followed by '-' or '_' and two to eight letters or digits: "DE-at"
    // lowered to "de-at" captures "de", while "deu" and "de-a" do not match.
    static const QRegularExpression code(QStringLiteral("^([a-z]{2})(?:[-_][a-z0-9]{2,8})?$"));
    const QRegularExpressionMatch match = code.match(text.trimmed().toString().toLower());
    if (!match.hasMatch()) {
        return nullptr;
    }
    const QByteArray two = match.captured(1).toLatin1();
    // The first row whose code equals the two captured letters wins; the empty codes of second
    // names never equal them.
    for (const Language& language : kLanguages) {
        if (two == language.code) {
            return &language;
        }
    }
    return nullptr;
}

// "Deutsch (Schweiz)", "English - US": a region or variant may follow a name.
bool NamesLanguage(const QString& lower, const QString& known) {
    // A prefix counts only when the character after it is not a letter, so "english - us" names
    // English and "deutschland" does not. The startsWith test guarantees lower is at least as long
    // as known, and equal length is taken by the first test.
    return lower == known || (lower.startsWith(known) && !lower.at(known.size()).isLetter());
}

const Language* ByName(QStringView text, bool variants) {
    const QString lower = text.trimmed().toString().toLower();
    if (lower.isEmpty()) {
        return nullptr;
    }
    // The exact names first, so "Altgriechisch" is not "Griechisch".
    for (const bool exact : {true, false}) {
        if (!exact && !variants) {
            break;
        }
        for (const Language& language : kLanguages) {
            // German names are lowered to match the lowered input, while English names are already
            // stored lower case. A name shared by several rows, such as "norwegisch", gives the
            // first of them, the row with "nb".
            for (const QString& known : {QString::fromUtf8(language.german).toLower(),
                                         QString::fromUtf8(language.english)}) {
                if (exact ? lower == known : NamesLanguage(lower, known)) {
                    return &language;
                }
            }
        }
    }
    return nullptr;
}

// A name with a region or variant ("Englisch (USA)") stays a language of
// its own.
const Language* Find(QStringView text) {
    // Names count here only when written in full, so "Englisch (USA)" finds nothing and
    // ProgramLanguageName returns it as written.
    if (const Language* language = ByCode(text)) {
        return language;
    }
    return ByName(text, false);
}

}  // namespace

QString ProgramLanguageName(QStringView nameOrCode) {
    if (const Language* language = Find(nameOrCode)) {
        return QString::fromUtf8(language->german);
    }
    return nameOrCode.trimmed().toString();
}

QString LanguageCode(QStringView nameOrCode) {
    const Language* language = Find(nameOrCode);
    if (language == nullptr) {
        return QString();
    }
    if (*language->code != '\0') {
        return QString::fromLatin1(language->code);
    }
    // A second name of a language with a code ("Holländisch" is Dutch,
    // "Mandarin" Chinese).
    for (const Language& main : kLanguages) {
        // For "mandarin" no row with a code has that English name, but "Chinesisch" matches the
        // German name and gives "zh". "franzoesisch" gives "fr" the same way.
        if (*main.code != '\0' && (qstrcmp(main.english, language->english) == 0 ||
                                   qstrcmp(main.german, language->german) == 0)) {
            return QString::fromLatin1(main.code);
        }
    }
    return QString();
}

bool IsLanguageCode(QStringView text) {
    return ByCode(text) != nullptr;
}

bool IsKnownLanguageName(QStringView text) {
    // Unlike Find, this also runs the prefix pass, so "Deutsch (Schweiz)" counts as known.
    return ByName(text, true) != nullptr;
}
