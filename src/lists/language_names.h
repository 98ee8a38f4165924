// The languages the program knows by name: the German name it shows (as in
// the language boxes, "Deutsch"), the English name other programs write
// ("German") and the two-letter code of KVTML files and spreadsheets ("de").
#pragma once

#include <QString>
#include <QStringView>

// The name the program gives the language a file or a learner names by its
// German or English name or its code, in any letter case, with or without
// a region ("de", "DE-at", "english", "Englisch (USA)" are "Deutsch" and
// "Englisch"). A name it does not know comes back as written, trimmed.
QString ProgramLanguageName(QStringView nameOrCode);

// The two-letter code of a language the program knows by name or code
// ("Englisch" and "English" give "en"); empty for any other name.
QString LanguageCode(QStringView nameOrCode);

// A two-letter code of a known language, a region allowed ("pt_BR").
bool IsLanguageCode(QStringView text);

// A known language's German or English name, a region or variant allowed
// ("Deutsch (Schweiz)", "English - US").
bool IsKnownLanguageName(QStringView text);
