#pragma once
// Where each token of an XML text lies, for changing a document in place:
// QXmlStreamReader tells where a token ends; this tells where it begins and
// where the blanks before it begin, so an element can be cut out with its
// line or a word replaced between its tags.

#include <QString>
#include <QXmlStreamReader>

class XmlSpans {
  public:
    explicit XmlSpans(const QString& text) : text_(text), reader_(text) {}

    // The next token; false at the end (or on an error: see Reader()).
    bool Next() {
        if (reader_.atEnd()) {
            return false;
        }
        const QXmlStreamReader::TokenType token = reader_.readNext();
        end_ = reader_.characterOffset();
        // A tag begins at its "<", which the reader may have taken with the
        // text before it, and after blanks it passes over silently (before
        // the root); a tag holds no other "<". The end of an element
        // written empty takes no characters.
        const bool tag =
            token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement;
        begin_ = tag && end_ > before_ ? text_.lastIndexOf(u'<', end_ - 1) : before_;
        before_ = end_;
        from_ = blanksFrom_ >= 0 ? blanksFrom_ : begin_;
        blanksFrom_ = token == QXmlStreamReader::Characters && reader_.isWhitespace() ? begin_ : -1;
        if (token == QXmlStreamReader::StartElement) {
            startEnd_ = end_;
        }
        return !reader_.hasError();
    }

    QXmlStreamReader& Reader() { return reader_; }
    QXmlStreamReader::TokenType Token() const { return reader_.tokenType(); }
    // The token's first character and the one after its last.
    qsizetype Begin() const { return begin_; }
    qsizetype End() const { return end_; }
    // Where the blanks just before the token begin (Begin() without any).
    qsizetype From() const { return from_; }
    // The blanks before the token.
    QString Blanks() const { return text_.mid(from_, begin_ - from_); }
    // An end tag of an element written empty ("<text/>"): no room for words.
    bool EmptyElement() const {
        return Token() == QXmlStreamReader::EndElement && begin_ == startEnd_ && begin_ >= 2 &&
               text_.mid(begin_ - 2, 2) == u"/>";
    }

  private:
    const QString& text_;
    QXmlStreamReader reader_;
    qsizetype before_ = 0;
    qsizetype begin_ = 0;
    qsizetype end_ = 0;
    qsizetype from_ = 0;
    qsizetype blanksFrom_ = -1;
    qsizetype startEnd_ = 0;
};
