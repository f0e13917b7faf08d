// The one in-memory cache of app icons for the run: at most one read of an
// address at a time, any number of waiting cards, finished icons kept until
// the program ends, failed reads forgotten so the next look tries again.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "QuorinUI/AppIconRendering.hpp"

namespace quorin {

class AppIconCache : public QObject {
    Q_OBJECT

public:
    using Result = std::optional<AppIcon>;
    // One download and rendering; runs on a worker thread.
    using Reader = std::function<Result(const QString& url)>;
    using Done = std::function<void(const Result&)>;

    explicit AppIconCache(Reader reader, QObject* parent = nullptr);
    static AppIconCache& shared();

    // The finished icon of an address, starting nothing.
    [[nodiscard]] Result cached(const QString& url) const;
    // The icon from the cache, from the read under way, or from a new read.
    // `done` runs on the GUI thread, unless `receiver` is gone by then.
    void icon(const QString& url, QObject* receiver, Done done);

    [[nodiscard]] bool isReading(const QString& url) const { return reads_.count(url) > 0; }

    // Fetches https addresses only, with a size cap, and decodes the bytes.
    [[nodiscard]] static Result download(const QString& url);
    static constexpr std::uint64_t kMaxIconBytes = 8u << 20;

signals:
    void iconFinished(const QString& url);

private:
    struct Waiter {
        QPointer<QObject> receiver;
        bool guarded = false;
        Done done;
    };
    void finish(const QString& url, const Result& result);

    Reader reader_;
    std::map<QString, AppIcon> icons_;
    std::map<QString, std::vector<Waiter>> reads_;
};

}  // namespace quorin
