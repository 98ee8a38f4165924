#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/errors.h"

namespace {

// Why a file could not be created: what the path itself shows first, then the
// system's error number.
QString CreateFailureReason(const QString& path, int savedErrno) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return SystemReason(EISDIR);
    }
    if (!info.absoluteDir().exists()) {
        return SystemReason(ENOENT);
    }
    return SystemReason(savedErrno != 0 ? savedErrno : EACCES);
}

// Writes every byte, going on after short writes and interrupted calls.
// Returns 0 or the error number.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (put == 0) {
            return ENOSPC;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return 0;
}

// A new file beside the target, so the rename stays on one file system.
// Dotted, so a folder listing does not show it while it is written.
int CreateTemporaryBeside(const QString& target, QByteArray& name) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.paukomat-" + QByteArray::number(::getpid()) + '-' +
               QByteArray::number(QRandomGenerator::system()->generate(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself last; not every file system can sync a folder.
void SyncFolder(const QByteArray& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a link points to gets the new content; the link stays a link.
QString ResolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists()) {
        return info.canonicalFilePath();
    }
    return path;
}

}  // namespace

void WriteFileBytes(const QString& path, const std::string& bytes) {
    WriteFilePieces(path, {std::string_view(bytes)});
}

void WriteFilePieces(const QString& path, const std::vector<std::string_view>& pieces) {
    const QString target = ResolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if ((replacing && S_ISDIR(old.st_mode)) ||
        (replacing && S_ISREG(old.st_mode) && ::access(targetName.constData(), W_OK) != 0)) {
        throw FileCreateError(path, CreateFailureReason(path, EACCES));
    }
    QByteArray temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        throw FileCreateError(path, CreateFailureReason(path, errno));
    }
    // Each step is checked: on a full disk the data may only fail at the
    // sync, and a file renamed into place before that would be empty or cut.
    int error = 0;
    for (const std::string_view piece : pieces) {
        if (error == 0) {
            error = WriteAll(fd, piece.data(), piece.size());
        }
    }
    if (error == 0 && replacing && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
        throw FileCreateError(path, CreateFailureReason(path, error));
    }
    SyncFolder(targetName);
}

void AppendCrLfLine(const QString& path, std::string_view line, std::string& bytes) {
    // No early exit: the compiler then checks many bytes at once.
    unsigned breaks = 0;
    for (const char c : line) {
        breaks |= static_cast<unsigned>(c == '\r') | static_cast<unsigned>(c == '\n') |
                  static_cast<unsigned>(c == '\0');
    }
    if (breaks != 0) {
        throw FileCreateError(path, QStringLiteral("Eine Zeile enthält einen Zeilenumbruch "
                                                   "oder ein Nullzeichen."));
    }
    bytes.append(line);
    bytes.append("\r\n");
}

std::string CrLfBytes(const QString& path, const TextList& lines) {
    std::size_t total = 0;
    for (const Text& line : lines) {
        total += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(total);
    for (const Text& line : lines) {
        AppendCrLfLine(path, line, bytes);
    }
    return bytes;
}

void WriteTextFile(const QString& path, const TextList& lines) {
    WriteFileBytes(path, CrLfBytes(path, lines));
}
