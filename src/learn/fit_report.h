#pragma once
// The texts that tell the learner what a fit of the weights gave: the
// weights as one line, the log loss and RMSE (bins) before and after, and
// how many answers are still missing.

#include <QString>

#include "learn/fsrs_optimizer.h"
#include "learn/learner_weights.h"

// "w0,w1,...,w20", up to 4 decimals, '.' as decimal point.
QString WeightsLine(const FsrsWeights& weights);
// "Log-Loss vorher 0.3975, nachher 0.3878; RMSE (Bins) vorher 4.15 %,
// nachher 3.17 %; 1392 bewertbare Antworten."
QString QualityLine(const OptimizerResult& result);
// The German text that too few answers were given, or the empty text.
QString TooFewText(long long scored);
// The lines of a learner's fit: all pairs, then each pair of its own.
QString LearnerFitText(const LearnerFit& fit);
