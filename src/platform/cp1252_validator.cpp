#include "platform/cp1252_validator.h"

#include "platform/text.h"

QValidator::State Cp1252Validator::validate(QString& input, int& /*pos*/) const {
    return IsCp1252(input) ? Acceptable : Invalid;
}
