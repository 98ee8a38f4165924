#pragma once
// What Anki puts in a field besides the word: sounds ("[sound:hund.mp3]"),
// cloze deletions ("{{c1::Hund::Tier}}") and HTML, also in an export without
// header lines that says so.

#include <QString>
#include <QStringView>
#include <vector>

#include <QStringList>

// The field without its sounds, cloze deletions as their answer ("Hund"),
// runs of blanks one blank; the field as it is when it holds none of them.
QString WithoutAnkiMarkup(QStringView field);

// Whether the fields are HTML as Anki writes it (tags such as <b>, <br>,
// <div>, <img ...> or entities such as &nbsp;), in a file without the header
// line that would say so.
bool LooksLikeAnkiHtml(const std::vector<QStringList>& rows);

// Every cell without Anki's markup, and as plain text where `html`; true
// when any cell changed.
bool CleanAnkiFields(std::vector<QStringList>& rows, bool html);
