/*
 * Tests the Qt side of the dialog layer. QtDialogs boxes are opened for real, then inspected and
 * closed from a zero-delay QTimer that fires once the modal box's own event loop runs, so each
 * call returns with whatever button or key the lambda used. The lambdas capture locals by
 * reference; these outlive them only because each box call blocks until the timer has closed the
 * box. Besides the boxes, the file checks the helpers QtFileFilter, DisplayText and ShownText that
 * prepare text, RunGuarded with ScriptedDialogs collecting its error reports, and TimeOfDayText.
 */
#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <new>
#include <string>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/qt_dialogs.h"
#include "platform/shown_text.h"
#include "platform/text.h"
#include "scripted_dialogs.h"
#include "test_main.h"

class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // Bar-separated pairs of description and pattern become Qt's ";;" list. A description already
    // holding its pattern in brackets is kept as it is, and a bare one gets its patterns appended
    // in brackets. The ";" between patterns turns into a blank.
    void fileFilters_data() {
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("qt");
        QTest::newRow("open")
            << "Vokabeldateien (*.pauko1)|*.pauko1|Alte Vokabeldateien (*.pauko)|*.pauko"
            << "Vokabeldateien (*.pauko1);;Alte Vokabeldateien (*.pauko)";
        QTest::newRow("save") << "Vokabeldateien|*.pauko"
                              << "Vokabeldateien (*.pauko)";
        QTest::newRow("two patterns") << "Bilder|*.bmp;*.dib"
                                      << "Bilder (*.bmp *.dib)";
    }
    void fileFilters() {
        QFETCH(QString, bars);
        QFETCH(QString, qt);
        QCOMPARE(QtFileFilter(bars), qt);
    }

    // "\n\r", "\r\n" and a lone "\r" each count as one break, so "a\n\rb\n\rc" shows two breaks
    // rather than four.
    void lineFeedCarriageReturnShowsAsOneBreak() {
        QCOMPARE(DisplayText(QStringLiteral("a\n\rb\n\rc")), QStringLiteral("a\nb\nc"));
        QCOMPARE(DisplayText(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
    }

    // The ellipsis takes one place within the limit, so a cut text is exactly kMaxShownLength
    // units long; a text at the limit itself is not cut.
    void shownTextIsCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString full(kMaxShownLength, 'x');
        const QString cut = QString(kMaxShownLength - 1, 'x') + QChar(0x2026);
        QTest::newRow("short") << "Deutsch"
                               << "Deutsch";
        QTest::newRow("at the limit") << full << full;
        QTest::newRow("one over") << full + "y" << cut;
        QTest::newRow("megabytes") << QString(20 * 1024 * 1024, 'x') << cut;
        // "😀" is two UTF-16 units; its first half must not stand alone.
        const QString wide = QString(kMaxShownLength - 2, 'x') + QString::fromUtf8("😀😀");
        // Keeping kMaxShownLength - 1 units would end on the first emoji's leading surrogate, so
        // the cut steps back one unit and this shown text is one unit shorter than usual.
        QTest::newRow("wide character at the cut")
            << wide << QString(kMaxShownLength - 2, 'x') + QChar(0x2026);
    }
    void shownTextIsCut() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ShownText(text), shown);
    }

    // A 20 MiB language name once reached the input box's title and killed
    // the program; the real boxes show it cut.
    void realBoxesShowHugeTextsCut() {
        // Each box call blocks in its own loop, so closeNextBox is armed right before each one.
        // The timer lambda records the title and the label text and then closes the box, giving
        // two entries per box and six in all.
        QtDialogs dialogs;
        const QString huge(20 * 1024 * 1024, QLatin1Char('x'));
        QStringList seen;
        auto closeNextBox = [&seen] {
            QTimer::singleShot(0, [&seen] {
                QWidget* box = QApplication::activeModalWidget();
                QVERIFY(box != nullptr);
                seen << box->windowTitle();
                if (auto* input = qobject_cast<QInputDialog*>(box)) {
                    seen << input->labelText();
                } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
                    seen << message->text();
                }
                box->close();
            });
        };
        closeNextBox();
        // Closing the input box without an answer counts as no input, an empty Text.
        QCOMPARE(dialogs.Input(huge, huge), Text());
        closeNextBox();
        dialogs.Message(huge);
        closeNextBox();
        dialogs.ErrorReport(huge);
        QCOMPARE(seen.size(), 6);
        for (QString text : seen) {
            text.remove(QChar(0x200B));  // wrap points, see longWordsCanWrap
            // A shown text may exceed the limit only by the zero-width spaces inserted for
            // wrapping, which were removed above.
            QVERIFY2(text.size() <= kMaxShownLength, qPrintable(QString::number(text.size())));
        }
        // The input box's title is cut exactly as ShownText cuts it, not merely shortened some
        // other way.
        QCOMPARE(seen[0], ShownText(huge));
    }

    // A long word from a file may wrap, so the box stays on the screen;
    // ordinary texts are shown as they are.
    void longWordsCanWrap() {
        const QString word80(80, 'L');
        // An 80-letter word between other words gets no wrap point.
        QCOMPARE(DisplayText("Haus " + word80 + " Maus"), "Haus " + word80 + " Maus");
        // At 82 letters, one zero-width space goes in after the 80th.
        QCOMPARE(DisplayText(word80 + "LL " + word80), word80 + QChar(0x200B) + "LL " + word80);
        // A 200-letter run keeps all its letters and gets two wrap points.
        QCOMPARE(DisplayText(QString(200, 'x')).remove(QChar(0x200B)), QString(200, 'x'));
        QCOMPARE(DisplayText(QString(200, 'x')).count(QChar(0x200B)), 2);
    }

    // Captions and words from lists are shown as typed in every box, never
    // as markup; the help message keeps its line breaks.
    void boxesShowMarkupAsTyped_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        // The "\n\r" is expected back as DisplayText turns it, so the box keeps exactly one break
        // there.
        QTest::newRow("help message") << 0 << "Den Button \"<i>Punkt</i>\" anklicken.\n\rNun";
        QTest::newRow("radio question")
            << 1 << "Die Aufschrift <u>U</u> wird in <b>B</b> umgewandelt. Bestätigen?";
        QTest::newRow("error report") << 2 << "Datei <img src=\"x.png\"> fehlt";
        QTest::newRow("input box") << 3 << "Übersetze <b>Haus</b> [*]";
    }
    void boxesShowMarkupAsTyped() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QtDialogs dialogs;
        QString shown;
        QString title;
        Qt::TextFormat format = Qt::AutoText;
        // The lambda keeps the last non-empty label it finds, taken to be the message. Its format
        // must be PlainText, so tags such as <b> or <img> show literally.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal != nullptr);
            // The title is read from the native window, as the window system receives it.
            title = modal->windowHandle() != nullptr ? modal->windowHandle()->title() : QString();
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    shown = label->text();
                    format = label->textFormat();
                }
            }
            modal->close();
        });
        switch (box) {
            case 0:
                dialogs.Message(text);
                break;
            case 1:
                dialogs.WarningOkCancel(text);
                break;
            case 2:
                dialogs.ErrorReport(text);
                break;
            default:
                dialogs.Input(text, text);
                // Only the input box puts the caller's text into its title; the other boxes are
                // checked on their label alone.
                QCOMPARE(title, text);
                break;
        }
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, DisplayText(text));
    }

    // Replacing cannot be undone: Enter and Escape keep the file, only Ja
    // replaces it. A path is shown as it is, never as markup.
    void replaceQuestionKeepsTheFileByDefault_data() {
        QTest::addColumn<int>("key");  // 0: a click on "Ja"
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Ja") << 0 << true;
    }
    void replaceQuestionKeepsTheFileByDefault() {
        QFETCH(int, key);
        QFETCH(bool, replaced);
        QtDialogs dialogs;
        // The tags in the path let the test prove that the question is shown as plain text.
        const QString path = QStringLiteral("/tmp/<b>fremd</b>.kvtml");
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal != nullptr);
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    shown = label->text();
                    format = label->textFormat();
                }
            }
            // Key 0 clicks the button labelled "&Ja", where the ampersand marks the shortcut;
            // other rows send the key. The expected false means Return must not land on Ja.
            if (key == 0) {
                for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
                    if (button->text() == QStringLiteral("&Ja")) {
                        button->click();
                    }
                }
            } else {
                QTest::keyClick(modal, static_cast<Qt::Key>(key));
            }
        });
        // ConfirmReplace returns true only for the Ja click.
        QCOMPARE(dialogs.ConfirmReplace(path), replaced);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, "Die Datei " + path + " existiert bereits. Ersetzen?");
    }

    // The other questions whose Ja overwrites or deletes something: Enter
    // and Escape keep it, only Ja gives it up.
    void questionsThatGiveUpDataKeepItByDefault_data() {
        QTest::addColumn<int>("box");  // 0 ConfirmLoss, 1 Warning
        QTest::addColumn<int>("key");  // 0: a click on "Ja"
        QTest::addColumn<bool>("yes");
        // The rows are built in a loop so that both boxes get the same three cases.
        for (const int box : {0, 1}) {
            const QByteArray name = box == 0 ? "overwrite question" : "delete warning";
            QTest::newRow(name + ", Enter") << box << int(Qt::Key_Return) << false;
            QTest::newRow(name + ", Escape") << box << int(Qt::Key_Escape) << false;
            QTest::newRow(name + ", Ja") << box << 0 << true;
        }
    }
    void questionsThatGiveUpDataKeepItByDefault() {
        QFETCH(int, box);
        QFETCH(int, key);
        QFETCH(bool, yes);
        QtDialogs dialogs;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(modal != nullptr);
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                // Only a PlainText label counts, so finding the question also proves it is shown
                // as typed, tags included.
                if (!label->text().isEmpty() && label->textFormat() == Qt::PlainText) {
                    shown = label->text();
                }
            }
            if (key == 0) {
                // A button with the YesRole is accepted as well as one labelled "&Ja", and the
                // return skips the key press after the click.
                for (QAbstractButton* button : modal->buttons()) {
                    if (button->text() == QStringLiteral("&Ja") ||
                        modal->buttonRole(button) == QMessageBox::YesRole) {
                        button->click();
                        return;
                    }
                }
            }
            QTest::keyClick(modal, static_cast<Qt::Key>(key));
        });
        const QString text = QStringLiteral("Die Datei <b>x</b>.csv überschreiben?");
        QCOMPARE(box == 0 ? dialogs.ConfirmLoss(text) : dialogs.Warning(text), yes);
        QCOMPARE(shown, text);
    }

    // The question about unsaved changes: each button gives its answer,
    // Escape and the close box mean Abbrechen; the file name shows as typed.
    void yesNoCancelBox_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("Ja") << "&Ja" << int(Dialogs::Answer::Yes);
        QTest::newRow("Nein") << "&Nein" << int(Dialogs::Answer::No);
        QTest::newRow("Abbrechen") << "Abbrechen" << int(Dialogs::Answer::Cancel);
        QTest::newRow("Escape") << "" << int(Dialogs::Answer::Cancel);
    }
    void yesNoCancelBox() {
        QFETCH(QString, press);
        QFETCH(int, answer);
        QtDialogs dialogs;
        QStringList buttons;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            // A press of "" matches no button, so the lambda falls back to Escape, which must give
            // Cancel.
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                if (button->text() == press) {
                    chosen = button;
                }
            }
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (!label->text().isEmpty() && label->textFormat() == Qt::PlainText) {
                    shown = label->text();
                }
            }
            if (chosen != nullptr) {
                chosen->click();
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        const QString text = "Änderungen an <b>Liste</b>.pauko1 speichern?";
        QCOMPARE(int(dialogs.YesNoCancel(text)), answer);
        // There must be exactly three buttons, one of them labelled "Abbrechen".
        QCOMPARE(buttons.size(), 3);
        QVERIFY(buttons.contains("Abbrechen"));
        QCOMPARE(shown, text);
    }

    void guardShowsErrorAndRunsOn() {
        ScriptedDialogs dialogs;
        bool after = false;
        // The first guarded call throws. RunGuarded must report the error and return, so the
        // second call still runs.
        RunGuarded(dialogs, [] { throw IntegerError("x"); });
        RunGuarded(dialogs, [&] { after = true; });
        QVERIFY(after);
        // Only one error report appears, and it is the German sentence built from the
        // IntegerError's argument.
        QCOMPARE(dialogs.Texts(ScriptedDialogs::Kind::ErrorReport),
                 QStringList{"'x' ist kein gültiger Integerwert."});
    }

    // The library's English texts for sizes beyond every limit never reach
    // the learner.
    void guardShowsMemoryFailuresInGerman_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("allocation") << 0;
        QTest::newRow("length") << 1;
        QTest::newRow("array length") << 2;
    }
    void guardShowsMemoryFailuresInGerman() {
        QFETCH(int, kind);
        ScriptedDialogs dialogs;
        // Row 1 causes a real length error by resizing past max_size, which throws
        // std::length_error; rows 0 and 2 throw the allocation errors directly. All three must
        // show the same German sentence.
        RunGuarded(dialogs, [kind] {
            if (kind == 0) {
                throw std::bad_alloc();
            }
            if (kind == 1) {
                std::string().resize(std::string().max_size() + 1);
            }
            throw std::bad_array_new_length();
        });
        QCOMPARE(dialogs.Texts(ScriptedDialogs::Kind::ErrorReport),
                 QStringList{"Zu wenig Arbeitsspeicher."});
    }

    void timeOfDayHasNoZone() {
        // A QTime carries no date or zone, so the text is just hours, minutes and seconds with
        // leading zeros.
        const Text text = TimeOfDayText(QTime(14, 5, 33));
        QCOMPARE(ToQString(text), QStringLiteral("14:05:33"));
    }
};

PAUKOMAT_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
