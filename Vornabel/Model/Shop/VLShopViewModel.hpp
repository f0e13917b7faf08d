// The shop of one explorer: its profile, wallet, loadout and pilot level as
// read from the store, the shelf on show, what the child has tapped and is
// trying on, and the purchase waiting for its confirmation. Every action goes
// through the shop keeper, which checks and books; the model then plays a
// sound, raises a counter the screen uses as a feedback trigger, and reloads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {

class AppFlowRouting;
class StoreContext;

struct ShopServices {
    std::function<void(Sound)> playSound;     // none: silent
    const ShopCatalog* catalog = nullptr;     // none: the shared catalogue
    quorin::UuidSource* uuids = nullptr;      // purchase ids; none: random
};

class ShopViewModel {
public:
    struct Selection {
        enum class Kind { explorer, item, shine };
        Kind kind = Kind::shine;
        AvatarKind explorer = AvatarKind::astronaut;  // kind explorer
        ShopItem item;                                // kind item

        [[nodiscard]] static Selection forExplorer(AvatarKind kind);
        [[nodiscard]] static Selection forItem(ShopItem item);
        [[nodiscard]] static Selection shine();

        friend bool operator==(const Selection& a, const Selection& b) {
            if (a.kind != b.kind) return false;
            if (a.kind == Kind::explorer) return a.explorer == b.explorer;
            if (a.kind == Kind::item) return a.item == b.item;
            return true;
        }
    };

    struct PendingPurchase {
        quorin::Uuid id;  // becomes the id of the "bought" entry
        ShopKeeper::Offer offer;
        std::int64_t price = 0;
        friend bool operator==(const PendingPurchase&, const PendingPurchase&) = default;
    };

    struct SelectionStatus {
        enum class Kind { price, needMore, saving, locked, full, none, owned, wearing };
        Kind kind = Kind::none;
        std::int64_t value = 0;  // coins, missing coins, pilot level or count held
        friend bool operator==(const SelectionStatus&, const SelectionStatus&) = default;
    };

    // An unlisted shelf opens the explorer shelf.
    ShopViewModel(Profile profile, ShopShelf shelf, std::optional<std::string> focusItemID, ShopServices services = {});

    // Called after any observed field took a new value.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // ---- fields ----
    [[nodiscard]] AppFlowRouting* router() const { return router_; }
    void setRouter(AppFlowRouting* router) { router_ = router; }
    [[nodiscard]] const Profile& profile() const { return profile_; }
    [[nodiscard]] const ShopCatalog& catalog() const { return *catalog_; }
    [[nodiscard]] ShopShelf shelf() const { return shelf_; }
    [[nodiscard]] const std::optional<std::string>& focusItemID() const { return focusItemID_; }
    [[nodiscard]] const Wallet& wallet() const { return wallet_; }
    [[nodiscard]] const std::optional<Loadout>& loadout() const { return loadout_; }
    [[nodiscard]] const PilotLevel& pilot() const { return pilot_; }
    [[nodiscard]] const std::optional<Selection>& selection() const { return selection_; }
    [[nodiscard]] const std::optional<std::string>& recentPurchase() const { return recentPurchase_; }
    [[nodiscard]] const std::optional<PendingPurchase>& pendingPurchase() const { return pendingPurchase_; }
    void setPendingPurchase(std::optional<PendingPurchase> pending);
    [[nodiscard]] bool isConfirmingPurchase() const { return isConfirmingPurchase_; }
    void setIsConfirmingPurchase(bool confirming);
    [[nodiscard]] std::int64_t purchaseCount() const { return purchaseCount_; }
    [[nodiscard]] std::int64_t wearCount() const { return wearCount_; }
    [[nodiscard]] std::int64_t selectionCount() const { return selectionCount_; }

    // ---- derived, computed on every read ----
    [[nodiscard]] Look look() const;
    [[nodiscard]] Look previewLook() const;
    [[nodiscard]] std::optional<ShopSlot> previewSlot() const;
    [[nodiscard]] std::optional<ShopPriceTier> selectionTier() const;
    [[nodiscard]] SelectionStatus selectionStatus() const;
    [[nodiscard]] std::optional<std::int64_t> selectionHeld() const;
    // The explorer that is worn: the profile's avatar, or the astronaut for text that names none.
    [[nodiscard]] AvatarKind wornExplorer() const;
    [[nodiscard]] ShopKeeper::Offer shineOffer() const;
    [[nodiscard]] ShopKeeper::ItemState shineState() const;
    // The Shine offer's price, 0 when it has none.
    [[nodiscard]] std::int64_t shinePrice() const;
    [[nodiscard]] ShopKeeper::ItemState itemState(const ShopItem& item) const;
    [[nodiscard]] bool isSelected(const Selection& selection) const { return selection_ == selection; }
    // The level a shelf opens at, when the explorer's pilot level is still below it.
    [[nodiscard]] std::optional<std::int64_t> lockedLevel(ShopShelf shelf) const;

    // ---- actions; none throws, failures are logged ----
    void load(StoreContext& context);
    void showShelf(ShopShelf shelf);
    void select(const Selection& selection);
    void performPrimaryAction(StoreContext& context);
    void confirmPurchase(StoreContext& context);
    void wearSelection(StoreContext& context);
    void setWish(const std::optional<std::string>& itemID, StoreContext& context);

private:
    template <class T>
    void assign(T& field, T value);
    void changed();
    void play(Sound sound) const;
    [[nodiscard]] std::int64_t pilotLevel() const { return pilot_.level(); }
    [[nodiscard]] SelectionStatus statusFrom(const ShopKeeper::ItemState& state, const std::string& offerID) const;
    void applyFocus();

    AppFlowRouting* router_ = nullptr;
    Profile profile_;
    const ShopCatalog* catalog_;
    ShopShelf shelf_;
    std::optional<std::string> focusItemID_;
    Wallet wallet_;
    std::optional<Loadout> loadout_;
    PilotLevel pilot_;
    std::optional<Selection> selection_;
    std::optional<std::string> recentPurchase_;
    std::optional<PendingPurchase> pendingPurchase_;
    bool isConfirmingPurchase_ = false;
    std::int64_t purchaseCount_ = 0;
    std::int64_t wearCount_ = 0;
    std::int64_t selectionCount_ = 0;
    std::function<void(Sound)> playSound_;
    quorin::UuidSource* uuids_;
    std::function<void()> onChange_;
};

// The printed form of a purchase result in log lines: its case name, "locked(3)".
[[nodiscard]] std::string describe(const Wallet::PurchaseResult& result);

}  // namespace vornabel
