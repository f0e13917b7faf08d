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

class ConstellationPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY changed)
    // Mastered cells as objects with `row` and `col`.
    Q_PROPERTY(QVariantList mastered READ mastered WRITE setMastered NOTIFY changed)
    Q_PROPERTY(qreal cellWidth READ cellWidth WRITE setCellWidth NOTIFY changed)
    Q_PROPERTY(qreal cellHeight READ cellHeight WRITE setCellHeight NOTIFY changed)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY changed)
    Q_PROPERTY(int headerCells READ headerCells WRITE setHeaderCells NOTIFY changed)
    Q_PROPERTY(int firstFactor READ firstFactor WRITE setFirstFactor NOTIFY changed)

public:
    explicit ConstellationPainter(QQuickItem* parent = nullptr);

    [[nodiscard]] QString itemId() const { return itemId_; }
    void setItemId(const QString& v) { assign(itemId_, v, &ConstellationPainter::changed); }
    [[nodiscard]] QVariantList mastered() const { return mastered_; }
    void setMastered(const QVariantList& v) { assign(mastered_, v, &ConstellationPainter::changed); }
    [[nodiscard]] qreal cellWidth() const { return cellWidth_; }
    void setCellWidth(qreal v) { assign(cellWidth_, v, &ConstellationPainter::changed); }
    [[nodiscard]] qreal cellHeight() const { return cellHeight_; }
    void setCellHeight(qreal v) { assign(cellHeight_, v, &ConstellationPainter::changed); }
    [[nodiscard]] qreal gap() const { return gap_; }
    void setGap(qreal v) { assign(gap_, v, &ConstellationPainter::changed); }
    [[nodiscard]] int headerCells() const { return headerCells_; }
    void setHeaderCells(int v) { assign(headerCells_, v, &ConstellationPainter::changed); }
    [[nodiscard]] int firstFactor() const { return firstFactor_; }
    void setFirstFactor(int v) { assign(firstFactor_, v, &ConstellationPainter::changed); }

    // Entries that are not objects with whole `row` and `col` numbers are left out.
    [[nodiscard]] static std::set<StarMapCell> cells(const QVariantList& list);

signals:
    void changed();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    QString itemId_;
    QVariantList mastered_;
    qreal cellWidth_ = 0, cellHeight_ = 0, gap_ = 0;
    int headerCells_ = 0, firstFactor_ = 1;
};

class MasteredStarCellPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY changed)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY changed)
    Q_PROPERTY(int col READ col WRITE setCol NOTIFY changed)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(Weight fontWeight READ fontWeight WRITE setFontWeight NOTIFY changed)
    Q_PROPERTY(bool glows READ glows WRITE setGlows NOTIFY changed)

public:
    enum Weight { Regular, Medium, Semibold, Bold, Heavy, Black };
    Q_ENUM(Weight)

    explicit MasteredStarCellPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] QString itemId() const { return itemId_; }
    void setItemId(const QString& v) { assign(itemId_, v, &MasteredStarCellPainter::changed); }
    [[nodiscard]] int row() const { return row_; }
    void setRow(int v) { assign(row_, v, &MasteredStarCellPainter::changed); }
    [[nodiscard]] int col() const { return col_; }
    void setCol(int v) { assign(col_, v, &MasteredStarCellPainter::changed); }
    [[nodiscard]] QString number() const { return number_; }
    void setNumber(const QString& v) { assign(number_, v, &MasteredStarCellPainter::changed); }
    [[nodiscard]] qreal fontSize() const { return fontSize_; }
    void setFontSize(qreal v) { assign(fontSize_, v, &MasteredStarCellPainter::changed); }
    [[nodiscard]] Weight fontWeight() const { return fontWeight_; }
    void setFontWeight(Weight v) { assign(fontWeight_, v, &MasteredStarCellPainter::changed); }
    [[nodiscard]] bool glows() const { return glows_; }
    void setGlows(bool v) { assign(glows_, v, &MasteredStarCellPainter::changed); }

signals:
    void changed();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;

private:
    QString itemId_;
    int row_ = 1, col_ = 1;
    QString number_;
    qreal fontSize_ = 12;
    Weight fontWeight_ = Bold;
    bool glows_ = false;
};

class MasteredLegendPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY changed)
    Q_PROPERTY(QSizeF swatchSize READ swatchSize NOTIFY changed)

public:
    explicit MasteredLegendPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] QString itemId() const { return itemId_; }
    void setItemId(const QString& v) { assign(itemId_, v, &MasteredLegendPainter::changed); }
    [[nodiscard]] QSizeF swatchSize() const;

signals:
    void changed();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    QString itemId_;
};

class StarMapPreviewPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY changed)
    Q_PROPERTY(qreal previewWidth READ previewWidth WRITE setPreviewWidth NOTIFY changed)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(qreal gridSide READ gridSide NOTIFY changed)

public:
    explicit StarMapPreviewPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] QString itemId() const { return itemId_; }
    void setItemId(const QString& v) { assign(itemId_, v, &StarMapPreviewPainter::changed); }
    [[nodiscard]] qreal previewWidth() const { return previewWidth_; }
    void setPreviewWidth(qreal v) { assign(previewWidth_, v, &StarMapPreviewPainter::changed); }
    [[nodiscard]] int count() const { return count_; }
    void setCount(int v) { assign(count_, v, &StarMapPreviewPainter::changed); }
    [[nodiscard]] qreal gridSide() const;

signals:
    void changed();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    QString itemId_;
    qreal previewWidth_ = 0;
    int count_ = 3;
};

}  // namespace vornabel
