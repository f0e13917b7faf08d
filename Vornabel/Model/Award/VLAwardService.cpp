/*
 * Turns the web site's award and wrong-answer indexes into cached local video files. Each public
 * operation wraps its completion with deliveredLater and posts a task to one worker thread. That
 * task loads an index, which is memoized on the worker, then picks a video and either returns the
 * cached file or downloads it. Every HTTP transfer runs on its own thread and posts its result
 * back onto the worker queue, so the memoized indexes are only touched from the worker. Shutdown
 * cancels and joins the transfers before it stops the worker, because finishing transfers still
 * post to the queue.
 */
#include "Vornabel/Model/Award/VLAwardService.hpp"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <regex>
#include <source_location>
#include <thread>

#include "QuorinCore/QuorinBuildInfo.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Award/AwardCacheFiles.hpp"
#include "Vornabel/Model/Award/AwardErrors.hpp"
#include "Vornabel/Model/Award/CurlAwardTransport.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"

namespace vornabel {

namespace fs = std::filesystem;
using Level = quorin::QuorinLogger::Level;

namespace {

// Built once on first use and shared by every note call.
const quorin::QuorinLogger& awardServiceLog() {
    static const quorin::QuorinLogger log("awards");
    return log;
}

// Log lines name the operation the caller asked for, not the continuation running it.
void note(Level level, const char* operation, std::string_view message,
          std::source_location loc = std::source_location::current()) {
    // File and line come from the call site, because the source_location default argument is
    // evaluated there. The operation name is passed in separately.
    awardServiceLog().log(level, message, loc.file_name(), operation, static_cast<int>(loc.line()));
}

// Wraps an AwardServiceError in an exception_ptr, the form every completion carries. An HTTP
// status such as 404 is passed as the code.
std::exception_ptr serviceError(std::int64_t code, const std::string& description) {
    return std::make_exception_ptr(AwardServiceError(code, description));
}

// A missing response, or one without an HTTP status, counts as good. Otherwise only 200 through
// 299 pass, so 304 or 404 fail. Callers rely on this: when it returns false, both the response and
// its status exist and can be dereferenced.
bool isGoodStatus(const std::optional<TransferResponse>& response) {
    return !response || !response->httpStatus || (*response->httpStatus >= 200 && *response->httpStatus <= 299);
}

}  // namespace

// Holds everything the service's threads share. Public methods capture a raw pointer to it, which
// stays usable for queued tasks because the destructor joins every thread that could still run
// them.
struct AwardService::Impl {
    using Finish = std::function<void(std::optional<TransferResponse>, std::exception_ptr)>;
    using IndexPtr = std::shared_ptr<const AwardsIndex>;
    using WrongPtr = std::shared_ptr<const std::vector<WrongVideo>>;

    Impl(std::shared_ptr<AwardTransport> t, Config c, quorin::RandomSource& r)
        : transport(std::move(t)),
          config(std::move(c)),
          random(r),
          awardsUrl(config.webBaseUrl + awardsIndexPath),
          wrongUrl(config.webBaseUrl + wrongIndexPath) {
        // Started in the body, after every member has been constructed, including the transfer
        // list and cancel flag declared further down, since run and its tasks use them.
        worker = std::thread([this] { run(); });
    }

    std::shared_ptr<AwardTransport> transport;
    Config config;
    // Held by reference, so the random source must outlive the service.
    quorin::RandomSource& random;
    const std::string awardsUrl;
    const std::string wrongUrl;

    // Touched only on the worker.
    IndexPtr awardsIndex;
    // Memoized wrong-answer list. Like the awards index, it is set only after a successful
    // download and decode, so a failed load is retried on the next call.
    WrongPtr wrongIndex;

    // ---- the serial worker ----
    std::mutex queueLock;
    std::condition_variable queueSignal;
    // Tasks run one at a time, in posting order, on the worker.
    std::deque<std::function<void()>> queue;
    // Once set, post drops new tasks and run exits without draining the queue.
    bool stopping = false;
    std::thread worker;

    // ---- transfers, each on its own thread ----
    struct Transfer {
        std::thread thread;
        // Set by the transfer thread as its last step, after it has posted its result.
        // startTransfer joins only threads with this flag set, so that join does not wait on a
        // running download.
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex transferLock;
    // Every transfer thread not yet joined, guarded by transferLock.
    std::list<Transfer> transfers;
    // Checked under transferLock by startTransfer, and also passed by reference to the transport,
    // which can read it while a download runs.
    std::atomic<bool> cancelled{false};

    void post(std::function<void()> task) {
        {
            std::lock_guard guard(queueLock);
            // After shutdown has begun, the task is destroyed unrun, so its completion is never
            // called.
            if (stopping) return;
            queue.push_back(std::move(task));
        }
        // Notified after the lock is released, so the woken worker does not immediately block on
        // it.
        queueSignal.notify_one();
    }

    void run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock guard(queueLock);
                // The predicate guards against spurious wakeups. stopping is tested before the
                // queue, so queued tasks are abandoned once shutdown sets it.
                queueSignal.wait(guard, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                task = std::move(queue.front());
                queue.pop_front();
            }
            // Runs outside the lock, so a task can post follow-up tasks without deadlocking.
            task();
        }
    }

    // Order matters: transfers are cancelled and joined first while the worker still runs, so
    // their posted results land in a live queue. Only then is the worker stopped and the queue
    // discarded.
    void shutdown() {
        {
            std::lock_guard guard(transferLock);
            // Set under the same lock that startTransfer checks, so no new transfer thread can be
            // added after this point. Later requests get a cancelled error instead.
            cancelled = true;
        }
        // Swapping the list out keeps transferLock free while joining. The loop repeats until a
        // swap finds nothing.
        for (;;) {
            std::list<Transfer> running;
            {
                std::lock_guard guard(transferLock);
                running.swap(transfers);
            }
            if (running.empty()) break;
            for (auto& t : running) t.thread.join();
        }
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard guard(queueLock);
            stopping = true;
            // Pending tasks, including completions the transfers just posted, are moved out here
            // and destroyed when shutdown returns; they are never run.
            dropped.swap(queue);
        }
        queueSignal.notify_all();
        if (worker.joinable()) worker.join();
    }

    // A caller's completion runs in a task of its own, after the task that made the outcome has
    // ended: by then nothing on the service's threads still holds the outcome's error, so the
    // caller is its last owner.
    template <class T>
    Completion<T> deliveredLater(Completion<T> done) {
        // The returned wrapper can be called from inside any worker task and only queues the real
        // completion. For example, a memo hit in loadAwardsIndex calls done synchronously, yet the
        // caller's callback still runs in a later task.
        return [this, done = std::move(done)](AwardOutcome<T> outcome) {
            post([done, outcome = std::move(outcome)]() mutable { done(std::move(outcome)); });
        };
    }

    // Every path hands finish to the worker queue once: cancelled before start, thread creation
    // failure, or the transfer's own result.
    void startTransfer(TransferRequest request, std::shared_ptr<BodySink> sink, Finish finish) {
        std::lock_guard guard(transferLock);
        if (cancelled) {
            post([finish] { finish(std::nullopt, std::make_exception_ptr(TransferError(TransferError::cancelled))); });
            return;
        }
        // Reaps finished threads so the list does not grow with every download. Only threads whose
        // flag is set are joined.
        transfers.remove_if([](Transfer& t) {
            if (!t.finished->load()) return false;
            t.thread.join();
            return true;
        });
        auto finished = std::make_shared<std::atomic<bool>>(false);
        try {
            std::thread thread([this, request = std::move(request), sink, finish, finished] {
                std::optional<TransferResponse> response;
                std::exception_ptr error;
                try {
                    // The sink is also captured by finish, so it stays alive until the result is
                    // read on the worker.
                    response = transport->get(request, *sink, cancelled);
                } catch (...) {
                    error = std::current_exception();
                }
                // Moved into the task: this thread keeps no share of the error once it is handed on.
                post([finish, response = std::move(response), error = std::move(error)]() mutable {
                    finish(std::move(response), std::move(error));
                });
                finished->store(true);
            });
            // Pushed under transferLock, so shutdown either sees this thread in its swap or had
            // already set cancelled before this call.
            transfers.push_back(Transfer{std::move(thread), finished});
        } catch (const std::system_error&) {
            // std::thread throws system_error when no thread can be started. The caller still gets
            // a completion, carrying an unknown transfer error.
            post([finish] { finish(std::nullopt, std::make_exception_ptr(TransferError(TransferError::unknown))); });
        }
    }

    fs::path cachesDirectory() const {
        // An unset provider and one that returns no folder both end as noCachesDirectory.
        auto folder = config.cachesDirectory ? config.cachesDirectory() : std::nullopt;
        if (!folder) throw AwardServiceError(AwardServiceError::noCachesDirectory, "No caches directory");
        return *folder;
    }

    static void makeFolder(const fs::path& folder) {
        std::error_code ec;
        // create_directories succeeds without error when the folder already exists, so this can be
        // called before every download.
        fs::create_directories(folder, ec);
        if (ec) throw CacheFileError(ec.value());
    }

    // One GET of an index, checked for its status; the body stays in memory.
    void fetchIndex(const std::string& url, std::function<void(AwardOutcome<std::string>)> done) {
        auto sink = std::make_shared<MemorySink>();
        // Index requests are capped by maxIndexBytes and indexTimeoutSeconds from the config.
        TransferRequest request{url, true, config.indexTimeoutSeconds, config.maxIndexBytes};
        startTransfer(std::move(request), sink, [sink, done](auto response, std::exception_ptr error) {
            if (error) return done(AwardOutcome<std::string>::failure(error));
            if (!isGoodStatus(response)) {
                // Dereferencing is safe here, because isGoodStatus returns false only for a
                // response that has a status.
                const int status = *response->httpStatus;
                return done(AwardOutcome<std::string>::failure(
                    serviceError(status, "Bad status code: " + std::to_string(status))));
            }
            done(AwardOutcome<std::string>::success(std::move(sink->body)));
        });
    }

    void loadAwardsIndex(std::function<void(AwardOutcome<IndexPtr>)> done) {
        // On a memo hit this returns at once, inside the caller's worker task. Calls made before
        // the first download finishes each start their own download, and the last to decode sets
        // the memo.
        if (awardsIndex) return done(AwardOutcome<IndexPtr>::success(awardsIndex));
        std::optional<fs::path> savedFolder;
        try {
            // Computed before the fetch, so the continuation can both save the new copy and fall
            // back to the old one.
            savedFolder = cachesDirectory() / awardFolder;
        } catch (const AwardServiceError&) {
            // No cache folder: there is no saved copy to fall back on.
        }
        fetchIndex(awardsUrl, [this, savedFolder, done](AwardOutcome<std::string> body) {
            // kept holds the first error, from either the download or the decode. It is what the
            // caller sees if no saved copy can be used.
            std::exception_ptr kept = body.error;
            if (!kept) {
                try {
                    auto index = std::make_shared<const AwardsIndex>(decodeAwardsIndex(*body.value, config.policy));
                    // Only a freshly downloaded index that decodes is memoized.
                    awardsIndex = index;
                    if (savedFolder) {
                        try {
                            makeFolder(*savedFolder);
                            // Written only after decoding succeeded, with the same raw body.
                            writeFileAtomically(*savedFolder, std::string(savedAwardsIndexName), *body.value);
                        } catch (const std::exception&) {
                            // The saved copy is only a fallback.
                        }
                    }
                    return done(AwardOutcome<IndexPtr>::success(index));
                } catch (...) {
                    kept = std::current_exception();
                }
            }
            if (savedFolder) {
                if (auto bytes = readSmallFile(*savedFolder / savedAwardsIndexName, config.maxIndexBytes)) {
                    try {
                        // The saved copy is read under the same size cap and decoded with the same
                        // policy as a download. It is returned without being memoized, so the next
                        // call tries the network again.
                        auto saved = std::make_shared<const AwardsIndex>(decodeAwardsIndex(*bytes, config.policy));
                        note(Level::warning, "loadAwardsIndex",
                             "Using the saved awards index (" + quorin::logDescription(kept) + ")");
                        return done(AwardOutcome<IndexPtr>::success(saved));
                    } catch (const std::exception&) {
                        // An unreadable saved copy is never reported; the download's error is.
                    }
                }
            }
            done(AwardOutcome<IndexPtr>::failure(kept));
        });
    }

    void loadWrongIndex(std::function<void(AwardOutcome<WrongPtr>)> done) {
        // Same memo rule as the awards index, but with no saved copy: a failed download or decode
        // goes straight to the caller.
        if (wrongIndex) return done(AwardOutcome<WrongPtr>::success(wrongIndex));
        fetchIndex(wrongUrl, [this, done](AwardOutcome<std::string> body) {
            if (body.error) return done(AwardOutcome<WrongPtr>::failure(body.error));
            try {
                auto list = std::make_shared<const std::vector<WrongVideo>>(decodeWrongIndex(*body.value, config.policy));
                wrongIndex = list;
                done(AwardOutcome<WrongPtr>::success(list));
            } catch (...) {
                done(AwardOutcome<WrongPtr>::failure(std::current_exception()));
            }
        });
    }

    // Downloads a video into folder/name through a temporary file.
    void download(const std::string& url, const fs::path& folder, const std::string& name,
                  const std::string& statusPrefix, std::function<void(std::exception_ptr)> done) {
        std::shared_ptr<CacheFileWriter> writer;
        try {
            // Constructing the writer can throw. The error then goes to done without any transfer
            // starting.
            writer = std::make_shared<CacheFileWriter>(folder, name);
        } catch (...) {
            return done(std::current_exception());
        }
        // Video requests carry no timeout, only the maxVideoBytes cap.
        TransferRequest request{url, false, std::nullopt, config.maxVideoBytes};
        startTransfer(std::move(request), writer, [writer, statusPrefix, done](auto response, std::exception_ptr error) {
            // A write failure is checked first, so a disk error is reported even when the transfer
            // also failed. Every failure path discards the temporary file before reporting.
            if (writer->failure() != 0) {
                writer->discard();
                return done(std::make_exception_ptr(CacheFileError(writer->failure())));
            }
            if (error) {
                writer->discard();
                return done(error);
            }
            if (!isGoodStatus(response)) {
                writer->discard();
                const int status = *response->httpStatus;
                return done(serviceError(status, statusPrefix + std::to_string(status)));
            }
            try {
                // Only a fully received download with a good status is committed under its final
                // name.
                writer->commit();
            } catch (...) {
                return done(std::current_exception());
            }
            done(nullptr);
        });
    }

    // The cached file of a video, downloaded when missing.
    void cachedVideo(const char* operation, const std::string& url, const char* folderName,
                     const std::string& debugPrefix, Completion<Path> done) {
        fs::path folder;
        try {
            folder = cachesDirectory() / folderName;
        } catch (...) {
            return done(AwardOutcome<Path>::failure(std::current_exception()));
        }
        // Rejected addresses never reach the network. This covers no derivable file name, an
        // address the policy refuses, or a name equal to the saved awards index file. That file
        // shares the award folder, so a video of that name would land on its path.
        const auto name = cacheFileName(url);
        if (!name || !config.policy.allows(url) || *name == savedAwardsIndexName) {
            return done(AwardOutcome<Path>::failure(
                serviceError(AwardServiceError::unsafeAddress, "The video address cannot be used")));
        }
        fs::path file = folder / *name;
        std::error_code ec;
        // An existing regular file is returned as is. An error from the check counts as missing
        // and leads to a download.
        if (fs::is_regular_file(file, ec)) return done(AwardOutcome<Path>::success(file));
        try {
            // Made only on a cache miss.
            makeFolder(folder);
        } catch (...) {
            return done(AwardOutcome<Path>::failure(std::current_exception()));
        }
        note(Level::debug, operation, debugPrefix + *name);
        download(url, folder, *name, "Bad status code: ", [file, done](std::exception_ptr error) {
            if (error) return done(AwardOutcome<Path>::failure(error));
            done(AwardOutcome<Path>::success(file));
        });
    }

    // One video to preload: its address and the file name it is saved under.
    struct PreloadItem {
        std::string url;
        std::string name;
    };

    // Walks the list one video at a time; the first failure ends the walk.
    void preloadFrom(std::shared_ptr<std::vector<PreloadItem>> items, std::size_t i, fs::path folder,
                     const char* operation, std::string consider, std::string preload, Completion<Done> done) {
        // Files already present are skipped inside this loop without leaving the task. The first
        // missing one starts a download and returns, and its continuation resumes at i + 1.
        // Example: with three items where item 1 is missing, items 0 and 1 are handled here and
        // item 2 in the download's continuation.
        for (; i < items->size(); ++i) {
            const auto& item = (*items)[i];
            note(Level::debug, operation, consider + item.name);
            std::error_code ec;
            // Anything standing at the path counts as present, not only a regular file.
            if (fs::exists(folder / item.name, ec)) continue;
            note(Level::debug, operation, preload + item.name);
            download(item.url, folder, item.name, "Bad status code while preloading: ",
                     [this, items, i, folder, operation, consider, preload, done](std::exception_ptr error) {
                         if (error) return done(AwardOutcome<Done>::failure(error));
                         preloadFrom(items, i + 1, folder, operation, consider, preload, done);
                     });
            return;
        }
        // Reached when the walk ends; an empty list succeeds immediately.
        done(AwardOutcome<Done>::success(Done{}));
    }

    // The folder of a preload, made when nothing stands at its path.
    fs::path preloadFolder(const char* folderName) {
        // Throws when there is no caches directory or the folder cannot be made. Callers turn that
        // into a failed completion.
        fs::path folder = cachesDirectory() / folderName;
        std::error_code ec;
        if (!fs::exists(folder, ec)) makeFolder(folder);
        return folder;
    }
};

// The worker thread starts inside Impl's constructor, so the service accepts work as soon as this
// returns.
AwardService::AwardService(std::shared_ptr<AwardTransport> transport, Config config, quorin::RandomSource& random)
    : impl_(std::make_shared<Impl>(std::move(transport), std::move(config), random)) {}

// Blocks until every transfer thread and the worker have been joined, so no queued task can still
// use the Impl pointer it captured.
AwardService::~AwardService() { impl_->shutdown(); }

std::string AwardService::webSite(const char* configured) {
    // The same setting that moves help and updates: an https host, an optional port, nothing else.
    static const std::regex hostOnly("https://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?/?");
    // A null setting, plain http, or any value with a path or query falls back to the build's
    // site. A host with a port of one to five digits and one trailing slash is accepted.
    if (configured != nullptr && std::regex_match(configured, hostOnly)) {
        std::string site(configured);
        // Dropping the slash lets the index paths, which begin with one, be appended directly.
        if (site.back() == '/') site.pop_back();
        return site;
    }
    return std::string(quorin::build::webBaseURL);
}

AwardService& AwardService::shared() {
    // Built once on the first call, thread-safely under the rules for function-local statics. It
    // is never deleted, so its destructor and shutdown never run.
    static AwardService* service = [] {
        Config config;
        // VORNABEL_SITE_URL is read only on that first call.
        config.webBaseUrl = webSite(std::getenv("VORNABEL_SITE_URL"));
        config.cachesDirectory = [] { return userCachesFolder(); };
        return new AwardService(std::make_shared<CurlAwardTransport>(config.policy), config,
                                quorin::SystemRandomSource::shared());
    }();
    return *service;
}

const std::string& AwardService::awardsIndexUrl() const { return impl_->awardsUrl; }
const std::string& AwardService::wrongIndexUrl() const { return impl_->wrongUrl; }

void AwardService::fetchAwardVideoUrl(const Profile& profile, double accuracy, Completion<Path> done) {
    Impl* impl = impl_.get();
    // Wrapped before capture, so every path below, including immediate failures, delivers through
    // a separate worker task.
    done = impl->deliveredLater(std::move(done));
    // Only the avatar name is copied in, so the profile need not outlive the call.
    impl->post([impl, avatar = profile.avatarSymbolName, accuracy, done] {
        note(Level::debug, "fetchAwardVideoUrl", "avatar = " + avatar);
        // The share is turned into a percent before chooseAward makes its pick with the service's
        // random source.
        const std::int64_t p = accuracyPercent(accuracy);
        impl->loadAwardsIndex([impl, avatar, p, done](AwardOutcome<Impl::IndexPtr> index) {
            if (index.error) return done(AwardOutcome<Path>::failure(index.error));
            const auto chosen = chooseAward(**index.value, avatar, p, impl->random);
            if (!chosen) {
                return done(AwardOutcome<Path>::failure(
                    serviceError(AwardServiceError::nothingEnabled, "No enabled awards available")));
            }
            // Logs under the operation name cachedAwardVideo, the same label a direct
            // cachedAwardVideo call uses.
            impl->cachedVideo("cachedAwardVideo", chosen->fileUrl, awardFolder, "Downloading award video ", done);
        });
    });
}

void AwardService::cachedAwardVideo(const std::string& remoteUrl, Completion<Path> done) {
    Impl* impl = impl_.get();
    done = impl->deliveredLater(std::move(done));
    impl->post([impl, remoteUrl, done] {
        impl->cachedVideo("cachedAwardVideo", remoteUrl, awardFolder, "Downloading award video ", done);
    });
}

void AwardService::preloadForProfile(const Profile& profile, Completion<Done> done) {
    Impl* impl = impl_.get();
    done = impl->deliveredLater(std::move(done));
    impl->post([impl, avatar = profile.avatarSymbolName, done] {
        note(Level::debug, "preloadForProfile", "Preloading awards for avatar = " + avatar);
        impl->loadAwardsIndex([impl, avatar, done](AwardOutcome<Impl::IndexPtr> index) {
            if (index.error) return done(AwardOutcome<Done>::failure(index.error));
            auto items = std::make_shared<std::vector<Impl::PreloadItem>>();
            // An avatar missing from the index yields an empty list, and disabled awards are left
            // out.
            if (const auto* own = (*index.value)->find(avatar))
                for (const auto& award : *own)
                    if (award.enabled) items->push_back({award.fileUrl, award.fileName});
            // Returns before making the folder, so nothing is created on disk when there is
            // nothing to fetch.
            if (items->empty()) {
                note(Level::debug, "preloadForProfile", "No enabled awards to preload for avatar " + avatar);
                return done(AwardOutcome<Done>::success(Done{}));
            }
            fs::path folder;
            try {
                folder = impl->preloadFolder(awardFolder);
            } catch (...) {
                return done(AwardOutcome<Done>::failure(std::current_exception()));
            }
            impl->preloadFrom(items, 0, folder, "preloadForProfile", "Considering award ", "Preloading award video ",
                              done);
        });
    });
}

void AwardService::theaterVideos(Completion<std::vector<TheaterVideo>> done) {
    Impl* impl = impl_.get();
    done = impl->deliveredLater(std::move(done));
    impl->post([impl, done] {
        impl->loadAwardsIndex([done](AwardOutcome<Impl::IndexPtr> index) {
            if (index.error) return done(AwardOutcome<std::vector<TheaterVideo>>::failure(index.error));
            done(AwardOutcome<std::vector<TheaterVideo>>::success(theaterList(**index.value)));
        });
    });
}

void AwardService::fetchWrongVideoURL(Completion<Path> done) {
    Impl* impl = impl_.get();
    done = impl->deliveredLater(std::move(done));
    impl->post([impl, done] {
        note(Level::debug, "fetchWrongVideoURL", "trace");
        impl->loadWrongIndex([impl, done](AwardOutcome<Impl::WrongPtr> list) {
            if (list.error) return done(AwardOutcome<Path>::failure(list.error));
            // Pointers into the memoized list, which the shared_ptr in list keeps alive while this
            // continuation runs.
            std::vector<const WrongVideo*> enabled;
            for (const auto& video : **list.value)
                if (video.enabled) enabled.push_back(&video);
            if (enabled.empty()) {
                return done(AwardOutcome<Path>::failure(
                    serviceError(AwardServiceError::nothingEnabled, "No enabled wrong available")));
            }
            // nextBounded is given the count of enabled videos, and its result picks one of them.
            const auto* chosen = enabled[static_cast<std::size_t>(impl->random.nextBounded(enabled.size()))];
            impl->cachedVideo("fetchWrongVideoURL", chosen->fileUrl, wrongFolder, "Downloading wrong video ", done);
        });
    });
}

void AwardService::preloadWrong(Completion<Done> done) {
    Impl* impl = impl_.get();
    done = impl->deliveredLater(std::move(done));
    impl->post([impl, done] {
        note(Level::debug, "preloadWrong", "Preloading wrong videos");
        impl->loadWrongIndex([impl, done](AwardOutcome<Impl::WrongPtr> list) {
            if (list.error) return done(AwardOutcome<Done>::failure(list.error));
            fs::path folder;
            try {
                // The folder is made before the list is built, even when the index is empty.
                folder = impl->preloadFolder(wrongFolder);
            } catch (...) {
                return done(AwardOutcome<Done>::failure(std::current_exception()));
            }
            auto items = std::make_shared<std::vector<Impl::PreloadItem>>();
            // Unlike preloadForProfile, disabled entries are downloaded too.
            for (const auto& video : **list.value) items->push_back({video.fileUrl, video.fileName});
            impl->preloadFrom(items, 0, folder, "preloadWrong", "Considering wrong video ", "Preloading wrong video ",
                              done);
        });
    });
}

}  // namespace vornabel
