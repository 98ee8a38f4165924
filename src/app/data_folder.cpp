/*
 * Builds the data folder's path from the USERPROFILE or HOME environment variable, plus a trailing
 * separator.
 */
#include "app/data_folder.h"

#include <QDir>

QString DataFolderPath() {
    const QString base = qEnvironmentVariableIsSet("USERPROFILE")
                             ? qEnvironmentVariable("USERPROFILE")
                             : qEnvironmentVariable("HOME");
    const QChar sep = QDir::separator();
    return base + sep + QStringLiteral("Paukomat") + sep;
}
