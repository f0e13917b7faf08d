// The glow disc of a ring item, filling the item.
#pragma once

#include <QString>

#include "Vornabel/App/StillArt/ArtItem.hpp"

namespace vornabel {

// QML item for a ring's glow. glowColor has no signal of its own and reuses itemIdChanged, so
// bindings to it update whenever the item changes.
class RingGlowPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId_ NOTIFY itemIdChanged)
    Q_PROPERTY(QColor glowColor READ glowColor NOTIFY itemIdChanged)

public:
    explicit RingGlowPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {
        // itemIdChanged is the only signal registered, because itemId is the only writable
        // property.
        refreshOn<RingGlowPainter>({&RingGlowPainter::itemIdChanged});
    }

    [[nodiscard]] QColor glowColor() const;

signals:
    void itemIdChanged();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    QString itemId_;
};

}  // namespace vornabel
