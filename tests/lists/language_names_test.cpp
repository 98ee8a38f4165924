/*
 * Checks how language names and codes, as files and learners write them, map to the program's
 * German name and to a two-letter code. Each row of programName pins both the name and the code
 * for one text; where no language is recognised, the text comes back as written with an empty
 * code. IsLanguageCode and IsKnownLanguageName are checked apart, as yes-or-no tests on a single
 * text.
 */
#include <QTest>

#include "lists/language_names.h"
#include "test_main.h"

class LanguageNamesTest : public QObject {
    Q_OBJECT
  private slots:
    // What files and learners write, and the name the program gives it.
    void programName_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("the program's own name") << "Deutsch"
                                                << "Deutsch"
                                                << "de";
        // A bare code in any case, or with a region after "_" or "-", gives the language of its
        // first two letters.
        QTest::newRow("a code") << "de"
                                << "Deutsch"
                                << "de";
        QTest::newRow("a code in capitals") << "EN"
                                            << "Englisch"
                                            << "en";
        QTest::newRow("a code with a region") << "pt_BR"
                                              << "Portugiesisch"
                                              << "pt";
        QTest::newRow("a code with a region, hyphen") << "en-US"
                                                      << "Englisch"
                                                      << "en";
        // English names and lower-case German names are both recognised, and blanks around the
        // text are dropped first.
        QTest::newRow("an English name") << "English"
                                         << "Englisch"
                                         << "en";
        QTest::newRow("a German name in lower case") << "spanisch"
                                                     << "Spanisch"
                                                     << "es";
        QTest::newRow("blanks around") << "  Italian "
                                       << "Italienisch"
                                       << "it";
        // Built from UTF-8 so the QString holds the real character; its case is ignored as well.
        QTest::newRow("an umlaut")
            << QString::fromUtf8("französisch") << QString::fromUtf8("Französisch") << "fr";
        // A second name of a language keeps its own spelling yet gets that language's code.
        QTest::newRow("a second name of a language")
            << QString::fromUtf8("Holländisch") << QString::fromUtf8("Holländisch") << "nl";
        // Altgriechisch ends in a known name but gets no code, so matching goes by the whole text,
        // not its ending.
        QTest::newRow("not Greek") << "Altgriechisch"
                                   << "Altgriechisch"
                                   << "";
        // A bracketed variant keeps the text apart with no code, although IsKnownLanguageName
        // below accepts such a text.
        QTest::newRow("a variant stays apart") << "Englisch (USA)"
                                               << "Englisch (USA)"
                                               << "";
        QTest::newRow("an unknown name as written") << "Klingonisch"
                                                    << "Klingonisch"
                                                    << "";
        QTest::newRow("an unknown code as written") << "xx"
                                                    << "xx"
                                                    << "";
        // A code-like word joined by a semicolon is no code.
        QTest::newRow("a word, not a code") << "no;no"
                                            << "no;no"
                                            << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void programName() {
        QFETCH(QString, written);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(ProgramLanguageName(written), name);
        QCOMPARE(LanguageCode(written), code);
    }

    void codesAndNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("name");
        QTest::newRow("code") << "es" << true << false;
        QTest::newRow("code with region") << "de_AT" << true << false;
        QTest::newRow("no language's code") << "qq" << false << false;
        QTest::newRow("a three-letter word") << "der" << false << false;
        QTest::newRow("name") << "Dutch" << false << true;
        // A known name followed by a bracketed variant or by " - " and a variant counts as a name;
        // a longer word that only begins with a name does not.
        QTest::newRow("name with variant") << "Deutsch (Schweiz)" << false << true;
        QTest::newRow("name with variant, hyphen") << "English - US" << false << true;
        QTest::newRow("a word starting like a name") << "Englischlehrer" << false << false;
    }
    void codesAndNames() {
        QFETCH(QString, text);
        QFETCH(bool, code);
        QFETCH(bool, name);
        QCOMPARE(IsLanguageCode(text), code);
        QCOMPARE(IsKnownLanguageName(text), name);
    }
};

PAUKOMAT_TEST_MAIN(LanguageNamesTest)
#include "language_names_test.moc"
