#pragma once
// Pictures as uncompressed Windows bitmaps, 24 bits a pixel.

#include <QImage>
#include <QString>
#include <string>

// The bytes of a bitmap file of `image`.
std::string EncodeBitmap(const QImage& image);

// Writes `image` as a bitmap file, atomically. Throws
// "Datei "%s" kann nicht erstellt werden. %s" on failure.
void WriteBitmapFile(const QString& path, const QImage& image);
