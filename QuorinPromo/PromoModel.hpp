// The maker's list of its other apps: started from the copy cached on an
// earlier run, brought up to date from the service with a conditional request,
// and the taps on an app's links reported back. Lives on the main thread; the
// requests run on background workers and hand their results back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Service/PromotedApp.hpp"
#include "QuorinTransport/QuorinClient.hpp"

namespace quorin {

class PromoModel : public std::enable_shared_from_this<PromoModel> {
public:
    // Runs one blocking job away from the main thread.
    using Background = std::function<void(std::function<void()>)>;
    using Observer = std::function<void()>;

    struct Cache {
        std::optional<std::string> etag;
        std::vector<PromotedApp> apps;
        Date loadedAt = 0;

        // Throws JsonError for anything but an object with "apps" and "loadedAt".
        [[nodiscard]] static Cache fromJson(const json::Json& object);
        [[nodiscard]] json::Json toJson() const;
    };

    // Reads the cache at once; an unreadable one is ignored and left stored.
    [[nodiscard]] static std::shared_ptr<PromoModel> make(QuorinClient client, KeyValueStore& defaults,
                                                          std::string cacheKey, bool hidesThisProject,
                                                          MainExecutor& main, const Clock& clock,
                                                          Background background);

    [[nodiscard]] const std::vector<PromotedApp>& apps() const { return apps_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    [[nodiscard]] const std::optional<Date>& loadedAt() const { return loadedAt_; }
    [[nodiscard]] bool loadFailed() const { return loadFailed_; }
    [[nodiscard]] const QuorinClient& client() const { return client_; }
    [[nodiscard]] bool hidesThisProject() const { return hidesThisProject_; }
    // The list the screens show: without this project's own apps when asked to.
    [[nodiscard]] std::vector<PromotedApp> visibleApps() const;

    // Starts a load, or joins the one under way; `done` runs on the main thread
    // when that load has ended.
    void refresh(std::function<void()> done = {});
    // Returns at once; the report runs in the background and nothing waits for it.
    void reportTap(const PromotedApp& app, OurAppDestination destination) const;

    // Called on the main thread after any observable field changed; returns a
    // token for removeObserver.
    int addObserver(Observer observer);
    void removeObserver(int token);

    PromoModel(QuorinClient client, KeyValueStore& defaults, std::string cacheKey, bool hidesThisProject,
               MainExecutor& main, const Clock& clock, Background background);

private:
    // What the worker brings back: a page, "not modified", or a failure.
    struct Outcome {
        bool failed = false;
        std::optional<AppsPage> page;
    };
    void load();
    void finish(const Outcome& outcome);
    void readCache();
    void saveCache(Date now);
    void changed() const;

    std::vector<PromotedApp> apps_;
    bool isLoading_ = false;
    std::optional<Date> loadedAt_;
    bool loadFailed_ = false;
    QuorinClient client_;
    KeyValueStore& defaults_;
    std::string cacheKey_;
    bool hidesThisProject_;
    std::optional<std::string> etag_;
    bool loadRunning_ = false;  // the shared load task
    std::vector<std::function<void()>> waiting_;
    MainExecutor& main_;
    const Clock& clock_;
    Background background_;
    std::map<int, Observer> observers_;
    int nextObserver_ = 0;
};

}  // namespace quorin
