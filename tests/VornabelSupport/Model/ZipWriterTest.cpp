/*
 * Checks the ZIP writer and its crc32 helper against fixed expectations. It covers the CRC check
 * values, the bytes of an empty archive, exact offsets for a two-entry support archive, per-entry
 * header fields, and refusal of names or entry counts beyond the 16-bit fields. Archives are
 * parsed back with a test ZIP reader, and a few fields are read directly at their local-header
 * offsets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VornabelSupport/Model/ZipWriter.hpp"
#include "support/core/ZipReader.hpp"

namespace vornabel {
namespace {

Bytes zipWriterBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Little-endian read. Only the top byte is widened to uint32 first: shifting it left by 24 as an
// int could overflow when its value is 0x80 or more.
std::uint32_t read32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t read16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(ZipWriterTest, Crc32MatchesTheCheckValues) {
    struct Case {
        std::string input;
        std::uint32_t crc;
    };
    // The empty input gives 0, and the single NUL byte shows that zero bytes still change the
    // checksum.
    const std::vector<Case> cases = {
        {"", 0x00000000},
        {"123456789", 0xCBF43926},
        {"abc", 0x352441C2},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339},
        {std::string(1, '\0'), 0xD202EF8D},
    };
    for (const auto& c : cases) EXPECT_EQ(crc32(c.input), c.crc) << '"' << c.input << '"';
}

TEST(ZipWriterTest, EmptyListIsOnlyTheEndRecord) {
    // An empty entry list yields only the 22-byte end record, with nothing before it.
    const Bytes zip = ZipWriter::archive({});
    const Bytes expected = {0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(zip, expected);
}

// Each local header is 30 bytes plus the name, each central header 46 plus the name, and the end
// record 22. With "report.txt" (10 bytes) and "logs.txt" (8), that gives a second local offset of
// 40 + r, a central offset of 40 + r + 38 + l = 78 + r + l, a central size of 56 + 54 = 110, and a
// total of 210 + r + l. The 70000-byte log checks that sizes past 16 bits still land correctly.
TEST(ZipWriterTest, SupportArchiveLayoutHasTheFixedOffsets) {
    for (const auto& [report, logs] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"App: x\n", "line one\nline two"}, {std::string(1000, 'r'), std::string(70000, 'l')}}) {
        const std::size_t r = report.size(), l = logs.size();
        const Bytes zip = ZipWriter::archive({{"report.txt", zipWriterBytes(report)}, {"logs.txt", zipWriterBytes(logs)}});
        ASSERT_EQ(zip.size(), 210 + r + l);
        const auto read = test::readZip(zip);
        ASSERT_EQ(read.entries.size(), 2u);
        EXPECT_EQ(read.entries[0].localOffset, 0u);
        EXPECT_EQ(read.entries[1].localOffset, 40 + r);
        EXPECT_EQ(read.centralOffset, 78 + r + l);
        EXPECT_EQ(read.centralSize, 110u);
        EXPECT_EQ(read.entries[0].name, "report.txt");
        EXPECT_EQ(read.entries[0].data, report);
        EXPECT_EQ(read.entries[1].name, "logs.txt");
        EXPECT_EQ(read.entries[1].data, logs);
    }
}

TEST(ZipWriterTest, EveryEntryIsStoredWithUtf8FlagAndTheFixedDate) {
    // "Grüße/日本.txt": 11 characters, 18 bytes.
    const std::string name = "Gr\xC3\xBC\xC3\x9F" "e/\xE6\x97\xA5\xE6\x9C\xAC.txt";
    const Bytes zip = ZipWriter::archive({{"a.txt", zipWriterBytes("alpha")}, {name, zipWriterBytes("beta")}, {"empty", {}}});
    const auto read = test::readZip(zip);
    ASSERT_EQ(read.entries.size(), 3u);
    for (const auto& e : read.entries) {
        // Flag 0x0800 is the UTF-8 name bit, and method 0 means stored without compression. Every
        // entry carries the same fixed time and date.
        EXPECT_EQ(e.flags, 0x0800) << e.name;
        EXPECT_EQ(e.method, 0) << e.name;
        EXPECT_EQ(e.dosTime, 0) << e.name;
        EXPECT_EQ(e.dosDate, 0x0021) << e.name;
    }
    EXPECT_EQ(read.entries[1].name, name);
    EXPECT_EQ(read16(zip, read.entries[1].localOffset + 26), 18);  // bytes, not characters
    EXPECT_EQ(read.entries[2].crc, 0u);
    // Local header offsets 18 and 22 hold the compressed and uncompressed sizes. Both must be zero
    // for the empty entry.
    EXPECT_EQ(read32(zip, read.entries[2].localOffset + 18), 0u);
    EXPECT_EQ(read32(zip, read.entries[2].localOffset + 22), 0u);
    // The first local header, byte for byte.
    const Bytes head(zip.begin(), zip.begin() + 30);
    const std::uint32_t crc = crc32(std::string_view("alpha"));
    const Bytes expected = {0x50, 0x4B, 0x03, 0x04, 20, 0, 0x00, 0x08, 0, 0, 0, 0, 0x21, 0,
                            std::uint8_t(crc), std::uint8_t(crc >> 8), std::uint8_t(crc >> 16), std::uint8_t(crc >> 24),
                            5, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0};
    EXPECT_EQ(head, expected);
}

TEST(ZipWriterTest, InputBeyondTheFormatIsRefused) {
    // Name lengths and entry counts are 16-bit fields. 65535 bytes is the longest name that fits,
    // and 65536 entries is one more than the count allows.
    EXPECT_THROW((void)ZipWriter::archive({{std::string(65536, 'n'), {}}}), ZipLimitError);
    EXPECT_THROW((void)ZipWriter::archive(std::vector<ZipWriter::Entry>(65536)), ZipLimitError);
    EXPECT_NO_THROW((void)ZipWriter::archive({{std::string(65535, 'n'), {}}}));
}

}  // namespace
}  // namespace vornabel
