#include "testsheet/grade_scale.h"

#include <cstdint>

#include "platform/text.h"

int MultiplyPoints(const Text& pointsPerWord, const Text& wordCount) {
    const int points = StrToInt(pointsPerWord);
    const int words = StrToInt(wordCount);
    // Unsigned arithmetic wraps without undefined behaviour; the result is
    // the two's complement product.
    const auto product = static_cast<std::uint32_t>(points) * static_cast<std::uint32_t>(words);
    return static_cast<std::int32_t>(product);
}

Text GeneralNumber(double value, const QLocale& locale) {
    // The digits 0 to 9 and "-" under every locale: the boxes and the sheet
    // hold Windows-1252, which has neither other digits nor a typographic
    // minus. Only the decimal separator follows the locale, where the code
    // page has it.
    QString text = QLocale::c().toString(value, 'g', 15);
    const QString separator = locale.decimalPoint();
    if (separator.size() == 1 && IsCp1252(separator) && !separator.at(0).isDigit()) {
        text.replace(QLatin1Char('.'), separator.at(0));
    }
    return FromQString(text);
}

GradeScale AutomaticGradeScale(int totalPoints, const QLocale& locale) {
    const double x = static_cast<double>(totalPoints) / 100;
    // Each lower bound is one percentage point above the next grade's upper
    // bound: the product first, then x added.
    const auto above = [x](double percent) { return x * percent + x; };
    GradeScale scale;
    scale.upper = {IntToStr(totalPoints),         GeneralNumber(x * 95, locale),
                   GeneralNumber(x * 87, locale), GeneralNumber(x * 74, locale),
                   GeneralNumber(x * 60, locale), GeneralNumber(x * 34, locale)};
    scale.lower = {GeneralNumber(above(95), locale), GeneralNumber(above(87), locale),
                   GeneralNumber(above(74), locale), GeneralNumber(above(60), locale),
                   GeneralNumber(above(34), locale), Text("0")};
    return scale;
}
