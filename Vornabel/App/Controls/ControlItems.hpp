// Items of the shared control kit that QML cannot express alone: the chip
// layout, the coin glyph, a soft shadow and the grown-ups' question.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QObject>
#include <QQuickItem>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/Model/GrownUps/ParentGate.hpp"

namespace vornabel {

// Lays its children out in wrapping rows at their implicit sizes. Its implicit
// height follows its width; without a width all children share one row.
class ChipFlowItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChipFlow)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(bool isCentered READ isCentered WRITE setCentered NOTIFY isCenteredChanged)

public:
    explicit ChipFlowItem(QQuickItem* parent = nullptr);
    [[nodiscard]] double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    [[nodiscard]] bool isCentered() const { return centered_; }
    void setCentered(bool centered);

signals:
    void spacingChanged();
    void isCenteredChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem* child);
    double spacing_ = 8;
    bool centered_ = false;
};

// A glass surface: a capsule, circle or rounded rectangle with a flat or
// diagonal gradient fill and an outline drawn inside its edge.
class SurfaceShapeItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SurfaceShape)
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY changed)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY changed)
    // Two or more colours replace the fill with a gradient from top-leading to bottom-trailing.
    Q_PROPERTY(QList<QColor> gradient READ gradient WRITE setGradient NOTIFY changed)
    Q_PROPERTY(QColor stroke READ stroke WRITE setStroke NOTIFY changed)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)
    // Dashes and gaps in stroke widths, as a pen takes them; empty for a solid outline.
    Q_PROPERTY(QList<qreal> dashPattern MEMBER dashPattern_ NOTIFY changed)

public:
    enum Shape { Capsule, Circle, RoundedRectangle };
    Q_ENUM(Shape)

    explicit SurfaceShapeItem(QQuickItem* parent = nullptr);
    [[nodiscard]] Shape shape() const { return shape_; }
    void setShape(Shape s);
    [[nodiscard]] double cornerRadius() const { return corner_; }
    void setCornerRadius(double r);
    [[nodiscard]] QColor fill() const { return fill_; }
    void setFill(const QColor& c);
    [[nodiscard]] QList<QColor> gradient() const { return gradient_; }
    void setGradient(const QList<QColor>& g);
    [[nodiscard]] QColor stroke() const { return stroke_; }
    void setStroke(const QColor& c);
    [[nodiscard]] double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    [[nodiscard]] QPainterPath outline(const QRectF& rect) const;
    Shape shape_ = Capsule;
    double corner_ = 0;
    QColor fill_ = Qt::transparent;
    QList<QColor> gradient_;
    QColor stroke_ = Qt::transparent;
    double strokeWidth_ = 1;
    QList<qreal> dashPattern_;
};

class CoinGlyphItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CoinGlyph)

public:
    explicit CoinGlyphItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

// A blurred rounded shape under a control: the hero button's glow and the text field's pulse.
class SoftShadowItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftShadow)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY changed)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    // The glow of an outline only: a translucent surface casts almost nothing inside.
    Q_PROPERTY(bool hollow READ hollow WRITE setHollow NOTIFY changed)

public:
    explicit SoftShadowItem(QQuickItem* parent = nullptr);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& c);
    [[nodiscard]] double blur() const { return blur_; }
    void setBlur(double b);
    [[nodiscard]] double cornerRadius() const { return corner_; }
    void setCornerRadius(double r);
    [[nodiscard]] bool hollow() const { return hollow_; }
    void setHollow(bool h);
    void paint(QPainter* painter) override;
    void componentComplete() override;
    // How often the rings were laid out and filled, rather than copied from the last drawing.
    [[nodiscard]] int freshDrawings() const { return freshDrawings_; }

signals:
    void changed();

private:
    bool hollow_ = false;
    QColor color_ = Qt::transparent;
    double blur_ = 8;
    double corner_ = 0;
    int freshDrawings_ = 0;
    // A glow that comes and goes (it has been fully transparent) keeps its last drawing
    // and what it was drawn from, so showing it again as it was is a copy.
    void drawRings(QPainter* painter) const;
    struct Drawn {
        QSizeF size;
        qreal pixelRatio = 0;
        QColor color;
        double blur = 0, corner = 0;
        bool hollow = false;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    bool comesAndGoes_ = false;
    Drawn keptFrom_;
    QImage kept_;
};

// The grown-ups' question and the two alerts around it. The caller asks; the
// model draws a fresh question each time and reports passed, failed or cancelled.
class ParentGateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY changed)
    Q_PROPERTY(bool isShowingFailure READ isShowingFailure NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY changed)

public:
    explicit ParentGateModel(QObject* parent = nullptr);

    [[nodiscard]] bool isPresented() const { return prompt_.isPresented; }
    [[nodiscard]] bool isShowingFailure() const { return prompt_.isShowingFailure; }
    [[nodiscard]] QString question() const;
    [[nodiscard]] QString input() const { return QString::fromStdString(prompt_.input); }
    void setInput(const QString& text);
    // Tests: ask with a known question.
    void presentGate(std::optional<ParentGate> gate);

    Q_INVOKABLE void ask();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void acknowledgeFailure();

signals:
    void changed();
    void passed();
    void failed();
    void cancelled();

private:
    ParentGatePrompt prompt_;
};

}  // namespace vornabel
