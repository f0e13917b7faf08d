/*
 * Draws a planet into a square of side size centred in the given frame. paint() skips a
 * non-positive size or a look with no colours. It then draws the shape straight, or, when the glow
 * has colour, draws it into an ArtLayer widened by overhang() and shadowed with the glow.
 * paintShape() layers the far ring half, the body or disc, the surface markings and the near ring
 * half, so the ring seems to pass behind the planet and in front of it. Colours come from the
 * look's list through firstColor, secondColor and thirdColor, which fall back when the list is
 * short.
 */
#include "Vornabel/Art/Scenery/PlanetArt.hpp"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

#include "Vornabel/Art/Support/ArtLayer.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"

namespace vornabel {

using PlanetStyle = PlanetLook::Style;

const std::array<std::vector<QPointF>, 3> PlanetArt::continents{{
    {{0.18, 0.28}, {0.40, 0.18}, {0.52, 0.30}, {0.44, 0.46}, {0.30, 0.50}, {0.22, 0.62}, {0.10, 0.50}},
    {{0.60, 0.55}, {0.78, 0.48}, {0.92, 0.60}, {0.82, 0.78}, {0.64, 0.82}, {0.56, 0.70}},
    {{0.62, 0.14}, {0.74, 0.12}, {0.80, 0.24}, {0.68, 0.28}},
}};

const std::array<PlanetArt::Crater, 5> PlanetArt::craters{{
    {0.32, 0.34, 0.12},
    {0.64, 0.28, 0.08},
    {0.60, 0.64, 0.14},
    {0.28, 0.70, 0.07},
    {0.82, 0.48, 0.06},
}};

const std::array<std::vector<QPointF>, 4> PlanetArt::cracks{{
    {{0.10, 0.35}, {0.30, 0.42}, {0.42, 0.30}, {0.62, 0.40}, {0.90, 0.30}},
    {{0.42, 0.30}, {0.50, 0.12}},
    {{0.30, 0.42}, {0.36, 0.66}, {0.55, 0.72}, {0.70, 0.92}},
    {{0.62, 0.40}, {0.72, 0.60}, {0.92, 0.66}},
}};

PlanetArt PlanetArt::forItem(const ShopItem& item, double size, bool glows) {
    return {PlanetLook::from(item), size, glows};
}

QColor PlanetArt::firstColor() const {
    // An empty list yields transparent rather than reading past the list; paint() already stops
    // for that case.
    return look.colors.empty() ? QColor(Qt::transparent) : toQColor(look.colors.front());
}

QColor PlanetArt::secondColor() const {
    return look.colors.size() >= 2 ? toQColor(look.colors[1]) : firstColor();
}

QColor PlanetArt::thirdColor() const {
    // With two colours the third falls back to the last, which is the second; with one colour, all
    // three are that one.
    if (look.colors.size() >= 3) return toQColor(look.colors[2]);
    return look.colors.empty() ? QColor(Qt::transparent) : toQColor(look.colors.back());
}

bool PlanetArt::hasRing() const { return look.style == PlanetStyle::ringed || look.style == PlanetStyle::blackhole; }

PlanetArt::BodyGradient PlanetArt::bodyGradient() const {
    // The classic body's gradient reaches 0.55 / 0.72 of the side, so at size 72 it is 55 points;
    // other styles reach 0.72 size, 51.84 points.
    if (look.style == PlanetStyle::classic) return {{0.35, 0.35}, 0.55 * size / 0.72};
    return {{0.35, 0.33}, 0.72 * size};
}

QColor PlanetArt::glowColor() const {
    switch (look.style) {
        case PlanetStyle::classic: return Palette::orange;
        case PlanetStyle::ringed: return firstColor();
        case PlanetStyle::blackhole: return secondColor();
        case PlanetStyle::cracks: return thirdColor();
        default: return firstColor();
    }
}

double PlanetArt::glowOpacity() const {
    switch (look.style) {
        case PlanetStyle::classic: return 0.6;
        case PlanetStyle::ringed: return 0.45;
        case PlanetStyle::blackhole: return 0.7;
        default: return 0.5;
    }
}

PlanetArt::Glow PlanetArt::glow() const {
    // Classic and black hole glows spread with radius 8, others with 7. With glows off the opacity
    // is zero, which paint() reads as no glow.
    const double radius = (look.style == PlanetStyle::classic || look.style == PlanetStyle::blackhole) ? 8 : 7;
    return {Palette::withOpacity(glowColor(), glows ? glowOpacity() : 0.0), radius};
}

QRectF PlanetArt::ringRect(const QRectF& frame) const {
    const QPointF c = frame.center();
    // At size 40 the ellipse is 70 × 20 points about the centre.
    return {c.x() - 0.875 * size, c.y() - 0.25 * size, 1.75 * size, 0.5 * size};
}

double PlanetArt::ringWidth() const {
    // Black hole rings are thicker, 0.16 of the side against 0.1, and never under 1.2 points.
    return std::max((look.style == PlanetStyle::blackhole ? 0.16 : 0.1) * size, 1.2);
}

QPainterPath PlanetArt::ringHalf(const QRectF& frame, bool near) const {
    const QRectF r = ringRect(frame);
    QPainterPath path;
    // Qt's arc angles run anticlockwise on screen; negative sweeps run clockwise.
    const double start = near ? 0 : 180;
    path.arcMoveTo(r, start);
    path.arcTo(r, start, -180);
    return path;
}

double PlanetArt::discBorderWidth() const { return std::max(0.06 * size, 1.0); }

double PlanetArt::surfaceLineWidth(PlanetStyle style, double w) {
    switch (style) {
        case PlanetStyle::craters: return std::max(0.025 * w, 0.6);
        case PlanetStyle::plain: return std::max(0.07 * w, 0.8);
        case PlanetStyle::swirl: return std::max(0.1 * w, 1.0);
        case PlanetStyle::cracks: return std::max(0.045 * w, 0.7);
        default: return 0;
    }
}

double PlanetArt::overhang() const {
    // A ring tilted 16° reaches about 0.344 of the side past each side of the frame.
    const double ring = hasRing() ? 0.35 * size + ringWidth() : 0;
    // For a ringed planet of size 40 with glows, the ring gives 0.35 × 40 + 4 = 18. Glow radius 7
    // gives 1.5 × 7 + 2 = 12.5, so the reach is 30.5 points on each side.
    const double spread = glows ? 1.5 * glow().radius + 2 : 0;
    return ring + spread;
}

void PlanetArt::strokeRingHalf(QPainter& painter, const QRectF& frame, bool near) const {
    const QRectF r = ringRect(frame);
    QPen pen(Qt::NoBrush, ringWidth(), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Only the black hole's far half takes a gradient across its width, second colour at the ends
    // and third in the middle; every other half is solid third colour.
    if (look.style == PlanetStyle::blackhole && !near) {
        QLinearGradient g(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        g.setColorAt(0, secondColor());
        g.setColorAt(0.5, thirdColor());
        g.setColorAt(1, secondColor());
        pen.setBrush(g);
    } else {
        pen.setColor(thirdColor());
    }
    painter.save();
    // Rotating about the ellipse's own centre tilts the ring without moving it off the body.
    painter.translate(r.center());
    painter.rotate(ringTilt);
    painter.translate(-r.center());
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ringHalf(frame, near));
    painter.restore();
}

void PlanetArt::paintSurface(QPainter& painter, const QRectF& frame) const {
    const double w = frame.width();
    // Maps a unit point of the body to points: at(0.5, 0.5) on a 40-wide frame is 20 points right
    // of and below its corner.
    const auto at = [&](QPointF unit) { return frame.topLeft() + unit * w; };
    painter.save();
    QPainterPath body;
    body.addEllipse(frame);
    // Clipping to the body's ellipse trims markings that run past it, like swirl strokes starting
    // at y 1.05; the restore at the end lifts the clip.
    painter.setClipPath(body, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    const QColor second = secondColor();
    const QColor third = thirdColor();
    const double line = surfaceLineWidth(look.style, w);
    switch (look.style) {
        case PlanetStyle::continents:
            painter.setPen(Qt::NoPen);
            for (const auto& shape : continents) {
                QPainterPath p;
                p.moveTo(at(shape.front()));
                for (std::size_t i = 1; i < shape.size(); ++i) p.lineTo(at(shape[i]));
                p.closeSubpath();
                painter.fillPath(p, third);
            }
            break;
        case PlanetStyle::craters:
            for (const Crater& c : craters) {
                // Each pit is a filled circle in the second colour, then a rim in the third colour
                // shifted 0.012 of the width down and right.
                const QRectF pit(at({c.x - c.r, c.y - c.r}), QSizeF(2 * c.r * w, 2 * c.r * w));
                painter.setPen(Qt::NoPen);
                painter.setBrush(Palette::withOpacity(second, 0.85));
                painter.drawEllipse(pit);
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(third, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                painter.drawEllipse(pit.translated(0.012 * w, 0.012 * w));
            }
            break;
        case PlanetStyle::plain: {
            painter.setPen(QPen(Palette::withOpacity(second, 0.5), line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            // Two curved bands cross the body, each from the left edge at y0, bending through cy
            // to the right edge at y1; then a white highlight near the top.
            for (const auto& [y0, cy, y1] : {std::array<double, 3>{0.38, 0.43, 0.32}, {0.62, 0.67, 0.56}}) {
                QPainterPath band;
                band.moveTo(at({0, y0}));
                band.quadTo(at({0.5, cy}), at({1, y1}));
                painter.drawPath(band);
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 89));
            painter.drawEllipse(QRectF(at({0.42, 0.12}), QSizeF(0.2 * w, 0.09 * w)));
            break;
        }
        case PlanetStyle::swirl: {
            QPen pen(Palette::withOpacity(third, 0.9), line, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
            pen.setMiterLimit(10);
            painter.setPen(pen);
            for (int i = 0; i < 3; ++i) {
                // Offsets −0.25, 0.07 and 0.39 shift the three strokes across the body, each
                // rising from below it to above it.
                const double o = 0.32 * i - 0.25;
                QPainterPath stroke;
                stroke.moveTo(at({o - 0.1, 1.05}));
                stroke.cubicTo(at({o + 0.55, 0.85}), at({o + 0.05, 0.25}), at({o + 0.75, -0.05}));
                painter.drawPath(stroke);
            }
            break;
        }
        case PlanetStyle::cracks:
            painter.setPen(QPen(third, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Cracks are open polylines, stroked with round joins rather than closed and filled
            // like the continents.
            for (const auto& crack : cracks) {
                QPainterPath p;
                p.moveTo(at(crack.front()));
                for (std::size_t i = 1; i < crack.size(); ++i) p.lineTo(at(crack[i]));
                painter.drawPath(p);
            }
            break;
        default: break;
    }
    painter.restore();
}

void PlanetArt::paintShape(QPainter& painter, const QRectF& frame) const {
    const QPointF c = frame.center();
    const double r = size / 2;
    // The far ring half goes first, the body or disc over it and the near half last, so the body
    // hides the ring behind it.
    if (hasRing()) strokeRingHalf(painter, frame, false);
    if (hasBody()) {
        const BodyGradient b = bodyGradient();
        QRadialGradient g(frame.topLeft() + QPointF(b.center.x() * frame.width(), b.center.y() * frame.height()),
                          b.radius);
        g.setColorAt(0, firstColor());
        g.setColorAt(1, secondColor());
        painter.setPen(Qt::NoPen);
        painter.setBrush(g);
        painter.drawEllipse(c, r, r);
        // Classic and ringed bodies keep a bare gradient; every other style with a body gets
        // markings.
        if (look.style != PlanetStyle::classic && look.style != PlanetStyle::ringed) paintSurface(painter, frame);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(firstColor());
        painter.drawEllipse(c, r, r);
        // The border lies inside the disc's edge.
        const double bw = discBorderWidth();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Palette::withOpacity(thirdColor(), 0.9), bw, Qt::SolidLine, Qt::FlatCap));
        // Shrinking the radius by half the border width keeps the stroke inside the disc; it is
        // clamped at zero for a border wider than the disc.
        painter.drawEllipse(c, std::max(r - bw / 2, 0.0), std::max(r - bw / 2, 0.0));
    }
    if (hasRing()) strokeRingHalf(painter, frame, true);
}

void PlanetArt::paint(QPainter& painter, const QRectF& frame) const {
    if (!(size > 0) || look.colors.empty()) return;
    const QRectF square(frame.center().x() - size / 2, frame.center().y() - size / 2, size, size);
    const Glow g = glow();
    // A clear glow, whether from glows off or a transparent colour, skips the layer and its
    // shadow.
    if (g.color.alpha() == 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintShape(painter, square);
        painter.restore();
        return;
    }
    const double reach = overhang();
    // The layer grows by overhang() on each side so the ring and glow are not cut at the square.
    // The shadow is drawn before the layer so it sits under the planet.
    ArtLayer layer(painter, square.adjusted(-reach, -reach, reach, reach));
    paintShape(layer.painter(), square);
    layer.drawShadow(painter, g.color, g.radius, QPointF(0, 0));
    layer.draw(painter);
}

}  // namespace vornabel
