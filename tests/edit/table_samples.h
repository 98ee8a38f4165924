#pragma once
// Tables for the tests, shaped as the programs that write them do.

#include <QByteArray>

// Anki's export of notes as plain text with every header line: the
// identifier, note type, deck and tags beside the two fields, HTML in them.
inline const QByteArray kAnki =
    "#separator:tab\n"
    "#html:true\n"
    "#guid column:1\n"
    "#notetype column:2\n"
    "#deck column:3\n"
    "#tags column:6\n"
    "f>N9v6*xa#\tBasic\tFranz\xC3\xB6sisch\tle chat\tdie Katze\tTiere Lektion1\n"
    "Bq3%[lKt2u\tBasic\tFranz\xC3\xB6sisch\tle chien\tder <b>Hund</b>\tTiere\n"
    "c;Xj/8]sF1\tBasic (und umgekehrt)\tFranz\xC3\xB6sisch\tla maison\tdas Haus\t\n";

// A comma CSV without a byte-order mark, LF line ends, a quoted cell.
inline const QByteArray kCommaCsv =
    "English,German,Notes\n"
    "house,Haus,\n"
    "\"tree, old\",Baum,\"seen in \"\"the park\"\"\"\n"
    "dog,Hund,x\n";

// Excel's CSV with a "sep=" line, Windows-1252, CR LF.
inline const QByteArray kSepLine =
    "sep=;\r\n"
    "Deutsch;Englisch\r\n"
    "B\xE4r;bear\r\n"
    "Haus;house\r\n";

// Quizlet's export: term and definition parted by a tab, no language row,
// no line end after the last row.
inline const QByteArray kQuizlet = "Haus\thouse\nBaum\ttree\nHund\tdog";
