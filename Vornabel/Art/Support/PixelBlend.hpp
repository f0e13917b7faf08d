// Source-over blending of premultiplied ARGB32 pixels, for the rasterisers that
// write straight into image lines.
#pragma once

#include <QRgb>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vornabel::pixel {

// Every byte of a premultiplied pixel times a/255, two channels per multiply.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// Source-over of a premultiplied source pixel.
inline void blend(QRgb& dst, std::uint32_t src) { dst = src + byteMul(dst, 255 - (src >> 24)); }

// Source-over of one premultiplied colour along a run of pixels.
inline void blendRun(QRgb* pixels, int count, std::uint32_t source) {
    const std::uint32_t keep = 255 - (source >> 24);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i src = _mm_set1_epi32(static_cast<int>(source));
    const auto scale = [&](__m128i v) {  // v × keep / 255, rounded, per 16-bit lane
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, keep16), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i lo = scale(_mm_unpacklo_epi8(d, zero));
        const __m128i hi = scale(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < count; ++i) pixels[i] = source + byteMul(pixels[i], keep);
}

}  // namespace vornabel::pixel
