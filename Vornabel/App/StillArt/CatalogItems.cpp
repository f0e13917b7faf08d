/*
 * Resolves a QML id to a shop item, so an unknown id, or one from another slot, yields the slot's
 * default.
 */
#include "Vornabel/App/StillArt/CatalogItems.hpp"

namespace vornabel {

const ShopItem& CatalogItems::item(const QString& id, ShopSlot slot) {
    const ShopCatalog& catalog = ShopCatalog::shared();
    const std::string key = id.toStdString();
    if (const ShopItem* found = catalog.item(key); found && found->slot == slot) return *found;
    return catalog.defaultItem(slot);
}

}  // namespace vornabel
