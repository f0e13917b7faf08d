/*
 * Paints a catalogue item's planet as a QML item. Each call rebuilds PlanetArt from the
 * planet-slot item, a side and the glow flag, once to report the overhang and once to paint.
 */
#include "Vornabel/App/StillArt/PlanetPainter.hpp"

#include "Vornabel/App/StillArt/CatalogItems.hpp"
#include "Vornabel/Art/Scenery/PlanetArt.hpp"

namespace vornabel {

PlanetPainter::PlanetPainter(QQuickItem* parent) : ArtItem(parent) {
    // Registers both property signals with ArtItem's refreshOn, so a new item or glow setting
    // leads to a refresh.
    refreshOn<PlanetPainter>({&PlanetPainter::itemIdChanged, &PlanetPainter::glowsChanged});
}

qreal PlanetPainter::computeOverhang() const {
    // The overhang is measured at the item's art width, while paintArt sizes the planet from the
    // frame's shorter side.
    return PlanetArt::forItem(CatalogItems::item(itemId_, ShopSlot::planet), artWidth(), glows_).overhang();
}

void PlanetPainter::paintArt(QPainter& painter, const QRectF& frame) {
    // The planet is sized by the shorter side, so a 200×120 frame gets a planet of side 120.
    const double side = std::min(frame.width(), frame.height());
    PlanetArt::forItem(CatalogItems::item(itemId_, ShopSlot::planet), side, glows_).paint(painter, frame);
}

}  // namespace vornabel
