// The planet of a catalogue item, painted; PlanetArt.qml lays it out by its side.
#pragma once

#include <QString>

#include "Vornabel/App/StillArt/ArtItem.hpp"

namespace vornabel {

class PlanetPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(bool glows READ glows WRITE setGlows NOTIFY glowsChanged)

public:
    explicit PlanetPainter(QQuickItem* parent = nullptr);

    [[nodiscard]] QString itemId() const { return itemId_; }
    void setItemId(const QString& id) { assign(itemId_, id, &PlanetPainter::itemIdChanged); }
    [[nodiscard]] bool glows() const { return glows_; }
    void setGlows(bool glows) { assign(glows_, glows, &PlanetPainter::glowsChanged); }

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
