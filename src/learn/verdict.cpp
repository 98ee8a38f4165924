/*
 * Turns CheckAnswer's count of wrong letters into a verdict with a proposed rating, and a verdict
 * into the window's German text. JudgeAnswer itself never gives OtherPair; VerdictText still words
 * it.
 */
#include "learn/verdict.h"

#include <string>

#include "practice/answer_check.h"

Verdict JudgeAnswer(const Text& typed, const Text& expected, bool ignoreSpaces, int typoAllowance) {
    Verdict verdict;
    bool sameNumber = false;
    CheckAnswer(typed, expected, ignoreSpaces, verdict.wrongLetters, sameNumber);
    // A different number of alternatives is not judged: AskAgain, with the letter count set to
    // zero so none is shown.
    if (!sameNumber) {
        verdict.kind = VerdictKind::AskAgain;
        verdict.wrongLetters = 0;
        return verdict;
    }
    if (verdict.wrongLetters == 0) {
        verdict.kind = VerdictKind::Right;
        verdict.proposed = Rating::Good;
    } else if (verdict.wrongLetters <= typoAllowance) {
        verdict.kind = VerdictKind::AlmostRight;
        verdict.proposed = Rating::Hard;
    } else {
        verdict.kind = VerdictKind::Wrong;
        verdict.proposed = Rating::Again;
    }
    return verdict;
}

Text VerdictText(const Verdict& verdict, const Text& typed, const Text& expected) {
    switch (verdict.kind) {
        case VerdictKind::Right:
            return "Richtig!";
        case VerdictKind::AlmostRight:
            return "Fast richtig: " + std::to_string(verdict.wrongLetters) +
                   (verdict.wrongLetters == 1 ? " falscher Buchstabe" : " falsche Buchstaben");
        case VerdictKind::Wrong:
            return "Falsch. Richtig ist: " + expected + ". Deine Antwort: " + typed;
        case VerdictKind::OtherPair:
            // \x84 and \x93: the German quotation marks in Windows-1252.
            return "\x84" + typed +
                   "\x93 ist richtig, aber f\xFCr ein anderes Paar. Gefragt ist: " + expected +
                   ". Bitte noch einmal.";
        case VerdictKind::AskAgain:
            break;
    }
    // Only AskAgain gets here. The hint counts the alternatives of `expected`: one asks for
    // exactly one answer, and three ask for 3 answers separated by comma or semicolon.
    TextList alternatives;
    SplitAlternatives(expected, false, alternatives);
    return alternatives.size() == 1 ? Text("Bitte gib genau eine Antwort ein.")
                                    : "Bitte gib " + std::to_string(alternatives.size()) +
                                          " Antworten ein, getrennt durch Komma oder Semikolon.";
}
