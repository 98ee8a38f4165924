#include "platform/guard.h"

#include <exception>

#include "platform/dialogs.h"
#include "platform/errors.h"

void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const AppError& error) {
        dialogs.ErrorReport(ErrorReportText(error.message()));
    } catch (const std::bad_alloc&) {
        dialogs.ErrorReport(QStringLiteral("Zu wenig Arbeitsspeicher."));
    } catch (const std::exception& error) {
        dialogs.ErrorReport(ErrorReportText(QString::fromLocal8Bit(error.what())));
    }
}
