/*
 * Implements the shop screen's model. Its displayed values are computed on each read from the
 * profile, wallet, loadout and pilot level that load reads from the store, plus the current
 * selection. assign stores a field and fires the change callback only when the value really
 * differs; the counters are raised directly and then followed by an explicit changed().
 * performPrimaryAction picks its step from selectionStatus: a price opens a confirmation, a
 * shortfall sets or clears the wish, and an owned item is worn. confirmPurchase, wearSelection and
 * setWish go through ShopKeeper, catch and log store errors, and always finish with load.
 */
#include "Vornabel/Model/Shop/VLShopViewModel.hpp"

#include <algorithm>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {
namespace {

// The logger is a function-local static, built on first call and shared by every later call.
const quorin::QuorinLogger& shopViewModelLog() {
    static const quorin::QuorinLogger logger("shop");
    return logger;
}

constexpr std::string_view kShinePrefix = "shine.";

// Builds the wallet id of an avatar's Shine, for example "shine." followed by that avatar's raw
// value.
std::string shineID(AvatarKind kind) { return std::string(kShinePrefix) + std::string(rawValue(kind)); }

// "shine." followed by an avatar's raw value names that avatar's Shine.
bool isShineID(std::string_view id) {
    // Both parts must hold: "shine." alone, or followed by text that is no avatar's raw value, is
    // not a Shine id.
    return id.starts_with(kShinePrefix) && avatarKindFromRaw(id.substr(kShinePrefix.size())).has_value();
}

}  // namespace

// Only the field for the chosen kind is set; operator== compares only that field.
ShopViewModel::Selection ShopViewModel::Selection::forExplorer(AvatarKind kind) {
    Selection s;
    s.kind = Kind::explorer;
    s.explorer = kind;
    return s;
}

ShopViewModel::Selection ShopViewModel::Selection::forItem(ShopItem item) {
    Selection s;
    s.kind = Kind::item;
    s.item = std::move(item);
    return s;
}

// A default Selection already has kind shine, so nothing else needs setting.
ShopViewModel::Selection ShopViewModel::Selection::shine() { return Selection{}; }

// A null catalogue or uuid source falls back to the shared one, so catalog_ and uuids_ are
// dereferenced later without checks.
ShopViewModel::ShopViewModel(Profile profile, ShopShelf shelf, std::optional<std::string> focusItemID,
                             ShopServices services)
    : profile_(std::move(profile)),
      catalog_(services.catalog ? services.catalog : &ShopCatalog::shared()),
      shelf_(isListed(shelf) ? shelf : ShopShelf::explorer),
      focusItemID_(std::move(focusItemID)),
      playSound_(std::move(services.playSound)),
      uuids_(services.uuids ? services.uuids : &quorin::RandomUuidSource::shared()) {}

template <class T>
void ShopViewModel::assign(T& field, T value) {
    // Skipping equal values keeps onChange from firing for writes that change nothing; T therefore
    // needs operator==.
    if (field == value) return;
    field = std::move(value);
    changed();
}

void ShopViewModel::changed() {
    if (onChange_) onChange_();
}

void ShopViewModel::play(Sound sound) const {
    if (playSound_) playSound_(sound);
}

// Both setters go through assign, so the screen hears of a change only when the value differs.
void ShopViewModel::setPendingPurchase(std::optional<PendingPurchase> pending) { assign(pendingPurchase_, std::move(pending)); }

void ShopViewModel::setIsConfirmingPurchase(bool confirming) { assign(isConfirmingPurchase_, confirming); }

// ---- derived ----------------------------------------------------------------

Look ShopViewModel::look() const { return Look::make(profile_.avatarSymbolName, loadout_, wallet_, *catalog_); }

// Overlays the selection on the current look. An explorer brings its own Shine level, an item
// replaces its slot, and a Shine shows the next level: level 2 previews as 3.
Look ShopViewModel::previewLook() const {
    Look preview = look();
    if (!selection_) return preview;
    switch (selection_->kind) {
        case Selection::Kind::explorer:
            // Each explorer has a Shine of its own.
            preview.explorer = selection_->explorer;
            preview.shineLevel = wallet_.shineLevel(shineID(selection_->explorer));
            break;
        case Selection::Kind::item: preview.worn[selection_->item.slot] = selection_->item; break;
        case Selection::Kind::shine: preview.shineLevel += 1; break;
    }
    // Clamps so a negative level read from the wallet never reaches the preview.
    preview.shineLevel = std::max<std::int64_t>(preview.shineLevel, 0);
    return preview;
}

// With nothing selected, the preview focuses the first slot of the shelf on show. There is none
// for the explorer shelf or for a shelf with no slots.
std::optional<ShopSlot> ShopViewModel::previewSlot() const {
    if (!selection_) {
        if (shelf_ == ShopShelf::explorer) return std::nullopt;
        const auto shelfSlots = slotsOf(shelf_);
        return shelfSlots.empty() ? std::nullopt : std::optional<ShopSlot>(shelfSlots.front());
    }
    if (selection_->kind != Selection::Kind::item) return std::nullopt;
    // Rings and titles show on the explorer's own ring.
    if (vornabel::shelf(selection_->item.slot) == ShopShelf::explorer) return std::nullopt;
    return selection_->item.slot;
}

// Explorers and default or free items have no tier. A Shine whose price is none, such as a level
// past 100000, falls back to everyday.
std::optional<ShopPriceTier> ShopViewModel::selectionTier() const {
    if (!selection_ || selection_->kind == Selection::Kind::explorer) return std::nullopt;
    if (selection_->kind == Selection::Kind::item) {
        const ShopItem& item = selection_->item;
        if (item.isDefault || item.price < 1) return std::nullopt;
        return shopPriceTier(item.price);
    }
    const auto price = ShopKeeper::price(shineOffer(), catalog_->shine().pricePerLevel, catalog_->index());
    return price ? shopPriceTier(*price) : ShopPriceTier::everyday;
}

// Maps the keeper's state to the screen's status. Missing coins become saving when this offer is
// already the loadout's wish, so the next tap clears the wish instead of setting it.
ShopViewModel::SelectionStatus ShopViewModel::statusFrom(const ShopKeeper::ItemState& state,
                                                         const std::string& offerID) const {
    using K = ShopKeeper::ItemState::Kind;
    using S = SelectionStatus::Kind;
    switch (state.kind) {
        case K::price: return {S::price, state.value};
        case K::needMore: {
            const bool isWish = loadout_ && loadout_->wishItemID == offerID;
            return {isWish ? S::saving : S::needMore, state.value};
        }
        case K::locked: return {S::locked, state.value};
        case K::full: return {S::full, state.value};
        case K::wearing: return {S::wearing, 0};
        case K::owned: return {S::owned, 0};
    }
    return {};
}

// Explorers are never priced, so their status is only wearing or owned.
ShopViewModel::SelectionStatus ShopViewModel::selectionStatus() const {
    if (!selection_) return {};
    switch (selection_->kind) {
        case Selection::Kind::explorer:
            return {selection_->explorer == wornExplorer() ? SelectionStatus::Kind::wearing
                                                            : SelectionStatus::Kind::owned,
                    0};
        case Selection::Kind::item: return statusFrom(itemState(selection_->item), selection_->item.id);
        case Selection::Kind::shine: return statusFrom(shineState(), shineOffer().id());
    }
    return {};
}

std::optional<std::int64_t> ShopViewModel::selectionHeld() const {
    // A count is shown only for expendable items.
    if (!selection_ || selection_->kind != Selection::Kind::item || !selection_->item.isExpendable) return std::nullopt;
    return wallet_.held(selection_->item.id);
}

AvatarKind ShopViewModel::wornExplorer() const {
    return avatarKindFromRaw(profile_.avatarSymbolName).value_or(AvatarKind::astronaut);
}

// Always the worn explorer's next level: with level 0 in the wallet the offer is level 1.
ShopKeeper::Offer ShopViewModel::shineOffer() const {
    const AvatarKind explorer = wornExplorer();
    return ShopKeeper::Offer::forShine(explorer, wallet_.shineLevel(shineID(explorer)) + 1);
}

std::int64_t ShopViewModel::shinePrice() const {
    return ShopKeeper::price(shineOffer(), catalog_->shine().pricePerLevel, catalog_->index()).value_or(0);
}

// The gate is checked before the price, so the Shine shows as locked even when the coins would
// cover it.
ShopKeeper::ItemState ShopViewModel::shineState() const {
    const std::int64_t gate = catalog_->shine().levelGate;
    if (pilotLevel() < gate) return ShopKeeper::ItemState::locked(gate);
    return ShopKeeper::priceState(shinePrice(), wallet_);
}

// Expendables are checked in order as locked, then full at kMostHeld (9 held gives full(9)), then
// price; they are never wearing or owned.
ShopKeeper::ItemState ShopViewModel::itemState(const ShopItem& item) const {
    const std::int64_t level = pilotLevel();
    if (item.isExpendable) {
        if (level < item.levelGate) return ShopKeeper::ItemState::locked(item.levelGate);
        const std::int64_t held = wallet_.held(item.id);
        if (held >= ShopKeeper::kMostHeld) return ShopKeeper::ItemState::full(held);
        return ShopKeeper::priceState(item.price, wallet_);
    }
    // For other items, wearing and owned come before the gate, so an owned item above the pilot's
    // level still shows as owned.
    const Look worn = look();
    if (worn.item(item.slot, *catalog_).id == item.id) return ShopKeeper::ItemState::wearing();
    if (item.isDefault || wallet_.owns(item.id)) return ShopKeeper::ItemState::owned();
    if (level < item.levelGate) return ShopKeeper::ItemState::locked(item.levelGate);
    return ShopKeeper::priceState(item.price, wallet_);
}

// For example, a shelf that opens at 5 gives 5 for pilot level 3, and none at level 5 or above.
std::optional<std::int64_t> ShopViewModel::lockedLevel(ShopShelf shelf) const {
    const std::int64_t opens = PilotLevel::openingLevel(shelf, *catalog_);
    return pilotLevel() < opens ? std::optional<std::int64_t>(opens) : std::nullopt;
}

// ---- actions ------------------------------------------------------------------

void ShopViewModel::load(StoreContext& context) {
    // The wallet is assigned before the lifetime load, which is handed &wallet_. A throw stops the
    // remaining steps, and fields already assigned keep their new values.
    try {
        if (auto record = ProfileRecord::fetch(profile_.id, context)) assign(profile_, record->profile());
        assign(wallet_, Wallet(WalletEntry::entries(profile_.id, context)));
        auto record = LoadoutRecord::fetch(profile_.id, context);
        assign(loadout_, record ? std::optional<Loadout>(record->loadout()) : std::nullopt);
        const auto lifetime = PilotLevel::Lifetime::load(profile_.id, context, &wallet_);
        // Negative answer counts are clamped to 0 before building the pilot level.
        assign(pilot_, PilotLevel{std::max<std::int64_t>(lifetime.answers, 0)});
    } catch (...) {
        shopViewModelLog().error("Failed to load the shop for profile " + profile_.id.uuidString(), std::current_exception());
    }
    // Runs even after a failed load; applyFocus acts only while nothing is selected.
    applyFocus();
}

// Once any selection exists this does nothing, so the focus item is chosen at most until the
// child's first selection. An unknown id or an item on an unlisted shelf leaves everything
// unchanged.
void ShopViewModel::applyFocus() {
    if (selection_ || !focusItemID_) return;
    const std::string& id = *focusItemID_;
    if (isShineID(id)) {
        // The Shine on sale is always the worn explorer's; the shelf stays.
        assign(selection_, std::optional<Selection>(Selection::shine()));
        return;
    }
    const ShopItem* item = catalog_->item(id);
    if (!item) return;
    const ShopShelf itemShelf = vornabel::shelf(item->slot);
    if (!isListed(itemShelf)) return;
    // Switches to the item's shelf so the focused item is on show next to its selection.
    assign(shelf_, itemShelf);
    assign(selection_, std::optional<Selection>(Selection::forItem(*item)));
}

void ShopViewModel::showShelf(ShopShelf shelf) {
    if (isListed(shelf)) assign(shelf_, shelf);
}

// Unlike assign, this always notifies and counts, even for the same selection again, because
// selectionCount_ is a feedback trigger. It also drops the purchase banner.
void ShopViewModel::select(const Selection& selection) {
    selection_ = selection;
    ++selectionCount_;
    recentPurchase_.reset();
    changed();
}

void ShopViewModel::performPrimaryAction(StoreContext& context) {
    // The status is none without a selection, so reading it before the guard is harmless.
    const SelectionStatus status = selectionStatus();
    if (!selection_) return;
    const bool isShine = selection_->kind == Selection::Kind::shine;
    switch (status.kind) {
        case SelectionStatus::Kind::price: {
            // An explorer status is never price, so this only guards the offer below.
            if (selection_->kind == Selection::Kind::explorer) return;
            const ShopKeeper::Offer offer = isShine ? shineOffer() : ShopKeeper::Offer::forItem(selection_->item);
            // A fresh id per confirmation: the same confirmation can only ever book once.
            assign(pendingPurchase_, std::optional<PendingPurchase>(PendingPurchase{uuids_->make(), offer, status.value}));
            assign(isConfirmingPurchase_, true);
            return;
        }
        case SelectionStatus::Kind::needMore:
            // Wishing for this offer turns its later status from needMore into saving.
            setWish(isShine ? shineOffer().id() : selection_->item.id, context);
            return;
        case SelectionStatus::Kind::saving: setWish(std::nullopt, context); return;
        case SelectionStatus::Kind::owned: wearSelection(context); return;
        case SelectionStatus::Kind::locked:
        case SelectionStatus::Kind::full:
        case SelectionStatus::Kind::wearing:
        case SelectionStatus::Kind::none: return;
    }
}

void ShopViewModel::confirmPurchase(StoreContext& context) {
    // The pending purchase is cleared before booking, so a repeated confirm finds nothing and
    // returns.
    if (!pendingPurchase_) return;
    const PendingPurchase pending = *pendingPurchase_;
    assign(pendingPurchase_, std::optional<PendingPurchase>());
    const std::string offerID = pending.offer.id();
    try {
        // The keeper prices the offer afresh; the price shown is not handed on.
        const auto result = ShopKeeper::purchase(pending.offer, profile_.id, pending.id, *catalog_, context);
        // Only a booking counts, plays a sound and notifies; refusals are only logged.
        if (result.kind() == Wallet::PurchaseResult::Kind::bought) {
            ++purchaseCount_;
            changed();
            play(Sound::purchase);
            // After a Shine purchase the selection is dropped, since the Shine on sale is now the
            // next level. Buying level 3 shows "Shine ★ 3 is yours!".
            if (pending.offer.kind == ShopKeeper::Offer::Kind::shine) {
                assign(selection_, std::optional<Selection>());
                assign(recentPurchase_, std::optional<std::string>("Shine ★ " + std::to_string(pending.offer.level) +
                                                                   " is yours!"));
            }
        } else {
            shopViewModelLog().warning("Purchase of " + offerID + " refused: " + describe(result));
        }
    } catch (...) {
        shopViewModelLog().error("Failed to buy " + offerID, std::current_exception());
    }
    // Reloads in every case, so the wallet and loadout show what the store holds after a booking,
    // a refusal or an error.
    load(context);
}

void ShopViewModel::wearSelection(StoreContext& context) {
    // A Shine is bought, not worn.
    if (!selection_ || selection_->kind == Selection::Kind::shine) return;
    if (selection_->kind == Selection::Kind::explorer) {
        Profile changedProfile = profile_;
        changedProfile.avatarSymbolName = std::string(rawValue(selection_->explorer));
        // The profile changes in memory first; if saving fails, the load below reads the profile
        // back from the store when a record exists.
        assign(profile_, std::move(changedProfile));
        try {
            profile_.save(context);
        } catch (...) {
            shopViewModelLog().error("Failed to save the explorer", std::current_exception());
        }
    } else {
        const ShopItem item = selection_->item;
        try {
            (void)ShopKeeper::wear(item, profile_.id, catalog_->index(), context);
        } catch (...) {
            shopViewModelLog().error("Failed to wear " + item.id, std::current_exception());
        }
    }
    // The counter is not set through assign, so changed() follows it explicitly.
    ++wearCount_;
    changed();
    play(Sound::equip);
    load(context);
}

void ShopViewModel::setWish(const std::optional<std::string>& itemID, StoreContext& context) {
    try {
        // The Shine's level gate is passed along with the wish. On false the keeper has written
        // nothing.
        if (!ShopKeeper::setWish(itemID, profile_.id, catalog_->shine().levelGate, catalog_->index(), context))
            shopViewModelLog().warning("Wish for " + itemID.value_or("-") + " refused: its shelf is not open yet");
    } catch (...) {
        shopViewModelLog().error("Failed to save the wish", std::current_exception());
    }
    load(context);
}

// Maps each result kind to its case name; only locked carries its level, for example "locked(3)".
std::string describe(const Wallet::PurchaseResult& result) {
    using K = Wallet::PurchaseResult::Kind;
    switch (result.kind()) {
        case K::bought: return "bought";
        case K::locked: return "locked(" + std::to_string(result.lockedLevel()) + ")";
        case K::notEnoughCoins: return "notEnoughCoins";
        case K::alreadyOwned: return "alreadyOwned";
        case K::outOfOrder: return "outOfOrder";
        case K::unavailable: return "unavailable";
        case K::full: return "full";
    }
    return "unknown";
}

}  // namespace vornabel
