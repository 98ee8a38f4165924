#pragma once
// Keeps characters out of an input that Windows-1252 cannot hold, so nothing
// the learner types is silently changed when it is stored.

#include <QValidator>

class Cp1252Validator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
