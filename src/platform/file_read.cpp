#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <new>

#include "platform/errors.h"
#include "platform/line_scan.h"
#include "platform/memory_pages.h"

TextList SplitLines(const char* data, std::size_t size) {
    size = TextLength(data, size);
    TextList lines;
    ForEachLine(data, size, [&lines](const char* line, std::size_t length) {
        lines.emplace_back(line, length);
    });
    return lines;
}

namespace {

// Opens without waiting: a FIFO opened for reading would block until a
// writer comes, and the window with it.
int OpenRegularFile(const QString& path, std::size_t& size) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        throw FileOpenError(path, SystemReason(errno));
    }
    struct stat info {};
    QString reason;
    if (::fstat(fd, &info) != 0) {
        reason = SystemReason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        reason = SystemReason(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        // A FIFO, a device such as /dev/zero or a socket has no end to read to.
        reason = NotARegularFileReason();
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        reason = SystemReason(errno);
    }
    if (!reason.isEmpty()) {
        ::close(fd);
        throw FileOpenError(path, reason);
    }
    size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    return fd;
}

}  // namespace

std::string ReadFileBytes(const QString& path) {
    std::size_t size = 0;
    const int fd = OpenRegularFile(path, size);
    std::string bytes;
    // More than the machine's memory cannot be held (a sparse file of absurd
    // size, say); asking the allocator would only fail, or under a sanitizer
    // abort.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (size >= bytes.max_size() ||
        (pages > 0 && pageSize > 0 &&
         size / static_cast<std::size_t>(pageSize) >= static_cast<std::size_t>(pages))) {
        ::close(fd);
        throw FileOpenError(path, OutOfMemoryText());
    }
    try {
        // Room first, then the advice, then the zeros: filling a buffer of
        // hundreds of megabytes page by page costs more than reading into it.
        bytes.reserve(size);
        PreferLargePages(bytes.data(), size);
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        throw FileOpenError(path, OutOfMemoryText());
    }
    // Never more than the file held when it was opened, so a file that grows
    // while it is read (a log, say) cannot take all memory.
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size - filled);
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
