// The wave plan of the battle scene: reading it on entry, the troop tips that announce each
// wave and the spawner that the frame update steps.
#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/RequestSender.h"
#include "app/layers/battle/TroopTip.h"
#include "app/scenes/BattleScene.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <algorithm>

// Fills the wave list and sets up the counters for the first wave. A plan of "0" or one with an
// error returns before m_bFightStart is set, so this method does not start the fight and leaves
// the list empty.
void BattleScene::SaveMonsterPlan() {
    m_vMonsterPlans.clear();
    m_bPlanOver = false;
    const std::string& text = m_mapInfo->monster_plan;
    if (text == "0") {
        return;
    }
    ParsedMonsterPlan plan = ParseMonsterPlan(text);
    if (plan.error) {
        td::alertDebug("出兵方案配置有误：" + plan.error->token);
        engine::log::error("battle scene: {}", DescribePlanError(m_mapInfo->id, *plan.error));
        return;
    }
    m_vMonsterPlans = std::move(plan.waves);
    m_gdMng->SetMaxMonsterCount(int(m_vMonsterPlans.size()));
    if (!m_vMonsterPlans.empty()) {
        const MonsterPlan& first = m_vMonsterPlans.front();
        m_gdMng->SetMaxSubMonsterCount(int(first.monstInfos.size()));
        // The wait before a wave is that of its first tip. No tip gives 0, which lets the spawner
        // act on its next step, and a negative wait holds the wave until the end time is set anew.
        m_gdMng->SetEndTime(first.tipInfo.empty() ? 0 : first.tipInfo.front().waitTime);
        CreateTroopTip();
    }
    // This is also reached by a plan that parses to no waves. UpdateMonster then reports at once
    // that everything has been created.
    m_bFightStart = true;
}

// The spawner counts what it has created inside the plan itself. Before the same waves can run
// again these counts must return to zero, or each group would pass for used up.
void BattleScene::ResetMonsterPlanCount() {
    for (MonsterPlan& wave : m_vMonsterPlans) {
        for (SubWave& sub : wave.monstInfos) {
            for (MonsterGroup& group : sub.subMonstInfos) {
                group.count = 0;
            }
        }
    }
}

// Shows the tips of the current wave, so the wave counter must be set before the call. A counter
// outside 1 to the number of waves shows nothing.
void BattleScene::CreateTroopTip() {
    const int wave = m_gdMng->GetCurMonsterCount();
    if (wave < 1 || wave > int(m_vMonsterPlans.size())) {
        return;
    }
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    // The tip is taken by reference, so its flying flag and index are written into the stored
    // plan.
    for (TroopTipInfo& tip : m_vMonsterPlans[std::size_t(wave - 1)].tipInfo) {
        if (m_gdMng->IsPathClear(tip.pathID) || tip.waitTime == 0) {
            continue;
        }
        std::optional<MonsterInfo> first;
        if (!tip.monstInfo.empty()) {
            first = ActorInfoManager::GetInstance()->GetMonsterInfo(tip.monstInfo.front().monstId);
        }
        // Only the first monster listed decides whether the tip counts as flying. An empty list or
        // an unknown monster gives false.
        tip.bFly = first && first->career == td::CareerType::Fly;
        // The index follows the tips actually shown, not the entries in the plan. If the second of
        // three is skipped, the others get 1 and 2, which is the numbering TroopTimeOver compares
        // with.
        tip.index = int(m_TroopTips.size()) + 1;
        engine::Ptr<TroopTip> shown = TroopTip::create(tip);
        shown->AddToMap(map);
        m_TroopTips.push_back(shown);
    }
}

// Clears the other tips when one has run out and releases the wave. The tip with the given index
// is dropped from the list but not taken off the map here.
void BattleScene::TroopTimeOver(int index) {
    for (std::size_t i = 0; i < m_TroopTips.size(); ++i) {
        if (int(i) + 1 != index) {
            m_TroopTips[i]->RemoveOther();
            m_TroopTips[i]->removeFromParent();
        }
    }
    m_TroopTips.clear();
    // An end time of 0 ends both a running wait and a hold by a negative value, so the next
    // spawner step can create a monster.
    m_gdMng->SetEndTime(0);
    const auto type = m_mapInfo ? m_mapInfo->type : std::nullopt;
    // Only the first sub-wave announces its wave. Without map info the type is empty and equals
    // neither kind of map.
    if (m_gdMng->GetCurSubMonsterCount() == 1 &&
        (type == td::MapType::Endless || type == td::MapType::FangShou)) {
        engine::Value wave = engine::Value::table();
        const int waves = int(m_vMonsterPlans.size());
        // Waves are counted on across repeats of the plan. With 10 waves, the third wave of the
        // second round gives (2 - 1) * 10 + 3 = 13, while maxWave stays 10.
        wave.set("curCount", (m_gdMng->GetMonsterWave() - 1) * waves + m_gdMng->GetCurMonsterCount());
        wave.set("maxWave", waves);
        td::dispatchEvent(td::ADD_WAVE, wave);
    }
}

// Each pass that gets through the waits creates at most one monster. A pass that finds no group
// with monsters left ends the sub-wave, and after the last sub-wave it ends the wave. Wave and
// sub-wave numbers count from 1.
void BattleScene::UpdateMonster(float dt) {
    if (!m_bFightStart || m_bPlanOver) {
        return;
    }
    if (m_vMonsterPlans.empty()) {
        m_gdMng->SetSingleCreateAll(true);
        return;
    }
    if (m_gdMng->GetEndTime() < 0) {
        return;  // held until a troop tip's countdown (or a trigger) releases the wave
    }
    m_fTimeInterval += dt;
    if (m_fTimeInterval < m_gdMng->GetEndTime()) {
        return;
    }
    const int w = m_gdMng->GetCurMonsterCount();
    const int s = m_gdMng->GetCurSubMonsterCount();
    if (w < 1 || w > int(m_vMonsterPlans.size()) || s > m_gdMng->GetMaxSubMonsterCount()) {
        return;
    }
    MonsterPlan& wave = m_vMonsterPlans[std::size_t(w - 1)];
    if (s < 1 || s > int(wave.monstInfos.size())) {
        return;
    }
    std::vector<MonsterGroup>& groups = wave.monstInfos[std::size_t(s - 1)].subMonstInfos;
    const int groupCount = int(groups.size());
    // The starting group moves on by one each pass and wraps, so groups take turns. With group A
    // of two and group B of one the order is A, B, A, and the fourth pass finds both full and
    // closes the sub-wave.
    m_iSubWaveIndex = m_iSubWaveIndex + 1 > groupCount ? 1 : m_iSubWaveIndex + 1;
    bool spawned = false;
    ActorManager* registry = ActorManager::GetInstance();
    for (int visit = 0; visit < groupCount && !spawned; ++visit) {
        MonsterGroup& group = groups[std::size_t((m_iSubWaveIndex - 1 + visit) % groupCount)];
        const bool closed = std::any_of(group.paths.begin(), group.paths.end(),
                                        [this](const MonsterPath& path) {
                                            return m_gdMng->IsPathClear(path.pathID);
                                        });
        // One cleared path closes the whole group, even if it has others. Setting the count to the
        // full number lets the sub-wave finish without the missing monsters.
        if (closed) {
            group.count = group.num;
            continue;
        }
        if (group.count >= group.num) {
            continue;
        }
        // The count goes up before the actor exists, so a monster that cannot be created uses up
        // its place and is not tried again forever.
        ++group.count;
        spawned = true;
        // The event and the reward belong to the first monster of a wave. The flag is cleared only
        // at the end of the wave, so later sub-waves do not pay again, and a wave whose groups are
        // all closed pays nothing.
        if (!m_bWaveStart) {
            TriggerManager::GetInstance()->SendEvent(
                TriggerEvent(td::ConditionType::BeforeRefreshMonster, {{"waveCnt", w}}));
            if (wave.reward) {
                m_gdMng->UpdateCurResCount(*wave.reward);
            }
            m_bWaveStart = true;
        }
        // The bounds of the draw are both included, hence size minus one. A single path does not
        // use up a random number.
        const std::size_t pick =
            group.paths.size() > 1
                ? std::size_t(m_gdMng->GetRandom().nextInt(0, int(group.paths.size()) - 1))
                : 0;
        const MonsterPath& path = group.paths[pick];
        auto monster = std::dynamic_pointer_cast<Actor>(
            registry->CreateActor(group.type, group.id, group.enemy));
        if (monster) {
            registry->CreateActorPathById(monster.get(), path.pathID, path.bInverted, group.pos);
            native::CGameTileMap* map = m_gdMng->GetGameMap();
            map->addChild(monster, map->DepthZOrder(monster->getPositionY()), monster->getTag());
        }
    }
    m_fTimeInterval = 0;
    if (spawned) {
        m_gdMng->SetEndTime(td::NewActorGap);
        return;
    }
    // Sub-wave s is complete.
    m_iSubWaveIndex = 0;
    if (s < int(wave.monstInfos.size())) {
        m_gdMng->SetCurSubMonsterCount(s + 1);
        // The wait is stored with the sub-wave that has just finished, not with the one to come.
        // It starts only after the pass that found the groups empty, so it adds to the gap after
        // the last monster.
        m_gdMng->SetEndTime(wave.monstInfos[std::size_t(s - 1)].nextWait.value_or(0));
        return;
    }
    // Wave w is complete.
    m_bWaveStart = false;
    const int waves = int(m_vMonsterPlans.size());
    const bool last = w >= waves;
    if (!last) {
        // w counts from 1, so used as an index it already points to the next wave.
        const MonsterPlan& next = m_vMonsterPlans[std::size_t(w)];
        m_gdMng->SetCurMonsterCount(w + 1);
        m_gdMng->SetCurSubMonsterCount(1);
        m_gdMng->SetMaxSubMonsterCount(int(next.monstInfos.size()));
        m_gdMng->SetEndTime(next.tipInfo.empty() ? 0 : next.tipInfo.front().waitTime);
        // The tips depend on the current wave number, so this call has to follow the counter
        // updates above.
        CreateTroopTip();
    } else {
        m_gdMng->SetSingleCreateAll(true);
    }
    // The counters may already stand on the next wave, but the event carries w, the wave that has
    // just ended.
    TriggerManager::GetInstance()->SendEvent(TriggerEvent(
        td::ConditionType::AfterRefreshMonster, {{"isAdd", false}, {"waveCnt", w}}));
    const bool endless = m_mapInfo->type == td::MapType::Endless;
    if (endless) {
        // On an endless map each finished wave is reported, not only the last of a round.
        if (RequestSender* sender = GetRequestSender()) {
            engine::Value fields = engine::Value::table();
            fields.set("team", double(m_gdMng->GetEndlessGroupId()));
            sender->Send(td::RequestID::EndlessFight, fields, false);
        }
        if (last) {
            // An endless map starts the same plan again from wave 1 and raises the round number,
            // which TroopTimeOver uses to keep its wave count rising.
            ResetMonsterPlanCount();
            m_gdMng->SetCurMonsterCount(1);
            m_gdMng->SetCurSubMonsterCount(1);
            m_gdMng->SetMaxSubMonsterCount(int(m_vMonsterPlans.front().monstInfos.size()));
            m_gdMng->SetMonsterWave(m_gdMng->GetMonsterWave() + 1);
            CreateTroopTip();
        }
    } else if (last) {
        // The plan is over: the last wave's end is reported once, and nothing spawns again.
        m_bPlanOver = true;
    }
}
