/*
 * Computes and paints seven full-area celebration effects from a time t in seconds and an area w ×
 * h. Each style has a function that returns its frame as plain data (discs, strokes, pieces,
 * beams, bands, balloons) and a draw function that paints it, either with the painter directly or
 * by batching smooth-edged shapes into one CoverageFill pass. Random placements come from
 * SplitMix64 generators reseeded with fixed seeds on every call, so the same t always gives the
 * same frame. draw dispatches on the style; drawStill paints it at a fixed time.
 */
#include "Vornabel/Art/Motion/CelebrationStyles.hpp"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Support/CoverageFill.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Model/Looks/SeededDraws.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

namespace vornabel {

namespace {

using std::numbers::pi;
using CelebrationStyle = CelebrationStyles::Style;

// Colours cycle by index, so with three colours index 4 takes the second; with no colours the
// result is transparent and nothing shows.
QColor at(const CelebrationStyles::Colors& colors, std::size_t i, double opacity) {
    if (colors.empty()) return Qt::transparent;
    return Palette::withOpacity(colors[i % colors.size()], opacity);
}

// Opacity is clamped to [0, 1], so fades that run past their ends stay valid.
QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(std::clamp(opacity, 0.0, 1.0))); }

// One bit of the next output decides the coin; it still consumes one draw from the generator.
bool headsCoin(SplitMix64& generator) { return ((generator.next() >> 17) & 1) == 0; }

void fillDisc(QPainter& p, const CelebrationStyles::Disc& d) {
    p.setPen(Qt::NoPen);
    p.setBrush(d.color);
    p.drawEllipse(d.center, d.radius, d.radius);
}

// The part of a convex polygon inside a rectangle (Sutherland–Hodgman).
QPolygonF clipped(const QPolygonF& polygon, const QRectF& r) {
    QPolygonF out = polygon;
    // Each pass clips against one edge: it walks every edge of the polygon, starting with the
    // closing one from last to first, adds the crossing point where an edge leaves or enters, and
    // keeps the vertices on the inside.
    const auto cut = [&out](auto inside, auto cross) {
        if (out.isEmpty()) return;
        QPolygonF in = out;
        out.clear();
        QPointF prev = in.last();
        bool prevIn = inside(prev);
        for (const QPointF& cur : in) {
            const bool curIn = inside(cur);
            if (curIn != prevIn) out << cross(prev, cur);
            if (curIn) out << cur;
            prev = cur;
            prevIn = curIn;
        }
    };
    const auto atX = [](double x) {
        // A crossing is computed only when the two ends lie on opposite sides of the line, so
        // their x (or y, below) values differ and the division is defined.
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    cut([&](QPointF q) { return q.x() >= r.left(); }, atX(r.left()));
    cut([&](QPointF q) { return q.x() <= r.right(); }, atX(r.right()));
    cut([&](QPointF q) { return q.y() >= r.top(); }, atY(r.top()));
    cut([&](QPointF q) { return q.y() <= r.bottom(); }, atY(r.bottom()));
    return out;
}

// Saves the painter and turns on antialiasing; each caller pairs it with one restore.
void begin(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
}

struct Burst {
    double fx, fy, delay;
};
// Each burst: its centre as fractions of w and h, and its start delay in seconds.
constexpr Burst kBursts[] = {{0.2, 0.24, 0.0}, {0.8, 0.18, 0.35}, {0.62, 0.36, 0.7}};
// Horizontal positions of the eight balloons as fractions of w, in launch order.
constexpr double kBalloonColumns[] = {0.08, 0.9, 0.2, 0.78, 0.14, 0.95, 0.3, 0.7};

}  // namespace

// Seconds each style runs; the final return covers values outside the enumeration.
double CelebrationStyles::duration(CelebrationStyle style) {
    switch (style) {
        case CelebrationStyle::starcloud: return 1.4;
        case CelebrationStyle::fireworks: return 2.0;
        case CelebrationStyle::confetti: return 2.2;
        case CelebrationStyle::disco: return 2.0;
        case CelebrationStyle::meteors: return 1.8;
        case CelebrationStyle::rainbow: return 2.0;
        case CelebrationStyle::balloons: return 2.6;
    }
    return 1.4;
}

// The time in seconds at which drawStill shows each style.
double CelebrationStyles::stillTime(CelebrationStyle style) {
    switch (style) {
        case CelebrationStyle::starcloud: return 0.3;
        case CelebrationStyle::fireworks: return 0.75;
        case CelebrationStyle::confetti: return 0.75;
        case CelebrationStyle::disco: return 0.8;
        case CelebrationStyle::meteors: return 0.7;
        case CelebrationStyle::rainbow: return 1.3;
        case CelebrationStyle::balloons: return 1.0;
    }
    return 0.3;
}

double CelebrationStyles::envelope(double t, double fadeIn, double d) {
    // Ramps up over `fadeIn` seconds and down over the last 0.5 s before d. With fadeIn 0.25 and d
    // 2.0: t = 0.1 gives 0.4, t = 1.0 gives 1, t = 1.8 gives 0.4, and from t = 2.0 on it is 0.
    return std::clamp(std::min(t / fadeIn, (d - t) / 0.5), 0.0, 1.0);
}

void CelebrationStyles::draw(QPainter& painter, CelebrationStyle style, const Colors& colors,
                             const std::optional<CelebrationLap>& lap, double t, double w, double h) {
    switch (style) {
        case CelebrationStyle::starcloud: drawStarcloud(painter, colors, t, w, h); break;
        case CelebrationStyle::fireworks: drawFireworks(painter, colors, t, w, h); break;
        case CelebrationStyle::confetti: drawConfetti(painter, colors, t, w, h); break;
        case CelebrationStyle::disco: drawDisco(painter, colors, t, w, h); break;
        case CelebrationStyle::meteors: drawMeteors(painter, colors, t, w, h); break;
        case CelebrationStyle::rainbow: drawRainbow(painter, colors, lap, t, w, h); break;
        case CelebrationStyle::balloons: drawBalloons(painter, colors, t, w, h); break;
    }
}

void CelebrationStyles::drawStill(QPainter& painter, CelebrationStyle style, const Colors& colors, double w, double h) {
    // Zero, negative or NaN sizes draw nothing; no lap is passed, so the rainbow takes its free
    // sweep.
    if (!(w > 0) || !(h > 0)) return;
    draw(painter, style, colors, std::nullopt, stillTime(style), w, h);
}

// ---- starcloud -------------------------------------------------------------------

std::vector<CelebrationStyles::Disc> CelebrationStyles::starcloud(const Colors& colors, double t, double w, double h) {
    std::vector<Disc> dots;
    const double cx = w / 2, cy = h / 2, m = std::min(w, h);
    // Three waves start 0.45 s apart and each lasts 0.7 s; at t = 0.6 wave 0 is at p ≈ 0.86, wave
    // 1 at ≈ 0.21 and wave 2 has not begun.
    for (int k = 0; k < 3; ++k) {
        const double p = (t - 0.45 * k) / 0.7;
        if (!(p >= 0 && p <= 1)) continue;
        // Reseeded per wave on every call, so each dot keeps its angle and distance from frame to
        // frame.
        SplitMix64 generator(static_cast<std::uint64_t>(k + 31));
        const double fade = 1 - p;
        // Ease-out spread: dots fly out fast and slow near their full distance of 0.3 to 0.5 of
        // the shorter side, while their radius shrinks from 4 to 0.8 and they fade.
        const double spread = 1 - (1 - p) * (1 - p);
        const double r = 4 * (1 - 0.8 * p);
        for (std::size_t i = 0; i < 12; ++i) {
            const double a = generator.nextDouble(0, 2 * pi);
            const double d = m * closedDraw(generator, 0.3, 0.5);
            dots.push_back({{cx + spread * d * std::cos(a), cy + spread * d * std::sin(a)}, r, at(colors, i, fade)});
        }
    }
    return dots;
}

void CelebrationStyles::drawStarcloud(QPainter& p, const Colors& colors, double t, double w, double h) {
    begin(p);
    for (const Disc& d : starcloud(colors, t, w, h)) fillDisc(p, d);
    p.restore();
}

// ---- fireworks -------------------------------------------------------------------

CelebrationStyles::FireworksFrame CelebrationStyles::fireworks(const Colors& colors, double t, double w, double h) {
    FireworksFrame frame;
    const double m = std::min(w, h);
    // The burst radius is a fifth of the shorter side and the spark width m / 150 held between 1
    // and 2.5; m = 300 gives R = 60 and width 2.
    const double R = 0.2 * m;
    const double s = std::clamp(m / 150, 1.0, 2.5);
    for (std::size_t i = 0; i < 3; ++i) {
        const Burst& b = kBursts[i];
        // Each burst lasts 1.1 s after its delay.
        const double p = (t - b.delay) / 1.1;
        if (!(p >= 0 && p <= 1)) continue;
        const double x = w * b.fx, y = h * b.fy, fade = 1 - p;
        // A white flash at the centre only in the first 15 % of the burst, fading from 0.8 opacity
        // to 0.
        if (p < 0.15) frame.flashes.push_back({{x, y}, 0.18 * R, white(0.8 * (1 - p / 0.15))});
        // A cubic ease-out reach with a quadratic drop makes the burst spread outward and sag as
        // if falling.
        const double reach = R * (1 - std::pow(1 - p, 3));
        const double drop = 0.35 * R * p * p;
        for (std::size_t j = 0; j < 18; ++j) {
            // 18 sparks 20° apart; the tail sits at 72 % of the reach and drops less, so each
            // streak points outward and slightly down, and the colour index i + j staggers colours
            // between bursts.
            const double a = 2 * pi * static_cast<double>(j) / 18;
            const QPointF head(x + reach * std::cos(a), y + reach * std::sin(a) + drop);
            const QPointF tail(x + 0.72 * reach * std::cos(a), y + 0.72 * reach * std::sin(a) + 0.7 * drop);
            frame.sparks.push_back({QLineF(tail, head), s, at(colors, i + j, fade)});
        }
    }
    return frame;
}

void CelebrationStyles::drawFireworks(QPainter& p, const Colors& colors, double t, double w, double h) {
    // Translucent wide pens take the painter's slowest path (about 0.2 ms a
    // line); a round-capped segment is a capsule, filled with the flashes and
    // head dots in one pass.
    const FireworksFrame frame = fireworks(colors, t, w, h);
    std::vector<CoverageFill::Shape> shapes;
    shapes.reserve(frame.flashes.size() + 2 * frame.sparks.size());
    // A capsule with equal ends is a disc, so flashes and head dots use the capsule shape too.
    for (const Disc& d : frame.flashes) shapes.push_back(CoverageFill::capsule(d.center, d.center, d.radius, d.color));
    for (const Stroke& s : frame.sparks) {
        shapes.push_back(CoverageFill::capsule(s.line.p1(), s.line.p2(), s.width / 2, s.color));
        // Each spark also adds a head dot of radius 0.9 × its width at the outer end.
        shapes.push_back(CoverageFill::capsule(s.line.p2(), s.line.p2(), 0.9 * s.width, s.color));
    }
    CoverageFill::paint(p, shapes, QRectF(0, 0, w, h));
}

// ---- confetti --------------------------------------------------------------------

std::vector<CelebrationStyles::ConfettiPiece> CelebrationStyles::confetti(const Colors& colors, double t, double w,
                                                                          double h) {
    std::vector<ConfettiPiece> pieces;
    // Fades in almost at once and out over the last 0.5 s of its 2.2 s.
    const double E = envelope(t, 0.01, 2.2);
    // Piece size is 3 % of the shorter side, held between 2.5 and 6.
    const double s = std::clamp(0.03 * std::min(w, h), 2.5, 6.0);
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 0 : w;
        SplitMix64 generator(static_cast<std::uint64_t>(101 + side));
        for (int j = 0; j < 22; ++j) {
            // Every draw is made for every piece, drawn or not, so later pieces keep their places.
            const double v = closedDraw(generator, 0.85, 1.3);
            const double q = closedDraw(generator, 0.12, 0.48);
            const double sigma = closedDraw(generator, 4, 10);
            const bool heads = headsCoin(generator);
            const double delay = closedDraw(generator, 0, 0.18);
            const double u = t - delay;
            if (u < 0) continue;
            // Pieces from the left corner fly right and those from the right corner fly left.
            const double vx = side == 0 ? w * q : -w * q;
            const double spin = heads ? sigma : -sigma;
            ConfettiPiece piece;
            piece.side = side;
            piece.index = j;
            // Launched from a bottom corner with upward speed v·h against the 0.575·h·u² term;
            // with v = 1, at u = 0.5 a piece is at 0.644 h, still rising toward its peak at u ≈
            // 0.87.
            piece.position = {x0 + vx * u, h - v * h * u + 0.575 * h * u * u};
            piece.angle = spin * u;
            // The height is squashed by |cos| of 1.7 × the angle to look like tumbling, never
            // below 0.15 so the piece does not vanish.
            piece.squash = std::max(std::abs(std::cos(1.7 * piece.angle)), 0.15);
            piece.size = s;
            piece.color = at(colors, static_cast<std::size_t>(j + side), 1);
            piece.opacity = E;
            pieces.push_back(piece);
        }
    }
    return pieces;
}

void CelebrationStyles::drawConfetti(QPainter& p, const Colors& colors, double t, double w, double h) {
    begin(p);
    p.setPen(Qt::NoPen);
    const double base = p.opacity();
    for (const ConfettiPiece& c : confetti(colors, t, w, h)) {
        p.save();
        p.translate(c.position);
        // angle is in radians; the painter's rotate takes degrees.
        p.rotate(c.angle * 180 / pi);
        p.scale(1, c.squash);
        // Multiplies the opacity read before the loop, so each piece's fade is relative to the
        // caller's opacity.
        p.setOpacity(base * c.opacity);
        // A size × 1.7 size rectangle centred on the piece's position.
        p.fillRect(QRectF(-0.5 * c.size, -0.85 * c.size, c.size, 1.7 * c.size), c.color);
        p.restore();
    }
    p.restore();
}

// ---- disco -----------------------------------------------------------------------

CelebrationStyles::DiscoFrame CelebrationStyles::disco(const Colors& colors, double t, double w, double h) {
    DiscoFrame frame;
    const double E = envelope(t, 0.25, 2.0);
    const double cx = w / 2;
    const double L = 1.4 * std::max(w, h);
    for (int k = 0; k < 5; ++k) {
        // Five beams fan around straight down (π/2), 0.32 rad apart, each swinging up to 0.45 rad
        // with its own phase.
        const double theta = pi / 2 + (k - 2) * 0.32 + 0.45 * std::sin(2.6 * t + 1.3 * k);
        QPolygonF beam;
        // A thin triangle from the top centre with half-angle 0.07 rad and length 1.4 × the longer
        // side, so it reaches past the far corners.
        beam << QPointF(cx, 0) << QPointF(cx + L * std::cos(theta - 0.07), L * std::sin(theta - 0.07))
             << QPointF(cx + L * std::cos(theta + 0.07), L * std::sin(theta + 0.07));
        frame.beams.push_back(beam);
        frame.beamColors.push_back(at(colors, static_cast<std::size_t>(k), 0.2 * E));
    }
    // The ball sits on the top edge with radius 5 % of the shorter side; three facet lines span
    // its width below its centre.
    const double r = 0.05 * std::min(w, h);
    frame.ball = {{cx, 0}, r, Palette::withOpacity(Palette::foreground, 0.85 * E)};
    for (double y : {0.25 * r, 0.55 * r, 0.85 * r})
        frame.facets.push_back({QLineF(cx - r, y, cx + r, y), 1, Palette::withOpacity(Palette::night, 0.5 * E)});
    return frame;
}

void CelebrationStyles::drawDisco(QPainter& p, const Colors& colors, double t, double w, double h) {
    const DiscoFrame frame = disco(colors, t, w, h);
    std::vector<CoverageFill::Shape> beams;
    const QRectF area(0, 0, w, h);
    for (std::size_t k = 0; k < frame.beams.size(); ++k) {
        // Cut to the area first: a beam reaches far beyond it.
        const QPolygonF beam = clipped(frame.beams[k], area.adjusted(-2, -2, 2, 2));
        // Clipping leaves fewer than three points when a beam misses the area; such beams are
        // dropped.
        if (beam.size() >= 3) beams.push_back(CoverageFill::convexPolygon(beam, frame.beamColors[k]));
    }
    CoverageFill::paint(p, beams, area);
    // The ball and facets are painted after the beams, so they lie on top.
    begin(p);
    p.setPen(Qt::NoPen);
    fillDisc(p, frame.ball);
    for (const Stroke& s : frame.facets) {
        p.setPen(QPen(s.color, s.width));
        p.drawLine(s.line);
    }
    p.restore();
}

// ---- meteors ---------------------------------------------------------------------

std::vector<CelebrationStyles::Meteor> CelebrationStyles::meteors(const Colors& colors, double t, double w, double h) {
    std::vector<Meteor> list;
    for (int k = 0; k < 7; ++k) {
        // Seven meteors start 0.16 s apart and each crosses in 0.75 s.
        const double p = (t - 0.16 * k) / 0.75;
        if (!(p >= 0 && p <= 1)) continue;
        // The head moves 0.55 w left and 0.5 h down over its run from a column set by k % 6, so
        // meteor 6 starts where meteor 0 did; k = 2 starts at (0.59 w, −0.04 h), just above the
        // top.
        const QPointF head(w * (0.35 + 0.12 * (k % 6)) - 0.55 * w * p, 0.5 * h * p - 0.04 * h);
        const QPointF tail = head + QPointF(0.121 * w, -0.11 * h);
        // fade stays 1 for the first two thirds of the run and falls to 0 over the last third.
        list.push_back({k, tail, head, at(colors, static_cast<std::size_t>(k), 1), std::min(3 * (1 - p), 1.0)});
    }
    return list;
}

void CelebrationStyles::drawMeteors(QPainter& p, const Colors& colors, double t, double w, double h) {
    begin(p);
    for (const Meteor& m : meteors(colors, t, w, h)) {
        // The streak runs from clear at the tail to 0.9 × fade at the head, where a white dot of
        // radius 3.2 is drawn.
        QLinearGradient g(m.tail, m.head);
        g.setColorAt(0, Palette::withOpacity(m.color, 0));
        g.setColorAt(1, Palette::withOpacity(m.color, 0.9 * m.fade));
        QPen pen(QBrush(g), 3, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.drawLine(m.tail, m.head);
        fillDisc(p, {m.head, 3.2, white(m.fade)});
    }
    p.restore();
}

// ---- rainbow ---------------------------------------------------------------------

std::vector<CelebrationStyles::RainbowBand> CelebrationStyles::rainbow(const Colors& colors,
                                                                       const std::optional<CelebrationLap>& lap,
                                                                       double t, double w, double h) {
    std::vector<RainbowBand> bands;
    double R, cy, headX;
    if (lap) {
        // With a lap, the arc rests on the bottom edge and its head follows the lap from fromX to
        // toX.
        R = std::min(0.4 * w, 0.9 * h);
        cy = h;
        // A lap of no length puts the head at its end as soon as the run starts.
        const double progress = lap->duration > 0 ? std::clamp(t / lap->duration, 0.0, 1.0) : (t > 0 ? 1.0 : 0.0);
        headX = lap->fromX + (lap->toX - lap->fromX) * progress;
    } else {
        R = std::min(0.44 * w, 0.62 * h);
        cy = 0.62 * h;
        // Without a lap, the head sweeps from −0.1 w to 1.1 w in 1.2 s, so it starts and ends
        // beyond the arc.
        headX = w * (std::min(t / 1.2, 1.0) * 1.2 - 0.1);
    }
    const double cx = w / 2;
    if (!(R > 0)) return bands;
    // phi is the head's angle from the arc's right end: a head left of the arc gives π and nothing
    // is drawn, one right of it gives 0 and the full half circle. With R = 100, cx = 150 and headX
    // = 150, phi = π/2 and the bands run from the left end to the top.
    const double phi = std::acos(std::clamp((headX - cx) / R, -1.0, 1.0));
    if (phi >= pi - 0.001) return bands;
    const double E = envelope(t, 0.05, 2.0);
    if (colors.empty()) return bands;
    // Bands step inward by 6.5 % of R per colour, the first colour outermost.
    const double b = 0.065 * R;
    const double sweep = pi - phi;
    for (std::size_t k = 0; k < colors.size(); ++k) {
        const double rho = R - b * static_cast<double>(k);
        RainbowBand band;
        band.points.reserve(49);
        for (int i = 0; i <= 48; ++i) {
            // 49 points from angle π at the left end, over the top toward phi; y is subtracted
            // because screen y grows downward.
            const double alpha = pi - sweep * i / 48;
            band.points << QPointF(cx + rho * std::cos(alpha), cy - rho * std::sin(alpha));
        }
        // Half a unit wider than the step, so neighbouring bands overlap and leave no seam.
        band.width = b + 0.5;
        band.color = at(colors, k, 0.62 * E);
        band.center = {cx, cy};
        band.radius = rho;
        band.fromAngle = phi;
        bands.push_back(std::move(band));
    }
    return bands;
}

void CelebrationStyles::drawRainbow(QPainter& p, const Colors& colors, const std::optional<CelebrationLap>& lap,
                                    double t, double w, double h) {
    // Each band is the stroke of its polyline with butt ends: the ring sector it
    // follows, filled with smooth edges in one pass.
    std::vector<CoverageFill::Shape> shapes;
    for (const RainbowBand& band : rainbow(colors, lap, t, w, h))
        shapes.push_back(CoverageFill::upperArcBand(band.center, band.radius - band.width / 2,
                                                    band.radius + band.width / 2, band.fromAngle, band.color));
    CoverageFill::paint(p, shapes, QRectF(0, 0, w, h));
}

// ---- balloons --------------------------------------------------------------------

double CelebrationStyles::balloonWidth(double w, double h) {
    // The larger of 7.5 % of w and 18 % of the shorter side, capped at 34; w = 400, h = 300 gives
    // max(30, 54) = 54, capped to 34.
    return std::min(std::max(0.075 * w, 0.18 * std::min(w, h)), 34.0);
}

std::vector<CelebrationStyles::Balloon> CelebrationStyles::balloons(const Colors& colors, double t, double w,
                                                                    double h) {
    std::vector<Balloon> list;
    const double r = balloonWidth(w, h);
    const double E = envelope(t, 0.05, 2.6);
    for (int k = 0; k < 8; ++k) {
        // Eight balloons launch 0.12 s apart.
        const double u = t - 0.12 * k;
        if (u < 0) continue;
        // By k % 3 a balloon travels at 0.44, 0.49 or 0.54 of (h + 4 r) per second; that distance
        // takes it from wholly below the bottom edge, string included, to wholly above the top in
        // about 1.85 to 2.27 s.
        const double speed = (0.44 + 0.05 * (k % 3)) * (h + 4 * r);
        // Each sways sideways by up to a quarter of r around its column.
        const double cx = w * kBalloonColumns[k] + 0.25 * r * std::sin(3 * u + k);
        const double cy = h + 2 * r - speed * u;
        Balloon b;
        b.index = k;
        b.body = QRectF(cx - 0.5 * r, cy - 0.6 * r, r, 1.2 * r);
        const double bottom = b.body.bottom();
        b.stringStart = {cx, bottom + 0.12 * r};
        b.stringControl = {cx - 0.25 * r, bottom + 0.7 * r};
        // The string is a quadratic curve hanging 1.4 r below the body, its end swinging.
        b.stringEnd = {cx + 0.2 * r * std::sin(4 * u), bottom + 1.4 * r};
        // The knot triangle starts 1 unit inside the body, so no gap shows between them.
        b.knot << QPointF(cx, bottom - 1) << QPointF(cx - 0.1 * r, bottom + 0.12 * r)
               << QPointF(cx + 0.1 * r, bottom + 0.12 * r);
        b.highlight = QRectF(b.body.left() + 0.2 * r, b.body.top() + 0.18 * r, 0.22 * r, 0.34 * r);
        b.color = at(colors, static_cast<std::size_t>(k), 1);
        b.envelope = E;
        list.push_back(std::move(b));
    }
    return list;
}

void CelebrationStyles::drawBalloons(QPainter& p, const Colors& colors, double t, double w, double h) {
    begin(p);
    for (const Balloon& b : balloons(colors, t, w, h)) {
        QPainterPath string(b.stringStart);
        string.quadTo(b.stringControl, b.stringEnd);
        p.setBrush(Qt::NoBrush);
        // String, knot, body and highlight are painted in that order, so the body covers the
        // knot's top and the highlight sits on the body.
        p.setPen(QPen(Palette::withOpacity(Palette::foreground, 0.5 * b.envelope), 1));
        p.drawPath(string);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::withOpacity(b.color, b.envelope));
        p.drawPolygon(b.knot);
        p.setBrush(Palette::withOpacity(b.color, 0.95 * b.envelope));
        p.drawEllipse(b.body);
        p.setBrush(white(0.45 * b.envelope));
        p.drawEllipse(b.highlight);
    }
    p.restore();
}

}  // namespace vornabel
