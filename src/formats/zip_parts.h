#pragma once
// The parts of a zip archive held in memory (an .ods or .xlsx file), read
// with QuaZip. A part is read only up to a bound, whatever the archive says
// of its size, so a small file that unpacks to gigabytes is refused.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QBuffer;
class QuaZip;

class ZipParts {
  public:
    // The most bytes one part may unpack to.
    static constexpr std::int64_t kMaxPartBytes = 64 * 1024 * 1024;

    // `path` names the file in the refusals; `bytes` must outlive this.
    // Throws the German refusal when `bytes` are no zip archive.
    ZipParts(const QString& path, const std::string& bytes);
    ~ZipParts();
    ZipParts(const ZipParts&) = delete;
    ZipParts& operator=(const ZipParts&) = delete;

    // The unpacked bytes of the part named `name` (a path inside the
    // archive, found in any letter case), nothing when there is none. Throws
    // the refusal for a damaged part or one beyond kMaxPartBytes.
    std::optional<QByteArray> Part(const QString& name);

  private:
    const QString& path_;
    QByteArray data_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QuaZip> zip_;
};
