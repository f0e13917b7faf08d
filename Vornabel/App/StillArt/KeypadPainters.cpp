#include "Vornabel/App/StillArt/KeypadPainters.hpp"

#include "Vornabel/App/StillArt/CatalogItems.hpp"
#include "Vornabel/Art/Controls/ThemedKey.hpp"

namespace vornabel {

KeypadTheme keypadThemeOf(const QString& keypadItemId, const QString& backdropItemId) {
    return KeypadTheme::make(CatalogItems::item(keypadItemId, ShopSlot::keypad),
                             CatalogItems::item(backdropItemId, ShopSlot::backdrop));
}

namespace {

ThemedKey keyOf(const ThemedKeyPainter& p) {
    const auto role = p.role() == ThemedKeyPainter::Submit   ? KeypadKeyRole::submit
                      : p.role() == ThemedKeyPainter::Delete ? KeypadKeyRole::deleteKey
                                                             : KeypadKeyRole::digit;
    return {keypadThemeOf(p.keypadItemId(), p.backdropItemId()), role, p.pressed(), p.keyEnabled(), p.keyHeight(),
            p.cornerRadius()};
}

KeypadRowPreview rowOf(const QString& keypad, const QString& backdrop, const QStringList& keys, double width) {
    return {keypadThemeOf(keypad, backdrop), width, std::vector<QString>(keys.begin(), keys.end())};
}

}  // namespace

qreal ThemedKeyPainter::computeOverhang() const { return keyOf(*this).overhang(); }

void ThemedKeyPainter::paintArt(QPainter& painter, const QRectF& frame) {
    keyOf(*this).paint(painter, frame,
                       {text_, textSize_, heavyText_ ? RoundedFont::Weight::black : RoundedFont::Weight::bold});
}

qreal KeypadRowPainter::keyHeight() const {
    return rowOf(keypadItemId_, backdropItemId_, keys_, rowWidth_).keyHeight();
}

qreal KeypadRowPainter::computeOverhang() const {
    return rowOf(keypadItemId_, backdropItemId_, keys_, rowWidth_).overhang();
}

void KeypadRowPainter::paintArt(QPainter& painter, const QRectF& frame) {
    rowOf(keypadItemId_, backdropItemId_, keys_, rowWidth_).paint(painter, frame);
}

}  // namespace vornabel
