// The grown-ups' corner of one explorer: the home grid's pages, the open page,
// the back action, the reloads when the area is on top again, and the texts of
// the summary, missions, learning and coins pages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Shell/AppRoute.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Profiles/VLProfileViewModel.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {

class AppFlowRouting;
class StoreContext;

enum class GrownUpsPage { profile, coins, summary, missions, learning, account, support };

inline constexpr std::array<GrownUpsPage, 7> kAllGrownUpsPages = {
    GrownUpsPage::profile, GrownUpsPage::coins, GrownUpsPage::summary, GrownUpsPage::missions,
    GrownUpsPage::learning, GrownUpsPage::account, GrownUpsPage::support};

// The page's title, which is also its raw value.
[[nodiscard]] std::string_view rawValue(GrownUpsPage page);
// Only one of the seven titles, exactly, makes a page.
[[nodiscard]] std::optional<GrownUpsPage> grownUpsPage(std::string_view title);
// The case's name as code spells it ("summary"), used in accessibility identifiers.
[[nodiscard]] std::string_view caseName(GrownUpsPage page);
[[nodiscard]] std::optional<GrownUpsPage> grownUpsPageNamed(std::string_view name);
[[nodiscard]] std::string_view symbolName(GrownUpsPage page);
[[nodiscard]] std::string_view pageDescription(GrownUpsPage page);

namespace GrownUps {

struct Line {
    std::string label;
    std::string value;
    friend bool operator==(const Line&, const Line&) = default;
};

// The summary's six lines in the given locale.
[[nodiscard]] std::vector<Line> summaryLines(const Progress& progress, std::int64_t maxFactor, double masteredShare,
                                             std::string_view localeName);

// mastered / totalFacts capped at 1 (0/0 and n/0 read 1), truncated to a percent.
[[nodiscard]] std::int64_t masteredPercent(std::int64_t mastered, std::int64_t totalFacts);

struct MissionRow {
    quorin::Uuid id;
    std::string date;
    std::string duration;
    std::string problems;
    std::string mastered;
};
[[nodiscard]] MissionRow missionRow(const Mission& mission, std::int64_t totalFacts, bool isCompact,
                                    std::string_view localeName);

struct LearningRow {
    FactTrainer::FactID id;
    std::string fact;
    std::string attempts;
    std::string toGo;
};
[[nodiscard]] LearningRow learningRow(const FactTrainer::FactState& state);

struct PurchaseRow {
    quorin::Uuid id;
    std::string date;
    std::string label;
    std::string coins;
};
struct CoinsPage {
    std::string balance;
    std::string earnedThisWeek;
    std::vector<PurchaseRow> purchases;
};
[[nodiscard]] CoinsPage coinsPage(const Wallet& wallet, quorin::Date now, const quorin::Calendar& calendar,
                                  const std::function<std::string(const WalletEntry&)>& itemName,
                                  std::string_view localeName);

}  // namespace GrownUps

// The screen's own state over its explorer model: which page is open, which row
// is under the pointer, and what the back button and the cards do.
class GrownUpsViewModel {
public:
    explicit GrownUpsViewModel(std::shared_ptr<ProfileViewModel> model);

    [[nodiscard]] ProfileViewModel& model() const { return *model_; }
    [[nodiscard]] const std::shared_ptr<ProfileViewModel>& sharedModel() const { return model_; }
    [[nodiscard]] std::optional<GrownUpsPage> page() const { return page_; }
    // The open page's title, or "Grown-ups" on the home grid.
    [[nodiscard]] std::string title() const;
    [[nodiscard]] std::string backAccessibilityLabel() const;
    // The text of the open page's empty card; none when the page has content.
    [[nodiscard]] std::optional<std::string> emptyText() const;

    [[nodiscard]] const std::optional<quorin::Uuid>& hoveredMissionId() const { return hoveredMissionId_; }
    [[nodiscard]] const std::optional<FactTrainer::FactID>& hoveredLearningId() const { return hoveredLearningId_; }
    void setHoveredMissionId(std::optional<quorin::Uuid> id) { hoveredMissionId_ = id; }
    void setHoveredLearningId(std::optional<FactTrainer::FactID> id) { hoveredLearningId_ = id; }

    // Called when the page changes (to start its scroll view at the top).
    void setOnPageChange(std::function<void()> onChange) { onPageChange_ = std::move(onChange); }

    // First appearance: take the router, then load profile, progress, missions and wallet.
    void appeared(AppFlowRouting* router, StoreContext& context);
    // The router's path: the first call only notes its last route; later calls
    // reload when the last route changed and is now a grown-ups route.
    void pathChanged(const std::vector<AppRoute>& path, StoreContext& context);
    // A card of the home grid: the account card saves the explorer and pushes the
    // account screen; the others open their page.
    void open(GrownUpsPage page, StoreContext& context);
    // The header's button: a page goes back to the grid without saving; the grid
    // saves, applies the head start and closes the area.
    void back(StoreContext& context);
    // The support page's "Open account": saves the explorer, then pushes the account screen.
    void openAccount(StoreContext& context);

private:
    void loadAll(StoreContext& context);
    void setPage(std::optional<GrownUpsPage> page);

    std::shared_ptr<ProfileViewModel> model_;
    std::optional<GrownUpsPage> page_;
    std::optional<quorin::Uuid> hoveredMissionId_;
    std::optional<FactTrainer::FactID> hoveredLearningId_;
    std::optional<AppRoute> lastRoute_;
    bool hasSeenPath_ = false;
    std::function<void()> onPageChange_;
};

}  // namespace vornabel
