// The launch pad of one explorer: its profile, learning totals, mission history,
// the facts still being learned, wallet and loadout, with the loads, the
// progress upkeep, saving, the table size, the expendables, the head start and
// every way to another screen (each of which saves the profile first).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {

class AppFlowRouting;
class StoreContext;

struct LaunchPadServices {
    quorin::MainExecutor* executor = nullptr;  // the meteor shower's timer; none: it never ends by itself
    std::function<void(Sound)> playSound;      // none: silent
    const ShopCatalog* catalog = nullptr;      // none: the shared catalogue
    // Whether a confirmed (not cached) service status marks this build as a
    // prerelease, which keeps the account screen closed. Until the account model
    // exists nothing is confirmed and the account screen always opens.
    std::function<bool()> isConfirmedPrerelease;
};

class ProfileViewModel : public std::enable_shared_from_this<ProfileViewModel> {
public:
    static constexpr std::string_view kMeteorsID = "fun.meteors";
    static constexpr std::string_view kShieldID = "fun.shield";
    static constexpr std::string_view kGoldenID = "fun.golden";
    // The meteors celebration draws for 1.8 s; the chip stays off 0.7 s longer.
    static constexpr double kMeteorShowerSeconds = 1.8 + 0.7;
    // The history the launch pad keeps once the progress counts missions.
    static constexpr std::size_t kKeptMissions = 50;

    // The avatar chooser's callback keeps the model alive, so models are shared.
    [[nodiscard]] static std::shared_ptr<ProfileViewModel> make(Profile profile, AppFlowRouting* router,
                                                                LaunchPadServices services = {});
    ProfileViewModel(Profile profile, AppFlowRouting* router, LaunchPadServices services);
    ~ProfileViewModel();
    ProfileViewModel(const ProfileViewModel&) = delete;
    ProfileViewModel& operator=(const ProfileViewModel&) = delete;

    // Called after a field below took a new value, also from the shower's timer.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // ---- fields ----
    [[nodiscard]] AppFlowRouting* router() const { return router_; }
    void setRouter(AppFlowRouting* router);
    [[nodiscard]] const Profile& profile() const { return profile_; }
    [[nodiscard]] const Progress& progress() const { return progress_; }
    [[nodiscard]] std::int64_t totalFacts() const { return totalFacts_; }
    [[nodiscard]] const std::vector<Mission>& missions() const { return missions_; }
    [[nodiscard]] const std::vector<FactTrainer::FactState>& learning() const { return learning_; }
    [[nodiscard]] const Wallet& wallet() const { return wallet_; }
    [[nodiscard]] const std::optional<Loadout>& loadout() const { return loadout_; }
    [[nodiscard]] bool isNewProfile() const { return isNewProfile_; }
    [[nodiscard]] std::int64_t startingFactor() const { return startingFactor_; }
    [[nodiscard]] std::int64_t meteorTick() const { return meteorTick_; }
    [[nodiscard]] bool isMeteorShowerOn() const { return isMeteorShowerOn_; }
    // False after the stored progress failed to load or decode: it must then not
    // be overwritten (no upkeep, no head start) until a load succeeds.
    [[nodiscard]] bool isProgressLoaded() const { return isProgressLoaded_; }

    // What the screens write directly.
    void setName(std::string name);
    void setSetSize(std::int64_t setSize);
    void setStartingFactor(std::int64_t factor);

    // ---- derived values ----
    [[nodiscard]] double masteredShare() const;
    [[nodiscard]] std::optional<std::int64_t> lastMissionStars() const;
    [[nodiscard]] std::string startingPointLabel() const;
    [[nodiscard]] Look look() const;
    [[nodiscard]] std::int64_t pilotAnswers() const;
    [[nodiscard]] std::int64_t pilotLevel() const;
    [[nodiscard]] Journey journey() const;
    // Earned minus spent, never below 0.
    [[nodiscard]] std::int64_t balance() const { return wallet_.balance(); }
    [[nodiscard]] std::optional<ShopKeeper::Wish> wish() const;
    // The armed ids that count: armable and held.
    [[nodiscard]] std::set<std::string> currentlyArmed() const;
    [[nodiscard]] std::int64_t held(std::string_view itemID) const { return wallet_.held(itemID); }
    // No mission flown and nothing introduced: the head start can still be chosen.
    [[nodiscard]] bool canChooseHeadStart() const;
    [[nodiscard]] const ShopCatalog& catalog() const;

    // ---- actions ----
    void fireMeteors(StoreContext& context);
    void toggleArmed(std::string_view itemID, StoreContext& context);
    void setMaxFactor(std::int64_t maxFactor);
    void launchMission(StoreContext& context);
    void cancelProfile(StoreContext& context);
    void applyStartingPointIfNeeded(StoreContext& context);
    void showMissionReview(const Mission& mission, StoreContext& context);
    void showFact(const FactTrainer::FactState& state, StoreContext& context);
    void showTable(StoreContext& context);
    void showGrownUps(StoreContext& context);
    void showTrophyCase(StoreContext& context);
    void showShop(ShopShelf shelf, const std::optional<std::string>& itemID, StoreContext& context);
    void showAccount();
    void chooseAvatar(StoreContext& context);
    // The close button and "Save": save, apply the head start, leave.
    void closeProfile(StoreContext& context);

    // ---- loads ----
    void loadProfile(StoreContext& context);
    void loadProgress(StoreContext& context);
    void loadMissions(StoreContext& context);
    void loadWallet(StoreContext& context);
    void updateProgressIfNeeded(StoreContext& context);
    // The four loads in order (what a return to the launch pad runs).
    void loadAll(StoreContext& context);
    void saveProfile(StoreContext& context);

private:
    void changed();
    template <class T>
    void assign(T& field, T value);
    void rebuildLearning();
    void pruneMissions(StoreContext& context);
    void backfillProgress(StoreContext& context);
    void play(Sound sound) const;

    AppFlowRouting* router_;
    Profile profile_;
    Progress progress_;
    std::int64_t totalFacts_ = 0;
    std::vector<Mission> missions_;
    std::vector<FactTrainer::FactState> learning_;
    Wallet wallet_;
    std::optional<Loadout> loadout_;
    bool isNewProfile_ = false;
    std::int64_t startingFactor_ = 0;
    std::int64_t meteorTick_ = 0;
    bool isMeteorShowerOn_ = false;
    bool isProgressLoaded_ = true;

    LaunchPadServices services_;
    std::function<void()> onChange_;
    // The shower's timer holds this weakly: a closed launch pad is never touched.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vornabel
