/*
 * Runs the learning dialog over one LearnSession. The constructor builds the widgets, shows the
 * limit and retention the session loaded, makes the day's backup and asks the first card. Each
 * card goes through ShowCard, which empties the answer box, disables the rating buttons and
 * refreshes the counts; when nothing is due, ShowNothingDue tells when the next card is due and
 * starts the single-shot timer that calls ShowNext again. User actions run through Guarded, so
 * failures are reported through dialogs_. The answer box's keys are filtered so that Enter judges
 * and Strg+Z takes back an answer, and done() keeps the window's place and stops the timer.
 */
#include "learn/learn_window.h"

#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "learn/german_format.h"
#include "learn/learn_clock.h"
#include "learn/review_backup.h"
#include "platform/cp1252_validator.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/shown_text.h"
#include "platform/text.h"

namespace {

QString Shown(const Text& text) {
    return ShownText(ToQString(text));
}

// Plain text keeps a word with "<" or "&" from being read as rich text.
QLabel* PlainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// session_ uses *store_ and clock_(), which come before it in the class's member order; moving
// session_ above them would hand it an empty store pointer or an empty clock.
LearnWindow::LearnWindow(std::unique_ptr<ReviewStore> store, const LearnWords& words,
                         Dialogs& dialogs, QWidget* parent, Clock clock)
    : QDialog(parent),
      store_(std::move(store)),
      words_(words),
      dialogs_(dialogs),
      clock_(clock ? std::move(clock) : Clock(LearnNowMs)),
      session_(*store_, words.firstWords, words.secondWords, words.firstLanguage,
               words.secondLanguage, words.asked, clock_()),
      counts_(PlainLabel(this)),
      languages_(PlainLabel(this)),
      question_(PlainLabel(this)),
      answer_(new QLineEdit(this)),
      verdict_(PlainLabel(this)),
      newLimit_(new QSpinBox(this)),
      retention_(new QSpinBox(this)),
      learnAhead_(new QPushButton("&Trotzdem weiter", this)),
      hard_(PlainLabel(this)),
      suspend_(new QPushButton("Aus&setzen", this)),
      takeBack_(new QPushButton("&Rückgängig", this)),
      close_(new QPushButton("S&chließen", this)),
      wait_(new QTimer(this)) {
    setWindowTitle(ShownTitle("Lernen - " + ToQString(words.firstLanguage) + " und " +
                              ToQString(words.secondLanguage)));
    QFont big = question_->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    question_->setFont(big);
    question_->setAlignment(Qt::AlignCenter);
    question_->setMinimumHeight(60);
    languages_->setAlignment(Qt::AlignCenter);
    verdict_->setAlignment(Qt::AlignCenter);
    verdict_->setMinimumHeight(40);
    // The validator owns nothing but is parented to the box, so Qt deletes it with the box.
    answer_->setValidator(new Cp1252Validator(answer_));

    auto* answerLabel = new QLabel("&Antwort:", this);
    answerLabel->setBuddy(answer_);
    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(answerLabel);
    answerRow->addWidget(answer_, 1);

    // The retention box works in whole percent: the bounds are multiplied by 100 and rounded, and
    // RetentionChanged divides by 100 again.
    newLimit_->setRange(0, kMaxDailyNewLimit);
    newLimit_->setAccessibleName("Neue Karten pro Tag und Sprachpaar");
    retention_->setRange(static_cast<int>(std::lround(kMinDesiredRetention * 100)),
                         static_cast<int>(std::lround(kMaxDesiredRetention * 100)));
    retention_->setSuffix(" %");
    retention_->setAccessibleName("Gewünschte Erinnerungsquote in Prozent");
    retention_->setToolTip(
        "Der Anteil der Wiederholungen, die du richtig wissen möchtest. Höher heißt: öfter "
        "wiederholen.");
    newLimit_->setToolTip(
        "Gilt für jedes Sprachpaar für sich: neue Karten anderer Sprachen zählen nicht mit.");
    auto* newLimitLabel = new QLabel("&Neue Karten pro Tag und Sprachpaar:", this);
    newLimitLabel->setBuddy(newLimit_);
    auto* retentionLabel = new QLabel("&Erinnerungsquote:", this);
    retentionLabel->setBuddy(retention_);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(newLimitLabel);
    settingsRow->addWidget(newLimit_);
    settingsRow->addSpacing(16);
    settingsRow->addWidget(retentionLabel);
    settingsRow->addWidget(retention_);
    settingsRow->addStretch(1);
    // Not autoDefault, so Enter never presses these buttons; Enter belongs to judging and to the
    // proposed rating.
    takeBack_->setAutoDefault(false);
    takeBack_->setToolTip("Nimmt die letzte Antwort zurück (Strg+Z).");
    settingsRow->addWidget(takeBack_);
    close_->setAutoDefault(false);
    settingsRow->addWidget(close_);

    learnAhead_->setAutoDefault(false);
    learnAhead_->setToolTip("Fragt die nächste Karte in ihren Lernschritten schon jetzt.");
    learnAhead_->hide();
    hard_->setAlignment(Qt::AlignCenter);
    hard_->hide();
    suspend_->setAutoDefault(false);
    suspend_->setToolTip(
        "Nimmt die Karte aus dem Lernen, bis du sie unter „Lernstand...“ zurückholst.");
    auto* learnAheadRow = new QHBoxLayout;
    learnAheadRow->addStretch(1);
    learnAheadRow->addWidget(learnAhead_);
    learnAheadRow->addWidget(suspend_);
    learnAheadRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts_);
    layout->addStretch(1);
    layout->addWidget(languages_);
    layout->addWidget(question_);
    layout->addLayout(answerRow);
    layout->addWidget(verdict_);
    layout->addWidget(hard_);
    layout->addLayout(RatingRow());
    layout->addLayout(learnAheadRow);
    layout->addStretch(1);
    layout->addLayout(settingsRow);

    // The labels' names are their texts, so a screen reader reads what is
    // shown; what each of them is goes in the description.
    counts_->setAccessibleDescription("Heute noch");
    languages_->setAccessibleDescription("Richtung");
    question_->setAccessibleDescription("Gefragtes Wort");
    answer_->setAccessibleName("Antwort");
    verdict_->setAccessibleDescription("Ergebnis");

    // Read here only for the window geometry; the limit and retention shown come from the session,
    // which clamped the retention.
    const LearnSettings settings = store_->Settings();
    // Set before the signals are connected, so showing the stored values writes nothing back to
    // the store.
    newLimit_->setValue(session_.DailyNewLimit());
    retention_->setValue(static_cast<int>(std::lround(session_.DesiredRetention() * 100)));
    connect(newLimit_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int limit) { Guarded([&] { NewLimitChanged(limit); }); });
    connect(retention_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int percent) { Guarded([&] { RetentionChanged(percent); }); });
    answer_->installEventFilter(this);
    connect(suspend_, &QPushButton::clicked, this, [this] { Guarded([&] { Suspend(); }); });
    connect(learnAhead_, &QPushButton::clicked, this, [this] { Guarded([&] { ShowNext(true); }); });
    connect(takeBack_, &QPushButton::clicked, this, [this] { Guarded([&] { TakeBack(); }); });
    // A shortcut of its own: the button's would take back only after its
    // animated click.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            [this] { Guarded([&] { TakeBack(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // Single-shot: ShowNothingDue starts it again each time nothing is due.
    wait_->setSingleShot(true);
    connect(wait_, &QTimer::timeout, this, [this] { Guarded([&] { ShowNext(); }); });

    // A copy of the database once a learning day, before the first answer.
    try {
        // A failed backup is only reported; the window still opens and learning goes on.
        BackUpLearningDay(*store_, clock_());
    } catch (const AppError& error) {
        dialogs_.Message(
            "Die Sicherung der Lerndatenbank für heute konnte nicht angelegt "
            "werden. " +
            error.message() + " Das Lernen geht trotzdem.");
    }

    resize(620, 420);
    // Without a saved geometry the window keeps the default size of 620 by 420.
    if (!settings.windowGeometry.isEmpty()) {
        restoreGeometry(settings.windowGeometry);
    }
    // Last, once every widget and connection exists, since ShowCard touches all of them.
    ShowNext();
}

LearnWindow::~LearnWindow() = default;

bool LearnWindow::eventFilter(QObject* watched, QEvent* event) {
    // Strg+Z takes back an answer, never an edit of the answer box: the box
    // would put the answer of the card before back.
    if (watched == answer_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        return true;  // not taken by the box, so the window's shortcut runs
    }
    // Enter in the answer box judges the answer and goes no further: the
    // dialog would take it for the rating button just proposed.
    if (watched == answer_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([&] { Judge(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::int64_t LearnWindow::Now() const {
    return clock_();
}

void LearnWindow::Guarded(const std::function<void()>& handler) {
    RunGuarded(dialogs_, handler);
}

// Any failure to save the geometry is swallowed; stopping the timer keeps a pending ShowNext from
// running after the dialog closes.
void LearnWindow::done(int result) {
    // The place is worth keeping, not worth a message when the disk is full.
    try {
        store_->SetWindowGeometry(saveGeometry());
    } catch (const std::exception&) {
    }
    wait_->stop();
    QDialog::done(result);
}

void LearnWindow::ShowCounts() {
    const TodayCounts counts = session_.Counts(Now());
    counts_->setText(QString("Heute noch: %1 neu, %2 in Lernschritten, %3 zu wiederholen")
                         .arg(counts.newCards)
                         .arg(counts.learning)
                         .arg(counts.review));
}

void LearnWindow::ShowNext(bool learnAhead) {
    ShowCard(session_.Next(Now(), learnAhead));
}

void LearnWindow::TakeBack() {
    if (session_.CanTakeBack()) {
        ShowCard(session_.TakeBack());
    }
}

void LearnWindow::Suspend() {
    if (card_) {
        session_.Suspend(*card_, Now());
        ShowNext();
    }
}

void LearnWindow::ShowCard(std::optional<LearnCard> card) {
    // With no verdict shown, RetentionChanged does not draw intervals on buttons that are
    // disabled.
    verdictShown_.reset();
    card_ = std::move(card);
    SetRatingButtons(false);
    takeBack_->setEnabled(session_.CanTakeBack());
    learnAhead_->hide();
    // No card gives 0 lapses, which hides the hint; the text is set even while it stays hidden.
    const int lapses = card_ ? card_->memory.lapses : 0;
    hard_->setVisible(lapses >= kHardToRememberLapses);
    hard_->setText(QString("Schwer zu merken: %1-mal vergessen. „Aussetzen“ nimmt die Karte aus "
                           "dem Lernen, bis du sie unter „Lernstand...“ zurückholst.")
                       .arg(lapses));
    suspend_->setEnabled(card_.has_value());
    // setText, not clear(): no undo step that would bring the last answer back.
    answer_->setText(QString());
    verdict_->clear();
    ShowCounts();
    if (!card_) {
        ShowNothingDue();
        return;
    }
    // A card is shown, so the waiting for the next due card ends.
    wait_->stop();
    languages_->setText(Shown(card_->QuestionLanguage()) + " → " + Shown(card_->AnswerLanguage()));
    question_->setText(Shown(card_->QuestionWord()));
    answer_->setReadOnly(false);
    answer_->setEnabled(true);
    answer_->setFocus();
    // The answer time runs from showing the card.
    answerTime_.start();
}

void LearnWindow::ShowNothingDue() {
    languages_->clear();
    question_->setText("Für jetzt ist alles gelernt.");
    answer_->setEnabled(false);
    const std::int64_t now = Now();
    const std::int64_t next = session_.NextDueMs(now);
    QString text;
    // NextDueMs gives 0 when no card falls due at all, and then no time is named.
    if (next > 0) {
        text = "Die nächste Karte ist " + DueText(next, now) + " fällig.";
    }
    const bool ahead = session_.CanLearnAhead(now);
    if (ahead) {
        text += " Mit „Trotzdem weiter“ geht es schon jetzt weiter.";
    }
    // New cards remain, but none for today: the daily limit is reached or they wait for another
    // day.
    if (session_.NewCardsRemain() && session_.Counts(now).newCards == 0) {
        text += QString(text.isEmpty() ? "" : " ") + "Die neuen Karten für heute in " +
                ToQString(words_.firstLanguage) + " und " + ToQString(words_.secondLanguage) +
                " sind gelernt; morgen ab 4 Uhr kommen weitere.";
    }
    verdict_->setText(text.isEmpty() ? QString("In dieser Liste ist keine Karte fällig.") : text);
    learnAhead_->setVisible(ahead);
    (ahead ? learnAhead_ : close_)->setFocus();
    // Looks again when the next card is due, and at least twice a minute
    // (the clock may be set).
    constexpr std::int64_t kLookMs = 30 * 1000;
    // Example: next due in 5 s waits 5000 ms, in 200 ms waits 1000, in 10 minutes waits 30000;
    // with no next card or one already due it waits 30000. The wait is never above 30000, so the
    // cast to int cannot overflow.
    wait_->start(static_cast<int>(next > now ? std::clamp<std::int64_t>(next - now, 1000, kLookMs)
                                             : kLookMs));
}

void LearnWindow::NewLimitChanged(int limit) {
    session_.SetDailyNewLimit(limit);
    // With no card shown, a higher limit may free a new card, so the next one is looked for; a
    // card already shown stays and only the counts change.
    if (!card_) {
        ShowNext();
    } else {
        ShowCounts();
    }
}

void LearnWindow::RetentionChanged(int percent) {
    // Example: 90 percent sets a desired retention of 0.9. The buttons show intervals only after a
    // verdict, so only then are they drawn again.
    session_.SetDesiredRetention(percent / 100.0);
    if (card_ && verdictShown_) {
        ShowIntervals();
    }
}
