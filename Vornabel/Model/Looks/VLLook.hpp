// How an explorer is shown: the avatar that flies, the Shine bought for it and
// the catalogue item worn in each slot. Drawing code reads slots only through
// item(), so a look that lacks a slot shows the slot's default.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vornabel/Model/Looks/FlybyLook.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {

struct Look {
    AvatarKind explorer = AvatarKind::astronaut;
    std::int64_t shineLevel = 0;  // never below 0
    std::map<ShopSlot, ShopItem> worn;

    // Fills every slot: the equipped item when the catalogue has it in that slot
    // and it is a default item or owned, else the slot's default. Unknown avatar
    // text gives the astronaut.
    [[nodiscard]] static Look make(std::string_view explorerText, const std::optional<Loadout>& loadout,
                                   const Wallet& wallet, const ShopCatalog& catalog);

    // The explorer's look from the store. Never fails: a failed wallet or loadout
    // read is logged and every slot shows its default, with no Shine.
    [[nodiscard]] static Look load(const Profile& profile, StoreContext& context, const ShopCatalog& catalog);

    // The astronaut with no Shine and nothing worn, made once.
    [[nodiscard]] static const Look& standard();

    // The worn item of a slot, else the catalogue's default of that slot.
    [[nodiscard]] const ShopItem& item(ShopSlot slot, const ShopCatalog& catalog) const;
    [[nodiscard]] const ShopItem& item(ShopSlot slot) const { return item(slot, ShopCatalog::shared()); }
    [[nodiscard]] const ShopItem& backdropItem() const { return item(ShopSlot::backdrop); }
    // The worn title's name; nothing for a default title.
    [[nodiscard]] std::optional<std::string> title() const;

    // A golden mission passes its tint with forceTrail; other flights pass neither.
    [[nodiscard]] FlybyLook flyby(const std::optional<ShopColor>& tint, bool forceTrail,
                                  const ShopCatalog& catalog) const;
    [[nodiscard]] FlybyLook flyby(const std::optional<ShopColor>& tint, bool forceTrail) const {
        return flyby(tint, forceTrail, ShopCatalog::shared());
    }

    friend bool operator==(const Look&, const Look&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel

template <>
struct std::hash<vornabel::Look> {
    std::size_t operator()(const vornabel::Look& look) const noexcept { return look.hash(); }
};
