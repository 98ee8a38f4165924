#pragma once
// A main window of its own for one test: a fresh data folder, scripted
// dialogs, and helpers to show it and read what it wrote.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

#include "app/main_window.h"
#include "app/windows.h"
#include "control.h"
#include "main_window_seams.h"
#include "platform/file_read.h"
#include "platform/text.h"
#include "platform/up_down.h"
#include "scripted_dialogs.h"
#include "search/results_box.h"
#include "temp_data_folder.h"

struct WindowFixture {
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> preview;
    std::unique_ptr<TForm3> testDialog;

    // Creates the window (FormCreate runs).
    TForm1& Start() {
        form = std::make_unique<TForm1>(dialogs);
        return *form;
    }
    // Creates the three windows as the program does; the same scripted
    // dialogs answer for the main window and the test dialog.
    TForm1& StartAll() {
        Windows windows = WireWindows(dialogs, dialogs);
        form = std::move(windows.form1);
        preview = std::move(windows.form2);
        testDialog = std::move(windows.form3);
        return *form;
    }
    // Shows the window and makes it active, so focus and keys work.
    bool Show() {
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }
    // Creates and shows the window with its settings area open, so every
    // control of the relabelling stands where the learner sees it.
    TForm1& StartWithSettingsOpen() {
        TForm1& w = Start();
        if (!Show()) {
            QTest::qFail("window not shown", __FILE__, __LINE__);
        }
        MainWindowSeams::Run(w, "Button9Click");
        return w;
    }
    // The window's control named `name` ("Edit1", "Timer1", "Neu2" ...).
    template <class T>
    T* Control(const char* name) const {
        return ::Control<T>(*form, name);
    }
    // What the handlers share, to check; Arrange() to set a starting point.
    const AppState& State() const { return MainWindowSeams::State(*form); }
    AppState& Arrange() { return MainWindowSeams::Arrange(*form); }
    QString settingsPath() const { return folder.dataFolder() + "konfig.ini"; }
    TextList settingsLines() const { return ReadTextFile(settingsPath()); }
    // Line `line` of the settings file written by a close request answered No.
    QString settingsLineAfterClose(int line) {
        dialogs.AnswerConfirm(false);
        MainWindowSeams::CloseQuery(*form);
        return ToQString(At(settingsLines(), static_cast<std::size_t>(line)));
    }
};
