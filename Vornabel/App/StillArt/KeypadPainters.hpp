// Painted keypad keys in the theme of a keypad item over a backdrop item.
#pragma once

#include <QString>
#include <QStringList>

#include "Vornabel/App/StillArt/ArtItem.hpp"
#include "Vornabel/Model/Looks/KeypadTheme.hpp"

namespace vornabel {

[[nodiscard]] KeypadTheme keypadThemeOf(const QString& keypadItemId, const QString& backdropItemId);

class ThemedKeyPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keypadItemId READ keypadItemId WRITE setKeypadItemId NOTIFY changed)
    Q_PROPERTY(QString backdropItemId READ backdropItemId WRITE setBackdropItemId NOTIFY changed)
    Q_PROPERTY(Role role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY changed)
    Q_PROPERTY(bool keyEnabled READ keyEnabled WRITE setKeyEnabled NOTIFY changed)
    Q_PROPERTY(qreal keyHeight READ keyHeight WRITE setKeyHeight NOTIFY changed)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(qreal textSize READ textSize WRITE setTextSize NOTIFY changed)
    Q_PROPERTY(bool heavyText READ heavyText WRITE setHeavyText NOTIFY changed)

public:
    enum Role { Digit, Delete, Submit };
    Q_ENUM(Role)

    explicit ThemedKeyPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] QString keypadItemId() const { return keypadItemId_; }
    void setKeypadItemId(const QString& v) { assign(keypadItemId_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] QString backdropItemId() const { return backdropItemId_; }
    void setBackdropItemId(const QString& v) { assign(backdropItemId_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] Role role() const { return role_; }
    void setRole(Role v) { assign(role_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] bool pressed() const { return pressed_; }
    void setPressed(bool v) { assign(pressed_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] bool keyEnabled() const { return keyEnabled_; }
    void setKeyEnabled(bool v) { assign(keyEnabled_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] qreal keyHeight() const { return keyHeight_; }
    void setKeyHeight(qreal v) { assign(keyHeight_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal v) { assign(cornerRadius_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString& v) { assign(text_, v, &ThemedKeyPainter::changed); }
    [[nodiscard]] qreal textSize() const { return textSize_; }
    void setTextSize(qreal v) { assign(textSize_, v, &ThemedKeyPainter::changed); }
    // Black weight when true, bold otherwise.
    [[nodiscard]] bool heavyText() const { return heavyText_; }
    void setHeavyText(bool v) { assign(heavyText_, v, &ThemedKeyPainter::changed); }

signals:
    void changed();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;

private:
    QString keypadItemId_, backdropItemId_;
    Role role_ = Digit;
    bool pressed_ = false, keyEnabled_ = true;
    qreal keyHeight_ = 44, cornerRadius_ = 10;
    QString text_;
    qreal textSize_ = 20;
    bool heavyText_ = true;
};

class KeypadRowPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keypadItemId READ keypadItemId WRITE setKeypadItemId NOTIFY changed)
    Q_PROPERTY(QString backdropItemId READ backdropItemId WRITE setBackdropItemId NOTIFY changed)
    Q_PROPERTY(QStringList keys READ keys WRITE setKeys NOTIFY changed)
    Q_PROPERTY(qreal rowWidth READ rowWidth WRITE setRowWidth NOTIFY changed)
    Q_PROPERTY(qreal keyHeight READ keyHeight NOTIFY changed)

public:
    explicit KeypadRowPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] QString keypadItemId() const { return keypadItemId_; }
    void setKeypadItemId(const QString& v) { assign(keypadItemId_, v, &KeypadRowPainter::changed); }
    [[nodiscard]] QString backdropItemId() const { return backdropItemId_; }
    void setBackdropItemId(const QString& v) { assign(backdropItemId_, v, &KeypadRowPainter::changed); }
    [[nodiscard]] QStringList keys() const { return keys_; }
    void setKeys(const QStringList& v) { assign(keys_, v, &KeypadRowPainter::changed); }
    [[nodiscard]] qreal rowWidth() const { return rowWidth_; }
    void setRowWidth(qreal v) { assign(rowWidth_, v, &KeypadRowPainter::changed); }
    [[nodiscard]] qreal keyHeight() const;

signals:
    void changed();

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;

private:
    QString keypadItemId_, backdropItemId_;
    QStringList keys_;
    qreal rowWidth_ = 0;
};

}  // namespace vornabel
