// The end of a battle (win, loss, replay, leaving), the codex cards and new-enemy tips met in it,
// the rob battle log and the mode data the menus hand over. Part of GameDataManager.
#include "app/GameDataManager.h"
#include "app/GuildDataManager.h"
#include "app/MyApp.h"
#include "app/data/ArmyFromServer.h"
#include "app/info/InfoLinks.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/RequestSender.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/KeptResults.h"
#include "app/trigger/TriggerLinks.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"

#include "pb/MissionProto.pb.h"

#include <algorithm>

namespace {

/// Mission ids from which a win is announced at once and codex cards are not collected.
constexpr int kSideModeMissions = 6000;
/// The first campaign map that collects codex cards.
constexpr int kFirstCodexMap = 1000;
/// The tutorial battle after the training: its win sends no codex cards.
constexpr int kGuideMission = 8010;
constexpr int kLoseSound = 52;

/// The text codes of leaving a battle whose result the server did not take.
constexpr const char* kLeaveText = "btl001";
constexpr const char* kRefusedText = "btl002";

/// A result goes kept: it reaches the server even after a lost session or a given-up resend.
void Send(td::RequestID id, const engine::Value& fields) {
    if (RequestSender* sender = GetRequestSender()) {
        sender->SendKept(id, fields);
    }
}

/// One pause request to the running battle scene.
void PauseScene() {
    if (const auto& pause = TriggerLinks::Get().setScenePause) {
        pause(true);
    }
}

}  // namespace

// ---- win and loss ---------------------------------------------------------------------------

void GameDataManager::GameWin() {
    if (!m_gameMapInfo || m_bFightOver) {
        return;
    }
    // Marked at once, so that a listener of the result event cannot end the battle again.
    m_bFightOver = true;
    engine::Director::getInstance()->getScheduler()->setTimeScale(1);
    m_fightWin = true;
    _SendModeResult(true);
    PauseScene();
    _SendPokedex();
}

void GameDataManager::GameLose() {
    if (!m_gameMapInfo) {
        engine::log::warn("battle: a loss without a battle map is ignored");
        return;
    }
    if (m_bFightOver) {
        return;
    }
    m_bFightOver = true;
    engine::Director::getInstance()->getScheduler()->setTimeScale(1);
    m_fightWin = false;
    _SendModeResult(false);
    PauseScene();
    td::dispatchEvent(td::FIGHT_LOSE);
    G_SoundUtil().StopMusic();
    G_SoundUtil().StopAllSounds();
    G_SoundUtil().PlaySound(kLoseSound);
}

void GameDataManager::_SendModeResult(bool won) {
    const td::MapType type = GetMapType().value_or(td::MapType::TuiTa);
    const int state = won ? 1 : 0;
    switch (type) {
        case td::MapType::PVP: {
            const bool duel = m_curPVPInfo && m_curPVPInfo->isFriend.value_or(false);
            engine::Value fields = engine::Value::table();
            fields.set("state", state);
            if (duel) {
                fields.set("fid", m_curPVPInfo->id);
                Send(td::RequestID::FriendFight, fields);
                if (won) {
                    td::dispatchEvent(td::FIGHT_WIN);
                }
            } else {
                if (!m_curPVPInfo) {
                    engine::log::warn("battle: an arena result without an opponent record");
                } else if (m_curPVPInfo->logId) {
                    fields.set("log_id", double(*m_curPVPInfo->logId));
                }
                Send(td::RequestID::ArenaFightAfter, fields);
                _AwaitResult(td::RequestID::ArenaFightAfter);
            }
            return;
        }
        case td::MapType::PVPGuild: {
            engine::Value fields = engine::Value::table();
            fields.set("result", state);
            if (GuildPVPData* war = GuildDataManager::GetInstance()->GetGuildPVPData()) {
                fields.set("team_id", war->GetValue("battleId"));
                fields.set("index", war->GetValue("fightingIndex"));
                fields.set("log_id", war->GetValue("logId"));
            }
            Send(td::RequestID::GuildPVPAfter, fields);
            _AwaitResult(td::RequestID::GuildPVPAfter);
            return;
        }
        default:
            break;
    }
    if (!won) {
        return;  // the other modes report no loss
    }
    if (type == td::MapType::Rob) {
        td::dispatchEvent(td::FIGHT_WIN);  // the rob result dialog sends the report
        return;
    }
    if (type == td::MapType::Collect) {
        engine::Value fields = engine::Value::table();
        engine::Value items = engine::Value::table();
        if (m_collectData) {
            fields.set("type", m_collectData->type);
            fields.set("difficulty", m_collectData->mode);
            for (const auto& [id, item] : m_collectData->items) {
                engine::Value entry = engine::Value::table();
                entry.set("item_id", id);
                entry.set("item_num", item.num);
                items.push(std::move(entry));
            }
        } else {
            engine::log::warn("battle: a collect win without a collect record");
        }
        fields.set("items", std::move(items));
        Send(td::RequestID::GetCollectReward, fields);
        _AwaitResult(td::RequestID::GetCollectReward);
        return;
    }
    if (m_iMissionId < kSideModeMissions || m_iMissionId == td::TRAIN_ID) {
        const bool counterAttack = m_gameMapInfo->id != m_iMissionId;
        MissionInfoManager::GetInstance()->SendAddMissionRequest(m_iMissionId, _WonStars(),
                                                                 counterAttack);
        _AwaitResult(td::RequestID::AddMission_req);
        return;
    }
    td::dispatchEvent(td::FIGHT_WIN);
}

std::vector<int> GameDataManager::_WonStars() const {
    std::vector<int> stars;
    if (m_gameMapInfo->id != m_iMissionId) {
        return stars;
    }
    const std::vector<td::StarCondition>& conditions = m_gameMapInfo->star_level;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (conditions[i].type &&
            CheckStarCondition(*conditions[i].type, conditions[i].param).met) {
            stars.push_back(static_cast<int>(i) + 1);
        }
    }
    return stars;
}

void GameDataManager::_SendPokedex() {
    auto monsters = m_vToSendPokedex.find(td::PokedexType::Monster);
    if (monsters == m_vToSendPokedex.end() || monsters->second.empty() ||
        m_iMissionId == kGuideMission) {
        return;
    }
    // The cards are marked as held when the server confirms them.
    std::map<int, std::vector<int>> cards;
    for (const auto& [type, ids] : m_vToSendPokedex) {
        cards[td::toInt(type)] = ids;
    }
    PokedexInfoManager::GetInstance()->SendAddCardRequest(cards);
}

// ---- a result that waits for the server --------------------------------------------------------

void GameDataManager::_AwaitResult(td::RequestID request) {
    m_awaitedResult = request;
    static const bool registered = [] {
        RegisterInfoReply(td::RequestID::AddMission_req, &GameDataManager::_OnMissionResult);
        return true;
    }();
    (void)registered;
}

void GameDataManager::_OnMissionResult(const google::protobuf::Message& reply) {
    GameDataManager* battle = GetInstance();
    if (!battle->m_bFightOver || battle->m_awaitedResult != td::RequestID::AddMission_req) {
        return;  // a sweep's reply, or one for a battle already left
    }
    battle->m_awaitedResult.reset();
    const auto* result = dynamic_cast<const korvat::AddMissionResponse*>(&reply);
    if (result && result->state() == td::toInt(td::ResponseState::Success)) {
        return;  // the mission table announces the win with its awards
    }
    // No win will be announced: the battle would stay paused with nothing on screen.
    engine::log::warn("battle: the server refused the result of mission {}", battle->m_iMissionId);
    MessageBoxData data;
    data.content = g_LM().getBy(kRefusedText);
    data.aboveScenes = true;
    data.buttons.push_back({g_LM().getBy(kLeaveText),
                            [](MessageBoxDlg&) { GameDataManager::GetInstance()->ExitGame(); }});
    MessageBoxDlg::create(std::move(data))->Show();
}

std::optional<NetLinks::WayOut> GameDataManager::GetResultWayOut() const {
    if (!m_bFightOver) {
        return std::nullopt;
    }
    return NetLinks::WayOut{kLeaveText, [] {
                                // The given-up post held the result: no reply will come for
                                // the records that wait for one. The result itself is kept
                                // and goes again after the next login; the player hears so.
                                MissionInfoManager::GetInstance()->ForgetRequests();
                                PokedexInfoManager::GetInstance()->ForgetRequests();
                                td::alert(g_LM().getBy(kept_results::kKeptText));
                                GameDataManager::GetInstance()->ExitGame();
                            }};
}

// ---- replay and leaving -----------------------------------------------------------------------

void GameDataManager::ReplayGame() {
    if (!m_gameMapInfo) {
        engine::log::warn("battle: nothing to replay without a battle map");
        return;
    }
    const int mapId = m_gameMapInfo->id;
    const int missionId = m_iMissionId;
    if (!SetGameMap(mapId, missionId)) {
        return;  // logged by SetGameMap; the running scene stays
    }
    MyApp::EnterScene("BattleScene");
}

void GameDataManager::ExitGame(std::optional<td::UIModule> uiModule) {
    engine::Value args = engine::Value::table();
    args.set("sceneType", td::toInt(td::SceneType::Main));
    if (uiModule) {
        args.set("module", td::toInt(*uiModule));
    }
    MyApp::EnterScene("ClearScene", args);
}

// ---- codex cards, new-enemy tips, rob log
// --------------------------------------------------------

void GameDataManager::AddPokedex(td::PokedexType type, int id) {
    const int mapId = m_gameMapInfo ? m_gameMapInfo->id : 0;
    if (mapId < kFirstCodexMap || mapId >= kSideModeMissions) {
        return;
    }
    if (!PokedexInfoManager::GetInstance()->CanUnlock(td::toInt(type), id)) {
        return;
    }
    std::vector<int>& ids = m_vToSendPokedex[type];
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        return;
    }
    ids.push_back(id);
    if (type == td::PokedexType::Monster) {
        AddNewMonsterTip(id);
    }
}

void GameDataManager::AddNewMonsterTip(int id) {
    if (std::find(m_vNewMonsterIds.begin(), m_vNewMonsterIds.end(), id) != m_vNewMonsterIds.end()) {
        return;
    }
    if (m_vNewMonsterIds.empty()) {
        td::dispatchEvent(td::NEW_MONSTER_TIP);
    }
    m_vNewMonsterIds.push_back(id);
}

// ---- mode data
// ------------------------------------------------------------------------------------

void GameDataManager::SetRobData(const RobEnemyData& data) {
    RobData rob;
    rob.level = data.level;
    rob.name = data.name;
    rob.num = data.num;
    rob.type = data.type;
    std::map<int, GuildSkillLevel> guildSkills;
    for (const GuildSkillLevel& skill : data.guildSkill) {
        guildSkills[skill.id] = skill;
    }
    rob.boostData = BoostData(guildSkills);
    for (const korvat::SkillProto& skill : data.skillProto) {
        if (auto made =
                SkillInfoManager::GetInstance()->MakeSkillData(skill, true, &rob.boostData)) {
            rob.skills[made->id] = std::move(*made);
        }
    }
    const StrongInfoManager* strong = StrongInfoManager::GetInstance();
    for (const korvat::WeaponProto& weapon : data.weapons) {
        if (auto made = strong->MakeWeaponData(WeaponDataFromProto(weapon))) {
            rob.weapons[made->id] = std::move(*made);
        }
    }
    for (const korvat::HeroProto& hero : data.heros) {
        if (auto made = strong->MakeHeroData(HeroDataFromProto(hero), rob.boostData)) {
            rob.heros[made->hid] = std::move(*made);
        }
    }
    m_robData = std::move(rob);
    SetMaxNeedCount(m_robData->type, m_robData->num);
}
