#pragma once
// The windows started with a six-word list chosen for a test headed
// "Lektion 3": the words ask for their translation in capitals ("cat" is
// answered "CAT-T"). The class set's options are ticked per test.

#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>

#include "lists/list_file.h"
#include "main_window_seams.h"
#include "platform/text.h"
#include "testsheet/sheet_output.h"
#include "text_fixtures.h"
#include "ui_test_dialog.h"
#include "window_fixture.h"

inline const QStringList kClassSetWords{"cat", "dog", "bird", "horse", "mouse", "sheep"};

struct ClassSetFixture : WindowFixture {
    ClassSetFixture() {
        StartAll();
        const QString path = folder.path("a.pauko1");
        TextList translations;
        for (const QString& word : kClassSetWords) {
            translations.push_back(FromQString(word.toUpper() + "-T"));
        }
        WriteListFile(path, "12:00:00", "Englisch", "Deutsch", Texts(kClassSetWords), translations);
        MainWindowSeams::ChooseInOpenDialog(*form, path);
        testDialog->ui->LabeledEdit1->setText("Lektion 3");
        testDialog->ui->LabeledEdit3->setText(QString::number(kClassSetWords.size()));
    }
    SheetOutput& output() { return testDialog->Output(); }
    void Preview() { testDialog->Button1Click(); }
    void Ask(bool twoVersions, bool key) {
        testDialog->ui->CheckBox4->setChecked(twoVersions);
        testDialog->ui->CheckBox5->setChecked(key);
    }
};
