// The shop's cards, swatches, fun previews and postcards offscreen, each state
// grabbed to PNG for a person to look at, with a few probes of what they say.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Vornabel/App/LookValue.hpp"
#include "Vornabel/Model/Award/PostcardTexts.hpp"
#include "Vornabel/Screens/Award/PostcardModel.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using test::QmlHarness;

namespace {

std::string firstPriced(ShopSlot slot) {
    for (const auto& item : ShopCatalog::shared().items(slot))
        if (!item.isDefault && item.price > 0) return item.id;
    return {};
}

QByteArray withItems(QByteArray qml) {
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
)"), QSize(760, 1440));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QmlHarness::settle(300);
    harness.savePng(harness.grab(), "shop", "shop-cards");
    auto* popper = root->findChild<QQuickItem*>("popperCard");
    ASSERT_NE(popper, nullptr);
    EXPECT_EQ(popper->property("spokenLabel").toString().toStdString(),
              "Party Popper, 40 coins, none held. Pop it on the award for a confetti blast.");
    auto* shine = root->findChild<QQuickItem*>("shineCard");
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->property("spokenLabel").toString().startsWith("Robot, Shine level 3. Next level 4, 1,200 coins."),
              true);
}

TEST(ShopCardsGallery, FunSwatchesAndPreviews) {
    QmlHarness harness;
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
    EXPECT_EQ(plate->property("text").toString(), "STAR CAPTAIN");
    EXPECT_NEAR(plate->property("font").value<QFont>().letterSpacing(), 1.8, 0.01);
}

TEST(Postcards, CardThumbnailViewerAndSharedPicture) {
    QmlHarness harness;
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
    EXPECT_EQ(model->accessibilityDescription().toStdString(),
              "Postcard from March 5, 2025: Yulebard, 2 of 3 stars, 1,250 coins, 30 questions.");
    auto* thumb = root->findChild<QQuickItem*>("thumb");
    EXPECT_DOUBLE_EQ(thumb->height(), 200);
    auto* card = root->findChild<QQuickItem*>("card");
    const QImage shared = PostcardModel::render(card);
    EXPECT_EQ(shared.size(), QSize(1200, 800));
    harness.savePng(shared, "postcards", "postcard-shared-1200x800");
}

TEST(Postcards, Viewer) {
    QmlHarness harness;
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
