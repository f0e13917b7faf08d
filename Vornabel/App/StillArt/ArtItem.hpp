// The base of the painted art items: the art is drawn centred in its own frame
// (artWidth × artHeight) and may reach `overhang` beyond it, so a QML wrapper
// sizes the item to frame plus overhang and lays out by the frame alone. Art
// that stays inside its frame leaves the art size unset and fills the item.
// Items declare what they draw from as `MEMBER … NOTIFY changed` properties;
// every `changed` recomputes the overhang and repaints.
#pragma once

#include <QPainter>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QRectF>
#include <initializer_list>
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
    // A property the art is drawn from changed.
    void changed();

protected:
    // The art's frame, centred in the item; the whole item while no art size is set.
    [[nodiscard]] QRectF artFrame() const;
    // Recomputes the overhang and repaints.
    void refresh();
    virtual void paintArt(QPainter& painter, const QRectF& frame) = 0;
    [[nodiscard]] virtual qreal computeOverhang() const { return 0; }
    // Refreshes on each of an item's own property signals, for items whose properties keep their own.
    template <typename Derived>
    void refreshOn(std::initializer_list<void (Derived::*)()> signalList) {
        for (auto signal : signalList) connect(static_cast<Derived*>(this), signal, this, &ArtItem::refresh);
    }

private:
    qreal artWidth_ = 0;
    qreal artHeight_ = 0;
    qreal overhang_ = 0;
};

}  // namespace vornabel
