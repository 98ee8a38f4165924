#pragma once
// Failures carry the German text the learner sees. Handlers let them pass;
// the guard around every handler shows them (see guard.h).

#include <QString>
#include <exception>
#include <string>

#include "platform/text_type.h"

class AppError : public std::exception {
  public:
    explicit AppError(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    QString message_;
    std::string utf8_;
};

// "Datei %s kann nicht geöffnet werden. %s"
AppError FileOpenError(const QString& path, const QString& reason);
// "Datei "%s" kann nicht erstellt werden. %s"
AppError FileCreateError(const QString& path, const QString& reason);
// "Listenindex überschreitet das Maximum (%d)"
AppError ListIndexError(long long index);
// "'%s' ist kein gültiger Integerwert"
AppError IntegerError(const Text& text);

// The reason of a failed file operation in German for the common causes
// (missing, access denied, a folder, disk full, read-only file system), the
// system's own text otherwise.
QString SystemReason(int errorNumber);

// The reason given for a path that is neither a file nor a folder (a FIFO,
// a device): "Der angegebene Pfad ist keine gewöhnliche Datei."
QString NotARegularFileReason();
// "Zu wenig Arbeitsspeicher.", for allocation and length failures.
QString OutOfMemoryText();

// The text of the standard error report: the failure's text and a full stop.
QString ErrorReportText(const QString& message);
