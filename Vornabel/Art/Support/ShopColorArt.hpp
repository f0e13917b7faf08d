// Catalogue colours as opaque sRGB colours for the painter, opacity applied on top.
#pragma once

#include <QColor>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

[[nodiscard]] inline QColor toQColor(const ShopColor& c, double opacity = 1.0) {
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                            static_cast<float>(opacity));
}

[[nodiscard]] inline std::vector<QColor> toQColors(const std::vector<ShopColor>& colors) {
    std::vector<QColor> result;
    result.reserve(colors.size());
    for (const auto& c : colors) result.push_back(toQColor(c));
    return result;
}

}  // namespace vornabel
