/*
 * Keeps the list of promoted apps for the screens. The constructor loads the list last saved under
 * the cache key. refresh queues a load that runs client.apps with the stored etag on a background
 * worker. finish, posted back to the main executor, applies a page, a "not modified" answer or a
 * failure, saves a new page and notifies observers and every waiting callback. Workers never touch
 * the model's fields: they get copies and a weak pointer, so a model destroyed meanwhile just
 * drops the result.
 */
#include "QuorinPromo/PromoModel.hpp"

#include <exception>
#include <tuple>

#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace quorin {

namespace {

const QuorinLogger& promoLog() {
    static const QuorinLogger log("promo");
    return log;
}

// The default argument is evaluated at the call, so the file and line logged are the caller's; the
// function name is passed as text instead.
void logAt(QuorinLogger::Level level, std::string_view message, std::string_view function,
           std::source_location loc = std::source_location::current()) {
    promoLog().log(level, message, loc.file_name(), function, static_cast<int>(loc.line()));
}

std::string decimal(std::size_t n) { return std::to_string(n); }

}  // namespace

// The etag may be missing, but "apps" and "loadedAt" must be present, and one app that fails to
// parse throws for the whole cache, which readCache then ignores.
PromoModel::Cache PromoModel::Cache::fromJson(const json::Json& object) {
    json::requireObject(object);
    Cache cache;
    cache.etag = json::optString(object, "etag");
    for (const auto& entry : json::requireArray(json::required(object, "apps")))
        cache.apps.push_back(PromotedApp::fromJson(entry));
    cache.loadedAt = json::reqDouble(object, "loadedAt");
    return cache;
}

json::Json PromoModel::Cache::toJson() const {
    json::Json out = json::Json::object();
    if (etag) out["etag"] = *etag;
    json::Json list = json::Json::array();
    for (const auto& app : apps) list.push_back(app.toJson());
    out["apps"] = std::move(list);
    out["loadedAt"] = json::finite(loadedAt);
    return out;
}

std::shared_ptr<PromoModel> PromoModel::make(QuorinClient client, KeyValueStore& defaults, std::string cacheKey,
                                             bool hidesThisProject, MainExecutor& main, const Clock& clock,
                                             Background background) {
    return std::make_shared<PromoModel>(std::move(client), defaults, std::move(cacheKey), hidesThisProject, main,
                                        clock, std::move(background));
}

PromoModel::PromoModel(QuorinClient client, KeyValueStore& defaults, std::string cacheKey, bool hidesThisProject,
                       MainExecutor& main, const Clock& clock, Background background)
    : client_(std::move(client)),
      defaults_(defaults),
      cacheKey_(std::move(cacheKey)),
      hidesThisProject_(hidesThisProject),
      main_(main),
      clock_(clock),
      background_(std::move(background)) {
    // Reading here means apps() and loadedAt() show the cached list and its fetch time before any
    // refresh has run.
    readCache();
}

void PromoModel::readCache() {
    const auto bytes = defaults_.data(cacheKey_);
    if (!bytes) return;
    try {
        const std::string text(bytes->begin(), bytes->end());
        // Fields are assigned only after parsing succeeded, so a throw leaves the model empty
        // rather than half filled.
        Cache cache = Cache::fromJson(json::parseDocument(text));
        etag_ = std::move(cache.etag);
        apps_ = std::move(cache.apps);
        loadedAt_ = cache.loadedAt;
    } catch (const std::exception&) {
        // An unreadable cache counts as none; the next fresh list replaces it.
    }
}

// Matches on the project ID of the client's configuration; with hidesThisProject_ false the whole
// list comes back as a copy.
std::vector<PromotedApp> PromoModel::visibleApps() const {
    if (!hidesThisProject_) return apps_;
    std::vector<PromotedApp> out;
    for (const auto& app : apps_)
        if (app.project != client_.configuration().projectID) out.push_back(app);
    return out;
}

void PromoModel::refresh(std::function<void()> done) {
    // A callback is queued even while a load runs, so every caller that joins it is called by the
    // same finish.
    if (done) waiting_.push_back(std::move(done));
    if (loadRunning_) return;
    // Set before posting, so a second refresh in the same turn only queues its callback; finish
    // clears it.
    loadRunning_ = true;
    std::weak_ptr<PromoModel> weak = weak_from_this();
    // The load starts on a later main-queue turn, and only if the model still exists then.
    main_.post([weak] {
        if (auto self = weak.lock()) self->load();
    });
}

void PromoModel::load() {
    if (!isLoading_) {
        isLoading_ = true;
        changed();
    }
    std::weak_ptr<PromoModel> weak = weak_from_this();
    MainExecutor* main = &main_;
    // The worker holds a copy of the client, never the model.
    background_([weak, main, client = client_, etag = etag_] {
        Outcome outcome;
        try {
            outcome.page = client.apps(etag);
        } catch (...) {
            outcome.failed = true;
        }
        main->post([weak, outcome = std::move(outcome)] {
            if (auto self = weak.lock()) self->finish(outcome);
        });
    });
}

void PromoModel::finish(const Outcome& outcome) {
    const Date now = clock_.now();
    // Snapshot used afterwards to tell whether anything observers see has changed.
    const auto before = std::make_tuple(apps_, loadedAt_, loadFailed_);
    if (outcome.failed) {
        loadFailed_ = true;
        logAt(QuorinLogger::Level::debug, "Our Apps unavailable; the cached list stands", "load()");
    } else if (outcome.page) {
        apps_ = outcome.page->apps;
        etag_ = outcome.page->etag;
        loadedAt_ = now;
        loadFailed_ = false;
        saveCache(now);
        logAt(QuorinLogger::Level::info, "Our Apps loaded: " + decimal(outcome.page->apps.size()), "load()");
    } else {
        loadedAt_ = now;
        loadFailed_ = false;
        logAt(QuorinLogger::Level::debug, "Our Apps unchanged", "load()");
    }
    const bool wasLoading = isLoading_;
    isLoading_ = false;
    loadRunning_ = false;
    if (wasLoading || before != std::make_tuple(apps_, loadedAt_, loadFailed_)) changed();
    // Moved out first so a callback that calls refresh queues for the next load, which starts
    // because loadRunning_ is already false; clear() leaves waiting_ empty after the move.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) done();
}

void PromoModel::saveCache(Date now) {
    try {
        // Stores the etag and list just taken from the page, stamped with the time finish read
        // from the clock.
        const std::string text = json::dumpCompact(Cache{etag_, apps_, now}.toJson());
        defaults_.set(cacheKey_, DefaultsValue::data(std::vector<std::uint8_t>(text.begin(), text.end())));
    } catch (const std::exception&) {
        // The list on screen is already new; the cache keeps its old content.
    }
}

void PromoModel::reportTap(const PromotedApp& app, OurAppDestination destination) const {
    // The job captures a copy of the client and the app id, not the model, so it runs to its end
    // even if the model is gone; errors are logged and dropped.
    background_([client = client_, id = app.id, destination] {
        try {
            client.recordTap(id, destination);
        } catch (const std::exception& e) {
            logAt(QuorinLogger::Level::debug, "Our Apps tap not recorded: " + logDescription(e),
                  "reportTap(on:destination:)");
        } catch (...) {
            logAt(QuorinLogger::Level::debug, "Our Apps tap not recorded: " + logDescription(std::current_exception()),
                  "reportTap(on:destination:)");
        }
    });
}

int PromoModel::addObserver(Observer observer) {
    // Tokens start at 1 and only grow, so a removed token is never handed out again.
    observers_.emplace(++nextObserver_, std::move(observer));
    return nextObserver_;
}

void PromoModel::removeObserver(int token) { observers_.erase(token); }

void PromoModel::changed() const {
    // A copy: an observer may remove itself.
    const auto observers = observers_;
    // Because of the copy, an observer removed during this round is still called in it.
    for (const auto& [token, observer] : observers) observer();
}

}  // namespace quorin
