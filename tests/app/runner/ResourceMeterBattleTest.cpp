// What is tested: the resource meter in real battles on maps that have it (a campaign resource
// mission and a robbery), played by the battle runner with the shipped data: the gathered
// amounts the soldiers bring home move the meter, each count and bar stands at what the battle
// holds, capped at the target, and a resource mission won by its goals ends with every count
// at its target.
#include "app/GameDataManager.h"
#include "app/layers/battle/BattleUIBase.h"
#include "app/layers/battle/ResourceMeter.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/text/Label.h"

#include "BattleRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

ResourceMeter* meterOnScreen() {
    auto* battle = dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene());
    engine::Node* hud = battle ? battle->GetUILayer() : nullptr;
    return hud ? dynamic_cast<ResourceMeter*>(td::FindNode(hud, "ResNode")) : nullptr;
}

std::string countText(double current, double target) {
    return td::NumberToText(std::floor(current)) + "/" + td::NumberToText(std::floor(target));
}

TEST(ResourceMeterBattleTest, WhatTheSoldiersBringHomeMovesTheMeterUpToItsTarget) {
    struct Case {
        const char* what;
        int mission;
        const char* mode;
        bool wonByGoals;  ///< the battle ends when every target is met
    };
    const Case cases[] = {
        {"resource mission", 1003, "", true},
        {"robbery", 0, "rob", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int updates = 0;
        int moved = 0;  ///< updates that showed more than 0
        bool listening = false;
        std::map<td::ResourceType, std::string> last;
        runner::Options options;
        options.missionId = c.mission;
        options.mode = c.mode;
        options.seed = 7;
        // The runner's first event line comes once the battle is on screen: from then on every
        // UPDATE_NEED_RES of the battle is checked after the meter has taken it.
        options.print = [&](const std::string&) {
            if (listening || !meterOnScreen()) {
                return;
            }
            listening = true;
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(td::UPDATE_NEED_RES),
                [&](engine::EventCustom&) {
                    ResourceMeter* meter = meterOnScreen();
                    ASSERT_NE(meter, nullptr);
                    ++updates;
                    GameDataManager* battle = GameDataManager::GetInstance();
                    for (td::ResourceType type : meter->GetTypes()) {
                        const double target = battle->GetMaxNeedCount(type);
                        const double current = std::min(battle->GetCurNeedCount(type), target);
                        const std::string shown = meter->GetLabel(type)->getString();
                        EXPECT_EQ(shown, countText(current, target));
                        EXPECT_FLOAT_EQ(meter->GetBar(type)->getPercentage(),
                                        float(current / target * 100));
                        moved += current > 0 ? 1 : 0;
                        last[type] = shown;
                    }
                },
                2);  // after the meter's own listener
        };
        const runner::Result result = runner::RunBattle(options);
        ASSERT_EQ(result.result, "win") << result.Summary();
        EXPECT_TRUE(listening);
        EXPECT_GT(updates, 0);
        EXPECT_GT(moved, 0);
        if (c.wonByGoals) {
            ASSERT_FALSE(last.empty());
            for (const auto& [type, shown] : last) {
                const std::string target = shown.substr(shown.find('/') + 1);
                EXPECT_EQ(shown, target + "/" + target) << "resource " << td::toInt(type);
            }
        }
    }
}

}  // namespace
