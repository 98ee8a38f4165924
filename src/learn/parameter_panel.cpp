/*
 * Runs the weight fit for a data folder on a worker thread and shows its outcome. Optimize starts
 * the worker, which writes into a shared result and a shared error and reads an atomic stop flag
 * through the optimizer's progress callback. Finished runs on the panel's thread when the thread
 * ends. It keeps the fit or says why not, then refreshes. ShowKept describes the kept sets and
 * sets the buttons, keeping both off while a fit runs. The destructor raises the flag and waits
 * for a running worker, so the worker is not left reading a flag that is gone.
 */
#include "learn/parameter_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <new>

#include "learn/fit_report.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {

// Only sets with names count as pairs. The set for all has empty names, so a list holding just
// that set gives the sentence without pairs.
QString InUseText(const std::vector<FittedWeights>& kept) {
    if (kept.empty()) {
        return QStringLiteral("Der Zeitplan verwendet die Standardwerte von FSRS-6.");
    }
    QStringList pairs;
    for (const FittedWeights& set : kept) {
        if (!set.firstLanguage.empty() || !set.secondLanguage.empty()) {
            pairs << QStringLiteral("%1 – %2").arg(ToQString(set.firstLanguage),
                                                   ToQString(set.secondLanguage));
        }
    }
    return pairs.isEmpty() ? QStringLiteral(
                                 "Der Zeitplan verwendet an die eigenen Antworten angepasste "
                                 "Parameter.")
                           : QStringLiteral(
                                 "Der Zeitplan verwendet an die eigenen Antworten angepasste "
                                 "Parameter, eigene für %1.")
                                 .arg(pairs.join(QStringLiteral(", ")));
}

QLabel* WrappedLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text, so error messages and language names appear as written and are not read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

ParameterPanel::ParameterPanel(const QString& dataFolder, QWidget* parent)
    : QGroupBox(QStringLiteral("Parameter des Zeitplans"), parent),
      dataFolder_(dataFolder),
      inUse_(WrappedLabel(this)),
      result_(WrappedLabel(this)),
      optimize_(new QPushButton(QStringLiteral("Parameter optimieren"), this)),
      restore_(new QPushButton(QStringLiteral("Standard wiederherstellen"), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inUse_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(optimize_);
    buttons->addWidget(restore_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(result_);
    // Stays hidden until an optimization or a restore writes to it.
    result_->hide();
    connect(optimize_, &QPushButton::clicked, this, &ParameterPanel::Optimize);
    connect(restore_, &QPushButton::clicked, this, &ParameterPanel::RestoreDefaults);
    ShowKept();
}

ParameterPanel::~ParameterPanel() {
    if (worker_) {
        // Raising the flag makes the progress callback return false, and waiting keeps stop_ alive
        // while the worker can still read it through its pointer.
        stop_ = true;
        worker_->wait();
    }
}

void ParameterPanel::ShowKept() {
    try {
        const std::vector<FittedWeights> kept = KeptWeights(dataFolder_);
        inUse_->setText(InUseText(kept));
        // Restore needs kept sets and is held off while a fit that may store new ones is running.
        restore_->setEnabled(!kept.empty() && !Busy());
    } catch (const AppError& error) {
        inUse_->setText(error.message());
        restore_->setEnabled(false);
    }
    optimize_->setEnabled(!Busy());
}

void ParameterPanel::Optimize() {
    // A second click during a run is ignored, and ShowKept also turns the button off.
    if (Busy()) {
        return;
    }
    // New shared objects for each run, so Finished never reads an earlier run's result or error.
    fit_ = std::make_shared<LearnerFit>();
    error_ = std::make_shared<QString>();
    stop_ = false;
    result_->setText(QStringLiteral("Die Parameter werden an die eigenen Antworten angepasst …"));
    result_->show();
    // The worker owns copies of what it needs; the panel waits for it
    // before it goes.
    worker_ = QThread::create([folder = dataFolder_, fit = fit_, error = error_, stop = &stop_] {
        OptimizerOptions options;
        // The step counts are ignored; the callback returns false once the destructor sets stop_.
        options.progress = [stop](int, int) { return !stop->load(); };
        try {
            *fit = FitOwnLog(folder, options);
        } catch (const AppError& e) {
            *error = e.message();
        } catch (const std::bad_alloc&) {
            *error = OutOfMemoryText();
        }
    });
    // As a child of the panel, the thread is also deleted together with the panel.
    worker_->setParent(this);
    connect(worker_, &QThread::finished, this, &ParameterPanel::Finished);
    // Called after worker_ is set, so Busy is true and both buttons go off.
    ShowKept();
    worker_->start();
}

void ParameterPanel::Finished() {
    // deleteLater because this slot is called from the thread's own finished signal.
    worker_->deleteLater();
    worker_ = nullptr;
    // An error takes precedence, then too few answers (nothing stored); only a fit with enough
    // answers is stored.
    if (!error_->isEmpty()) {
        result_->setText(*error_);
    } else if (MissingReviews(fit_->scored) > 0) {
        result_->setText(TooFewText(fit_->scored) +
                         QStringLiteral(" Bis dahin bleiben die bisherigen Parameter."));
    } else {
        try {
            // Storing can fail, for example while another program learns with the database; the
            // old sets then stay, as the message says.
            KeepFit(dataFolder_, *fit_);
            result_->setText(LearnerFitText(*fit_) +
                             QStringLiteral("\nDie neuen Parameter gelten ab der nächsten "
                                            "Lernsitzung."));
        } catch (const AppError& error) {
            result_->setText(error.message() +
                             QStringLiteral(" Die bisherigen Parameter bleiben."));
        }
    }
    ShowKept();
}

void ParameterPanel::RestoreDefaults() {
    try {
        // Nothing is written when no sets are kept, yet the same message is shown.
        RestoreDefaultWeights(dataFolder_);
        result_->setText(
            QStringLiteral("Die Standardwerte gelten wieder, ab der nächsten "
                           "Lernsitzung."));
    } catch (const AppError& error) {
        result_->setText(error.message());
    }
    result_->show();
    ShowKept();
}
