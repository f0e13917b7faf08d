// The award screen's model: the mission's earned entry, the explorer's look,
// wallet, pilot levels and wish, the award video (fetched, played muted and
// looping, booked as seen), the party popper and the postcard camera, and the
// texts and flags the cards show. It lives on the main executor; work it starts
// holds it weakly. The screen's timed steps are AwardScreenTimeline's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Trophies/VLPostcard.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "Vornabel/Model/Award/AwardPorts.hpp"
#include "Vornabel/Model/Award/ViewTask.hpp"

namespace vornabel {

class StoreContext;

class AwardViewModel : public std::enable_shared_from_this<AwardViewModel> {
public:
    enum class LoadState { idle, loading, loaded, failed };
    // What changed, for observers; a write of an equal value tells nobody
    // (except the load state, which tells at every assignment).
    enum class Field {
        state, player, coins, look, wallet, wish, hasLoadedWish, entranceTick, hasPlayedEntrance, pilot, popTick,
        isPopping, isPostcardTaken, postcardTick
    };

    struct Environment {
        AppFlowRouting* router = nullptr;
        AwardVideoSource* awards = nullptr;
        quorin::MainExecutor* executor = nullptr;
        Announcer* announcer = nullptr;
        std::function<void(Sound)> playSound;
        std::function<std::shared_ptr<AwardVideoPlayer>()> makePlayer;
        const ShopCatalog* catalog = nullptr;  // the shared catalogue when none
    };

    static std::shared_ptr<AwardViewModel> make(Profile profile, Mission mission, Environment environment);

    void setObserver(std::function<void(Field)> observer) { observer_ = std::move(observer); }

    // ---- fields ----
    [[nodiscard]] const Profile& profile() const { return profile_; }
    [[nodiscard]] const Mission& mission() const { return mission_; }
    [[nodiscard]] LoadState state() const { return state_; }
    [[nodiscard]] const std::string& failureMessage() const { return failure_; }
    [[nodiscard]] const std::shared_ptr<AwardVideoPlayer>& player() const { return player_; }
    [[nodiscard]] const std::optional<WalletEntry>& coins() const { return coins_; }
    [[nodiscard]] const Look& look() const { return look_; }
    [[nodiscard]] const Wallet& wallet() const { return wallet_; }
    [[nodiscard]] const std::optional<ShopKeeper::Wish>& wish() const { return wish_; }
    [[nodiscard]] bool hasLoadedWish() const { return hasLoadedWish_; }
    [[nodiscard]] std::int64_t entranceTick() const { return entranceTick_; }
    [[nodiscard]] bool hasPlayedEntrance() const { return hasPlayedEntrance_; }
    [[nodiscard]] const PilotLevel& pilotBefore() const { return pilotBefore_; }
    [[nodiscard]] const PilotLevel& pilotAfter() const { return pilotAfter_; }
    [[nodiscard]] std::int64_t popTick() const { return popTick_; }
    [[nodiscard]] bool isPopping() const { return isPopping_; }
    [[nodiscard]] bool isPostcardTaken() const { return isPostcardTaken_; }
    [[nodiscard]] std::int64_t postcardTick() const { return postcardTick_; }

    // ---- operations, in the order the screen calls them ----
    void loadCoins(StoreContext& context);
    void loadWish(StoreContext& context);
    void startLoading(StoreContext& context);
    void playEntrance();
    void pop(StoreContext& context);
    void takePostcard(StoreContext& context);
    void reloadWallet(StoreContext& context);
    void openWish();

    // ---- computed ----
    [[nodiscard]] std::optional<std::int64_t> newLevel() const;
    [[nodiscard]] std::string levelLine() const;
    [[nodiscard]] std::vector<TrophyInfo> trophies() const;
    [[nodiscard]] std::optional<std::string> announcement() const;
    [[nodiscard]] bool hasTrophyNews() const;
    [[nodiscard]] bool hasFun() const;
    [[nodiscard]] std::int64_t balance() const;
    [[nodiscard]] std::int64_t balanceBefore() const;
    [[nodiscard]] bool canBuyWish() const;
    [[nodiscard]] std::optional<std::string> canBuyText() const;

    // ---- what the screen works out from the model ----
    // When the cards after the coin tally come in (seconds after the screen shows).
    [[nodiscard]] double cardsDelay() const;
    [[nodiscard]] bool hasNews() const;
    [[nodiscard]] bool showsCoinTally() const;
    [[nodiscard]] bool isCaseReady() const;
    [[nodiscard]] std::int64_t starCount() const { return starsFor(mission_.accuracy); }
    [[nodiscard]] CelebrationLook entranceCelebration() const;
    [[nodiscard]] CelebrationLook popperCelebration() const;

    // ---- the ways out: each closes the award route first ----
    void flyAgain();
    void showMissionReview();
    void finish();
    void openTrophyCase();

    // ---- rules, also for tests ----
    [[nodiscard]] static std::int64_t starsFor(double accuracy);
    [[nodiscard]] static std::optional<ShopKeeper::Wish> wishFor(const std::optional<Loadout>& loadout,
                                                                 const ShopCatalog& catalog, const Wallet& wallet,
                                                                 std::int64_t pilotLevel);
    // The postcard of a mission taken at `taken` with the explorer's look.
    [[nodiscard]] static Postcard postcardFor(const Mission& mission, const std::optional<WalletEntry>& coins,
                                              const Look& look, quorin::Date taken, const ShopCatalog& catalog);

    // Seconds the party popper's confetti runs.
    static constexpr double popperSeconds = 2.2;

private:
    AwardViewModel(Profile profile, Mission mission, Environment environment);
    void loadAward(StoreContext& context);
    void finishLoad(const AwardOutcome<std::filesystem::path>& outcome, StoreContext& context);
    void recordSeen(const std::filesystem::path& file, StoreContext& context);
    [[nodiscard]] const ShopCatalog& catalog() const;
    void changed(Field field);
    template <class T>
    void assign(T& slot, T value, Field field) {
        if (slot == value) return;
        slot = std::move(value);
        changed(field);
    }

    Profile profile_;
    Mission mission_;
    Environment env_;
    std::function<void(Field)> observer_;

    LoadState state_ = LoadState::idle;
    std::string failure_;
    std::shared_ptr<AwardVideoPlayer> player_;
    std::optional<WalletEntry> coins_;
    Look look_;
    Wallet wallet_;
    std::optional<ShopKeeper::Wish> wish_;
    bool hasLoadedWish_ = false;
    std::int64_t entranceTick_ = 0;
    bool hasPlayedEntrance_ = false;
    PilotLevel pilotBefore_;
    PilotLevel pilotAfter_;
    std::int64_t popTick_ = 0;
    bool isPopping_ = false;
    bool isPostcardTaken_ = false;
    std::int64_t postcardTick_ = 0;
};

// The award view's timed steps: the entrance 0.35 s after the screen shows, the
// can-buy chip's fade-in and the compact layout's scroll to the news. The view
// calls appeared() when it comes on screen and disappeared() when it leaves.
class AwardScreenTimeline {
public:
    AwardScreenTimeline(std::shared_ptr<AwardViewModel> model, quorin::MainExecutor& executor);

    void appeared(bool reduceMotion, bool isCompact);
    void disappeared();
    // The can-buy chip came on screen.
    void canBuyChipAppeared(bool reduceMotion);
    // The news appeared or went: the scroll task starts again (compact layout only).
    void restartScroll(bool reduceMotion, bool isCompact);

    [[nodiscard]] bool isCanBuyShown() const { return isCanBuyShown_; }
    // Called to fade the chip in (animated ease-out 0.3 s) and to bring the news
    // into view (animated when true).
    std::function<void()> onCanBuyShown;
    std::function<void(bool animated)> onScrollToNews;

    static constexpr double entranceWait = 0.35;
    static constexpr double chipExtraWait = 1.1;

private:
    std::weak_ptr<AwardViewModel> model_;
    quorin::MainExecutor& executor_;
    std::unique_ptr<ViewTask> entrance_;
    std::unique_ptr<ViewTask> chip_;
    std::unique_ptr<ViewTask> scroll_;
    bool isCanBuyShown_ = false;
};

}  // namespace vornabel
