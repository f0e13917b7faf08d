/*
 * Holds the shop catalogue: fixed tables of slots, shelves and Shine looks, helpers for colours
 * and item names, and the ShopCatalog built from the bundled JSON. Loading runs lookup, then
 * decode, then the constructor. decode drops any single item that fails to parse. A missing file
 * or a broken document makes load log the error and return the fallback catalogue, which has one
 * built-in default for every slot except fun. The constructor builds the id index and the per-slot
 * default table that item, defaultItem and items read from. The JSON encoders write the same
 * member names the decoders read.
 */
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <exception>

#include "QuorinCore/Storage/BundledResources.hpp"
#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {
namespace {

// A namespace-scope logger; it uses the same "shop" name as the expendables log.
const quorin::QuorinLogger shopCatalogLog("shop");

namespace json = quorin::json;
using json::Json;
using json::OrderedJson;

// One row per slot: its raw JSON value, its section title, its shelf, the word displayName
// appends, and the id of its built-in default.
struct SlotInfo {
    std::string_view raw;
    std::string_view title;
    ShopShelf shelf;
    std::string_view word;  // empty: the name is shown alone
    std::string_view defaultID;
};

// Rows must follow the ShopSlot enum order, because info(slot) indexes by the enum value. Both
// trail slots share the word "trail" and the trails shelf.
constexpr std::array<SlotInfo, kShopSlots.size()> kSlotInfo = {{
    {"ring", "Ring glows", ShopShelf::explorer, "ring", "ring.default"},
    {"title", "Titles", ShopShelf::explorer, "title", "title.default"},
    {"cheers", "Cheer packs", ShopShelf::cheers, "cheers", "cheers.default"},
    {"burst", "Star bursts", ShopShelf::bursts, "burst", "burst.default"},
    {"planet", "Planets", ShopShelf::planets, "", "planet.default"},
    {"keypad", "Keypads", ShopShelf::keypad, "keypad", "keypad.default"},
    {"trailColor", "Trail colors", ShopShelf::trails, "trail", "trail-color.default"},
    {"trailStyle", "Trail styles", ShopShelf::trails, "trail", "trail-style.default"},
    {"backdrop", "Backdrops", ShopShelf::backdrops, "backdrop", "backdrop.default"},
    {"starmap", "Star Map styles", ShopShelf::starMap, "Star Map", "starmap.default"},
    {"celebration", "Celebrations", ShopShelf::celebrations, "celebration", "celebration.default"},
    {"fun", "Fun", ShopShelf::fun, "", "fun.default"},
}};

const SlotInfo& info(ShopSlot slot) { return kSlotInfo[static_cast<std::size_t>(slot)]; }

// The slots field is a span over one of the static slot arrays below, which last for the whole
// program.
struct ShelfInfo {
    std::string_view raw;
    std::string_view title;
    std::span<const ShopSlot> slots;
};

constexpr ShopSlot kExplorerSlots[] = {ShopSlot::ring, ShopSlot::title};
constexpr ShopSlot kCheersSlots[] = {ShopSlot::cheers};
constexpr ShopSlot kBurstSlots[] = {ShopSlot::burst};
constexpr ShopSlot kTrailSlots[] = {ShopSlot::trailColor, ShopSlot::trailStyle};
constexpr ShopSlot kFunSlots[] = {ShopSlot::fun};
constexpr ShopSlot kKeypadSlots[] = {ShopSlot::keypad};
constexpr ShopSlot kPlanetSlots[] = {ShopSlot::planet};
constexpr ShopSlot kBackdropSlots[] = {ShopSlot::backdrop};
constexpr ShopSlot kStarMapSlots[] = {ShopSlot::starmap};
constexpr ShopSlot kCelebrationSlots[] = {ShopSlot::celebration};

// Indexed by ShopShelf value, like kSlotInfo. The explorer shelf lists ring then title, and the
// trails shelf lists colour then style.
constexpr std::array<ShelfInfo, kShopShelves.size()> kShelfInfo = {{
    {"explorer", "Explorer", kExplorerSlots},
    {"cheers", "Cheers", kCheersSlots},
    {"bursts", "Bursts", kBurstSlots},
    {"trails", "Trails", kTrailSlots},
    {"fun", "Fun", kFunSlots},
    {"keypad", "Keypad", kKeypadSlots},
    {"planets", "Planets", kPlanetSlots},
    {"backdrops", "Backdrops", kBackdropSlots},
    {"starMap", "Star Map", kStarMapSlots},
    {"celebrations", "Celebrations", kCelebrationSlots},
}};

const ShelfInfo& info(ShopShelf shelf) { return kShelfInfo[static_cast<std::size_t>(shelf)]; }

// Raw Shine look names in ShineLook enum order; decodeTier and encode both go through them.
constexpr std::array<std::string_view, kShineLooks.size()> kShineLookRaw = {
    "sparkleEdge", "goldOutline", "aura", "orbitingStars", "rainbowRim", "galaxyRim"};

// Default (locale-free) lower case, as names may hold more than ASCII.
std::string lowercasedText(std::string_view text) {
    // Pure ASCII text is lowered byte by byte. Anything else goes through ICU's root-locale
    // lowering, so letters outside ASCII change too.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    // ICU takes the length as int32_t, and the lowered text is written back out as UTF-8 into a
    // fresh string.
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// The value 0–15 of a hex digit in either case, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Requires an array and converts each element in order with json::asString.
std::vector<std::string> stringArray(const Json& value) {
    const Json& array = json::requireArray(value);
    std::vector<std::string> out;
    out.reserve(array.size());
    for (const Json& element : array) out.push_back(json::asString(element));
    return out;
}

// Every art member is optional, but a present cheers object must hold all three lists.
ShopItem::Art decodeArt(const Json& value) {
    json::requireObject(value);
    ShopItem::Art art;
    art.style = json::optString(value, "style");
    if (const Json* colors = json::member(value, "colors")) art.colors = stringArray(*colors);
    art.textColor = json::optString(value, "textColor");
    art.symbol = json::optString(value, "symbol");
    art.specks = json::optInt64(value, "specks");
    if (const Json* cheers = json::member(value, "cheers")) {
        json::requireObject(*cheers);
        art.cheers = ShopItem::Cheers{stringArray(json::required(*cheers, "everyday")),
                                      stringArray(json::required(*cheers, "stroll")),
                                      stringArray(json::required(*cheers, "victory"))};
    }
    return art;
}

// A look name outside kShineLookRaw throws JsonError. That fails decodeShineRules and so the whole
// document, and load then falls back.
ShineRules::Tier decodeTier(const Json& value) {
    json::requireObject(value);
    ShineRules::Tier tier;
    tier.fromLevel = json::reqInt64(value, "fromLevel");
    const auto look = shineLook(json::reqString(value, "look"));
    if (!look) throw json::JsonError("Unknown Shine look.");
    tier.look = *look;
    tier.name = json::reqString(value, "name");
    tier.colors = stringArray(json::required(value, "colors"));
    return tier;
}

// Writes only the members that are set, with the same names decodeArt reads.
OrderedJson encodeArt(const ShopItem::Art& art) {
    OrderedJson out = OrderedJson::object();
    if (art.style) out["style"] = *art.style;
    if (art.colors) out["colors"] = *art.colors;
    if (art.textColor) out["textColor"] = *art.textColor;
    if (art.symbol) out["symbol"] = *art.symbol;
    if (art.specks) out["specks"] = *art.specks;
    if (art.cheers) {
        OrderedJson cheers = OrderedJson::object();
        cheers["everyday"] = art.cheers->everyday;
        cheers["stroll"] = art.cheers->stroll;
        cheers["victory"] = art.cheers->victory;
        out["cheers"] = std::move(cheers);
    }
    return out;
}

// The fallback catalogue's Shine rules: six tiers opening at levels 1, 2, 3, 5, 10 and 20, in
// rising order.
ShineRules builtInShine() {
    return ShineRules{1000, 0,
                      {{1, ShineLook::sparkleEdge, "Sparkle edge", {"#FFFFFF"}},
                       {2, ShineLook::goldOutline, "Gold outline", {"#FFD24A"}},
                       {3, ShineLook::aura, "Gold aura", {"#FFD24A"}},
                       {5, ShineLook::orbitingStars, "Orbiting stars", {"#FFD24A"}},
                       {10,
                        ShineLook::rainbowRim,
                        "Rainbow rim",
                        {"#FF4D4D", "#FF9F40", "#FFE14D", "#4DDB6B", "#3D8BFF", "#A06BFF", "#FF4D4D"}},
                       {20, ShineLook::galaxyRim, "Galaxy rim", {"#8A5CFF", "#2A1C78", "#5B2BD6", "#141048"}}}};
}

// The bundle of this program: the files the build compiled in.
std::optional<std::string_view> bundleLookup(std::string_view name, std::string_view ext) {
    // The compiled-in bytes of the named resource, or none when the bundle lacks it.
    return quorin::bundledResource(name, ext);
}

// What the platform reports for a resource the bundle does not hold.
class ResourceNotFound final : public quorin::CoreError {
public:
    // Thrown by load when no bytes are found, so the logged error has the platform's
    // file-not-found form.
    ResourceNotFound() : CoreError("The file doesn't exist.") {}
    [[nodiscard]] std::string typeName() const override { return "Foundation.CocoaError"; }
    [[nodiscard]] std::optional<std::string> domain() const override { return "NSCocoaErrorDomain"; }
    [[nodiscard]] std::int64_t code() const override { return 4; }
};

void hashCombine(std::size_t& seed, std::size_t value) {
    // Mixes one more hash into the running seed; used by the two hash specialisations at the end
    // of the file.
    seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

// ---- slots and shelves -------------------------------------------------------

std::string_view rawValue(ShopSlot slot) { return info(slot).raw; }

// A linear scan over kShopSlots. An unknown raw value gives none, which decodeShopItem turns into
// a JsonError.
std::optional<ShopSlot> shopSlot(std::string_view raw) {
    for (const ShopSlot slot : kShopSlots)
        if (info(slot).raw == raw) return slot;
    return std::nullopt;
}

std::string_view title(ShopSlot slot) { return info(slot).title; }
ShopShelf shelf(ShopSlot slot) { return info(slot).shelf; }

std::optional<std::string_view> displayWord(ShopSlot slot) {
    const auto word = info(slot).word;
    // Slots with an empty word, planet and fun, give none, so their names are shown alone.
    if (word.empty()) return std::nullopt;
    return word;
}

std::string_view builtInDefaultID(ShopSlot slot) { return info(slot).defaultID; }

std::string_view rawValue(ShopShelf shelf) { return info(shelf).raw; }

std::optional<ShopShelf> shopShelf(std::string_view raw) {
    for (const ShopShelf shelf : kShopShelves)
        if (info(shelf).raw == raw) return shelf;
    return std::nullopt;
}

std::string_view title(ShopShelf shelf) { return info(shelf).title; }
std::span<const ShopSlot> slotsOf(ShopShelf shelf) { return info(shelf).slots; }

// True only for shelves present in kShopShelves.
bool isListed(ShopShelf shelf) {
    return std::find(kShopShelves.begin(), kShopShelves.end(), shelf) != kShopShelves.end();
}

// Under 601 is everyday, 601 to 1500 is special, and anything above is super: 600 is everyday,
// 1500 special and 1501 super.
ShopPriceTier shopPriceTier(std::int64_t price) {
    if (price < 601) return ShopPriceTier::everyday;
    if (price <= 1500) return ShopPriceTier::special;
    return ShopPriceTier::superTier;
}

// ---- colours -----------------------------------------------------------------

std::optional<ShopColor> ShopColor::fromHex(std::string_view hex) {
    // Needs exactly "#" plus six characters, so a three-digit form or a form without the "#" gives
    // none.
    if (hex.size() != 7 || hex.front() != '#') return std::nullopt;
    // Every one of the six must be a digit: a sign ("#+1F2E3") is not part of a colour.
    std::uint32_t value = 0;
    for (const char c : hex.substr(1)) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        // Each digit shifts in four bits, so six digits fill 24 bits. Red is the top byte and blue
        // the low one, and each is divided by 255 into 0–1.
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return ShopColor{static_cast<double>((value >> 16) & 0xFF) / 255.0,
                     static_cast<double>((value >> 8) & 0xFF) / 255.0, static_cast<double>(value & 0xFF) / 255.0};
}

std::vector<ShopColor> ShopColor::palette(const std::vector<std::string>& hexes) {
    std::vector<ShopColor> out;
    out.reserve(hexes.size());
    // Unreadable entries are dropped, so the palette can be shorter than the list of hex strings.
    for (const auto& hex : hexes)
        if (auto color = fromHex(hex)) out.push_back(*color);
    return out;
}

const ShopColor& ShopColor::defaultText() {
    // Built once on first use; the literal has the seven-character form fromHex accepts.
    static const ShopColor color = *fromHex("#F6F3FF");
    return color;
}

// ---- items -------------------------------------------------------------------

std::vector<ShopColor> ShopItem::Art::palette() const {
    return colors ? ShopColor::palette(*colors) : std::vector<ShopColor>{};
}

std::string ShopItem::displayName() const {
    // Planets and fun items always show their bare name, and the default title reads "No title".
    if (slot == ShopSlot::planet || slot == ShopSlot::fun) return name;
    if (slot == ShopSlot::title && isDefault) return "No title";
    const auto word = displayWord(slot);
    if (!word) return name;
    // A plain suffix test on the text: a ring named "Earring" stays "Earring".
    if (lowercasedText(name).ends_with(lowercasedText(*word))) return name;
    // Otherwise the word is appended: a ring named "Neon" becomes "Neon ring".
    return name + " " + std::string(*word);
}

// ---- Shine -------------------------------------------------------------------

std::string_view rawValue(ShineLook look) { return kShineLookRaw[static_cast<std::size_t>(look)]; }

std::optional<ShineLook> shineLook(std::string_view raw) {
    for (const ShineLook look : kShineLooks)
        if (rawValue(look) == raw) return look;
    return std::nullopt;
}

std::set<ShineLook> ShineRules::looks(std::int64_t upTo) const {
    std::set<ShineLook> out;
    // Every look whose tier opens at or below upTo; the set drops repeated looks.
    for (const auto& t : tiers)
        if (t.fromLevel <= upTo) out.insert(t.look);
    return out;
}

std::optional<ShineRules::Tier> ShineRules::tier(ShineLook look) const {
    // The first tier with that look, in the order the tiers were given.
    for (const auto& t : tiers)
        if (t.look == look) return t;
    return std::nullopt;
}

std::vector<ShineRules::Tier> ShineRules::tiersAfter(std::int64_t level) const {
    std::vector<Tier> out;
    for (const auto& t : tiers)
        if (t.fromLevel > level) out.push_back(t);
    // stable_sort keeps tiers that open at the same level in their given order. With tiers at 1,
    // 2, 3, 5, 10 and 20 and level 3, it returns the tiers at 5, 10 and 20.
    std::stable_sort(out.begin(), out.end(), [](const Tier& a, const Tier& b) { return a.fromLevel < b.fromLevel; });
    return out;
}

// ---- the catalogue -----------------------------------------------------------

ShopCatalog::ShopCatalog(std::int64_t version, ShineRules shine, std::vector<ShopItem> items)
    : version_(version), shine_(std::move(shine)), items_(std::move(items)) {
    index_.reserve(items_.size());
    for (const auto& item : items_) index_.try_emplace(item.id, item);  // the first of an id wins
    // Each slot's default is the first isDefault item of that slot in catalogue order, or the
    // built-in fallback item, so every slot has a default.
    for (const ShopSlot slot : kShopSlots) {
        const auto found = std::find_if(items_.begin(), items_.end(),
                                        [slot](const ShopItem& i) { return i.slot == slot && i.isDefault; });
        defaults_[static_cast<std::size_t>(slot)] = found != items_.end() ? *found : fallbackItem(slot);
    }
}

const ShopCatalog& ShopCatalog::shared() {
    // Loaded on first use; later calls return the same catalogue.
    static const ShopCatalog catalog = load();
    return catalog;
}

ShopCatalog ShopCatalog::load() { return load(bundleLookup); }

ShopCatalog ShopCatalog::load(const ResourceLookup& lookup) {
    try {
        // An empty lookup function counts the same as a missing file.
        const auto bytes = lookup ? lookup("shop-v1", "json") : std::nullopt;
        if (!bytes) throw ResourceNotFound();
        return decode(*bytes);
    } catch (const std::exception& err) {
        shopCatalogLog.error("Failed to load the shop catalog", err);
        return fallback();
    }
}

ShopCatalog ShopCatalog::decode(std::string_view bytes) {
    // The document must be an object with version, shine and items; a failure in any of those
    // throws out of decode.
    const Json document = json::parseDocument(bytes);
    json::requireObject(document);
    const std::int64_t version = json::reqInt64(document, "version");
    ShineRules shine = decodeShineRules(json::required(document, "shine"));
    const Json& elements = json::requireArray(json::required(document, "items"));
    std::vector<ShopItem> items;
    items.reserve(elements.size());
    for (const Json& element : elements) {
        try {
            items.push_back(decodeShopItem(element));
        } catch (const json::JsonError&) {
            // A bad item costs only itself.
        }
    }
    return ShopCatalog(version, std::move(shine), std::move(items));
}

const ShopCatalog& ShopCatalog::fallback() {
    // Built once, with one default per slot except fun, so items(ShopSlot::fun) on this catalogue
    // is empty.
    static const ShopCatalog catalog = [] {
        std::vector<ShopItem> items;
        for (const ShopSlot slot : kShopSlots)
            if (slot != ShopSlot::fun) items.push_back(fallbackItem(slot));
        return ShopCatalog(1, builtInShine(), std::move(items));
    }();
    return catalog;
}

ShopItem ShopCatalog::fallbackItem(ShopSlot slot) {
    ShopItem item;
    item.id = std::string(builtInDefaultID(slot));
    item.slot = slot;
    // Every built-in default is named "Classic"; its other fields keep ShopItem's member defaults.
    item.name = "Classic";
    item.isDefault = true;
    return item;
}

const ShopItem* ShopCatalog::item(std::string_view id) const {
    const auto found = index_.find(id);
    // Points into index_, so it stays valid for as long as this catalogue exists; null for an
    // unknown id.
    return found == index_.end() ? nullptr : &found->second;
}

const ShopItem& ShopCatalog::defaultItem(ShopSlot slot) const { return defaults_[static_cast<std::size_t>(slot)]; }

// The slot's default items first, then the rest, each group in catalogue order.
std::vector<ShopItem> ShopCatalog::items(ShopSlot slot) const {
    std::vector<ShopItem> out;
    for (const auto& i : items_)
        if (i.slot == slot && i.isDefault) out.push_back(i);
    for (const auto& i : items_)
        if (i.slot == slot && !i.isDefault) out.push_back(i);
    return out;
}

std::vector<ShopColor> ShopCatalog::color(std::string_view itemID) const {
    if (const ShopItem* found = item(itemID)) {
        auto colors = found->art.palette();
        if (!colors.empty()) return colors;
    }
    // An unknown id, or an item with no readable colours, gives a one-colour fallback palette.
    return {*ShopColor::fromHex("#FFD24A")};
}

std::string ShopCatalog::purchaseName(std::string_view itemID, std::optional<std::int64_t> level) const {
    constexpr std::string_view shinePrefix = "shine.";
    // An id of "shine." followed by an avatar's raw value names a Shine purchase: with level 3,
    // the race car's Shine reads "Shine 3 (Race Car)".
    if (itemID.starts_with(shinePrefix)) {
        if (const auto kind = avatarKindFromRaw(itemID.substr(shinePrefix.size()))) {
            std::string label = "Shine";
            if (level) label += " " + std::to_string(*level);
            return label + " (" + displayName(*kind) + ")";
        }
    }
    const ShopItem* found = item(itemID);
    // Other ids use the item's display name, or the raw id when the catalogue lacks it; a level
    // adds " (level N)".
    std::string label = found ? found->displayName() : std::string(itemID);
    if (level) label += " (level " + std::to_string(*level) + ")";
    return label;
}

std::string ShopCatalog::purchaseName(const WalletEntry& entry) const {
    return purchaseName(entry.itemID, entry.detail.level);
}

// ---- avatars -----------------------------------------------------------------

std::string displayName(AvatarKind kind) {
    switch (kind) {
        case AvatarKind::fighterjet: return "Fighter Jet";
        case AvatarKind::fireengine: return "Fire Engine";
        case AvatarKind::fireman: return "Firefighter";
        case AvatarKind::garbagetruck: return "Garbage Truck";
        case AvatarKind::monster1: return "Purple Monster";
        case AvatarKind::monster2: return "Orange Monster";
        case AvatarKind::racecar: return "Race Car";
        case AvatarKind::yulebard: return "Yulebard";
        case AvatarKind::shuttle: return "Space Shuttle";
        case AvatarKind::ufo: return "UFO";
        // Kinds without a listed name fall through to their raw value with the first letter
        // upper-cased.
        default: break;
    }
    // Raw values are lower-case ASCII words.
    std::string name(rawValue(kind));
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// ---- JSON form ---------------------------------------------------------------

ShopItem decodeShopItem(const Json& object) {
    json::requireObject(object);
    ShopItem item;
    item.id = json::reqString(object, "id");
    const auto slot = shopSlot(json::reqString(object, "slot"));
    if (!slot) throw json::JsonError("Unknown slot.");
    item.slot = *slot;
    item.name = json::reqString(object, "name");
    // A missing price or level gate gives 0 and a missing flag false; id, slot and name are
    // required.
    item.price = json::optInt64(object, "price").value_or(0);
    item.isDefault = json::optBool(object, "isDefault").value_or(false);
    item.levelGate = json::optInt64(object, "levelGate").value_or(0);
    if (const Json* art = json::member(object, "art")) item.art = decodeArt(*art);
    item.isExpendable = json::optBool(object, "expendable").value_or(false);
    return item;
}

ShineRules decodeShineRules(const Json& object) {
    json::requireObject(object);
    ShineRules rules;
    rules.pricePerLevel = json::reqInt64(object, "pricePerLevel");
    rules.levelGate = json::reqInt64(object, "levelGate");
    // Every tier must decode, so one bad tier fails the whole rules, unlike a bad item.
    for (const Json& tier : json::requireArray(json::required(object, "tiers"))) rules.tiers.push_back(decodeTier(tier));
    return rules;
}

// Writes every field, defaults included, so an encoded item always carries price, isDefault,
// levelGate, art and expendable.
OrderedJson encode(const ShopItem& item) {
    OrderedJson out = OrderedJson::object();
    out["id"] = item.id;
    out["slot"] = std::string(rawValue(item.slot));
    out["name"] = item.name;
    out["price"] = item.price;
    out["isDefault"] = item.isDefault;
    out["levelGate"] = item.levelGate;
    out["art"] = encodeArt(item.art);
    out["expendable"] = item.isExpendable;
    return out;
}

OrderedJson encode(const ShineRules& rules) {
    OrderedJson tiers = OrderedJson::array();
    // Tiers are written in stored order, with each look as its raw name.
    for (const auto& t : rules.tiers) {
        OrderedJson tier = OrderedJson::object();
        tier["fromLevel"] = t.fromLevel;
        tier["look"] = std::string(rawValue(t.look));
        tier["name"] = t.name;
        tier["colors"] = t.colors;
        tiers.push_back(std::move(tier));
    }
    OrderedJson out = OrderedJson::object();
    out["pricePerLevel"] = rules.pricePerLevel;
    out["levelGate"] = rules.levelGate;
    out["tiers"] = std::move(tiers);
    return out;
}

}  // namespace vornabel

std::size_t std::hash<vornabel::ShopColor>::operator()(const vornabel::ShopColor& c) const noexcept {
    // Folds the three channel hashes in order, red first.
    std::size_t seed = std::hash<double>{}(c.red);
    vornabel::hashCombine(seed, std::hash<double>{}(c.green));
    vornabel::hashCombine(seed, std::hash<double>{}(c.blue));
    return seed;
}

std::size_t std::hash<vornabel::ShopItem>::operator()(const vornabel::ShopItem& item) const noexcept {
    // Equal items hash alike; the id and the few scalar fields spread them well enough.
    std::size_t seed = std::hash<std::string>{}(item.id);
    vornabel::hashCombine(seed, static_cast<std::size_t>(item.slot));
    vornabel::hashCombine(seed, std::hash<std::string>{}(item.name));
    vornabel::hashCombine(seed, std::hash<std::int64_t>{}(item.price));
    vornabel::hashCombine(seed, std::hash<std::int64_t>{}(item.levelGate));
    // Both flags go in one value: bit 0 for isDefault, bit 1 for isExpendable.
    vornabel::hashCombine(seed, (item.isDefault ? 1u : 0u) | (item.isExpendable ? 2u : 0u));
    return seed;
}
