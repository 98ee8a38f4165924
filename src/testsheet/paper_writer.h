#pragma once
// Sets a test's parts on paper page by page: the header every page repeats
// (languages, version and time, heading, rule), the name line, paragraphs,
// the word lines, the results block and the grade table, and the answer key.

#include "platform/paper.h"
#include "testsheet/sheet.h"

// Text sizes in points and the distance of the word lines.
inline constexpr double kPaperTextSize = 12;
inline constexpr double kPaperHeadingSize = 16;
inline constexpr double kPaperWordStep = 9 * kPointsPerMm;
// The least distance of the word lines where a test is set tighter to fit
// one page: still a line of handwriting.
inline constexpr double kPaperTightWordStep = 6.5 * kPointsPerMm;

class PaperWriter {
  public:
    PaperWriter(const Sheet& sheet, const PaperFormat& format, TextMeasure& measure);

    // The pages with their numbers when there is more than one.
    PaperDocument Finish();
    // A new page with the header (and the name line where asked for).
    void NewPage();
    // Starts a new page unless `height` fits below what stands on this one.
    void Room(double height);
    void NameLine();
    void Paragraph(const ::Text& text, double width);

    // The test: the words with their answer lines, the results and the lines
    // below them; set tighter where that puts the whole test on one page.
    void Words();
    void Results();
    void BottomLines();

    // The key: each word with its answer in the test's order, then the
    // grade table.
    void KeyWords();
    void KeyScale();

    double Width() const { return right_ - left_; }
    bool OnFirstPage() const { return doc_.pages.size() == 1; }

  private:
    void Header();
    int BottomLineCount() const;
    // The height of the grade table, its explanation included, in `width`.
    double GradeTableHeight(double width);
    // Draws it from `top` down; returns its bottom.
    double GradeTable(double top, double width, bool explain);
    double ResultsHeight();
    double BottomLinesHeight() const;
    PaperPage& Page() { return doc_.pages.back(); }
    double Width(const ::Text& text);
    // The width of the words' column: the widest word, within its share of
    // the line.
    double WordColumn();
    double Height(double size);
    TextList Wrap(const ::Text& text, double width, double size, bool bold);
    void Put(PaperPage& page, double x, double top, const ::Text& text, double size, bool bold);

    const Sheet& sheet_;
    TextMeasure& measure_;
    PaperDocument doc_;
    double left_ = 0;
    double right_ = 0;
    double bottom_ = 0;      // where the content ends
    double footerTop_ = 0;   // the page number's line
    double y_ = 0;           // the top of the next line
    double pageStart_ = 0;   // below the header of this page
    bool nameLine_ = false;  // every page carries the name line
    bool tight_ = false;     // the test set tighter to fit one page
    double wordStep_ = kPaperWordStep;
};
