// A class set from the preview's menu, read back with the desktop's PDF
// tools page by page: saved as PDF the versions and keys once each, printed
// into a file a whole test per pupil and the keys last; without a print queue
// the offer of a PDF; a printer choice that cannot be kept only noted.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "class_set_fixture.h"
#include "lists/list_file.h"
#include "main_window_seams.h"
#include "test_main.h"
#include "testsheet/sheet_output.h"
#include "text_fixtures.h"

using Kind = ScriptedDialogs::Kind;

namespace {

const QStringList& kWords = kClassSetWords;

struct ClassFixture : ClassSetFixture {
    ClassFixture() {
        output().SetQueues([] { return QStringList{"Klassenraum"}; });
    }
    void Ask(bool twoVersions, bool key, int pupils) {
        ClassSetFixture::Ask(twoVersions, key);
        testDialog->ui->LabeledEdit4->setText(QString::number(pupils));
    }
};

QString Tool(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        QTest::qFail(qPrintable(program + " is missing (poppler-utils)"), __FILE__, __LINE__);
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        QTest::qFail(qPrintable(program + " failed"), __FILE__, __LINE__);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, as pdftotext reads it.
QStringList PageTexts(const QString& pdf) {
    const QRegularExpression pages("Pages:\\s+(\\d+)");
    const int count = pages.match(Tool("pdfinfo", {pdf})).captured(1).toInt();
    QStringList texts;
    for (int n = 1; n <= count; ++n) {
        const QString page = QString::number(n);
        texts << Tool("pdftotext", {"-layout", "-f", page, "-l", page, pdf, "-"});
    }
    return texts;
}

// "A", "B" or "T" for a test's page, "KA", "KB" or "K" for a key's.
QString PartOf(const QString& page) {
    const QString version = page.contains("Version A")   ? "A"
                            : page.contains("Version B") ? "B"
                                                         : "";
    if (page.contains(QString::fromUtf8("Lösungsbogen"))) {
        return "K" + version;
    }
    return version.isEmpty() ? "T" : version;
}

// The list's words in the order the page shows them; each only once.
QStringList WordOrder(const QString& page) {
    QList<std::pair<qsizetype, QString>> found;
    for (const QString& word : kWords) {
        const QRegularExpression alone("\\b" + word + "\\b");
        const qsizetype at = page.indexOf(alone);
        if (at >= 0) {
            found.append({at, word});
            if (page.indexOf(alone, at + 1) >= 0) {
                return {"twice: " + word};
            }
        }
    }
    std::sort(found.begin(), found.end());
    QStringList order;
    for (const auto& f : found) {
        order << f.second;
    }
    return order;
}

}  // namespace

class ClassPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void classSetInFiles_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("twoVersions");
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("pupils");
        QTest::addColumn<QStringList>("pages");
        for (bool print : {false, true}) {
            const char* how = print ? "printed into a file" : "saved";
            QTest::addRow("%s, plain", how) << print << false << false << 0 << QStringList{"T"};
            QTest::addRow("%s, A/B", how) << print << true << false << 0 << QStringList{"A", "B"};
            QTest::addRow("%s, key", how) << print << false << true << 0 << QStringList{"T", "K"};
            QTest::addRow("%s, A/B and keys", how)
                << print << true << true << 0 << QStringList{"A", "B", "KA", "KB"};
        }
        QTest::newRow("saved, 3 pupils, A/B and keys")
            << false << true << true << 3 << QStringList{"A", "B", "KA", "KB"};
        QTest::newRow("printed into a file, 3 pupils, A/B and keys")
            << true << true << true << 3 << QStringList{"A", "B", "A", "KA", "KB"};
        QTest::newRow("printed into a file, 2 pupils, key")
            << true << false << true << 2 << QStringList{"T", "T", "K"};
    }
    void classSetInFiles() {
        QFETCH(bool, print);
        QFETCH(bool, twoVersions);
        QFETCH(bool, key);
        QFETCH(int, pupils);
        QFETCH(QStringList, pages);
        ClassFixture f;
        f.Preview();
        f.Ask(twoVersions, key, pupils);
        const QString pdf = f.folder.path("klasse.pdf");
        if (print) {
            f.dialogs.AnswerPrint(pdf);
            f.output().Drucken1->trigger();
            // The pupils are the copies the dialog shows.
            const QString preset = f.dialogs.Texts(Kind::Print).isEmpty()
                                       ? QString()
                                       : f.dialogs.shown().front().caption;
            QVERIFY2(preset.endsWith("|" + QString::number(pupils > 0 ? pupils : 1)),
                     qPrintable(preset));
        } else {
            f.dialogs.AnswerSavePdf(pdf);
            f.output().AlsPDFspeichern1->trigger();
        }
        QVERIFY(f.dialogs.AllAnswersUsed());
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());

        const QStringList texts = PageTexts(pdf);
        QStringList parts;
        QMap<QString, QStringList> orders;
        for (const QString& page : texts) {
            parts << PartOf(page);
            QStringList order = WordOrder(page);
            // Every word once on each page, on a key beside its answer.
            QStringList sorted = order;
            sorted.sort();
            QStringList all = kWords;
            all.sort();
            QCOMPARE(sorted, all);
            if (parts.back().startsWith('K')) {
                for (const QString& word : kWords) {
                    const QRegularExpression row(word + "\\s+" + word.toUpper() + "-T");
                    QVERIFY2(page.contains(row), qPrintable(page));
                }
            } else {
                QVERIFY(!page.contains("-T"));
                QVERIFY(page.contains("Name:"));
            }
            const QString part = parts.back().right(1);
            if (orders.contains(part)) {
                QCOMPARE(order, orders[part]);
            }
            orders[part] = order;
        }
        QCOMPARE(parts, pages);
        if (twoVersions) {
            QVERIFY(orders["A"] != orders["B"]);
        }
    }

    // No print queue at all: the learner hears so before any dialog and may
    // save a PDF instead; no file is written unasked.
    void noQueue_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("PDF instead") << true;
        QTest::newRow("declined") << false;
    }
    void noQueue() {
        QFETCH(bool, save);
        ClassFixture f;
        f.Preview();
        f.output().SetQueues([] { return QStringList(); });
        const QString pdf = f.folder.path("statt.pdf");
        f.dialogs.AnswerConfirm(save);
        if (save) {
            f.dialogs.AnswerSavePdf(pdf);
        }
        f.output().Drucken1->trigger();
        QVERIFY(f.dialogs.AllAnswersUsed());
        const QStringList asked = f.dialogs.Texts(Kind::Confirm);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.front().startsWith("Es ist kein Drucker eingerichtet"),
                 qPrintable(asked.front()));
        QVERIFY(f.dialogs.Texts(Kind::Print).isEmpty());
        QCOMPARE(QFileInfo::exists(pdf), save);
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
    }

    // drucker.ini cannot be written (here a folder stands in its place, which
    // stops root too): the print is reported as done, the choice in a note.
    void choiceNotKept() {
        ClassFixture f;
        f.Preview();
        QVERIFY(QDir().mkpath(f.folder.dataFolder() + "drucker.ini"));
        const QString pdf = f.folder.path("probe.pdf");
        f.dialogs.AnswerPrint(pdf);
        f.output().Drucken1->trigger();
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0], "Der Test wurde als PDF-Datei gespeichert: " + pdf);
        QVERIFY2(messages[1].startsWith(
                     QString::fromUtf8("Die Druckerwahl kann nicht für das nächste Mal")),
                 qPrintable(messages[1]));
        QVERIFY(QFileInfo::exists(pdf));
    }

    // The PDF's text holds the words as typed: letters that a font would
    // join into one sign (ff, fi, fl, ffi) stay apart, so searching and
    // copying find them; on the test and on the key.
    void noLigatures() {
        ClassFixture f;
        const QString path = f.folder.path("obst.pauko1");
        const QStringList words{"Kaffee", "Pfirsich", "Pflanze", "offiziell", "Schiff"};
        WriteListFile(path, "12:00:00", "Deutsch", "Englisch", Texts(words),
                      Texts({"coffee", "peach", "plant", "official", "ship"}));
        MainWindowSeams::ChooseInOpenDialog(*f.form, path);
        f.testDialog->ui->LabeledEdit3->setText("5");
        f.Preview();
        f.Ask(false, true, 0);
        const QString pdf = f.folder.path("obst.pdf");
        f.dialogs.AnswerSavePdf(pdf);
        f.output().AlsPDFspeichern1->trigger();
        const QString text = Tool("pdftotext", {pdf, "-"});
        for (const QChar ligature :
             {QChar(0xFB00), QChar(0xFB01), QChar(0xFB02), QChar(0xFB03), QChar(0xFB04)}) {
            QVERIFY2(!text.contains(ligature), qPrintable(text));
        }
        for (const QString& word : words) {
            QCOMPARE(text.count(QRegularExpression("\\b" + word + "\\b")), 2);
        }
    }
};

PAUKOMAT_TEST_MAIN(ClassPrintTest)
#include "class_print_test.moc"
