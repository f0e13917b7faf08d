/*
 * Turns shop offers, either a catalogue item or a Shine level for an explorer, into prices, spoken
 * states and wallet bookings, and keeps the stored loadout in step with them. purchase first
 * resolves price and level gate from the catalogue. Inside one store transaction it then checks
 * the gate, replays an already booked purchase id, checks ownership, Shine order, the holding
 * limit and the balance, inserts a bought entry and updates the loadout. wear and setWish change
 * only the loadout, after checking the wallet or the pilot level.
 */
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"

#include <algorithm>

#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel::ShopKeeper {
namespace {

// The stamp of a loadout that was never saved.
constexpr quorin::Date kShopKeeperDistantPast = -63114076800.0;

// Level L costs L × pricePerLevel, so level 3 at 200 per level costs 600. A level outside
// 1…kHighestShineLevel, a price per level below 1, or a product that overflows int64 gives no
// price.
std::optional<std::int64_t> shinePrice(std::int64_t level, std::int64_t pricePerLevel) {
    if (level < 1 || level > kHighestShineLevel || pricePerLevel < 1) return std::nullopt;
    std::int64_t product = 0;
    if (__builtin_mul_overflow(pricePerLevel, level, &product)) return std::nullopt;
    return product;
}

// The catalogue's own copy of an item that is for sale, never the offer's copy.
const ShopItem* saleItem(const std::string& id, const ShopCatalog::Index& index) {
    const auto found = index.find(id);
    // Defaults and items priced below 1 are not for sale, so they yield nullptr just as an unknown
    // id does.
    if (found == index.end() || found->second.isDefault || found->second.price < 1) return nullptr;
    return &found->second;
}

std::int64_t pilotLevel(const quorin::Uuid& profileID, StoreContext& context) {
    const auto lifetime = PilotLevel::Lifetime::load(profileID, context);
    // A negative answer count is clamped to zero before it becomes a level.
    return PilotLevel::levelFor(std::max<std::int64_t>(lifetime.answers, 0));
}

// A profile with no stored loadout gets a new one with a fresh id and the distant-past stamp; it
// is stored only if the caller saves it.
Loadout storedOrNewLoadout(const quorin::Uuid& profileID, StoreContext& context) {
    if (auto record = LoadoutRecord::fetch(profileID, context)) return record->loadout();
    Loadout fresh;
    fresh.id = context.uuids().make();
    fresh.profileId = profileID;
    fresh.modified = kShopKeeperDistantPast;
    return fresh;
}

WalletEntry boughtEntry(const Offer& offer, const quorin::Uuid& profileID, const quorin::Uuid& purchaseID,
                        std::int64_t price, bool isExpendable, quorin::Date now) {
    WalletEntry entry;
    entry.id = purchaseID;
    entry.profileId = profileID;
    entry.kind = WalletEntry::Kind::bought;
    entry.itemID = offer.id();
    entry.coins = price;
    entry.quantity = 1;
    entry.timestamp = now;
    // Only Shine bookings carry a level, and only expendable items mark the entry consumable.
    if (offer.kind == Offer::Kind::shine) entry.detail.level = offer.level;
    if (isExpendable) entry.detail.consumable = true;
    return entry;
}

// After a purchase: a look is worn at once; a bought wish is no longer wished.
void afterPurchase(const Offer& offer, const ShopItem* item, const quorin::Uuid& profileID, StoreContext& context) {
    const std::string id = offer.id();
    // A non-expendable item replaces whatever was worn in its slot. A null item (Shine) or an
    // expendable only clears a matching wish.
    if (item && !item->isExpendable) {
        Loadout loadout = storedOrNewLoadout(profileID, context);
        loadout.equipped[std::string(rawValue(item->slot))] = id;
        if (loadout.wishItemID == id) loadout.wishItemID.clear();
        loadout.save(context, true);
        return;
    }
    // Here no new loadout is created; nothing is saved unless a stored wish names this id.
    auto record = LoadoutRecord::fetch(profileID, context);
    if (!record || record->wishItemID != id) return;
    Loadout loadout = record->loadout();
    loadout.wishItemID.clear();
    loadout.save(context, true);
}

}  // namespace

Offer Offer::forItem(ShopItem item) {
    Offer offer;
    offer.kind = Kind::item;
    offer.item = std::move(item);
    return offer;
}

Offer Offer::forShine(AvatarKind explorer, std::int64_t level) {
    Offer offer;
    offer.kind = Kind::shine;
    offer.explorer = explorer;
    offer.level = level;
    return offer;
}

std::string Offer::id() const {
    if (kind == Kind::item) return item.id;
    // Shine ids are "shine." plus the explorer's raw value, the form setWish recognises and the
    // wallet's Shine level is looked up by.
    return "shine." + std::string(rawValue(explorer));
}

ShopShelf Wish::shelf() const {
    return offer.kind == Offer::Kind::shine ? ShopShelf::explorer : vornabel::shelf(offer.item.slot);
}

std::string ItemState::spokenText(std::string_view localeName) const {
    switch (kind) {
        case Kind::price: return coinText(value, false, localeName);
        case Kind::needMore: return "need " + coinText(value, false, localeName) + " more";
        // These two values are a level and a count, not coins, so they skip coinText.
        case Kind::locked: return "opens at level " + std::to_string(value);
        case Kind::full: return "you hold " + std::to_string(value) + ", the most you can";
        case Kind::wearing: return "wearing";
        case Kind::owned: return "yours, wear it";
    }
    // Reached only for a value outside the six cases; it gives empty text.
    return {};
}

std::string ItemState::spokenText() const { return spokenText(userLocaleName()); }

std::optional<std::int64_t> price(const Offer& offer, std::int64_t pricePerLevel, const ShopCatalog::Index& index) {
    if (offer.kind == Offer::Kind::shine) return shinePrice(offer.level, pricePerLevel);
    // The price comes from the catalogue's item with this id; any price carried by the offer's
    // copy is ignored.
    const ShopItem* item = saleItem(offer.item.id, index);
    return item ? std::optional<std::int64_t>(item->price) : std::nullopt;
}

ItemState priceState(std::int64_t price, const Wallet& wallet) {
    const std::int64_t balance = wallet.balance();
    // A price equal to the balance is affordable. Otherwise the state holds the shortfall: a price
    // of 900 with a balance of 650 gives needMore(250).
    return price <= balance ? ItemState::price(price) : ItemState::needMore(price - balance);
}

Wallet::PurchaseResult purchase(const Offer& offer, const quorin::Uuid& profileID, const quorin::Uuid& purchaseID,
                                const ShopCatalog& catalog, StoreContext& context) {
    using Result = Wallet::PurchaseResult;
    const ShopItem* item = nullptr;
    std::int64_t cost = 0;
    std::int64_t gate = 0;
    // Resolving price and gate before the transaction lets an unknown item or an invalid Shine
    // level return unavailable without touching the store.
    if (offer.kind == Offer::Kind::shine) {
        const auto p = shinePrice(offer.level, catalog.shine().pricePerLevel);
        if (!p) return Result::unavailable();
        cost = *p;
        gate = catalog.shine().levelGate;
    } else {
        item = saleItem(offer.item.id, catalog.index());
        if (!item) return Result::unavailable();
        cost = item->price;
        gate = item->levelGate;
    }
    const std::string id = offer.id();

    // The booking and the loadout it changes succeed or fail together.
    return context.transaction([&]() -> Result {
        // The gate is checked before the replay below, so a pilot below the gate is refused even
        // for an already booked purchase id.
        if (gate > 0 && pilotLevel(profileID, context) < gate) return Result::locked(gate);

        const Wallet wallet(WalletEntry::entries(profileID, context));
        const auto& entries = wallet.entries();
        const auto used = std::find_if(entries.begin(), entries.end(),
                                       [&](const WalletEntry& e) { return e.id == purchaseID; });
        if (used != entries.end()) {
            // The same confirmation twice books once.
            if (used->kind != WalletEntry::Kind::bought || used->itemID != id) return Result::unavailable();
            const WalletEntry found = *used;
            afterPurchase(offer, item, profileID, context);
            return Result::bought(found);
        }

        if (offer.kind == Offer::Kind::shine) {
            // Shine levels are bought one at a time. When level 2 is owned, level 3 can be bought;
            // level 2 or below is alreadyOwned, and level 4 is outOfOrder.
            const std::int64_t owned = wallet.shineLevel(id);
            if (offer.level <= owned) return Result::alreadyOwned();
            if (offer.level != owned + 1) return Result::outOfOrder();
        } else if (!item->isExpendable) {
            if (wallet.owns(id)) return Result::alreadyOwned();
        } else if (wallet.held(id) >= kMostHeld) {  // one more would pass the most held
            return Result::full();
        }
        // A cost equal to the balance may be spent.
        if (cost > wallet.balance()) return Result::notEnoughCoins();

        const WalletEntry entry =
            boughtEntry(offer, profileID, purchaseID, cost, item && item->isExpendable, context.clock().now());
        (void)entry.insert(context);
        context.save();
        afterPurchase(offer, item, profileID, context);
        return Result::bought(entry);
    });
}

bool wear(const ShopItem& item, const quorin::Uuid& profileID, const ShopCatalog::Index& index,
          StoreContext& context) {
    // The listed item decides slot and isDefault; those fields of the caller's copy are ignored.
    const auto found = index.find(item.id);
    if (found == index.end()) return false;
    const ShopItem& listed = found->second;
    if (!listed.isDefault && !Wallet(WalletEntry::entries(profileID, context)).owns(listed.id)) return false;
    Loadout loadout = storedOrNewLoadout(profileID, context);
    const std::string slot(rawValue(listed.slot));
    // Wearing a default erases the slot's entry instead of storing the default's id.
    if (listed.isDefault) {
        loadout.equipped.erase(slot);
    } else {
        loadout.equipped[slot] = listed.id;
    }
    loadout.save(context, true);
    return true;
}

bool setWish(const std::optional<std::string>& itemID, const quorin::Uuid& profileID, std::int64_t shineGate,
             const ShopCatalog::Index& index, StoreContext& context) {
    std::int64_t gate = 0;
    // An absent or empty id clears the wish with no gate check. A "shine." id is gated by
    // shineGate only when its suffix names an avatar kind. An id not in the index gets gate 0 and
    // is stored as given.
    if (itemID && !itemID->empty()) {
        constexpr std::string_view kShine = "shine.";
        if (itemID->starts_with(kShine) && avatarKindFromRaw(std::string_view(*itemID).substr(kShine.size()))) {
            gate = shineGate;
        } else if (const auto found = index.find(*itemID); found != index.end()) {
            gate = found->second.levelGate;
        }
    }
    if (gate > 0 && pilotLevel(profileID, context) < gate) return false;
    Loadout loadout = storedOrNewLoadout(profileID, context);
    // An absent id is stored as the empty string.
    loadout.wishItemID = itemID.value_or("");
    loadout.save(context, true);
    return true;
}

}  // namespace vornabel::ShopKeeper
