/*
 * Tests the expendable kinds' mapping to "fun." item ids, and the comma-separated list of armed
 * ids kept under "armed" in a loadout's equipped map. Writing stores the ids in sorted order and
 * leaves other entries alone. Reading splits on commas and drops empty pieces, but otherwise keeps
 * each piece as it is.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"

namespace vornabel {
namespace {

using Ids = std::set<std::string>;

TEST(ExpendablesTest, KindsAndItemIDs) {
    using Expendables::Kind;
    // Each kind maps to one id and back.
    const std::pair<Kind, const char*> cases[] = {{Kind::popper, "fun.popper"},
                                                  {Kind::meteors, "fun.meteors"},
                                                  {Kind::shield, "fun.shield"},
                                                  {Kind::golden, "fun.golden"},
                                                  {Kind::postcard, "fun.postcard"}};
    for (const auto& [kind, id] : cases) {
        EXPECT_EQ(Expendables::itemID(kind), id);
        EXPECT_EQ(Expendables::kindFromItemID(id), kind);
        // substr(4) removes the "fun." prefix, so kindFromRaw takes the bare name.
        EXPECT_EQ(Expendables::kindFromRaw(std::string(id).substr(4)), kind);
    }
    // Matching is exact: no trimming, no case folding, and the prefix alone or another shelf's id
    // gives no kind.
    for (const char* id : {"", "fun.", "fun.Shield", "shield", "fun.shield ", "ring.gold"})
        EXPECT_FALSE(Expendables::kindFromItemID(id).has_value()) << id;
}

TEST(ExpendablesTest, StoredArmedValue) {
    Loadout loadout;
    loadout.equipped = {{"ring", "ring.gold"}};
    // The two ids come back joined in sorted order, "fun.golden,fun.shield".
    Expendables::writeArmed({"fun.shield", "fun.golden"}, loadout);
    EXPECT_EQ(loadout.equipped.at("armed"), "fun.golden,fun.shield");
    EXPECT_EQ(loadout.equipped.at("ring"), "ring.gold");
    EXPECT_EQ(Expendables::armedKinds(loadout), (Ids{"fun.golden", "fun.shield"}));
    // An empty set removes the entry rather than storing an empty text.
    Expendables::writeArmed({}, loadout);
    EXPECT_FALSE(loadout.equipped.contains("armed"));
    EXPECT_TRUE(Expendables::armedKinds(loadout).empty());

    // Empty pieces from doubled or edge commas vanish. Pieces are neither trimmed nor checked
    // against the kinds, so a ring id is returned too.
    const std::pair<const char*, Ids> reads[] = {
        {"fun.shield,,fun.golden", {"fun.shield", "fun.golden"}},
        {",fun.shield,", {"fun.shield"}},
        {"", {}},
        {" fun.shield", {" fun.shield"}},  // no trimming
        {"fun.popper,ring.gold", {"fun.popper", "ring.gold"}},
    };
    for (const auto& [stored, ids] : reads) {
        loadout.equipped["armed"] = stored;
        EXPECT_EQ(Expendables::armedKinds(loadout), ids) << stored;
    }
}

}  // namespace
}  // namespace vornabel
