#pragma once
// The learner's memory of every card answered so far, kept in the SQLite
// database lernstand.sqlite in the data folder: one row per card once it has
// been answered (never for a card not yet seen), one row per answer in the
// review log, and the settings of the learning window. Every answer is one
// transaction in a write-ahead log, so a crash or a kill loses at most the
// answer being given. A file that is not such a database, a damaged one or
// one of a newer version is refused and never written to.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "learn/fsrs.h"
#include "platform/text_type.h"

class AppError;

// Which way a pair is asked: the first word shown and the second expected,
// or the other way round.
enum class CardDirection { FirstToSecond = 0, SecondToFirst = 1 };

// A card is known by its two language names, its two words and its
// direction, so a pair loaded twice or from two files is one card, and a
// list of the languages the other way round asks the same cards.
struct CardKey {
    Text firstLanguage;
    Text secondLanguage;
    Text firstWord;
    Text secondWord;
    CardDirection direction = CardDirection::FirstToSecond;
};
bool operator==(const CardKey& a, const CardKey& b);
// The one form stored: the languages in byte order, words and direction
// following them. Keys that ask the same question give the same form.
CardKey CanonicalKey(const CardKey& key);

struct StoredCard {
    qint64 id = 0;
    CardKey key;  // canonical form
    CardMemory memory;
    bool suspended = false;  // out of learning until brought back
};

// Ratings as stored and exported: 1 Again, 2 Hard, 3 Good, 4 Easy.
struct ReviewLogEntry {
    qint64 cardId = 0;
    qint64 reviewTime = 0;  // milliseconds since the epoch
    Rating rating = Rating::Good;
    CardState stateBefore = CardState::New;
    double elapsedDays = 0;  // since the card's last review, never negative
    qint64 durationMs = 0;   // time taken to answer
};

// A pair of a list whose words were changed (either side or both): its
// words before and after, in the list's order of the languages.
struct RenamedPair {
    Text firstBefore;
    Text secondBefore;
    Text firstAfter;
    Text secondAfter;
};

// The most new cards a day the window lets the learner ask for.
constexpr int kMaxDailyNewLimit = 9999;

// The settings of the learning window, kept in the database.
struct LearnSettings {
    int dailyNewLimit = 20;
    double desiredRetention = 0.9;
    QByteArray windowGeometry;  // QWidget::saveGeometry(); empty: not yet placed
};

// Scheduler weights fitted to the learner's own answers: for one language
// pair (as the cards keep their names) or, with both names empty, for all.
struct FittedWeights {
    Text firstLanguage;
    Text secondLanguage;
    std::array<double, 21> weights{};
};

class ReviewStore {
  public:
    // Learn: reads and writes; the database is created when missing, and
    // another program that learns at the same time is refused once a short
    // wait is over ("in use"). Read: reads only, takes no turn from anyone
    // and creates nothing; a missing database reads as empty.
    enum class Access { Learn, Read };

    // Opens `path` (see DatabasePath). Throws AppError with a German text for
    // a file that is not a learning database, a damaged one, one of a newer
    // version, a database in use by another program, or one that cannot be
    // created. A refused file is left exactly as it was.
    ReviewStore(const QString& path, Access access);
    ~ReviewStore();
    ReviewStore(const ReviewStore&) = delete;
    ReviewStore& operator=(const ReviewStore&) = delete;

    // <data folder>lernstand.sqlite
    static QString DatabasePath(const QString& dataFolder);
    // The version this program writes into PRAGMA user_version.
    static int SchemaVersion();

    const QString& Path() const { return path_; }
    // Whether `error` is the refusal of the database at `path` as damaged
    // or as no learning database: then a backup may take its place.
    static bool RefusedAsDamaged(const AppError& error, const QString& path);
    // A copy of the database as it stands into the new file `target`
    // (SQLite's VACUUM INTO). AppError when it cannot be made.
    void CopyTo(const QString& target) const;

    // The stored cards of one language pair (in either order), or all.
    std::vector<StoredCard> CardsOfLanguages(const Text& firstLanguage,
                                             const Text& secondLanguage) const;
    std::vector<StoredCard> AllCards() const;
    std::optional<StoredCard> FindCard(const CardKey& key) const;

    // Stores one answer in one transaction: the card's new memory state
    // (inserted on its first answer) and the log entry (its cardId is set
    // here). Returns the card's id. On failure (a full disk, say) nothing of
    // this answer is kept, every earlier one is, and AppError says so.
    qint64 RecordAnswer(const CardKey& key, const CardMemory& after, ReviewLogEntry entry);
    // Takes back the card's last answer in one transaction: its latest
    // review row goes and the card gets `before` again (none: the answer was
    // its first, and the card goes too). AppError like RecordAnswer.
    void TakeBackAnswer(const CardKey& key, const std::optional<CardMemory>& before);

    // Takes a card out of learning (`suspended`) or brings it back. A card
    // never answered is stored with `memory` (that of a new card). AppError
    // like RecordAnswer.
    void SetSuspended(const CardKey& key, const CardMemory& memory, bool suspended);

    // The cards of each renamed pair (both directions) take the new words,
    // their memory and review log with them, in one transaction. Cards are
    // found as a learning session finds them (CardLanguageKey of the two
    // languages, SameCardWords); a pair whose words are still the same
    // words, or with a word emptied, is passed over. Where the new words
    // already have a card, the one with more reviews becomes the card of the
    // new words and the other keeps the old ones: nothing is deleted.
    // Returns how many cards took new words. AppError like RecordAnswer, and
    // then nothing changed.
    int FollowRenamedPairs(const Text& firstLanguage, const Text& secondLanguage,
                           const std::vector<RenamedPair>& pairs);

    // How many cards got their first answer at or after `since` (ms); with
    // `ofLanguages`, only cards whose two language names it accepts.
    int NewCardsAnsweredSince(
        qint64 since, const std::function<bool(const Text&, const Text&)>& ofLanguages = {}) const;
    // The whole review log in the order of the answers.
    void ForEachReview(const std::function<void(const ReviewLogEntry&)>& visit) const;

    LearnSettings Settings() const;
    // Each throws AppError like RecordAnswer when the value cannot be kept.
    void SetDailyNewLimit(int limit);
    void SetDesiredRetention(double retention);
    void SetWindowGeometry(const QByteArray& geometry);

    // The fitted weights kept (none in a database that never had any).
    std::vector<FittedWeights> AllFittedWeights() const;
    // Replaces all kept weights by `sets` in one transaction; an empty list
    // goes back to the defaults. Throws AppError like RecordAnswer.
    void SetFittedWeights(const std::vector<FittedWeights>& sets);

  private:
    struct Connection;
    QString path_;
    Access access_;
    std::unique_ptr<Connection> connection_;
};

// FollowRenamedPairs on the learning database in `dataFolder`, when there is
// one with cards (none: nothing to follow, and nothing is created). AppError
// as opening the store (in use by a program that learns, say) or
// FollowRenamedPairs throws.
int FollowRenamedPairsIn(const QString& dataFolder, const Text& firstLanguage,
                         const Text& secondLanguage, const std::vector<RenamedPair>& pairs);
