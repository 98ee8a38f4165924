// Runs a fuzz target's function over saved inputs, so the test suite, built
// with the ordinary compiler, replays every seed and every crash reproducer.
// Arguments: files or folders (a missing folder holds nothing).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Replay(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::abort();
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (QFileInfo(arg).isDir()) {
            for (const QString& name : QDir(arg).entryList(QDir::Files, QDir::Name)) {
                if (name.startsWith(QLatin1Char('.')) || name == QLatin1String("README")) {
                    continue;
                }
                Replay(QDir(arg).filePath(name));
                ++count;
            }
        } else if (QFileInfo::exists(arg)) {
            Replay(arg);
            ++count;
        }
    }
    std::printf("%d inputs replayed\n", count);
    return 0;
}
