/*
 * Thin wrappers over QFileInfo, QDir and QFile that tell what lies at a path and make or remove
 * entries there.
 */
#include "platform/file_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool PathExists(const QString& path) {
    return QFileInfo::exists(path);
}

bool FolderExists(const QString& path) {
    return QFileInfo(path).isDir();
}

void CreateFolder(const QString& path) {
    QDir().mkdir(path);
}

bool DeleteFile(const QString& path) {
    // A path with nothing at it counts as already deleted.
    if (!QFileInfo::exists(path)) {
        return true;
    }
    return QFile::remove(path);
}
