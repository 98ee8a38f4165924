// The wait pointer around long work: shown while it runs, gone on every way
// out, and never over a message box.

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "app/main_window.h"
#include "control.h"
#include "main_window_seams.h"
#include "platform/busy_cursor.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

// True only when an override cursor is set and its shape is the wait cursor; no override, or an
// override of another shape, counts as not busy.
bool PointerBusy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Scripted dialogs that also note whether the wait pointer was up when a
// box came.
class PointerWatchingDialogs : public ScriptedDialogs {
  public:
    // Texts of the boxes that opened while any override cursor was set, in the order they came;
    // the tests expect it to stay empty.
    QStringList busyBoxes;

    // The note is taken before the scripted answer is handed on, so it records the pointer as it
    // stood when the box opened.
    void Message(const QString& text) override {
        Note(text);
        ScriptedDialogs::Message(text);
    }
    void ErrorReport(const QString& text) override {
        Note(text);
        ScriptedDialogs::ErrorReport(text);
    }
    // For an input box the prompt is the text noted, not the caption.
    Text Input(const QString& caption, const QString& prompt) override {
        Note(prompt);
        return ScriptedDialogs::Input(caption, prompt);
    }

  private:
    // Any override counts here, not only the wait shape, so a leftover cursor of any kind shows up
    // in busyBoxes.
    void Note(const QString& text) {
        if (QGuiApplication::overrideCursor() != nullptr) {
            busyBoxes << text;
        }
    }
};

// A current-format list Deutsch/Englisch with Haus/house.
const QByteArray kList = "14:05:33\r\nDeutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n3\r\n";

}  // namespace

class BusyPointerTest : public QObject {
    Q_OBJECT
  private slots:
    // Three ways out of a guard are checked: the end of a nested scope, a thrown exception, and a
    // guard built with false.
    void guardNestsAndGoesOnEveryWayOut() {
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        {
            const BusyCursor outer;
            QVERIFY(PointerBusy());
            {
                const BusyCursor inner;
                QVERIFY(PointerBusy());
            }
            // After the inner guard ends, the wait pointer must still be up, so the inner guard
            // may take away only what it set itself.
            QVERIFY(PointerBusy());
        }
        // Checking for no override at all, rather than for no wait shape, proves that both guards
        // removed what they pushed.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        try {
            const BusyCursor busy;
            QVERIFY(PointerBusy());
            // The exception leaves the scope by unwinding; the check after the catch shows that
            // the guard's destructor still removed the pointer.
            throw std::runtime_error("Fehler");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        {
            // Built with false, the guard sets nothing, and the check after its scope shows that
            // its end removes nothing either.
            const BusyCursor notNeeded(false);
            QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        }
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // Loading, saving and merging, each made to fail: the error report
    // comes without a wait pointer, and none is left behind.
    void undoneAfterAnError_data() {
        // "work" picks the action to run; "error" is a piece of the one expected error report, or
        // empty when no report may come.
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("error");
        QTest::newRow("load, missing file") << "load missing"
                                            << "kann nicht ge";
        QTest::newRow("load, file too short") << "load short"
                                              << "Listenindex";
        QTest::newRow("save, missing folder") << "save"
                                              << "kann nicht erstellt";
        QTest::newRow("merge, store folder is a file") << "merge"
                                                       << "kann nicht erstellt";
        QTest::newRow("load, no error") << "load" << QString();
        QTest::newRow("search with the store question, no error") << "search" << QString();
    }
    // Each row builds a fresh data folder and window, runs one action through the window's
    // controls, then checks the error reports, busyBoxes and the override stack.
    void undoneAfterAnError() {
        QFETCH(QString, work);
        QFETCH(QString, error);
        TempDataFolder folder;
        PointerWatchingDialogs dialogs;
        auto form = std::make_unique<TForm1>(dialogs);
        // kurz.pauko1 stops after two lines, so loading it runs out of data; gut.pauko1 is the
        // whole list.
        WriteBytes(folder.path("kurz.pauko1"), "14:05:33\r\nDeutsch\r\n");
        WriteBytes(folder.path("gut.pauko1"), kList);

        // The store folder gets one list, and the two input answers are queued before Edit3
        // changes, because the search asks its questions as the text is typed; "h" must find
        // exactly Haus.
        if (work == "search") {
            QDir().mkpath(folder.dataFolder() + "Gesamtwortschatz");
            WriteBytes(folder.dataFolder() + "Gesamtwortschatz/Deutsch.Englisch", kList);
            dialogs.AnswerInput("Deutsch");
            dialogs.AnswerInput("Englisch");
            Control<QLineEdit>(*form, "Edit3")->setText("h");
            QCOMPARE(MainWindowSeams::State(*form).FirstWords, TextList{"Haus"});
        } else if (work.startsWith("load")) {
            // fehlt.pauko1 is never written, so that row opens a file that does not exist.
            const QString name = work == "load missing" ? "fehlt.pauko1"
                                 : work == "load short" ? "kurz.pauko1"
                                                        : "gut.pauko1";
            dialogs.AnswerOpen(folder.path(name));
            Control<QPushButton>(*form, "Button1")->click();
        } else {
            // Save and merge both start from a one-pair list built through the window, then press
            // Button4 with a scripted save answer.
            MainWindowSeams::Run(*form, "Button2Click");
            Control<QComboBox>(*form, "ComboBox1")->setCurrentIndex(1);
            Control<QComboBox>(*form, "ComboBox2")->setCurrentIndex(2);
            Control<QLineEdit>(*form, "Edit1")->setText("Haus");
            Control<QLineEdit>(*form, "Edit4")->setText("house");
            MainWindowSeams::Run(*form, "Button3Click");
            if (work == "merge") {
                // The store folder cannot be made where a file stands.
                WriteBytes(folder.dataFolder() + "Gesamtwortschatz", "kein Ordner");
                dialogs.AnswerSave(folder.path("liste"));
            } else {
                // The folder "fehlt" is never made, so the save target cannot be created.
                dialogs.AnswerSave(folder.path("fehlt/liste"));
            }
            Control<QPushButton>(*form, "Button4")->click();
        }

        // Only error reports are counted; plain messages and input prompts do not count as errors.
        const QStringList errors = dialogs.Texts(ScriptedDialogs::Kind::ErrorReport);
        if (error.isEmpty()) {
            QVERIFY(errors.isEmpty());
        } else {
            // A failure gives exactly one report; QVERIFY2 prints the report when the expected
            // piece is missing.
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].contains(error), qPrintable(errors[0]));
        }
        // Comparing with an empty list prints any texts that came under a busy pointer.
        QCOMPARE(dialogs.busyBoxes, QStringList());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
};

PAUKOMAT_TEST_MAIN(BusyPointerTest)
#include "busy_pointer_test.moc"
