/*
 * Lays out a count × count grid of equal square cells that fits the width, centres it in the
 * frame, and labels each cell with the product of its row and column factors, both starting at 3.
 * A fixed four-by-four pattern decides which cells show as mastered, learning or not yet. Mastered
 * cells are drawn by MasteredStarCell in the previewed look, and the constellation look adds its
 * overlay over the mastered set. cellSide is the one source of size; every other measure comes
 * from it.
 */
#include "Vornabel/Art/StarMap/StarMapPreview.hpp"

#include <QPainterPath>
#include <cmath>

#include "Vornabel/Art/StarMap/ConstellationOverlay.hpp"
#include "Vornabel/Art/StarMap/MasteredStarCell.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/RoundedFont.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

namespace {

constexpr StarMapPreview::Kind M = StarMapPreview::Kind::mastered;
constexpr StarMapPreview::Kind L = StarMapPreview::Kind::learning;
constexpr StarMapPreview::Kind N = StarMapPreview::Kind::notYet;

// Indexed [row][column] by grid position, not by factor.
constexpr StarMapPreview::Kind pattern[4][4] = {
    {M, M, M, L},
    {M, M, N, M},
    {M, L, M, M},
    {N, M, M, N},
};

void plainCell(QPainter& painter, const QRectF& r, const QColor& ground, const QString& number, double points,
               const QColor& ink) {
    QPainterPath shape;
    shape.addRoundedRect(r, MasteredStarCell::cornerRadius, MasteredStarCell::cornerRadius);
    painter.fillPath(shape, ground);
    const QSizeF box = RoundedFont::lineSize(number, points, RoundedFont::Weight::bold);
    RoundedFont::drawLine(painter, r.center() - QPointF(box.width() / 2, box.height() / 2), number, points,
                          RoundedFont::Weight::bold, ink);
}

}  // namespace

// The double modulo keeps negative positions in 0–3: r = -1 gives ((-1 % 4) + 4) % 4 = 3.
StarMapPreview::Kind StarMapPreview::kind(int r, int c) { return pattern[((r % 4) + 4) % 4][((c % 4) + 4) % 4]; }

double StarMapPreview::cellSide() const {
    if (count < 1) return 0;
    // With width 100 and count 4, (100 − 6) / 4 = 23.5 is floored to 23, so the grid is 98 wide
    // and fontPoints gives round(9.66) = 10.
    return std::floor((width - gap * (count - 1)) / count);
}

double StarMapPreview::fontPoints() const { return std::round(0.42 * cellSide()); }

std::set<StarMapCell> StarMapPreview::mastered() const {
    std::set<StarMapCell> result;
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < count; ++c)
            if (kind(r, c) == Kind::mastered) result.insert({firstFactor + r, firstFactor + c});
    return result;
}

QSizeF StarMapPreview::gridSize() const {
    const double cell = cellSide();
    if (!(cell > 0)) return {0, 0};
    const double side = cell * count + gap * (count - 1);
    return {side, side};
}

QRectF StarMapPreview::cellRect(int r, int c, QPointF origin) const {
    const double cell = cellSide();
    return {origin.x() + (cell + gap) * c, origin.y() + (cell + gap) * r, cell, cell};
}

void StarMapPreview::paint(QPainter& painter, const QRectF& frame) const {
    const double cell = cellSide();
    if (!(cell > 0)) return;
    const QSizeF grid = gridSize();
    const QPointF origin(frame.center().x() - grid.width() / 2, frame.center().y() - grid.height() / 2);
    const double points = fontPoints();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < count; ++c) {
            const QRectF rect = cellRect(r, c, origin);
            const int row = firstFactor + r, col = firstFactor + c;
            const QString number = QString::number(row * col);
            switch (kind(r, c)) {
                case Kind::mastered:
                    // The lit style bypasses MasteredStarCell here and draws a mint cell with
                    // litInkColor as the ink.
                    if (look.style.kind == StarMapLook::Kind::lit)
                        plainCell(painter, rect, Palette::mint, number, points, toQColor(litInkColor()));
                    else
                        MasteredStarCell{look, row, col, number, rect.size(), {points, RoundedFont::Weight::bold}, false}
                            .paint(painter, rect);
                    break;
                case Kind::learning:
                    plainCell(painter, rect, Palette::amber, number, points, QColor(0x3A, 0x1D, 0x00));
                    break;
                case Kind::notYet:
                    plainCell(painter, rect, QColor(255, 255, 255, 18), number, points, Palette::foregroundFaint);
                    break;
            }
        }
    }
    if (look.style.kind == StarMapLook::Kind::constellation)
        ConstellationOverlay{look, mastered(), QSizeF(cell, cell), gap, 0, firstFactor}.paint(painter, origin);
    painter.restore();
}

}  // namespace vornabel
