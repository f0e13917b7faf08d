// The explorer's avatar ring of a look, painted, with the Shine moving while it is shown.
#pragma once

#include <QTimer>
#include <optional>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/StillArt/ArtItem.hpp"
#include "Vornabel/Art/Avatars/AvatarRing.hpp"
#include "Vornabel/App/Platform/AppEnvironment.hpp"

namespace vornabel {

class AvatarRingPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vornabel::LookValue look MEMBER look_ READ look NOTIFY lookChanged)
    Q_PROPERTY(bool isStill MEMBER isStill_ NOTIFY isStillChanged)
    Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)

public:
    explicit AvatarRingPainter(QQuickItem* parent = nullptr);

    [[nodiscard]] LookValue look() const { return look_; }
    // Whether the item is asking for new frames.
    [[nodiscard]] bool isAnimating() const { return frames_.isActive(); }

    // The ring at a side.
    [[nodiscard]] AvatarRing ring(double size) const;

signals:
    void lookChanged();
    void isStillChanged();
    void reduceMotionChanged();
    void isAnimatingChanged();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void updateFrames();
    [[nodiscard]] double elapsed() const;

    LookValue look_;
    bool isStill_ = false;
    bool reduceMotion_ = AppEnvironment::shared().reduceMotion();
    QTimer frames_;
    std::optional<double> motionStart_;
};

}  // namespace vornabel
