/*
 * Backs the support form. Every setter goes through assign, which stores a changed value and tells
 * the observer which field moved. The store's status, deleteAll and exportArchive finish on the
 * store's queue, and their results are posted back to the main executor behind a weak pointer to
 * alive_, so no result is applied after the model is destroyed. A send validates the account and
 * the form, exports the chosen period with a report header, checks the session again, submits the
 * archive through the account and removes the archive's folder once it is no longer needed.
 * isSending_ stays true from the start of a send until fail or a receipt clears it.
 */
#include "VornabelSupport/Model/DiagnosticSupportModel.hpp"

#include <sys/utsname.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <fstream>

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Values/TextSupport.hpp"

namespace vornabel {
namespace fs = std::filesystem;
namespace {

// White space and line breaks (Unicode's White_Space) removed at both ends.
std::string trimmedDescription(std::string_view text) {
    // Scans forward one code point at a time. An ill-formed byte sequence gives c < 0 and stops
    // trimming just as a non-space would. For example, "  hi\n" ends with begin 2 and end 4, which
    // gives "hi".
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(s, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c = 0;
        // U8_PREV never steps back past `begin`, so the back scan stays clear of what the front
        // scan trimmed. Text made only of white space leaves begin == length and gives an empty
        // string.
        U8_PREV(s, begin, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

// Nothing when signed out. The token is compared again after the export and after the upload to
// notice a changed session.
std::optional<std::string> sessionToken(const SupportAccount& account) {
    const auto held = account.account();
    if (!held) return std::nullopt;
    return held->token;
}

// The archive sits in its own folder, so the whole parent is deleted. Errors are ignored, so
// cleanup never changes a send's outcome.
void removeArchiveFolder(const fs::path& archive) {
    std::error_code ignored;
    fs::remove_all(archive.parent_path(), ignored);
}

// Takes PRETTY_NAME and strips one pair of matching quotes, so PRETTY_NAME="Example OS 1" gives
// Example OS 1. Gives "Linux" when the file cannot be read or has no such line.
std::string osReleaseName() {
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return "Linux";
}

}  // namespace

// These strings are the labels and also the text supportPeriod parses back. The final return
// covers values outside the enum.
std::string_view rawValue(SupportPeriod period) {
    switch (period) {
        case SupportPeriod::hour: return "Last hour";
        case SupportPeriod::day: return "Last 24 hours";
        case SupportPeriod::week: return "Last 7 days";
        case SupportPeriod::custom: return "Custom dates";
    }
    return "Last hour";
}

// Needs an exact match against each period's label; any other text gives nothing.
std::optional<SupportPeriod> supportPeriod(std::string_view raw) {
    for (const auto period : kAllSupportPeriods)
        if (rawValue(period) == raw) return period;
    return std::nullopt;
}

// send only calls this for the preset periods and uses the form's own dates for a custom one. For
// example, an hour ending at 10000 starts at 6400.
quorin::Date start(SupportPeriod period, quorin::Date endingAt) {
    switch (period) {
        case SupportPeriod::hour: return endingAt - 3600;
        case SupportPeriod::day: return endingAt - 86400;
        case SupportPeriod::week:
        case SupportPeriod::custom: return endingAt - 604800;
    }
    return endingAt;
}

DiagnosticSupportModel::DiagnosticSupportModel(DiagnosticLogStore& store, quorin::MainExecutor& executor,
                                               const quorin::Clock& clock, std::optional<std::string> systemVersion)
    : store_(store), executor_(executor), clock_(clock),
      systemVersion_(systemVersion ? std::move(*systemVersion) : systemVersionText()) {
    // The form starts as the last hour ending now, and the logging window is read once from the
    // store.
    end_ = clock_.now();
    start_ = end_ - 3600;
    enabledUntil_ = store_.enabledUntil();
}

DiagnosticSupportModel::~DiagnosticSupportModel() = default;

// Adds the kernel name and release in parentheses only when uname succeeds; otherwise just the
// release name.
std::string DiagnosticSupportModel::systemVersionText() {
    std::string text = osReleaseName();
    struct utsname name {};
    if (::uname(&name) == 0) text += std::string(" (") + name.sysname + " " + name.release + ")";
    return text;
}

template <typename T>
void DiagnosticSupportModel::assign(T& field, T value, Field which) {
    // Equal values are dropped without a notice, so the observer hears only real changes. The
    // value is stored before the callback, so the observer reads the new one.
    if (field == value) return;
    field = std::move(value);
    if (observer_) observer_(which);
}

void DiagnosticSupportModel::setPeriod(SupportPeriod value) { assign(period_, value, Field::period); }
void DiagnosticSupportModel::setStart(quorin::Date value) { assign(start_, value, Field::start); }
void DiagnosticSupportModel::setEnd(quorin::Date value) { assign(end_, value, Field::end); }
void DiagnosticSupportModel::setDescription(std::string value) {
    assign(description_, std::move(value), Field::description);
}
void DiagnosticSupportModel::setEmail(std::string value) { assign(email_, std::move(value), Field::email); }

bool DiagnosticSupportModel::descriptionIsValid() const {
    // Trimming rejects text that is all white space. The limit counts UTF-16 units of the
    // untrimmed text, so surrounding spaces count toward 4000.
    return !trimmedDescription(description_).empty() && quorin::utf16Length(description_) <= descriptionLimit;
}

bool DiagnosticSupportModel::datesAreValid() const {
    // Preset periods are computed at send time and always pass. A custom range must be ordered and
    // must not end after the clock's current time.
    if (period_ != SupportPeriod::custom) return true;
    return start_ <= end_ && end_ <= clock_.now();
}

std::optional<SupportError::Kind> DiagnosticSupportModel::validate(const SupportAccount& account) const {
    // Account problems are reported before form problems. A status that is absent does not block;
    // only a status with diagnostics switched off does.
    if (!account.isSignedIn()) return SupportError::Kind::signInRequired;
    if (!account.isOnline()) return SupportError::Kind::offline;
    if (const auto status = account.status(); status && !status->diagnosticsEnabled)
        return SupportError::Kind::unavailable;
    if (!descriptionIsValid()) return SupportError::Kind::descriptionRequired;
    if (!datesAreValid()) return SupportError::Kind::invalidDates;
    return std::nullopt;
}

std::string DiagnosticSupportModel::reportHeader(const quorin::ClientIdentity& identity) const {
    return "App: " + identity.bundleID + "\nVersion: " + identity.version + " (" + identity.build +
           ")\nSystem: " + systemVersion_;
}

std::function<void(std::function<void()>)> DiagnosticSupportModel::onMain() {
    return [weak = std::weak_ptr<bool>(alive_), executor = &executor_](std::function<void()> job) {
        executor->post([weak, job = std::move(job)] {
            if (weak.lock()) job();
        });
    };
}

void DiagnosticSupportModel::setLoggingEnabled(bool enabled) {
    store_.setEnabled(enabled);
    // Reads the window back right after setEnabled, so the form shows what the store now holds.
    assign(enabledUntil_, store_.enabledUntil(), Field::enabledUntil);
}

void DiagnosticSupportModel::refresh(std::function<void()> done) {
    // The logging window updates at once. The storage error text arrives later from the store's
    // queue, and `done` runs only after it is applied on the main executor.
    assign(enabledUntil_, store_.enabledUntil(), Field::enabledUntil);
    auto main = onMain();
    store_.status([this, main, done = std::move(done)](std::optional<std::string> text) {
        main([this, text = std::move(text), done] {
            assign(storageError_, text, Field::storageError);
            if (done) done();
        });
    });
}

void DiagnosticSupportModel::deleteLogs(std::function<void()> done) {
    auto main = onMain();
    store_.deleteAll([this, main, done = std::move(done)](std::exception_ptr failure) {
        main([this, failure, done] {
            // On failure the error is shown and the refresh is skipped. On success the error and
            // any earlier reference are cleared, and `done` waits for the reloaded status.
            if (failure) {
                assign(error_, std::optional(localizedDescription(failure)), Field::error);
                if (done) done();
                return;
            }
            assign(error_, std::optional<std::string>(), Field::error);
            assign(reference_, std::optional<std::string>(), Field::reference);
            refresh(done);
        });
    });
}

void DiagnosticSupportModel::startNewReport() {
    // Ignored while a send runs, so the form in flight is not reset.
    if (isSending_) return;
    setPeriod(SupportPeriod::hour);
    const quorin::Date now = clock_.now();
    setEnd(now);
    setStart(now - 3600);
    setDescription({});
    setEmail({});
    assign(reference_, std::optional<std::string>(), Field::reference);
    assign(error_, std::optional<std::string>(), Field::error);
    assign(enabledUntil_, store_.enabledUntil(), Field::enabledUntil);
}

void DiagnosticSupportModel::fail(const std::string& text, const std::function<void()>& done) {
    assign(error_, std::optional(text), Field::error);
    // Clears isSending_, so every path through fail ends the send.
    assign(isSending_, false, Field::isSending);
    if (done) done();
}

void DiagnosticSupportModel::send(SupportAccount& account, std::function<void()> done) {
    // A second send while one runs only calls `done`.
    if (isSending_) {
        if (done) done();
        return;
    }
    // The old outcome is cleared and isSending_ set before validation, so a refusal still shows as
    // sending, then error.
    assign(error_, std::optional<std::string>(), Field::error);
    assign(reference_, std::optional<std::string>(), Field::reference);
    assign(isSending_, true, Field::isSending);
    if (const auto refusal = validate(account)) return fail(SupportError(*refusal).what(), done);

    const auto token = sessionToken(account);
    quorin::Date from = start_, through = end_;
    // Preset periods end at the moment of sending. For example, a day at now = 100000 covers 13600
    // through 100000.
    if (period_ != SupportPeriod::custom) {
        through = clock_.now();
        from = vornabel::start(period_, through);
    }
    const std::string header = reportHeader(account.identity());

    // Runs on the main thread once the export is done; the archive's folder
    // never outlives the send.
    auto afterExport = [this, &account, token, done](DiagnosticLogStore::ExportResult result) {
        if (result.error) return fail(localizedDescription(result.error), done);
        const fs::path archive = *result.archive;
        // Repeated after the export because the account may have signed out, gone offline or
        // changed session while the store worked. Any refusal discards the archive.
        if (const auto refusal = validate(account)) {
            removeArchiveFolder(archive);
            return fail(SupportError(*refusal).what(), done);
        }
        if (sessionToken(account) != token) {
            removeArchiveFolder(archive);
            return fail(SupportError(SupportError::Kind::signInRequired).what(), done);
        }
        auto weak = std::weak_ptr<bool>(alive_);
        account.submitDiagnostics(
            archive, trimmedDescription(description_), trimmedDescription(email_), std::nullopt,
            [this, weak, &account, token, archive, done](std::optional<quorin::DiagnosticReceipt> receipt,
                                                         std::exception_ptr failure) {
                removeArchiveFolder(archive);
                // The archive is removed first, since this callback may run after the model is
                // gone.
                if (!weak.lock()) return;
                // A reply with neither a receipt nor a failure counts as an invalid response.
                if (!failure && !receipt) failure = std::make_exception_ptr(quorin::QuorinError::invalidResponse());
                if (failure) return fail(localizedDescription(failure), done);
                // A receipt for a session that has since changed or ended is not shown.
                if (sessionToken(account) != token || !account.isSignedIn())
                    return fail(SupportError(SupportError::Kind::signInRequired).what(), done);
                assign(reference_, std::optional(receipt->reference), Field::reference);
                assign(isSending_, false, Field::isSending);
                if (done) done();
            });
    };
    // The store calls back on its queue; posting moves afterExport onto the main thread. If the
    // model is gone by then, only the archive folder is removed.
    store_.exportArchive(from, through, header,
                         [weak = std::weak_ptr<bool>(alive_), executor = &executor_,
                          afterExport = std::move(afterExport)](DiagnosticLogStore::ExportResult result) {
                             executor->post([weak, afterExport, result = std::move(result)] {
                                 if (!weak.lock()) {
                                     if (result.archive) removeArchiveFolder(*result.archive);
                                     return;
                                 }
                                 afterExport(result);
                             });
                         });
}

}  // namespace vornabel
