/*
 * Points USERPROFILE at a fresh temporary folder while the object lives, then puts back the
 * earlier value on destruction, or unsets it if there was none; also reads and writes whole
 * fixture files.
 */
#include "temp_data_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Both members are read before qputenv, so a variable that was set but empty comes back as it was.
TempDataFolder::TempDataFolder()
    : previous_(qgetenv("USERPROFILE")), hadPrevious_(qEnvironmentVariableIsSet("USERPROFILE")) {
    qputenv("USERPROFILE", QFile::encodeName(dir_.path()));
}

TempDataFolder::~TempDataFolder() {
    if (hadPrevious_) {
        qputenv("USERPROFILE", previous_);
    } else {
        qunsetenv("USERPROFILE");
    }
}

QString TempDataFolder::dataFolder() const {
    return dir_.path() + "/Paukomat/";
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write fails the test just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        QTest::qFail(qPrintable("cannot write fixture " + path), __FILE__, __LINE__);
    }
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}
