// Writes frame strips of the moving art to build/tests/test-output/motion-gallery
// so a person can look at them: eight frames of every celebration, burst and
// fly-by move, the trails, the cheer bubbles and the swatches.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include "MotionLooks.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Art/Motion/AvatarFlybyBand.hpp"
#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Motion/CelebrationStyles.hpp"
#include "Vornabel/Art/Motion/CelebrationSwatch.hpp"
#include "Vornabel/Art/Avatars/CheerBubble.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Motion/StarBurst.hpp"
#include "Vornabel/Art/Motion/TrailViews.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;
using namespace vornabel::test;

namespace {

// Each strip is saved as name.png in the motion-gallery output folder.
QString motionGalleryOutputPath(const std::string& name) {
    return QString::fromStdString((vornabel::test::outputFolder("motion-gallery") / (name + ".png")).string());
}

// The canvas is filled with an opaque ground colour (night by default) rather than left
// transparent, so the saved images show the art against a background.
QImage motionGalleryCanvas(QSize size, const QColor& ground = Palette::night) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

// The outline is drawn with a 1-pixel pen at 20% foreground. It is inset by half a pixel so the
// line falls on whole pixels inside r.
void frameLine(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(Palette::withOpacity(Palette::foreground, 0.2), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

}  // namespace

TEST(MotionGallery, EightFramesOfEveryCelebration) {
    // Each celebration strip is eight 320 by 220 frames side by side.
    constexpr int fw = 320, fh = 220;
    for (auto style : kCelebrationStyles) {
        const double D = CelebrationStyles::duration(style);
        for (bool withLap : {false, true}) {
            // Only rainbow gets a second strip with a lap, so it yields two files and every other
            // style one.
            if (withLap && style != CelebrationLook::Style::rainbow) continue;
            QImage image = motionGalleryCanvas({fw * 8, fh});
            QPainter p(&image);
            for (int i = 0; i < 8; ++i) {
                // Frames sample the middle of eight equal slices of the duration. For D = 2.0 that
                // gives 0.125, 0.375 and so on up to 1.875, so neither t = 0 nor t = D is shown.
                const double t = D * (i + 0.5) / 8;
                p.save();
                p.translate(i * fw, 0);
                // Clipping to the frame keeps a style that draws past its area from spilling into
                // the next frame.
                p.setClipRect(0, 0, fw, fh);
                std::optional<CelebrationLap> lap;
                // The lap runs from 40 points left of the frame to 40 points right of it, over 1.4
                // s.
                if (withLap) lap = CelebrationLap{-40, fw + 40.0, 1.4};
                CelebrationStyles::draw(p, style, toQColors(partyColors()), lap, t, fw, fh);
                p.restore();
                frameLine(p, QRectF(i * fw, 0, fw, fh));
            }
            p.end();
            const std::string name =
                "celebration-" + std::string(CelebrationLook::rawValue(style)) + (withLap ? "-lap" : "");
            EXPECT_TRUE(image.save(motionGalleryOutputPath(name)));
        }
    }
}

TEST(MotionGallery, EightFramesOfEveryBurst) {
    constexpr int side = 220;
    // There are six rows of eight squares, one row per entry in kBurstKinds.
    QImage image = motionGalleryCanvas({side * 8, side * 6});
    QPainter p(&image);
    int row = 0;
    for (auto kind : kBurstKinds) {
        // The same unscripted source is rebuilt for each kind, so every kind starts from the same
        // stream.
        quorin::ScriptedRandomSource random;  // no script: a fixed stream, the same picture every run
        const BurstLook look = burstLook(kind);
        const auto sparks = StarBurst::makeSparks(look, 1, random);
        for (int i = 0; i < 8; ++i) {
            // Elapsed time goes from 0 to 0.8 in seven equal steps, so the first frame shows the
            // burst at its start.
            const double elapsed = 0.8 * i / 7;
            StarBurst::paint(p, QPointF(i * side + side / 2.0, row * side + side / 2.0), sparks, look.style, elapsed);
            frameLine(p, QRectF(i * side, row * side, side, side));
        }
        ++row;
    }
    p.end();
    EXPECT_TRUE(image.save(motionGalleryOutputPath("bursts")));
}

TEST(MotionGallery, EightFramesOfEveryMove) {
    // The default locale is fixed before any text is painted, so the strips do not depend on the
    // machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const double S = 80, W = 560;
    const AvatarFlybyBand band{S, W};
    ExplorerPortrait portrait;
    portrait.image = AvatarPictures::picture(AvatarKind::astronaut);
    portrait.size = S;
    portrait.shineLevel = 5;
    portrait.shine = PortraitShine::forLevel(5);
    const TrailLook trail = trailLook(TrailLook::Kind::ribbon);
    quorin::ScriptedRandomSource random;
    const BurstLook cloud = burstLook(BurstLook::Kind::dots);
    const auto sparks = StarBurst::makeSparks(cloud, 1, random);
    for (auto move : AvatarFlyby::allMoves) {
        const auto timeline = AvatarFlyby::keyframes(move, S, W);
        // Each band row gets a 4-pixel gap below it.
        const int rowHeight = static_cast<int>(band.height()) + 4;
        QImage image = motionGalleryCanvas({static_cast<int>(W), rowHeight * 8});
        QPainter p(&image);
        for (int i = 0; i < 8; ++i) {
            const double t = timeline.duration() * (i + 0.5) / 8;
            AvatarFlybyBand::Frame frame;
            frame.pose = timeline.pose(t);
            frame.portrait = &portrait;
            frame.portraitTime = t;
            frame.shineLevel = 5;
            // Only the victory move gets the longer text and a true second flag.
            frame.bubble = CheerBubble{move == AvatarFlyby::Move::victory ? "Victory lap!" : "Nice!",
                                       move == AvatarFlyby::Move::victory, S, std::nullopt, false};
            frame.trail = &trail;
            frame.trailSamples = FlybyTrail::samples(trail.style.kind, t, timeline.duration(), [&](double at) {
                return AvatarFlybyBand::place(timeline.pose(at), W, band.height(), S);
            });
            frame.burstStyle = cloud.style;
            // Victory frames carry one burst whose elapsed time restarts every 0.45 s, through
            // fmod.
            if (move == AvatarFlyby::Move::victory) frame.bursts.push_back({&sparks, std::fmod(t, 0.45)});
            // Dusk is filled under the band so its area stands out against the night canvas.
            p.fillRect(QRectF(0, i * rowHeight, W, band.height()), Palette::dusk);
            band.paint(p, QPointF(0, i * rowHeight), frame);
        }
        p.end();
        EXPECT_TRUE(image.save(motionGalleryOutputPath("move-" + std::string(AvatarFlyby::name(move)))));
    }
}

TEST(MotionGallery, TrailsInEveryStyle) {
    const double S = 80, W = 560;
    const AvatarFlybyBand band{S, W};
    const auto timeline = AvatarFlyby::keyframes(AvatarFlyby::Move::hop, S, W);
    constexpr int previewSide = 180;
    // The canvas is W wide for the trail, plus four 180-point previews and 200 points for the
    // swatch. It is four rows high, one per trail kind.
    QImage image = motionGalleryCanvas({static_cast<int>(W) + previewSide * 4 + 200, previewSide * 4});
    QPainter p(&image);
    int row = 0;
    for (auto kind : kTrailKinds) {
        const TrailLook look = trailLook(kind);
        const double y = row * previewSide;
        // The fly-by's trail half way through a hop.
        const auto samples = FlybyTrail::samples(kind, 0.7, timeline.duration(), [&](double at) {
            return AvatarFlybyBand::place(timeline.pose(at), W, band.height(), S);
        });
        p.save();
        p.translate(0, y);
        p.fillRect(QRectF(0, 0, W, band.height()), Palette::dusk);
        TrailStyles::drawTrail(p, look, samples, S);
        p.restore();
        // Four moments of the looping preview.
        for (int i = 0; i < 4; ++i) {
            TrailPreview preview{look, AvatarPictures::picture(AvatarKind::rocket), 3, previewSide, false, false};
            // The four previews are painted at times 1000, 1000.65, 1000.3 and 1000.95.
            preview.paint(p, QPointF(W + i * previewSide, y), 1000.0 + 0.65 * i);
            frameLine(p, QRectF(W + i * previewSide, y, previewSide, previewSide));
        }
        TrailSwatch{look, 160}.paint(p, QPointF(W + 4 * previewSide + 20, y + 20));
        ++row;
    }
    // A default TrailLook, never made visible, is also swatched below the rows.
    TrailLook hidden;
    TrailSwatch{hidden, 160}.paint(p, QPointF(W + 4 * previewSide + 20, 3 * previewSide + 140));
    p.end();
    EXPECT_TRUE(image.save(motionGalleryOutputPath("trails")));
}

TEST(MotionGallery, CheerBubblesAndSwatches) {
    QImage image = motionGalleryCanvas({900, 420});
    QPainter p(&image);
    double y = 20;
    // There is one row of bubbles at each portrait size S, 70 points apart.
    for (double S : {110.0, 200.0}) {
        double x = 20;
        const CheerBubble bubbles[] = {
            {"Nice!", false, S, std::nullopt, false},
            {"Victory lap!", true, S, std::nullopt, false},
            {"Golden!", false, S, toQColor(hex("#FFD24A")), false},
            {"What a wonderfully long cheer", false, S, std::nullopt, false},
        };
        for (const CheerBubble& b : bubbles) {
            // Each bubble is painted at its ideal size, and x then advances by that width plus 16.
            const QSizeF s = b.idealSize();
            b.paint(p, QRectF(QPointF(x, y), s));
            x += s.width() + 16;
        }
        y += 70;
    }
    const CheerBubble shrinking{"What a wonderfully long cheer", false, 200, std::nullopt, true};
    // This bubble has a true last flag and is limited to 260 points wide through sizeThatFits.
    shrinking.paint(p, QRectF(QPointF(20, y), shrinking.sizeThatFits(260)));
    y += 70;
    double x = 20;
    for (auto style : kCelebrationStyles) {
        // Each celebration swatch is 100 points, placed 116 points apart.
        CelebrationSwatch{CelebrationLook::make(style, partyColors()), 100}.paint(p, QPointF(x, y));
        x += 116;
    }
    p.end();
    EXPECT_TRUE(image.save(motionGalleryOutputPath("bubbles-and-swatches")));
}
