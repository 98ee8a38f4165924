// The real file dialogs of the program, driven as a learner would: they
// never take a folder away, and a save dialog comes back to its folder.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/qt_dialogs.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

const QString kListFilter = QStringLiteral("Vokabeldateien|*.pauko");
const QString kOpenFilter =
    QStringLiteral("Vokabeldateien (*.pauko1)|*.pauko1|Alte Vokabeldateien (*.pauko)|*.pauko");
const QString kPictureFilter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");

// Runs `act` on the file dialog about to be shown, once it is up.
void OnNextFileDialog(std::function<void(QFileDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            OnNextFileDialog(act);
            return;
        }
        act(*dialog);
    });
}

// Says "Ja" to whatever question box comes up while `step` runs, as a
// learner clicking on would.
void AnswerYesDuring(const std::function<void()>& step) {
    QTimer yes;
    yes.setInterval(20);
    QObject::connect(&yes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (QAbstractButton* button = box->button(QMessageBox::Yes)) {
                button->click();
            } else {
                box->accept();
            }
        }
    });
    yes.start();
    step();
    QTest::qWait(100);
}

// The row of `name` in the list the dialog shows, once it is listed.
QModelIndex Listed(QListView* view, const QString& name) {
    QModelIndex item;
    const bool listed = QTest::qWaitFor([&] {
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            if (index.data().toString() == name) {
                item = index;
                return true;
            }
        }
        return false;
    });
    return listed ? item : QModelIndex();
}

// Selects `name` in the dialog's list of `folder` and deletes it in both
// ways the dialog offers: the Delete key and its context menu's action.
void DeleteInDialog(QFileDialog& dialog, const QString& folder, const QString& name) {
    dialog.setDirectory(folder);
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (view == nullptr) {
        return;
    }
    QModelIndex item = Listed(view, name);
    if (!item.isValid()) {
        return;
    }
    QApplication::setActiveWindow(&dialog);
    view->setCurrentIndex(item);
    view->setFocus();
    AnswerYesDuring([view] { QTest::keyClick(view, Qt::Key_Delete); });
    auto* deleteAction = dialog.findChild<QAction*>(QStringLiteral("qt_delete_action"));
    item = Listed(view, name);
    if (deleteAction != nullptr && item.isValid()) {
        view->setCurrentIndex(item);
        AnswerYesDuring([deleteAction] { deleteAction->trigger(); });
    }
}

}  // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // A folder full of lists must survive whatever a learner presses in
    // any of the program's file dialogs.
    void noDialogDeletesAFolder_data() {
        QTest::addColumn<int>("dialog");
        QTest::newRow("open") << 0;
        QTest::newRow("save") << 1;
        QTest::newRow("save picture") << 2;
    }
    void noDialogDeletesAFolder() {
        QFETCH(int, dialog);
        TempDataFolder profile;
        const QString lists = profile.path("Listen");
        QVERIFY(QDir().mkpath(lists + "/Englisch"));
        WriteBytes(lists + "/Englisch/lektion1.pauko1", "Deutsch\r\nEnglisch\r\n0\r\n");
        WriteBytes(lists + "/Englisch/lektion2.pauko1", "Deutsch\r\nEnglisch\r\n0\r\n");

        QtDialogs dialogs;
        OnNextFileDialog([&](QFileDialog& d) {
            DeleteInDialog(d, lists, QStringLiteral("Englisch"));
            d.reject();
        });
        if (dialog == 0) {
            QCOMPARE(dialogs.OpenFile(kOpenFilter, QString()), std::nullopt);
        } else {
            QCOMPARE(dialogs.SaveFile(dialog == 1 ? kListFilter : kPictureFilter), std::nullopt);
        }
        QVERIFY(QFileInfo(lists + "/Englisch").isDir());
        QCOMPARE(QDir(lists + "/Englisch").entryList(QDir::Files).size(), 2);
    }

    // The second save of a kind opens where the first went; a bare name
    // lands beside it. Another kind of file keeps its own folder.
    void saveDialogComesBackToItsFolder() {
        TempDataFolder profile;
        const QString folder = profile.path("Vokabeln");
        QVERIFY(QDir().mkpath(folder));
        QtDialogs dialogs;

        QString openedIn;
        auto typeAndAccept = [&openedIn](const QString& name) {
            OnNextFileDialog([&openedIn, name](QFileDialog& d) {
                openedIn = d.directory().absolutePath();
                if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    edit->setText(name);
                }
                // As the learner's OK does, through the dialog's own accept.
                static_cast<QDialog&>(d).accept();
            });
        };

        typeAndAccept(folder + "/englisch");
        QCOMPARE(dialogs.SaveFile(kListFilter), folder + "/englisch");
        typeAndAccept("franzoesisch");
        QCOMPARE(dialogs.SaveFile(kListFilter), folder + "/franzoesisch");
        QCOMPARE(openedIn, folder);

        typeAndAccept(profile.path("bild"));
        QCOMPARE(dialogs.SaveFile(kPictureFilter), profile.path("bild"));
        typeAndAccept("test");
        QCOMPARE(dialogs.SaveFile(kListFilter), folder + "/test");
        typeAndAccept("test");
        QCOMPARE(dialogs.SaveFile(kPictureFilter), profile.path("test"));
    }
};

PAUKOMAT_TEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
