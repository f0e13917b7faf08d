/*
 * Tests decoding and loading of the shop catalogue file. A bad item is dropped silently while the
 * rest stay, but a bad frame (version, shine or item list) makes decode throw. load turns any
 * failure, including a missing resource, into the built-in fallback plus exactly one error log
 * line. LogCapture swaps the logger's sink for the length of a scope to count those lines. The
 * tests also pin the fallback's contents and check that encoding round-trips through the file's
 * own keys.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "QuorinCore/Storage/BundledResources.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {
namespace {

using quorin::QuorinLogger;

// Collects the lines every logger writes while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink captures this, so it is cleared in the destructor before the capture goes away.
        QuorinLogger::setSink([this](QuorinLogger::Level level, const std::string& category, const std::string& line) {
            // The mutex keeps lines() from reading the list while the sink appends to it.
            std::lock_guard guard(lock_);
            lines_.push_back({level, category, line});
        });
    }
    ~LogCapture() { QuorinLogger::setSink({}); }
    struct Line {
        QuorinLogger::Level level;
        std::string category;
        std::string text;
    };
    // Returns a copy, so callers never hold the list outside the lock.
    std::vector<Line> lines() {
        std::lock_guard guard(lock_);
        return lines_;
    }

private:
    std::mutex lock_;
    std::vector<Line> lines_;
};

// The smallest valid shine block; every test file reuses it unless a case swaps it out.
const char* kShine = R"({"pricePerLevel": 500, "levelGate": 3, "tiers": [
    {"fromLevel": 1, "look": "aura", "name": "Glow", "colors": ["#FFFFFF"]}]})";

// Wraps the given item elements in a complete file with version 7.
std::string fileWith(const std::string& items, const std::string& shine = kShine) {
    return R"({"version": 7, "shine": )" + shine + R"(, "items": [)" + items + "]}";
}

const char* kGood = R"({"id": "ring.good", "slot": "ring", "name": "Good", "price": 10})";

// Each element follows a good item. Accepted elements leave two items, rejected ones one. Integral
// numbers such as 12.0 are accepted; 1.5 and values outside a signed 64-bit range are not. A null
// price or art reads as absent, but a null id drops the item. Optional fields of the wrong type
// reject the item rather than falling back to a default.
TEST(ShopCatalogFile, ItemsDecodeLenientlyOneByOne) {
    struct Case {
        const char* label;
        std::string element;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"only the required keys", R"({"id": "a", "slot": "ring", "name": "A"})", true},
        {"price null reads as 0", R"({"id": "a", "slot": "ring", "name": "A", "price": null})", true},
        {"integral float price", R"({"id": "a", "slot": "ring", "name": "A", "price": 12.0})", true},
        {"art null reads as no art", R"({"id": "a", "slot": "ring", "name": "A", "art": null})", true},
        {"unknown keys are ignored", R"({"id": "a", "slot": "ring", "name": "A", "extra": [1, {"x": 2}]})", true},
        {"price as text", R"({"id": "a", "slot": "ring", "name": "A", "price": "12"})", false},
        {"fractional price", R"({"id": "a", "slot": "ring", "name": "A", "price": 1.5})", false},
        {"price beyond 64 bits", R"({"id": "a", "slot": "ring", "name": "A", "price": 1e19})", false},
        {"price below 64 bits", R"({"id": "a", "slot": "ring", "name": "A", "price": -9223372036854775809})", false},
        {"slot outside the twelve", R"({"id": "a", "slot": "hat", "name": "A"})", false},
        {"slot in the wrong case", R"({"id": "a", "slot": "Ring", "name": "A"})", false},
        {"shelf name as slot", R"({"id": "a", "slot": "starMap", "name": "A"})", false},
        {"id missing", R"({"slot": "ring", "name": "A"})", false},
        {"id null", R"({"id": null, "slot": "ring", "name": "A"})", false},
        {"id a number", R"({"id": 5, "slot": "ring", "name": "A"})", false},
        {"name missing", R"({"id": "a", "slot": "ring"})", false},
        {"isDefault a number", R"({"id": "a", "slot": "ring", "name": "A", "isDefault": 1})", false},
        {"expendable a text", R"({"id": "a", "slot": "fun", "name": "A", "expendable": "true"})", false},
        {"levelGate a boolean", R"({"id": "a", "slot": "ring", "name": "A", "levelGate": true})", false},
        {"art not an object", R"({"id": "a", "slot": "ring", "name": "A", "art": "glow"})", false},
        {"colors not an array", R"({"id": "a", "slot": "ring", "name": "A", "art": {"colors": "#FFFFFF"}})", false},
        {"colors holding a number", R"({"id": "a", "slot": "ring", "name": "A", "art": {"colors": ["#FFFFFF", 3]}})",
         false},
        {"colors holding null", R"({"id": "a", "slot": "ring", "name": "A", "art": {"colors": [null]}})", false},
        {"specks fractional", R"({"id": "a", "slot": "ring", "name": "A", "art": {"specks": 2.5}})", false},
        {"cheers without victory",
         R"({"id": "a", "slot": "cheers", "name": "A", "art": {"cheers": {"everyday": [], "stroll": []}}})", false},
        {"cheers with a null list",
         R"({"id": "a", "slot": "cheers", "name": "A", "art": {"cheers": {"everyday": [], "stroll": [], "victory": null}}})",
         false},
        {"a number", "42", false},
        {"a text", R"("ring.good")", false},
        {"null", "null", false},
        {"an array", R"([{"id": "a", "slot": "ring", "name": "A"}])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh capture per case means each case's log check sees only its own decode.
        LogCapture capture;
        const auto catalog = ShopCatalog::decode(fileWith(std::string(kGood) + ", " + c.element));
        ASSERT_EQ(catalog.items().size(), c.kept ? 2u : 1u);
        EXPECT_EQ(catalog.items()[0].id, "ring.good");  // the good item survives either way
        EXPECT_TRUE(capture.lines().empty());           // a bad item is dropped silently
    }
}

TEST(ShopCatalogFile, FieldsOfADecodedItem) {
    // Only id, slot and name are needed. The rest default to price 0, not default, gate 0, no art
    // and not expendable.
    const auto minimal = ShopCatalog::decode(fileWith(R"({"id": "a", "slot": "trailColor", "name": "A"})")).items().at(0);
    EXPECT_EQ(minimal.slot, ShopSlot::trailColor);
    EXPECT_EQ(minimal.price, 0);
    EXPECT_FALSE(minimal.isDefault);
    EXPECT_EQ(minimal.levelGate, 0);
    EXPECT_EQ(minimal.art, ShopItem::Art{});
    EXPECT_FALSE(minimal.isExpendable);

    // The first element sets every field. Its slot is fun, yet its out-of-range price and gate
    // still decode.
    const auto catalog = ShopCatalog::decode(fileWith(R"(
        {"id": "fun.shield", "slot": "fun", "name": "Shield", "price": -3, "isDefault": false, "levelGate": -1,
         "expendable": true,
         "art": {"style": "s", "colors": ["#4DE3C1"], "textColor": "#000000", "symbol": "star.fill", "specks": 12,
                 "cheers": {"everyday": ["Hi"], "stroll": [], "victory": ["Yay", "Woo"]}}},
        {"id": "fun.golden", "slot": "fun", "name": "", "isExpendable": true})"));
    ASSERT_EQ(catalog.items().size(), 2u);
    const ShopItem& full = catalog.items()[0];
    EXPECT_EQ(full.price, -3);  // values are taken as they are
    EXPECT_EQ(full.levelGate, -1);
    EXPECT_TRUE(full.isExpendable);
    EXPECT_EQ(full.art.style, "s");
    EXPECT_EQ(full.art.colors, (std::vector<std::string>{"#4DE3C1"}));
    EXPECT_EQ(full.art.textColor, "#000000");
    EXPECT_EQ(full.art.symbol, "star.fill");
    EXPECT_EQ(full.art.specks, 12);
    ASSERT_TRUE(full.art.cheers);
    EXPECT_EQ(full.art.cheers->victory, (std::vector<std::string>{"Yay", "Woo"}));
    // The field's own name is not the file's key.
    EXPECT_FALSE(catalog.items()[1].isExpendable);
    EXPECT_EQ(catalog.version(), 7);
    EXPECT_EQ(catalog.shine().pricePerLevel, 500);
    EXPECT_EQ(catalog.shine().levelGate, 3);
    ASSERT_EQ(catalog.shine().tiers.size(), 1u);
    EXPECT_EQ(catalog.shine().tiers[0].look, ShineLook::aura);
}

// Both duplicates stay in the list, but lookup by id returns the first.
TEST(ShopCatalogFile, DuplicateIdsAndEmptyItems) {
    const auto catalog = ShopCatalog::decode(fileWith(R"(
        {"id": "ring.x", "slot": "ring", "name": "First"}, {"id": "ring.x", "slot": "ring", "name": "Second"})"));
    ASSERT_EQ(catalog.items().size(), 2u);
    EXPECT_EQ(catalog.item("ring.x")->name, "First");

    // With no listed items, every slot's default comes from the built-in fallback item for that
    // slot.
    const auto empty = ShopCatalog::decode(fileWith(""));
    EXPECT_TRUE(empty.items().empty());
    for (const ShopSlot slot : kShopSlots) EXPECT_EQ(empty.defaultItem(slot), ShopCatalog::fallbackItem(slot));

    // Any integer version is accepted, and unknown top-level keys are ignored.
    const auto anyVersion = ShopCatalog::decode(R"({"version": -12, "shine": )" + std::string(kShine) +
                                                R"(, "items": [], "comment": "ignored"})");
    EXPECT_EQ(anyVersion.version(), -12);
}

// A bad frame discards the whole file: decode throws, load logs one line and uses the fallback.
TEST(ShopCatalogFile, BadFramesFallBackWithOneErrorLine) {
    // 81 nested arrays inside an item's extra key, within the file's own object and arrays, is too
    // deep. So even this item-level content fails the whole file.
    std::string deep = "[";
    for (int i = 0; i < 80; ++i) deep += "[";
    for (int i = 0; i < 81; ++i) deep += "]";
    // Unlike item errors, these break the frame: top-level shape, version, shine and its tiers, or
    // the items array.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"version\": 1,"},
        {"empty data", ""},
        {"top level an array", "[]"},
        {"version missing", R"({"shine": )" + std::string(kShine) + R"(, "items": []})"},
        {"version null", R"({"version": null, "shine": )" + std::string(kShine) + R"(, "items": []})"},
        {"version a text", R"({"version": "1", "shine": )" + std::string(kShine) + R"(, "items": []})"},
        {"shine missing", R"({"version": 1, "items": []})"},
        {"items missing", R"({"version": 1, "shine": )" + std::string(kShine) + "}"},
        {"items an object", R"({"version": 1, "shine": )" + std::string(kShine) + R"(, "items": {}})"},
        {"shine without levelGate", fileWith("", R"({"pricePerLevel": 5, "tiers": []})")},
        {"pricePerLevel a text", fileWith("", R"({"pricePerLevel": "5", "levelGate": 0, "tiers": []})")},
        {"tier with an unknown look",
         fileWith("", R"({"pricePerLevel": 5, "levelGate": 0, "tiers": [
             {"fromLevel": 1, "look": "sparkle", "name": "S", "colors": []}]})")},
        {"tier without colours",
         fileWith("", R"({"pricePerLevel": 5, "levelGate": 0, "tiers": [{"fromLevel": 1, "look": "aura", "name": "S"}]})")},
        {"tier not an object", fileWith("", R"({"pricePerLevel": 5, "levelGate": 0, "tiers": [3]})")},
        {"nested too deeply", fileWith(R"({"id": "a", "slot": "ring", "name": "A", "extra": )" + deep + "}")},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        // The cast discards the result, since only the throw matters.
        EXPECT_THROW((void)ShopCatalog::decode(text), quorin::json::JsonError);

        LogCapture capture;
        // load asks its lookup for the resource by name and extension; this lookup hands back the
        // case text.
        const auto catalog = ShopCatalog::load([&](std::string_view name, std::string_view ext) {
            EXPECT_EQ(name, "shop-v1");
            EXPECT_EQ(ext, "json");
            return std::optional<std::string_view>(text);
        });
        EXPECT_EQ(catalog, ShopCatalog::fallback());
        const auto lines = capture.lines();
        // Exactly one error line is written, under the "quorin.shop" category.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, QuorinLogger::Level::error);
        EXPECT_EQ(lines[0].category, "quorin.shop");
        EXPECT_NE(lines[0].text.find("] load → Failed to load the shop catalog Swift.DecodingError"), std::string::npos)
            << lines[0].text;
    }
}

// A lookup that finds nothing gives the fallback, version 1 included. The log line names the
// source file before the message.
TEST(ShopCatalogFile, MissingResourceFallsBackWithOneErrorLine) {
    LogCapture capture;
    const auto catalog =
        ShopCatalog::load([](std::string_view, std::string_view) { return std::optional<std::string_view>(); });
    EXPECT_EQ(catalog, ShopCatalog::fallback());
    EXPECT_EQ(catalog.version(), 1);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("[VLShopCatalog.cpp:"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("Failed to load the shop catalog Foundation.CocoaError (NSCocoaErrorDomain 4)"),
              std::string::npos)
        << lines[0].text;
}

TEST(ShopCatalogFile, BuiltInCatalogue) {
    const ShopCatalog& fallback = ShopCatalog::fallback();
    EXPECT_EQ(&fallback, &ShopCatalog::fallback());  // made once
    EXPECT_EQ(fallback.version(), 1);
    EXPECT_EQ(fallback.shine().pricePerLevel, 1000);
    EXPECT_EQ(fallback.shine().levelGate, 0);
    // The fallback's shine tiers, compared in full and in order.
    const std::vector<ShineRules::Tier> tiers = {
        {1, ShineLook::sparkleEdge, "Sparkle edge", {"#FFFFFF"}},
        {2, ShineLook::goldOutline, "Gold outline", {"#FFD24A"}},
        {3, ShineLook::aura, "Gold aura", {"#FFD24A"}},
        {5, ShineLook::orbitingStars, "Orbiting stars", {"#FFD24A"}},
        {10, ShineLook::rainbowRim, "Rainbow rim",
         {"#FF4D4D", "#FF9F40", "#FFE14D", "#4DDB6B", "#3D8BFF", "#A06BFF", "#FF4D4D"}},
        {20, ShineLook::galaxyRim, "Galaxy rim", {"#8A5CFF", "#2A1C78", "#5B2BD6", "#141048"}},
    };
    EXPECT_EQ(fallback.shine().tiers, tiers);

    std::vector<std::string> ids;
    // Every listed fallback item equals that slot's fallback item, so each listed slot appears
    // once.
    for (const auto& item : fallback.items()) {
        ids.push_back(item.id);
        EXPECT_EQ(item, ShopCatalog::fallbackItem(item.slot));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"ring.default", "title.default", "cheers.default", "burst.default",
                                             "planet.default", "keypad.default", "trail-color.default",
                                             "trail-style.default", "backdrop.default", "starmap.default",
                                             "celebration.default"}));
    EXPECT_EQ(fallback.defaultItem(ShopSlot::fun).id, "fun.default");  // built in, not listed
}

// The encoding writes keys in a fixed order and leaves out art fields that are absent. It writes
// isExpendable under the file key "expendable", last.
TEST(ShopCatalogFile, ItemsAndShineEncodeWithTheFileKeys) {
    ShopItem item;
    item.id = "cheers.x";
    item.slot = ShopSlot::cheers;
    item.name = "X";
    item.price = 40;
    item.levelGate = 2;
    item.isExpendable = true;
    item.art.symbol = "heart.fill";
    item.art.cheers = ShopItem::Cheers{{"a"}, {}, {"b"}};
    const auto encoded = encode(item);
    EXPECT_EQ(quorin::json::dumpCompact(encoded),
              R"({"id":"cheers.x","slot":"cheers","name":"X","price":40,"isDefault":false,"levelGate":2,)"
              R"("art":{"symbol":"heart.fill","cheers":{"everyday":["a"],"stroll":[],"victory":["b"]}},"expendable":true})");
    // Dumping and parsing again must give back an equal item.
    EXPECT_EQ(decodeShopItem(quorin::json::Json::parse(encoded.dump())), item);

    const ShineRules& rules = ShopCatalog::fallback().shine();
    // The built-in shine rules round-trip the same way.
    EXPECT_EQ(decodeShineRules(quorin::json::Json::parse(encode(rules).dump())), rules);
}

}  // namespace
}  // namespace vornabel
