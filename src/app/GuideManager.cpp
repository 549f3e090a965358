/*
 * Runs tutorial groups one step at a time: H_StartGuideGroup picks a group, DoNextGuide presents
 * its current step, GuideUI attaches it to a matching screen, and UpdateGuide ends it and moves
 * on. A step tied to a screen is not drawn at once; CHECK_GUIDE is dispatched and the step waits
 * until GuideUI is called with the same module id. Presentations carry a ticket of run number and
 * step index, so a call from one that is no longer current is dropped. Whether a group is over is
 * worked out afresh from player data and the saved group list, with no finished flag kept here.
 * Progress is reported to the trigger system as events, and InstallLinks gives that system its way
 * back in.
 */
#include "app/GuideManager.h"

#include "app/GameDataManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/data/ProgressRecords.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/GuideTipsDlg.h"
#include "app/layers/GuideWeakLayer.h"
#include "app/trigger/TriggerLinks.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

constexpr const char* kSavedKey = "guide";
/// Winning it ends the battle's weak hints.
constexpr int kWeakGuideLastCity = 1003;

// Parses the comma-separated ids in local storage, so "3,7" gives 3 and 7. A piece that is not a
// whole number is skipped and the rest still count.
std::vector<int> ReadSavedGroups() {
    std::vector<int> groups;
    std::stringstream saved(g_LD().GetStr(kSavedKey));
    std::string piece;
    while (std::getline(saved, piece, ',')) {
        if (std::optional<int> id = td::WholeNumber(td::ParseNumber(piece))) {
            groups.push_back(*id);
        }
    }
    return groups;
}

void SendGuideEvent(td::ConditionType type,
                    std::initializer_list<std::pair<const char*, engine::Value>> fields) {
    TriggerManager::GetInstance()->SendEvent(TriggerEvent(type, fields));
}

}  // namespace

GuideManager::GuideManager() {
    Init();
}

void GuideManager::ClearValue() {
    Init();
}

void GuideManager::Init() {
    m_savedGroup = ReadSavedGroups();
    m_curGuideGroup.reset();
    m_curGuideIdx.reset();
    m_curGuideInfo.reset();
    m_bGuideing = false;
    m_didGuide = false;
    m_bIsPause = false;
    m_curGuidePriority = 0;
    // A new run number makes tickets of earlier presentations stale, so a layer still on screen
    // after a reset cannot advance anything.
    ++m_run;
    ListenForContinue();
}

void GuideManager::ListenForContinue() {
    // A reset after the Director went (leaving the application, a test) makes none; the next
    // group start registers on the Director then running.
    engine::Director* director = engine::Director::getInstanceIfExists();
    // Keeps one live listener: a second registration would call OnContinue twice for one event.
    // The registration is tested, not just the pointer, so a listener that has lost its dispatcher
    // is replaced.
    if (!director || (m_continueListener && m_continueListener->isRegistered())) {
        return;
    }
    m_continueListener = engine::EventListenerCustom::create(
        std::string(td::GUIDE_CONTINUE), [this](engine::EventCustom&) { OnContinue(); });
    director->getEventDispatcher()->addEventListenerWithFixedPriority(m_continueListener, 1);
}

void GuideManager::OnContinue() {
    if (!m_bIsPause) {
        return;  // nothing waits: the continue is lost
    }
    m_bIsPause = false;
    DoNextGuide();
}

// The index is 1-based: with 3 steps, 1 to 3 are valid and map to elements 0 to 2. The pointer
// leads into m_curGuideInfo and dies when that is reset or replaced, so callers copy what they
// need before anything that may change the group.
const config::GuideStep* GuideManager::GetCurStep() const {
    if (!m_curGuideInfo || !m_curGuideIdx || *m_curGuideIdx < 1 ||
        *m_curGuideIdx > int(m_curGuideInfo->steps.size())) {
        return nullptr;
    }
    return &m_curGuideInfo->steps[std::size_t(*m_curGuideIdx - 1)];
}

bool GuideManager::IsGuidingSoldier() const {
    const config::GuideStep* step = m_bGuideing ? GetCurStep() : nullptr;
    // A prefix test on the first 10 characters, so a name with a suffix after SoldierBtn matches
    // and a shorter name does not.
    return step && step->nodeName && step->nodeName->compare(0, 10, "SoldierBtn") == 0;
}

bool GuideManager::IsForceGuideOver() const {
    return IsGuideGroupOver(LastForceGuide);
}

bool GuideManager::ShouldWeakGuide() const {
    const MissionInfo* map = GameDataManager::GetInstance()->GetGameMapInfo();
    if (map && map->id == td::TRAIN_ID) {
        return false;
    }
    return UserDataManager::GetInstance()->GetCityData(kWeakGuideLastCity) == nullptr;
}

// One condition that holds is enough. An id without a config, or a group with no conditions,
// counts as not over.
bool GuideManager::IsGuideGroupOver(int id) const {
    std::optional<config::GuideGroup> group = config::GetGuideConfig(id);
    if (!group) {
        return false;
    }
    return std::any_of(group->conditions.begin(), group->conditions.end(),
                       [&](const config::GuideCondition& c) { return ConditionHolds(id, c); });
}

bool GuideManager::ConditionHolds(int group, const config::GuideCondition& c) const {
    UserDataManager* player = UserDataManager::GetInstance();
    const auto& heroes = player->GetHeroData();
    auto anyHero = [&](auto test) {
        return std::any_of(heroes.begin(), heroes.end(),
                           [&](const auto& entry) { return test(entry.second); });
    };
    switch (c.type) {
        case 1:
        case 2:
            return c.cityId && player->GetCityData(*c.cityId) != nullptr;
        case 3:
            return c.level && player->GetBaseCampLevel() >= *c.level;
        case 4: {
            const auto& tasks = player->GetTasks();
            // With no main line task in the list the condition holds. Otherwise task ids are
            // compared in order: for task 12 and state 2, a task 13 in any state passes, while
            // task 12 itself needs state 2 or higher. Missing config values count as 0.
            auto mainLine = tasks.find(td::toInt(td::TaskType::MainLine));
            if (mainLine == tasks.end() || mainLine->second.empty()) {
                return true;
            }
            return std::any_of(mainLine->second.begin(), mainLine->second.end(),
                               [&](const TaskData& task) {
                                   return task.tid > c.taskId.value_or(0) ||
                                          (task.tid == c.taskId.value_or(0) &&
                                           td::toInt(task.state) >= c.state.value_or(0));
                               });
        }
        case 5:
            return !player->GetSkillLib().empty();
        case 6:
            return anyHero([](const HeroData& hero) { return hero.activeSkill[0] != 0; });
        case 7:
            // The last forced group is excluded because IsForceGuideOver evaluates that same
            // group's conditions; without the test this condition on it would recurse without end.
            return group != LastForceGuide && IsForceGuideOver();
        case 8: {
            const std::optional<SelfPVPData>& self = player->GetPVPData().selfData;
            return self && (!self->hero_item.empty() || !self->soldier_item.empty());
        }
        case 9:
            return c.level && anyHero([&](const HeroData& hero) { return hero.level >= *c.level; });
        case 10:
            return anyHero(
                [](const HeroData& hero) { return hero.attackSite != 0 || hero.defSite != 0; });
        case 11: {
            const SoldierData* soldier =
                c.soldierId ? player->GetSoldierData(*c.soldierId) : nullptr;
            return soldier && c.level && soldier->level >= *c.level;
        }
        case 12:
            return std::find(m_savedGroup.begin(), m_savedGroup.end(), group) != m_savedGroup.end();
        case 13: {
            const auto& weapons = player->GetWeaponData();
            return c.level && std::any_of(weapons.begin(), weapons.end(), [&](const auto& entry) {
                       return entry.second.level >= *c.level;
                   });
        }
        case 14:
            return c.achieveId &&
                   progress::IsAchieveReached(player->GetAchievements(), *c.achieveId);
        default:
            return false;
    }
}

// The list in memory may gain duplicates, but the stored text keeps each id once in first-seen
// order: saving 3 again after 3 and 5 still writes "3,5".
void GuideManager::SaveGuideGroup(int id) {
    m_savedGroup.push_back(id);
    std::vector<int> distinct;
    std::string text;
    for (int group : m_savedGroup) {
        if (std::find(distinct.begin(), distinct.end(), group) != distinct.end()) {
            continue;
        }
        distinct.push_back(group);
        text += (text.empty() ? "" : ",") + std::to_string(group);
    }
    g_LD().SetStr(kSavedKey, text);
}

// Reads local storage again instead of returning m_savedGroup, so the result has no duplicates
// added since the last load.
std::vector<int> GuideManager::GetSavedGroup() const {
    return ReadSavedGroups();
}

// Replaces any group in progress without comparing priorities; that check is made in
// H_StartGuideGroup. A group that is already over or has no steps leaves the current one
// untouched.
void GuideManager::StartGuideGroup(int id, int priority) {
    if (!td::Guide_Flag || IsGuideGroupOver(id)) {
        return;
    }
    std::optional<config::GuideGroup> group = config::GetGuideConfig(id);
    if (!group || group->steps.empty()) {
        return;
    }
    m_curGuideInfo = std::move(group);
    m_curGuideGroup = id;
    m_curGuideIdx = 1;
    m_didGuide = false;
    // A continue meant for the group dropped here must not hold the new one back.
    m_bIsPause = false;
    m_bGuideing = true;
    m_curGuidePriority = priority;
    ++m_run;
    ListenForContinue();
    DoNextGuide();
    // Sent after the first step has been presented, so listeners get that step's GuideStepBegin
    // before GuideBegin.
    SendGuideEvent(td::ConditionType::GuideBegin, {{"group", id}});
}

void GuideManager::DoNextGuide() {
    const config::GuideStep* current = m_bGuideing ? GetCurStep() : nullptr;
    if (!current) {
        return;
    }
    m_didGuide = false;
    const config::GuideStep step = *current;  // a presentation may advance the group meanwhile
    // Group, index and ticket are taken before anything is shown, so the event at the end names
    // the step that was begun even if the group has moved on by then.
    const int group = m_curGuideGroup.value_or(0), index = m_curGuideIdx.value_or(0);
    const StepTicket ticket = GetStepTicket();
    if (step.enableUI) {
        g_MC().SetEnableUI(*step.enableUI);
    }
    if (step.sound) {
        G_SoundUtil().PlaySound(step.sound, false);
    }
    switch (GuideType(step.type)) {
        case GuideType::Speak:
            // Speech bound to a module waits for its screen like a UI step; without a module it
            // goes straight onto the scene, with no root node.
            if (step.uiId) {
                td::dispatchEvent(td::CHECK_GUIDE);
            } else {
                GuideSpeakLayer::AddToScene(nullptr, step, ticket);
            }
            break;
        case GuideType::UI:
        case GuideType::Weak:
            td::dispatchEvent(td::CHECK_GUIDE);
            break;
        case GuideType::Tips:
            td::popView(GuideTipsDlg::create(step, ticket), true);
            break;
    }
    SendGuideEvent(td::ConditionType::GuideStepBegin, {{"guideGroup", group}, {"guideIdx", index}});
}

// Offers a screen to the current step. It is taken only while guiding, not paused, not already
// presented, and when the module id equals the step's; other offers are ignored, so screens may
// call this freely.
void GuideManager::GuideUI(std::optional<td::UIModule> uiId, engine::Node* root) {
    if (!m_bGuideing || m_bIsPause || m_didGuide || !uiId || !root) {
        return;
    }
    const config::GuideStep* step = GetCurStep();
    if (!step || !step->uiId || *step->uiId != td::toInt(*uiId)) {
        return;
    }
    const config::GuideStep copy = *step;
    m_didGuide = true;  // set first: building a presentation never offers a screen again
    bool shown = false;
    switch (GuideType(copy.type)) {
        case GuideType::UI:
            shown = GuideLayer::AddToNode(root, copy, GetStepTicket());
            break;
        case GuideType::Weak:
            shown = GuideWeakLayer::AddToNode(root, copy, GetStepTicket());
            break;
        case GuideType::Speak:
            shown = GuideSpeakLayer::AddToScene(root, copy, GetStepTicket());
            break;
        case GuideType::Tips:
            break;  // a tip card takes no offers
    }
    if (!shown) {
        // A presentation that could not be placed frees the step again, so a later offer can retry
        // it.
        m_didGuide = false;
    }
}

void GuideManager::UpdateGuide() {
    UpdateGuide(GetStepTicket());
}

// The ticket must match both run and index. A second call from the same presentation therefore
// does nothing: after step 2 ends the index is 3, and a ticket for 2 no longer fits.
void GuideManager::UpdateGuide(const StepTicket& ticket) {
    const config::GuideStep* step = m_bGuideing ? GetCurStep() : nullptr;
    if (m_bIsPause || !step || ticket.run != m_run || ticket.index != m_curGuideIdx.value_or(0)) {
        return;
    }
    const int group = m_curGuideGroup.value_or(0), index = *m_curGuideIdx;
    const bool save = step->save, pause = step->pause;
    // In a group of 3 steps, index 2 still leads to step 3, while index 3 ends the group.
    const bool last = index >= int(m_curGuideInfo->steps.size());
    SendGuideEvent(td::ConditionType::GuideStepEnd, {{"guideGroup", group}, {"guideIdx", index}});
    // Any step may carry the save mark, so a group can be recorded before its last step is
    // reached.
    if (save) {
        SaveGuideGroup(group);
    }
    if (!last) {
        m_curGuideIdx = index + 1;
        // The index has already moved on, so OnContinue only has to present the step it finds. On
        // the last step the pause mark has no effect, as this branch is not reached.
        if (pause) {
            m_bIsPause = true;
        } else {
            DoNextGuide();
        }
        return;
    }
    // Stopping comes before the end events, so the priority is back at 0 and a handler can start a
    // following group through H_StartGuideGroup.
    StopGuide();
    SendGuideEvent(td::ConditionType::GuideEnd, {{"group", group}});
    if (group == LastForceGuide) {
        td::dispatchEvent(td::FORCE_GUIDE_OVER);
    }
}

void GuideManager::StopGuide() {
    m_curGuideInfo.reset();
    m_curGuideIdx.reset();
    m_bGuideing = false;
    m_curGuidePriority = 0;
}

// Lets the current step be shown again, for a presentation that went away without finishing it.
// The index stays, and clearing m_didGuide first is what lets GuideUI accept the offers that
// follow the event.
void GuideManager::OfferAgain(const StepTicket& ticket) {
    if (!m_bGuideing || ticket.run != m_run || ticket.index != m_curGuideIdx.value_or(0)) {
        return;
    }
    m_didGuide = false;
    td::dispatchEvent(td::CHECK_GUIDE);
}

// Presents the current step again from its start. The argument is ignored, and without a loaded
// group nothing happens.
void GuideManager::StartUI(int) {
    if (!m_curGuideInfo) {
        return;
    }
    m_bGuideing = true;
    DoNextGuide();
}

void GuideManager::H_StartGuideGroup(int group, int priority) {
    H_StartGuideGroup(std::vector<int>{group}, priority);
}

// Only the first group that is not over is considered. With 4, 5 and 6 where 4 is over, 5 is the
// candidate and 6 is never tried, even if 5 is refused. The priority must exceed the running one,
// so an equal one does not interrupt, and with no group running it must be above 0.
void GuideManager::H_StartGuideGroup(const std::vector<int>& groups, int priority) {
    GuideManager* guide = GetInstance();
    for (int id : groups) {
        if (guide->IsGuideGroupOver(id)) {
            continue;
        }
        if (priority > guide->m_curGuidePriority) {
            guide->StartGuideGroup(id, priority);
        }
        return;
    }
}

void GuideManager::H_GuideUI(std::optional<td::UIModule> uiId, engine::Node* uiRoot) {
    GetInstance()->GuideUI(uiId, uiRoot);
}

// Connects the trigger and layout code to this manager through function links. Each link looks up
// the instance when called, so nothing is captured here, and the tile map link yields null while
// no battle map exists.
void GuideManager::InstallLinks() {
    TriggerLinks& links = TriggerLinks::Get();
    links.isGuideGroupOver = [](int group) { return GetInstance()->IsGuideGroupOver(group); };
    links.saveGuideGroup = [](int group) { GetInstance()->SaveGuideGroup(group); };
    links.startUI = [](int id) { GetInstance()->StartUI(id); };
    links.startGuideGroup = [](const std::vector<int>& groups, int priority) {
        H_StartGuideGroup(groups, priority);
    };
    td::GuideTileMapLink() = []() -> engine::Node* {
        native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
        return map ? map->GetTileMap() : nullptr;
    };
}
