// The code sheet's QR image: a code a phone reads back to the link, at
// correction level M, in sharp black and white modules, shown on the sheet
// when a code button is clicked.
#include <gtest/gtest.h>
#include <zbar.h>

#include <QPainter>
#include <set>

#include "QuorinUI/QRCodeImage.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

// Every QR code zbar finds in the picture, as text.
std::vector<std::string> decodeQRCodes(const QImage& picture) {
    using namespace zbar;  // the C interface, which the header puts in a namespace for C++
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(gray.width() * gray.height()));
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        bytes.insert(bytes.end(), line, line + gray.width());
    }
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(gray.width()), static_cast<unsigned>(gray.height()));
    zbar_image_set_data(image, bytes.data(), bytes.size(), nullptr);
    std::vector<std::string> found;
    if (zbar_scan_image(scanner, image) > 0) {
        for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
            found.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}

namespace {

// The 15 format bits next to the top-left finder, read from module centres
// (row 8 left of the finder's corner, then column 8 upwards).
int formatBits(const QImage& image, int scale) {
    auto dark = [&](int x, int y) { return qGray(image.pixel(x * scale + scale / 2, y * scale + scale / 2)) < 128; };
    int bits = 0;
    auto take = [&](int x, int y) { bits = (bits << 1) | (dark(x, y) ? 1 : 0); };
    for (int x = 0; x < 6; ++x) take(x, 8);
    take(7, 8);
    take(8, 8);
    take(8, 7);
    for (int y = 5; y >= 0; --y) take(8, y);
    return bits;
}

// The remainder of the format's five data bits under the BCH generator.
int formatCheck(int data) {
    int value = data << 10;
    for (int bit = 14; bit >= 10; --bit)
        if (value & (1 << bit)) value ^= 0x537 << (bit - 10);
    return value;
}

TEST(QRCodeImage, ReadsBackAsTheLinkAtLevelMInSharpModules) {
    const std::vector<QString> links = {
        "https://apps.apple.com/app/comet/id42",
        "https://service.test/c?from=com.zelto.Vornabel&app=comet&destination=website",
        // A long address grows the code; it still reads back.
        "https://example.com/" + QString(300, u'x') + "?q=%C3%BCber",
    };
    int lastSide = 0;
    for (const QString& link : links) {
        SCOPED_TRACE(link.left(60).toStdString());
        const int scale = quorin::QRCodeItem::kScale;
        const QImage image = quorin::QRCode::image(link, scale);
        ASSERT_FALSE(image.isNull());
        const auto matrix = quorin::QRCode::matrix(link);
        EXPECT_EQ(image.width(), matrix.side * scale);
        EXPECT_EQ(image.height(), image.width());
        EXPECT_GT(matrix.side, lastSide);
        lastSide = matrix.side;

        // Only black and white, each module one colour all over.
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xFFFFFF}));
        for (int my = 0; my < matrix.side; ++my) {
            for (int mx = 0; mx < matrix.side; ++mx) {
                const QRgb corner = image.pixel(mx * scale, my * scale);
                ASSERT_EQ(corner, image.pixel(mx * scale + scale - 1, my * scale + scale - 1)) << mx << "," << my;
                ASSERT_EQ(qGray(corner) < 128, matrix.at(mx, my)) << mx << "," << my;
            }
        }

        // The format bits are a valid code word saying correction level M (bits 00).
        const int format = formatBits(image, scale) ^ 0x5412;
        const int data = format >> 10;
        EXPECT_EQ(formatCheck(data), format & 0x3FF) << "format bits misread";
        EXPECT_EQ(data >> 3, 0) << "correction level bits " << (data >> 3);

        // With a quiet zone, as the sheet's white card gives it, a reader gets the link back.
        QImage framed(image.width() + 8 * scale, image.height() + 8 * scale, QImage::Format_RGB32);
        framed.fill(Qt::white);
        QPainter(&framed).drawImage(4 * scale, 4 * scale, image);
        EXPECT_EQ(decodeQRCodes(framed), std::vector<std::string>{link.toStdString()});
    }
    EXPECT_TRUE(quorin::QRCode::image(links[0], 0).isNull());
    EXPECT_TRUE(quorin::QRCode::image(links[0], -2).isNull());
}

}  // namespace
}  // namespace vornabel::test
