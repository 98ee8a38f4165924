#pragma once
// Pictures as uncompressed Windows bitmaps, 24 bits a pixel.

#include <QImage>
#include <QString>

// Writes `image` as a bitmap file, atomically. Throws
// "Datei "%s" kann nicht erstellt werden. %s" on failure.
void WriteBitmapFile(const QString& path, const QImage& image);
