// The base of the painted art items: the art is drawn centred in its own frame
// (artWidth × artHeight) and may reach `overhang` beyond it, so a QML wrapper
// sizes the item to frame plus overhang and lays out by the frame alone. Art
// that stays inside its frame leaves the art size unset and fills the item.
#pragma once

#include <QPainter>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class ArtItem : public PaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal artWidth READ artWidth WRITE setArtWidth NOTIFY artChanged)
    Q_PROPERTY(qreal artHeight READ artHeight WRITE setArtHeight NOTIFY artChanged)
    Q_PROPERTY(qreal overhang READ overhang NOTIFY overhangChanged)

public:
    explicit ArtItem(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal artWidth() const { return artWidth_; }
    [[nodiscard]] qreal artHeight() const { return artHeight_; }
    void setArtWidth(qreal width);
    void setArtHeight(qreal height);
    [[nodiscard]] qreal overhang() const { return overhang_; }

    void paint(QPainter* painter) override;

signals:
    void artChanged();
    void overhangChanged();

protected:
    // The art's frame, centred in the item; the whole item while no art size is set.
    [[nodiscard]] QRectF artFrame() const;
    // Recomputes the overhang and repaints; subclasses call it when a property changes.
    void refresh();
    virtual void paintArt(QPainter& painter, const QRectF& frame) = 0;
    [[nodiscard]] virtual qreal computeOverhang() const { return 0; }

    // Sets a property's field and refreshes when it changed.
    template <typename Derived, typename T>
    void assign(T& field, const T& value, void (Derived::*changed)()) {
        if (field == value) return;
        field = value;
        emit(static_cast<Derived*>(this)->*changed)();
        refresh();
    }

private:
    qreal artWidth_ = 0;
    qreal artHeight_ = 0;
    qreal overhang_ = 0;
};

}  // namespace vornabel
