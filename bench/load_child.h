#pragma once
// Loading a list in a fresh process of its own: the benchmark starts itself
// again as "PROGRAM --load PATH", so nothing of making the file counts, and
// reads back the figures the child printed.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <cstring>

// Whether this process is such a child; its path is then argv[2].
inline bool IsLoadChild(int argc, char** argv) {
    return argc == 3 && std::strcmp(argv[1], "--load") == 0;
}

// What a child of `program` printed after loading `path`; empty, after a
// message, when it failed.
inline QByteArray RunLoadChild(const char* program, const QString& path) {
    QProcess child;
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--load"), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "loading failed\n");
        return {};
    }
    return child.readAllStandardOutput();
}
