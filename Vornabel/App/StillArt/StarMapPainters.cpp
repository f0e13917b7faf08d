/*
 * Backs the star-map QML items. Each painter turns its properties into a StarMapLook through
 * starMapLookOf and then builds a fresh art value (overlay, cell, legend swatch or preview) on
 * each call to measure or paint. starMapLookOf falls back to the standard look when the
 * starmap-slot item has no style. ConstellationPainter also turns QML's loose list of cell objects
 * into a set of StarMapCell.
 */
#include "Vornabel/App/StillArt/StarMapPainters.hpp"

#include <QVariantMap>
#include <cmath>

#include "Vornabel/App/StillArt/CatalogItems.hpp"
#include "Vornabel/Art/StarMap/ConstellationOverlay.hpp"
#include "Vornabel/Art/StarMap/MasteredStarCell.hpp"
#include "Vornabel/Art/StarMap/StarMapPreview.hpp"

namespace vornabel {

StarMapLook starMapLookOf(const QString& itemId) {
    if (auto look = StarMapLook::from(CatalogItems::item(itemId, ShopSlot::starmap))) return *look;
    return StarMapLook::standard();
}

ConstellationPainter::ConstellationPainter(QQuickItem* parent) : ArtItem(parent) {
    // Clicks pass through to the cells below.
    setAcceptedMouseButtons(Qt::NoButton);
}

std::set<StarMapCell> ConstellationPainter::cells(const QVariantList& list) {
    std::set<StarMapCell> result;
    const auto whole = [](const QVariant& v, std::int64_t& out) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d) || d != std::floor(d) || std::abs(d) > 1e9) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    };
    // An entry that is not a map becomes an empty map and is dropped. Duplicate cells collapse
    // into one inside the set.
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        StarMapCell cell;
        if (whole(map.value(QStringLiteral("row")), cell.row) && whole(map.value(QStringLiteral("col")), cell.col))
            result.insert(cell);
    }
    return result;
}

void ConstellationPainter::paintArt(QPainter& painter, const QRectF& frame) {
    ConstellationOverlay{starMapLookOf(itemId_), cells(mastered_), QSizeF(cellWidth_, cellHeight_), gap_,
                         headerCells_, firstFactor_}
        .paint(painter, frame.topLeft());
}

namespace {

// The weight is cast directly from the QML enum to RoundedFont::Weight, so the two enums must list
// their weights in the same order.
MasteredStarCell cellOf(const StarMapLook& look, int row, int col, const QString& number, QSizeF size, double points,
                        int weight, bool glows) {
    return {look, row, col, number, size, {points, static_cast<RoundedFont::Weight>(weight)}, glows};
}

}  // namespace

qreal MasteredStarCellPainter::computeOverhang() const {
    // Measured at the item's own art size, whereas paintArt uses the frame's size.
    return cellOf(starMapLookOf(itemId_), row_, col_, number_, QSizeF(artWidth(), artHeight()), fontSize_, fontWeight_,
                  glows_)
        .overhang();
}

void MasteredStarCellPainter::paintArt(QPainter& painter, const QRectF& frame) {
    cellOf(starMapLookOf(itemId_), row_, col_, number_, frame.size(), fontSize_, fontWeight_, glows_)
        .paint(painter, frame);
}

QSizeF MasteredLegendPainter::swatchSize() const { return MasteredLegendSwatch{starMapLookOf(itemId_)}.swatchSize(); }

void MasteredLegendPainter::paintArt(QPainter& painter, const QRectF& frame) {
    MasteredLegendSwatch{starMapLookOf(itemId_)}.paint(painter, frame);
}

qreal StarMapPreviewPainter::gridSide() const {
    return StarMapPreview{starMapLookOf(itemId_), previewWidth_, count_}.gridSize().width();
}

void StarMapPreviewPainter::paintArt(QPainter& painter, const QRectF& frame) {
    StarMapPreview{starMapLookOf(itemId_), previewWidth_, count_}.paint(painter, frame);
}

}  // namespace vornabel
