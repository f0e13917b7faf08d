/*
 * Tests StarBurst: how makeSparks scatters pieces for each burst kind, how pieceState moves,
 * turns, scales and fades a piece over time, how paint turns that into pixels, and the frame size
 * and orientation of BurstPiece. The sparks helper draws from the system random source, so range
 * checks loop over many fresh lists. Flight tests build Spark values by hand, so their expected
 * numbers are exact. The painting tests count or compare pixels on a transparent 300 by 300 image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "MotionLooks.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Art/Motion/BurstPiece.hpp"
#include "Vornabel/Art/Motion/StarBurst.hpp"

using namespace vornabel;
using namespace vornabel::test;
using Kind = BurstLook::Kind;

namespace {

// Each call draws a new random set, which is why range tests repeat it many times.
std::vector<StarBurst::Spark> sparks(Kind kind, double reach = 1, std::vector<ShopColor> palette = partyColors()) {
    quorin::SystemRandomSource random;
    return StarBurst::makeSparks(burstLook(kind, std::move(palette)), reach, random);
}

QImage starBurstBlank(int side = 300) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Counts pixels with any alpha at all.
int paintedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

}  // namespace

TEST(StarBurstSparks, PiecesPerStyleWithinTheirRanges) {
    struct Case {
        Kind kind;
        std::size_t count;
        double shift, minDistance, maxDistance;
    };
    // Each case gives the piece count, a vertical shift of the point that distances are measured
    // from, and the allowed distance range. For example, symbols pieces lie 50 to 100 from (0,
    // −14). The pixels range is widened by 9 on each side.
    const Case cases[] = {
        {Kind::dots, 12, 0, 50, 110},    {Kind::symbols, 10, -14, 50, 100}, {Kind::confetti, 16, 26, 40, 110},
        {Kind::fireworks, 24, 0, 48, 100}, {Kind::bubbles, 9, -24, 40, 90},  {Kind::pixels, 14, 0, 50 - 9, 105 + 9},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 20; ++run) {
            const auto list = sparks(c.kind);
            ASSERT_EQ(list.size(), c.count) << kindName(c.kind);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto& s = list[i];
                // Piece ids must equal their positions in the list.
                EXPECT_EQ(s.id, static_cast<int>(i));
                const double d = std::hypot(s.dx, s.dy - c.shift);
                EXPECT_GE(d, c.minDistance - 1e-9) << kindName(c.kind);
                EXPECT_LE(d, c.maxDistance + 1e-9) << kindName(c.kind);
                if (c.kind == Kind::symbols) {
                    EXPECT_GE(s.spin, -25);
                    EXPECT_LE(s.spin, 25);
                    EXPECT_GE(s.scale, 0.85);
                    EXPECT_LE(s.scale, 1.2);
                } else if (c.kind == Kind::confetti) {
                    EXPECT_GE(std::abs(s.spin), 360);
                    EXPECT_LE(std::abs(s.spin), 720);
                } else if (c.kind == Kind::bubbles) {
                    EXPECT_GE(s.scale, 0.8);
                    EXPECT_LE(s.scale, 1.6);
                } else {
                    // Dots, fireworks and pixels keep a scale of exactly 1.
                    EXPECT_EQ(s.scale, 1);
                }
            }
        }
    }
}

TEST(StarBurstSparks, FireworksHaveTwoRingsAlongTheirHeadings) {
    const double reach = 1.5;
    // With reach 1.5, the inner ring is at 48 × 1.5 = 72 and the outer ring at 100 × 1.5 = 150.
    // Ids 10 and up form the outer ring, with a 0.1 s delay.
    const auto list = sparks(Kind::fireworks, reach, colors({"#FF0000", "#00FF00", "#0000FF"}));
    ASSERT_EQ(list.size(), 24u);
    for (const auto& s : list) {
        const bool outer = s.id >= 10;
        EXPECT_NEAR(std::hypot(s.dx, s.dy), (outer ? 100 : 48) * reach, 1e-9) << s.id;
        EXPECT_EQ(s.delay, outer ? 0.1 : 0.0) << s.id;
        // The capsule points along its flight.
        const double direction = std::atan2(s.dy, s.dx) * 180 / std::numbers::pi;
        // remainder folds the difference into −180 to 180, so a heading that differs from the
        // direction by a full turn still passes.
        EXPECT_NEAR(std::remainder(direction - s.heading, 360.0), 0, 1e-9) << s.id;
    }
    // With three colours the outer ring starts with the third.
    EXPECT_EQ(list[10].color, QColor(0, 0, 255));
    EXPECT_EQ(list[0].color, QColor(255, 0, 0));
}

TEST(StarBurstSparks, ColoursPixelsAndReach) {
    for (const auto& s : sparks(Kind::confetti, 1, colors({"#123456"}))) EXPECT_EQ(s.color, QColor(0x12, 0x34, 0x56));
    const auto dots = sparks(Kind::dots, 1, colors({"#FF0000", "#00FF00", "#0000FF"}));
    // Dots alternate between the first two colours by id parity, even if a third colour is given.
    for (const auto& s : dots) EXPECT_EQ(s.color, s.id % 2 ? QColor(0, 255, 0) : QColor(255, 0, 0));
    for (int run = 0; run < 50; ++run)
        for (const auto& s : sparks(Kind::pixels)) {
            // Pixel offsets are multiples of 6, which keeps the pieces on a grid.
            EXPECT_EQ(std::fmod(s.dx, 6), 0) << s.dx;
            EXPECT_EQ(std::fmod(s.dy, 6), 0) << s.dy;
        }
    for (auto kind : kBurstKinds)
        for (const auto& s : sparks(kind, 0)) {
            EXPECT_EQ(s.dx, 0) << kindName(kind);
            EXPECT_EQ(s.dy, 0) << kindName(kind);
        }
}

TEST(StarBurstFlight, PiecesFlyEaseOutAndTheLateRingLeavesLater) {
    StarBurst::Spark early;
    early.dx = 100;
    early.dy = -50;
    early.spin = 400;
    StarBurst::Spark late = early;
    late.delay = 0.1;

    // At elapsed 0 a piece has not moved, is fully opaque and has scale 1.
    const auto rest = StarBurst::pieceState(early, Kind::confetti, 0);
    EXPECT_EQ(rest.displacement(), QPointF(0, 0));
    EXPECT_EQ(rest.opacity, 1);
    EXPECT_EQ(rest.scale, 1);

    // At 0.7 a confetti piece has its full tilt of 400 and half the spin (200) as rotation, and
    // has faded out. Its scale of 0.2 shrinks the offset to (20, −10).
    const auto done = StarBurst::pieceState(early, Kind::confetti, 0.7);
    EXPECT_DOUBLE_EQ(done.tilt, 400);
    EXPECT_DOUBLE_EQ(done.rotation, 200);
    EXPECT_DOUBLE_EQ(done.opacity, 0);
    // The scale also scales the distance from the centre.
    EXPECT_NEAR(done.displacement().x(), 100 * 0.2, 1e-9);
    EXPECT_NEAR(done.displacement().y(), -50 * 0.2, 1e-9);

    // A 0.1 s delay shifts the whole timeline: the piece is fully opaque at 0.1, still showing at
    // 0.7, and gone at 0.8.
    const auto lateMid = StarBurst::pieceState(late, Kind::confetti, 0.7);
    EXPECT_GT(lateMid.opacity, 0);
    EXPECT_EQ(StarBurst::pieceState(late, Kind::confetti, 0.1).opacity, 1);
    EXPECT_DOUBLE_EQ(StarBurst::pieceState(late, Kind::confetti, 0.8).opacity, 0);

    // Other styles turn in the plane only, by the whole spin, to their own scale.
    struct Case {
        Kind kind;
        double scale;
    };
    for (const Case c : {Case{Kind::dots, 0.2}, {Kind::symbols, 0.5}, {Kind::fireworks, 0.2}, {Kind::bubbles, 1.2},
                         {Kind::pixels, 0.6}}) {
        // At 1.0 these kinds have no tilt, the whole spin as rotation, and their own end scale.
        const auto s = StarBurst::pieceState(early, c.kind, 1.0);
        EXPECT_EQ(s.tilt, 0) << kindName(c.kind);
        EXPECT_DOUBLE_EQ(s.rotation, 400) << kindName(c.kind);
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << kindName(c.kind);
    }
}

TEST(StarBurstPaint, SameFramePaintsTheSamePixelsAndEndsInvisible) {
    for (auto kind : kBurstKinds) {
        const BurstLook look = burstLook(kind);
        const auto list = sparks(kind);
        QImage first = starBurstBlank(), second = starBurstBlank(), endImage = starBurstBlank();
        for (QImage* image : {&first, &second}) {
            QPainter p(image);
            // At elapsed 0.23 every kind must paint and must repeat its pixels; at 0.85 every
            // piece must be invisible.
            StarBurst::paint(p, {150, 150}, list, look.style, 0.23);
        }
        EXPECT_EQ(first, second) << kindName(kind);
        EXPECT_GT(paintedPixels(first), 0) << kindName(kind);
        QPainter p(&endImage);
        StarBurst::paint(p, {150, 150}, list, look.style, 0.85);
        p.end();
        EXPECT_EQ(paintedPixels(endImage), 0) << kindName(kind);
    }
}

TEST(BurstPieceFrame, FramesFollowTheSize) {
    struct Case {
        Kind kind;
        QSizeF frame;
    };
    // For size 10, each kind has its own frame: dots 10 by 10, confetti 6.5 by 11.5, fireworks 13
    // by 4, bubbles 16 by 16, and pixels 8.5 by 8.5.
    for (const Case c : {Case{Kind::dots, {10, 10}}, {Kind::confetti, {6.5, 11.5}}, {Kind::fireworks, {13, 4}},
                         {Kind::bubbles, {16, 16}}, {Kind::pixels, {8.5, 8.5}}}) {
        const BurstPiece piece{BurstLook::Style{c.kind, {}}, Qt::white, 0, 10};
        EXPECT_NEAR(piece.frame().width(), c.frame.width(), 1e-9) << kindName(c.kind);
        EXPECT_NEAR(piece.frame().height(), c.frame.height(), 1e-9) << kindName(c.kind);
    }
    // A fireworks capsule turned to 90° stands upright.
    QImage image = starBurstBlank(40);
    QPainter p(&image);
    // At size 20 and 90°, the capsule's long side runs vertically. So the pixel at (20, 8) above
    // the centre is covered, and the pixel at (8, 20) to the left stays empty.
    BurstPiece{BurstLook::Style{Kind::fireworks, {}}, Qt::white, 90, 20}.paint(p, {20, 20});
    p.end();
    EXPECT_GT(qAlpha(image.pixel(20, 8)), 200);   // 13 above the centre: inside the upright capsule
    EXPECT_EQ(qAlpha(image.pixel(8, 20)), 0);     // 12 to the left: outside it
}
