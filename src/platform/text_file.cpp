/*
 * Reads whole files through POSIX open, fstat and read and splits the bytes into lines. Writes go
 * through QSaveFile, so the target is replaced only when commit succeeds. Failures become the
 * file-open or file-create error, with a reason text built from the system error number. The
 * remaining functions are thin QFileInfo, QDir and QFile checks.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/line_scan.h"

TextList SplitLines(const char* data, std::size_t size) {
    // TextLength shortens the size first, so lines are taken only from the part it keeps.
    size = TextLength(data, size);
    TextList lines;
    ForEachLine(data, size, [&lines](const char* line, std::size_t length) {
        lines.emplace_back(line, length);
    });
    return lines;
}

std::string ReadFileBytes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw FileOpenError(path, SystemReason(errno));
    }
    struct stat info {};
    // When fstat fails, info stays zero-initialised, so S_ISDIR is false and the reason is fstat's
    // errno.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw FileOpenError(path, SystemReason(error));
    }
    std::string bytes;
    // One byte more than the file holds, so the read that finds the end
    // does not have to grow (and copy) the whole buffer.
    bytes.resize((info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0) + 1);
    std::size_t filled = 0;
    for (;;) {
        // The buffer grows by 64 KiB only when full. A 10-byte file starts with 11 bytes: the
        // first read fills 10 and the second returns 0 without any growth.
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            throw FileOpenError(path, SystemReason(error));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

TextList ReadTextFile(const QString& path) {
    const std::string bytes = ReadFileBytes(path);
    return SplitLines(bytes.data(), bytes.size());
}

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
    // With no error number recorded, the reason falls back to EACCES.
    return SystemReason(savedErrno != 0 ? savedErrno : EACCES);
}

}  // namespace

void WriteFileBytes(const QString& path, const std::string& bytes) {
    WriteFilePieces(path, {std::string_view(bytes)});
}

void WriteFilePieces(const QString& path, const std::vector<std::string_view>& pieces) {
    QSaveFile file(path);
    // Without this, QSaveFile could write straight into the target when no temporary file can be
    // made beside it.
    file.setDirectWriteFallback(false);
    // Cleared so that a stale error number from earlier calls is not reported as the reason.
    errno = 0;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly)) {
        throw FileCreateError(path, CreateFailureReason(path, errno));
    }
    errno = 0;
    bool written = true;
    for (const std::string_view piece : pieces) {
        // Once one write comes up short, the && skips all the later pieces.
        written = written && file.write(piece.data(), static_cast<qint64>(piece.size())) ==
                                 static_cast<qint64>(piece.size());
    }
    if (!written || !file.commit()) {
        const int error = errno;
        file.cancelWriting();
        throw FileCreateError(path, CreateFailureReason(path, error));
    }
}

void WriteTextFile(const QString& path, const TextList& lines) {
    std::string bytes;
    std::size_t total = 0;
    for (const Text& line : lines) {
        // Two bytes per line go to CR LF, so the lines "ab" and "c" need 7.
        total += line.size() + 2;
    }
    bytes.reserve(total);
    for (const Text& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    WriteFileBytes(path, bytes);
}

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
    // Nothing at the path counts as deleted.
    if (!QFileInfo::exists(path)) {
        return true;
    }
    return QFile::remove(path);
}
