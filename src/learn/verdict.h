#pragma once
// The verdict on a typed answer in the learning mode and the rating it
// proposes: right (Good), almost right within the typo allowance (Hard),
// wrong (Again). Plain logic.

#include "learn/fsrs.h"
#include "platform/text_type.h"

enum class VerdictKind {
    AskAgain,  // a different number of alternatives: the question stays
    Right,
    AlmostRight,
    Wrong,
    // right for another loaded pair of the same question word: the
    // question stays, nothing is rated
    OtherPair,
};

struct Verdict {
    VerdictKind kind = VerdictKind::AskAgain;
    int wrongLetters = 0;
    Rating proposed = Rating::Again;
};

// Checks `typed` against `expected` as the quiz does (CheckAnswer with the
// ignore-spaces flag); `typoAllowance` is the most wrong letters that still
// count as almost right (a negative one counts as 0).
Verdict JudgeAnswer(const Text& typed, const Text& expected, bool ignoreSpaces, int typoAllowance);

// What the window says: "Richtig!", "Fast richtig: 1 falscher Buchstabe",
// "Falsch. Richtig ist: house. Deine Antwort: haus"; for AskAgain the hint
// on the number of answers expected; for OtherPair that the answer belongs
// to another pair, with the one asked for.
Text VerdictText(const Verdict& verdict, const Text& typed, const Text& expected);
