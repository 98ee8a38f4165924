#pragma once
// The part of "Lernstand..." that fits the scheduler's weights to the
// learner's own answers: "Parameter optimieren" fits them away from the GUI
// thread and keeps them (the learning sessions use them from then on),
// showing the log loss and RMSE (bins) before and after, or how many more
// answers are needed; "Standard wiederherstellen" goes back to the
// published defaults.

#include <QGroupBox>
#include <QString>
#include <atomic>
#include <memory>

#include "learn/learner_weights.h"

class QLabel;
class QPushButton;
class QThread;

class ParameterPanel : public QGroupBox {
    Q_OBJECT
  public:
    ParameterPanel(const QString& dataFolder, QWidget* parent = nullptr);
    ~ParameterPanel() override;

    // Whether a fit is running.
    bool Busy() const { return worker_ != nullptr; }

  private:
    void Optimize();
    void Finished();
    void RestoreDefaults();
    // Shows which weights are in use and enables the buttons to match.
    void ShowKept();

    QString dataFolder_;
    QLabel* inUse_;
    QLabel* result_;
    QPushButton* optimize_;
    QPushButton* restore_;
    QThread* worker_ = nullptr;
    std::atomic<bool> stop_{false};
    // Written by the worker, read once it has finished.
    std::shared_ptr<LearnerFit> fit_;
    std::shared_ptr<QString> error_;
};
