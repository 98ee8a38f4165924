// --optimize-parameters: fits the scheduler's weights without a window.

#include <new>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "learn/fit_report.h"
#include "learn/learner_weights.h"
#include "learn/review_log_reader.h"
#include "platform/errors.h"
#include "platform/file_paths.h"

namespace {

ParameterRun FromFile(const CommandLine& commandLine) {
    const std::vector<CardHistory> histories = BuildHistories(ReadReviewLog(commandLine.source));
    const long long scored = ScoredReviewCount(histories);
    if (MissingReviews(scored) > 0) {
        throw AppError(TooFewText(scored) + QStringLiteral(" Nichts wurde berechnet."));
    }
    const OptimizerResult result = OptimizeWeights(histories);
    if (commandLine.apply) {
        // The data folder, as the program makes it at its first start.
        if (!FolderExists(DataFolderPath())) {
            CreateFolder(DataFolderPath());
        }
        // Kept as the learner's own fit is: one set for every pair, none
        // when the defaults came back.
        LearnerFit fit;
        fit.all = result;
        KeepFit(DataFolderPath(), fit);
    }
    return {0, WeightsLine(result.weights) + '\n', QualityLine(result) + '\n'};
}

ParameterRun FromOwnLog() {
    const LearnerFit fit = FitOwnLog(DataFolderPath());
    if (MissingReviews(fit.scored) > 0) {
        throw AppError(TooFewText(fit.scored) + QStringLiteral(" Nichts wurde gespeichert."));
    }
    KeepFit(DataFolderPath(), fit);
    return {0, WeightsLine(fit.all.weights) + '\n', LearnerFitText(fit) + '\n'};
}

}  // namespace

ParameterRun RunParameterOptimization(const CommandLine& commandLine) {
    const QString& program = commandLine.program;
    try {
        return commandLine.source.isEmpty() ? FromOwnLog() : FromFile(commandLine);
    } catch (const AppError& error) {
        return {1, QString(),
                QStringLiteral("%1: %2\n").arg(program, ErrorReportText(error.message()))};
    } catch (const std::bad_alloc&) {
        return {1, QString(), QStringLiteral("%1: %2\n").arg(program, OutOfMemoryText())};
    }
}
