/*
 * Keeps the navigation stack as a vector of routes whose back is the visible screen. Every show
 * method pushes one route. Every close method pops only when the top route is of its own case, so
 * a close that arrives for a screen no longer on top does nothing. Each change to the path or to a
 * stored callback is framed by willChange and didChange notices to the observers. The avatar
 * chooser and sign-in flows keep a callback next to their route, run it after the route is popped,
 * and then clear it.
 */
#include "Vornabel/Model/Shell/AppRouter.hpp"

namespace vornabel {

// Starts with the explorer chooser as the only route, so the path is not empty at first.
AppRouter::AppRouter(quorin::RandomSource& random, quorin::UuidSource& uuids)
    : random_(random), uuids_(uuids), path_{AppRoute::profileChooser()} {}

int AppRouter::addObserver(Observer observer) { return observers_.add(std::move(observer)); }

void AppRouter::removeObserver(int handle) { observers_.remove(handle); }

Observation AppRouter::observe(Observer observer) { return observers_.observe(std::move(observer)); }

void AppRouter::notify(Property property, Phase phase) { observers_.notify(property, phase); }

void AppRouter::setPath(std::vector<AppRoute> path) {
    if (path == path_) {
        path_ = std::move(path);
        return;
    }
    notify(Property::path, Phase::willChange);
    path_ = std::move(path);
    notify(Property::path, Phase::didChange);
}

// Notifies even when the new callback is empty or the same as before.
void AppRouter::setFinishedSignInCallback(std::function<void()> callback) {
    notify(Property::finishedSignInCallback, Phase::willChange);
    finishedSignInCallback_ = std::move(callback);
    notify(Property::finishedSignInCallback, Phase::didChange);
}

// Nothing is checked against the top: pushing a route equal to the current top stacks a second
// copy.
void AppRouter::push(AppRoute route) {
    notify(Property::path, Phase::willChange);
    path_.push_back(std::move(route));
    notify(Property::path, Phase::didChange);
}

bool AppRouter::popIf(AppRoute::Kind kind) {
    if (path_.empty() || path_.back().kind() != kind) return false;
    notify(Property::path, Phase::willChange);
    path_.pop_back();
    notify(Property::path, Phase::didChange);
    return true;
}

void AppRouter::openProfile(const Profile& profile) { push(AppRoute::profile(profile)); }

// The new profile exists only in the pushed route; nothing here stores it elsewhere. The avatar is
// drawn at random from allAvatarKinds through an index bounded by its size. The other settings
// start at set size 30, max factor 5 and progress 0.
void AppRouter::createProfile() {
    Profile fresh;
    fresh.id = uuids_.make();
    fresh.name = "New Player";
    const auto& kinds = allAvatarKinds();
    fresh.avatarSymbolName = std::string(rawValue(kinds[random_.nextBounded(kinds.size())]));
    fresh.setSize = 30;
    fresh.maxFactor = 5;
    fresh.progress = 0;
    fresh.trainerState = std::nullopt;
    push(AppRoute::profile(std::move(fresh)));
}

void AppRouter::closeProfile() { popIf(AppRoute::Kind::profile); }

void AppRouter::showMissionReview(const Profile& profile, const Mission& mission) {
    push(AppRoute::missionReview(profile, mission));
}

void AppRouter::closeMissionReview() { popIf(AppRoute::Kind::missionReview); }

void AppRouter::showAvatarChooser(const Profile& profile, std::function<void(AvatarKind)> onChoose) {
    // The callback is in place before the chooser shows.
    notify(Property::avatarChooserCallback, Phase::willChange);
    avatarChooserCallback_ = std::move(onChoose);
    notify(Property::avatarChooserCallback, Phase::didChange);
    push(AppRoute::avatarChooser(profile));
}

void AppRouter::finishAvatarChoice(AvatarKind kind) {
    // When the chooser is not on top, the stored callback is neither run nor cleared.
    if (!popIf(AppRoute::Kind::avatarChooser)) return;
    // Called from a copy, so the stored one stays in place while it runs.
    auto callback = avatarChooserCallback_;
    // The callback runs after the chooser has left the path, so any route it pushes lands above
    // the screen that was beneath the chooser.
    if (callback) callback(kind);
    notify(Property::avatarChooserCallback, Phase::willChange);
    avatarChooserCallback_ = nullptr;
    notify(Property::avatarChooserCallback, Phase::didChange);
}

void AppRouter::startMission(const Profile& profile) { push(AppRoute::math(profile)); }

void AppRouter::finishMission(const Profile& profile, const std::optional<Mission>& mission) {
    // The award is shown even when no math route was on top to pop; without a mission the call
    // only pops.
    popIf(AppRoute::Kind::math);
    if (mission) showAward(profile, *mission);
}

void AppRouter::showTrophyCase(const Profile& profile) { push(AppRoute::trophyCase(profile)); }
void AppRouter::closeTrophyCase() { popIf(AppRoute::Kind::trophyCase); }
void AppRouter::showAward(const Profile& profile, const Mission& mission) { push(AppRoute::award(profile, mission)); }
void AppRouter::closeAward() { popIf(AppRoute::Kind::award); }
void AppRouter::showAccount() { push(AppRoute::account()); }
void AppRouter::closeAccount() { popIf(AppRoute::Kind::account); }

void AppRouter::finishSignIn() {
    if (!popIf(AppRoute::Kind::signin)) return;
    auto callback = finishedSignInCallback_;
    if (callback) callback();
    // Clears through the setter so observers hear of the reset.
    setFinishedSignInCallback(nullptr);
}

void AppRouter::showOurApps() { push(AppRoute::ourApps()); }
void AppRouter::closeOurApps() { popIf(AppRoute::Kind::ourApps); }
void AppRouter::showFact(const Profile& profile, const FactTrainer::FactState& state) {
    push(AppRoute::fact(profile, state));
}
void AppRouter::closeFact() { popIf(AppRoute::Kind::fact); }
void AppRouter::showTable(const Profile& profile, const Progress& progress) { push(AppRoute::table(profile, progress)); }
void AppRouter::closeTable() { popIf(AppRoute::Kind::table); }
void AppRouter::showGrownUps(const Profile& profile) { push(AppRoute::grownUps(profile)); }
void AppRouter::closeGrownUps() { popIf(AppRoute::Kind::grownUps); }
void AppRouter::showShop(const Profile& profile, ShopShelf shelf, const std::optional<std::string>& itemID) {
    push(AppRoute::shop(profile, shelf, itemID));
}
void AppRouter::closeShop() { popIf(AppRoute::Kind::shop); }

}  // namespace vornabel
