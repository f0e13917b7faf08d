/*
 * Carries out one HTTP exchange with libcurl's easy interface, blocking the calling thread until
 * it ends. performCurl checks the URL against the address policy and the header texts, configures
 * the handle and runs it. During the run three callbacks share one Transfer: the body goes to
 * onBody under a byte cap, the headers of the last response are collected, and the cancellation
 * check can stop the transfer. A failure becomes a URLError whose code prefers a hit cap and
 * cancellation over the code libcurl returned.
 */
#include "QuorinTransport/CurlExchange.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "QuorinTransport/URLError.hpp"

namespace quorin {
namespace {

// State the callbacks reach through their user pointer; the two function pointers point at
// performCurl's arguments and are used only during curl_easy_perform.
struct Transfer {
    const std::function<bool(const char*, std::size_t)>* onBody = nullptr;
    const std::function<bool()>* isCancelled = nullptr;
    std::uint64_t maxBytes = 0;
    std::uint64_t received = 0;
    bool tooLarge = false;
    bool sinkRefused = false;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Returning anything but n makes libcurl end the transfer with an error; the flags record why, so
// performCurl can tell a hit cap or a refusing sink from a network error. With maxBytes 1000 and
// 900 received, a chunk of 200 gives 1100 and sets tooLarge; maxBytes 0 means no cap.
std::size_t onBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if ((*t->isCancelled)()) return 0;
    if (t->maxBytes > 0 && t->received + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->received += n;
    if (!(*t->onBody)(data, n)) {
        t->sinkRefused = true;
        return 0;
    }
    return n;
}

std::string trimmedHeaderPart(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return std::string(text);
}

std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    // A new status line (after an interim 1xx answer) starts a new header block.
    if (line.rfind("HTTP/", 0) == 0) {
        t->headers.clear();
        return n;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        t->headers.emplace_back(trimmedHeaderPart(line.substr(0, colon)), trimmedHeaderPart(line.substr(colon + 1)));
    return n;
}

// A nonzero answer aborts the transfer as CURLE_ABORTED_BY_CALLBACK; libcurl calls this even while
// no data flows, so a stalled transfer still sees cancellation.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return (*static_cast<Transfer*>(user)->isCancelled)() ? 1 : 0;
}

// Codes not listed become unknown.
URLError::Code codeFor(CURLcode rc) {
    switch (rc) {
        case CURLE_OPERATION_TIMEDOUT: return URLError::timedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return URLError::cannotFindHost;
        case CURLE_COULDNT_CONNECT: return URLError::cannotConnectToHost;
        case CURLE_UNSUPPORTED_PROTOCOL: return URLError::unsupportedURL;
        case CURLE_URL_MALFORMAT: return URLError::badURL;
        case CURLE_FILESIZE_EXCEEDED: return URLError::dataLengthExceedsMaximum;
        case CURLE_PEER_FAILED_VERIFICATION: return URLError::serverCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_USE_SSL_FAILED: return URLError::secureConnectionFailed;
        case CURLE_ABORTED_BY_CALLBACK: return URLError::cancelled;
        case CURLE_WEIRD_SERVER_REPLY: return URLError::badServerResponse;
        case CURLE_READ_ERROR: return URLError::fileDoesNotExist;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return URLError::networkConnectionLost;
        default: return URLError::unknown;
    }
}

// curl_global_init must run before any other libcurl use and not concurrently with it; call_once
// gives that even when two first calls race.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A header line is built from these texts: a line break would start another header.
bool safeHeaderText(std::string_view text) {
    for (char c : text)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// Rounds to whole milliseconds but never below 1, since libcurl reads 0 as no limit: 0.0004 s
// rounds to 0 and becomes 1.
long milliseconds(double seconds) { return std::max(1L, static_cast<long>(std::lround(seconds * 1000))); }

}  // namespace

CurlAnswer performCurl(const CurlExchange& exchange, const AddressPolicy& policy,
                       const std::function<bool(const char*, std::size_t)>& onBody,
                       const std::function<bool()>& isCancelled) {
    initialiseOnce();
    // The policy is checked before any handle exists, and header texts before any bytes are sent;
    // a bad header is reported as a bad URL.
    if (!policy.allows(exchange.url)) throw URLError(URLError::unsupportedURL);
    if (isCancelled()) throw URLError(URLError::cancelled);
    for (const auto& [name, value] : exchange.headers)
        if (name.empty() || name.find(':') != std::string::npos || !safeHeaderText(name) || !safeHeaderText(value))
            throw URLError(URLError::badURL);

    // The handle, file and header list are owned by unique_ptrs, so every throw below frees them.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw URLError(URLError::unknown);
    CURL* h = curl.get();

    Transfer t;
    t.onBody = &onBody;
    t.isCancelled = &isCancelled;
    t.maxBytes = exchange.maxBodyBytes;

    curl_easy_setopt(h, CURLOPT_URL, exchange.url.c_str());
    // The protocol list repeats the policy's scheme rule inside libcurl.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, policy.allowLoopbackHttp ? "http,https" : "https");
    // Redirects come back as answers; following one would reach an address the policy never
    // checked.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Loopback hosts bypass any proxy set in the environment.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Vornabel");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBodyBytes);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeaderLine);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    // Must be off for the progress callback to be called at all.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // A declared Content-Length above the cap fails at once as CURLE_FILESIZE_EXCEEDED; bodies
    // without one are caught by onBodyBytes.
    if (exchange.maxBodyBytes > 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.maxBodyBytes));
    if (exchange.connectTimeout)
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(*exchange.connectTimeout));
    if (exchange.totalTimeout) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, milliseconds(*exchange.totalTimeout));
    // Less than 1 byte a second for that many whole seconds times the transfer out: 2.5 s becomes
    // 3, and 0.2 s becomes 1.
    if (exchange.idleTimeout) {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(*exchange.idleTimeout))));
    }

    // The method and where the body comes from.
    std::unique_ptr<FILE, decltype(&std::fclose)> file(nullptr, &std::fclose);
    if (exchange.upload) {
        std::error_code ec;
        // If the size cannot be read, the upload goes without a declared length.
        const auto size = std::filesystem::file_size(*exchange.upload, ec);
        file.reset(std::fopen(exchange.upload->c_str(), "rb"));
        if (!file) throw URLError(URLError::fileDoesNotExist);
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READDATA, file.get());
        if (!ec) curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        // UPLOAD sends PUT unless another method is named.
        if (exchange.method != "PUT") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, exchange.method.c_str());
    } else if (exchange.body || exchange.method == "POST") {
        const std::string_view body = exchange.body ? std::string_view(*exchange.body) : std::string_view();
        // The size is set before COPYPOSTFIELDS so libcurl copies exactly that many bytes, zero
        // bytes included, and the body need not outlive this call; a POST without a body sends an
        // empty one.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
        if (exchange.method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, exchange.method.c_str());
    } else if (exchange.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (exchange.method != "GET") {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, exchange.method.c_str());
    }

    struct curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const auto& [name, value] : exchange.headers) {
        std::string lower = name;
        // Names are compared in lower case, so a caller's "content-type" also counts.
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        hasContentType |= lower == "content-type";
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    // Nothing the request did not ask for: no form content type, no 100-continue pause.
    if (!hasContentType) list = curl_slist_append(list, "Content-Type:");
    list = curl_slist_append(list, "Expect:");
    // The list must live until curl_easy_perform returns; it is freed with everything else when
    // this function ends.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, &curl_slist_free_all);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        // A hit cap wins over cancellation, and a refusing sink is reported as cancelled rather
        // than as libcurl's write error.
        if (t.tooLarge) throw URLError(URLError::dataLengthExceedsMaximum);
        if (isCancelled() || t.sinkRefused) throw URLError(URLError::cancelled);
        throw URLError(codeFor(rc));
    }
    long status = 0;
    // The status of the last response, matching the header block kept by onHeaderLine.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return CurlAnswer{static_cast<int>(status), std::move(t.headers)};
}

}  // namespace quorin
