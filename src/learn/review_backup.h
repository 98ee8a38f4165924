#pragma once
// Copies of the learning database beside it, one a learning day:
// lernstand-sicherung-JJJJ-MM-TT.sqlite, the newest 7 kept; and a copy put
// back in place of a database that is damaged.

#include <QString>
#include <QStringList>
#include <cstdint>

class ReviewStore;

constexpr int kLearningBackupsKept = 7;

// The backups beside the database at `databasePath`, newest first.
QStringList LearningBackups(const QString& databasePath);

// The backup of the learning day of `nowMs`, unless there is one; then all
// but the newest kLearningBackupsKept go. Returns the file made (empty: none
// needed). AppError in German when it cannot be made; the database is
// untouched either way.
QString BackUpLearningDay(const ReviewStore& store, std::int64_t nowMs);

// Puts `backup` in place of the database at `databasePath`. The file there,
// with its log, stays beside it as lernstand-beschaedigt-JJJJMMTT-hhmmss
// .sqlite, so nothing is lost. AppError in German on failure.
void RestoreLearningBackup(const QString& databasePath, const QString& backup, std::int64_t nowMs);

// "16.12.2026", the day a backup was made, from its name.
QString BackupDay(const QString& backup);
