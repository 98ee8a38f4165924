/*
 * Decides whether Edit7's text counts as a new caption and builds the two messages that quote
 * captions, by joining fixed pieces with the caller's texts.
 */
#include "relabel/new_caption.h"

bool HoldsNewCaption(const QString& edit7) {
    // The test is exact and case-sensitive, so the placeholder with a space added, or a text of
    // spaces alone, counts as a new caption.
    return !edit7.isEmpty() && edit7 != kEdit7Placeholder;
}

QString RadioItemQuestion(const QString& oldText, const QString& newText) {
    return QStringLiteral("Die Aufschrift ") + oldText + QStringLiteral(" wird in ") + newText +
           QStringLiteral(" umgewandelt. Bestätigen?");
}

QString MenuRenameHelp(const QString& button10, const QString& button11) {
    const QString lineBreak = QStringLiteral("\n\r");
    return QStringLiteral(
               "Zum umbenennen eines Menüs/eines Menüpunktes, gib bitte als erstes den "
               "neuen Namen in das dafür vorgesehene Textfeld ein. Anschließend "
               "solltest du den Button \"") +
           button10 + QStringLiteral("\" b.z.w. den Button \"") + button11 +
           QStringLiteral("\" anklicken.") + lineBreak +
           QStringLiteral(
               "Nun brauchst du nur noch das Betreffende Menü/den betreffenden "
               "Menüpunkt anklicken.") +
           lineBreak + QStringLiteral("Er erhält nun deine Aufschrift.");
}
