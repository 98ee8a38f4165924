// The weight optimiser on two simulated learners' logs: the log loss and
// RMSE (bins) it reaches and the time it takes, beside the figures of the
// published reference optimiser on the same logs. With --write-logs FOLDER
// it writes the two logs as CSV (in the export's format) for the reference
// to read, and exits.

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

#include "bench_stats.h"
#include "learn/fsrs_optimizer.h"
#include "learn/review_export.h"
#include "platform/file_write.h"
#include "simulated_learner.h"

namespace {

// Builds the export's CSV by giving ReviewLogCsv a function that calls its visitor once for each
// entry of `log`, in order.
std::string Csv(const std::vector<ReviewLogEntry>& log) {
    return ReviewLogCsv([&log](const ReviewVisitor& visit) {
        for (const ReviewLogEntry& entry : log)
            visit(entry);
    });
}

// The log is simulated once, outside the timing, so only building the histories and fitting the
// weights are timed. Each of the five runs records its processor time into `processor`, and
// `result` keeps the last run's fit.
void Measure(const char* name, const SimulatedLearner& learner, const ReferenceFit& reference) {
    const std::vector<ReviewLogEntry> log = SimulateReviewLog(learner);
    OptimizerResult result;
    std::vector<double> processor;
    const Timings timings = TimeRuns(5, [&] {
        processor.push_back(ProcessorMs(
            [&] { result = OptimizeWeights(BuildHistories(TimedReviews(log), SimulatedDay)); }));
    });
    std::printf("%s: %zu answers, %lld scored\n", name, log.size(), result.before.predictions);
    std::printf("  defaults:  log loss %.5f (reference: %.5f)  RMSE(bins) %.4f\n",
                result.before.logLoss, reference.defaultLogLoss, result.before.rmseBins);
    std::printf("  fitted:    log loss %.5f (reference: %.5f)  RMSE(bins) %.4f\n",
                result.after.logLoss, reference.logLoss, result.after.rmseBins);
    std::printf("  reference's own report: log loss %.5f, RMSE(bins) %.4f (recency-weighted)\n",
                reference.reportedLogLoss, reference.reportedRmseBins);
    std::printf(
        "  time:      %.0f ms median (reference: %.0f ms), processor %.1f ms "
        "(reference: %.0f ms)\n",
        timings.median, reference.milliseconds, Median(processor), reference.processorMs);
    std::printf("  weights:  ");
    // Prints the first 21 fitted weights, separated by commas.
    for (int i = 0; i < 21; ++i)
        std::printf("%s%.4f", i ? "," : "", result.weights[i]);
    std::printf("\n");
    // snprintf cuts off any row label longer than the 127 characters that fit, and "%%" prints a
    // single percent sign.
    char row[128];
    std::snprintf(row, sizeof row, "optimiser: %s log loss vs reference +1%%", name);
    // The goal is the reference's log loss times 1.01, so a ratio of 1.00 or less means at most
    // one percent worse than the reference.
    GoalRow(row, result.after.logLoss, "", reference.logLoss * 1.01);
    std::snprintf(row, sizeof row, "optimiser: %s time vs reference x2 (median)", name);
    GoalRow(row, timings.median, "ms", reference.milliseconds * 2);
    std::snprintf(row, sizeof row, "optimiser: %s processor time vs reference x2", name);
    GoalRow(row, Median(processor), "ms", reference.processorMs * 2);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With exactly "--write-logs FOLDER", this writes forgetful.csv and steady.csv into FOLDER and
    // returns before any measuring.
    if (argc == 3 && std::strcmp(argv[1], "--write-logs") == 0) {
        const QDir folder(QString::fromLocal8Bit(argv[2]));
        WriteFileBytes(folder.filePath("forgetful.csv"),
                       Csv(SimulateReviewLog(ForgetfulLearner())));
        WriteFileBytes(folder.filePath("steady.csv"), Csv(SimulateReviewLog(SteadyLearner())));
        return 0;
    }
    // Each learner is measured against its own reference figures.
    Measure("forgetful learner", ForgetfulLearner(), kForgetfulReference);
    Measure("steady learner", SteadyLearner(), kSteadyReference);
    return 0;
}
