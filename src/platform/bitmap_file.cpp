#include "platform/bitmap_file.h"

#include <QBuffer>
#include <QImageWriter>
#include <string>

#include "platform/errors.h"
#include "platform/file_write.h"

namespace {

// The bytes of a bitmap file of `image`.
std::string EncodeBitmap(const QImage& image) {
    // Qt writes images of 32 bits a pixel as 24-bit BI_RGB bitmaps.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(rgb)) {
        throw AppError(writer.errorString());
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

void WriteBitmapFile(const QString& path, const QImage& image) {
    WriteFileBytes(path, EncodeBitmap(image));
}
