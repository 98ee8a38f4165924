// "Vorschau" draws a test sheet from the list file last chosen in the main
// window; "Als Bitmap speichern" draws a fresh one and writes it to a file.

#include <QLineEdit>

#include "platform/bitmap_file.h"
#include "platform/canvas_recording.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/image_canvas.h"
#include "platform/text.h"
#include "platform/window_font.h"
#include "testsheet/grade_scale.h"
#include "testsheet/preview_window.h"
#include "testsheet/sheet_list.h"
#include "testsheet/sheet_output.h"
#include "testsheet/sheet_recording.h"
#include "testsheet/test_dialog.h"
#include "testsheet/word_draw.h"
#include "ui_test_dialog.h"

namespace {

const QString kBitmapFilter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");

}  // namespace

void TForm3::Button1Click() {
    const Text wordCount = FromQString(ui->LabeledEdit3->text());
    const int total = MultiplyPoints(FromQString(ui->LabeledEdit2->text()), wordCount);
    // A tick of Timer1 may still be due: the total and the automatic scale
    // follow the values shown now, not those of up to 100 ms ago.
    Timer1Timer();
    TotalPoints = total;
    preview_.hide();

    // The sheet asks the words of this file only; the loaded words are not
    // touched, so neither earlier lists nor earlier previews add to it.
    Sheet sheet = SheetValues();
    const SheetList list(listPath_);
    sheet.firstLanguage = list.firstLanguage;
    sheet.secondLanguage = list.secondLanguage;

    preview_.SizeToScreen();
    sheet.width = preview_.Image().width();
    sheet.height = preview_.Image().height();
    sheet.outerWidth = preview_.OuterWidth();
    sheet.time = TimeOfDayText();

    WordDraw draw = DrawWords(list.firstWords, StrToInt(wordCount));
    if (draw.tooMany) {
        dialogs_.Message(QStringLiteral(
            "Der Wert ist zu groß. Es können nicht so viele Vokabeln aus dieser Liste "
            "generiert werden."));
    }
    sheet.words = std::move(draw.words);
    // Paper's answer key needs them; the screen never shows them.
    sheet.answers = list.AnswersOf(sheet.words);
    {
        ImageCanvas canvas(preview_.Image(), WindowFont(11));
        // Kept as drawn, so paper shows exactly this sheet.
        DrawRecordedSheet(canvas, sheet, output_->Drawing());
    }
    // And as content, which paper lays out anew.
    output_->Content() = sheet;
    drawn_ = std::move(sheet);
    preview_.ShowSheet();
}

void TForm3::Button3Click() {
    const std::optional<QString> path = dialogs_.SaveFile(kBitmapFilter);
    if (!path) {
        return;
    }
    // Always a fresh sheet; a failed preview writes nothing.
    Button1Click();
    // The extension is appended even to a name that already ends in it.
    WriteBitmapFile(*path + QStringLiteral(".bmp"), preview_.Image());
}
