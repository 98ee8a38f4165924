#pragma once
// The German text of the error a call throws, or an empty text when it
// throws none; the one way tests look at a failure of the logic.

#include <QString>
#include <utility>

#include "platform/errors.h"

template <class Call>
QString ErrorOf(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const AppError& error) {
        return error.message();
    }
    return QString();
}
