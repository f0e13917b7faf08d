/*
 * Builds every service request the same way (makeURL, then build, then optional extra headers and
 * JSON body), sends it through answer(), which checks cancellation and connectivity, times and
 * logs the call, and maps failures to CancellationError or QuorinError::transport. perform() then
 * demands a 2xx status and decodes the body, turning any JSON failure into
 * QuorinError::invalidResponse. The endpoint methods fill in a path, method, token and body.
 * Diagnostics take two exchanges: an announcement that returns a ticket, then an upload of the
 * archive to an address built from that ticket.
 */
#include "QuorinTransport/QuorinClient.hpp"

#include <chrono>
#include <cmath>
#include <system_error>

#include "QuorinCore/Service/AppleWebSignIn.hpp"
#include "QuorinCore/Service/OurApps.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinTransport/URLError.hpp"

namespace quorin {
namespace {

using json::Json;
using json::OrderedJson;
using Level = QuorinLogger::Level;

// Created on first use and shared by every client.
const QuorinLogger& quorinClientLog() {
    static const QuorinLogger logger("transport");
    return logger;
}

// The check-in path both addresses the endpoint and, in build(), selects the 3 s time-out; the
// other values are also seconds.
constexpr std::string_view checkInPath = "devices/check-in";
constexpr double checkInTimeout = 3;
constexpr double defaultTimeout = 12;
constexpr double archiveTimeout = 8;
constexpr double tapTimeout = 8;

struct AppleStartResponse {
    Url authorizationURL;
    // A missing or non-string field and a relative address both throw JsonError, which decode()
    // reports as an unreadable answer.
    static AppleStartResponse fromJson(const Json& object) {
        json::requireObject(object);
        auto url = Url::parse(json::reqString(object, "authorizationURL"));
        // An absolute address: a relative reference is not one.
        if (!url || !url->scheme()) throw json::JsonError("authorizationURL is not an absolute address");
        return {*url};
    }
};

struct AppsBody {
    std::vector<PromotedApp> apps;
    static AppsBody fromJson(const Json& object) {
        json::requireObject(object);
        AppsBody body;
        // Each entry is decoded in order; a throw from any one of them ends the decode of the
        // whole list.
        for (const auto& entry : json::requireArray(json::required(object, "apps")))
            body.apps.push_back(PromotedApp::fromJson(entry));
        return body;
    }
};

// JSON has no place for NaN or infinities; the encoder refuses them instead of writing null.
void requireEncodable(const OrderedJson& value) {
    if (value.is_number_float()) (void)json::finite(value.get<double>());
    // Array elements and object values are visited recursively, so a NaN nested at any depth is
    // refused too.
    if (value.is_structured())
        for (const auto& child : value) requireEncodable(child);
}

// A 500 or a 4xx is final; only transport failures and 502 to 504 earn a second attempt.
bool isRetryableUploadFailure(const QuorinError& e) {
    if (e.kind() == QuorinError::Kind::transport) return true;
    return e.kind() == QuorinError::Kind::status && e.statusCode() >= 502 && e.statusCode() <= 504;
}

// An id from the service as one path segment. Percent-encoding keeps "/" and "?"
// inside it, but "", "." and ".." are dot segments a URL library collapses, so
// the request would go to another endpoint: such an id is an unreadable answer.
const std::string& serviceIdSegment(const std::string& id) {
    if (id.empty() || id == "." || id == "..") throw QuorinError::invalidResponse();
    return id;
}

// Seconds on the steady clock; its epoch is unspecified, so only differences mean anything.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// All three fields are required strings; a missing one throws JsonError, which perform() turns
// into invalidResponse.
DiagnosticTicket DiagnosticTicket::fromJson(const Json& object) {
    json::requireObject(object);
    DiagnosticTicket t;
    t.id = json::reqString(object, "id");
    t.reference = json::reqString(object, "reference");
    t.uploadToken = json::reqString(object, "uploadToken");
    return t;
}

// An empty clock is replaced by the steady clock, so monotonicNow_ always holds a callable.
QuorinClient::QuorinClient(QuorinConfiguration configuration, ClientIdentity identity,
                           std::shared_ptr<QuorinTransport> transport, IsOnline isOnline, MonotonicNow monotonicNow)
    : configuration_(std::move(configuration)),
      identity_(std::move(identity)),
      transport_(std::move(transport)),
      isOnline_(std::move(isOnline)),
      monotonicNow_(monotonicNow ? std::move(monotonicNow) : MonotonicNow(&steadySeconds)) {}

// Stored in lower case because makeRequest lower-cases a name before looking it up here.
const std::set<std::string>& QuorinClient::reservedHeaderNames() {
    static const std::set<std::string> names{"accept",          "authorization",     "x-quorin-bundle-id",
                                             "x-quorin-app-version", "x-quorin-build", "x-quorin-channel",
                                             "x-quorin-platform"};
    return names;
}

// ---- addresses and requests ----

Url QuorinClient::makeURL(std::string_view path, const std::vector<QueryItem>& query) const {
    // The path is appended after the project id and "v1"; for example "health" becomes
    // base/project/v1/health.
    const Url plain = configuration_.baseURL.appendingPathComponent(configuration_.projectID)
                          .appendingPathComponent("v1")
                          .appendingPathComponent(path);
    // With no query items the address carries no "?" at all.
    if (query.empty()) return plain;
    UrlComponents parts = plain.components();
    parts.setQueryItems(query);
    // setQueryItems always escapes "+", so a "+" never reaches the service as a space.
    const auto withQuery = Url::fromComponents(parts);
    // If the address cannot be rebuilt from its components, the query is dropped rather than the
    // call failing.
    return withQuery ? *withQuery : plain;
}

UrlRequest QuorinClient::build(const Url& url, std::string_view path, std::string_view method,
                               const std::optional<std::string>& token) const {
    // The interval given here is replaced on the next lines: 3 s for check-in, 12 s for every
    // other path.
    UrlRequest request(url, 60);
    request.setHttpMethod(std::string(method));
    request.setTimeoutInterval(path == checkInPath ? checkInTimeout : defaultTimeout);
    request.setValue("application/json", "Accept");
    request.setValue(identity_.bundleID, "X-Quorin-Bundle-ID");
    request.setValue(identity_.version, "X-Quorin-App-Version");
    request.setValue(identity_.build, "X-Quorin-Build");
    // An empty channel leaves the header out instead of sending it empty.
    if (!identity_.channel.rawValue.empty()) request.setValue(identity_.channel.rawValue, "X-Quorin-Channel");
    request.setValue(std::string(rawValue(identity_.platform)), "X-Quorin-Platform");
    // Without a token no Authorization header is set at all.
    if (token) request.setValue("Bearer " + *token, "Authorization");
    return request;
}

UrlRequest QuorinClient::makeRequest(std::string_view path, const std::vector<QueryItem>& query,
                                     std::string_view method, const std::optional<std::string>& token,
                                     const Headers& headers, std::optional<double> timeout) const {
    // The per-call time-out is applied after build() so it overrides the path's default.
    UrlRequest request = build(makeURL(path, query), path, method, token);
    if (timeout) request.setTimeoutInterval(*timeout);
    for (const auto& [name, value] : headers) {
        // A name already set on the request or reserved is skipped, so extra headers never
        // override identity or authorization headers, and among duplicate extra names the first
        // one wins.
        if (request.value(name) || reservedHeaderNames().count(lowercasedAscii(name))) continue;
        request.setValue(value, name);
    }
    return request;
}

// Encodability is checked before anything is written, so a refused value leaves the request
// without a body.
UrlRequest QuorinClient::withBody(UrlRequest request, const OrderedJson& body) {
    requireEncodable(body);
    request.setHttpBody(json::dumpCompact(body));
    request.setValue("application/json", "Content-Type");
    return request;
}

std::string QuorinClient::logName(const UrlRequest& request) {
    std::string name = request.httpMethod().value_or("GET");
    name += ' ';
    // The query is left out so its values never reach the log; a request without an address logs
    // as "?".
    name += request.url() ? request.url()->components().percentEncodedPath() : std::string("?");
    return name;
}

// ---- sending ----

TransportResponse QuorinClient::answer(const UrlRequest& request, const std::optional<Path>& uploading,
                                       const CancellationToken& task) const {
    // A call already cancelled never reaches the transport.
    if (task.isCancelled()) throw CancellationError();
    // When offline nothing is sent, and the caller sees the same transport error kind as a failed
    // send.
    if (!isOnline_()) {
        quorinClientLog().log(Level::notice, logName(request) + " not sent: offline", __FILE__, "answer", __LINE__);
        throw QuorinError::transport("offline");
    }
    const double started = monotonicNow_();
    quorinClientLog().log(Level::debug, logName(request) + " started", __FILE__, "answer", __LINE__);
    // The exception is kept so that logging and classification happen outside the catch block,
    // whatever type was thrown.
    std::exception_ptr failure;
    try {
        TransportResponse response = transport_->send(request, uploading, task);
        quorinClientLog().log(Level::info,
                  logName(request) + " answered: HTTP " + std::to_string(response.status) + ", " +
                      std::to_string(response.body.size()) + " bytes, " + durationText(monotonicNow_() - started),
                  __FILE__, "answer", __LINE__);
        return response;
    } catch (...) {
        failure = std::current_exception();
    }
    quorinClientLog().log(Level::warning,
              logName(request) + " got no answer after " + durationText(monotonicNow_() - started) + "; " +
                  logDescription(failure),
              __FILE__, "answer", __LINE__);
    // Cancellation observed after a failure wins over whatever the transport threw.
    if (task.isCancelled()) throw CancellationError();
    try {
        // The mapping: URLError cancelled becomes CancellationError; a time-out while uploading
        // becomes "upload timed out"; a time-out without an upload, any other URLError or any
        // other exception becomes "unavailable".
        std::rethrow_exception(failure);
    } catch (const URLError& e) {
        if (e.code() == URLError::cancelled) throw CancellationError();
        if (uploading && e.code() == URLError::timedOut) throw QuorinError::transport("upload timed out");
    } catch (const CancellationError&) {
        throw CancellationError();
    } catch (...) {
    }
    throw QuorinError::transport("unavailable");
}

void QuorinClient::requireSuccess(const TransportResponse& response, const UrlRequest& request) const {
    // Anything outside 200 to 299, a 304 included, is logged and thrown as a status error carrying
    // the code.
    if (response.status >= 200 && response.status <= 299) return;
    quorinClientLog().log(Level::warning, logName(request) + " refused: HTTP " + std::to_string(response.status), __FILE__,
              "perform", __LINE__);
    throw QuorinError::status(response.status);
}

// Logs the status and body size, never the body, and always throws.
void QuorinClient::unreadable(const TransportResponse& response, const UrlRequest& request) const {
    quorinClientLog().log(Level::error,
              logName(request) + " answered HTTP " + std::to_string(response.status) + " with " +
                  std::to_string(response.body.size()) + " bytes this version cannot read",
              __FILE__, "decode", __LINE__);
    throw QuorinError::invalidResponse();
}

TransportResponse QuorinClient::sendRaw(std::string_view path, const std::vector<QueryItem>& query,
                                        std::string_view method, const std::optional<std::string>& token,
                                        const Headers& headers, std::optional<double> timeout,
                                        const CancellationToken& task) const {
    // Returns the answer whatever its status; only transport failures and cancellation throw.
    return answer(makeRequest(path, query, method, token, headers, timeout), std::nullopt, task);
}

TransportResponse QuorinClient::sendRaw(std::string_view path, const std::vector<QueryItem>& query,
                                        std::string_view method, const std::optional<std::string>& token,
                                        const OrderedJson& body, const Headers& headers,
                                        std::optional<double> timeout, const CancellationToken& task) const {
    return answer(withBody(makeRequest(path, query, method, token, headers, timeout), body), std::nullopt, task);
}

void QuorinClient::sendWithoutAnswer(std::string_view path, const std::vector<QueryItem>& query,
                                     std::string_view method, const std::optional<std::string>& token,
                                     const CancellationToken& task) const {
    (void)perform<Empty>(makeRequest(path, query, method, token), std::nullopt, task);
}

// ---- endpoints ----

ServiceStatus QuorinClient::health(const CancellationToken& task) const {
    // Sent without a token and under the default 12 s limit.
    return perform<ServiceStatus>(build(makeURL("health"), "health", "GET", std::nullopt), std::nullopt, task);
}

CheckInResponse QuorinClient::checkIn(const DeviceDescription& device, const std::optional<std::string>& token,
                                      const CancellationToken& task) const {
    OrderedJson body{{"deviceID", device.id},
                     {"model", device.model},
                     {"osVersion", device.osVersion},
                     {"locale", device.locale}};
    // Passing checkInPath to build() gives this call the 3 s limit.
    return perform<CheckInResponse>(withBody(build(makeURL(checkInPath), checkInPath, "POST", token), body),
                                    std::nullopt, task);
}

AccountSummary QuorinClient::signIn(const std::string& identityToken, const std::string& nonce,
                                    const std::string& sessionToken, const std::string& deviceID,
                                    const std::string& name, const std::optional<std::string>& authorizationCode,
                                    const CancellationToken& task) const {
    OrderedJson body{{"identityToken", identityToken},
                     {"nonce", nonce},
                     {"sessionToken", sessionToken},
                     {"deviceID", deviceID},
                     {"name", name}};
    // Without a code the key is left out of the body, not sent as null.
    if (authorizationCode) body["authorizationCode"] = *authorizationCode;
    return perform<AccountSummary>(
        withBody(build(makeURL("account/sign-in"), "account/sign-in", "POST", std::nullopt), body), std::nullopt,
        task);
}

Url QuorinClient::startAppleWebSignIn(const std::string& state, const std::string& nonceHash,
                                      const std::string& verifierHash, const std::string& deviceID,
                                      const CancellationToken& task) const {
    OrderedJson body{
        {"state", state}, {"nonceHash", nonceHash}, {"verifierHash", verifierHash}, {"deviceID", deviceID}};
    const auto answer = perform<AppleStartResponse>(
        withBody(build(makeURL("auth/apple/start"), "auth/apple/start", "POST", std::nullopt), body), std::nullopt,
        task);
    // The address is returned only if validateAuthorizationURL returns without throwing.
    AppleWebSignIn::validateAuthorizationURL(answer.authorizationURL, state, nonceHash);
    return answer.authorizationURL;
}

AppleWebSignInResult QuorinClient::completeAppleWebSignIn(const std::string& state, const std::string& ticket,
                                                          const std::string& verifier,
                                                          const std::string& sessionToken,
                                                          const CancellationToken& task) const {
    OrderedJson body{{"state", state}, {"ticket", ticket}, {"verifier", verifier}, {"sessionToken", sessionToken}};
    return perform<AppleWebSignInResult>(
        withBody(build(makeURL("auth/apple/complete"), "auth/apple/complete", "POST", std::nullopt), body),
        std::nullopt, task);
}

AccountSummary QuorinClient::account(const std::string& token, const CancellationToken& task) const {
    return perform<AccountSummary>(build(makeURL("account"), "account", "GET", token), std::nullopt, task);
}

AccountAssertion QuorinClient::accountAssertion(const std::string& token, const CancellationToken& task) const {
    // A POST with no body; only the bearer token identifies the account.
    return perform<AccountAssertion>(build(makeURL("account/assertion"), "account/assertion", "POST", token),
                                     std::nullopt, task);
}

void QuorinClient::endSession(const std::string& token, const CancellationToken& task) const {
    // A DELETE whose answer must still be 2xx JSON.
    sendWithoutAnswer("account/session", {}, "DELETE", token, task);
}

void QuorinClient::deleteAccount(const std::string& token, const CancellationToken& task) const {
    sendWithoutAnswer("account", {}, "DELETE", token, task);
}

// ---- diagnostics ----

DiagnosticReceipt QuorinClient::submitDiagnostics(const Path& archive, const std::string& description,
                                                  const std::string& email, const DeviceDescription& device,
                                                  const std::optional<std::string>& token,
                                                  const std::optional<std::string>& category,
                                                  const CancellationToken& task) const {
    // The description is checked first, so a too-long text fails before the file or the network is
    // touched.
    if (DiagnosticDescription::length(description) > DiagnosticDescription::maxLength)
        throw DiagnosticsInputError(DiagnosticsInputError::Kind::descriptionTooLong);
    std::error_code ec;
    // Only a regular file has a size to send; a folder or a missing file reads as empty.
    const bool regular = std::filesystem::is_regular_file(archive, ec);
    const auto size = regular ? std::filesystem::file_size(archive, ec) : std::uintmax_t{0};
    // A folder, a missing file or a file under 22 bytes all count as empty; for example a 10-byte
    // file throws emptyArchive.
    if (!regular || ec || size < static_cast<std::uintmax_t>(minimumArchiveBytes))
        throw DiagnosticsInputError(DiagnosticsInputError::Kind::emptyArchive);
    // The upper bound is 52,428,800 bytes (50 MiB); one byte more throws archiveTooLarge.
    if (size > static_cast<std::uintmax_t>(maximumArchiveBytes))
        throw DiagnosticsInputError(DiagnosticsInputError::Kind::archiveTooLarge);

    OrderedJson body{{"deviceID", device.id},       {"model", device.model}, {"osVersion", device.osVersion},
                     {"description", description}, {"email", email},        {"bytes", static_cast<std::int64_t>(size)}};
    if (category) body["category"] = *category;
    // Step one: the announcement, authorised by the account token if any, must return a ticket
    // before anything is uploaded.
    const auto ticket = perform<DiagnosticTicket>(
        withBody(build(makeURL("diagnostics"), "diagnostics", "POST", token), body), std::nullopt, task);

    // The ticket id comes from the service: it goes into the path as one segment.
    const Url archiveURL = configuration_.baseURL.appendingPathComponent(configuration_.projectID)
                               .appendingPathComponent("v1")
                               .appendingPathComponent("diagnostics")
                               .appendingPathSegment(serviceIdSegment(ticket.id))
                               .appendingPathComponent("archive");
    // The upload is authorised by the ticket's own token rather than the account token. The path
    // passed to build() is not check-in, so the default applies until the next line sets 8 s.
    UrlRequest upload = build(archiveURL, "diagnostics/archive", "PUT", ticket.uploadToken);
    upload.setTimeoutInterval(archiveTimeout);
    upload.setValue(std::to_string(size), "Content-Length");
    upload.setValue("application/zip", "Content-Type");

    try {
        // Only QuorinError is caught; any other exception leaves on the first attempt.
        return perform<DiagnosticReceipt>(upload, archive, task);
    } catch (const QuorinError& e) {
        if (!isRetryableUploadFailure(e)) throw;
    }
    // The ticket reference is logged; the upload token never is.
    quorinClientLog().log(Level::warning, "Diagnostic archive " + ticket.reference + " upload failed; trying once more", __FILE__,
              "submitDiagnostics", __LINE__);
    // The second attempt reuses the same ticket and request, and its failure propagates unchanged.
    return perform<DiagnosticReceipt>(upload, archive, task);
}

// ---- apps ----

std::optional<AppsPage> QuorinClient::apps(const std::optional<std::string>& etag,
                                           const CancellationToken& task) const {
    // Sent without a token; the entity tag, when present, lets the service answer 304.
    UrlRequest request = build(makeURL("apps"), "apps", "GET", std::nullopt);
    if (etag) request.setValue(*etag, "If-None-Match");
    const TransportResponse response = answer(request, std::nullopt, task);
    // The 304 check comes before the 2xx check, so "unchanged" is not treated as a failure.
    if (response.status == 304) return std::nullopt;
    if (response.status < 200 || response.status > 299) throw QuorinError::status(response.status);
    // The new entity tag is read from the answer's headers and may be absent.
    AppsPage page{decode<AppsBody>(response, request).apps, response.header("ETag")};
    return page;
}

void QuorinClient::recordTap(const std::string& appID, OurAppDestination destination,
                             const CancellationToken& task) const {
    // The app id comes from the service: it goes into the path as one segment.
    const Url url = configuration_.baseURL.appendingPathComponent(configuration_.projectID)
                        .appendingPathComponent("v1")
                        .appendingPathComponent("apps")
                        .appendingPathSegment(serviceIdSegment(appID))
                        .appendingPathComponent("clicks");
    // The path given to build() only selects the time-out, which the next line then sets to 8 s.
    UrlRequest request = build(url, "apps/clicks", "POST", std::nullopt);
    request.setTimeoutInterval(tapTimeout);
    request = withBody(std::move(request), OrderedJson{{"destination", std::string(rawValue(destination))}});
    const TransportResponse response = answer(request, std::nullopt, task);
    // The body of a successful answer is ignored; only the status is checked.
    if (response.status < 200 || response.status > 299) throw QuorinError::status(response.status);
}

}  // namespace quorin
