// The star map's painted pieces: the constellation over a grid, a mastered
// cell, the legend swatch and the shop's miniature map.
#pragma once

#include <QString>
#include <QVariantList>
#include <set>

#include "Vornabel/App/StillArt/ArtItem.hpp"
#include "Vornabel/Model/Looks/StarMapLook.hpp"

namespace vornabel {

// The look of a star-map item; an item without a star-map style gives the standard look.
[[nodiscard]] StarMapLook starMapLookOf(const QString& itemId);

// Draws the constellation over a grid whose geometry comes from cellWidth, cellHeight, gap,
// headerCells and firstFactor. Every property shares the single `changed` signal.
class ConstellationPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId_ NOTIFY changed)
    // Mastered cells as objects with `row` and `col`.
    Q_PROPERTY(QVariantList mastered MEMBER mastered_ NOTIFY changed)
    Q_PROPERTY(qreal cellWidth MEMBER cellWidth_ NOTIFY changed)
    Q_PROPERTY(qreal cellHeight MEMBER cellHeight_ NOTIFY changed)
    Q_PROPERTY(qreal gap MEMBER gap_ NOTIFY changed)
    Q_PROPERTY(int headerCells MEMBER headerCells_ NOTIFY changed)
    Q_PROPERTY(int firstFactor MEMBER firstFactor_ NOTIFY changed)

public:
    explicit ConstellationPainter(QQuickItem* parent = nullptr);

    // Entries that are not objects with whole `row` and `col` numbers are left out.
    [[nodiscard]] static std::set<StarMapCell> cells(const QVariantList& list);

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    QString itemId_;
    QVariantList mastered_;
    // All sizes start at 0 until QML sets them.
    qreal cellWidth_ = 0, cellHeight_ = 0, gap_ = 0;
    // firstFactor defaults to 1, headerCells to 0.
    int headerCells_ = 0, firstFactor_ = 1;
};

// One mastered cell of the star map, showing its number in the rounded font at fontSize and
// fontWeight, optionally glowing.
class MasteredStarCellPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId_ NOTIFY changed)
    Q_PROPERTY(int row MEMBER row_ NOTIFY changed)
    Q_PROPERTY(int col MEMBER col_ NOTIFY changed)
    Q_PROPERTY(QString number MEMBER number_ NOTIFY changed)
    Q_PROPERTY(qreal fontSize MEMBER fontSize_ NOTIFY changed)
    Q_PROPERTY(Weight fontWeight MEMBER fontWeight_ NOTIFY changed)
    Q_PROPERTY(bool glows MEMBER glows_ NOTIFY changed)

public:
    // Must keep the same order as RoundedFont::Weight, because the .cpp casts this enum to that
    // one by value.
    enum Weight { Regular, Medium, Semibold, Bold, Heavy, Black };
    Q_ENUM(Weight)

    explicit MasteredStarCellPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;

private:
    QString itemId_;
    // Row and column start at 1, not 0.
    int row_ = 1, col_ = 1;
    QString number_;
    qreal fontSize_ = 12;
    Weight fontWeight_ = Bold;
    bool glows_ = false;
};

// The legend's mastered swatch. swatchSize is read-only and recomputed from itemId each time it is
// read, so QML can size the item to fit it.
class MasteredLegendPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId_ NOTIFY changed)
    Q_PROPERTY(QSizeF swatchSize READ swatchSize NOTIFY changed)

public:
    explicit MasteredLegendPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] QSizeF swatchSize() const;

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    QString itemId_;
};

// The shop's miniature map, count cells across within previewWidth. gridSide gives QML the
// resulting grid width so it can lay the preview out.
class StarMapPreviewPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId_ NOTIFY changed)
    Q_PROPERTY(qreal previewWidth MEMBER previewWidth_ NOTIFY changed)
    Q_PROPERTY(int count MEMBER count_ NOTIFY changed)
    Q_PROPERTY(qreal gridSide READ gridSide NOTIFY changed)

public:
    explicit StarMapPreviewPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] qreal gridSide() const;

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    QString itemId_;
    qreal previewWidth_ = 0;
    // Defaults to a 3-cell preview.
    int count_ = 3;
};

}  // namespace vornabel
