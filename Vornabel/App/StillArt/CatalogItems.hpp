// Items named by id in QML, found in the shared catalogue.
#pragma once

#include <QString>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct CatalogItems {
    // The item of that id when it belongs to the slot, else the slot's default item.
    [[nodiscard]] static const ShopItem& item(const QString& id, ShopSlot slot);
};

}  // namespace vornabel
