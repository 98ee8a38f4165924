#include "formats/text_rows.h"

QStringView TextRows::PeekLine() const {
    qsizetype end = pos_;
    while (end < text_.size() && text_[end] != u'\r' && text_[end] != u'\n') {
        ++end;
    }
    return text_.mid(pos_, end - pos_);
}

void TextRows::SkipLine() {
    pos_ += PeekLine().size();
    SkipRowEnd();
}

QStringList TextRows::NextRow(QChar separator) {
    QStringList cells;
    for (;;) {
        cells << NextCell(separator);
        if (AtEnd()) {
            return cells;
        }
        if (AtRowEnd(pos_)) {
            SkipRowEnd();
            return cells;
        }
        ++pos_;  // the separator
    }
}

bool TextRows::AtRowEnd(qsizetype at) const {
    const QChar c = text_[at];
    return c == u'\r' || c == u'\n' || (!rowEnd_.isNull() && c == rowEnd_);
}

void TextRows::SkipRowEnd() {
    if (pos_ >= text_.size()) {
        return;
    }
    const QChar c = text_[pos_];
    if (c == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') {
            ++pos_;
        }
        ++line_;
    } else if (c == u'\n') {
        ++pos_;
        ++line_;
    } else if (!rowEnd_.isNull() && c == rowEnd_) {
        ++pos_;
        // The row's end character and a line break after it end one row.
        if (pos_ < text_.size() && (text_[pos_] == u'\r' || text_[pos_] == u'\n')) {
            SkipRowEnd();
        }
    }
}

QString TextRows::NextCell(QChar separator) {
    QString cell;
    if (pos_ < text_.size() && text_[pos_] == u'"') {
        ++pos_;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == u'"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
                    cell += u'"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            if (c == u'\r' || c == u'\n') {
                // A line break kept in the cell; the plan skips its row.
                cell += u'\n';
                if (c == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n') {
                    ++pos_;
                }
                ++pos_;
                ++line_;
                continue;
            }
            cell += c;
            ++pos_;
        }
    }
    // Unquoted, or what follows a closing quote, up to the separator or the
    // row's end: one plain loop over the characters, as every character of
    // the file passes here. A separator or row end that is not there stands
    // in as a line break, which ends the cell anyway.
    const char16_t* const chars = text_.utf16();
    const qsizetype size = text_.size();
    const char16_t parts = separator.isNull() ? u'\n' : separator.unicode();
    const char16_t rowEnd = rowEnd_.isNull() ? u'\n' : rowEnd_.unicode();
    qsizetype end = pos_;
    while (end < size) {
        const char16_t c = chars[end];
        if (c == parts || c == rowEnd || c == u'\r' || c == u'\n') {
            break;
        }
        ++end;
    }
    cell += text_.mid(pos_, end - pos_);
    pos_ = end;
    return cell;
}
