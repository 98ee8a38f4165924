#pragma once
// Texts from files (captions, language names, words) can be of any length, but
// a window system takes titles and captions only up to a limit: X11 drops the
// connection, and the program with it, for a title of about 16 MiB. Every text
// shown in a title, a caption or a message box is cut to a length any desktop
// takes.

#include <QString>

// Far more than any caption or message shows, far less than any limit.
constexpr int kMaxShownLength = 4096;

// The text, or its first kMaxShownLength - 1 characters followed by "…".
QString ShownText(const QString& text);

// A window title as ShownText cuts it, with "[*]" kept as typed: Qt takes
// a lone "[*]" in a title for its mark of unsaved changes and hides it.
QString ShownTitle(const QString& title);
