#include "Vornabel/Model/Award/CurlAwardTransport.hpp"

#include <cmath>
#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "Vornabel/Model/Award/AwardErrors.hpp"

namespace vornabel {

namespace {

struct Exchange {
    BodySink* sink = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::uint64_t maxBytes = 0;
    std::uint64_t received = 0;
    bool tooLarge = false;
    bool sinkRefused = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const std::size_t n = size * count;
    if (ex->cancel->load()) return 0;
    if (ex->maxBytes > 0 && ex->received + n > ex->maxBytes) {
        ex->tooLarge = true;
        return 0;
    }
    ex->received += n;
    if (!ex->sink->write(data, n)) {
        ex->sinkRefused = true;
        return 0;
    }
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Exchange*>(user)->cancel->load() ? 1 : 0;
}

TransferError::Code codeFor(CURLcode rc) {
    switch (rc) {
        case CURLE_OPERATION_TIMEDOUT: return TransferError::timedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return TransferError::cannotFindHost;
        case CURLE_COULDNT_CONNECT: return TransferError::cannotConnectToHost;
        case CURLE_UNSUPPORTED_PROTOCOL: return TransferError::unsupportedURL;
        case CURLE_URL_MALFORMAT: return TransferError::badURL;
        case CURLE_FILESIZE_EXCEEDED: return TransferError::dataLengthExceedsMaximum;
        case CURLE_PEER_FAILED_VERIFICATION: return TransferError::serverCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_USE_SSL_FAILED: return TransferError::secureConnectionFailed;
        case CURLE_ABORTED_BY_CALLBACK: return TransferError::cancelled;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return TransferError::networkConnectionLost;
        default: return TransferError::unknown;
    }
}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlAwardTransport::CurlAwardTransport(AddressPolicy policy) : policy_(policy) { initialiseOnce(); }

TransferResponse CurlAwardTransport::get(const TransferRequest& request, BodySink& sink,
                                         const std::atomic<bool>& cancel) {
    if (!policy_.allows(request.url)) throw TransferError(TransferError::unsupportedURL);
    if (cancel.load()) throw TransferError(TransferError::cancelled);

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw TransferError(TransferError::unknown);
    CURL* h = curl.get();

    Exchange ex;
    ex.sink = &sink;
    ex.cancel = &cancel;
    ex.maxBytes = request.maxBytes;

    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, policy_.allowLoopbackHttp ? "http,https" : "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Vornabel");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &ex);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ex);
    if (request.maxBytes > 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    if (request.timeoutSeconds) {
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(std::lround(*request.timeoutSeconds * 1000)));
    } else {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, stallTimeout);
    }
    struct curl_slist* headers = nullptr;
    if (request.reloadIgnoringCache) headers = curl_slist_append(headers, "Cache-Control: no-cache");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        if (ex.tooLarge) throw TransferError(TransferError::dataLengthExceedsMaximum);
        if (cancel.load()) throw TransferError(TransferError::cancelled);
        if (ex.sinkRefused) throw TransferError(TransferError::cancelled);
        throw TransferError(codeFor(rc));
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return TransferResponse{static_cast<int>(status)};
}

}  // namespace vornabel
