/*
 * Keeps one copy of the learning database per learning day beside it, and puts a copy back in
 * place of a damaged database. BackUpLearningDay writes through a temporary name and then prunes
 * old copies. Pruning and restoring both rely on LearningBackups listing newest first.
 * RestoreLearningBackup reads the backup fully before moving the damaged files aside.
 */
#include "learn/review_backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "learn/fsrs.h"
#include "learn/german_format.h"
#include "learn/review_store.h"
#include "platform/errors.h"
#include "platform/file_write.h"

namespace {

const QString kPrefix = QStringLiteral("lernstand-sicherung-");
const QString kSuffix = QStringLiteral(".sqlite");

// The absolute folder with a trailing slash, so file names can be appended to it.
QString Folder(const QString& databasePath) {
    return QFileInfo(databasePath).absolutePath() + "/";
}

}  // namespace

QStringList LearningBackups(const QString& databasePath) {
    // The wildcard also matches names such as lernstand-sicherung-x.sqlite; the pattern keeps only
    // those with a date.
    const QRegularExpression name("^lernstand-sicherung-\\d{4}-\\d{2}-\\d{2}\\.sqlite$");
    QStringList backups;
    // Reversed name order puts the newest first, since yyyy-MM-dd names sort as their dates do.
    const QDir folder(Folder(databasePath));
    // The names sort by day.
    for (const QString& file :
         folder.entryList({kPrefix + "*" + kSuffix}, QDir::Files, QDir::Name | QDir::Reversed)) {
        if (name.match(file).hasMatch()) {
            backups << folder.filePath(file);
        }
    }
    return backups;
}

QString BackUpLearningDay(const ReviewStore& store, std::int64_t nowMs) {
    const QDate day = QDateTime::fromMSecsSinceEpoch(LearningDayStart(nowMs)).date();
    const QString target =
        Folder(store.Path()) + kPrefix + day.toString(QStringLiteral("yyyy-MM-dd")) + kSuffix;
    // At most one backup per learning day; a later call on the same day returns an empty string.
    if (QFileInfo::exists(target)) {
        return {};
    }
    // Made under another name and then renamed: a copy cut short is never
    // taken for a backup.
    const QString part = target + ".teil";
    // A part left by an earlier cut-short run is removed first, since VACUUM INTO in CopyTo
    // refuses a target that already holds data.
    QFile::remove(part);
    store.CopyTo(part);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw FileCreateError(target, "Die Sicherung kann nicht umbenannt werden.");
    }
    const QStringList backups = LearningBackups(store.Path());
    // With the newest first, every entry from index kLearningBackupsKept on is older than those
    // kept; a failed removal is ignored.
    for (int i = kLearningBackupsKept; i < backups.size(); ++i) {
        QFile::remove(backups[i]);
    }
    return target;
}

void RestoreLearningBackup(const QString& databasePath, const QString& backup, std::int64_t nowMs) {
    QFile source(backup);
    if (!source.open(QIODevice::ReadOnly)) {
        throw FileOpenError(backup, source.errorString());
    }
    // The whole backup is read before anything is moved, so a backup that cannot be read leaves
    // the database untouched.
    const QByteArray bytes = source.readAll();
    source.close();
    const QString kept = Folder(databasePath) + "lernstand-beschaedigt-" +
                         QDateTime::fromMSecsSinceEpoch(nowMs).toString("yyyyMMdd-hhmmss") +
                         kSuffix;
    // The damaged file and its log move aside together: a log left behind
    // would be played into the backup.
    for (const QString& end : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(databasePath + end) &&
            !QFile::rename(databasePath + end, kept + end)) {
            throw FileCreateError(kept + end,
                                  "Die beschädigte Lerndatenbank kann nicht beiseitegelegt "
                                  "werden; sie bleibt, wie sie ist.");
        }
    }
    // The backup's bytes land under the database's own name; the set-aside name carries nowMs to
    // the second.
    WriteFileBytes(databasePath, bytes.toStdString());
}

QString BackupDay(const QString& backup) {
    const QString name = QFileInfo(backup).fileName();
    // The ten characters after the prefix are the date in a name that LearningBackups has matched.
    const QDate day = QDate::fromString(name.mid(kPrefix.size(), 10), QStringLiteral("yyyy-MM-dd"));
    return GermanDate(day);
}
