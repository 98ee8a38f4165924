#pragma once
// Keeps characters out of an input that Windows-1252 cannot hold, so nothing
// the learner types is silently changed when it is stored, and control
// characters (below 0x20, 0x7F), which would break a file's lines. Pasted
// line breaks and tabs become blanks.

#include <QValidator>

class Cp1252Validator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
