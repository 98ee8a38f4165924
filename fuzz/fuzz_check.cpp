#include "fuzz_check.h"

#include <QTemporaryDir>

QString ScratchFolder() {
    // One per process and never freed before exit: each input reuses it.
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/');
}
