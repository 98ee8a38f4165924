#pragma once
// Where the program keeps its settings and the total vocabulary store.

#include <QString>

// USERPROFILE followed by "Paukomat" when USERPROFILE is set; otherwise the
// home folder takes its place. Always ends with a separator.
QString DataFolderPath();
