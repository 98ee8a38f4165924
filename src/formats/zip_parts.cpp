/*
 * Gives read access to the parts of a zip archive held in memory. The constructor wraps the
 * caller's bytes, without copying them, in a QBuffer, opens it, and then opens QuaZip on it; Part
 * unpacks one named part at a time into a new QByteArray. The members are declared in that order,
 * so each exists before the next is built on it.
 */
#include "formats/zip_parts.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <QBuffer>

#include "formats/import_text.h"
#include "formats/list_formats.h"

ZipParts::ZipParts(const QString& path, const std::string& bytes)
    : path_(path),
      data_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
      buffer_(std::make_unique<QBuffer>(&data_)),
      zip_(std::make_unique<QuaZip>(buffer_.get())) {
    buffer_->open(QIODevice::ReadOnly);
    if (!zip_->open(QuaZip::mdUnzip)) {
        throw import_text::Refusal(
            path_, QStringLiteral("Sie ist kein ZIP-Archiv, wie es LibreOffice und Excel für "
                                  "Tabellen schreiben, oder sie ist beschädigt."));
    }
}

ZipParts::~ZipParts() {
    zip_->close();
}

std::optional<QByteArray> ZipParts::Part(const QString& name) {
    // setCurrentFile both looks up the name, ignoring case, and selects that entry for the
    // QuaZipFile below.
    if (!zip_->setCurrentFile(name, QuaZip::csInsensitive)) {
        return std::nullopt;
    }
    const QString broken = QStringLiteral("Der Teil %1 des Archivs ist beschädigt.").arg(name);
    QuaZipFile file(zip_.get());
    if (!file.open(QIODevice::ReadOnly)) {
        // An encrypted part asks for a password QuaZip does not have.
        throw import_text::Refusal(path_, broken);
    }
    QByteArray out;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0) {
            throw import_text::Refusal(path_, broken);
        }
        if (got == 0) {
            break;
        }
        // Tested before appending, so `out` never grows past the bound: exactly kMaxPartBytes is
        // accepted, and one byte more is refused.
        if (out.size() + got > kMaxPartBytes) {
            throw import_text::Refusal(
                path_, QStringLiteral("Der Teil %1 des Archivs ist entpackt größer als %2 MB; so "
                                      "große Tabellen liest Paukomat nicht.")
                           .arg(name)
                           .arg(kMaxPartBytes / (1024 * 1024)));
        }
        out.append(chunk, static_cast<qsizetype>(got));
    }
    file.close();
    // A wrong checksum shows only at the end.
    if (file.getZipError() != UNZ_OK) {
        throw import_text::Refusal(path_, broken);
    }
    return out;
}
