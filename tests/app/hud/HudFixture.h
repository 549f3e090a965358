// The HUD tests' world: the scene tests' lane with its missions of every map type, the battle
// HUD of the running scene, real touches through the event dispatcher, the toasts on screen,
// and a stand-in deploy button for the slots the deploy buttons fill.
#pragma once

#include "app/scenes/SceneFixture.h"

#include "app/UserDataManager.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/text/Label.h"
#include "pb/HeroProto.pb.h"

#include <string>
#include <vector>

namespace hudtest {

/// A deploy button whose state the test sets.
class FakeDeployButton : public engine::Node, public HudDeployButton {
public:
    void UpdateSelf() override { ++updates; }
    void SetSelected(bool on) override { selected = on; }
    bool isEnable() const override { return enabled; }

    int updates = 0;
    bool selected = false;
    bool enabled = false;
};

/// The player's line-up holds hero 1001 at level 5 (it revives in 10 s).
class HudTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        korvat::HeroProto hero;
        hero.set_id(1);
        hero.set_hid(1001);
        hero.set_level(5);
        hero.set_star(1);
        hero.set_battle(1);
        UserDataManager::GetInstance()->UpdateHeroData(hero);
    }
    void TearDown() override {
        BattleUILayer::Hooks() = {};
        scenetest::SceneTest::TearDown();
    }

    /// The HUD of the running battle scene.
    BattleUILayer* hud(BattleScene* scene) const {
        auto* layer = dynamic_cast<BattleUILayer*>(scene->GetUILayer());
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    void touch(engine::Vec2 point) {
        engine::EventDispatcher* input = director->getEventDispatcher();
        input->dispatchTouchBegan(1, point);
        input->dispatchTouchEnded(1, point);
    }
    void touchNode(const engine::Node& node) {
        const engine::Size& size = node.getContentSize();
        touch(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    /// The texts of the toasts on screen, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        engine::Scene* running = director->getRunningScene();
        for (int tag = td::toInt(td::ZORDER::Info); running && tag < td::toInt(td::ZORDER::Info) + 20;
             ++tag) {
            engine::Node* box = running->getChildByTag(tag);
            if (!box) {
                continue;
            }
            for (const auto& child : box->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                    texts.push_back(label->getString());
                }
            }
        }
        return texts;
    }
};

}  // namespace hudtest
