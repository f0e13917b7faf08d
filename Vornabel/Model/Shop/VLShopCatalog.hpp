// The shop catalogue: every look and fun item an explorer can wear or buy, the
// rules of Shine, and the lookups every screen asks of them. It is read once per
// process from the bundled "shop-v1.json" and never changes afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"

namespace vornabel {

struct WalletEntry;

// The shown name of an avatar: "Fighter Jet", "UFO", otherwise the raw text with its first letter upper-cased.
[[nodiscard]] std::string displayName(AvatarKind kind);

// ---- slots and shelves -------------------------------------------------------

// The order of the cases is the order of slots on a shelf and of the built-in defaults.
enum class ShopSlot { ring, title, cheers, burst, planet, keypad, trailColor, trailStyle, backdrop, starmap, celebration, fun };

inline constexpr std::array<ShopSlot, 12> kShopSlots = {
    ShopSlot::ring,       ShopSlot::title,      ShopSlot::cheers,   ShopSlot::burst,
    ShopSlot::planet,     ShopSlot::keypad,     ShopSlot::trailColor, ShopSlot::trailStyle,
    ShopSlot::backdrop,   ShopSlot::starmap,    ShopSlot::celebration, ShopSlot::fun};

enum class ShopShelf { explorer, cheers, bursts, trails, fun, keypad, planets, backdrops, starMap, celebrations };

inline constexpr std::array<ShopShelf, 10> kShopShelves = {
    ShopShelf::explorer, ShopShelf::cheers,  ShopShelf::bursts,    ShopShelf::trails,  ShopShelf::fun,
    ShopShelf::keypad,   ShopShelf::planets, ShopShelf::backdrops, ShopShelf::starMap, ShopShelf::celebrations};

// The catalogue key "slot" and the key of an equipped item in a loadout.
[[nodiscard]] std::string_view rawValue(ShopSlot slot);
// Exact, case-sensitive match; any other text is no slot.
[[nodiscard]] std::optional<ShopSlot> shopSlot(std::string_view raw);
// Section title ("Ring glows").
[[nodiscard]] std::string_view title(ShopSlot slot);
[[nodiscard]] ShopShelf shelf(ShopSlot slot);
// The word a display name ends with ("ring"); none for planets and fun items.
[[nodiscard]] std::optional<std::string_view> displayWord(ShopSlot slot);
// "ring.default", "trail-color.default", …
[[nodiscard]] std::string_view builtInDefaultID(ShopSlot slot);

[[nodiscard]] std::string_view rawValue(ShopShelf shelf);
[[nodiscard]] std::optional<ShopShelf> shopShelf(std::string_view raw);
[[nodiscard]] std::string_view title(ShopShelf shelf);
// The slots a shelf shows, in slot order.
// Not named "slots": Qt defines that word as a macro in every file that includes it.
[[nodiscard]] std::span<const ShopSlot> slotsOf(ShopShelf shelf);
// The shelves in the order of the shop's chips.
[[nodiscard]] inline std::span<const ShopShelf> orderedShelves() { return kShopShelves; }
[[nodiscard]] bool isListed(ShopShelf shelf);

// ---- price tiers -------------------------------------------------------------

enum class ShopPriceTier : int { everyday = 1, special = 2, superTier = 3 };

// Below 601 everyday (free and negative prices included), up to 1500 special, above that super.
[[nodiscard]] ShopPriceTier shopPriceTier(std::int64_t price);

// ---- colours -----------------------------------------------------------------

struct ShopColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    // "#" and exactly six hexadecimal digits; anything else is no colour.
    [[nodiscard]] static std::optional<ShopColor> fromHex(std::string_view hex);
    // Each text parsed, invalid ones left out, order kept.
    [[nodiscard]] static std::vector<ShopColor> palette(const std::vector<std::string>& hexes);
    // #F6F3FF, the keypad's digits when an item gives no usable text colour.
    [[nodiscard]] static const ShopColor& defaultText();

    friend bool operator==(const ShopColor&, const ShopColor&) = default;
};

// ---- items -------------------------------------------------------------------

struct ShopItem {
    struct Cheers {
        std::vector<std::string> everyday;
        std::vector<std::string> stroll;
        std::vector<std::string> victory;
        friend bool operator==(const Cheers&, const Cheers&) = default;
    };

    // Drawing hints; the look builders of each slot decide what they mean.
    struct Art {
        std::optional<std::string> style;
        std::optional<std::vector<std::string>> colors;
        std::optional<std::string> textColor;
        std::optional<std::string> symbol;
        std::optional<std::int64_t> specks;
        std::optional<Cheers> cheers;

        [[nodiscard]] std::vector<ShopColor> palette() const;
        friend bool operator==(const Art&, const Art&) = default;
    };

    std::string id;
    ShopSlot slot = ShopSlot::ring;
    std::string name;
    std::int64_t price = 0;
    bool isDefault = false;
    std::int64_t levelGate = 0;
    Art art;
    bool isExpendable = false;

    // "Classic ring", "Aurora Star Map", "No title"; planets and fun items show their name alone.
    [[nodiscard]] std::string displayName() const;
    friend bool operator==(const ShopItem&, const ShopItem&) = default;
};

// ---- Shine -------------------------------------------------------------------

enum class ShineLook { sparkleEdge, goldOutline, aura, orbitingStars, rainbowRim, galaxyRim };

inline constexpr std::array<ShineLook, 6> kShineLooks = {ShineLook::sparkleEdge,   ShineLook::goldOutline,
                                                         ShineLook::aura,          ShineLook::orbitingStars,
                                                         ShineLook::rainbowRim,    ShineLook::galaxyRim};

[[nodiscard]] std::string_view rawValue(ShineLook look);
[[nodiscard]] std::optional<ShineLook> shineLook(std::string_view raw);

struct ShineRules {
    struct Tier {
        std::int64_t fromLevel = 0;
        ShineLook look = ShineLook::sparkleEdge;
        std::string name;
        std::vector<std::string> colors;
        friend bool operator==(const Tier&, const Tier&) = default;
    };

    std::int64_t pricePerLevel = 0;  // level L costs L × pricePerLevel
    std::int64_t levelGate = 0;      // pilot level from which Shine can be bought
    std::vector<Tier> tiers;         // catalogue order

    // The looks of every tier that starts at or below the level.
    [[nodiscard]] std::set<ShineLook> looks(std::int64_t upTo) const;
    // The first tier with that look.
    [[nodiscard]] std::optional<Tier> tier(ShineLook look) const;
    // Tiers starting above the level, by fromLevel; equal starts keep catalogue order.
    [[nodiscard]] std::vector<Tier> tiersAfter(std::int64_t level) const;
    [[nodiscard]] std::vector<Tier> upcomingTiers(std::int64_t after) const { return tiersAfter(after); }

    friend bool operator==(const ShineRules&, const ShineRules&) = default;
};

// ---- the catalogue -----------------------------------------------------------

namespace detail {
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
}  // namespace detail

class ShopCatalog {
public:
    using Index = std::unordered_map<std::string, ShopItem, detail::StringHash, std::equal_to<>>;

    // Keeps the items whole (duplicates too); the index holds the first item of each id.
    ShopCatalog(std::int64_t version, ShineRules shine, std::vector<ShopItem> items);

    // The process-wide catalogue: loaded on first use, the same value afterwards.
    [[nodiscard]] static const ShopCatalog& shared();
    // Reads the bundled "shop-v1.json"; on any failure logs one error line and returns the fallback.
    [[nodiscard]] static ShopCatalog load();
    // The same with the bundle lookup handed in (it returns the bytes, or none when there is no such resource).
    using ResourceLookup = std::function<std::optional<std::string_view>(std::string_view name, std::string_view ext)>;
    [[nodiscard]] static ShopCatalog load(const ResourceLookup& lookup);
    // Strict frame, lenient items (a bad item is dropped). Throws quorin::json::JsonError.
    [[nodiscard]] static ShopCatalog decode(std::string_view bytes);
    // The built-in catalogue: Shine rules and one "Classic" default per look slot.
    [[nodiscard]] static const ShopCatalog& fallback();
    // The built-in "Classic" default of a slot.
    [[nodiscard]] static ShopItem fallbackItem(ShopSlot slot);

    [[nodiscard]] std::int64_t version() const { return version_; }
    [[nodiscard]] const ShineRules& shine() const { return shine_; }
    [[nodiscard]] const std::vector<ShopItem>& items() const { return items_; }
    [[nodiscard]] const Index& index() const { return index_; }

    // The item found by id (first wins), or nullptr.
    [[nodiscard]] const ShopItem* item(std::string_view id) const;
    // The first default item of the slot, else its built-in item. Never fails.
    [[nodiscard]] const ShopItem& defaultItem(ShopSlot slot) const;
    // The slot's items in shelf order: defaults first, each group in catalogue order.
    [[nodiscard]] std::vector<ShopItem> items(ShopSlot slot) const;
    // The palette of an item, or gold #FFD24A alone when it is missing or has no usable colour.
    [[nodiscard]] std::vector<ShopColor> color(std::string_view itemID) const;

    // The label of a purchase in the coin history ("Shine 3 (Lion)", "Aurora Star Map (level 2)").
    [[nodiscard]] std::string purchaseName(std::string_view itemID, std::optional<std::int64_t> level) const;
    // The same from an entry's item id and Shine level.
    [[nodiscard]] std::string purchaseName(const WalletEntry& entry) const;

    friend bool operator==(const ShopCatalog& a, const ShopCatalog& b) {
        return a.version_ == b.version_ && a.shine_ == b.shine_ && a.items_ == b.items_;
    }

private:
    std::int64_t version_;
    ShineRules shine_;
    std::vector<ShopItem> items_;
    Index index_;
    std::array<ShopItem, kShopSlots.size()> defaults_;
};

// ---- JSON form of the item types (the file's keys) --------------------------

// Throw quorin::json::JsonError on a missing key or a value of the wrong type.
[[nodiscard]] ShopItem decodeShopItem(const quorin::json::Json& object);
[[nodiscard]] ShineRules decodeShineRules(const quorin::json::Json& object);
// Required fields always, optional art fields only when present, isExpendable under "expendable".
[[nodiscard]] quorin::json::OrderedJson encode(const ShopItem& item);
[[nodiscard]] quorin::json::OrderedJson encode(const ShineRules& rules);

}  // namespace vornabel

template <>
struct std::hash<vornabel::ShopColor> {
    std::size_t operator()(const vornabel::ShopColor& c) const noexcept;
};
template <>
struct std::hash<vornabel::ShopItem> {
    std::size_t operator()(const vornabel::ShopItem& item) const noexcept;
};
