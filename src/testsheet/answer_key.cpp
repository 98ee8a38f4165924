/*
 * Lays out the answer key as a PaperDocument through one PaperWriter. LayOutAnswerKey opens a
 * page, writes the heading paragraph, then calls KeyWords and KeyScale in that order. Both advance
 * the writer's shared y_ and ask Room for their height before putting any text.
 */
#include "testsheet/answer_key.h"

#include <QString>
#include <algorithm>

#include "platform/text.h"
#include "testsheet/paper_parts.h"
#include "testsheet/paper_writer.h"

namespace {

// Turns a UTF-16 literal into Text through QString, so the umlauts in these literals go through
// FromQString's conversion.
Text Cp1252(const char16_t* text) {
    return FromQString(QString::fromUtf16(text));
}

}  // namespace

void PaperWriter::KeyWords() {
    const double column = WordColumn();
    const double answerFrom = left_ + column + kPaperGap;
    y_ += kPaperLineStep / 2;
    for (std::size_t i = 0; i < sheet_.words.size(); ++i) {
        // A word without an answer gets an empty one.
        const Text answer = i < sheet_.answers.size() ? sheet_.answers[i] : Text();
        const TextList wordLines = Wrap(sheet_.words[i], column, kPaperTextSize, false);
        const TextList answerLines = Wrap(answer, right_ - answerFrom, kPaperTextSize, false);
        // At least one row, so an empty word beside an empty answer still takes a line; a word
        // wrapped to 2 lines beside a 1-line answer gives 2 rows.
        const std::size_t rows = std::max({wordLines.size(), answerLines.size(), std::size_t(1)});
        // The whole pair's height is asked for before any of its lines is put.
        Room((rows - 1) * kPaperLineStep + Height(kPaperTextSize));
        for (std::size_t r = 0; r < wordLines.size(); ++r) {
            Put(Page(), left_, y_ + r * kPaperLineStep, wordLines[r], kPaperTextSize, false);
        }
        for (std::size_t r = 0; r < answerLines.size(); ++r) {
            Put(Page(), answerFrom, y_ + r * kPaperLineStep, answerLines[r], kPaperTextSize, false);
        }
        y_ += rows * kPaperLineStep + 2;
    }
}

void PaperWriter::KeyScale() {
    const Text total = "Punkte: " + IntToStr(sheet_.totalPoints);
    // One line for the heading, one more line, then the grade table.
    const double height = 2 * kPaperLineStep + GradeTableHeight(Width());
    y_ += kPaperLineStep / 2;
    Room(height);
    Put(Page(), left_, y_, Cp1252(u"Notenschlüssel (") + total + "):", kPaperTextSize, false);
    y_ += kPaperLineStep;
    y_ = GradeTable(y_, Width(), false) + kPaperGap;
}

PaperDocument LayOutAnswerKey(const Sheet& sheet, const PaperFormat& format, TextMeasure& measure) {
    PaperWriter writer(sheet, format, measure);
    writer.NewPage();
    writer.Paragraph(Cp1252(u"Lösungsbogen"), writer.Width());
    writer.KeyWords();
    writer.KeyScale();
    return writer.Finish();
}
