/*
 * Works with the CUPS scheduler over its default connection. CheckPrinter reads a queue's options
 * before anything is sent. SendPdfToPrinter builds an option list, creates a job and streams the
 * PDF into it. JobStateOf asks IPP for that job's state and a reason, and FollowJob repeats it
 * until the job leaves the waiting states or time runs out. JobReport and JobFailed turn the
 * result into the learner's note. Each failure on the way is thrown as the German print error from
 * PrintErrorText, and CUPS objects are released through the two unique_ptr deleters.
 */
#include "platform/cups_print.h"

#include <cups/cups.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <memory>

#include "platform/errors.h"
#include "platform/shown_text.h"

namespace {

// Frees the one destination cupsGetNamedDest returns, so Dest releases it whether CheckPrinter
// returns or throws.
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

// Only responses need this owner, because cupsDoRequest frees the request it is given.
struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;

// Marked noreturn so a call can end a branch with no return after it.
[[noreturn]] void Fail(const QString& printer, const QString& reason) {
    throw AppError(PrintErrorText(printer, reason));
}

// Read straight after the failing call, since any later CUPS call replaces the last error.
QString LastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

// An option missing from the destination gives an empty text, which passes both of CheckPrinter's
// tests.
QString Option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// The reasons CUPS gives in words a teacher understands; others as they are.
QString ReasonText(const QString& keyword) {
    struct Known {
        const char* keyword;
        const char16_t* text;
    };
    static const Known known[] = {
        {"job-hold-until-specified", u"Er wartet auf Freigabe."},
        {"job-canceled-by-user", u"Der Auftrag wurde abgebrochen."},
        {"printer-stopped", u"Der Drucker ist angehalten."},
        {"media-jam", u"Papierstau"},
        {"media-empty", u"Kein Papier"},
        {"toner-empty", u"Toner leer"},
        {"door-open", u"Klappe offen"},
        {"offline", u"Der Drucker ist nicht erreichbar."},
    };
    // Matched by prefix because IPP reasons may carry a suffix: "media-jam-error" gives
    // "Papierstau". The first match in table order wins.
    for (const Known& k : known) {
        if (keyword.startsWith(QLatin1String(k.keyword))) {
            return QString::fromUtf16(k.text);
        }
    }
    // An unknown keyword is shown unchanged.
    return keyword;
}

// Reasons that say nothing the learner needs.
const QStringList kQuietReasons{
    QStringLiteral("none"),
    QStringLiteral("job-printing"),
    QStringLiteral("job-incoming"),
    QStringLiteral("job-completed-successfully"),
    QStringLiteral("processing-to-stop-point"),
    QStringLiteral("job-aborted-by-system"),
    QStringLiteral("job-stopped"),
};

// Only the attribute's first value counts, trimmed; a missing attribute or value gives an empty
// text.
QString TextAttribute(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* text = attribute == nullptr ? nullptr : ippGetString(attribute, 0, nullptr);
    return text == nullptr ? QString() : QString::fromUtf8(text).trimmed();
}

// The printer's message, or what its first reason says in words.
QString PrinterMessage(const QString& printerUri) {
    // With no printer URI there is nothing to ask.
    if (printerUri.isEmpty()) {
        return QString();
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const QByteArray uri = printerUri.toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // A failed request gives an empty message rather than an error.
    const Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response) {
        return QString();
    }
    const QString message = TextAttribute(response.get(), "printer-state-message");
    if (!message.isEmpty()) {
        return message;
    }
    ipp_attribute_t* reasons =
        ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD);
    // Keywords are read in order, "none" is skipped, and the first other one is put into words.
    for (int i = 0; reasons != nullptr && i < ippGetCount(reasons); ++i) {
        const QString keyword = QString::fromUtf8(ippGetString(reasons, i, nullptr));
        if (keyword != QLatin1String("none")) {
            return ReasonText(keyword);
        }
    }
    return QString();
}

}  // namespace

// ShownText is applied to the printer name only; the reason goes in as given.
QString PrintErrorText(const QString& printer, const QString& reason) {
    return QStringLiteral("Der Test kann nicht auf dem Drucker \"%1\" gedruckt werden. %2")
        .arg(ShownText(printer), reason);
}

void CheckPrinter(const QString& printer) {
    const QByteArray name = printer.toUtf8();
    const Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    // An empty name is refused here whatever CUPS answers for it.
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

int SendPdfToPrinter(const QString& printer, const QString& title, const QByteArray& pdf,
                     const PrintOptions& options) {
    const QByteArray name = printer.toUtf8();
    const QByteArray jobTitle = ShownText(title).toUtf8();
    cups_option_t* list = nullptr;
    int count = 0;
    const auto add = [&](const char* option, const QString& value) {
        const QByteArray text = value.toUtf8();
        count = cupsAddOption(option, text.constData(), count, &list);
    };
    // Extra options come as name and value pairs, and a last name with no value is skipped. They
    // are added first so the dialog's own choices below replace any option of the same name.
    for (int i = 0; i + 1 < options.more.size(); i += 2) {
        add(options.more[i].toUtf8().constData(), options.more[i + 1]);
    }
    // A copy count below one is sent as one.
    add("copies", QString::number(options.copies < 1 ? 1 : options.copies));
    add("multiple-document-handling", options.collate
                                          ? QStringLiteral("separate-documents-collated-copies")
                                          : QStringLiteral("separate-documents-uncollated-copies"));
    // No choice of sides means one-sided. An empty page range sends no option, so every page
    // prints.
    add("sides", options.sides.isEmpty() ? QStringLiteral("one-sided") : options.sides);
    if (!options.pageRanges.isEmpty()) {
        add("page-ranges", options.pageRanges);
    }
    add("outputorder", options.reverse ? QStringLiteral("reverse") : QStringLiteral("normal"));
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, list);
    // The options are needed only to create the job, so the list is freed before any Fail can
    // throw.
    cupsFreeOptions(count, list);
    if (job == 0) {
        Fail(printer, QStringLiteral("Der Auftrag wurde abgelehnt: %1").arg(LastCupsError()));
    }
    // The whole PDF goes in one write with the last-document flag set, so the job holds exactly
    // this one document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                             static_cast<std::size_t>(pdf.size())) != HTTP_STATUS_CONTINUE) {
        // The reason is saved before the cleanup calls replace the last error. Finishing and
        // cancelling keep a half-sent job from staying in the queue.
        const QString reason = LastCupsError();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        Fail(printer, QStringLiteral("Der Auftrag wurde abgebrochen: %1").arg(reason));
    }
    // Statuses above IPP_STATUS_OK_EVENTS_COMPLETE are IPP errors; every success status lies at or
    // below it.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        Fail(printer, QStringLiteral("Der Auftrag wurde abgelehnt: %1").arg(LastCupsError()));
    }
    return job;
}

JobState JobStateOf(int job) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    // The job is addressed on the local scheduler by number: job 12 becomes /jobs/12.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    const Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    JobState state;
    // A failed query leaves the kind Unknown and carries the CUPS error as its reason, so
    // FollowJob keeps asking.
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        state.reason = LastCupsError();
        return state;
    }
    ipp_attribute_t* attribute = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    // A missing job-state reads as 0, which no case names, so the kind stays Unknown.
    switch (attribute == nullptr ? 0 : ippGetInteger(attribute, 0)) {
        case IPP_JSTATE_PENDING:
        // Pending and processing both count as Waiting, because the job may still succeed.
        case IPP_JSTATE_PROCESSING:
            state.kind = JobState::Kind::Waiting;
            break;
        case IPP_JSTATE_HELD:
            state.kind = JobState::Kind::Held;
            break;
        case IPP_JSTATE_STOPPED:
            state.kind = JobState::Kind::Stopped;
            break;
        case IPP_JSTATE_COMPLETED:
            state.kind = JobState::Kind::Done;
            break;
        case IPP_JSTATE_ABORTED:
            state.kind = JobState::Kind::Aborted;
            break;
        case IPP_JSTATE_CANCELED:
            state.kind = JobState::Kind::Cancelled;
            break;
        default:
            break;
    }
    // The printer's own words first ("Papierstau"), else the job's reason.
    state.reason = TextAttribute(response.get(), "job-printer-state-message");
    // Only a stopped or aborted job falls back to its printer's own message, found through the
    // job's printer URI.
    if (state.reason.isEmpty() &&
        (state.kind == JobState::Kind::Stopped || state.kind == JobState::Kind::Aborted)) {
        state.reason = PrinterMessage(TextAttribute(response.get(), "job-printer-uri"));
    }
    attribute = ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD);
    // The loop runs only while no reason is set, so the first job reason outside kQuietReasons is
    // the one put into words.
    for (int i = 0; state.reason.isEmpty() && attribute != nullptr && i < ippGetCount(attribute);
         ++i) {
        const QString keyword = QString::fromUtf8(ippGetString(attribute, i, nullptr));
        if (!kQuietReasons.contains(keyword)) {
            state.reason = ReasonText(keyword);
        }
    }
    return state;
}

JobState FollowJob(int job, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    // The state is asked once before the clock is tested, so a limit of zero still gives one
    // answer.
    JobState state = JobStateOf(job);
    // Unknown is polled too, so a failed query is retried. With 150 ms pauses, a 1000 ms limit
    // allows at most seven more queries, and fewer when they are slow.
    while ((state.kind == JobState::Kind::Waiting || state.kind == JobState::Kind::Unknown) &&
           waited.elapsed() < milliseconds) {
        QThread::msleep(150);
        state = JobStateOf(job);
    }
    return state;
}

bool JobFailed(const JobState& state) {
    // Done, Waiting and Unknown are not failures, so a job still waiting when FollowJob stopped
    // counts as sent.
    return state.kind == JobState::Kind::Held || state.kind == JobState::Kind::Stopped ||
           state.kind == JobState::Kind::Aborted || state.kind == JobState::Kind::Cancelled;
}

QString JobReport(const QString& printer, int job, const JobState& state) {
    const QString head = QStringLiteral("Auftrag %1 an „%2“").arg(job).arg(ShownText(printer));
    const auto withReason = [&](const QString& text) {
        // A reason, when there is one, follows after a blank: job 12 on "Lehrerzimmer", stopped
        // with "Papierstau", gives "Auftrag 12 an „Lehrerzimmer“ ist angehalten. Papierstau".
        return state.reason.isEmpty() ? text : text + QLatin1Char(' ') + state.reason;
    };
    switch (state.kind) {
        case JobState::Kind::Done:
            // A finished job's reason is left out.
            return head + QStringLiteral(" ist fertig.");
        case JobState::Kind::Held:
            return withReason(head + QStringLiteral(" wird zurückgehalten."));
        case JobState::Kind::Stopped:
            return withReason(head + QStringLiteral(" ist angehalten."));
        case JobState::Kind::Aborted:
        case JobState::Kind::Cancelled:
            return withReason(head + QStringLiteral(" wurde abgebrochen."));
        case JobState::Kind::Waiting:
        case JobState::Kind::Unknown:
            break;
    }
    // Waiting and Unknown end here: the job was handed over, but its outcome is not yet known.
    return head + QStringLiteral(" gesendet.");
}
