// The preview's menu with the parts of a class set: listed exactly when the
// test dialog asks for versions or a key, read at the right click; each part
// shown in its own window as on paper, its pages holding that part's words.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "class_set_fixture.h"
#include "lists/list_file.h"
#include "test_main.h"
#include "testsheet/part_window.h"
#include "testsheet/preview_window.h"
#include "testsheet/sheet_output.h"
#include "text_fixtures.h"

namespace {

// The list words every page must hold; WordOrder looks for them and showsPart compares its result
// with them.
const QStringList& kWords = kClassSetWords;

// Adds to ClassSetFixture a reader for the sheet's context menu, so tests compare its entries as
// plain texts.
struct PartFixture : ClassSetFixture {
    // A right click on the sheet: the entries of the menu that opens.
    QStringList MenuTexts() {
        QStringList texts;
        bool opened = false;
        // A zero timer fires only inside an event loop, so the lambda finds the popup only if the
        // right click runs one while sendEvent waits, as a blocking menu exec does; closing the
        // menu ends that loop and lets sendEvent return.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            opened = true;
            for (const QAction* action : menu->actions()) {
                // Hidden actions and separators are left out, so only entries a user would see are
                // compared.
                if (action->isVisible() && !action->isSeparator()) {
                    texts << action->text();
                }
            }
            menu->close();
        });
        // The event carries the click point both in Image1's own coordinates and mapped to the
        // screen, as a real right click would.
        const QPoint at(20, 20);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, preview->Image1->mapToGlobal(at));
        QApplication::sendEvent(preview->Image1, &click);
        // Without an active popup a one-entry marker list is returned, so the QCOMPARE failure
        // shows why instead of an unrelated list.
        if (!opened) {
            return {"no menu opened"};
        }
        return texts;
    }
};

// The label of an answer-key part, used alone for a set without versions and as the prefix of
// "Version A" and "Version B" otherwise.
const QString kKey = QString::fromUtf8("Lösungsbogen");

// The list's words in the order a page's text holds them; "twice" where one
// stands more than once.
QStringList WordOrder(const QString& page) {
    // Goes line by line and, within a line, through kWords in list order; a word seen again is
    // recorded as "twice: word", so a page holding "Hund" on two lines gives {"Hund", "twice:
    // Hund"}.
    QStringList order;
    for (const QString& line : page.split('\n')) {
        for (const QString& word : kWords) {
            // The line is split at spaces and only whole tokens count, so an answer token such as
            // a word's upper-case form followed by "-T" is not taken for the word.
            if (line.split(' ', Qt::SkipEmptyParts).contains(word)) {
                order << (order.contains(word) ? "twice: " + word : word);
            }
        }
    }
    return order;
}

// Whether some pixel of `label`'s picture is dark: something was drawn.
bool HasInk(const QLabel* label) {
    // Only every second pixel of every second row is sampled, a quarter of the image; an empty
    // pixmap has no rows and gives false.
    const QImage image = label->pixmap().toImage();
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if (qGray(image.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class PartWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives whether a preview was made, the two dialog choices, and the part entries
    // expected after the two fixed ones.
    void menuListsParts_data() {
        QTest::addColumn<bool>("previewed");
        QTest::addColumn<bool>("twoVersions");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("plain") << true << false << false << QStringList();
        QTest::newRow("A/B") << true << true << false << QStringList{"Version A", "Version B"};
        QTest::newRow("key") << true << false << true << QStringList{"Test", kKey};
        QTest::newRow("A/B and keys")
            << true << true << true
            << QStringList{"Version A", "Version B", kKey + " Version A", kKey + " Version B"};
        // Both boxes are ticked but no preview was made, so no part entries are expected.
        QTest::newRow("nothing shown yet") << false << true << true << QStringList();
    }
    // The menu is read three times, ticked, unticked and ticked again, to show the part entries
    // follow the dialog's choice at each right click.
    void menuListsParts() {
        QFETCH(bool, previewed);
        QFETCH(bool, twoVersions);
        QFETCH(bool, key);
        QFETCH(QStringList, parts);
        PartFixture f;
        if (previewed) {
            f.Preview();
        }
        f.Ask(twoVersions, key);
        // These two entries always come first, in this order, before any part.
        const QStringList fixed{"Drucken...", "Als PDF speichern..."};
        QCOMPARE(f.MenuTexts(), fixed + parts);
        // Unticked again: the parts go with the next right click.
        f.Ask(false, false);
        QCOMPARE(f.MenuTexts(), fixed);
        f.Ask(twoVersions, key);
        QCOMPARE(f.MenuTexts(), fixed + parts);
    }

    // The marker is the version name a page's text must contain; it is empty for sets without
    // versions, where neither version name may appear.
    void showsPart_data() {
        QTest::addColumn<bool>("twoVersions");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("marker");  // the version the pages name
        QTest::addColumn<bool>("answers");
        QTest::newRow("A") << true << "Version A"
                           << "Version A" << false;
        QTest::newRow("B") << true << "Version B"
                           << "Version B" << false;
        QTest::newRow("key A") << true << kKey + " Version A"
                               << "Version A" << true;
        QTest::newRow("key B") << true << kKey + " Version B"
                               << "Version B" << true;
        QTest::newRow("test without versions") << false << "Test"
                                               << "" << false;
        QTest::newRow("key without versions") << false << kKey << "" << true;
    }
    void showsPart() {
        QFETCH(bool, twoVersions);
        QFETCH(QString, part);
        QFETCH(QString, marker);
        QFETCH(bool, answers);
        PartFixture f;
        f.Preview();
        f.Ask(twoVersions, true);
        // The part actions are read after RefreshParts rather than through a right click.
        f.output().RefreshParts();
        QAction* chosen = nullptr;
        // The last action whose text equals the part wins; none matching leaves chosen null and
        // fails the next check.
        for (QAction* action : f.output().PartActions()) {
            if (action->text() == part) {
                chosen = action;
            }
        }
        QVERIFY(chosen != nullptr);
        chosen->trigger();
        QCOMPARE(f.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport), QStringList());

        const PartWindow* window = f.output().Parts();
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), part);
        // The heading is the part's name, an en dash and PageCountText's wording, here for one
        // page.
        QCOMPARE(window->Heading->text(), part + QString::fromUtf8(" – 1 Seite"));
        QCOMPARE(window->Pages().size(), 1);
        const QLabel* page = window->Pages().front();
        QCOMPARE(page->accessibleName(), QStringLiteral("Seite 1 von 1"));
        QVERIFY(HasInk(page));

        // The page's words are read from its accessible description; key parts carry the key title
        // and "-T" answers, test parts carry neither.
        const QString words = page->accessibleDescription();
        QCOMPARE(words.contains(kKey), answers);
        QCOMPARE(words.contains("-T"), answers);
        QVERIFY(words.contains("Lektion 3"));
        for (const QString& version : {QStringLiteral("Version A"), QStringLiteral("Version B")}) {
            QCOMPARE(words.contains(version), version == marker);
        }
        QStringList order = WordOrder(words);
        if (answers) {
            // Each word on its line with its answer.
            for (const QString& word : kWords) {
                // For a word "Hund" the text must hold "Hund\nHUND-T\n": the word on its own line,
                // its answer on the next.
                const QString row = word + "\n" + word.toUpper() + "-T\n";
                QVERIFY2(words.contains(row), qPrintable(words));
            }
        }
        // Sorting both sides checks that each list word stands exactly once in any order; a
        // "twice:" entry or a missing word makes the lists differ.
        order.sort();
        QStringList all = kWords;
        all.sort();
        QCOMPARE(order, all);
    }

    // The versions shown are the same words in different orders, and each
    // key keeps the order of its version.
    void versionsDiffer() {
        PartFixture f;
        f.Preview();
        f.Ask(true, true);
        QStringList orders;
        for (const QString& part : {QStringLiteral("Version A"), QStringLiteral("Version B"),
                                    kKey + " Version A", kKey + " Version B"}) {
            // Each part is shown by name, and the window is read again from Parts() after every
            // call.
            f.output().ShowPart(part);
            orders << WordOrder(f.output().Parts()->Pages().front()->accessibleDescription())
                          .join(' ');
        }
        // Versions A and B must differ in word order, while each key must repeat its own version's
        // order.
        QVERIFY2(orders[0] != orders[1], qPrintable(orders.join(" | ")));
        QCOMPARE(orders[2], orders[0]);
        QCOMPARE(orders[3], orders[1]);
    }

    // The singular is used only for exactly one page; zero takes the plural like two.
    void pageCountInGerman_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "1 Seite";
        QTest::newRow("two") << 2 << "2 Seiten";
        QTest::newRow("none") << 0 << "0 Seiten";
    }
    void pageCountInGerman() {
        QFETCH(int, pages);
        QFETCH(QString, text);
        QCOMPARE(PageCountText(static_cast<std::size_t>(pages)), text);
    }
};

PAUKOMAT_TEST_MAIN(PartWindowTest)
#include "part_window_test.moc"
