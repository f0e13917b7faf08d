/*
 * Maps symbol names to either a codepoint of the icon font or a function that builds a path, and
 * draws whichever one a name finds. The table is a function-local static built on first use and
 * shared by find, names and draw. draw looks the name up, takes the largest centred square of the
 * rectangle, then either fills the path or scales a glyph laid out at a fixed pixel size into that
 * square. The icon font is registered once, the first time a glyph is drawn.
 */
#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <algorithm>
#include <map>

#include "Vornabel/Art/Symbols/HeartShape.hpp"
#include "Vornabel/Art/Symbols/PlumpStarShape.hpp"
#include "Vornabel/Art/Symbols/SparkleShape.hpp"

namespace vornabel {

namespace {

using Entry = SymbolRegistry::Entry;

// A glyph entry leaves the path null and a path entry leaves the codepoint 0; draw chooses by kind
// alone.
Entry glyph(char16_t codepoint) { return {Entry::Kind::glyph, codepoint, nullptr}; }
Entry shape(QPainterPath (*path)(const QRectF&)) { return {Entry::Kind::path, 0, path}; }

QPainterPath starPath(const QRectF& r) { return PlumpStarShape{0.5}.path(r); }

// The shield's outline (the icon font has only the filled shield).
QPainterPath shieldOutlinePath(const QRectF& r) {
    // draw passes a square, so w and h match there; a non-square rectangle would stretch the
    // shield.
    const double w = r.width();
    const double h = r.height();
    QPainterPath shield;
    shield.moveTo(r.left() + w * 0.5, r.top() + h * 0.1);
    shield.lineTo(r.left() + w * 0.84, r.top() + h * 0.24);
    shield.cubicTo(r.left() + w * 0.84, r.top() + h * 0.58, r.left() + w * 0.7, r.top() + h * 0.8,
                   r.left() + w * 0.5, r.top() + h * 0.92);
    shield.cubicTo(r.left() + w * 0.3, r.top() + h * 0.8, r.left() + w * 0.16, r.top() + h * 0.58,
                   r.left() + w * 0.16, r.top() + h * 0.24);
    shield.closeSubpath();
    // The stroker returns the outline of the stroke as a fillable shape, so filling it gives a
    // band 10% of the smaller side wide around the shield, with rounded corners.
    QPainterPathStroker stroker;
    stroker.setWidth(std::min(w, h) * 0.1);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(shield);
}

const std::map<std::string, Entry, std::less<>>& table() {
    // Built once, on the first call; std::less<> lets find look up a string_view without building
    // a std::string. Some names share a codepoint and so draw the same glyph.
    static const std::map<std::string, Entry, std::less<>> entries{
        // Our own shapes, so a star or heart matches the art around it.
        {"star.fill", shape(&starPath)},
        {"heart.fill", shape(&HeartShape::path)},
        {"sparkle", shape(&SparkleShape::path)},
        // Screens and controls.
        {"arrow.up", glyph(0xe5d8)},
        {"arrow.up.right", glyph(0xf1e1)},
        {"arrowshape.backward.fill", glyph(0xe5c4)},
        {"arrowshape.forward.fill", glyph(0xe5c8)},
        {"bag.fill", glyph(0xf1cc)},
        {"camera.fill", glyph(0xe412)},
        {"chart.bar.fill", glyph(0xe26b)},
        {"checkmark", glyph(0xe5ca)},
        {"checkmark.circle.fill", glyph(0xe86c)},
        {"chevron.left", glyph(0xe5cb)},
        {"chevron.right", glyph(0xe5cc)},
        {"circle.grid.2x2.fill", glyph(0xe5c3)},
        {"doc", glyph(0xe873)},
        {"envelope", glyph(0xe158)},
        {"exclamationmark.triangle", glyph(0xe002)},
        {"folder.fill", glyph(0xe2c7)},
        {"stethoscope", glyph(0xe3f3)},
        {"flag.checkered", glyph(0xf06e)},
        {"gearshape.fill", glyph(0xe8b8)},
        {"graduationcap.fill", glyph(0xe80c)},
        {"lifepreserver.fill", glyph(0xef73)},
        {"lock.fill", glyph(0xe897)},
        {"medal.fill", glyph(0xea3f)},
        {"paperplane.fill", glyph(0xe163)},
        {"party.popper.fill", glyph(0xea65)},
        {"person.crop.circle", glyph(0xe853)},
        {"person.crop.circle.badge.checkmark", glyph(0xe174)},
        {"play.circle.fill", glyph(0xe1c4)},
        {"rosette", glyph(0xe7af)},
        {"safari.fill", glyph(0xe87a)},
        {"shield.fill", glyph(0xe9e0)},
        {"shield", shape(&shieldOutlinePath)},
        {"star", glyph(0xe83a)},
        {"minus", glyph(0xe15b)},
        {"plus", glyph(0xe145)},
        {"pencil", glyph(0xe3c9)},
        {"trash", glyph(0xe872)},
        {"speaker.wave.2.fill", glyph(0xe050)},
        {"square.and.arrow.down", glyph(0xf090)},
        {"square.and.arrow.up", glyph(0xe6b8)},
        {"square.and.arrow.up.fill", glyph(0xe6b8)},
        {"square.grid.2x2", glyph(0xe9b0)},
        {"square.grid.2x2.fill", glyph(0xe9b0)},
        {"star.circle.fill", glyph(0xe8d0)},
        {"trophy.fill", glyph(0xea23)},
        {"wifi.exclamationmark", glyph(0xe648)},
        {"xmark", glyph(0xe5cd)},
        // Symbols that catalogue items carry for bursts, trails, keypads and star maps.
        {"bolt.fill", glyph(0xea0b)},
        {"cloud.fill", glyph(0xe2bd)},
        {"crown.fill", glyph(0xe7af)},
        {"diamond.fill", glyph(0xead5)},
        {"drop.fill", glyph(0xe798)},
        {"flame.fill", glyph(0xef55)},
        {"gift.fill", glyph(0xe8f6)},
        {"globe.americas.fill", glyph(0xe80b)},
        {"leaf.fill", glyph(0xea35)},
        {"moon.fill", glyph(0xe51c)},
        {"moon.stars.fill", glyph(0xef44)},
        {"music.note", glyph(0xe405)},
        {"pawprint.fill", glyph(0xe91d)},
        {"snowflake", glyph(0xeb3b)},
        {"sparkles", glyph(0xe65f)},
        {"sun.max.fill", glyph(0xe430)},
        {"circle.fill", glyph(0xef4a)},
        {"hexagon.fill", glyph(0xeb39)},
        {"square.fill", glyph(0xeb36)},
        {"ladybug.fill", glyph(0xf0fa)},
        {"gamecontroller.fill", glyph(0xea28)},
        {"paintpalette.fill", glyph(0xe40a)},
        {"wand.and.stars", glyph(0xe663)},
        {"rocket.fill", glyph(0xeb9b)},
        {"birthday.cake.fill", glyph(0xe7e9)},
        {"face.smiling.fill", glyph(0xea22)},
        {"dice.fill", glyph(0xeb40)},
        {"water.waves", glyph(0xe176)},
        {"wind", glyph(0xefd8)},
        {"cloud.bolt.rain.fill", glyph(0xebdb)},
    };
    return entries;
}

}  // namespace

const SymbolRegistry::Entry* SymbolRegistry::find(std::string_view name) {
    const auto& entries = table();
    // Returns a pointer into the static map, which stays valid for the rest of the program.
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

std::vector<std::string> SymbolRegistry::names() {
    std::vector<std::string> result;
    // The map is ordered, so names come out sorted by byte value.
    for (const auto& [name, entry] : table()) result.push_back(name);
    return result;
}

QString SymbolRegistry::glyphFamily() {
    // The lambda runs once; the font file is loaded only when no family of that name is installed,
    // and the name is returned whether or not the load worked.
    static const QString family = [] {
        const QString wanted = QStringLiteral("Material Icons");
        if (!QFontDatabase::families().contains(wanted))
            QFontDatabase::addApplicationFont(QStringLiteral(
                "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        return wanted;
    }();
    return family;
}

void SymbolRegistry::draw(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color) {
    const Entry* entry = find(name);
    // The negated comparisons also turn away NaN sizes; unknown names draw nothing.
    if (!entry || !(rect.width() > 0) || !(rect.height() > 0)) return;
    const double side = std::min(rect.width(), rect.height());
    // A 40 × 20 rectangle at the origin gives side 20 and the square (10, 0, 20, 20).
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (entry->kind == Entry::Kind::path) {
        painter.fillPath(entry->path(square), color);
    } else {
        // Laid out at a fixed size and scaled, so any side comes out exact.
        constexpr int reference = 96;
        QFont font(glyphFamily());
        font.setPixelSize(reference);
        // No hinting, so outlines are not snapped to the 96-pixel grid and scale evenly.
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(font);
        const QString text(QChar(entry->codepoint));
        // At side 24 the scale is 0.25, so the 96-pixel glyph shrinks to 24.
        const double scale = side / reference;
        painter.translate(square.center());
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(color);
        const double advance = metrics.horizontalAdvance(text);
        // With the baseline at (ascent − descent) / 2, the band from ascent to descent is centred
        // on the square's middle, and shifting left by half the advance centres it across.
        painter.drawText(QPointF(-advance / 2, (metrics.ascent() - metrics.descent()) / 2), text);
    }
    painter.restore();
}

}  // namespace vornabel
