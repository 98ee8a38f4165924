#include "testsheet/test_dialog.h"

#include <QLocale>
#include <QTimer>
#include <algorithm>

#include "app/window_geometry.h"
#include "platform/cp1252_validator.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/outer_size.h"
#include "platform/text.h"
#include "platform/window_font.h"
#include "testsheet/grade_scale.h"
#include "testsheet/sheet_output.h"
#include "testsheet/window_roles.h"
#include "ui_test_dialog.h"

namespace {

// A box's label stands this far above it.
constexpr int kLabelSpacing = 3;

Text TextOf(const QLineEdit* edit) {
    return FromQString(edit->text());
}

// Writes only what changed, so a tick does not move the cursor for nothing.
// A number wider than its box shows from its first digit, a negative bound
// with its minus sign.
void SetText(QLineEdit* edit, const Text& text) {
    const QString s = ToQString(text);
    if (edit->text() != s) {
        edit->setText(s);
        edit->setCursorPosition(0);
    }
}

}  // namespace

TForm3::TForm3(Dialogs& dialogs, TForm2& preview, const QString& listPath, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(new Ui::TForm3),
      Timer1(new QTimer(this)),
      outerSize_(*this, kSizeableFrame, OuterSize::Sizing::Sizeable, kTestDialogOuterSize),
      dialogs_(dialogs),
      preview_(preview),
      listPath_(listPath),
      output_(new SheetOutput(dialogs, preview, this)) {
    ui->setupUi(this);
    AnnounceTestWindows();
    SetUpControls();
    SetUpAccessibility();
    ConnectHandlers();
    output_->SetClassSetOptions([this] { return ClassSetValues(); });
    Timer1->start();
}

TForm3::~TForm3() {
    delete ui;
}

void TForm3::SetUpControls() {
    // Closing the main window ends the program, whatever else is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(WindowFont(11));
    outerSize_.Apply();
    move(kTestDialogPlace);

    const std::pair<QLabel*, QLineEdit*> labelled[] = {
        {ui->LabeledEdit1Label, ui->LabeledEdit1},
        {ui->LabeledEdit2Label, ui->LabeledEdit2},
        {ui->LabeledEdit3Label, ui->LabeledEdit3},
        {ui->LabeledEdit4Label, ui->LabeledEdit4},
    };
    // Labels take the size of their text, so nothing of it is cut off in
    // whatever font the desktop has.
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    for (const auto& [label, edit] : labelled) {
        label->adjustSize();
        label->move(edit->x(), edit->y() - kLabelSpacing - label->height());
    }

    // Nothing typed may turn into something else on the sheet.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->setValidator(new Cp1252Validator(edit));
    }

    const std::pair<UpDown*, QLineEdit*> spins[] = {
        {ui->UpDown1, ui->LabeledEdit2},
        {ui->UpDown2, ui->LabeledEdit3},
        {ui->UpDown3, ui->LabeledEdit4},
    };
    for (const auto& [spin, edit] : spins) {
        const QString shown = edit->text();
        spin->SetBuddy(edit);
        spin->SetRange(0, 100);
        spin->SetPosition(shown.toInt());
    }

    Timer1->setInterval(100);
}

void TForm3::Run(void (TForm3::*handler)()) {
    RunGuarded(dialogs_, [this, handler] { (this->*handler)(); });
}

void TForm3::ConnectHandlers() {
    auto click = [this](QAbstractButton* button, void (TForm3::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { Run(handler); });
    };
    click(ui->Button1, &TForm3::Button1Click);
    click(ui->Button2, &TForm3::Button2Click);
    click(ui->Button3, &TForm3::Button3Click);
    // The timer swallows its own failures, so it needs no guard.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TForm3::Timer1Timer() {
    try {
        try {
            TotalPoints = MultiplyPoints(TextOf(ui->LabeledEdit2), TextOf(ui->LabeledEdit3));
        } catch (const AppError&) {
            TotalPoints = 0;
        }
        if (!ui->CheckBox6->isChecked()) {
            return;
        }
        const GradeScale scale = AutomaticGradeScale(TotalPoints, QLocale());
        QLineEdit* const upper[] = {ui->Edit1, ui->Edit2, ui->Edit3,
                                    ui->Edit4, ui->Edit5, ui->Edit6};
        const std::array<QLineEdit*, 6> lower = LowerBoundBoxes();
        for (std::size_t g = 0; g < 6; ++g) {
            SetText(upper[g], scale.upper[g]);
            SetText(lower[g], scale.lower[g]);
        }
    } catch (...) {
        // A tick never shows a box; the next one tries again.
    }
}

std::array<QLineEdit*, 6> TForm3::LowerBoundBoxes() const {
    return {ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11, ui->Edit12};
}

Sheet TForm3::SheetValues() const {
    Sheet sheet;
    sheet.heading = TextOf(ui->LabeledEdit1);
    sheet.totalPoints = TotalPoints;
    sheet.guardianSignature = ui->CheckBox1->isChecked();
    sheet.teacherSignature = ui->CheckBox2->isChecked();
    sheet.gradeTable = ui->CheckBox3->isChecked();
    sheet.averageLine = ui->CheckBox7->isChecked();
    const std::array<QLineEdit*, 6> lower = LowerBoundBoxes();
    for (std::size_t g = 0; g < 6; ++g) {
        sheet.lowerBounds[g] = TextOf(lower[g]);
    }
    sheet.topBound = TextOf(ui->Edit1);
    return sheet;
}

ClassSetOptions TForm3::ClassSetValues() const {
    ClassSetOptions options;
    options.twoVersions = ui->CheckBox4->isChecked();
    options.answerKey = ui->CheckBox5->isChecked();
    bool number = false;
    const int pupils = ui->LabeledEdit4->text().trimmed().toInt(&number);
    // As many as a print dialog takes.
    options.pupils = number && pupils > 0 ? std::min(pupils, 999) : 0;
    return options;
}

void TForm3::Button2Click() {
    // Only hides: the values stay for the next time.
    close();
}
