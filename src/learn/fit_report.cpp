/*
 * Builds the German report texts for a fit of the scheduler weights: the weights as one
 * comma-joined line, a line comparing log loss and binned RMSE before and after, the notice of how
 * many scored answers are still missing, and the full report over all language pairs and then each
 * pair on its own line.
 */
#include "learn/fit_report.h"

#include <QStringList>

#include "platform/text.h"

QString WeightsLine(const FsrsWeights& weights) {
    QStringList values;
    for (double w : weights) {
        // QString::number does not use the locale, so the decimal point is always '.'.
        values << QString::number(w, 'f', 4);
    }
    return values.join(',');
}

QString QualityLine(const OptimizerResult& result) {
    return QStringLiteral(
               "Log-Loss vorher %1, nachher %2; RMSE (Bins) vorher %3 %, nachher %4 %; "
               "%5 bewertbare Antworten.")
        .arg(result.before.logLoss, 0, 'f', 4)
        .arg(result.after.logLoss, 0, 'f', 4)
        .arg(result.before.rmseBins * 100, 0, 'f', 2)
        .arg(result.after.rmseBins * 100, 0, 'f', 2)
        .arg(result.before.predictions);
}

QString TooFewText(long long scored) {
    const long long missing = MissingReviews(scored);
    // Once MissingReviews reports nothing missing, the empty text tells the caller there is no
    // notice to show.
    if (missing == 0) {
        return QString();
    }
    return QStringLiteral(
               "Zu wenige Antworten, um die Parameter anzupassen: %1 von %2 "
               "Wiederholungen (Antworten mindestens einen Lerntag nach der vorigen "
               "Antwort zur selben Karte). Es fehlen noch %3.")
        .arg(scored)
        .arg(kMinScoredReviews)
        .arg(missing);
}

QString LearnerFitText(const LearnerFit& fit) {
    QStringList lines;
    lines << QStringLiteral("Alle Sprachpaare: ") + QualityLine(fit.all);
    for (const PairFit& pair : fit.pairs) {
        lines << QStringLiteral("%1 – %2: ")
                         .arg(ToQString(pair.firstLanguage), ToQString(pair.secondLanguage)) +
                     QualityLine(pair.result);
    }
    // Only the all-pairs weights are compared, and exactly; the per-pair fits do not decide this
    // line.
    if (fit.all.weights == kFsrsDefaultWeights) {
        lines << QStringLiteral(
            "Die Standardwerte sagen die Antworten am besten voraus; sie "
            "bleiben.");
    }
    return lines.join('\n');
}
