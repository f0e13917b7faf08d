// Catalogue items made in place for the look and art tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel::test {

// The name is the id; a default item is free, and any other item costs 300.
inline ShopItem artItem(std::string id, ShopSlot slot, std::optional<std::string> style,
                        std::optional<std::vector<std::string>> colors = std::nullopt, bool isDefault = false) {
    ShopItem item;
    item.id = std::move(id);
    item.slot = slot;
    item.name = item.id;
    item.isDefault = isDefault;
    item.price = isDefault ? 0 : 300;
    item.art.style = std::move(style);
    item.art.colors = std::move(colors);
    return item;
}

// text must be a colour that fromHex accepts, because its result is dereferenced without a check.
inline ShopColor hex(const char* text) { return *ShopColor::fromHex(text); }

}  // namespace vornabel::test
