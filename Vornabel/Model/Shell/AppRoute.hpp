// One screen on the navigation path, with the values it was opened with.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

// A route value: its case plus the payloads that case was opened with. The constructor is private,
// so routes come only from the factories below, which pair each case with its payloads.
class AppRoute {
public:
    // The position of a case is also the number hash feeds in, so reordering the cases changes
    // hash values.
    enum class Kind {
        profile,
        math,
        award,
        fact,
        trophyCase,
        avatarChooser,
        missionReview,
        table,
        grownUps,
        shop,
        profileChooser,
        account,
        signin,
        ourApps
    };
    // Equals the number of cases in Kind; it must change whenever a case is added or removed.
    static constexpr int kKindCount = 14;

    // Each factory takes its payloads by value and moves them into the route.
    static AppRoute profile(Profile p) { return withProfile(Kind::profile, std::move(p)); }
    static AppRoute math(Profile p) { return withProfile(Kind::math, std::move(p)); }
    static AppRoute award(Profile p, Mission m);
    static AppRoute fact(Profile p, FactTrainer::FactState s);
    static AppRoute trophyCase(Profile p) { return withProfile(Kind::trophyCase, std::move(p)); }
    static AppRoute avatarChooser(Profile p) { return withProfile(Kind::avatarChooser, std::move(p)); }
    static AppRoute missionReview(Profile p, Mission m);
    static AppRoute table(Profile p, Progress progress);
    static AppRoute grownUps(Profile p) { return withProfile(Kind::grownUps, std::move(p)); }
    static AppRoute shop(Profile p, ShopShelf shelf, std::optional<std::string> itemID);
    // These four cases carry no payload at all, not even a profile.
    static AppRoute profileChooser() { return AppRoute(Kind::profileChooser); }
    static AppRoute account() { return AppRoute(Kind::account); }
    static AppRoute signin() { return AppRoute(Kind::signin); }
    static AppRoute ourApps() { return AppRoute(Kind::ourApps); }

    [[nodiscard]] Kind kind() const { return kind_; }
    // The payloads the case carries; absent for the others.
    [[nodiscard]] const std::optional<Profile>& profilePayload() const { return profile_; }
    [[nodiscard]] const std::optional<Mission>& missionPayload() const { return mission_; }
    [[nodiscard]] const std::optional<Progress>& progressPayload() const { return progress_; }
    [[nodiscard]] const std::optional<FactTrainer::FactState>& factPayload() const { return fact_; }
    [[nodiscard]] const std::optional<ShopShelf>& shelfPayload() const { return shelf_; }
    [[nodiscard]] const std::optional<std::string>& itemIDPayload() const { return itemID_; }

    // Same case and equal payloads, position by position.
    friend bool operator==(const AppRoute&, const AppRoute&) = default;
    // The case, then every payload field in order; -0 hashes as 0.
    [[nodiscard]] std::size_t hash() const;

private:
    // Leaves every payload empty.
    explicit AppRoute(Kind kind) : kind_(kind) {}
    static AppRoute withProfile(Kind kind, Profile p);

    Kind kind_;
    // Set for every case except the four built without a profile.
    std::optional<Profile> profile_;
    // Set only for award and missionReview routes.
    std::optional<Mission> mission_;
    // Set only for table routes.
    std::optional<Progress> progress_;
    // Set only for fact routes.
    std::optional<FactTrainer::FactState> fact_;
    // Set only for shop routes, together with itemID_, which may still be none.
    std::optional<ShopShelf> shelf_;
    std::optional<std::string> itemID_;
};

// The case's name as the code spells it ("profileChooser").
[[nodiscard]] std::string_view routeKindName(AppRoute::Kind kind);

}  // namespace vornabel

VORNABEL_STD_HASH(vornabel::AppRoute)
