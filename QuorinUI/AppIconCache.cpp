/*
 * Runs icon reads on the global thread pool and brings the results back to the cache's thread.
 * icon() answers from the map, joins a pending read or starts a new one. finish() stores the
 * result and hands it to every waiter. download() is the default reader: it fetches with its own
 * transport and renders the bytes.
 */
#include "QuorinUI/AppIconCache.hpp"

#include <QThreadPool>
#include <exception>

#include "QuorinTransport/CurlTransport.hpp"

namespace quorin {

AppIconCache::AppIconCache(Reader reader, QObject* parent) : QObject(parent), reader_(std::move(reader)) {}

AppIconCache& AppIconCache::shared() {
    // Allocated once and never deleted, so the shared cache outlives every item that uses it,
    // until the program ends.
    static auto* cache = new AppIconCache(&AppIconCache::download);
    return *cache;
}

AppIconCache::Result AppIconCache::cached(const QString& url) const {
    const auto found = icons_.find(url);
    if (found == icons_.end()) return std::nullopt;
    return found->second;
}

void AppIconCache::icon(const QString& url, QObject* receiver, Done done) {
    // A hit calls done at once, on the calling thread, before icon returns.
    if (auto found = cached(url)) {
        done(found);
        return;
    }
    auto reading = reads_.find(url);
    if (reading != reads_.end()) {
        // A non-null receiver marks the waiter as guarded. With a null receiver, done always runs.
        reading->second.push_back({receiver, receiver != nullptr, std::move(done)});
        return;
    }
    reads_[url].push_back({receiver, receiver != nullptr, std::move(done)});
    // The read is never cancelled: a card that left still fills the cache for the next one.
    QPointer<AppIconCache> self(this);
    // The reader is copied into the task, so the worker never touches the cache's members.
    QThreadPool::globalInstance()->start([self, url, reader = reader_] {
        Result result;
        try {
            result = reader(url);
        } catch (const std::exception&) {
            // A reader that throws counts as a failure, just like an empty result.
            result.reset();
        }
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(), [self, url, result] { if (self) self->finish(url, result); }, Qt::QueuedConnection);
    });
}

void AppIconCache::finish(const QString& url, const Result& result) {
    // The waiters are moved out and the entry erased before any done runs. A done that asks for
    // the same address again therefore finds the cached icon or starts a fresh read.
    auto waiters = std::move(reads_[url]);
    reads_.erase(url);
    // Failures are not stored, so the next request for the address reads again.
    if (result) icons_[url] = *result;
    for (auto& waiter : waiters)
        if (!waiter.guarded || waiter.receiver) waiter.done(result);
    emit iconFinished(url);
}

AppIconCache::Result AppIconCache::download(const QString& url) {
    // Icons come from the service's list: https only, a capped body, and no redirects.
    static CurlTransport transport(CurlTransport::Config{AddressPolicy{}, kMaxIconBytes});
    const auto address = Url::parse(url.toStdString());
    if (!address) return std::nullopt;
    UrlRequest request(*address, 60);
    request.setHttpMethod("GET");
    TransportResponse response;
    try {
        response = transport.send(request, std::nullopt, CancellationToken{});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Only a 2xx status is used. Any other status, such as 404, gives nothing.
    if (response.status < 200 || response.status > 299) return std::nullopt;
    return AppIconRendering::icon(QByteArray(response.body.data(), static_cast<qsizetype>(response.body.size())));
}

}  // namespace quorin
