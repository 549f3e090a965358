// The battles between two armies: arena and friend duels, robberies and trial floors.
#include "app/GameDataManager.h"
#include "app/data/FormationString.h"
#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorData.h"
#include "app/actor/ActorManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/RequestSender.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/battle/ArmyBattleUILayer.h"
#include "app/layers/battle/BattleResultLayers.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/net/KeptResults.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleModeScenes.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/RichText.h"
#include "native/CGameTileMap.h"

#include "pb/ArenaProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/UserProto.pb.h"

#include <algorithm>

namespace {

constexpr int kArenaGuide = 6000;
constexpr int kRobGuide = 6020;
constexpr int kOpenRoad = 11;

// Does nothing when there is no request sender. No result comes back either way: a caller learns
// the outcome through the reply handlers it registered in AddListeners.
void send(td::RequestID id, const engine::Value& fields) {
    if (RequestSender* sender = GetRequestSender()) {
        sender->Send(id, fields, true);
    }
}

// A reply that is not a StateResponse makes the cast yield null and counts as a failure, so
// callers need no type check of their own before they test the result.
bool succeeded(const google::protobuf::Message& reply) {
    const auto* state = dynamic_cast<const korvat::StateResponse*>(&reply);
    return state && state->state() == td::toInt(td::ResponseState::Success);
}

/// The file of the same name in an enemy-colour folder.
std::string recoloured(const std::string& file, const std::string& folder) {
    // Keeps the part after the last slash, or the whole name when there is none: "a/b/c.png" with
    // folder "x/" gives "x/c.png". Applying it again with the same folder changes nothing, because
    // the old folder is dropped each time.
    const std::size_t slash = file.rfind('/');
    return folder + (slash == std::string::npos ? file : file.substr(slash + 1));
}

/// One enemy group at `start`, walking in reverse the path found at `pathPoint`.
MonsterGroup enemyGroup(td::ActorType type, int id, engine::Vec2 start, engine::Vec2 pathPoint,
                        native::CGameTileMap& map) {
    // The start and the path point are separate because an arena enemy starts at the mirrored
    // place but uses the path of the place its owner chose. A trial enemy passes the same point
    // for both.
    MonsterGroup group;
    group.id = id;
    group.num = 1;
    group.type = type;
    group.enemy = true;
    group.pos = start;
    group.paths.push_back({map.GetPathID(map.GetTilePosFromPixelPos(pathPoint), "0"), true});
    return group;
}

/// Puts a single wave of groups in place and starts the fight.
void singleWave(GameDataManager& battle, std::vector<MonsterPlan>& plans,
                std::vector<MonsterGroup> groups) {
    // Appends to `plans` without clearing it, so each SaveMonsterPlan empties the list first. The
    // two maxima must match what is built here, one wave holding one sub-wave. An empty group list
    // still gives a wave, which the spawner finds complete on its first pass.
    SubWave sub;
    sub.subMonstInfos = std::move(groups);
    MonsterPlan wave;
    wave.monstInfos.push_back(std::move(sub));
    plans.push_back(std::move(wave));
    battle.SetMaxMonsterCount(1);
    battle.SetMaxSubMonsterCount(1);
}

}  // namespace

// ---- the army spawner ---------------------------------------------------------------------------

void ArmyBattleScene::UpdateMonster(float) {
    // Waves count from 1, so wave 1 is plan index 0. After the last wave is closed the counter
    // stands one past the list, and this range check turns further calls into no-ops.
    const int wave = m_gdMng->GetCurMonsterCount();
    if (m_vMonsterPlans.empty() || wave < 1 || wave > int(m_vMonsterPlans.size())) {
        return;
    }
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    bool allDone = true;
    for (SubWave& sub : m_vMonsterPlans[std::size_t(wave - 1)].monstInfos) {
        for (MonsterGroup& group : sub.subMonstInfos) {
            if (group.count >= group.num) {
                continue;
            }
            allDone = false;
            // Counted before the unit is created, so a group whose creation fails is not tried
            // again on each call and cannot keep the wave open for ever. Groups not marked as
            // enemy, and all groups while there is no map, are counted off in the same way without
            // a unit.
            group.count += 1;
            if (!group.enemy || !map) {
                continue;
            }
            std::shared_ptr<ActorBase> created = _CreateEnemy(group);
            auto actor = std::dynamic_pointer_cast<Actor>(created);
            if (!actor) {
                continue;
            }
            // A group without paths is left where _CreateEnemy put it, which is how the robbery's
            // guards hold their points. With several paths one is drawn at random; with a single
            // path no random number is used up.
            if (!group.paths.empty()) {
                const MonsterPath& path =
                    group.paths[group.paths.size() > 1 ? std::size_t(m_gdMng->GetRandom().nextInt(
                                                             0, int(group.paths.size()) - 1))
                                                       : 0];
                ActorManager::GetInstance()->CreateActorPathById(actor.get(), path.pathID,
                                                                 path.bInverted, group.pos);
            }
            map->addChild(actor, map->DepthZOrder(actor->getPositionY()), actor->getTag());
        }
    }
    // Written on every pass, so the flag is false while units are still being created and turns
    // true on the same pass that moves the wave counter on.
    m_gdMng->SetSingleCreateAll(allDone);
    if (allDone) {
        m_gdMng->SetCurMonsterCount(wave + 1);
    }
}

// The default for groups that name plain monsters: the group's own type is not looked at. The
// trial floor uses it as it is, while the arena and robbery scenes override it to build units from
// player records.
std::shared_ptr<ActorBase> ArmyBattleScene::_CreateEnemy(MonsterGroup& group) {
    return ActorManager::GetInstance()->CreateActor(td::ActorType::Monster, group.id, true);
}

void ArmyBattleScene::_SendOwnUnits() {
    // Collects the units first and gives out the routes in a second loop, so that the registry's
    // own container is not being walked while CreateActorPath runs. The raw pointers are used
    // within this call and not kept; the registry owns the actors.
    std::vector<Actor*> own;
    for (const auto& [tag, unit] : ActorManager::GetInstance()->GetSelfVec()) {
        if (auto* actor = dynamic_cast<Actor*>(unit.get());
            actor && ActorManager::IsCreature(actor)) {
            own.push_back(actor);
        }
    }
    for (Actor* actor : own) {
        const engine::Vec2 at = actor->getPosition();
        ActorManager::GetInstance()->CreateActorPath(actor, at, at);
    }
}

// Also the step that takes the placement panel off the screen, since the InitPaibingUI or InitGame
// of these scenes stores that panel in m_uiLayer. The scene's m_paibing still holds the panel
// afterwards, so GetPaibingLayer stays valid during the fight.
void ArmyBattleScene::_SetHud(const engine::Ptr<BattleUIBase>& hud) {
    if (m_uiLayer && m_uiLayer->getParent()) {
        m_uiLayer->removeFromParent();
    }
    m_uiLayer = hud;
    addChild(m_uiLayer, kUIZOrder);
}

// ---- arena and friend duel ----------------------------------------------------------------------

engine::Ptr<BattlePVPScene> BattlePVPScene::create() {
    return engine::make<BattlePVPScene>();
}

// Missing duel data, or data without the friend flag, counts as an arena fight. StartFight, the
// result handlers and the leave button all branch on this answer.
bool BattlePVPScene::IsFriendDuel() const {
    const std::optional<CurPVPInfo>& info = m_gdMng->GetCurPVPInfo();
    return info && info->isFriend.value_or(false);
}

// Shows the placement panel and waits: nothing is sent and no enemy exists until the panel's start
// callback calls StartFight. The panel opens with the player's saved formation when there is one.
// Leaving an arena fight goes back to the PVP module, while leaving a friend duel names no module.
void BattlePVPScene::InitGame() {
    m_paibing = PaibingUILayer::create();
    m_paibing->SetStartCb([this](const std::string& heroes, const std::string& soldiers) {
        StartFight(heroes, soldiers);
    });
    m_paibing->SetLeaveCb([this] {
        if (IsFriendDuel()) {
            m_gdMng->ExitGame();
        } else {
            m_gdMng->ExitGame(td::UIModule::PVP);
        }
    });
    if (const std::optional<SelfPVPData>& self =
            UserDataManager::GetInstance()->GetPVPData().selfData) {
        m_paibing->SetInitData(self->hero_item, self->soldier_item);
    }
    m_uiLayer = m_paibing;
    addChild(m_paibing, kUIZOrder);
}

void BattlePVPScene::didEnter() {
    BattleScene::didEnter();
    GuideManager::H_StartGuideGroup(kArenaGuide);
}

// Saves a changed formation, closes the panel and then splits. A friend duel raises
// FRIEND_FIGHT_START, whose listener leads to PVPStart without any server reply. An arena fight
// goes through replies instead: ArenaFightBefore to PVPStartData, then the rival's data to
// GetRivalArenaCallback, and from there to PVPStart.
void BattlePVPScene::StartFight(const std::string& heroStr, const std::string& soldierStr) {
    // An unchanged formation costs no request. When it did change, the save is sent ahead of the
    // fight request below.
    if (m_paibing->HadChanged()) {
        engine::Value fields = engine::Value::table();
        fields.set("hero_item", heroStr);
        fields.set("soldier_item", soldierStr);
        fields.set("type", 1);
        send(td::RequestID::SetFormation, fields);
        // The request has no answer: the next placement loads what was just saved.
        std::optional<SelfPVPData>& self = UserDataManager::GetInstance()->GetPVPData().selfData;
        if (!self) {
            self = SelfPVPData{};
        }
        self->hero_item = FormationString::Read(heroStr);
        self->soldier_item = FormationString::Read(soldierStr);
    }
    m_paibing->Close();
    const std::string opponent = m_gdMng->GetCurPVPInfo() ? m_gdMng->GetCurPVPInfo()->id : "";
    engine::Value fields = engine::Value::table();
    if (IsFriendDuel()) {
        td::dispatchEvent(td::FRIEND_FIGHT_START);
        fields.set("fid", opponent);
        send(td::RequestID::FriendFightBefore, fields);
    } else {
        fields.set("otherId", opponent);
        send(td::RequestID::ArenaFightBefore, fields);
        // Lifted again by PVPStart on success and by _ShowFailure when one of the replies is
        // unusable. A new way out of the arena start has to lift it too, or the scene stays
        // waiting.
        WaitForServerSetup(true);  // until the rival's army is there (PVPStart)
    }
}

// Acts for friend duels alone. An arena fight gets its result dialog from PVPFightOverData,
// because the new rank and the ticket come from the server's ArenaFightAfter reply. FightLose
// follows the same split.
void BattlePVPScene::FightWin(const std::string&) {
    if (IsFriendDuel()) {
        _AddResultLayer(FightWinLayer::create());
    }
}

void BattlePVPScene::FightLose() {
    if (IsFriendDuel()) {
        _AddResultLayer(FightLoseLayer::create());
    }
}

void BattlePVPScene::_ShowFailure(const std::string& textCode) {
    // The wait is lifted before the check for an existing result, so that a late failure cannot
    // leave the scene waiting behind a result that is already shown.
    WaitForServerSetup(false);
    if (m_resultLayer) {
        return;
    }
    SetPause(true);
    _AddResultLayer(engine::make<BattleResultLayer>(g_LM().getBy(textCode), td::UIModule::PVP));
}

// First of the two arena replies. It keeps the log id in the duel data, charges the arena
// mission's stamina and then asks for the rival's army. A missing mission record or cost counts as
// a cost of 0.
void BattlePVPScene::PVPStartData(const google::protobuf::Message& reply) {
    const auto* start = dynamic_cast<const korvat::ArenaFightBeforeResponse*>(&reply);
    if (start && m_gdMng->GetCurPVPInfo()) {
        m_gdMng->GetCurPVPInfo()->logId = start->log_id();
    }
    const MissionInfo* arena = MissionInfoManager::GetInstance()->GetMissionInfo(td::ARENA_ID);
    const double vit = arena ? arena->vit.value_or(0) : 0;
    // The fight starts only when its stamina was really spent.
    if (!start ||
        !UserDataManager::GetInstance()->PublicConsume(td::WealthType::STAMINA, int(vit)).first) {
        _ShowFailure("md00008");
        return;
    }
    SendGetRivalArenaRequest();
}

void BattlePVPScene::PVPFriendStartData() {
    PVPStart();
}

// The common start of both duel kinds. The opponent's record must be in otherDatas by now, as
// SaveMonsterPlan reads it there. The HUD replaces the placement panel first, and AddAllPassBlock
// comes before the path lookups of SaveMonsterPlan and the routes of _SendOwnUnits.
void BattlePVPScene::PVPStart() {
    WaitForServerSetup(false);
    _SetHud(PVPBattleUILayer::create());
    m_gdMng->AddAllPassBlock(kOpenRoad);
    SaveMonsterPlan();
    _SendOwnUnits();
}

void BattlePVPScene::PVPFightOverData(const google::protobuf::Message& reply) {
    // One result per battle: a repeated reply, or one that arrives after a failure was shown, is
    // dropped.
    if (m_resultLayer) {
        return;
    }
    const auto* over = dynamic_cast<const korvat::ArenaFightAfterResponse*>(&reply);
    // A reply without a rank number has no result to show and is handled like a failure. Whether
    // the fight was won is taken from the local battle data, not from this reply.
    if (!over || !over->has_rank_num()) {
        _ShowFailure("md00008");
        return;
    }
    _AddResultLayer(PVPFightOverDlg::create(
        {over->max_rank(), over->rank_num(), over->ticket(), m_gdMng->IsFightWin()}));
}

// Does not call the base version, so each event this scene reacts to has to be registered here.
// The handlers capture the scene itself; RemoveListeners drops the reply handlers together with
// the base class's listeners so that none of them outlives it.
void BattlePVPScene::AddListeners() {
    AddCustomEvent(td::FIGHT_WIN, [this](engine::EventCustom& e) { FightWin(e.getPayload()); });
    AddCustomEvent(td::FIGHT_LOSE, [this](engine::EventCustom&) { FightLose(); });
    AddCustomEvent(td::CHECK_GUIDE, [this](engine::EventCustom&) { CheckGuide(); });
    AddCustomEvent(td::FRIEND_FIGHT_START, [this](engine::EventCustom&) { PVPFriendStartData(); });
    m_replies.Add(
        td::RequestID::ArenaFightBefore,
        [this](const google::protobuf::Message& m, const engine::Value&) { PVPStartData(m); });
    m_replies.Add(
        td::RequestID::ArenaFightAfter,
        [this](const google::protobuf::Message& m, const engine::Value&) { PVPFightOverData(m); });
    m_replies.Add(td::RequestID::GetPlayerAreanaInfo,
                  [this](const google::protobuf::Message& m, const engine::Value&) {
                      GetRivalArenaCallback(m);
                  });
}

void BattlePVPScene::RemoveListeners() {
    BattleScene::RemoveListeners();
    m_replies.RemoveAll();
}

void BattlePVPScene::SendGetRivalArenaRequest() {
    engine::Value fields = engine::Value::table();
    fields.set("type", 1);
    fields.set("uid", m_gdMng->GetCurPVPInfo() ? m_gdMng->GetCurPVPInfo()->id : "");
    send(td::RequestID::GetPlayerAreanaInfo, fields);
}

void BattlePVPScene::GetRivalArenaCallback(const google::protobuf::Message& reply) {
    const auto* info = dynamic_cast<const korvat::GetPlayerAreanaInfoResponse*>(&reply);
    // Without the rival's arena data there is no army to build, so the start ends here with the
    // failure layer. By this point PVPStartData has already charged the stamina.
    if (!info || !info->has_otherarena()) {
        _ShowFailure("md00008");
        return;
    }
    // Must come before PVPStart, whose SaveMonsterPlan looks the rival up among the stored enemy
    // records by the opponent's id.
    UserDataManager::GetInstance()->SetEnemyPVPData(&info->otherarena(), false);
    PVPStart();
}

// Turns the rival's stored formation into one wave. Heroes and soldiers get one group each, and
// the record's data is copied into the scene, where _CreateEnemy finds it by id.
void BattlePVPScene::SaveMonsterPlan() {
    m_vMonsterPlans.clear();
    PVPData& pvp = UserDataManager::GetInstance()->GetPVPData();
    const std::string opponent = m_gdMng->GetCurPVPInfo() ? m_gdMng->GetCurPVPInfo()->id : "";
    const auto found = pvp.otherDatas.find(opponent);
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    if (found == pvp.otherDatas.end() || !map ||
        (found->second.hero_item.empty() && found->second.soldier_item.empty())) {
        // With no record, no map or an empty formation there is nobody to fight, so the enemy side
        // is reported as dead at once. The return leaves the plan empty, which UpdateMonster
        // treats as nothing to do, and m_bFightStart is not set here.
        TriggerManager::GetInstance()->SendEvent(TriggerEvent(
            td::ConditionType::AllSideDead, {{"allSideDead", true}, {"isEnemy", true}}));
        return;
    }
    const EnemyPVPData& enemy = found->second;
    const float width = map->GetPiexlSize().width;
    std::vector<MonsterGroup> groups;
    auto add = [&](td::ActorType type, const std::vector<FormationItem>& items) {
        for (const FormationItem& item : items) {
            // The formation is stored as its owner sees it, on the owner's own side, so x is
            // mirrored for the start while y stays. On a map 2000 wide, a unit stored at (300,
            // 500) starts at (1700, 500). The path is looked up at the stored point and walked
            // backwards from there.
            const engine::Vec2 stored{float(item.x), float(item.y)};
            groups.push_back(enemyGroup(type, item.id, {width - stored.x, stored.y}, stored, *map));
        }
    };
    add(td::ActorType::Hero, enemy.hero_item);
    add(td::ActorType::Soldier, enemy.soldier_item);
    // Copies: the recoloured skeletons must not reach the stored enemy record.
    m_PVPHeroDatas = enemy.heros;
    m_PVPWeaponDatas = enemy.weapons;
    m_PVPSkillDatas = enemy.skills;
    m_PVPSoldierDatas = enemy.soldiers;
    singleWave(*m_gdMng, m_vMonsterPlans, std::move(groups));
    m_gdMng->SetEndTime(0);
    m_bFightStart = true;
}

// Builds a rival's unit from the copied records and returns null when the id has none;
// UpdateMonster then skips the group. Soldiers carry their finished values in the record, while a
// hero's are first worked out from the hero together with the copied weapons and skills.
std::shared_ptr<ActorBase> BattlePVPScene::_CreateEnemy(MonsterGroup& group) {
    ActorManager* registry = ActorManager::GetInstance();
    if (group.type == td::ActorType::Soldier) {
        const auto found = m_PVPSoldierDatas.find(group.id);
        if (found == m_PVPSoldierDatas.end()) {
            return nullptr;
        }
        // A reference into the scene's copy, so the new image path stays in that copy. This does
        // no harm if the same soldier id comes up again, since recolouring a recoloured path gives
        // the same path.
        SoldierInfo& info = found->second.soldierInfo;
        info.image = recoloured(info.image, "renwu/bianse/");
        const ActorData data(info);
        return registry->CreateActor(td::ActorType::Soldier, group.id, true, &data);
    }
    const auto found = m_PVPHeroDatas.find(group.id);
    if (found == m_PVPHeroDatas.end()) {
        return nullptr;
    }
    HeroInfo info = StrongInfoManager::GetInstance()->GetHeroFinalInfo(
        found->second, m_PVPWeaponDatas, m_PVPSkillDatas, {});
    info.image = recoloured(info.image, "yingxiong/bianse/");
    const ActorData data(info);
    return registry->CreateActor(td::ActorType::Hero, group.id, true, &data);
}

// ---- robbery ------------------------------------------------------------------------------------

engine::Ptr<BattleRobScene> BattleRobScene::create() {
    return engine::make<BattleRobScene>();
}

void BattleRobScene::didEnter() {
    BattleScene::didEnter();
    GuideManager::H_StartGuideGroup(kRobGuide);
}

void BattleRobScene::FightWin(const std::string&) {
    if (m_resultLayer) {
        return;
    }
    _AddResultLayer(RobFightOverDlg::create());
}

// Repeats the three points in turn and shifts each further round west by the gap. Index 1 gives
// (1300, 600); index 3 repeats the first point one gap over, at (1290, 650); index 7 repeats the
// second point two gaps over, at (1180, 600).
engine::Vec2 BattleRobScene::GuardPoint(std::size_t index) {
    const auto& [x, y] = kGuardPoints[index % kGuardPoints.size()];
    return {x - kExtraGuardGap * float(index / kGuardPoints.size()), y};
}

// The guards come from the robbery data, and their groups get no path. Without that data the wave
// is still set up, but holds no groups.
void BattleRobScene::SaveMonsterPlan() {
    m_vMonsterPlans.clear();
    std::vector<MonsterGroup> groups;
    if (const std::optional<RobData>& rob = m_gdMng->GetRobData()) {
        for (const auto& [heroId, hero] : rob->heros) {
            MonsterGroup group;
            group.id = heroId;
            group.num = 1;
            group.type = td::ActorType::Hero;
            // The number of groups so far serves as the hero's index, so it has to be read before
            // this group is appended. The first hero thus gets index 0.
            group.pos = GuardPoint(groups.size());
            groups.push_back(group);
        }
        m_PVPHeroDatas = rob->heros;
        m_PVPWeaponDatas = rob->weapons;
        m_PVPSkillDatas = rob->skills;
    }
    singleWave(*m_gdMng, m_vMonsterPlans, std::move(groups));
    m_gdMng->SetEndTime(0);
    m_bFightStart = true;
}

std::shared_ptr<ActorBase> BattleRobScene::_CreateEnemy(MonsterGroup& group) {
    const auto found = m_PVPHeroDatas.find(group.id);
    // The position is optional and is needed below, so a group without one is refused in the same
    // way as a hero without a record.
    if (found == m_PVPHeroDatas.end() || !group.pos) {
        return nullptr;
    }
    m_gdMng->AddBattleLog(group.id, 0);
    HeroInfo info = StrongInfoManager::GetInstance()->GetHeroFinalInfo(
        found->second, m_PVPWeaponDatas, m_PVPSkillDatas, {});
    info.image = recoloured(info.image, "yingxiong/bianse/");
    const ActorData data(info);
    std::shared_ptr<ActorBase> created =
        ActorManager::GetInstance()->CreateActor(td::ActorType::Hero, group.id, true, &data);
    if (auto* actor = dynamic_cast<Actor*>(created.get())) {
        // Position and final target are the same point, because no path will move the guard there:
        // UpdateMonster skips its path step for these groups.
        actor->setPosition(*group.pos);
        actor->SetFinalTargetPos(*group.pos);
    }
    return created;
}

// ---- trial floor --------------------------------------------------------------------------------

engine::Ptr<BattleTrialScene> BattleTrialScene::create() {
    return engine::make<BattleTrialScene>();
}

// Without trial data mode 1 is assumed, so the shop entry and the stock updates have a mode to
// work with.
int BattleTrialScene::_Mode() const {
    const std::optional<TrialBattleData>& trial = m_gdMng->GetTrialData();
    return trial ? trial->mode : 1;
}

std::optional<int> BattleTrialScene::BuyResId() const {
    const int mode = _Mode();
    // Modes count from 1 and the table from 0: mode 2 reads index 1, which is 9003. Modes outside
    // 1 to 3 give no entry, which keeps the index within the table.
    return mode >= 1 && mode <= 3 ? std::optional(kBuyResID[std::size_t(mode - 1)]) : std::nullopt;
}

// The trial has one step more than the arena before the fight: the info dialog's callback opens
// the placement panel through InitPaibingUI, and the panel's start callback runs StartFight.
void BattleTrialScene::InitGame() {
    if (native::CGameTileMap* map = m_gdMng->GetGameMap()) {
        map->HighlightPos({0, map->GetPiexlSize().height / 2}, -1);
    }
    auto dialog = TrialInfoDlg::create();
    dialog->SetCallback([this] { InitPaibingUI(); });
    m_infoDlg = dialog;
    td::popView(dialog, true);
}

void BattleTrialScene::InitPaibingUI() {
    m_paibing = PaibingUILayer::create();
    // The formation strings are ignored, so a trial placement is not saved and does not touch the
    // arena formation. The shortage callback belongs to this panel because placing soldiers here
    // is paid from the trial's force stock.
    m_paibing->SetStartCb([this](const std::string&, const std::string&) { StartFight(); });
    m_paibing->SetLeaveCb([this] { m_gdMng->ExitGame(); });
    m_paibing->SetLackResCb([this] { OnLackRes(); });
    m_paibing->HideTopTab();
    m_uiLayer = m_paibing;
    addChild(m_paibing, kUIZOrder);
}

// Starts without asking the server. The shading layer is hidden if the map has one, and the rest
// follows the order of BattlePVPScene::PVPStart: HUD, pass blocks, enemy plan, own units.
void BattleTrialScene::StartFight() {
    m_paibing->Close();
    if (native::CGameTileMap* map = m_gdMng->GetGameMap()) {
        if (engine::TMXLayer* shade = map->getLayer("shade_1")) {
            shade->setVisible(false);
        }
    }
    _SetHud(TrialBattleUILayer::create());
    m_gdMng->AddAllPassBlock(kOpenRoad);
    SaveMonsterPlan();
    _SendOwnUnits();
}

// Offers the current mode's shop entry. Nothing is bought here: the first button calls BuyRes, and
// the second has no action of its own. With no entry for the mode, or no shop record for it, a
// plain alert takes the place of the offer.
void BattleTrialScene::OnLackRes() {
    const std::optional<int> entry = BuyResId();
    const MallItemInfo* item =
        entry ? CommonInfoManager::GetInstance()->GetMallItemInfo(*entry) : nullptr;
    if (!item) {
        td::alert(g_LM().getBy("md00003"), true);
        return;
    }
    // Spend the price in diamonds to convert it into the quantity of force.
    std::vector<td::RichItem> elements(5);
    elements[0].str = g_LM().getBy("md00005");
    elements[0].size = 18;
    elements[1].str = td::NumberToText(item->price.value_or(0));
    elements[1].color = td::GREEN;
    elements[1].size = 18;
    elements[2].type = 2;
    elements[2].file = std::string(td::DIAMOND_ICON);
    elements[2].scale = 0.6f;
    elements[3].str = g_LM().getBy("md00006") + td::NumberToText(item->quantity.value_or(0));
    elements[3].size = 18;
    elements[4].type = 2;
    elements[4].file = std::string(td::FORCE_ICON);
    elements[4].scale = 0.6f;
    MessageBoxParams params;
    params.title = g_LM().getBy("md00003");
    params.contentNode = td::RichText(elements);
    params.size = {454, 300};
    params.buttons.push_back({g_LM().getBy("a00009"), [this](MessageBoxDlg&) { BuyRes(); }});
    params.buttons.push_back({g_LM().getBy("a00116"), {}});
    MessageBoxDlg::create(std::move(params))->Show();
}

// Shows no result yet: the win is reported first, and TrialWinCallback adds the layer when the
// reply comes. A defeat is not reported, so FightLose shows its layer at once.
void BattleTrialScene::FightWin(const std::string&) {
    TrialWinReq();
}

void BattleTrialScene::FightLose() {
    _AddResultLayer(TrialOverLayer::create(false));
}

void BattleTrialScene::AddListeners() {
    AddCustomEvent(td::FIGHT_WIN, [this](engine::EventCustom& e) { FightWin(e.getPayload()); });
    AddCustomEvent(td::FIGHT_LOSE, [this](engine::EventCustom&) { FightLose(); });
    AddCustomEvent(td::CHECK_GUIDE, [this](engine::EventCustom&) { CheckGuide(); });
    m_replies.Add(td::RequestID::TrialWin,
                  [this](const google::protobuf::Message& m, const engine::Value& cb) {
                      TrialWinCallback(m, cb);
                  });
    m_replies.Add(td::RequestID::MallBuy, [this](const google::protobuf::Message& m,
                                                 const engine::Value&) { BuyResCallback(m); });
}

void BattleTrialScene::RemoveListeners() {
    BattleScene::RemoveListeners();
    m_replies.RemoveAll();
}

void BattleTrialScene::SaveMonsterPlan() {
    m_vMonsterPlans.clear();
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    std::vector<MonsterGroup> groups;
    if (map) {
        for (const FormationItem& item : FormationString::Read(m_mapInfo->monster_plan)) {
            // Trial formations are written in map coordinates for the enemy side, so unlike an
            // arena formation they are not mirrored.
            const engine::Vec2 at{float(item.x), float(item.y)};
            MonsterGroup group = enemyGroup(td::ActorType::Monster, item.id, at, at, *map);
            groups.push_back(std::move(group));
        }
    }
    singleWave(*m_gdMng, m_vMonsterPlans, std::move(groups));
    m_bFightStart = true;
}

void BattleTrialScene::BuyRes() {
    const std::optional<int> entry = BuyResId();
    if (!entry) {
        return;
    }
    engine::Value fields = engine::Value::table();
    fields.set("id", *entry);
    fields.set("num", 1);
    send(td::RequestID::MallBuy, fields);
}

// The amount comes from the local shop record, not from the reply, so both a successful state and
// a known entry are required before anything is credited.
void BattleTrialScene::BuyResCallback(const google::protobuf::Message& reply) {
    const std::optional<int> entry = BuyResId();
    const MallItemInfo* item =
        entry ? CommonInfoManager::GetInstance()->GetMallItemInfo(*entry) : nullptr;
    if (!succeeded(reply) || !item) {
        return;
    }
    // The force is credited twice on purpose: to the trial record that outlasts this battle, and
    // to the count the running battle spends from. Updating one alone would let the two drift
    // apart.
    UserRecordsManager::GetInstance()->GetTrialData().UpdateInitRes(item->quantity.value_or(0),
                                                                    _Mode());
    m_gdMng->UpdateCurResCount(item->quantity.value_or(0));
    td::alert(g_LM().getBy("a00355"));
}

// Reports the floor and the force spent on it. The amount goes to three places: the request
// itself, the fields kept for a later resend, and the callback data from which TrialWinCallback
// charges the stock. A floor that cannot be found is sent as id 0.
void BattleTrialScene::TrialWinReq() {
    const std::optional<TrialBattleData>& trial = m_gdMng->GetTrialData();
    const TrialLevelInfo* floor =
        trial ? MissionInfoManager::GetInstance()->GetTrialLevelInfo(trial->mode, trial->level)
              : nullptr;
    const int spent = int(m_gdMng->GetCostRes());
    auto request = std::make_shared<korvat::TrialWinRequest>();
    request->set_id(floor ? floor->id : 0);
    request->set_num(spent);
    engine::Value cb = engine::Value::table();
    cb.set("num", spent);
    engine::Value fields = engine::Value::table();
    fields.set("id", request->id());
    fields.set("num", spent);
    // Sent as a full record and not through send(), which has no place for the callback data or
    // for the onAnswered hook that Keep returns.
    MsgRecord record{td::RequestID::TrialWin, request, cb};
    // A won floor is a result: kept until answered, so a lost session does not lose it.
    record.onAnswered = kept_results::Keep(UserDataManager::GetInstance()->GetUId(),
                                           td::RequestID::TrialWin, fields);
    TDHttpRequest::getInstance()->Send(std::move(record));
}

void BattleTrialScene::TrialWinCallback(const google::protobuf::Message& reply,
                                        const engine::Value& cbData) {
    if (m_resultLayer) {
        return;
    }
    if (!succeeded(reply)) {
        _AddResultLayer(
            engine::make<BattleResultLayer>(g_LM().getBy("md00008"), td::UIModule::Trial));
        return;
    }
    _AddResultLayer(TrialOverLayer::create(true));
    // The stock in the trial record is charged here, once the server has accepted the win: 120
    // spent becomes UpdateInitRes(-120, mode). A failed reply returns earlier and leaves the stock
    // untouched, as does a reply that finds a result already on screen.
    UserRecordsManager::GetInstance()->GetTrialData().UpdateInitRes(-cbData.get("num").asNumber(0),
                                                                    _Mode());
}
