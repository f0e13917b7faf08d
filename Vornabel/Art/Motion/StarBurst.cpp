/*
 * Builds the pieces of a burst from a look and a random source, then works out each piece's place,
 * turn, scale and fade from the burst's age alone and paints it. makeSparks fixes each piece's
 * colour, travel, spin and size once. pieceState drives every moving value from one ease-out
 * factor over flightTime, which starts lateStart later for delayed pieces. paint turns those
 * values into a painter transform for each piece, and only confetti pieces get the perspective
 * tilt from tiltTransform.
 */
#include "Vornabel/Art/Motion/StarBurst.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Motion/BurstPiece.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Model/Looks/LookColors.hpp"
#include "Vornabel/Model/Motion/UnitCurve.hpp"

namespace vornabel {

namespace {

using std::numbers::pi;
using Kind = BurstLook::Kind;

double randomAngle(quorin::RandomSource& random) { return random.doubleInRange(0, 2 * pi); }

double between(quorin::RandomSource& random, double low, double high) {
    // An empty or reversed range returns low without drawing, so it uses up no random number.
    return low < high ? random.doubleInRange(low, high) : low;
}

}  // namespace

std::vector<StarBurst::Spark> StarBurst::makeSparks(const BurstLook& look, double reach,
                                                    quorin::RandomSource& random) {
    // An empty list never comes from the look builders; white keeps the pieces visible.
    std::vector<QColor> colors = toQColors(look.colors);
    if (colors.empty()) colors.push_back(toQColor(kWhite));
    const std::size_t n = colors.size();
    // Colours cycle: with 3 colours, piece 4 takes entry 1.
    const auto color = [&](std::size_t i) { return colors[i % n]; };

    std::vector<Spark> sparks;
    // Ids follow insertion order, so they match positions in the returned list. The returned
    // reference holds only until the next add, because push_back may reallocate.
    const auto add = [&](double a, double d, double shift, const QColor& c) -> Spark& {
        Spark s;
        s.id = static_cast<int>(sparks.size());
        s.dx = reach * std::cos(a) * d;
        // The shift moves the whole landing point by reach × shift vertically: −14 lifts symbols
        // and 26 drops confetti.
        s.dy = reach * std::sin(a) * d + reach * shift;
        s.color = c;
        sparks.push_back(s);
        return sparks.back();
    };

    switch (look.style.kind) {
        case Kind::dots:
            for (std::size_t i = 0; i < 12; ++i) {
                const double a = randomAngle(random);
                // Dots use only the first two colours, alternating, each wrapped by n.
                add(a, between(random, 50, 110), 0, colors[(i % 2) % n]);
            }
            break;
        case Kind::symbols:
            for (std::size_t i = 0; i < 10; ++i) {
                const double a = 2 * pi * static_cast<double>(i) / 10 + between(random, -0.25, 0.25);
                Spark& s = add(a, between(random, 50, 100), -14, color(i));
                s.spin = between(random, -25, 25);
                s.scale = between(random, 0.85, 1.2);
            }
            break;
        case Kind::confetti:
            for (std::size_t i = 0; i < 16; ++i) {
                const double a = randomAngle(random);
                Spark& s = add(a, between(random, 40, 110), 26, color(i));
                // The spin is 360 to 720 degrees, and its sign comes from the low bit of one more
                // random draw.
                s.spin = between(random, 360, 720) * ((random.next() & 1) ? -1 : 1);
            }
            break;
        case Kind::fireworks:
            // Fireworks are two fixed rings. This one has 10 pieces at 48 × reach; heading points
            // each piece along its spoke.
            for (std::size_t i = 0; i < 10; ++i) {
                const double a = 2 * pi * static_cast<double>(i) / 10;
                add(a, 48, 0, color(i)).heading = a * 180 / pi;
            }
            for (std::size_t j = 0; j < 14; ++j) {
                const double a = 2 * pi * (static_cast<double>(j) + 0.5) / 14;
                // The outer ring has 14 pieces at 100 × reach, offset by half a step and starting
                // two colours on. Its delay makes them leave lateStart later.
                Spark& s = add(a, 100, 0, color(j + 2));
                s.heading = a * 180 / pi;
                s.delay = 0.1;
            }
            break;
        case Kind::bubbles:
            for (std::size_t i = 0; i < 9; ++i) {
                const double a = 2 * pi * static_cast<double>(i) / 9 + between(random, -0.3, 0.3);
                add(a, between(random, 40, 90), -24, color(i)).scale = between(random, 0.8, 1.6);
            }
            break;
        case Kind::pixels:
            for (std::size_t i = 0; i < 14; ++i) {
                const double a = randomAngle(random);
                const double d = between(random, 50, 105);
                Spark& s = add(a, d, 0, color(i));
                // Chunky steps: both travels land on a 6-point grid (halves away from zero).
                s.dx = std::round(std::cos(a) * d * reach / 6) * 6;
                s.dy = std::round(std::sin(a) * d * reach / 6) * 6;
            }
            break;
    }
    return sparks;
}

double StarBurst::flungScale(Kind kind) {
    switch (kind) {
        case Kind::dots:
        case Kind::confetti:
        // This is the final scale at the end of the flight; pieceState moves from 1 towards it.
        case Kind::fireworks: return 0.2;
        case Kind::symbols: return 0.5;
        case Kind::bubbles: return 1.2;
        case Kind::pixels: return 0.6;
    }
    // Reached only for a kind value outside the listed cases.
    return 1;
}

StarBurst::PieceState StarBurst::pieceState(const Spark& spark, Kind kind, double elapsed) {
    // Any positive delay means a start at lateStart, whatever its value.
    const double start = spark.delay > 0 ? lateStart : 0.0;
    const double f = UnitCurve::easeOut(elapsed - start, flightTime);
    PieceState s;
    const bool confetti = kind == Kind::confetti;
    // Confetti splits its spin, turning the full spin as a 3D tilt and half of it in the plane.
    // Other kinds turn by the full spin in the plane with no tilt.
    s.tilt = (confetti ? spark.spin : 0.0) * f;
    s.rotation = (confetti ? spark.spin * 0.5 : spark.spin) * f;
    s.tx = spark.dx * f;
    s.ty = spark.dy * f;
    // The scale runs from 1 towards flungScale: bubbles at f = 0.5 are at 1 + 0.2 × 0.5 = 1.1.
    s.scale = 1 + (flungScale(kind) - 1) * f;
    // Opacity falls as the piece travels and reaches 0 when f reaches 1.
    s.opacity = 1 - f;
    return s;
}

QTransform StarBurst::tiltTransform(double degrees, double distance) {
    // Rodrigues' rotation about the unit axis, then a perspective divide by the
    // depth each point gains: nearer points look larger.
    const double len = std::hypot(1.0, 0.4);
    // The axis (1, 0.4) is normalised by its length √1.16 ≈ 1.077.
    const double ux = 1 / len, uy = 0.4 / len;
    const double a = degrees * pi / 180;
    const double c = std::cos(a), s = std::sin(a), v = 1 - c;
    const double r00 = c + ux * ux * v, r01 = ux * uy * v, r10 = uy * ux * v, r11 = c + uy * uy * v;
    const double r20 = -uy * s, r21 = ux * s;  // the z row (uz = 0)
    const double d = distance > 0 ? distance : 1;
    // QTransform is filled row by row, so x' = r00·x + r01·y. The third column makes w = 1 − z/d,
    // so points the turn brings forward (z > 0) are divided by less than 1 and grow. A distance of
    // zero or less falls back to 1.
    return QTransform(r00, r10, -r20 / d, r01, r11, -r21 / d, 0, 0, 1);
}

void StarBurst::paint(QPainter& painter, QPointF center, const std::vector<Spark>& sparks,
                      const BurstLook::Style& style, double elapsed) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Spark& spark : sparks) {
        const PieceState state = pieceState(spark, style.kind, elapsed);
        // Skips pieces that have faded out or shrunk to nothing.
        if (state.opacity <= 0 || state.scale <= 0) continue;
        const BurstPiece piece{style, spark.color, spark.heading, 8 * spark.scale};
        painter.save();
        // Multiplies into the caller's opacity instead of replacing it.
        painter.setOpacity(painter.opacity() * state.opacity);
        painter.translate(center);
        // Order matters: the scale about the centre comes before the travel, so the travel is
        // scaled too, which is why displacement() is tx × scale.
        painter.scale(state.scale, state.scale);
        painter.translate(state.tx, state.ty);
        painter.rotate(state.rotation);
        if (state.tilt != 0) {
            const QSizeF frame = piece.frame();
            // Combined with the current transform, so the tilt acts in the piece's already rotated
            // frame. The perspective distance is the piece's longer side.
            painter.setTransform(tiltTransform(state.tilt, std::max(frame.width(), frame.height())), true);
        }
        piece.paint(painter, {0, 0});
        painter.restore();
    }
    painter.restore();
}

}  // namespace vornabel
