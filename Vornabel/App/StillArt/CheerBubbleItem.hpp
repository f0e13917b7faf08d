// A cheer speech bubble for QML. Its implicit size is the whole phrase on one
// line with its padding; the bubble is drawn centred in the item, as wide as
// it needs or, when it shrinks to fit, no wider than the item.
#pragma once

#include <QColor>
#include <QString>

#include "Vornabel/App/StillArt/ArtItem.hpp"
#include "Vornabel/Art/Avatars/CheerBubble.hpp"

namespace vornabel {

class CheerBubbleItem : public ArtItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheerBubble)
    Q_PROPERTY(QString text MEMBER text_ READ text NOTIFY changed)
    Q_PROPERTY(bool isVictory MEMBER isVictory_ READ isVictory NOTIFY changed)
    // The avatar's side the bubble is made for.
    Q_PROPERTY(qreal size MEMBER size_ READ size NOTIFY changed)
    // The border's colour; unset (invalid) for none.
    Q_PROPERTY(QColor tint MEMBER tint_ READ tint RESET resetTint NOTIFY changed)
    Q_PROPERTY(bool shrinksToFit MEMBER shrinksToFit_ READ shrinksToFit NOTIFY changed)

public:
    explicit CheerBubbleItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    [[nodiscard]] bool isVictory() const { return isVictory_; }
    [[nodiscard]] qreal size() const { return size_; }
    [[nodiscard]] QColor tint() const { return tint_; }
    void resetTint();
    [[nodiscard]] bool shrinksToFit() const { return shrinksToFit_; }

    [[nodiscard]] CheerBubble bubble() const;
    // Where the bubble lies in a frame.
    [[nodiscard]] QRectF bubbleRect(const QRectF& frame) const;

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    void updateImplicitSize();

    QString text_;
    bool isVictory_ = false;
    qreal size_ = 0;
    QColor tint_;
    bool shrinksToFit_ = false;
};

}  // namespace vornabel
