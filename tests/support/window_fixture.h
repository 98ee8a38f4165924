#pragma once
// A main window of its own for one test: a fresh data folder, scripted
// dialogs, and helpers to show it and read what it wrote.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "platform/file_read.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "testsheet/preview_window.h"
#include "testsheet/test_dialog.h"
#include "ui_main_window.h"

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
    // Creates the three windows in the program's order, wired as there.
    TForm1& StartAll() {
        Start();
        preview = std::make_unique<TForm2>();
        testDialog = std::make_unique<TForm3>(dialogs, *preview, form->OpenDialog1FileName);
        form->TestDialog = testDialog.get();
        return *form;
    }
    // Shows the window and makes it active, so focus and keys work.
    bool Show() {
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }
    Ui::TForm1& ui() { return *form->ui; }
    AppState& state() { return form->state; }
    QString settingsPath() const { return folder.dataFolder() + "konfig.ini"; }
    TextList settingsLines() const { return ReadTextFile(settingsPath()); }
    // Line `line` of the settings file written by a close request answered No.
    QString settingsLineAfterClose(int line) {
        dialogs.AnswerConfirm(false);
        form->FormCloseQuery();
        return ToQString(At(settingsLines(), static_cast<std::size_t>(line)));
    }
};
