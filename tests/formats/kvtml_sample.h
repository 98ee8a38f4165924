#pragma once
// A KVTML file for the tests (kept out of the test's own source, where moc
// would stumble over the raw string).

#include <QByteArray>

// A KVTML file as the KDE trainers write it, with what a reader must pass
// over: lessons, word types, an entry without its second text, an empty
// entry, a comment, a third language with words of its own.
inline const QByteArray kKvtml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
 <information>
  <generator>trainer 1.0</generator>
  <title>Tiere</title>
 </information>
 <identifiers>
  <identifier id="0">
   <name>Deutsch</name>
   <locale>de</locale>
  </identifier>
  <identifier id="1">
   <name></name>
   <locale>fr</locale>
  </identifier>
  <identifier id="2">
   <name>Russisch</name>
   <locale>ru</locale>
  </identifier>
 </identifiers>
 <entries>
  <entry id="0">
   <translation id="0">
    <text>Bär</text>
    <comment>ein Tier</comment>
   </translation>
   <translation id="1">
    <text>ours &amp; "brun"</text>
   </translation>
   <translation id="2">
    <text>медведь</text>
   </translation>
  </entry>
  <entry id="1">
   <translation id="0">
    <text>Katze</text>
   </translation>
  </entry>
  <entry id="2"/>
  <!-- a pair in a CDATA section -->
  <entry id="3">
   <translation id="1"><text>chien</text></translation>
   <translation id="0"><text><![CDATA[Hund <groß>]]></text></translation>
   <wordtype>noun</wordtype>
  </entry>
 </entries>
 <lessons>
  <container>
   <name>Lektion 1</name>
   <entry id="0"/>
   <entry id="3"/>
  </container>
 </lessons>
 <wordtypes>
  <container><name>Substantiv</name></container>
 </wordtypes>
</kvtml>
)";
