#pragma once
// A KVTML file for the tests (kept out of the test's own source, where moc
// would stumble over the raw string).

#include <QByteArray>

// Shaped as Parley writes it: three languages, two lessons, grades, a
// comment, word types, and an entry without its German word.
inline const QByteArray kParley = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
 <information>
  <generator>Parley 1.1</generator>
  <title>Tiere &amp; Pflanzen</title>
  <author>Erika Muster</author>
 </information>
 <identifiers>
  <identifier id="0">
   <name>Deutsch</name>
   <locale>de</locale>
  </identifier>
  <identifier id="1">
   <name>Englisch</name>
   <locale>en</locale>
  </identifier>
  <identifier id="2">
   <name>Französisch</name>
   <locale>fr</locale>
  </identifier>
 </identifiers>
 <entries>
  <entry id="0">
   <translation id="0">
    <text>Hund</text>
    <comment>bellt</comment>
   </translation>
   <translation id="1">
    <text>dog</text>
    <grade>
     <currentgrade>3</currentgrade>
     <count>4</count>
    </grade>
   </translation>
   <translation id="2">
    <text>chien</text>
   </translation>
  </entry>
  <entry id="1">
   <translation id="1">
    <text>tree</text>
   </translation>
   <translation id="2">
    <text>arbre</text>
   </translation>
  </entry>
  <entry id="2">
   <translation id="0">
    <text>Katze</text>
   </translation>
   <translation id="1">
    <text>cat</text>
   </translation>
  </entry>
  <entry id="3">
   <translation id="0">
    <text>Rose</text>
   </translation>
   <translation id="1">
    <text>rose</text>
   </translation>
   <translation id="2">
    <text>rose</text>
   </translation>
  </entry>
 </entries>
 <lessons>
  <container>
   <name>Tiere</name>
   <inpractice>true</inpractice>
   <entry id="0"/>
   <entry id="1"/>
   <entry id="2"/>
  </container>
  <container>
   <name>Pflanzen</name>
   <inpractice>true</inpractice>
   <entry id="3"/>
  </container>
 </lessons>
 <wordtypes>
  <container>
   <name>Substantiv</name>
   <specialwordtype>noun</specialwordtype>
   <entry id="0"/>
   <entry id="2"/>
  </container>
 </wordtypes>
</kvtml>
)";
