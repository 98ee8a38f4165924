// The settings file konfig.ini: 46 lines, each known by its number, read once
// at start, written at every close request, deleted by the reset.

#include <QAction>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "app/settings_lines.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/shown_text.h"
#include "ui_main_window.h"

namespace {

// One relabelable caption of the window and the line that keeps it.
struct CaptionSlot {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

template <typename W>
CaptionSlot TextOf(W* widget) {
    return {[widget] { return widget->text(); },
            [widget](const QString& t) { widget->setText(t); }};
}

CaptionSlot LabelOf(QLabel* label) {
    return {[label] { return label->text(); },
            [label](const QString& t) { TForm1::SetCaption(label, t); }};
}

CaptionSlot MenuOf(QMenu* menu) {
    return {[menu] { return menu->title(); }, [menu](const QString& t) { menu->setTitle(t); }};
}

// Lines 7 to 45, in file order.
std::vector<CaptionSlot> CaptionSlots(TForm1& w) {
    Ui::TForm1& u = *w.ui;
    return {
        TextOf(u.Button1),
        TextOf(u.Button2),
        TextOf(u.Button3),
        TextOf(u.Button4),
        TextOf(u.Button5),
        TextOf(u.Button6),
        TextOf(u.Button7),
        TextOf(u.Button8),
        TextOf(u.Button9),
        TextOf(u.Button10),
        TextOf(u.Button11),
        LabelOf(u.Label1),
        LabelOf(u.Label2),
        LabelOf(u.Label3),
        LabelOf(u.Label4),
        LabelOf(u.Label5),
        LabelOf(u.Label6),
        LabelOf(u.Label7),
        LabelOf(u.Label8),
        LabelOf(u.Label9),
        TextOf(u.CheckBox1),
        TextOf(u.CheckBox2),
        MenuOf(u.Datei1),
        TextOf(u.Neu1),
        TextOf(u.Speichern1),
        TextOf(u.Laden1),
        TextOf(u.Beenden1),
        {[&w] { return w.windowTitle(); }, [&w](const QString& t) { w.setWindowTitle(t); }},
        TextOf(u.HilfebeidemUmbenenneneinesMens1),
        MenuOf(u.Hilfe1),
        TextOf(u.RadioGroup1Item0),
        TextOf(u.RadioGroup1Item1),
        TextOf(u.RadioGroup1Item2),
        TextOf(u.Button12),
        TextOf(u.Button13),
        LabelOf(u.Label10),
        LabelOf(u.Label11),
        TextOf(u.Button14),
        TextOf(u.Button15),
    };
}

TextList CollectSettings(TForm1& w) {
    TextList lines;
    lines.reserve(kSettingsLineCount);
    lines.push_back(IntToStr(w.state.TypoAllowance));
    lines.push_back(w.ui->CheckBox1->isChecked() ? kFilterOn : kFilterOff);
    lines.push_back(IntToStr(w.frameGeometry().x()));
    lines.push_back(IntToStr(w.frameGeometry().y()));
    lines.push_back(w.ui->CheckBox2->isChecked() ? "1" : "0");
    lines.push_back(IntToStr(w.OuterHeight()));
    lines.push_back(IntToStr(w.ui->TrackBar1->value()));
    for (const CaptionSlot& slot : CaptionSlots(w)) {
        lines.push_back(FromQString(slot.get()));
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
    const QString path = SettingsPath(state);
    TextList lines;
    // Whatever stands at the path is read, so a folder of that name is
    // reported rather than silently replaced by the defaults.
    if (PathExists(path)) {
        lines = ReadTextFile(path);
        state.TypoAllowance = StrToInt(At(lines, 0));
        ui->CheckBox1->setChecked(At(lines, 1) == kFilterOn);
    } else {
        lines = CollectSettings(*this);
        lines[4] = "0";
        lines[5] = IntToStr(kDefaultHeight);
        lines[6] = "5";
    }
    ui->UpDown1->SetPosition(state.TypoAllowance);
    move(ScreenCoordinate(StrToInt(At(lines, 2))), y());
    move(x(), ScreenCoordinate(StrToInt(At(lines, 3))));
    const bool effects = At(lines, 4) == "1";
    ui->CheckBox2->setChecked(effects);
    if (effects) {
        Timer1->start();
    }
    SetOuterHeight(StrToInt(At(lines, 5)));
    ui->TrackBar1->setValue(StrToInt(At(lines, 6)));
    int line = kFirstCaptionLine;
    for (const CaptionSlot& slot : CaptionSlots(*this)) {
        // A damaged file may hold a line of many megabytes; cut, it still
        // opens, where the window system would drop a title that long.
        slot.set(ShownText(ToQString(At(lines, static_cast<std::size_t>(line++)))));
    }
}

void TForm1::SaveSettings() {
    const TextList lines = CollectSettings(*this);
    if (state.SettingsDeleted) {
        return;
    }
    if (!FolderExists(state.DataFolder)) {
        CreateFolder(state.DataFolder);
    }
    WriteTextFile(SettingsPath(state), lines);
}

void TForm1::Button8Click() {
    Timer2->start();
}

void TForm1::Timer2Timer() {
    // Off first: the question below runs its own message loop, in which the
    // timer would tick again.
    Timer2->stop();
    if (!dialogs.Warning(
            QStringLiteral("Möchtest du wirklich alle deine Einstellungen löschen?"))) {
        dialogs.Message(QStringLiteral("Dann eben nicht!!!"));
        return;
    }
    const QString path = SettingsPath(state);
    if (PathExists(path) && !DeleteFile(path)) {
        dialogs.Message(
            QStringLiteral("Fehler beim löschen der Einstellungen!!! Schreie bitte nun ganz laut: "
                           "\"Ahhhhhhhhhhhhhhhhhhhhhhh!!!\". Dann wird es dir besser, schlechter, "
                           "oder genau so wie vorher gehen."));
        return;
    }
    state.SettingsDeleted = true;
    dialogs.Message(QStringLiteral("Die Einstellungen wurden gelöscht."));
}

void TForm1::UpDown1Click() {
    try {
        state.TypoAllowance = StrToInt(FromQString(ui->Edit2->text()));
    } catch (const AppError&) {
        // A number typed by hand that is none keeps the last value.
    }
}
