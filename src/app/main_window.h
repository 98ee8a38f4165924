#pragma once
// The main window. Its handlers are named after the control and the event;
// each is defined in the folder of the feature it belongs to, so this header
// is the one list of them all.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/app_state.h"
#include "platform/window_outer_size.h"
#include "relabel/drop_target_list.h"

class CaptionDrag;
class Dialogs;
class ListEditor;
class ProgressWindow;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace Ui {
class TForm1;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs FormCreate. `dialogs` shows every modal box.
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The path last chosen in the open dialog, which the test dialog reads
    // the list of its sheet from.
    const QString& LastOpenedPath() const { return OpenDialog1FileName; }

    // Loads the list at `path` exactly as Button1Click does with that path
    // chosen in the open dialog; no dialog opens.
    void LoadListFromPath(const QString& path);
    // Loads the files named at start one after the other; a failure is
    // reported and the next file still loads.
    void LoadStartFiles(const QStringList& paths);
    // Asks for the translation of `word`; Cancel gives the empty text.
    Text AskWord(const Text& word, const Text& questionLanguage, const Text& answerLanguage);
    // The settings file, read at start and written on close; the fuzz
    // target reads and writes it round and round.
    void LoadSettings();
    void SaveSettings();
    // The test dialog that "Weiter" shows.
    void SetTestDialog(QWidget* dialog) { testDialog_ = dialog; }

    // Relabelling by drag and drop: Edit7 is dragged, the window and the
    // controls below take its text as their caption. Source is the object
    // dragged; a DragOver handler answers whether its target accepts.
    void Edit7MouseDown(Qt::MouseButton Button);
    bool FormDragOver(QObject* Source);
    void FormDragDrop(QObject* Source);
    // Button1DragOver, Button1DragDrop ... Button14DragDrop.
#define PAUKOMAT_DECLARE_DROP_HANDLERS(Name) \
    bool Name##DragOver(QObject* Source);    \
    void Name##DragDrop(QObject* Source);
    PAUKOMAT_FOR_EACH_DROP_TARGET(PAUKOMAT_DECLARE_DROP_HANDLERS)
#undef PAUKOMAT_DECLARE_DROP_HANDLERS
    bool RadioGroup1DragOver(QObject* Source);
    void RadioGroup1DragDrop(QObject* Source);

    // "Lernen..." is enabled while words are loaded; looked at whenever it
    // may be used (the menu opens, a shortcut is about to be matched).
    void Extras1Click();
    // The progress window over the loaded words, returned for tests; it
    // deletes itself when closed.
    ProgressWindow* Lernstand1Click();
    // The editor of the file at `path`: the one already open for it, brought
    // to the front, or a new one. Throws the German errors of reading.
    ListEditor* OpenListEditor(const QString& path);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private Q_SLOTS:
    // The handlers of the controls, connected in ConnectHandlers; tests run
    // them by name (tests/support/main_window_seams.h).
    // Start, close and end.
    bool FormCloseQuery();
    void Button5Click();
    void Beenden1Click();
    void Neu2Click();
    void Laden2Click();
    void Beenden2Click();

    // Settings file and reset.
    void Button8Click();
    void Timer2Timer();
    void UpDown1Click();

    // Settings area, fade-in and placeholder boxes.
    void Button9Click();
    void Timer1Timer();
    void CheckBox2Click();
    void Edit5Enter();
    void Edit5Exit();
    void Edit6Enter();
    void Edit6Exit();
    void Edit7Enter();
    void Edit7Exit();

    // Building a new list.
    void Button2Click();
    void Neu1Click();
    void Button3Click();
    void Edit1Change();
    void Edit4Change();
    void ComboBox1Change();
    void ComboBox2Change();

    // Loading and saving lists, and the total vocabulary store.
    void Button1Click();
    void Button4Click();
    void Laden1Click();
    void Speichern1Click();

    // The quiz.
    void Button6Click();

    // Searching while typing.
    void Edit3Enter();
    void Edit3Exit();
    void Edit3Change();
    void Button7Click();
    void Timer3Timer();
    void Timer4Timer();

    // The test flow.
    void Button12Click();
    void Button13Click();
    void Button14Click();

    // Renaming menus.
    void Button10Click();
    void Button11Click();
    void Datei1Click();
    void Hilfe1Click();
    void HilfebeidemUmbenenneneinesMens1Click();

    // The menu Extras: learning, the review log and the list editor.
    // Opens the learning window over the loaded words; nothing while none
    // are loaded.
    void Lernen1Click();
    void LernverlaufExportieren1Click();
    // A list file chosen in the open dialog opens in an editor of its own.
    void ListeBearbeiten1Click();

  private:
    // Tests read the state, arrange a starting point and read the outer
    // size through it (tests/support/main_window_seams.h).
    friend struct MainWindowSeams;

    void FormCreate();
    void FormDestroy();
    void UpdateAddButton(bool fullForm);
    void ComboBox1KeyPress(char& key);
    void ComboBox2KeyPress(char& key);
    void Edit1KeyPress(char& key);
    void Edit4KeyPress(char& key);
    void MergeIntoTotalStore();

    // The state all handlers share, the controls of the form, and the boxes.
    AppState state_;
    std::unique_ptr<Ui::TForm1> ui_;
    Dialogs& dialogs_;
    // The window's context menu.
    QMenu* PopupMenu1;
    QAction* Neu2;
    QAction* Laden2;
    QAction* Beenden2;
    QWidget* testDialog_ = nullptr;
    QTimer* Timer1;  // fade-in
    QTimer* Timer2;  // deferred reset question
    QTimer* Timer3;  // hides Label3
    QTimer* Timer4;  // hides Label4
    // The path last chosen in the open dialog; later readers use it too.
    QString OpenDialog1FileName;
    // Alpha blending of the window, 0 transparent to 255 opaque.
    quint8 alphaBlend_ = 255;

    // The views of the upper area share these groups of controls.
    void SetNewListControlsVisible(bool visible);   // language and word boxes, add and save
    void SetTestModeControlsVisible(bool visible);  // "Datei öffnen", "Weiter" and their labels

    // Outer sizes with the designed frame (kMainWindowFrame): the area below
    // the menu bar is the outer size less that frame, whatever frame and
    // menu bar the desktop draws.
    int OuterHeight() const;
    int OuterWidth() const;
    void SetOuterHeight(int height);
    void SetOuterWidth(int width);
    // The rename branch of a menu item's handler: with the item mode armed
    // the item takes Edit7's text and true comes back.
    bool RenameArmedItem(QAction* item);
    // Reads the store of the pair named by the two answers, either way round,
    // into the loaded words; false when there is none.
    bool ReadSearchStore(const Text& first, const Text& second);
    // Starts and routes the drags of Edit7.
    CaptionDrag* captionDrag_ = nullptr;

    void ConnectHandlers();
    void SetUpRelabelling();
    void SetUpControls();
    // Runs a handler through the guard that reports failures.
    void Run(void (TForm1::*handler)());
    // The steps of loading around the path `choosePath` gives (a dialog or a
    // path known already); none means cancelled. A table chosen in a dialog
    // (`fromDialog`) passes the import window first.
    void RunLoadSteps(const std::function<std::optional<QString>()>& choosePath, bool fromDialog);
    // Opens the open dialog, then appends the chosen list to the loaded
    // words, a table after the import window; nothing when the dialog or the
    // window was cancelled.
    void ReadListFromOpenDialog();
    // Appends the list at `path` to the loaded words; nothing when no path
    // was chosen. A table is shown in the import window first when
    // `askForTables`, else its presets decide.
    void ReadListIfChosen(const std::optional<QString>& path, bool askForTables);
    // Accessible names of the input controls and the spin arrows, and Tab
    // into the radio group landing on its selected item.
    void SetUpAccessibility();

    // The outer size last set; at the design width the client area is 471 wide.
    OuterSize outerSize_;
};
