#include "testsheet/grade_scale.h"

#include <cstdint>

int MultiplyPoints(const Text& pointsPerWord, const Text& wordCount) {
    const int points = StrToInt(pointsPerWord);
    const int words = StrToInt(wordCount);
    // Unsigned arithmetic wraps without undefined behaviour; the result is
    // the two's complement product.
    const auto product = static_cast<std::uint32_t>(points) * static_cast<std::uint32_t>(words);
    return static_cast<std::int32_t>(product);
}

Text GeneralNumber(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    plain.setNumberOptions(plain.numberOptions() & ~QLocale::IncludeTrailingZeroesAfterDot);
    return FromQString(plain.toString(value, 'g', 15));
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
