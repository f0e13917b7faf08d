// One frame of the band the explorer flies through under a mission: the trail
// behind, then the portrait in its pose with its Shine badge, cheer bubble and
// star-cloud bursts, all clipped to the band (W wide, 2.2 S high).
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

#include "Vornabel/Art/Avatars/CheerBubble.hpp"
#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"
#include "Vornabel/Art/Motion/StarBurst.hpp"
#include "Vornabel/Art/Motion/TrailStyles.hpp"
#include "Vornabel/Art/Motion/TrailViews.hpp"
#include "Vornabel/Model/Motion/AvatarFlybyMoves.hpp"

namespace vornabel {

struct AvatarFlybyBand {
    double size = 0;   // S, the avatar's side
    double width = 0;  // W

    [[nodiscard]] double height() const { return 2.2 * size; }
    // The portrait at rest: on the band's bottom edge, centred.
    [[nodiscard]] QRectF restFrame() const;
    // Where the trail's head is for a pose, in a trail canvas of w × h.
    [[nodiscard]] static TrailPlacement place(const AvatarFlyby::Pose& pose, double w, double h, double size);

    // A burst of the star cloud in flight.
    struct Burst {
        const std::vector<StarBurst::Spark>* sparks = nullptr;
        double elapsed = 0;
    };

    struct Frame {
        AvatarFlyby::Pose pose;
        const ExplorerPortrait* portrait = nullptr;  // framed S × S, drawn without its own badge
        double portraitTime = 0;                     // the clock of its Shine motion
        long long shineLevel = 0;
        std::optional<CheerBubble> bubble;
        BurstLook::Style burstStyle;
        std::vector<Burst> bursts;
        const TrailLook* trail = nullptr;  // drawn when visible
        std::vector<TrailSample> trailSamples;
    };

    // The bubble's rectangle around a portrait frame: centred, its bottom 8 points above the portrait's top.
    [[nodiscard]] static QRectF bubbleRect(const CheerBubble& bubble, const QRectF& portraitFrame);
    // The badge's rectangle: over the portrait frame's bottom-trailing corner.
    [[nodiscard]] static QRectF badgeRect(long long level, double size, const QRectF& portraitFrame);

    // Paints the band with its top-left corner at `topLeft`.
    void paint(QPainter& painter, QPointF topLeft, const Frame& frame) const;
};

}  // namespace vornabel
