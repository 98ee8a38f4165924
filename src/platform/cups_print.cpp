#include "platform/cups_print.h"

#include <cups/cups.h>

#include <memory>

#include "platform/errors.h"
#include "platform/shown_text.h"

namespace {

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

[[noreturn]] void Fail(const QString& printer, const QString& reason) {
    throw AppError(PrintErrorText(printer, reason));
}

QString LastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

QString Option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

}  // namespace

QString PrintErrorText(const QString& printer, const QString& reason) {
    return QStringLiteral("Der Test kann nicht auf dem Drucker \"%1\" gedruckt werden. %2")
        .arg(ShownText(printer), reason);
}

void CheckPrinter(const QString& printer) {
    const QByteArray name = printer.toUtf8();
    const Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (!dest || printer.isEmpty()) {
        Fail(printer,
             QStringLiteral("Der Drucker ist nicht bekannt, oder das Drucksystem (CUPS) läuft "
                            "nicht."));
    }
    if (Option(*dest, "printer-is-accepting-jobs") == QLatin1String("false")) {
        Fail(printer, QStringLiteral("Der Drucker nimmt keine Aufträge an."));
    }
    // 5 is IPP's "stopped": jobs would wait in the queue unprinted.
    if (Option(*dest, "printer-state") == QLatin1String("5")) {
        Fail(printer, QStringLiteral("Der Drucker ist angehalten."));
    }
}

void SendPdfToPrinter(const QString& printer, const QString& title, const QByteArray& pdf,
                      int copies) {
    const QByteArray name = printer.toUtf8();
    const QByteArray jobTitle = ShownText(title).toUtf8();
    cups_option_t* options = nullptr;
    const QByteArray copyText = QByteArray::number(copies < 1 ? 1 : copies);
    const int count = cupsAddOption("copies", copyText.constData(), 0, &options);
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0) {
        Fail(printer, QStringLiteral("Der Auftrag wurde abgelehnt: %1").arg(LastCupsError()));
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                             static_cast<std::size_t>(pdf.size())) != HTTP_STATUS_CONTINUE) {
        const QString reason = LastCupsError();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        Fail(printer, QStringLiteral("Der Auftrag wurde abgebrochen: %1").arg(reason));
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        Fail(printer, QStringLiteral("Der Auftrag wurde abgelehnt: %1").arg(LastCupsError()));
    }
}
