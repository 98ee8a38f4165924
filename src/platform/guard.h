#pragma once
// Qt must never see an exception: every handler runs through RunGuarded,
// which shows a failure in the standard error report and lets the program
// run on.

#include <functional>

class Dialogs;

void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler);
