/*
 * Sets up the vault once, from the constructor: first the look, then a plate with the robbed
 * player's name. Each step needs more than the last, so a map of another kind gets neither, and a
 * rob battle without a known player gets the look alone.
 */
#include "app/actor/Coffers.h"

#include "app/GameDataManager.h"
#include "app/actor/BuildingLinks.h"
#include "app/utils/UIUtils.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Log.h"

Coffers::Coffers() : ActorBase(td::ActorType::Coffers, "") {
    Init();
}

void Coffers::Init() {
    if (!GameDataManager::GetInstance()->IsMapTypeOneOf({td::MapType::Rob})) {
        engine::log::warn("battle: a vault on a map that is not a rob map is left empty");
        return;
    }
    CreateAnimation("bingying/caijiqi_01");
    PlayAnimation("animation", true);
    std::optional<RobOpponent> robbed = BuildingLinks::GetRobOpponent();
    if (!robbed) {
        engine::log::warn("battle: a rob battle without the robbed player; the vault has no name");
        return;
    }
    auto label = td::CreateLabel(robbed->name, td::WHITE, 30, td::OL_BLACK, 2);
    const engine::Size textSize = label->getContentSize();
    auto plate = engine::Scale9Sprite::create("UI/scale9/lvse_tishikuang.png",
                                              engine::Rect(24, 20, 5, 10));
    // The plate grows with the name: a text of 200 by 40 gets a plate of 250 by 60, with the label
    // centred in it.
    plate->setContentSize({textSize.width + 50, textSize.height * 1.5f});
    label->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(label);
    plate->setPosition(0, 220);
    addChild(plate);
    m_pNamePlate = plate;
}
