#pragma once
// What is at a path, and folders and files made or removed there.

#include <QString>

// A file, not a folder, is at the path.
bool FileExists(const QString& path);
// Anything at all is at the path.
bool PathExists(const QString& path);
bool FolderExists(const QString& path);
// Creates the last level of a folder; a failure is not reported.
void CreateFolder(const QString& path);
// Returns false when the file was there and could not be removed.
bool DeleteFile(const QString& path);
