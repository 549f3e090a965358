// What is tested: the tutorial battle's HUD. Without guide events it holds back force,
// population, the deploy slots and the hero slot; one GUIDE_UI plays the three reveal stages
// (9 s, 2.75 s, 3.6 s) and ends with one GUIDE_CONTINUE, a second one during a stage starts the
// next at once and leaves no mask behind, a further one does nothing; the pause bar and the
// drag hint belong to the training map only.
#include "app/layers/battle/BattleUIGuideLayer.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/text/Label.h"

#include "PlacementFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace hudtest {
namespace {

class GuideHudTest : public PlacementTest {
protected:
    /// The training map runs in its own scene; map 1000 in the plain one until it is won.
    BattleUIGuideLayer* enterTutorial(int mapId) {
        battle()->SetBattleSeed(7);
        EXPECT_TRUE(battle()->SetGameMap(mapId));
        engine::Ptr<BattleScene> made;
        if (mapId == td::TRAIN_ID) {
            made = BattleGuideScene::create();
        } else {
            made = BattleScene::create();
        }
        run(made);
        BattleScene* scene = made.get();
        for (int i = 0; i < 600 && !scene->IsEntered(); ++i) {
            frameOnce();
        }
        auto* layer = dynamic_cast<BattleUIGuideLayer*>(scene->GetUILayer());
        EXPECT_NE(layer, nullptr);
        record(std::string(td::GUIDE_CONTINUE));
        return layer;
    }
    bool slotShown(BattleUIGuideLayer& layer, int slot) const {
        const auto& item = layer.GetGuideItems(2).at(std::size_t(slot - 1));
        return item.node->isVisible() && item.node->getPosition() == item.pos;
    }
    std::size_t continues() { return received[std::string(td::GUIDE_CONTINUE)].size(); }
};

TEST_F(GuideHudTest, OneGuideUiPlaysTheThreeStagesAndContinuesOnce) {
    BattleUIGuideLayer* layer = enterTutorial(1000);
    ASSERT_NE(layer, nullptr);
    engine::Node* bar = layer->GetResourceBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    ASSERT_EQ(layer->GetGuideItems(1).size(), 2u);
    ASSERT_EQ(layer->GetGuideItems(2).size(), 6u);
    ASSERT_EQ(layer->GetGuideItems(3).size(), 1u);
    for (const auto& item : layer->GetGuideItems(1)) {
        EXPECT_EQ(item.node->getScale(), 0);
    }
    const auto& hero = layer->GetGuideItems(3)[0];
    EXPECT_EQ(hero.node->getPosition(), (hero.pos - engine::Vec2{0, 200}));
    // Map 1000 keeps its pause bar.
    EXPECT_TRUE(td::FindNode(layer->GetUIRoot(), "RightBg")->isVisible());
    tick(20);
    EXPECT_EQ(layer->GetGuideStep(), 1);  // nothing without the event

    td::dispatchEvent(td::GUIDE_UI);
    EXPECT_EQ(layer->GetMaskCount(), 1);
    tick(8.9f);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(layer->GetGuideItems(2)[0].node->isVisible());
    EXPECT_EQ(layer->GetGuideStep(), 2);
    tick(0.2f);  // 9 s: stage 2 shows deploy slot 1
    EXPECT_EQ(layer->GetGuideStep(), 3);
    EXPECT_EQ(layer->GetMaskCount(), 1);
    for (const auto& item : layer->GetGuideItems(1)) {
        EXPECT_EQ(item.node->getPosition(), item.pos);
        EXPECT_FLOAT_EQ(item.node->getScale(), 1);
    }
    EXPECT_TRUE(layer->GetGuideItems(2)[0].node->isVisible());
    EXPECT_FALSE(layer->GetGuideItems(2)[1].node->isVisible());
    tick(2.75f);  // stage 3
    EXPECT_EQ(layer->GetGuideStep(), 4);
    EXPECT_TRUE(slotShown(*layer, 1));
    EXPECT_EQ(continues(), 0u);
    tick(3.55f);
    EXPECT_EQ(continues(), 1u);
    EXPECT_EQ(layer->GetMaskCount(), 0);
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_TRUE(slotShown(*layer, slot)) << slot;
    }
    // A fourth GUIDE_UI changes nothing; the hero slot waits for GUIDE_HERO.
    td::dispatchEvent(td::GUIDE_UI);
    tick(10);
    EXPECT_EQ(continues(), 1u);
    EXPECT_EQ(layer->GetMaskCount(), 0);
    EXPECT_EQ(hero.node->getPosition(), (hero.pos - engine::Vec2{0, 200}));
    td::dispatchEvent(td::GUIDE_HERO);
    tick(0.6f);
    EXPECT_EQ(hero.node->getPosition(), hero.pos);
}

TEST_F(GuideHudTest, ASecondGuideUiStartsTheNextStageAtOnceAndNoMaskOutlivesTheRun) {
    BattleUIGuideLayer* layer = enterTutorial(1000);
    ASSERT_NE(layer, nullptr);
    td::dispatchEvent(td::GUIDE_UI);
    tick(1);
    td::dispatchEvent(td::GUIDE_UI);  // stage 2 at once, under stage 1
    EXPECT_EQ(layer->GetGuideStep(), 3);
    EXPECT_EQ(layer->GetMaskCount(), 2);
    EXPECT_TRUE(layer->GetGuideItems(2)[0].node->isVisible());
    tick(2.8f);  // stage 2's end runs stage 3
    EXPECT_EQ(layer->GetGuideStep(), 4);
    tick(10);
    EXPECT_EQ(continues(), 1u);
    EXPECT_EQ(layer->GetMaskCount(), 0);
}

TEST_F(GuideHudTest, ThePauseBarAndTheDragHintBelongToTheTrainingMap) {
    for (int mapId : {td::TRAIN_ID, 1000}) {
        SCOPED_TRACE(mapId);
        BattleUIGuideLayer* layer = enterTutorial(mapId);
        ASSERT_NE(layer, nullptr);
        engine::Node* top = td::FindNode(layer->GetUIRoot(), "Panel_top");
        EXPECT_EQ(td::FindNode(top, "RightBg")->isVisible(), mapId != td::TRAIN_ID);
        const std::size_t before = top->getChildren().size();
        td::dispatchEvent(td::GUIDE_MAP);
        EXPECT_EQ(top->getChildren().size(), before + (mapId == td::TRAIN_ID ? 1 : 0));
        tick(5.1f);
        EXPECT_EQ(top->getChildren().size(), before);
    }
}

// The reveal's cards drawn while their captions show (force at 3.7 s, population at 7.7 s), to
// build/.../hud-screens/guide_force.png and guide_population.png: each caption stands inside
// the screen, clear of its card's number.
TEST_F(GuideHudTest, TheRevealsCardsShowTheirCaptionsInsideTheScreen) {
    BattleUIGuideLayer* layer = enterTutorial(1000);
    ASSERT_NE(layer, nullptr);
    const std::filesystem::path folder = testsupport::binaryDir() / "hud-screens";
    std::filesystem::create_directories(folder);
    td::dispatchEvent(td::GUIDE_UI);
    const engine::Size screen = director->getVisibleSize();
    const char* names[] = {"guide_force.png", "guide_population.png"};
    for (std::size_t i = 0; i < 2; ++i) {
        tick(i == 0 ? 3.7f : 4.f);
        ASSERT_TRUE(engine::saveFrameAsPng((folder / names[i]).string()));
        const BattleUIGuideLayer::GuideItem& item = layer->GetGuideItems(1)[i];
        engine::Label* caption = nullptr;
        std::function<void(engine::Node&)> find = [&](engine::Node& node) {
            for (const auto& child : node.getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child.get());
                if (label && label->getString() == item.caption) {
                    caption = label;
                }
                find(*child);
            }
        };
        find(*item.node);
        ASSERT_NE(caption, nullptr) << item.caption;
        const engine::Size size = caption->getContentSize();
        const engine::Vec2 low = caption->convertToWorldSpace({0, 0});
        const engine::Vec2 high = caption->convertToWorldSpace({size.width, size.height});
        EXPECT_GE(low.x, 0) << item.caption;
        EXPECT_LE(high.x, screen.width) << item.caption;
        // Clear of the card's own number (the node's box).
        const engine::Size card = item.node->getContentSize();
        const engine::Vec2 cardHigh = item.node->convertToWorldSpace({card.width, card.height});
        EXPECT_GE(low.x, cardHigh.x - 1) << item.caption;
    }
}

}  // namespace
}  // namespace hudtest
