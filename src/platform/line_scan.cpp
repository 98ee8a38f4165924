#include "platform/line_scan.h"

#include <algorithm>

LineMap::LineMap(const char* data, std::size_t size) : data_(data), size_(size) {
    endsBefore_.reserve(size / kStep + 2);
    std::size_t ends = 0;
    std::size_t crs = 0;
    std::size_t lfs = 0;
    for (std::size_t at = 0; at < size; at += kStep) {
        endsBefore_.push_back(ends);
        const LineEndCount step = CountLineEnds(data, at, std::min(size, at + kStep));
        ends += step.ends;
        crs += step.crs;
        lfs += step.lfs;
    }
    endsBefore_.push_back(ends);
    lines_ = size == 0 ? 0 : ends + (data[size - 1] != '\r' && data[size - 1] != '\n' ? 1 : 0);
    // As many CRs as LFs as line ends: no CR and no LF stands alone.
    allCrLf_ = crs == ends && lfs == ends;
}

std::size_t LineMap::LineStart(std::size_t line) const {
    if (line == 0) {
        return 0;
    }
    if (line >= lines_) {
        return size_;
    }
    // Line `line` starts after the line end numbered `line` (from 1): find
    // the step that holds it, then the byte.
    const auto step = static_cast<std::size_t>(
        std::lower_bound(endsBefore_.begin(), endsBefore_.end(), line) - endsBefore_.begin() - 1);
    // The walk starts inside a line, or between the CR and the LF of one line
    // end; each line it meets ends at the next line end.
    std::size_t from = step * kStep;
    if (from > 0 && data_[from] == '\n' && data_[from - 1] == '\r') {
        ++from;
    }
    std::size_t left = line - endsBefore_[step];
    std::size_t start = size_;
    ForEachLine(data_ + from, size_ - from, [&](const char* begin, std::size_t) {
        if (left-- > 0) {
            return true;
        }
        start = static_cast<std::size_t>(begin - data_);
        return false;
    });
    return start;
}
