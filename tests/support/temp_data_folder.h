#pragma once
// A fresh user profile for one test: USERPROFILE points into a temporary
// folder for the lifetime of the object, so the program's data folder is
// <temp>/Paukomat/ and nothing touches the machine's home folder.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/text.h"

class TempDataFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The temporary folder itself (the profile).
    QString root() const { return dir_.path(); }
    // <root>/Paukomat/ as the program forms it.
    QString dataFolder() const;
    // A path below the profile.
    QString path(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_;
};

// Writes raw bytes to a file, for fixtures.
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
