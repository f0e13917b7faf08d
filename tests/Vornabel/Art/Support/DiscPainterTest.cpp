/*
 * Compares DiscPainter::paint with QPainter's own antialiased drawEllipse for the same three discs
 * on an opaque dark ground, at device pixel ratios 1 and 2 and under moved, scaled and rotated
 * transforms, and checks that discs stay inside the given clip. Both helpers set the same ratio,
 * ground and transform, so only the disc drawing differs.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Support/DiscPainter.hpp"

using namespace vornabel;

namespace {

const std::vector<Disc> discs{
    {{40.3, 30.7}, 18.5, QColor(124, 92, 255, 40)},
    {{52.0, 36.0}, 9.25, QColor(255, 138, 61, 200)},
    {{70.5, 60.5}, 4.0, QColor(255, 255, 255, 255)},
};

QImage withPainter(double ratio, const QTransform& world = {}) {
    // The image has ratio times 100 by 80 pixels while painting stays in 100 by 80 logical points.
    QImage image(QSize(100, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(11, 16, 48));
    QPainter p(&image);
    p.setTransform(world);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Disc& d : discs) {
        p.setBrush(d.color);
        p.drawEllipse(d.center, d.radius, d.radius);
    }
    return image;
}

QImage withDiscPainter(double ratio, const QTransform& world = {}, QRectF clip = QRectF(0, 0, 100, 80)) {
    QImage image(QSize(100, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(11, 16, 48));
    QPainter p(&image);
    p.setTransform(world);
    DiscPainter::paint(p, discs, clip);
    return image;
}

// Alpha is left out because the opaque ground keeps it at 255.
int discPainterLargestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            worst = std::max({worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                              std::abs(p.blue() - q.blue())});
        }
    return worst;
}

}  // namespace

TEST(DiscPainter, LooksLikeThePaintersOwnAntialiasedEllipses) {
    // Edges may differ by a little coverage; the inside must match.
    for (double ratio : {1.0, 2.0}) {
        const QImage expected = withPainter(ratio);
        const QImage actual = withDiscPainter(ratio);
        EXPECT_LE(discPainterLargestDifference(expected, actual), 24) << ratio;
        // (52, 36) is the second disc's centre, also inside the first, so the blended colour there
        // must match almost exactly.
        const QPoint inside = QPoint(52, 36) * ratio;
        EXPECT_LE(std::abs(expected.pixelColor(inside).red() - actual.pixelColor(inside).red()), 2) << ratio;
    }
    const QTransform moved = QTransform::fromTranslate(7, -3).scale(0.8, 0.8);
    EXPECT_LE(discPainterLargestDifference(withPainter(1, moved), withDiscPainter(1, moved)), 24);
    const QTransform turned = QTransform().rotate(20);
    EXPECT_EQ(withPainter(1, turned), withDiscPainter(1, turned));  // the painter's own path
}

TEST(DiscPainter, KeepsInsideItsClip) {
    const QImage image = withDiscPainter(1, {}, QRectF(0, 0, 45, 80));
    // An empty clip draws no disc, giving the bare ground to compare against.
    const QImage ground = withDiscPainter(1, {}, QRectF(0, 0, 0, 0));
    // The clip ends at x 45: the first disc at (40, 30) is drawn, while (52, 36) and (70, 60) lie
    // past that edge and stay ground.
    EXPECT_NE(image.pixelColor(40, 30), ground.pixelColor(40, 30));
    EXPECT_EQ(image.pixelColor(52, 36), ground.pixelColor(52, 36));
    EXPECT_EQ(image.pixelColor(70, 60), ground.pixelColor(70, 60));
}
