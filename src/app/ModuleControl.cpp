/*
 * Opens and closes the game's module dialogs and decides which modules the player may use.
 * OpenModule checks whether the module is already up, whether its base level and mission are
 * reached and whether a factory is registered, then pops the dialog and puts it at the front of
 * the showing list. That list holds weak references and is pruned before it is read, so a dialog
 * that went with its scene counts as closed. Dialog factories must be registered before their
 * modules are opened; without one the player only gets an alert.
 */
#include "app/ModuleControl.h"

#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/scenes/GuildScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <cmath>

namespace {

using td::UIModule;

/// The player model's server time; the local clock until the player model exists.
double serverTime() {
    if (td::PlayerLookup* player = td::GetFormulaLinks().player) {
        return player->GetServerTime();
    }
    return std::floor(engine::WallClock::get().now());
}

/// The game modes whose lock states the login records.
constexpr UIModule kModes[] = {UIModule::PVP, UIModule::Endless, UIModule::Collect,
                               UIModule::Trial, UIModule::Rob};

}  // namespace

// The class names serve the log and mark which modules can be opened: an empty name means that
// nothing opens. The dialog itself comes from the factory registered under the id. The static
// table is built once, so row pointers from FindModuleRow stay valid.
const std::vector<ModuleControl::ModuleRow>& ModuleControl::GetModuleTable() {
    static const std::vector<ModuleRow> table{
        {UIModule::Guild, "GuildScene"},
        {UIModule::Mission, "MissionChooseLayer"},
        {UIModule::MissionDetail, "MissionLayer"},
        {UIModule::Task, "TaskDlg"},
        {UIModule::PVP, "ArenaDlg"},
        {UIModule::Endless, "EndlessDlg"},
        {UIModule::Hero, "HeroInfoNewDlg"},
        {UIModule::Camp, "UnitDlg"},
        {UIModule::Rank, "RankDlg"},
        {UIModule::Mail, "MailBoxDlg"},
        {UIModule::Pack, "BackpackDlg"},
        {UIModule::Chat, ""},
        {UIModule::Store, "StoreDlg"},
        {UIModule::Supply, "SupplyDlg"},
        {UIModule::Topup, "TopupDlg"},
        {UIModule::DrawCard, "DrawCardDlg"},
        {UIModule::Title, ""},
        {UIModule::System, "SettingDlg"},
        {UIModule::WeaponUpgrade, "WeaponDlg"},
        {UIModule::HeroSkill, "HeroEquipSkillDlg"},
        {UIModule::BaseCamp, "BaseCampUpgradeDlg"},
        {UIModule::Pokedex, "TujianDlg"},
        {UIModule::BuyGold, "GoldBuyDlg"},
        {UIModule::BuyStamina, "GoldBuyDlg"},
        {UIModule::Achievement, "AchievementDlg"},
        {UIModule::PlayerInfo, "PlayerInfoDlg"},
        {UIModule::Friend, "FriendDlg"},
        {UIModule::Rob, "RobDlg"},
        {UIModule::Trial, "TrialDlg"},
        {UIModule::Name, "NameDlg"},
        {UIModule::NewSignIn, "NewSignInDlg"},
        {UIModule::Activity, "ActivityDlg"},
        {UIModule::ItemDetail, "ItemDetailDlg"},
        {UIModule::BaseSkill, "BaseSkillDlg"},
        {UIModule::UpgradeHeroOrSoldier, "UpgradeDlg"},
        {UIModule::Collect, "CollectDlg"},
        {UIModule::Bombard, "BombDlg"},
        {UIModule::Dungeon, "DungeonLayer"},
        {UIModule::VIP, "VIPDlg"},
        {UIModule::ItemSell, "ItemSellDlg"},
        {UIModule::SignInBox, "SignInBoxDlg"},
        {UIModule::Compose, "ItemComposeDlg"},
        {UIModule::Decompose, "ItemDecomposeDlg"},
        {UIModule::WeaponDecompose, "WeaponDecomposeDlg"},
        {UIModule::Gem, "GemDlg"},
        {UIModule::Playground, "PlayLayer"},
        {UIModule::Strengthen, "StrengthenLayer"},
        {UIModule::FirstCharge, "FirstChargeDlg"},
        {UIModule::SoldierGift, "SoldierRewardBagDlg"},
        {UIModule::VideoAd, "VideoAdDlg"},
        {UIModule::FightWin, "FightWinAwardsDlg"},
    };
    return table;
}

const ModuleControl::ModuleRow* ModuleControl::FindModuleRow(td::UIModule id) {
    for (const ModuleRow& row : GetModuleTable()) {
        if (row.id == id) {
            return row.dialogClass.empty() ? nullptr : &row;
        }
    }
    return nullptr;
}

ModuleControl::ModuleControl() {
    InitData();
}

void ModuleControl::ClearValue() {
    InitData();
}

// Runs at creation and at every ClearValue. The recorded mode states and the registered factories
// are kept.
void ModuleControl::InitData() {
    m_vShowingModule.clear();
    m_vUpdateModule = {{UIModule::Mail, true}};
    m_bShowAlert = true;
    m_bEnableUI = true;
    m_onlyEnableName.clear();
    m_lastOpTime = serverTime();
}

void ModuleControl::InitModeState() {
    for (UIModule mode : kModes) {
        m_vModeState[mode] = IsModuleUnlock(mode) ? td::LockState::Unlocked : td::LockState::Lock;
    }
}

// Unlocking is derived here: the mode was recorded as Lock but the live test now lets it through.
// A mode that needs base level 8 and was recorded at level 7 reads Lock, then Unlocking once level
// 8 opens it, until UpdateModeState stores Unlocked. A mode never recorded gives nothing.
std::optional<td::LockState> ModuleControl::GetModeState(td::UIModule mode) const {
    auto found = m_vModeState.find(mode);
    if (found == m_vModeState.end()) {
        return std::nullopt;
    }
    if (found->second == td::LockState::Lock && IsModuleUnlock(mode)) {
        return td::LockState::Unlocking;
    }
    return found->second;
}

void ModuleControl::UpdateModeState(td::UIModule mode, td::LockState lockState) {
    m_vModeState[mode] = lockState;
}

// The base level is tested before the mission, so a module that fails both reports BaseLevel. A
// module with no open record, or with neither condition set, is free.
ModuleControl::Lock ModuleControl::lockOf(td::UIModule id, bool bNotGuide) const {
    const OpenInfo* open = BaseInfoManager::GetInstance()->GetOpenInfo(td::toInt(id));
    if (!open) {
        return Lock::None;
    }
    UserDataManager* player = UserDataManager::GetInstance();
    if (open->baseLevel) {
        // A module that a fresh level-up unlocks stays shut until the home scene has shown
        // that level-up.
        const std::optional<int> pending = GuideManager::GetInstance()->GetGuideLevelUp();
        // For a required level of 8, camp 7 is locked. Camp 8 is locked while level-up 8 is
        // pending, unless bNotGuide is set, and open when nothing is pending, as an empty value
        // equals no level.
        if (player->GetUserDetail().camp < *open->baseLevel ||
            (!bNotGuide && pending == *open->baseLevel)) {
            return Lock::BaseLevel;
        }
    }
    // It is enough that the player has a city record for the mission; its contents are not looked
    // at.
    if (open->missionId && !player->GetCityData(*open->missionId)) {
        return Lock::Mission;
    }
    return Lock::None;
}

bool ModuleControl::IsModuleUnlock(td::UIModule id, bool bNotGuide) const {
    return lockOf(id, bNotGuide) == Lock::None;
}

// Call it only with a lock other than None that lockOf has just given for the same id: that
// guarantees the open record and the level or mission number read here.
void ModuleControl::alertLocked(td::UIModule id, Lock lock) const {
    const OpenInfo* open = BaseInfoManager::GetInstance()->GetOpenInfo(td::toInt(id));
    if (lock == Lock::BaseLevel) {
        const std::string pattern =
            g_LM().getMode("tipmsg", td::toInt(td::ErrorCode::BASE_LEVEL_LOW));
        td::alert(td::FormatText(pattern, {std::to_string(*open->baseLevel)}), true);
        return;
    }
    const MissionInfo* mission = MissionInfoManager::GetInstance()->GetMissionInfo(*open->missionId);
    const std::string pattern = g_LM().getMode("tipmsg", td::toInt(td::ErrorCode::MISSION_LOCKED));
    td::alert(td::FormatText(pattern, {mission ? mission->name : std::to_string(*open->missionId)}),
              true);
}

// Data that is not a number or names no mission is refused. A missing chapter or mode counts as 1,
// and both the chapter and the mission must be unlocked.
bool ModuleControl::checkMissionDetail(const engine::Value& data) const {
    const MissionInfoManager* missions = MissionInfoManager::GetInstance();
    const MissionInfo* record =
        data.isNumber() ? missions->GetMissionInfo(static_cast<int>(data.asNumber())) : nullptr;
    return record &&
           missions->IsChapterUnlock(record->chapter.value_or(1), record->mode.value_or(1)).first &&
           missions->IsMissionUnlock(record->id);
}

// An entry without a dialog is never pruned: it stays until CloseModule is called with its id or
// the list is reset, and IsAllModuleClose is false meanwhile.
void ModuleControl::AddShowingModule(td::UIModule id) {
    m_vShowingModule.insert(m_vShowingModule.begin(), ShowingModule{id, {}, false});
}

BaseDlg* ModuleControl::OpenModule(td::UIModule id, const engine::Value& data,
                                   std::optional<std::vector<int>> vSubIndex,
                                   std::optional<GuideNodePath> vGuideNode) {
    UpdateOpTime();
    if (IsModuleShowing(id)) {
        return nullptr;
    }
    if (Lock lock = lockOf(id, false); lock != Lock::None) {
        alertLocked(id, lock);
        return nullptr;
    }
    const ModuleRow* row = FindModuleRow(id);
    if (!row) {
        return nullptr;  // Chat, Title and the ids that only name windows open nothing
    }
    // The guild is a whole scene, so it gets no entry in the showing list and needs no factory.
    if (id == UIModule::Guild) {
        engine::Director::getInstance()->replaceScene(GuildScene::create());
        return nullptr;
    }
    if (id == UIModule::MissionDetail && !checkMissionDetail(data)) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::MISSION_LOCKED));
        return nullptr;
    }
    engine::Value args = data;
    // Both modules share one dialog class, so the id replaces the caller's data to tell it which
    // was asked for.
    if (id == UIModule::BuyGold || id == UIModule::BuyStamina) {
        args = td::toInt(id);
    }
    auto factory = m_factories.find(id);
    if (factory == m_factories.end()) {
        // The insertion succeeds only the first time, so the log gets one warning per module while
        // the player is alerted at every try.
        if (m_reportedMissing.insert(id).second) {
            engine::log::warn("module {} ({}): the dialog is not built yet", td::toInt(id),
                              row->dialogClass);
        }
        td::alert(kNotAvailable, true);
        return nullptr;
    }
    // value_or copies here, which leaves vSubIndex whole for the move below.
    engine::Ptr<BaseDlg> dialog = factory->second(args, vSubIndex.value_or(std::vector<int>{}));
    if (!dialog) {
        return nullptr;
    }
    dialog->SetEnterSubIndex(std::move(vSubIndex), std::move(vGuideNode));
    td::popView(dialog, false);
    // Front insertion keeps the newest module first, which is the one CloseTopModule names.
    m_vShowingModule.insert(m_vShowingModule.begin(), ShowingModule{id, dialog, true});
    return dialog.get();
}

void ModuleControl::CloseTopModule() {
    pruneShowing();
    if (m_vShowingModule.empty()) {
        pu().ShowExitDlg(UserRecordsManager::GetInstance()->GetSubmitUserData());
        return;
    }
    // Only announces the close: the entry stays until CloseModule removes it or pruning finds its
    // dialog gone.
    td::dispatchEvent(td::CLOSE_MODULE, td::toInt(m_vShowingModule.front().id));
}

// Without an id it only prunes. The all-closed event goes out whenever the list ends up empty,
// even if it was empty before.
void ModuleControl::CloseModule(std::optional<td::UIModule> id) {
    UpdateOpTime();
    if (id) {
        std::erase_if(m_vShowingModule, [&](const ShowingModule& entry) { return entry.id == *id; });
    }
    pruneShowing();
    if (m_vShowingModule.empty()) {
        td::dispatchEvent(td::ON_All_DLG_CLOSE);
    }
}

// A dialog counts as gone once it is destroyed or no longer running, even if something still holds
// it.
void ModuleControl::pruneShowing() {
    std::erase_if(m_vShowingModule, [](const ShowingModule& entry) {
        if (!entry.hasDialog) {
            return false;
        }
        engine::Ptr<engine::Node> dialog = entry.dialog.lock();
        return !dialog || !dialog->isRunning();
    });
}

bool ModuleControl::IsAllModuleClose() {
    pruneShowing();
    return m_vShowingModule.empty();
}

bool ModuleControl::IsModuleShowing(std::optional<td::UIModule> id) {
    pruneShowing();
    return id && std::any_of(m_vShowingModule.begin(), m_vShowingModule.end(),
                             [&](const ShowingModule& entry) { return entry.id == *id; });
}

std::vector<td::UIModule> ModuleControl::GetShowingModules() {
    pruneShowing();
    std::vector<td::UIModule> ids;
    for (const ShowingModule& entry : m_vShowingModule) {
        ids.push_back(entry.id);
    }
    return ids;
}

bool ModuleControl::IsModuleUpdate(td::UIModule id) const {
    auto found = m_vUpdateModule.find(id);
    return found != m_vUpdateModule.end() && found->second;
}

void ModuleControl::UpdateOpTime() {
    m_lastOpTime = serverTime();
}

void ModuleControl::SetRecentOpenChapter(int diff, int chapter) {
    m_curDiff = diff;
    m_curChapter = chapter;
}

// An empty factory removes the registration, and a second one replaces the first. Guild and
// modules without a dialog class are refused because OpenModule returns before it looks for their
// factories.
void ModuleControl::RegisterModule(td::UIModule id, ModuleFactory factory) {
    if (!FindModuleRow(id) || id == UIModule::Guild) {
        engine::log::warn("module {}: opens no dialog; the factory is not registered",
                          td::toInt(id));
        return;
    }
    if (factory) {
        m_factories[id] = std::move(factory);
    } else {
        m_factories.erase(id);
    }
}

ModuleControl& g_MC() {
    return *ModuleControl::GetInstance();
}
