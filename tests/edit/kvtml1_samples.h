#pragma once
// KVTML 1.0 files for the tests, shaped as the older KDE trainers write
// them (kept out of the tests' own sources, where moc would stumble over
// the raw strings).

#include <QByteArray>

// As KWordQuiz writes it: the column titles and widths on the first
// entry's <o> and <t> only.
inline const QByteArray kKWordQuiz = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml SYSTEM "kvoctrain.dtd">
<kvtml encoding="UTF-8" generator="kwordquiz 0.9.2" cols="2" lines="3" font="Sans Serif,10,-1,5,50,0,0,0,0,0">
  <e>
    <o width="250" l="Deutsch">Haus</o>
    <t width="250" l="Englisch">house</t>
  </e>
  <e>
    <o>Baum</o>
    <t>tree</t>
  </e>
  <e>
    <o>Katze</o>
    <t>cat</t>
  </e>
</kvtml>
)";

// As KVocTrain writes it: languages as codes, a title and author, two
// lessons the entries name by number, grades and counts on a translation,
// a third language, and an entry whose English is missing.
inline const QByteArray kKVocTrain = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml SYSTEM "kvoctrain.dtd">
<!--
This is a machine generated file.
Be careful when editing here.
-->
<kvtml
 encoding="UTF-8"
 generator="kvoctrain v0.8.3"
 cols="3"
 lines="4"
 title="Tiere &amp; Bäume"
 author="Erika Muster">
 <lesson width="138">
  <desc no="1" query="1" current="1">Haustiere</desc>
  <desc no="2">Wald</desc>
 </lesson>
 <e m="1">
  <o width="194" l="de" q="o">Hund</o>
  <t width="189" l="en" g="3;2" c="4;1" d="1136070000;1135983600">dog</t>
  <t width="150" l="fr">chien</t>
 </e>
 <e m="2" s="1">
  <o>Baum</o>
  <t>tree</t>
  <t>arbre</t>
 </e>
 <e m="1">
  <o>Maus</o>
  <t/>
  <t>souris</t>
 </e>
 <e m="1">
  <o>Katze</o>
  <t g="1;0">cat</t>
 </e>
</kvtml>
)";
