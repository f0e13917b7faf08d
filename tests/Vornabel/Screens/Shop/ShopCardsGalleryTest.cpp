// The shop's cards, swatches, fun previews and postcards offscreen, each state
// grabbed to PNG for a person to look at, with a few probes of what they say.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/StillArt/CheerBubbleItem.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Model/Award/PostcardTexts.hpp"
#include "Vornabel/Screens/Award/PostcardModel.hpp"
#include "Vornabel/Screens/Mission/RocketItems.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using test::QmlHarness;

namespace {

// Walks the slot's items in catalogue order and returns the id of the first one that is neither
// the default nor free. If every item in the slot is the default or costs zero, it returns an
// empty string, and the placeholder then becomes an empty item id in the QML.
std::string firstPriced(ShopSlot slot) {
    for (const auto& item : ShopCatalog::shared().items(slot))
        if (!item.isDefault && item.price > 0) return item.id;
    return {};
}

// Swaps each placeholder word in the inline QML for a real catalogue id, so the gallery follows
// whatever the catalogue holds instead of naming items. QByteArray::replace changes every
// occurrence, so the four "RING" cards all get the same item. The match is case-sensitive, so
// words such as TitleCard or titleText are left alone.
QByteArray withItems(QByteArray qml) {
    // DEFAULTTITLE must be replaced before TITLE, which comes last. TITLE is a substring of
    // DEFAULTTITLE, so the other order would leave "DEFAULT" glued to the priced title's id.
    qml.replace("DEFAULTTITLE", ShopCatalog::shared().defaultItem(ShopSlot::title).id.c_str());
    qml.replace("RING", firstPriced(ShopSlot::ring).c_str());
    qml.replace("BURST", firstPriced(ShopSlot::burst).c_str());
    qml.replace("PLANET", firstPriced(ShopSlot::planet).c_str());
    qml.replace("BACKDROP", firstPriced(ShopSlot::backdrop).c_str());
    qml.replace("KEYPAD", firstPriced(ShopSlot::keypad).c_str());
    qml.replace("CELEBRATION", firstPriced(ShopSlot::celebration).c_str());
    qml.replace("TRAILCOLOR", firstPriced(ShopSlot::trailColor).c_str());
    qml.replace("TRAILSTYLE", firstPriced(ShopSlot::trailStyle).c_str());
    qml.replace("STARMAP", firstPriced(ShopSlot::starmap).c_str());
    qml.replace("CHEERS", firstPriced(ShopSlot::cheers).c_str());
    qml.replace("TITLE", firstPriced(ShopSlot::title).c_str());
    return qml;
}

}  // namespace

// Lays out the shop's cards in many stateKind and stateValue combinations, plus fun items, Shine
// cards, a locked-shelf note and shelf chips. It saves the grab as a PNG for a person to check,
// then probes the spoken labels of the two cards that carry object names.
TEST(ShopCardsGallery, EveryCardState) {
    QmlHarness harness;
    QObject* root = harness.loadInline(withItems(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    Grid {
        x: 16; y: 16; columns: 4; columnSpacing: 14; rowSpacing: 14
        ShopItemCard { width: 170; itemId: "RING"; stateKind: 2; stateValue: 1250 }
        ShopItemCard { width: 170; itemId: "RING"; stateKind: 3; stateValue: 300 }
        ShopItemCard { width: 170; itemId: "RING"; stateKind: 4; stateValue: 5 }
        ShopItemCard { width: 170; itemId: "RING"; stateKind: 0; isSelected: true }
        ShopItemCard { width: 170; itemId: "BURST"; stateKind: 1 }
        ShopItemCard { width: 170; itemId: "PLANET"; stateKind: 2; stateValue: 1600 }
        ShopItemCard { width: 170; itemId: "BACKDROP"; stateKind: 2; stateValue: 700 }
        ShopItemCard { width: 170; itemId: "KEYPAD"; stateKind: 2; stateValue: 300; isCompact: true }
        TitleCard { width: 170; itemId: "DEFAULTTITLE"; stateKind: 0 }
        TitleCard { width: 170; itemId: "TITLE"; stateKind: 2; stateValue: 200 }
        ExplorerTile { size: 120; explorer: "lion"; isWorn: true }
        ExplorerTile { size: 120; explorer: "robot"; shineLevel: 3 }
        ShopItemCard { width: 170; itemId: "CELEBRATION"; stateKind: 2; stateValue: 900 }
        ShopItemCard { width: 170; itemId: "TRAILCOLOR"; stateKind: 2; stateValue: 150 }
        ShopItemCard { width: 170; itemId: "TRAILSTYLE"; stateKind: 2; stateValue: 150 }
        ShopItemCard { width: 170; itemId: "STARMAP"; stateKind: 2; stateValue: 400 }
        ShopItemCard { width: 170; itemId: "CHEERS"; stateKind: 2; stateValue: 100 }
    }
    Column {
        x: 16; y: 790; spacing: 12; width: 560
        FunItemCard { objectName: "popperCard"; width: 560; itemId: "fun.popper"; stateKind: 2; stateValue: 40; held: 0 }
        FunItemCard { width: 560; itemId: "fun.shield"; stateKind: 2; stateValue: 120; held: 2 }
        FunItemCard { width: 560; itemId: "fun.meteors"; stateKind: 5; stateValue: 9; held: 9 }
        ShineCard { objectName: "shineCard"; width: 560; explorer: "robot"; level: 3; price: 1200; stateKind: 2; stateValue: 1200 }
        ShineCard { width: 560; explorer: "lion"; level: 0; price: 300; stateKind: 4; stateValue: 2 }
        LockedShelfNote { width: 560; level: 5; pilotAnswers: 160 }
        Row {
            spacing: 8
            ShelfChipButton { shelf: 6; lockedLevel: 4 }
            ShelfChipButton { shelf: 0; isSelected: true }
            ShelfChipButton { shelf: 1 }
        }
    }
}
)"), QSize(760, 1490));
    // On a load failure, the harness's collected QML errors are printed so the broken component
    // can be seen.
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // Gives the scene time to settle before the grab, so the PNG and the property probes see
    // finished layouts.
    QmlHarness::settle(300);
    harness.savePng(harness.grab(), "shop", "shop-cards");
    auto* popper = root->findChild<QQuickItem*>("popperCard");
    ASSERT_NE(popper, nullptr);
    // The label is built from the item's name, the 40 from stateValue, "none held" for held: 0,
    // and the item's description.
    EXPECT_EQ(popper->property("spokenLabel").toString().toStdString(),
              "Party Popper, 40 coins, none held. Pop it on the award for a confetti blast.");
    auto* shine = root->findChild<QQuickItem*>("shineCard");
    ASSERT_NE(shine, nullptr);
    // Only the start is checked, since the label goes on past the next level's price. The 1200 is
    // written with a thousands separator, as "1,200".
    EXPECT_EQ(shine->property("spokenLabel").toString().startsWith("Robot, Shine level 3. Next level 4, 1,200 coins."),
              true);
}

// Every cheers item at the regular and the compact card's swatch size: the bubble
// of its first everyday phrase, made for an avatar 1.3 × the swatch and never
// wider than 1.7 × the swatch, a long phrase shrinking instead of widening it.
TEST(ShopCardsGallery, CheersSwatchesShowTheFirstPhraseInABubble) {
    // One record per swatch, at index n, so the checks below can find swatch "sN" and know the
    // phrase and size it must show.
    struct Case {
        std::string id;
        std::string phrase;
        double size;
    };
    std::vector<Case> cases;
    QByteArray cells;
    for (const auto& item : ShopCatalog::shared().items(ShopSlot::cheers)) {
        ASSERT_TRUE(item.art.cheers && !item.art.cheers->everyday.empty()) << item.id;
        // Both sizes for every item; 66 is the regular card's swatch and 56 the compact one's.
        for (double size : {66.0, 56.0}) {
            // n is the index this case is about to take, so objectName "sN" always matches
            // cases[n].
            const int n = static_cast<int>(cases.size());
            cases.push_back({item.id, item.art.cheers->everyday.front(), size});
            // Four swatches per row, 150 apart across and 90 down. For example, n = 5 lands at x =
            // 40 + 1 × 150 = 190 and y = 16 + 1 × 90 = 106.
            cells += QStringLiteral("ShopSwatch { objectName: \"s%1\"; x: %2; y: %3; itemId: \"%4\"; size: %5 }\n")
                         .arg(n)
                         .arg(40 + (n % 4) * 150)
                         .arg(16 + (n / 4) * 90)
                         .arg(QString::fromStdString(item.id))
                         .arg(size)
                         .toUtf8();
        }
    }
    QmlHarness harness;
    // The generated swatches come first inside the Rectangle. They are followed by an unsized
    // bubble, and by two wish bars for a cheers item, one regular and one compact, seen only in
    // the PNG.
    QObject* root = harness.loadInline("import QtQuick\nimport Vornabel\nRectangle {\ncolor: VLPalette.night\n" + cells +
                                           "CheerBubble { objectName: \"free\"; x: 16; y: 380; text: \"Roger that!\"; size: 100 }\n"
                                           // A wish for cheers: the bubble reaches past the wish card's swatch.
                                           "WishBar { x: 16; y: 440; width: 520; name: \"Robot Cheers\"; price: 350;"
                                           " before: 100; after: 200; itemId: \"cheers.robot\"; reduceMotion: true }\n"
                                           "WishBar { x: 16; y: 530; width: 360; name: \"Robot Cheers\"; price: 350;"
                                           " before: 100; after: 200; itemId: \"cheers.robot\"; reduceMotion: true;"
                                           " isCompact: true }\n}\n",
                                       QSize(640, 600));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QmlHarness::settle(100);
    const QImage image = harness.grab();
    harness.savePng(image, "shop", "cheers-swatches");

    // Counts the cases whose first phrase is too wide for the 1.7 × cap and had to shrink.
    int shrunk = 0;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.id + " at " + std::to_string(c.size));
        auto* swatch = root->findChild<QQuickItem*>(QStringLiteral("s%1").arg(n));
        ASSERT_NE(swatch, nullptr);
        auto* bubble = swatch->findChild<CheerBubbleItem*>();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->text().toStdString(), c.phrase);
        EXPECT_FALSE(bubble->isVictory());
        EXPECT_FALSE(bubble->tint().isValid());
        EXPECT_TRUE(bubble->shrinksToFit());
        // At a swatch size of 66, the bubble is laid out for an avatar of 85.8, and the item is
        // 112.2 wide.
        EXPECT_DOUBLE_EQ(bubble->size(), 1.3 * c.size);
        EXPECT_DOUBLE_EQ(bubble->width(), 1.7 * c.size);
        const QSizeF ideal = bubble->bubble().idealSize();
        // bubbleRect gives the capsule inside the item's own rectangle. It is mapped to scene
        // coordinates so it can be compared with the swatch frame and with pixels of the grabbed
        // image.
        const QRectF drawn = bubble->mapRectToScene(bubble->bubbleRect({0, 0, bubble->width(), bubble->height()}));
        // A phrase that fits keeps its ideal width; a longer one is capped. At size 56, for
        // example, the cap is 95.2, so an ideal width of 120 is drawn at 95.2.
        EXPECT_NEAR(drawn.width(), std::min(ideal.width(), 1.7 * c.size), 1e-6);
        EXPECT_NEAR(drawn.height(), ideal.height(), 1e-6);
        // Centred on the swatch.
        const QRectF frame = swatch->mapRectToScene(QRectF(0, 0, swatch->width(), swatch->height()));
        // Half a pixel of tolerance allows for rounding when the capsule is centred.
        EXPECT_NEAR(drawn.center().x(), frame.center().x(), 0.5);
        EXPECT_NEAR(drawn.center().y(), frame.center().y(), 0.5);
        if (ideal.width() > 1.7 * c.size) ++shrunk;
        // Light text inside the capsule, nothing but the night just beside it.
        const QRect inside = drawn.toAlignedRect().adjusted(2, 2, -2, -2);
        int light = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) light += image.pixelColor(x, y).lightness() > 150;
        EXPECT_GT(light, 20);
        // Pixels 3 and 6 to the left and right of the capsule, at its vertical centre, must be
        // exactly the night background. This shows nothing is drawn past the capsule and no
        // neighbouring swatch reaches that close.
        for (int dx : {3, 6}) {
            EXPECT_EQ(image.pixelColor(static_cast<int>(drawn.left()) - dx, static_cast<int>(drawn.center().y())),
                      Palette::night);
            EXPECT_EQ(image.pixelColor(static_cast<int>(drawn.right()) + dx, static_cast<int>(drawn.center().y())),
                      Palette::night);
        }
    }
    // Together with the next check, this needs the cheers catalogue to hold both short and long
    // phrases, so the fitting case and the shrinking case are both exercised.
    EXPECT_GT(shrunk, 0) << "no phrase long enough to shrink";
    EXPECT_LT(shrunk, static_cast<int>(cases.size())) << "every phrase shrank";

    // Unsized, the bubble takes the whole phrase on one line.
    auto* free = root->findChild<CheerBubbleItem*>("free");
    ASSERT_NE(free, nullptr);
    // A bare CheerBubble, with the same text and size as the "free" item, gives the expected size
    // of a bubble with no width imposed.
    CheerBubble roger;
    roger.text = "Roger that!";
    roger.size = 100;
    const QSizeF ideal = roger.idealSize();
    EXPECT_DOUBLE_EQ(free->width(), ideal.width());
    EXPECT_DOUBLE_EQ(free->height(), ideal.height());
}

TEST(ShopCardsGallery, FunSwatchesAndPreviews) {
    QmlHarness harness;
    // Every preview uses the same look from ShopCards.lookOf. A Repeater's delegates are parented
    // to the Grid, so parent.parent is the root Rectangle holding that look. The test only saves a
    // PNG and probes nothing.
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    property var look: ShopCards.lookOf("lion", 3)
    Row {
        x: 16; y: 16; spacing: 16
        Repeater {
            model: ["popper", "meteors", "shield", "golden", "postcard"]
            FunSwatch { kind: modelData; size: 90 }
        }
    }
    Grid {
        x: 16; y: 130; columns: 3; spacing: 16
        Repeater {
            model: ["popper", "meteors", "shield", "golden", "postcard"]
            FunPreviewStage { kind: modelData; size: 220; reduceMotion: true; look: parent.parent.look }
        }
    }
}
)", QSize(740, 640));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QmlHarness::settle(300);
    harness.savePng(harness.grab(), "shop", "fun-swatches-and-previews");
}

TEST(ShopCardsGallery, TitlePlatesAndBurstSwatches) {
    QmlHarness harness;
    // withItems is needed here only for the BURST swatch; the second burst swatch sets its dot
    // colour directly instead of naming an item.
    QObject* root = harness.loadInline(withItems(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    Column {
        x: 16; y: 16; spacing: 12
        ExplorerTitle { objectName: "plate"; titleText: "Star Captain"; size: 15 }
        ExplorerTitle { titleText: "Star Captain"; size: 12 }
        ExplorerTitle { width: 90; titleText: "A title far too long for its plate"; size: 15 }
        Row {
            spacing: 12
            BurstSwatch { itemId: "BURST"; size: 90 }
            BurstSwatch { dotsColor: "#FFD24A"; size: 90 }
            PriceSparkles { count: 1; size: 12 }
            PriceSparkles { count: 3; size: 12 }
        }
    }
}
)"), QSize(420, 260));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QmlHarness::settle(100);
    harness.savePng(harness.grab(), "shop", "title-plates-and-bursts");
    auto* plate = root->findChild<QQuickItem*>("plate");
    ASSERT_NE(plate, nullptr);
    // The plate shows its title in capitals, whatever case it was given.
    EXPECT_EQ(plate->property("text").toString(), "STAR CAPTAIN");
    // Checked only for the plate at size 15; the smaller and the width-limited plates appear in
    // the PNG alone.
    EXPECT_NEAR(plate->property("font").value<QFont>().letterSpacing(), 1.8, 0.01);
}

TEST(Postcards, CardThumbnailViewerAndSharedPicture) {
    QmlHarness harness;
    // A fixed date with timeZone "UTC" keeps the postcard's date text the same on any machine it
    // runs on.
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    PostcardModel {
        id: card
        objectName: "model"
        explorer: "yulebard"
        stars: 2
        coins: 1250
        questions: 30
        date: 762868800
        timeZone: "UTC"
    }
    PostcardView { objectName: "card"; x: 16; y: 16; postcard: card }
    PostcardThumbnail { objectName: "thumb"; x: 640; y: 16; postcard: card; cardWidth: 300 }
}
)", QSize(960, 440));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QmlHarness::settle(200);
    harness.savePng(harness.grab(), "postcards", "postcard-and-thumbnail");
    auto* model = root->findChild<PostcardModel*>("model");
    ASSERT_NE(model, nullptr);
    // The description joins the date, the explorer's name capitalised, the stars as "2 of 3", the
    // coins with a thousands separator, and the question count.
    EXPECT_EQ(model->accessibilityDescription().toStdString(),
              "Postcard from March 5, 2025: Yulebard, 2 of 3 stars, 1,250 coins, 30 questions.");
    auto* thumb = root->findChild<QQuickItem*>("thumb");
    // With a cardWidth of 300, the thumbnail is 200 tall, the same 3:2 shape as the 1200 × 800
    // shared picture checked below.
    EXPECT_DOUBLE_EQ(thumb->height(), 200);
    auto* card = root->findChild<QQuickItem*>("card");
    ASSERT_NE(card, nullptr);
    // The mission's star row and, on the stamp, its rocket in paper and navy.
    auto* stars = card->findChild<StarRowItem*>();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->count(), 2);
    EXPECT_EQ(stars->total(), 3);
    EXPECT_DOUBLE_EQ(stars->starSize(), 30);
    auto* rocket = card->findChild<RocketGlyphItem*>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->bodyColor(), Palette::foreground);
    EXPECT_EQ(rocket->windowColor(), Palette::night);
    EXPECT_EQ(QSizeF(rocket->width(), rocket->height()), QSizeF(34, 34));
    EXPECT_DOUBLE_EQ(rocket->rotation(), 35);
    // The shared picture is rendered from the card item itself at a fixed 1200 × 800, whatever
    // size the view has on screen, and is saved beside the on-screen grab.
    const QImage shared = PostcardModel::render(card);
    EXPECT_EQ(shared.size(), QSize(1200, 800));
    harness.savePng(shared, "postcards", "postcard-shared-1200x800");
}

TEST(Postcards, Viewer) {
    QmlHarness harness;
    // Shows the full-window viewer with sharing allowed, and zero coins and questions to show how
    // empty counts look. It only saves a PNG for a person to check.
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Item {
    PostcardModel { id: card; explorer: "wolf"; stars: 3; coins: 0; questions: 0; date: 762868800; timeZone: "UTC" }
    PostcardViewer { anchors.fill: parent; postcard: card; canShare: true }
}
)", QSize(900, 700));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QmlHarness::settle(200);
    harness.savePng(harness.grab(), "postcards", "postcard-viewer");
}
