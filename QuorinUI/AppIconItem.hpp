// An app's icon (or its glow) from the shared icon cache, scaled to fill. A
// cached icon shows at once; otherwise the item asks the cache and reports
// the late arrival so the page can fade it in.
#pragma once

#include <QImage>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "QuorinUI/AppIconRendering.hpp"

namespace quorin {

class AppIconCache;

class AppIconItem : public vornabel::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool glow READ glow WRITE setGlow NOTIFY glowChanged)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius_ NOTIFY shapeChanged)
    // Full at the top, 35 % at 45 % of the height, gone at the bottom.
    Q_PROPERTY(bool washMask MEMBER washMask_ NOTIFY shapeChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasGlow READ hasGlow NOTIFY imageChanged)
    Q_PROPERTY(bool arrivedLate READ arrivedLate NOTIFY imageChanged)

public:
    explicit AppIconItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString url() const { return url_; }
    void setUrl(const QString& url);
    [[nodiscard]] bool glow() const { return glow_; }
    void setGlow(bool glow);
    [[nodiscard]] bool hasImage() const { return !icon_.image.isNull(); }
    [[nodiscard]] bool hasGlow() const { return !icon_.glow.isNull(); }
    [[nodiscard]] bool arrivedLate() const { return arrivedLate_; }

    // Tests point items at a cache of their own.
    static void setCache(AppIconCache* cache);

    void paint(QPainter* painter) override;

signals:
    void urlChanged();
    void glowChanged();
    void imageChanged();
    void shapeChanged();

protected:
    void componentComplete() override;

private:
    void lookUp();
    QString url_;
    bool glow_ = false;
    AppIcon icon_;
    bool arrivedLate_ = false;
    int generation_ = 0;
    qreal cornerRadius_ = 0;
    bool washMask_ = false;
};

}  // namespace quorin
