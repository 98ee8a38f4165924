#pragma once
// The state every feature of the main window shares. Features read and
// change the fields directly; the names are the ones used throughout.

#include <QString>

#include "lists/count_list.h"
#include "platform/text_type.h"

struct AppState {
    // The list being built; only saving writes it to disk.
    TextList NewFirstWords;
    TextList NewSecondWords;
    // The loaded list; loading, the store question of the search and the
    // test sheets append to it, nothing empties it.
    TextList FirstWords;
    TextList SecondWords;
    CountList RepeatCounts;  // decimal counts, parallel to FirstWords
    Text FirstLanguage;
    Text SecondLanguage;
    Text QuestionWord;
    Text ExpectedAnswer;
    // The per-user data folder; always ends with a separator.
    QString DataFolder;
    int TypoAllowance = 0;
    int WrongLetterCount = 0;
    bool CanAddPair = false;
    bool MenuRenameArmed = false;
    bool ItemRenameArmed = false;
    bool SettingsDeleted = false;
    bool SearchLanguagesAsked = false;
};
