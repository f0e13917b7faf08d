// The planet of a catalogue item, painted; PlanetArt.qml lays it out by its side.
#pragma once

#include <QString>

#include "Vornabel/App/StillArt/ArtItem.hpp"

namespace vornabel {

class PlanetPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId_ NOTIFY itemIdChanged)
    Q_PROPERTY(bool glows MEMBER glows_ NOTIFY glowsChanged)

public:
    explicit PlanetPainter(QQuickItem* parent = nullptr);

signals:
    void itemIdChanged();
    void glowsChanged();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;

private:
    QString itemId_;
    bool glows_ = true;
};

}  // namespace vornabel
