// The settings file konfig.ini: 46 lines, each known by its number, read once
// at start, written at every close request, deleted by the reset.

#include <QAction>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "app/captions.h"
#include "app/main_window.h"
#include "app/settings_lines.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/text.h"
#include "ui_main_window.h"

namespace {

// The controls whose captions lines 7 to 45 keep, in file order; the
// window stands for its title.
std::vector<QObject*> CaptionControls(QWidget& window, Ui::TForm1& u) {
    return {
        u.Button1,
        u.Button2,
        u.Button3,
        u.Button4,
        u.Button5,
        u.Button6,
        u.Button7,
        u.Button8,
        u.Button9,
        u.Button10,
        u.Button11,
        u.Label1,
        u.Label2,
        u.Label3,
        u.Label4,
        u.Label5,
        u.Label6,
        u.Label7,
        u.Label8,
        u.Label9,
        u.CheckBox1,
        u.CheckBox2,
        u.Datei1,
        u.Neu1,
        u.Speichern1,
        u.Laden1,
        u.Beenden1,
        &window,
        u.HilfebeidemUmbenenneneinesMens1,
        u.Hilfe1,
        u.RadioGroup1Item0,
        u.RadioGroup1Item1,
        u.RadioGroup1Item2,
        u.Button12,
        u.Button13,
        u.Label10,
        u.Label11,
        u.Button14,
        u.Button15,
    };
}

TextList CollectSettings(QWidget& window, Ui::TForm1& u, const AppState& state, int outerHeight) {
    TextList lines;
    lines.reserve(kSettingsLineCount);
    lines.push_back(IntToStr(state.TypoAllowance));
    lines.push_back(u.CheckBox1->isChecked() ? kFilterOn : kFilterOff);
    lines.push_back(IntToStr(window.frameGeometry().x()));
    lines.push_back(IntToStr(window.frameGeometry().y()));
    lines.push_back(u.CheckBox2->isChecked() ? "1" : "0");
    lines.push_back(IntToStr(outerHeight));
    lines.push_back(IntToStr(u.TrackBar1->value()));
    for (const QObject* control : CaptionControls(window, u)) {
        lines.push_back(FromQString(ControlCaption(control)));
    }
    return lines;
}

// Window systems keep positions in 16 bits; a damaged file may hold any
// number, and what lies beyond is no place a window can be.
int ScreenCoordinate(int value) {
    return std::clamp(value, -32768, 32767);
}

QString SettingsPath(const AppState& state) {
    return state.DataFolder + QStringLiteral("konfig.ini");
}

}  // namespace

void TForm1::LoadSettings() {
    const QString path = SettingsPath(state_);
    TextList lines;
    // Whatever stands at the path is read, so a folder of that name is
    // reported rather than silently replaced by the defaults.
    if (PathExists(path)) {
        lines = ReadTextFile(path);
        state_.TypoAllowance = StrToInt(At(lines, 0));
        ui_->CheckBox1->setChecked(At(lines, 1) == kFilterOn);
    } else {
        lines = CollectSettings(*this, *ui_, state_, OuterHeight());
        lines[4] = "0";
        lines[5] = IntToStr(kDefaultHeight);
        lines[6] = "5";
    }
    ui_->UpDown1->SetPosition(state_.TypoAllowance);
    move(ScreenCoordinate(StrToInt(At(lines, 2))), y());
    move(x(), ScreenCoordinate(StrToInt(At(lines, 3))));
    const bool effects = At(lines, 4) == "1";
    ui_->CheckBox2->setChecked(effects);
    if (effects) {
        Timer1->start();
    }
    SetOuterHeight(StrToInt(At(lines, 5)));
    ui_->TrackBar1->setValue(StrToInt(At(lines, 6)));
    int line = kFirstCaptionLine;
    for (QObject* control : CaptionControls(*this, *ui_)) {
        // Kept whole; a line of many megabytes from a damaged file is cut
        // only where it is shown.
        SetControlCaption(control, ToQString(At(lines, static_cast<std::size_t>(line++))));
    }
}

void TForm1::SaveSettings() {
    const TextList lines = CollectSettings(*this, *ui_, state_, OuterHeight());
    if (state_.SettingsDeleted) {
        return;
    }
    if (!FolderExists(state_.DataFolder)) {
        CreateFolder(state_.DataFolder);
    }
    WriteTextFile(SettingsPath(state_), lines);
}

void TForm1::Button8Click() {
    Timer2->start();
}

void TForm1::Timer2Timer() {
    // Off first: the question below runs its own message loop, in which the
    // timer would tick again.
    Timer2->stop();
    if (!dialogs_.Warning(
            QStringLiteral("Möchtest du wirklich alle deine Einstellungen löschen?"))) {
        dialogs_.Message(QStringLiteral("Dann eben nicht!!!"));
        return;
    }
    const QString path = SettingsPath(state_);
    if (PathExists(path) && !DeleteFile(path)) {
        dialogs_.Message(
            QStringLiteral("Fehler beim löschen der Einstellungen!!! Schreie bitte nun ganz laut: "
                           "\"Ahhhhhhhhhhhhhhhhhhhhhhh!!!\". Dann wird es dir besser, schlechter, "
                           "oder genau so wie vorher gehen."));
        return;
    }
    state_.SettingsDeleted = true;
    dialogs_.Message(QStringLiteral("Die Einstellungen wurden gelöscht."));
}

void TForm1::UpDown1Click() {
    try {
        state_.TypoAllowance = StrToInt(FromQString(ui_->Edit2->text()));
    } catch (const AppError&) {
        // A number typed by hand that is none keeps the last value.
    }
}
