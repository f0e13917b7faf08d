/*
 * Builds an explorer's Look from avatar text, an optional loadout, the wallet and the shop
 * catalogue, and derives flyby visuals and a hash from it. load reads the profile, wallet and
 * loadout records from the store and passes them to make. make checks each equipped item against
 * its slot and against ownership, then fills every slot listed in kShopSlots. item falls back to
 * the catalogue default for any slot missing from worn, so title and flyby also work on a Look
 * with no entries, such as standard().
 */
#include "Vornabel/Model/Looks/VLLook.hpp"

#include <algorithm>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {

namespace {

const quorin::QuorinLogger lookLog("profile");

}  // namespace

Look Look::make(std::string_view explorerText, const std::optional<Loadout>& loadout, const Wallet& wallet,
                const ShopCatalog& catalog) {
    Look look;
    // Text that names no avatar kind leaves the optional empty, so the astronaut is used.
    look.explorer = avatarKindFromRaw(explorerText).value_or(AvatarKind::astronaut);
    for (ShopSlot slot : kShopSlots) {
        const ShopItem* chosen = nullptr;
        if (loadout) {
            // The loadout is keyed by the slot's raw string, so an entry under any other key is
            // never found and the slot takes its default.
            const auto equipped = loadout->equipped.find(std::string(rawValue(slot)));
            if (equipped != loadout->equipped.end()) {
                const ShopItem* found = catalog.item(equipped->second);
                // Worn only in its own slot, and only when it is free by default or bought.
                if (found && found->slot == slot && (found->isDefault || wallet.owns(found->id))) chosen = found;
            }
        }
        // emplace into the fresh map gives each listed slot exactly one entry; a slot listed twice
        // would keep its first item.
        look.worn.emplace(slot, chosen ? *chosen : catalog.defaultItem(slot));
    }
    // Shine is kept per avatar kind: the wallet is asked for "shine." plus the explorer's raw
    // value, so switching avatar shows that avatar's own level.
    const std::string shineID = "shine." + std::string(rawValue(look.explorer));
    // Clamping here keeps the field's rule of never going below 0, whatever the wallet holds.
    look.shineLevel = std::max<std::int64_t>(wallet.shineLevel(shineID), 0);
    return look;
}

Look Look::load(const Profile& profile, StoreContext& context, const ShopCatalog& catalog) {
    // Starting from the profile's copy means that both a missing record and a failed fetch still
    // leave an avatar to show.
    std::string avatarText = profile.avatarSymbolName;
    try {
        // The stored record holds the newest avatar; the value the screen holds may be older.
        if (auto record = ProfileRecord::fetch(profile.id, context)) avatarText = record->avatarSymbolName;
    } catch (...) {
        // The avatar the screen holds serves; the look is still worth showing.
    }
    // Wallet and loadout share one try, so a failure in either drops both: no slot shows an
    // equipped item and no Shine is shown.
    try {
        const Wallet wallet(WalletEntry::entries(profile.id, context));
        std::optional<Loadout> loadout;
        if (auto record = LoadoutRecord::fetch(profile.id, context)) loadout = record->loadout();
        return make(avatarText, loadout, wallet, catalog);
    } catch (...) {
        lookLog.error("Failed to load the look of profile " + profile.id.uuidString(), std::current_exception());
        // The fallback still uses the avatar text resolved above, so only the items and the Shine
        // revert to their defaults.
        return make(avatarText, std::nullopt, Wallet::empty(), catalog);
    }
}

const Look& Look::standard() {
    // A function-local static is built once, on the first call; the default members give the
    // astronaut, Shine 0 and an empty worn map.
    static const Look look{};
    return look;
}

const ShopItem& Look::item(ShopSlot slot, const ShopCatalog& catalog) const {
    const auto it = worn.find(slot);
    // The reference points into worn or into the catalogue, so it stays valid only while that Look
    // or catalogue lives.
    return it != worn.end() ? it->second : catalog.defaultItem(slot);
}

std::optional<std::string> Look::title() const {
    const ShopItem& worn = item(ShopSlot::title);
    if (worn.isDefault) return std::nullopt;
    return worn.name;
}

FlybyLook Look::flyby(const std::optional<ShopColor>& tint, bool forceTrail, const ShopCatalog& catalog) const {
    FlybyLook look;
    // When the worn cheers item carries no cheers art, the catalogue default's art is used; when
    // that has none either, look.cheers keeps its default value.
    if (const auto& cheers = item(ShopSlot::cheers, catalog).art.cheers) look.cheers = *cheers;
    else if (const auto& fallback = catalog.defaultItem(ShopSlot::cheers).art.cheers) look.cheers = *fallback;

    // Computed once because it serves both as the burst fallback and as the base of the star
    // cloud.
    const BurstLook standardBurst = BurstLook::standardFor(catalog);
    look.burst = BurstLook::from(item(ShopSlot::burst, catalog)).value_or(standardBurst);
    // A tint replaces the whole burst palette with that single colour.
    if (tint) look.burst.colors = {*tint};
    // The star cloud always takes the standard burst's style, whatever burst is worn; only its
    // colours follow the tint.
    look.starCloud = BurstLook{standardBurst.style, tint ? std::vector<ShopColor>{*tint} : standardBurst.colors};

    look.trail = TrailLook::make(item(ShopSlot::trailColor, catalog), item(ShopSlot::trailStyle, catalog), tint);
    if (forceTrail) {
        look.trail.isVisible = true;
        // A forced trail with no colours gets white (1, 1, 1), so that making it visible actually
        // shows something.
        if (look.trail.colors.empty()) look.trail.colors = {ShopColor{1, 1, 1}};
    }
    look.celebration =
        CelebrationLook::from(item(ShopSlot::celebration, catalog)).value_or(CelebrationLook::standardFor(catalog));
    look.tint = tint;
    return look;
}

std::size_t Look::hash() const {
    // The hash covers the explorer, the Shine and each slot with its item, in ascending slot
    // order. These are the fields the defaulted operator== compares, so equal Looks give equal
    // hashes.
    Hasher h;
    h.add(rawValue(explorer));
    h.add(shineLevel);
    for (const auto& [slot, item] : worn) {
        h.add(rawValue(slot));
        h.combine(std::hash<ShopItem>{}(item));
    }
    return h.value();
}

}  // namespace vornabel
