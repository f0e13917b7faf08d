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
    Q_PROPERTY(vornabel::LookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(bool isStill READ isStill WRITE setIsStill NOTIFY isStillChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)

public:
    explicit AvatarRingPainter(QQuickItem* parent = nullptr);

    [[nodiscard]] LookValue look() const { return look_; }
    void setLook(const LookValue& look) { assign(look_, look, &AvatarRingPainter::lookChanged); }
    [[nodiscard]] bool isStill() const { return isStill_; }
    void setIsStill(bool still) { assign(isStill_, still, &AvatarRingPainter::isStillChanged); }
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce) { assign(reduceMotion_, reduce, &AvatarRingPainter::reduceMotionChanged); }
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
