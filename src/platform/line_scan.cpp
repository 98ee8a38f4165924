#include "platform/line_scan.h"

#include <algorithm>

LineMap::LineMap(const char* data, std::size_t size) : data_(data), size_(size) {
    endsBefore_.reserve(size / kStep + 2);
    std::size_t ends = 0;
    std::size_t crs = 0;
    std::size_t lfs = 0;
    for (std::size_t at = 0; at < size; at += kStep) {
        endsBefore_.push_back(ends);
        const std::size_t to = std::min(size, at + kStep);
        // One pass without branches, which the compiler runs on many bytes
        // at once: CRs, LFs, and LFs that follow no CR.
        unsigned cr = 0;
        unsigned lf = 0;
        unsigned loneLf = 0;
        std::size_t i = at;
        if (i == 0) {
            cr += data[0] == '\r';
            lf += data[0] == '\n';
            loneLf += data[0] == '\n';
            i = 1;
        }
        for (; i < to; ++i) {
            const char c = data[i];
            cr += c == '\r';
            lf += c == '\n';
            loneLf += static_cast<unsigned>((c == '\n') & (data[i - 1] != '\r'));
        }
        ends += cr + loneLf;
        crs += cr;
        lfs += lf;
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
    std::size_t left = line - endsBefore_[step];
    for (std::size_t i = step * kStep; i < size_; ++i) {
        const char c = data_[i];
        const bool endStarts = c == '\r' || (c == '\n' && (i == 0 || data_[i - 1] != '\r'));
        if (endStarts && --left == 0) {
            return i + ((c == '\r' && i + 1 < size_ && data_[i + 1] == '\n') ? 2 : 1);
        }
    }
    return size_;
}
