// The learning window's second half: the verdict on a typed answer and the
// four rating buttons with their keys and intervals.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "learn/learn_window.h"
#include "platform/random.h"
#include "platform/shown_text.h"
#include "platform/text.h"

namespace {

// Drives the answer check and rating step of the learning window. RatingRow builds four buttons,
// each with a number key from 1 to 4, and both the button and the key go through Guarded to Rate.
// Judge checks the typed answer through the session. When the verdict asks again or names another
// pair, the answer field stays open. Otherwise Judge takes the answer time, stores the verdict,
// locks the field, shows the buttons with their intervals and focuses the proposed rating. Rate
// acts only after a verdict, handing the session that time and a fuzz draw before ShowNext.
QString Shown(const Text& text) {
    return ShownText(ToQString(text));
}

// Entry i labels the button for Rating i+1, so this order must follow the numbering cast in
// RatingRow.
const std::array<const char*, 4> kRatingNames = {"Nochmal", "Schwer", "Gut", "Leicht"};

// The fuzz of a review interval, drawn from the program's one generator.
double FuzzDraw() {
    // Scales the draw by one millionth, so a draw of 250000 gives 0.25.
    return RandomBelow(1'000'000) / 1'000'000.0;
}

}  // namespace

QHBoxLayout* LearnWindow::RatingRow() {
    auto* ratingRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        button->setMinimumHeight(48);
        button->setToolTip(QString("Taste %1").arg(i + 1));
        ratings_[static_cast<std::size_t>(i)] = button;
        ratingRow->addWidget(button);
        // Button i stands for the Rating numbered i+1, so the enum must number its four ratings 1
        // to 4 in the order of kRatingNames.
        const Rating rating = static_cast<Rating>(i + 1);
        connect(button, &QPushButton::clicked, this,
                [this, rating] { Guarded([&] { Rate(rating); }); });
        // Qt::Key_1 + i gives the keys 1 to 4. The shortcut is kept so that SetRatingButtons can
        // turn it off together with its button.
        auto* key = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        ratingKeys_[static_cast<std::size_t>(i)] = key;
        connect(key, &QShortcut::activated, this,
                [this, rating] { Guarded([&] { Rate(rating); }); });
    }
    return ratingRow;
}

QPushButton* LearnWindow::RatingButton(Rating rating) const {
    // Inverse of the i+1 mapping in RatingRow: a rating numbered 3 picks ratings_[2].
    return ratings_[static_cast<std::size_t>(static_cast<int>(rating) - 1)];
}

void LearnWindow::SetRatingButtons(bool enabled) {
    for (std::size_t i = 0; i < 4; ++i) {
        ratings_[i]->setEnabled(enabled);
        // Clears the default set by an earlier Judge, so Enter does not fall on the last proposed
        // rating.
        ratings_[i]->setDefault(false);
        ratingKeys_[i]->setEnabled(enabled);
        // Labels are reset only when disabling; on enabling, ShowIntervals writes the text.
        if (!enabled) {
            ratings_[i]->setText(kRatingNames[i]);
            ratings_[i]->setAccessibleName(QString("%1, Taste %2").arg(kRatingNames[i]).arg(i + 1));
        }
    }
}

void LearnWindow::ShowIntervals() {
    // Entry i is the interval the session would give under rating i+1 as of now, so it belongs to
    // button i.
    const std::array<std::int64_t, 4> intervals = session_.Intervals(*card_, Now());
    for (std::size_t i = 0; i < 4; ++i) {
        const QString interval = ToQString(IntervalText(intervals[i]));
        ratings_[i]->setText(QString("%1\n%2").arg(kRatingNames[i], interval));
        ratings_[i]->setAccessibleName(
            QString("%1, %2, Taste %3").arg(kRatingNames[i], interval).arg(i + 1));
    }
}

void LearnWindow::Judge() {
    // There is nothing to judge without a card, and pressing Enter again after the verdict does
    // not judge a second time.
    if (!card_ || verdictShown_) {
        return;
    }
    const Text typed = FromQString(answer_->text());
    const Verdict verdict =
        session_.Judge(*card_, typed, words_.ignoreSpaces, words_.typoAllowance);
    verdict_->setText(Shown(VerdictText(verdict, typed, card_->ExpectedAnswer())));
    // These verdicts leave the card open: the text is selected so it can be typed over, no time is
    // taken and the rating buttons stay off.
    if (verdict.kind == VerdictKind::AskAgain || verdict.kind == VerdictKind::OtherPair) {
        answer_->selectAll();
        return;
    }
    // The duration is measured here, so time spent choosing a rating is not part of it.
    durationMs_ = answerTime_.elapsed();
    verdictShown_ = verdict;
    answer_->setReadOnly(true);
    SetRatingButtons(true);
    ShowIntervals();
    QPushButton* proposed = RatingButton(verdict.proposed);
    proposed->setDefault(true);
    proposed->setFocus();
}

void LearnWindow::Rate(Rating rating) {
    // A key press before a verdict is shown does nothing.
    if (!card_ || !verdictShown_) {
        return;
    }
    session_.Answer(*card_, rating, Now(), durationMs_, FuzzDraw());
    ShowNext();
}
