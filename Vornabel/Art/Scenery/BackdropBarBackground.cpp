/*
 * Paints a bar's background: plain dusk when isPlain holds, else the look's backdrop drawn over
 * the screen-sized rect that backdropRect places around the bar.
 */
#include "Vornabel/Art/Scenery/BackdropBarBackground.hpp"

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"

namespace vornabel {

bool BackdropBarBackground::isPlain(const Look& look, QSizeF screenSize) {
    // A zero, negative or NaN screen size counts as plain, since no backdrop rect can be laid out
    // from it.
    return look.backdropItem().isDefault || !(screenSize.width() > 0) || !(screenSize.height() > 0);
}

QRectF BackdropBarBackground::backdropRect(const QRectF& bar, QSizeF screenSize) {
    return {bar.center().x() - screenSize.width() / 2, bar.bottom() - screenSize.height(), screenSize.width(),
            screenSize.height()};
}

void BackdropBarBackground::paint(QPainter& painter, const QRectF& bar, const Look& look, QSizeF screenSize) {
    if (isPlain(look, screenSize)) {
        painter.fillRect(bar, Palette::dusk);
        return;
    }
    SpaceBackdrop{BackdropLook::forItem(look.backdropItem())}.paint(painter, backdropRect(bar, screenSize));
}

}  // namespace vornabel
