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
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool isVictory READ isVictory WRITE setIsVictory NOTIFY changed)
    // The avatar's side the bubble is made for.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY changed)
    // The border's colour; unset (invalid) for none.
    Q_PROPERTY(QColor tint READ tint WRITE setTint RESET resetTint NOTIFY changed)
    Q_PROPERTY(bool shrinksToFit READ shrinksToFit WRITE setShrinksToFit NOTIFY changed)

public:
    explicit CheerBubbleItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString& v) { assign(text_, v, &CheerBubbleItem::changed); }
    [[nodiscard]] bool isVictory() const { return isVictory_; }
    void setIsVictory(bool v) { assign(isVictory_, v, &CheerBubbleItem::changed); }
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal v) { assign(size_, v, &CheerBubbleItem::changed); }
    [[nodiscard]] QColor tint() const { return tint_; }
    void setTint(const QColor& v) { assign(tint_, v, &CheerBubbleItem::changed); }
    void resetTint() { setTint(QColor()); }
    [[nodiscard]] bool shrinksToFit() const { return shrinksToFit_; }
    void setShrinksToFit(bool v) { assign(shrinksToFit_, v, &CheerBubbleItem::changed); }

    [[nodiscard]] CheerBubble bubble() const;
    // Where the bubble lies in a frame.
    [[nodiscard]] QRectF bubbleRect(const QRectF& frame) const;

signals:
    void changed();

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
