#include "platform/guard.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/errors.h"

void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const AppError& error) {
        dialogs.ErrorReport(ErrorReportText(error.message()));
    } catch (const std::bad_alloc&) {
        dialogs.ErrorReport(OutOfMemoryText());
    } catch (const std::length_error&) {
        // The library's English text ("basic_string::_M_replace_aux") means
        // nothing to a learner; a size beyond every limit is lack of memory.
        dialogs.ErrorReport(OutOfMemoryText());
    } catch (const std::exception& error) {
        dialogs.ErrorReport(ErrorReportText(QString::fromLocal8Bit(error.what())));
    }
}
