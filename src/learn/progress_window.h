#pragma once
// "Lernstand...": a window of its own with the counts of the loaded words'
// cards (new, in their steps, in review, due today), a bar chart of the
// reviews due on each of the next 30 days and a line of the true retention
// per week, drawn with Qt Charts. It shows figures read once when opened.
// Below them, the weights of the scheduler fitted to the learner's answers.

#include <QWidget>
#include <cstdint>
#include <functional>

#include "learn/progress.h"

class QVBoxLayout;

class ProgressWindow : public QWidget {
    Q_OBJECT
  public:
    // `bringBack`, when given, brings the suspended cards back into learning
    // (the button for it shows while there are any).
    ProgressWindow(const ProgressFigures& figures, std::int64_t nowMs, QWidget* parent = nullptr,
                   std::function<void()> bringBack = {});

    // Adds a part below the charts, inside the scrolled area.
    void AddPanel(QWidget* panel);
    // Fits the window to its parts, as far as the screen's free area allows
    // (the parts scroll inside it where they do not fit).
    void FitToScreen();

  private:
    QVBoxLayout* content_;
};

struct AppState;
class Dialogs;

// Reads the figures of the loaded words from the learning database in the
// data folder (read only: a missing database counts every card new) and
// shows them in a new window above `parent`, which it deletes when closed.
// Throws AppError in German for a database that cannot be read.
// With `dialogs`, the window can bring suspended cards back (failures are
// reported there).
ProgressWindow* ShowLearningProgress(QWidget* parent, const AppState& state,
                                     DirectionsAsked directions, Dialogs* dialogs = nullptr);
