/*
 * The main window. The constructor builds the popup menu and four timers, names them, sets up the
 * controls and connects every signal, then runs FormCreate. Each handler is reached through Run,
 * which wraps it in RunGuarded with the window's dialogs. Enter keys and focus changes on the
 * watched edits come through eventFilter instead of signals. A close from the window frame and an
 * end of session both go through FormCloseQuery, which asks and then saves the settings. The outer
 * size is kept by outerSize_, which is applied again whenever the menu bar may have changed
 * height.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <algorithm>

#include "app/captions.h"
#include "app/context_menu.h"
#include "app/data_folder.h"
#include "app/panel_steps.h"
#include "app/widget_text.h"
#include "app/window_geometry.h"
#include "edit/edit_menu.h"
#include "learn/learn_menu.h"
#include "platform/cp1252_validator.h"
#include "platform/dialogs.h"
#include "platform/file_paths.h"
#include "platform/guard.h"
#include "platform/outer_size.h"
#include "platform/window_font.h"
#include "ui_main_window.h"

TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      ui_(new Ui::TForm1),
      dialogs_(dialogs),
      PopupMenu1(new QMenu(this)),
      Neu2(PopupMenu1->addAction(QStringLiteral("&Neu"))),
      Laden2(PopupMenu1->addAction(QStringLiteral("&Laden"))),
      Beenden2(PopupMenu1->addAction(QStringLiteral("&Beenden"))),
      Timer1(new QTimer(this)),
      Timer2(new QTimer(this)),
      Timer3(new QTimer(this)),
      Timer4(new QTimer(this)),
      outerSize_(*this, kMainWindowFrame, OuterSize::Sizing::Fixed, {kOuterWidth, kDefaultHeight}) {
    // Must come first: the ui_ members used in every later step exist only after setupUi.
    ui_->setupUi(this);
    // Named as the form names its own controls, so they are found by name.
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Neu2->setObjectName(QStringLiteral("Neu2"));
    Laden2->setObjectName(QStringLiteral("Laden2"));
    Beenden2->setObjectName(QStringLiteral("Beenden2"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer4->setObjectName(QStringLiteral("Timer4"));
    // Controls are set up before any handler is connected, so nothing they set here calls a
    // handler.
    SetUpControls();
    SetUpAccessibility();
    ConnectHandlers();
    SetUpRelabelling();
    WatchLearnShortcut(*this);
    WatchEditorsOnClose(*this);
    // Runs last, once every connection exists, and guarded like every other handler.
    RunGuarded(dialogs_, [this] { FormCreate(); });
}

TForm1::~TForm1() {
    // Only the word lists in state_ are emptied; the widgets and timers go with their Qt parent.
    FormDestroy();
}

void TForm1::SetUpControls() {
    // No maximize button, and a fixed-size frame on Windows, to match the fixed sizing of
    // outerSize_.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont(11));
    ui_->Label2->setFont(WindowFont(13));
    ui_->Label9->setFont(WindowFont(13));
    ui_->Label7->setFont(WindowFont(12));
    for (QLabel* label : findChildren<QLabel*>()) {
        SetCaption(label, label->text());
    }
    // Goes through the clamp in SetOuterHeight rather than straight to outerSize_.
    SetOuterHeight(kDefaultHeight);
    move(kMainWindowPlace);
    ui_->Label5->setEnabled(false);
    // The window keeps its alpha blending on; 255 is opaque.
    setWindowOpacity(1.0);

    // Edit2's input background takes the window colour, so the number beside UpDown1 shows on the
    // window's own colour.
    QPalette windowColoured = ui_->Edit2->palette();
    windowColoured.setColor(QPalette::Base, windowColoured.color(QPalette::Window));
    ui_->Edit2->setPalette(windowColoured);
    for (QLineEdit* grey : {ui_->Edit5, ui_->Edit6, ui_->Edit7}) {
        SetTextColour(grey, kGreyText);
    }

    // Nothing typed may turn into something else when it is stored.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // Each validator is parented to its edit and deleted with it.
        edit->setValidator(new Cp1252Validator(edit));
    }

    ui_->UpDown1->SetBuddy(ui_->Edit2);
    // UpDown1 steps Edit2 between 0 and 20, starting at 0.
    ui_->UpDown1->SetRange(0, 20);
    ui_->UpDown1->SetPosition(0);

    PassContextMenuThroughDisabledButtons(ui_->ClientArea, this);

    // Only the intervals are set here; no timer is started.
    for (QTimer* timer : {Timer1, Timer2}) {
        timer->setInterval(1);
    }
    for (QTimer* timer : {Timer3, Timer4}) {
        timer->setInterval(4000);
    }
}

// Calls the member function `handler` on this window inside RunGuarded; every signal connected
// below goes through here.
void TForm1::Run(void (TForm1::*handler)()) {
    RunGuarded(dialogs_, [this, handler] { (this->*handler)(); });
}

void TForm1::ConnectHandlers() {
    // Each helper drops the signal's own arguments (clicked's checked state, textChanged's text);
    // the handlers take none.
    auto click = [this](QAbstractButton* button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { Run(handler); });
    };
    auto trigger = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
    };
    auto tick = [this](QTimer* timer, void (TForm1::*handler)()) {
        connect(timer, &QTimer::timeout, this, [this, handler] { Run(handler); });
    };
    auto change = [this](QLineEdit* edit, void (TForm1::*handler)()) {
        connect(edit, &QLineEdit::textChanged, this, [this, handler] { Run(handler); });
    };

    click(ui_->Button1, &TForm1::Button1Click);
    click(ui_->Button2, &TForm1::Button2Click);
    click(ui_->Button3, &TForm1::Button3Click);
    click(ui_->Button4, &TForm1::Button4Click);
    click(ui_->Button5, &TForm1::Button5Click);
    click(ui_->Button6, &TForm1::Button6Click);
    click(ui_->Button7, &TForm1::Button7Click);
    click(ui_->Button8, &TForm1::Button8Click);
    click(ui_->Button9, &TForm1::Button9Click);
    click(ui_->Button10, &TForm1::Button10Click);
    click(ui_->Button11, &TForm1::Button11Click);
    click(ui_->Button12, &TForm1::Button12Click);
    click(ui_->Button13, &TForm1::Button13Click);
    click(ui_->Button14, &TForm1::Button14Click);
    // toggled fires on setChecked from code as well as on a click, unlike clicked.
    connect(ui_->CheckBox2, &QCheckBox::toggled, this, [this] { Run(&TForm1::CheckBox2Click); });
    connect(ui_->UpDown1, &UpDown::Clicked, this, [this] { Run(&TForm1::UpDown1Click); });

    trigger(ui_->Neu1, &TForm1::Neu1Click);
    trigger(ui_->Lernen1, &TForm1::Lernen1Click);
    connect(ui_->Lernstand1, &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, [this] { Lernstand1Click(); }); });
    trigger(ui_->LernverlaufExportieren1, &TForm1::LernverlaufExportieren1Click);
    trigger(ui_->ListeBearbeiten1, &TForm1::ListeBearbeiten1Click);
    trigger(ui_->HilfebeidemUmbenenneneinesMens1, &TForm1::HilfebeidemUmbenenneneinesMens1Click);
    // The top-level menus run their handlers when they open, before they drop down.
    connect(ui_->Datei1, &QMenu::aboutToShow, this, [this] { Run(&TForm1::Datei1Click); });
    connect(ui_->Hilfe1, &QMenu::aboutToShow, this, [this] { Run(&TForm1::Hilfe1Click); });
    connect(ui_->Extras1, &QMenu::aboutToShow, this, [this] { Run(&TForm1::Extras1Click); });
    trigger(ui_->Speichern1, &TForm1::Speichern1Click);
    trigger(ui_->Laden1, &TForm1::Laden1Click);
    trigger(ui_->Beenden1, &TForm1::Beenden1Click);
    trigger(Neu2, &TForm1::Neu2Click);
    trigger(Laden2, &TForm1::Laden2Click);
    trigger(Beenden2, &TForm1::Beenden2Click);

    tick(Timer1, &TForm1::Timer1Timer);
    tick(Timer2, &TForm1::Timer2Timer);
    tick(Timer3, &TForm1::Timer3Timer);
    tick(Timer4, &TForm1::Timer4Timer);

    change(ui_->Edit1, &TForm1::Edit1Change);
    change(ui_->Edit4, &TForm1::Edit4Change);
    change(ui_->Edit3, &TForm1::Edit3Change);
    connect(ui_->ComboBox1, &QComboBox::editTextChanged, this,
            [this] { Run(&TForm1::ComboBox1Change); });
    connect(ui_->ComboBox2, &QComboBox::editTextChanged, this,
            [this] { Run(&TForm1::ComboBox2Change); });

    // Logging off or shutting down asks like any other close request.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Starts true, so without interaction nothing cancels the end of the session.
        bool canClose = true;
        if (manager.allowsInteraction()) {
            RunGuarded(dialogs_, [this, &canClose] { canClose = FormCloseQuery(); });
            // Gives the interaction back to the session manager once the question is answered.
            manager.release();
        } else {
            // No box may be shown now; keep the settings all the same.
            try {
                // Any exception from saving is swallowed, since no message box may be shown.
                SaveSettings();
            } catch (const std::exception&) {
            }
        }
        if (!canClose) {
            // The user declined, so the logout or shutdown is stopped.
            manager.cancel();
        }
    });

    // Enter keys and focus changes reach the handlers through the filter.
    for (QWidget* watched : std::initializer_list<QWidget*>{
             ui_->ComboBox1, ui_->ComboBox1->lineEdit(), ui_->ComboBox2, ui_->ComboBox2->lineEdit(),
             ui_->Edit1, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6, ui_->Edit7}) {
        watched->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            return false;
        }
        // The key press handlers take a char by reference; each receives '\r' as the key pressed.
        void (TForm1::*handler)(char&) = nullptr;
        // An editable combo box's key presses reach its line edit, so both are checked.
        if (watched == ui_->ComboBox1 || watched == ui_->ComboBox1->lineEdit()) {
            handler = &TForm1::ComboBox1KeyPress;
        } else if (watched == ui_->ComboBox2 || watched == ui_->ComboBox2->lineEdit()) {
            handler = &TForm1::ComboBox2KeyPress;
        } else if (watched == ui_->Edit1) {
            handler = &TForm1::Edit1KeyPress;
        } else if (watched == ui_->Edit4) {
            handler = &TForm1::Edit4KeyPress;
        }
        // Edit3, Edit5, Edit6 and Edit7 are watched for focus only; Enter on them goes on as
        // usual.
        if (handler == nullptr) {
            return false;
        }
        RunGuarded(dialogs_, [this, handler] {
            char enter = '\r';
            (this->*handler)(enter);
        });
        // Enter is acted on here and goes no further.
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Only focus moving between the window's own controls counts; a
        // modal box or a menu opening over the window is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or a popup, and regained from it, calls no enter or exit
        // handler.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            return false;
        }
        const bool in = event->type() == QEvent::FocusIn;
        if (watched == ui_->Edit3) {
            // Edit1 and Edit4 have no enter or exit handlers.
            Run(in ? &TForm1::Edit3Enter : &TForm1::Edit3Exit);
        } else if (watched == ui_->Edit5) {
            Run(in ? &TForm1::Edit5Enter : &TForm1::Edit5Exit);
        } else if (watched == ui_->Edit6) {
            Run(in ? &TForm1::Edit6Enter : &TForm1::Edit6Exit);
        } else if (watched == ui_->Edit7) {
            Run(in ? &TForm1::Edit7Enter : &TForm1::Edit7Exit);
        }
    }
    // Focus events are still handed on, not consumed.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Stays false if FormCloseQuery throws past RunGuarded, so the window then stays open.
    bool canClose = false;
    RunGuarded(dialogs_, [this, &canClose] { canClose = FormCloseQuery(); });
    event->setAccepted(canClose);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Also reached from disabled buttons through the filter installed in SetUpControls.
    PopUpSliding(PopupMenu1, event->globalPos());
}

// --- Start, close and end ------------------------------------------------

void TForm1::FormCreate() {
    state_.FirstWords.clear();
    state_.SecondWords.clear();
    // The data folder is known and created before LoadSettings runs.
    state_.DataFolder = DataFolderPath();
    CreateFolder(state_.DataFolder);
    SetTextColour(ui_->Edit3, kGreyText);
    state_.NewFirstWords.clear();
    state_.NewSecondWords.clear();
    UpdateAddButton(true);
    // Set before LoadSettings.
    state_.TypoAllowance = 1;
    LoadSettings();
    // The box's signal does not fire when the setting equals the design state_.
    CheckBox2Click();
}

// The settings are saved whether the answer is yes or no. canClose is assigned before
// SaveSettings, so a yes followed by a failing save still closes after the message; only a
// throwing Confirm returns false.
bool TForm1::FormCloseQuery() {
    bool canClose = false;
    try {
        canClose = dialogs_.Confirm(QStringLiteral("Möchtest du wirklich beenden?"));
        SaveSettings();
    } catch (...) {
        dialogs_.Message(QStringLiteral(
            "Wenn du  diese Nachricht liest und sich das Programm anschließend beendet... DANN IST "
            "DER FEHLER UMGANGEN!!! Natürlich ist das keine dauerhafe Lösung. Wenn sich das "
            "Programm nicht beendet, lauf ins nächste Schuhgeschäft und bestelle einen "
            "Cheseburger."));
    }
    return canClose;
}

void TForm1::FormDestroy() {
    state_.NewFirstWords.clear();
    state_.NewSecondWords.clear();
    state_.FirstWords.clear();
    state_.SecondWords.clear();
    state_.RepeatCounts.clear();
}

void TForm1::Button5Click() {
    close();
}

void TForm1::Beenden1Click() {
    // When RenameArmedItem takes the click, nothing else happens and the window stays open.
    if (RenameArmedItem(ui_->Beenden1)) {
        return;
    }
    close();
}

void TForm1::Neu2Click() {
    // Each popup item triggers its menu bar twin, so both run the same handler.
    ui_->Neu1->trigger();
}
void TForm1::Laden2Click() {
    ui_->Laden1->trigger();
}
void TForm1::Beenden2Click() {
    ui_->Beenden1->trigger();
}

// --- Views ---------------------------------------------------------------

void TForm1::SetNewListControlsVisible(bool visible) {
    // Shown or hidden together: both combo boxes, Edit1, Edit4, Button3 and Button4.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->ComboBox1, ui_->ComboBox2, ui_->Edit1,
                                                      ui_->Edit4, ui_->Button3, ui_->Button4}) {
        w->setVisible(visible);
    }
}

void TForm1::SetTestModeControlsVisible(bool visible) {
    // Shown or hidden together: Label10, Label11, Button13 and Button14.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label10, ui_->Label11, ui_->Button13,
                                                      ui_->Button14}) {
        w->setVisible(visible);
    }
}

// --- Geometry ------------------------------------------------------------

int TForm1::OuterHeight() const {
    return outerSize_.Height();
}
int TForm1::OuterWidth() const {
    return outerSize_.Width();
}

void TForm1::SetOuterHeight(int height) {
    // A height from a damaged settings file may be anything; the window
    // never grows past the screen (or the open height on a small screen).
    const QScreen* screen = this->screen();
    // The ceiling is the screen height or kOpenHeight, whichever is larger; with no screen it is
    // kOpenHeight. For example, 5000 on a 1080-pixel screen becomes the larger of 1080 and
    // kOpenHeight.
    const int tallest = std::max(screen != nullptr ? screen->geometry().height() : 0, kOpenHeight);
    outerSize_.SetHeight(std::min(height, tallest));
}

void TForm1::SetOuterWidth(int width) {
    outerSize_.SetWidth(width);
}

bool TForm1::event(QEvent* event) {
    // The base class acts first, so the menu bar has its new height when outerSize_ is applied.
    const bool handled = QMainWindow::event(event);
    // The menu bar may change its height once shown or when a caption makes
    // it wrap; the client area below it keeps its size.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        outerSize_.Apply();
    }
    return handled;
}
