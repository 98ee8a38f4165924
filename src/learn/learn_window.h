#pragma once
// The learning window: asks the cards of a learning sitting one by one,
// judges the typed answer, lets the learner choose the rating (keys 1 to 4,
// Enter for the one proposed) and shows what is left for today. Keyboard
// first; words are shown as plain text. Its size and place, the daily limit
// of new cards and the desired retention live in the learning database.

#include <QDialog>
#include <QElapsedTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "learn/learn_session.h"
#include "learn/review_store.h"
#include "learn/verdict.h"

class Dialogs;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QSpinBox;
class QTimer;

// What the window asks from the main window: the loaded words (shared with
// the learning session, not changed while it lasts) and the options of the
// quiz.
struct LearnWords {
    std::shared_ptr<const TextList> firstWords;
    std::shared_ptr<const TextList> secondWords;
    Text firstLanguage;
    Text secondLanguage;
    DirectionsAsked asked = DirectionsAsked::Both;
    bool ignoreSpaces = true;
    int typoAllowance = 1;
};

class LearnWindow : public QDialog {
    Q_OBJECT
  public:
    using Clock = std::function<std::int64_t()>;
    // `clock` gives the time in milliseconds since the epoch (the system
    // clock unless a test passes its own). Throws AppError when the
    // database cannot be read.
    LearnWindow(std::unique_ptr<ReviewStore> store, const LearnWords& words, Dialogs& dialogs,
                QWidget* parent = nullptr, Clock clock = {});
    ~LearnWindow() override;

    // The parts tests look at.
    QLabel* CountsLabel() const { return counts_; }
    QLabel* LanguagesLabel() const { return languages_; }
    QLabel* QuestionLabel() const { return question_; }
    QLineEdit* AnswerEdit() const { return answer_; }
    QLabel* VerdictLabel() const { return verdict_; }
    QPushButton* RatingButton(Rating rating) const;
    QSpinBox* NewLimitBox() const { return newLimit_; }
    QSpinBox* RetentionBox() const { return retention_; }
    QPushButton* TakeBackButton() const { return takeBack_; }
    QPushButton* LearnAheadButton() const { return learnAhead_; }
    QPushButton* SuspendButton() const { return suspend_; }
    QLabel* HardLabel() const { return hard_; }
    QTimer* WaitTimer() const { return wait_; }

  public slots:
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The next card due; with `learnAhead` also one in its steps that is
    // not due yet ("Trotzdem weiter").
    void ShowNext(bool learnAhead = false);
    // Asks `card`, or says that nothing is due for now.
    void ShowCard(std::optional<LearnCard> card);
    // "Rückgängig": the last answer of the sitting taken back, its card
    // asked again.
    void TakeBack();
    // "Aussetzen": the card shown out of learning, the next one asked.
    void Suspend();
    void Judge();
    void Rate(Rating rating);
    void ShowCounts();
    void ShowNothingDue();
    // The four rating buttons, each with its key 1 to 4.
    QHBoxLayout* RatingRow();
    void SetRatingButtons(bool enabled);
    // The interval of each rating on its button, for the card shown.
    void ShowIntervals();
    void NewLimitChanged(int limit);
    void RetentionChanged(int percent);
    std::int64_t Now() const;
    // Runs a handler through the guard that reports failures.
    void Guarded(const std::function<void()>& handler);

    std::unique_ptr<ReviewStore> store_;
    LearnWords words_;
    Dialogs& dialogs_;
    Clock clock_;
    LearnSession session_;
    std::optional<LearnCard> card_;
    std::optional<Verdict> verdictShown_;
    QElapsedTimer answerTime_;
    std::int64_t durationMs_ = 0;

    QLabel* counts_;
    QLabel* languages_;
    QLabel* question_;
    QLineEdit* answer_;
    QLabel* verdict_;
    std::array<QPushButton*, 4> ratings_{};
    std::array<QShortcut*, 4> ratingKeys_{};
    QSpinBox* newLimit_;
    QSpinBox* retention_;
    QPushButton* learnAhead_;
    QLabel* hard_;
    QPushButton* suspend_;
    QPushButton* takeBack_;
    QPushButton* close_;
    QTimer* wait_;  // looks again when the next card is due
};
