#pragma once
// The texts of relabelling: when Edit7 holds a caption worth giving, and the
// two messages that quote captions. Captions come from the widgets and go
// back to them or into a box, so they stay QString here.

#include <QString>

// Edit7's placeholder; it and the empty text are no new caption.
inline const QString kEdit7Placeholder = QStringLiteral("Neue Beschriftung");

bool HoldsNewCaption(const QString& edit7);

// The question before a radio item takes a new caption: both texts quoted
// as they stand, with no quotation marks around them.
QString RadioItemQuestion(const QString& oldText, const QString& newText);

// How to rename a menu, naming the two buttons by their current captions;
// its lines are joined with LF CR.
QString MenuRenameHelp(const QString& button10, const QString& button11);
