/*
 * Builds routes for the cases that carry more than a profile, and hashes them. Each such factory
 * starts from withProfile and then fills only the payload fields its case uses, leaving the rest
 * empty, so equality and hashing see exactly the values the screen was opened with.
 */
#include "Vornabel/Model/Shell/AppRoute.hpp"

namespace vornabel {

// Shared start for every case with a profile; the other payloads stay empty until the caller sets
// them.
AppRoute AppRoute::withProfile(Kind kind, Profile p) {
    AppRoute r(kind);
    r.profile_ = std::move(p);
    return r;
}

AppRoute AppRoute::award(Profile p, Mission m) {
    AppRoute r = withProfile(Kind::award, std::move(p));
    r.mission_ = std::move(m);
    return r;
}

AppRoute AppRoute::fact(Profile p, FactTrainer::FactState s) {
    AppRoute r = withProfile(Kind::fact, std::move(p));
    r.fact_ = std::move(s);
    return r;
}

AppRoute AppRoute::missionReview(Profile p, Mission m) {
    AppRoute r = withProfile(Kind::missionReview, std::move(p));
    r.mission_ = std::move(m);
    return r;
}

AppRoute AppRoute::table(Profile p, Progress progress) {
    AppRoute r = withProfile(Kind::table, std::move(p));
    r.progress_ = std::move(progress);
    return r;
}

// The shelf is always set for a shop route, while the item id may be none.
AppRoute AppRoute::shop(Profile p, ShopShelf shelf, std::optional<std::string> itemID) {
    AppRoute r = withProfile(Kind::shop, std::move(p));
    r.shelf_ = shelf;
    r.itemID_ = std::move(itemID);
    return r;
}

// Absent payloads add nothing. Only shop routes ever set itemID_, so it is fed only for that case,
// as the optional itself, present or not.
std::size_t AppRoute::hash() const {
    Hasher h;
    h.add(static_cast<std::int64_t>(kind_));
    if (profile_) h.add(*profile_);
    if (mission_) h.add(*mission_);
    if (progress_) h.add(*progress_);
    if (fact_) h.add(*fact_);
    if (shelf_) h.add(static_cast<std::int64_t>(*shelf_));
    if (kind_ == Kind::shop) h.add(itemID_);
    return h.value();
}

std::string_view routeKindName(AppRoute::Kind kind) {
    switch (kind) {
        case AppRoute::Kind::profile: return "profile";
        case AppRoute::Kind::math: return "math";
        case AppRoute::Kind::award: return "award";
        case AppRoute::Kind::fact: return "fact";
        case AppRoute::Kind::trophyCase: return "trophyCase";
        case AppRoute::Kind::avatarChooser: return "avatarChooser";
        case AppRoute::Kind::missionReview: return "missionReview";
        case AppRoute::Kind::table: return "table";
        case AppRoute::Kind::grownUps: return "grownUps";
        case AppRoute::Kind::shop: return "shop";
        case AppRoute::Kind::profileChooser: return "profileChooser";
        case AppRoute::Kind::account: return "account";
        case AppRoute::Kind::signin: return "signin";
        case AppRoute::Kind::ourApps: return "ourApps";
    }
    // Reached only for a value outside the enumeration, such as a cast integer, since the switch
    // returns for every case.
    return "";
}

}  // namespace vornabel
