// The explorer's portrait for QML. The portrait's frame (size × size) is
// centred in the item, which is larger by `margin` on every side so the aura,
// the orbiting stars, the badge and the shadow have room.
#pragma once

#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "Vornabel/App/Platform/AnimationClock.hpp"
#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"
#include "Vornabel/App/Platform/AppEnvironment.hpp"

namespace vornabel {

class ExplorerPortraitItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ExplorerPortrait)
    Q_PROPERTY(QString explorer READ explorer WRITE setExplorer NOTIFY explorerChanged)
    Q_PROPERTY(int shineLevel READ shineLevel WRITE setShineLevel NOTIFY shineLevelChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool isStill READ isStill WRITE setIsStill NOTIFY isStillChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool showsBadge READ showsBadge WRITE setShowsBadge NOTIFY showsBadgeChanged)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius NOTIFY shadowRadiusChanged)
    Q_PROPERTY(qreal margin READ margin NOTIFY marginChanged)
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)

public:
    explicit ExplorerPortraitItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString explorer() const { return explorer_; }
    void setExplorer(const QString& explorer);
    [[nodiscard]] int shineLevel() const { return shineLevel_; }
    void setShineLevel(int level);
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal size);
    [[nodiscard]] bool isStill() const { return isStill_; }
    void setIsStill(bool still);
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    [[nodiscard]] bool showsBadge() const { return showsBadge_; }
    void setShowsBadge(bool shows);
    [[nodiscard]] qreal shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(qreal radius);
    [[nodiscard]] qreal margin() const;
    // Whether the item is asking for new frames.
    [[nodiscard]] bool isAnimating() const { return frames_.isActive(); }

    // The drawing this item shows (without its time).
    [[nodiscard]] ExplorerPortrait portrait() const;
    // Seconds since the moving layers were first shown; 0 at rest.
    [[nodiscard]] double elapsed() const;

    void paint(QPainter* painter) override;

signals:
    void explorerChanged();
    void shineLevelChanged();
    void sizeChanged();
    void isStillChanged();
    void reduceMotionChanged();
    void showsBadgeChanged();
    void shadowRadiusChanged();
    void marginChanged();
    void isAnimatingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void changed();
    void updateFrames();

    QString explorer_;
    int shineLevel_ = 0;
    qreal size_ = 0;
    bool isStill_ = false;
    bool reduceMotion_ = AppEnvironment::shared().reduceMotion();
    bool showsBadge_ = false;
    qreal shadowRadius_ = 0;
    PortraitShine shine_;
    QTimer frames_;
    std::optional<double> motionStart_;
};

}  // namespace vornabel
