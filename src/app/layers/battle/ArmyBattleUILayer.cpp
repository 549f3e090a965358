#include "app/layers/battle/ArmyBattleUILayer.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/text/Label.h"

#include <cmath>

ArmyBattleUILayer::ArmyBattleUILayer() {
    const engine::Size screen = getContentSize();
    m_army = td::CreateLabel("", td::WHITE, 22, engine::Color4B{0, 0, 0, 255});
    m_army->setAnchorPoint({0.5f, 0.5f});
    m_army->setPosition(screen.width / 2, screen.height - 70);
    m_uiRoot->addChild(m_army, 1);
    _Count();
}

void ArmyBattleUILayer::onEnter() {
    BattleBarLayer::onEnter();
    auto recount = [this](engine::EventCustom&) { _Count(); };
    AddCustomEvent(std::string(td::ACTOR_BORN), recount);
    AddCustomEvent(std::string(td::ACTOR_DIED), recount);
    _Count();
}

void ArmyBattleUILayer::_Count() {
    m_iOwn = m_iEnemy = 0;
    m_fOwnHp = m_fEnemyHp = 0;
    ActorManager* registry = ActorManager::GetInstance();
    for (bool enemy : {false, true}) {
        for (const auto& [tag, actor] : enemy ? registry->GetEnemyVec() : registry->GetSelfVec()) {
            auto* unit = dynamic_cast<Actor*>(actor.get());
            if (!unit || !ActorManager::IsCreature(unit) || unit->IsDead() || unit->IsRemove()) {
                continue;
            }
            (enemy ? m_iEnemy : m_iOwn) += 1;
            (enemy ? m_fEnemyHp : m_fOwnHp) += unit->GetCurHp();
        }
    }
    m_army->setString(GetArmyText());
}

std::string ArmyBattleUILayer::GetArmyText() const {
    return td::FormatText(g_LM().getBy("md00004"),
                          {std::to_string(m_iOwn), td::NumberToText(std::ceil(m_fOwnHp)),
                           std::to_string(m_iEnemy), td::NumberToText(std::ceil(m_fEnemyHp))});
}

engine::Ptr<PVPBattleUILayer> PVPBattleUILayer::create() {
    return engine::make<PVPBattleUILayer>();
}

PVPBattleUILayer::PVPBattleUILayer() {
    m_uiId = td::UIModule::PVPBattleUI;
}

engine::Ptr<TrialBattleUILayer> TrialBattleUILayer::create() {
    return engine::make<TrialBattleUILayer>();
}
