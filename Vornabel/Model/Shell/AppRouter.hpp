// The navigation state of the application: a path of routes, bottom first, and
// the operations screens and view models use to push and pop.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Shell/AppRoute.hpp"
#include "Vornabel/Model/Shell/ObserverList.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"

namespace vornabel {

// What view models may do to navigation.
class AppFlowRouting {
public:
    // Virtual destructor, so a router can be deleted through this interface.
    virtual ~AppFlowRouting() = default;
    virtual void openProfile(const Profile& profile) = 0;
    virtual void createProfile() = 0;
    virtual void closeProfile() = 0;
    virtual void showMissionReview(const Profile& profile, const Mission& mission) = 0;
    virtual void closeMissionReview() = 0;
    // The router keeps onChoose until finishAvatarChoice, which runs it with the chosen kind.
    virtual void showAvatarChooser(const Profile& profile, std::function<void(AvatarKind)> onChoose) = 0;
    // Does nothing unless the avatar chooser is the top route.
    virtual void finishAvatarChoice(AvatarKind kind) = 0;
    virtual void startMission(const Profile& profile) = 0;
    // Closes the math route and, when a mission is given, opens its award.
    virtual void finishMission(const Profile& profile, const std::optional<Mission>& mission) = 0;
    virtual void showTrophyCase(const Profile& profile) = 0;
    virtual void closeTrophyCase() = 0;
    virtual void showAward(const Profile& profile, const Mission& mission) = 0;
    virtual void closeAward() = 0;
    virtual void showAccount() = 0;
    virtual void closeAccount() = 0;
    // Does nothing unless sign-in is the top route; otherwise the stored sign-in callback stays.
    virtual void finishSignIn() = 0;
    virtual void showOurApps() = 0;
    virtual void closeOurApps() = 0;
    virtual void showFact(const Profile& profile, const FactTrainer::FactState& state) = 0;
    virtual void closeFact() = 0;
    virtual void showTable(const Profile& profile, const Progress& progress) = 0;
    virtual void closeTable() = 0;
    virtual void showGrownUps(const Profile& profile) = 0;
    virtual void closeGrownUps() = 0;
    // An item id of none still opens the shop on the given shelf.
    virtual void showShop(const Profile& profile, ShopShelf shelf, const std::optional<std::string>& itemID) = 0;
    virtual void closeShop() = 0;
};

// The concrete router. Observers are told before and after each change to the path or to either
// callback, with the value that changes and the phase.
class AppRouter : public AppFlowRouting {
public:
    // Names the stored value a notice is about.
    enum class Property { path, avatarChooserCallback, finishedSignInCallback };
    // Each change sends willChange before the value is replaced and didChange after it.
    enum class Phase { willChange, didChange };
    using Observer = std::function<void(Property, Phase)>;

    // The path holds one explorer-chooser route; no callbacks.
    explicit AppRouter(quorin::RandomSource& random = quorin::SystemRandomSource::shared(),
                       quorin::UuidSource& uuids = quorin::RandomUuidSource::shared());

    [[nodiscard]] const std::vector<AppRoute>& path() const { return path_; }
    // An equal path is stored without telling anyone.
    void setPath(std::vector<AppRoute> path);
    // Empty when no chooser is waiting; set by showAvatarChooser and cleared by
    // finishAvatarChoice.
    [[nodiscard]] const std::function<void(AvatarKind)>& avatarChooserCallback() const { return avatarChooserCallback_; }
    // Run and then cleared by finishSignIn once the sign-in route is popped.
    [[nodiscard]] const std::function<void()>& finishedSignInCallback() const { return finishedSignInCallback_; }
    void setFinishedSignInCallback(std::function<void()> callback);

    // The returned handle is what removeObserver takes.
    int addObserver(Observer observer);
    void removeObserver(int handle);
    // What screens use: the registration ends with the returned value or with the
    // router, whichever goes first.
    [[nodiscard]] Observation observe(Observer observer);

    void openProfile(const Profile& profile) override;
    void createProfile() override;
    void closeProfile() override;
    void showMissionReview(const Profile& profile, const Mission& mission) override;
    void closeMissionReview() override;
    void showAvatarChooser(const Profile& profile, std::function<void(AvatarKind)> onChoose) override;
    void finishAvatarChoice(AvatarKind kind) override;
    void startMission(const Profile& profile) override;
    void finishMission(const Profile& profile, const std::optional<Mission>& mission) override;
    void showTrophyCase(const Profile& profile) override;
    void closeTrophyCase() override;
    void showAward(const Profile& profile, const Mission& mission) override;
    void closeAward() override;
    void showAccount() override;
    void closeAccount() override;
    void finishSignIn() override;
    void showOurApps() override;
    void closeOurApps() override;
    void showFact(const Profile& profile, const FactTrainer::FactState& state) override;
    void closeFact() override;
    void showTable(const Profile& profile, const Progress& progress) override;
    void closeTable() override;
    void showGrownUps(const Profile& profile) override;
    void closeGrownUps() override;
    void showShop(const Profile& profile, ShopShelf shelf, const std::optional<std::string>& itemID) override;
    void closeShop() override;

private:
    // Always notifies, whatever the route.
    void push(AppRoute route);
    // Pops when the top route is of the case; true when it did.
    bool popIf(AppRoute::Kind kind);
    void notify(Property property, Phase phase);

    // Held by reference, so both sources must outlive the router; the defaults come from each
    // type's shared().
    quorin::RandomSource& random_;
    quorin::UuidSource& uuids_;
    // Bottom first; back() is the route on top.
    std::vector<AppRoute> path_;
    std::function<void(AvatarKind)> avatarChooserCallback_;
    std::function<void()> finishedSignInCallback_;
    // Receives every willChange and didChange notice the router sends.
    ObserverList<Property, Phase> observers_;
};

}  // namespace vornabel
