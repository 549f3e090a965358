// The bombardment, collect and training battle scenes.
#include "app/GameDataManager.h"
#include "app/layers/battle/BattleUIGuideLayer.h"
#include "app/UserDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorData.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Hero.h"
#include "app/actor/Monster.h"
#include "app/actor/MonsterMachine.h"
#include "app/config/bomb_config.h"
#include "app/config/guide_tables.h"
#include "app/data/SideModeRecords.h"
#include "app/effect/EffectManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/battle/BattleResultLayers.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleModeScenes.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "native/CGameTileMap.h"

#include "pb/MissionProto.pb.h"
#include "pb/UserProto.pb.h"

#include <algorithm>
#include <charconv>

namespace {

// Accepts the payload only if all of it is one integer. "12" gives 12, while "12a" and an empty
// payload give no tag.
std::optional<int> tagOf(const std::string& payload) {
    int tag = 0;
    const auto [end, ec] = std::from_chars(payload.data(), payload.data() + payload.size(), tag);
    return ec == std::errc() && end == payload.data() + payload.size() ? std::optional(tag)
                                                                       : std::nullopt;
}

}  // namespace

// ---- bombardment --------------------------------------------------------------------------------

engine::Ptr<BattleBombScene> BattleBombScene::create() {
    return engine::make<BattleBombScene>();
}

BattleBombScene::BattleBombScene() : m_bombData(GameDataManager::GetInstance()->GetBombData()) {}

void BattleBombScene::onEnter() {
    BattleScene::onEnter();
    // The callback holds a plain pointer to the scene, so the handle is kept and onExit must
    // unschedule the timer before the scene goes away.
    m_timeScheduler = engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { OnTimer(); }, kReportGap);
}

void BattleBombScene::onExit() {
    OnTimer();  // kills still pending are reported, not lost
    StopTimer();
    BattleScene::onExit();
}

// Clearing the handle makes a second call do nothing.
void BattleBombScene::StopTimer() {
    if (m_timeScheduler) {
        engine::Director::getInstance()->getScheduler()->unschedule(*m_timeScheduler);
        m_timeScheduler.reset();
    }
}

void BattleBombScene::InitGame() {
    m_uiLayer = BattleUILayer::create();
    addChild(m_uiLayer, kUIZOrder);
    // The line-up must be in the game data before the hero is created from it on the next line.
    InitHeroData();
    BattleScene::CreateHero();
    SaveMonsterPlan();
    // Rounds start at 1, and UpdateMonster adds one each time the monster list begins again.
    m_gdMng->SetMonsterWave(1);
}

// Puts the player's first hero with the id named by the bombardment data at place 1, the only
// place used. If the player has no such hero, the line-up is handed over empty.
void BattleBombScene::InitHeroData() {
    std::map<int, const HeroData*> lineUp;
    for (const auto& [uid, hero] : UserDataManager::GetInstance()->GetHeroData()) {
        if (hero.hid == m_bombData.hero) {
            lineUp[1] = &hero;  // InitHeros copies the record: the player's stays as it is
            break;
        }
    }
    m_gdMng->InitHeros(lineUp);
}

// Builds the plan from the bombardment data instead of the map's text. Each monster becomes a wave
// of its own with one sub-wave and one group of one, so three entries make three waves.
void BattleBombScene::SaveMonsterPlan() {
    m_vMonsterPlans.clear();
    int index = 0;
    for (const korvat::BombMonsterProto& entry : m_bombData.monsters) {
        MonsterGroup group;
        group.id = entry.monster_id();
        group.num = 1;
        // The index is the monster's position in m_bombData.monsters, counted from 1. Awards and
        // reports later find their entry through it, so the order of that list must not change
        // during the fight.
        group.index = ++index;
        SubWave sub;
        sub.nextWait = config::bomb_config.troop_gap;
        sub.subMonstInfos.push_back(group);
        MonsterPlan wave;
        wave.reward = 0;
        wave.monstInfos.push_back(std::move(sub));
        m_vMonsterPlans.push_back(std::move(wave));
    }
    m_gdMng->SetMaxMonsterCount(int(m_vMonsterPlans.size()));
    if (!m_vMonsterPlans.empty()) {
        m_gdMng->SetMaxSubMonsterCount(1);
        m_gdMng->SetEndTime(config::bomb_config.troop_gap);
    }
    m_bFightStart = true;
}

// Works like the base spawner, but without troop tips or closed paths. It picks the path and the
// direction at random and starts over after the last wave.
void BattleBombScene::UpdateMonster(float dt) {
    if (m_vMonsterPlans.empty()) {
        m_gdMng->SetSingleCreateAll(true);
        return;
    }
    if (m_gdMng->GetEndTime() == -1) {
        return;
    }
    m_fTimeInterval += dt;
    if (m_fTimeInterval < m_gdMng->GetEndTime()) {
        return;
    }
    const int w = m_gdMng->GetCurMonsterCount();
    const int s = m_gdMng->GetCurSubMonsterCount();
    if (w < 1 || w > int(m_vMonsterPlans.size()) || s > m_gdMng->GetMaxSubMonsterCount() || s < 1) {
        return;
    }
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    std::vector<MonsterGroup>& groups =
        m_vMonsterPlans[std::size_t(w - 1)].monstInfos[std::size_t(s - 1)].subMonstInfos;
    // Each wave built by SaveMonsterPlan has a single group, so the cursor stays at 1 here.
    m_iSubWaveIndex = m_iSubWaveIndex >= int(groups.size()) ? 1 : m_iSubWaveIndex + 1;
    bool spawned = false;
    for (std::size_t k = 0; k < groups.size() && !spawned; ++k) {
        MonsterGroup& group = groups[(std::size_t(m_iSubWaveIndex - 1) + k) % groups.size()];
        if (group.count >= group.num) {
            continue;
        }
        // Counted before creation, so a monster that fails to appear is skipped and the wave still
        // comes to its end.
        group.count += 1;
        spawned = true;
        if (!m_bWaveStart) {
            TriggerManager::GetInstance()->SendEvent(
                TriggerEvent(td::ConditionType::BeforeRefreshMonster, {{"waveCnt", w}}));
            m_bWaveStart = true;
        }
        const int pathId = map ? map->GetRandomPathID() : 0;
        // The draw is 1 or 2, so about half of the monsters walk their path backwards.
        const bool reversed = m_gdMng->GetRandom().nextInt(1, 2) == 1;
        auto actor = std::dynamic_pointer_cast<Actor>(
            ActorManager::GetInstance()->CreateActor(td::ActorType::Monster, group.id, true));
        if (!actor || !map) {
            continue;
        }
        ActorManager::GetInstance()->CreateActorPathById(actor.get(), pathId, reversed);
        _AddActorToMap(actor);
        // The tag is all that a death event carries. This entry leads from it back to the
        // monster's data, and only actors recorded here bring awards.
        m_tagIdDic[actor->getTag()] = group.index;
        if (auto* monster = dynamic_cast<Monster*>(actor.get())) {
            const auto& entry = m_bombData.monsters[std::size_t(group.index - 1)];
            monster->SetCollectionRes(entry.item_id());
        }
    }
    m_fTimeInterval = 0;
    if (spawned) {
        m_gdMng->SetEndTime(td::NewActorGap);
        return;
    }
    // The pass after the spawn finds the group used up and gets here, so the next monster waits
    // for NewActorGap first and then for the troop gap.
    m_iSubWaveIndex = 0;
    m_bWaveStart = false;
    if (w + 1 <= int(m_vMonsterPlans.size())) {
        m_gdMng->SetCurMonsterCount(w + 1);
        m_gdMng->SetCurSubMonsterCount(1);
        m_gdMng->SetMaxSubMonsterCount(1);
        m_gdMng->SetEndTime(config::bomb_config.troop_gap);
    } else {
        m_gdMng->SetSingleCreateAll(true);
    }
    TriggerManager::GetInstance()->SendEvent(
        TriggerEvent(td::ConditionType::AfterRefreshMonster, {{"isAdd", false}, {"waveCnt", w}}));
    // w still holds the wave that has just ended. With three monsters, the end of wave 3 sets the
    // counts back, returns to wave 1 and raises the round from 1 to 2.
    if (w == int(m_vMonsterPlans.size())) {
        ResetMonsterPlanCount();
        m_gdMng->SetCurMonsterCount(1);
        m_gdMng->SetCurSubMonsterCount(1);
        m_gdMng->SetMaxSubMonsterCount(int(m_vMonsterPlans.front().monstInfos.size()));
        m_gdMng->SetMonsterWave(m_gdMng->GetMonsterWave() + 1);
    }
}

// The base listeners are not added, so this scene does not react to deployments, hero changes,
// defeats or troop tips through them. Winning leads to FightOver instead of the usual win layer.
void BattleBombScene::AddListeners() {
    AddCustomEvent(td::FIGHT_WIN, [this](engine::EventCustom&) { FightOver(); });
    AddCustomEvent(td::ACTOR_DIED, [this](engine::EventCustom& event) {
        if (std::optional<int> tag = tagOf(event.getPayload())) {
            OnMonsterDied(*tag);
        }
    });
}

void BattleBombScene::DropAward(int tag) {
    const auto found = m_tagIdDic.find(tag);
    if (found == m_tagIdDic.end()) {
        return;
    }
    const auto& entry = m_bombData.monsters[std::size_t(found->second - 1)];
    // Awards add up per item, so two monsters that carry the same item share one total.
    m_awards[entry.item_id()] += entry.item_num();
}

void BattleBombScene::FightOver() {
    OnTimer();  // the last kills go out with the end, not a timer tick later
    // The dialog shows the totals gathered on this side from the kills. It does not wait for the
    // report sent above to be answered.
    _AddResultLayer(BombFightOverDlg::create(m_awards));
}

// Notes the kill for the next report and adds its award. Deaths of actors that this spawner did
// not record, such as the hero, are ignored.
void BattleBombScene::OnMonsterDied(int tag) {
    const auto found = m_tagIdDic.find(tag);
    if (found == m_tagIdDic.end()) {
        return;
    }
    m_bombIdToSend.push_back(m_bombData.monsters[std::size_t(found->second - 1)].id());
    DropAward(tag);
}

// Sends the kills gathered so far as one report, or nothing if there are none. The timer, the end
// of the fight and leaving the scene all come through here.
void BattleBombScene::OnTimer() {
    if (!m_bombIdToSend.empty()) {
        BombMonsterReq();
        // BombMonsterReq has copied the ids into its callback by now, so the queue can start
        // afresh for the next kills.
        m_bombIdToSend.clear();
    }
}

namespace {

// The sender is a local static, so it is built at first use and shared by all bombardment scenes.
// It starts out empty, which means that reports go out as HTTP requests.
BattleBombScene::ReportSender& reportSender() {
    static BattleBombScene::ReportSender sender;
    return sender;
}

}  // namespace

void BattleBombScene::SetReportSender(ReportSender sender) {
    reportSender() = std::move(sender);
}

void BattleBombScene::BombMonsterReq() {
    // The answer may come after the scene is gone. The weak pointer lets the callback notice this
    // and do nothing, and it does not keep the scene alive while the request runs.
    std::weak_ptr<engine::Node> weak = getPtr();
    auto done = [weak, ids = m_bombIdToSend](bool delivered) {
        if (auto self = std::static_pointer_cast<BattleBombScene>(weak.lock())) {
            self->OnReportDone(ids, delivered);
        }
    };
    // A sender that has been set takes the place of the HTTP request. It gets the same callback,
    // so a failed report is handled alike on both ways.
    if (reportSender()) {
        reportSender()(m_bombIdToSend, std::move(done));
        return;
    }
    auto request = std::make_shared<korvat::BombMonsterRequest>();
    for (int id : m_bombIdToSend) {
        request->add_id(id);
    }
    TDHttpRequest::getInstance()->SendPrivate(MsgRecord{td::RequestID::BombMonster, request, {}},
                                              std::move(done));
}

void BattleBombScene::OnReportDone(const std::vector<int>& ids, bool delivered) {
    if (delivered) {
        return;
    }
    // Undelivered ids go back in front of the kills made since, so the order of the kills is kept.
    // If 4 and 5 failed and 6 is waiting, the queue becomes 4, 5, 6 and goes out with the next
    // OnTimer.
    m_bombIdToSend.insert(m_bombIdToSend.begin(), ids.begin(), ids.end());
}

// ---- collect ------------------------------------------------------------------------------------

engine::Ptr<BattleCollectScene> BattleCollectScene::create() {
    return engine::make<BattleCollectScene>();
}

void BattleCollectScene::AddListeners() {
    BattleScene::AddListeners();
    // Collect maps get their result from this reply, so the handler is added on top of the usual
    // battle listeners.
    m_replies.Add(td::RequestID::GetCollectReward,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      OnCollectReward(reply);
                  });
}

void BattleCollectScene::RemoveListeners() {
    BattleScene::RemoveListeners();
    // The reply handler holds a plain pointer to the scene and is kept apart from the custom
    // events, so it has to be removed separately.
    m_replies.RemoveAll();
}

void BattleCollectScene::FightWin(const std::string&) {
    // GameWin sends the reward request on collect maps; the result comes with its reply.
}

void BattleCollectScene::OnCollectReward(const google::protobuf::Message& reply) {
    // Once a result is on screen, a later reply is ignored, so no second layer is stacked on it.
    if (m_resultLayer) {
        return;
    }
    // A reply of another message type turns into a null pointer and ends in the failure layer,
    // just like a state other than success.
    const auto* state = dynamic_cast<const korvat::StateResponse*>(&reply);
    if (state && state->state() == td::toInt(td::ResponseState::Success)) {
        addChild(CollectOverDlg::create(), kTopZOrder);
        // Relies on addChild placing the new dialog at the end of the child list.
        m_resultLayer = getChildren().back();
        // The update is made only after a successful reply; the failure branch leaves the record
        // alone.
        SideModeRecords::UpdateDungeonTime(td::UIModule::Collect, -1);
        return;
    }
    _AddResultLayer(
        engine::make<BattleResultLayer>(g_LM().getBy("md00008"), td::UIModule::Collect));
}

// ---- training -----------------------------------------------------------------------------------

engine::Ptr<BattleGuideScene> BattleGuideScene::create() {
    return engine::make<BattleGuideScene>();
}

void BattleGuideScene::AddListeners() {
    BattleScene::AddListeners();
    AddCustomEvent(td::GUIDE_REMOVE_MONSTER, [this](engine::EventCustom&) { RemoveMonster(); });
    AddCustomEvent(td::GUIDE_CREATE_HERO, [this](engine::EventCustom&) { CreateHero(); });
    // The 2 selects the monster table, not a number of monsters.
    AddCustomEvent(td::GUIDE_CREATE_MONSTER, [this](engine::EventCustom&) { CreateMonsters(2); });
    AddCustomEvent(td::GUIDE_HERO_WALK, [this](engine::EventCustom&) { GuideHero(); });
}

// Sets up the training battle without a hero. CreateHero runs later, when its guide event arrives,
// and on the map with TRAIN_ID the first soldiers are already standing.
void BattleGuideScene::InitGame() {
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    if (m_mapInfo->id == td::TRAIN_ID) {
        CreateSoldiers(1);
    }
    // CreatePathSign draws nothing while this node is missing. It hangs on the map, not on the
    // scene, so the signs share the map's coordinates.
    m_pathBatchNode = engine::Node::create();
    map->addChild(m_pathBatchNode, td::toInt(td::InMapZOrder::PathSign));
    m_uiLayer = BattleUIGuideLayer::create();
    addChild(m_uiLayer, kUIZOrder);
    BattleScene::SaveMonsterPlan();
}

// Fills the line-up with the guide's own heroes, shows the first skill animation and goes on from
// its end callback, which brings the second wave of soldiers and then lets the guide continue.
void BattleGuideScene::CreateHero() {
    std::vector<HeroData> heroes = StrongInfoManager::GetInstance()->GetGuideHeros();
    std::map<int, const HeroData*> lineUp;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        // The line-up points into the local vector, which therefore must not grow after this and
        // has to live until InitHeros returns. Places count from 1.
        lineUp[int(i) + 1] = &heroes[i];
    }
    m_gdMng->InitHeros(lineUp);
    // The qualified call reaches the base version; without it this method would call itself.
    BattleScene::CreateHero();
    Hero* hero = m_gdMng->GetCurHero();
    if (!hero) {
        return;
    }
    std::weak_ptr<engine::Node> weak = getPtr();
    hero->PlayAnimation("skill_01", false, [weak] {
        auto self = std::static_pointer_cast<BattleGuideScene>(weak.lock());
        if (!self) {
            return;
        }
        // The hero is fetched again because the current one may have changed while the animation
        // played.
        if (Hero* current = self->m_gdMng->GetCurHero()) {
            current->PlayAnimation("stand", true);
        }
        self->CreateSoldiers(2);
        td::dispatchEvent(td::GUIDE_CONTINUE);
    });
}

void BattleGuideScene::GuideHero() {
    Hero* hero = m_gdMng->GetCurHero();
    if (!hero) {
        // Without a hero the guide does not get its continue event from here.
        return;
    }
    hero->PlayAnimation("run", true);
    // The callback may hold a plain pointer because the action runs on the hero itself. The guide
    // goes on only once the walk has ended.
    hero->runAction(engine::Sequence::create(engine::MoveTo::create(kWalkTime, {kWalkX, kWalkY}),
                                             engine::CallFunc::create([hero] {
                                                 hero->PlayAnimation("stand", true);
                                                 td::dispatchEvent(td::GUIDE_CONTINUE);
                                             })));
}

// Places one guide soldier at a pixel position on the path found for the tile below it. It needs
// the records set by CreateSoldiers, and without a map or a record for the id it does nothing.
void BattleGuideScene::_PlaceSoldier(int id, float x, float y, bool entering) {
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    const std::map<int, SoldierData>& records = m_gdMng->GetGuideSoldiers();
    const auto record = records.find(id);
    if (!map || record == records.end()) {
        return;
    }
    const int pathId = map->GetPathID(map->GetTilePosFromPixelPos({x, y}), "0");
    const ActorData data(record->second.soldierInfo);
    auto actor = std::dynamic_pointer_cast<Actor>(
        ActorManager::GetInstance()->CreateActor(td::ActorType::Soldier, id, false, &data));
    if (!actor) {
        return;
    }
    if (entering) {
        // The effect is set before the soldier gets its path and joins the map.
        actor->SetEnterEffect(2312, 1);
    }
    ActorManager::GetInstance()->CreateActorPathById(actor.get(), pathId, false,
                                                     engine::Vec2{x, y});
    map->addChild(actor, map->DepthZOrder(y), actor->getTag());
}

void BattleGuideScene::CreateSoldiers(int wave) {
    // _PlaceSoldier looks up each unit in these records, so they must be set before the first one
    // is placed.
    m_gdMng->SetGuideSoldiers(StrongInfoManager::GetInstance()->GetGuideSoldiers());
    const std::vector<config::GuideUnit>& units = config::guide_soldiers(wave == 1 ? 1 : 2);
    // The first wave stands on the map at once and is added to the population in one go. Any other
    // number uses the second table and the timed entrance below.
    if (wave == 1) {
        for (const config::GuideUnit& unit : units) {
            _PlaceSoldier(unit.id, unit.x, unit.y, false);
        }
        m_gdMng->UpdateCurPopulation(int(units.size()));
        return;
    }
    // The ship starts at x -250 and moves 1300 to the right, so it stops at 1050 with a slight
    // overshoot from the easing. If the effect is missing, the soldiers still come.
    if (engine::Node* ship = _AddEffectToMap(2313, engine::Vec2{-250, 680})) {
        ship->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::MoveBy::create(1, {1300, 0})),
            engine::CallFunc::create([ship] {
                // An endless repeat has no duration and cannot be a step of a sequence, so it is
                // started from the last callback.
                ship->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(1, 2.05f), engine::ScaleTo::create(1, 1.95f))));
            })));
    }
    // Each soldier of the second wave counts in the population as it appears.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const config::GuideUnit unit = units[i];
        // The soldiers come in one after another, 0.1 seconds apart: the first after 0.6 seconds,
        // the second after 0.7. The unit is captured by value because the loop is long over by
        // then.
        scheduleOnce(
            [this, unit] {
                _PlaceSoldier(unit.id, unit.x, unit.y, true);
                m_gdMng->UpdateCurPopulation(1);
            },
            0.5f + 0.1f * float(i + 1));
    }
}

void BattleGuideScene::CreateMonsters(int wave) {
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    if (!map) {
        return;
    }
    for (const config::GuideUnit& unit : config::guide_monsters(wave)) {
        if (!unit.placed) {
            continue;  // only preloaded
        }
        // The path is taken from the tile under the unit's position, so the table only needs pixel
        // coordinates. Monsters then walk it reversed, while guide soldiers walk it forwards.
        const int pathId = map->GetPathID(map->GetTilePosFromPixelPos({unit.x, unit.y}), "0");
        auto actor = std::dynamic_pointer_cast<Actor>(
            ActorManager::GetInstance()->CreateActor(td::ActorType::Monster, unit.id, true));
        if (!actor) {
            continue;
        }
        ActorManager::GetInstance()->CreateActorPathById(actor.get(), pathId, true,
                                                         engine::Vec2{unit.x, unit.y});
        map->addChild(actor, map->DepthZOrder(unit.y), actor->getTag());
    }
}

void BattleGuideScene::RemoveMonster() {
    // The cast covers both cases in which nothing is to be done: no actor with this id, or an
    // actor of another type.
    if (auto* machine =
            dynamic_cast<MonsterMachine*>(ActorManager::GetInstance()->FindActorById(kMachineId))) {
        machine->FlyOut();
    }
}
