// A second program on the learning database, for the tests that need one:
// "hold PATH" opens it to learn and waits to be killed; "answer PATH" stores
// answers without end, printing the number of each once it is committed;
// "fill PATH" stores answers until the disk is full, then reports what the
// database kept.

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <cstdio>

#include "learn/review_store.h"
#include "platform/errors.h"

namespace {

CardKey KeyOf(int i, int wordLength) {
    const Text filler(static_cast<std::size_t>(wordLength), 'x');
    return CardKey{"Deutsch", "Englisch", "Wort" + std::to_string(i) + filler,
                   "word" + std::to_string(i), CardDirection::FirstToSecond};
}

qint64 Answer(ReviewStore& store, int i, int wordLength) {
    CardMemory after;
    after.state = CardState::Learning;
    after.stability = 1 + i;
    after.dueMs = 1'000'000 + i;
    after.lastReviewMs = 1000 + i;
    after.reps = 1;
    ReviewLogEntry entry;
    entry.reviewTime = 1000 + i;
    entry.rating = Rating::Good;
    entry.durationMs = i;
    return store.RecordAnswer(KeyOf(i, wordLength), after, entry);
}

int CountReviews(const ReviewStore& store) {
    int count = 0;
    store.ForEachReview([&](const ReviewLogEntry&) { ++count; });
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    const QString mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    QTextStream out(stdout);
    try {
        ReviewStore store(path, ReviewStore::Access::Learn);
        if (mode == "hold") {
            out << "open" << Qt::endl;
            for (;;) {
                QThread::sleep(1);
            }
        }
        if (mode == "answer") {
            for (int i = 0;; ++i) {
                Answer(store, i, 0);
                out << i << Qt::endl;
            }
        }
        if (mode == "fill") {
            int kept = 0;
            QString failure;
            for (int i = 0; failure.isEmpty(); ++i) {
                try {
                    Answer(store, i, 2000);
                    ++kept;
                } catch (const AppError& error) {
                    failure = error.message();
                }
            }
            // A later answer fails the same way and harms nothing.
            QString again;
            try {
                Answer(store, 1'000'000, 2000);
            } catch (const AppError& error) {
                again = error.message();
            }
            out << "kept " << kept << Qt::endl << failure << Qt::endl << again << Qt::endl;
            out << "stored " << CountReviews(store) << Qt::endl;
            return 0;
        }
    } catch (const AppError& error) {
        out << "error " << error.message() << Qt::endl;
        return 1;
    }
    return 2;
}
