// The named colours of the whole program, in the sRGB space.
#pragma once

#include <QColor>

namespace vornabel {

// static inline makes each colour one object shared by every file that includes this header;
// colours given three values are opaque.
struct Palette {
    static inline const QColor night{11, 16, 48};
    static inline const QColor foreground{246, 243, 255};
    static inline const QColor foregroundDim{246, 243, 255, 163};   // 0.64
    static inline const QColor foregroundFaint{246, 243, 255, 97};  // 0.38
    static inline const QColor cream{255, 244, 230};
    static inline const QColor gold{255, 210, 74};
    static inline const QColor orange{255, 138, 61};
    static inline const QColor rose{255, 92, 122};
    static inline const QColor onGold{26, 10, 0};
    static inline const QColor mint{77, 227, 193};
    static inline const QColor amber{255, 178, 74};
    static inline const QColor violet{124, 92, 255};
    static inline const QColor blue{61, 139, 255};
    static inline const QColor bronzeLight{240, 174, 118};
    static inline const QColor bronze{156, 90, 43};
    static inline const QColor silverLight{237, 241, 247};
    static inline const QColor silver{140, 152, 172};
    static inline const QColor goldDeep{201, 138, 18};
    static inline const QColor platinumLight{244, 251, 255};
    static inline const QColor platinum{134, 198, 220};
    static inline const QColor lilac{201, 168, 255};
    static inline const QColor violetDeep{91, 43, 214};
    static inline const QColor medalInk{42, 26, 8};
    static inline const QColor glass{255, 255, 255, 20};        // 0.08
    static inline const QColor glassStrong{255, 255, 255, 36};  // 0.14
    static inline const QColor dusk{26, 21, 64};

    // A palette colour at a fractional opacity, without rounding the opacity to a byte twice.
    [[nodiscard]] static QColor withOpacity(const QColor& color, double opacity) {
        // The copy keeps the colour's components; only its alpha changes.
        QColor c = color;
        // Opacity multiplies the existing alpha rather than replacing it: foregroundDim at 0.5
        // goes from 163/255 ≈ 0.639 to about 0.320, while an opaque colour simply takes the
        // opacity.
        c.setAlphaF(static_cast<float>(color.alphaF() * opacity));
        return c;
    }
};

}  // namespace vornabel
