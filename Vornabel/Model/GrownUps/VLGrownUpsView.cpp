/*
 * Gives each grown-ups page its title, code name, symbol and description, formats the summary,
 * mission, learning and coins rows for a locale, and runs GrownUpsViewModel over a shared
 * ProfileViewModel. The view model tracks the open page, calling onPageChange_ only when it really
 * changes. It reloads profile, progress, missions and wallet on appearance and when the router's
 * last route turns to grown-ups. It saves the profile before showing the account screen or closing
 * the area.
 */
#include "Vornabel/Model/GrownUps/VLGrownUpsView.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Shell/ElapsedText.hpp"
#include "Vornabel/Model/Shell/LocaleFormat.hpp"

namespace vornabel {

std::string_view rawValue(GrownUpsPage page) {
    switch (page) {
        case GrownUpsPage::profile: return "Name and sounds";
        case GrownUpsPage::coins: return "Coins";
        case GrownUpsPage::summary: return "Progress summary";
        case GrownUpsPage::missions: return "Missions";
        case GrownUpsPage::learning: return "Learning";
        case GrownUpsPage::account: return "Account and access";
        case GrownUpsPage::support: return "Support";
    }
    return {};
}

std::optional<GrownUpsPage> grownUpsPage(std::string_view title) {
    for (const auto page : kAllGrownUpsPages)
        if (rawValue(page) == title) return page;
    return std::nullopt;
}

std::string_view caseName(GrownUpsPage page) {
    switch (page) {
        case GrownUpsPage::profile: return "profile";
        case GrownUpsPage::coins: return "coins";
        case GrownUpsPage::summary: return "summary";
        case GrownUpsPage::missions: return "missions";
        case GrownUpsPage::learning: return "learning";
        case GrownUpsPage::account: return "account";
        case GrownUpsPage::support: return "support";
    }
    return {};
}

std::optional<GrownUpsPage> grownUpsPageNamed(std::string_view name) {
    for (const auto page : kAllGrownUpsPages)
        if (caseName(page) == name) return page;
    return std::nullopt;
}

std::string_view symbolName(GrownUpsPage page) {
    switch (page) {
        case GrownUpsPage::profile: return "person.crop.circle";
        case GrownUpsPage::coins: return "circle.grid.2x2.fill";
        case GrownUpsPage::summary: return "chart.bar.fill";
        case GrownUpsPage::missions: return "flag.checkered";
        case GrownUpsPage::learning: return "graduationcap.fill";
        case GrownUpsPage::account: return "person.crop.circle.badge.checkmark";
        case GrownUpsPage::support: return "lifepreserver.fill";
    }
    return {};
}

std::string_view pageDescription(GrownUpsPage page) {
    switch (page) {
        case GrownUpsPage::profile: return "Change the explorer's name and device sounds.";
        case GrownUpsPage::coins: return "View the balance, earnings, and purchases.";
        case GrownUpsPage::summary: return "View accuracy, practice time, and progress.";
        case GrownUpsPage::missions: return "Review completed missions.";
        case GrownUpsPage::learning: return "Review progress for each math fact.";
        case GrownUpsPage::account: return "Sign in and manage access.";
        case GrownUpsPage::support: return "Save diagnostic logs and send a report.";
    }
    return {};
}

namespace GrownUps {

// Counts are grouped for the locale, durations go through elapsedText, and the average answer time
// gets two decimals and an "s" suffix.
std::vector<Line> summaryLines(const Progress& progress, std::int64_t maxFactor, double masteredShare,
                               std::string_view localeName) {
    // Example: maxFactor 12 labels the progress line "Progress (12x12)".
    const auto n = std::to_string(maxFactor);
    return {
        {"Problems", groupedNumber(progress.problems, localeName)},
        {"Duration", elapsedText(progress.duration)},
        {"Missions", groupedNumber(progress.missions, localeName)},
        {"Accuracy", percentText(progress.accuracy, 2, localeName)},
        {"Progress (" + n + "x" + n + ")", percentText(masteredShare, 2, localeName)},
        {"Avg Answer Time", fixedDecimalText(progress.trainerState.averageAnswerTime, 2, localeName) + "s"},
    };
}

std::int64_t masteredPercent(std::int64_t mastered, std::int64_t totalFacts) {
    const double q = static_cast<double>(mastered) / static_cast<double>(totalFacts);
    // fmin takes the cap when q is not a number (0/0); n/0 is infinite and capped too.
    const double capped = std::fmin(q, 1.0);
    // Example: 7 of 144 gives q ≈ 0.0486, so 4.86 truncates to 4; 150 of 144 caps at 100.
    return static_cast<std::int64_t>(std::trunc(capped * 100.0));
}

MissionRow missionRow(const Mission& mission, std::int64_t totalFacts, bool isCompact, std::string_view localeName) {
    return {mission.id,
            skeletonDateText(mission.timestamp, isCompact ? "MMMdjmm" : "yMMMdjmm", localeName),
            elapsedText(mission.duration),
            std::to_string(mission.problems) + "ct",
            std::to_string(masteredPercent(mission.mastered, totalFacts)) + "%"};
}

LearningRow learningRow(const FactTrainer::FactState& state) {
    // A default-constructed Config decides how many answers are still needed, so every learning
    // row counts against the same defaults.
    const FactTrainer::Config config;
    const auto& id = state.id;
    return {id,
            std::to_string(id.a) + " x " + std::to_string(id.b) + " = " + std::to_string(id.a * id.b),
            std::to_string(state.attempts) + "ct",
            std::to_string(config.answersToMaster(state)) + " to go"};
}

CoinsPage coinsPage(const Wallet& wallet, quorin::Date now, const quorin::Calendar& calendar,
                    const std::function<std::string(const WalletEntry&)>& itemName, std::string_view localeName) {
    CoinsPage page;
    page.balance = coinText(wallet.balance(), false, localeName);
    // Only this week's earnings are summed, the week holding now as the given calendar counts it.
    page.earnedThisWeek = coinText(wallet.earnedInWeekOf(now, calendar), false, localeName);
    // Rows follow the wallet's purchase order, each reusing its entry's id.
    for (const auto& entry : wallet.purchases())
        page.purchases.push_back({entry.id, skeletonDateText(entry.timestamp, "MMMd", localeName),
                                  itemName ? itemName(entry) : entry.itemID,
                                  coinText(entry.coins, false, localeName)});
    return page;
}

}  // namespace GrownUps

GrownUpsViewModel::GrownUpsViewModel(std::shared_ptr<ProfileViewModel> model) : model_(std::move(model)) {}

std::string GrownUpsViewModel::title() const { return page_ ? std::string(rawValue(*page_)) : "Grown-ups"; }

std::string GrownUpsViewModel::backAccessibilityLabel() const { return page_ ? "Back to Grown-ups" : "Back"; }

// Only summary, missions and learning can be empty: summary checks the mission count in progress,
// the other two their lists.
std::optional<std::string> GrownUpsViewModel::emptyText() const {
    if (!page_) return std::nullopt;
    switch (*page_) {
        case GrownUpsPage::summary:
            if (model_->progress().missions < 1) return "Complete a mission to see a progress summary.";
            break;
        case GrownUpsPage::missions:
            if (model_->missions().empty()) return "No completed missions yet.";
            break;
        case GrownUpsPage::learning:
            if (model_->learning().empty()) return "Complete a mission to see learning progress.";
            break;
        default:
            break;
    }
    return std::nullopt;
}

// The router is set before loading so that openAccount and back can reach it afterwards.
void GrownUpsViewModel::appeared(AppFlowRouting* router, StoreContext& context) {
    model_->setRouter(router);
    loadAll(context);
}

void GrownUpsViewModel::pathChanged(const std::vector<AppRoute>& path, StoreContext& context) {
    std::optional<AppRoute> last;
    // An empty path reads as no route and is stored like any other, so a later path ending in a
    // grown-ups route counts as a change and reloads.
    if (!path.empty()) last = path.back();
    if (!hasSeenPath_) {
        hasSeenPath_ = true;
        lastRoute_ = std::move(last);
        return;
    }
    if (last == lastRoute_) return;
    lastRoute_ = last;
    if (last && last->kind() == AppRoute::Kind::grownUps) loadAll(context);
}

void GrownUpsViewModel::open(GrownUpsPage page, StoreContext& context) {
    // The account page never opens inside the area; its card goes through openAccount instead.
    if (page == GrownUpsPage::account) {
        openAccount(context);
        return;
    }
    setPage(page);
}

void GrownUpsViewModel::openAccount(StoreContext& context) {
    auto* router = model_->router();
    // Without a router nothing happens, not even the save.
    if (!router) return;
    // The area reloads the explorer when it is on top again, so a name typed
    // but not yet stored would be lost.
    model_->saveProfile(context);
    router->showAccount();
}

void GrownUpsViewModel::back(StoreContext& context) {
    if (page_) {
        setPage(std::nullopt);
        return;
    }
    model_->saveProfile(context);
    // Save comes first, then the starting point, then the close; with no router only the close is
    // skipped.
    model_->applyStartingPointIfNeeded(context);
    if (auto* router = model_->router()) router->closeGrownUps();
}

void GrownUpsViewModel::loadAll(StoreContext& context) {
    model_->loadProfile(context);
    model_->loadProgress(context);
    model_->loadMissions(context);
    model_->loadWallet(context);
}

void GrownUpsViewModel::setPage(std::optional<GrownUpsPage> page) {
    // Setting the page it already shows does not call onPageChange_, so the scroll view resets
    // only on a real change.
    if (page_ == page) return;
    page_ = page;
    if (onPageChange_) onPageChange_();
}

}  // namespace vornabel
