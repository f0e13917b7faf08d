// The base of the game's painted items. The software scene graph keeps the backing
// image of every painted item twice (the node's and its texture's), shown or not;
// a painted item keeps none while it is hidden (on a page under the top of the stack)
// or has nothing to draw.
#pragma once

#include <QQuickPaintedItem>

namespace vornabel {

class PaintedItem : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit PaintedItem(QQuickItem* parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    // An item that draws nothing now (a celebration at rest) keeps no image either.
    void setDrawsNothing(bool nothing);

private:
    void fitImage();
    bool drawsNothing_ = false;
};

}  // namespace vornabel
