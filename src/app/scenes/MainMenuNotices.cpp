// The home screen's reactions to the heartbeat's notices and its red points.
#include "app/ActivityDataManager.h"
#include "app/ModuleControl.h"
#include "app/RedPointChecks.h"
#include "app/StoreDataManager.h"
#include "app/UserDataManager.h"
#include "app/data/ProgressRecords.h"
#include "app/data/RobReport.h"
#include "app/info/TaskInfoManager.h"
#include "app/layers/MainMenuUI/MissionItemUI.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/scenes/MainMenuScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

namespace {

constexpr engine::Vec2 kRedPointPlace{0.75f, 0.75f};
constexpr engine::Vec2 kHeadRedPointPlace{0.9f, 0.9f};

// Cuts at each separator and keeps empty parts: "a||b" gives "a", "" and "b". An empty text gives
// one empty part, so the result always has an element 0.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

/// A whole number, or nothing for a text that is none.
std::optional<int> wholeNumber(std::string_view text) {
    // A fraction is refused rather than rounded: 12.5 floors to 12, which differs, while 12 equals
    // its floor and passes.
    const std::optional<double> number = td::ParseNumber(text);
    if (!number || std::floor(*number) != *number) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Looks the number up among the members of the enum, so that HandleNotice casts to HBType only a
// number that has a member.
bool knownType(int type) {
    for (const auto& member : td::EnumTraits<td::HBType>::members) {
        if (td::toInt(member.value) == type) {
            return true;
        }
    }
    return false;
}

bool moduleOpen(td::UIModule module) {
    return g_MC().IsModuleShowing(module);
}

}  // namespace

// Reads the payload as a table with a numeric "type" and the fields "items" and "num", and passes
// them to HandleNotice. Without a table or a numeric type, the notice is logged and dropped.
void MainMenuScene::HeartBeatCallback(engine::EventCustom& event) {
    const std::optional<engine::Value> notice = td::toTable(event.getPayload());
    if (!notice || !notice->get("type").isNumber()) {
        engine::log::warn("home: a heartbeat notice that cannot be read: {}", event.getPayload());
        return;
    }
    std::vector<std::string> items;
    const engine::Value& list = notice->get("items");
    // The list is keyed from 1, so the loop includes length() itself; three items are read at keys
    // 1, 2 and 3. Numbers become text here, which leaves HandleNotice one form to parse.
    for (int64_t i = 1; i <= list.length(); ++i) {
        const engine::Value& item = list.get(static_cast<double>(i));
        items.push_back(item.isNumber() ? td::NumberToText(item.asNumber()) : item.asString());
    }
    const engine::Value& num = notice->get("num");
    HandleNotice(static_cast<int>(notice->get("type").asInt()),
                 num.isNumber() ? td::NumberToText(num.asNumber()) : num.asString(), items);
}

// Which argument carries the data depends on the type: the occupation and assist notices read
// `items`, the task and raid notices read `num`. The types left to the default case use neither
// and go straight to ShowRedPoint.
void MainMenuScene::HandleNotice(int type, const std::string& num,
                                 const std::vector<std::string>& items) {
    if (!knownType(type)) {
        return;  // a type this client does not know
    }
    const td::HBType kind = static_cast<td::HBType>(type);
    UserDataManager* model = UserDataManager::GetInstance();
    switch (kind) {
        case td::HBType::Occupying:
        case td::HBType::Occupyed: {
            const td::OccupState state = kind == td::HBType::Occupying
                                             ? td::OccupState::Occupieding
                                             : td::OccupState::Occupieded;
            for (const std::string& item : items) {
                // An item that is no whole number is skipped alone; the items after it are still
                // handled.
                const std::optional<int> missionId = wholeNumber(item);
                if (!missionId) {
                    continue;
                }
                CityData change;
                change.missionId = *missionId;
                change.occupation = state;
                // The model gets the new state before the marker is told to check its own, so a
                // check that reads the model finds the change.
                model->UpdateCityState(change);
                // The name uses the id's last three digits without leading zeros: 12007 % 1000 is
                // 7, which gives "mi7".
                const std::string name = "mi" + std::to_string(*missionId % 1000);
                auto* marker = m_panelBg ? dynamic_cast<MissionItemUI*>(
                                               m_panelBg->getChildByName(name))
                                         : nullptr;
                if (marker) {
                    marker->CheckState();
                } else {
                    char text[96];
                    std::snprintf(text, sizeof text, "反攻心跳错误，id=%d", *missionId);
                    td::alertDebug(text);
                }
            }
            // Stands after the loop, so one notice opens one box however many missions it lists.
            // The Occupyed notice changes states and markers without a box.
            if (kind == td::HBType::Occupying) {
                MessageBoxParams box;
                box.content = g_LM().getBy("a00199");
                box.buttons.push_back({g_LM().getBy("a00009"), nullptr});
                box.size = {454, 300};
                box.noModal = true;
                MessageBoxDlg::create(std::move(box))->Show();
            }
            return;
        }
        case td::HBType::Task: {
            // A set, so a kind named twice is requested once: "3|1|3" sends a request for 1 and
            // one for 3.
            std::set<int> kinds;
            for (const std::string& part : split(num, '|')) {
                if (const std::optional<int> taskType = wholeNumber(part)) {
                    kinds.insert(*taskType);
                }
            }
            for (int taskType : kinds) {
                model->SendTaskRequest(static_cast<td::TaskType>(taskType));
            }
            CheckTask();
            return;
        }
        case td::HBType::BeRobed:
            if (!num.empty()) {
                HeartBeatRob(num);
            }
            return;
        case td::HBType::Assisted:
            for (const std::string& item : items) {
                // An item has the form "name#id", such as "abc#31", which passes "abc" and 31 on.
                // The size is tested before fields[1] is read, and an item with no second field or
                // no whole number there is skipped.
                const std::vector<std::string> fields = split(item, '#');
                const std::optional<int> itemId =
                    fields.size() >= 2 ? wholeNumber(fields[1]) : std::nullopt;
                if (itemId) {
                    model->UpdateAssist(fields[0], *itemId);
                }
            }
            // Sent once, after the whole list is in the model, so a listener does not run on a
            // half-applied batch.
            td::dispatchEvent(td::UPDATE_ASSIST);
            ShowRedPoint(kind);
            return;
        default:
            ShowRedPoint(kind);
            return;
    }
}

// Each case chooses the button that gets the point and the module that guards it. Requests and
// update marks are made inside the cases, so they happen even when the module is showing and the
// point itself is left out.
void MainMenuScene::ShowRedPoint(td::HBType type) {
    const auto topButton = [this](td::UIModule module) -> engine::Node* {
        const auto found = m_vTopBtns.find(module);
        return found == m_vTopBtns.end() ? nullptr : found->second;
    };
    engine::Node* button = nullptr;
    // Only a starting value: every case that reaches the end of the switch sets its own guard.
    td::UIModule guard = td::UIModule::Mail;
    switch (type) {
        case td::HBType::Mail:
            g_MC().SetModuleUpdate(td::UIModule::Mail, true);
            button = topButton(td::UIModule::Mail);
            guard = td::UIModule::Mail;
            break;
        case td::HBType::Friend:
            UserDataManager::GetInstance()->SendFriendRequest(td::FriendType::Mine);
            button = GetMenuButton(5);
            guard = td::UIModule::Friend;
            break;
        case td::HBType::Assist:
            // While the module is locked the notice ends here, with neither a friend request nor a
            // point.
            if (!g_MC().IsModuleUnlock(td::UIModule::FriendAssist)) {
                return;
            }
            UserDataManager::GetInstance()->SendFriendRequest(td::FriendType::Mine);
            button = GetMenuButton(5);
            guard = td::UIModule::Friend;
            break;
        case td::HBType::Assisted:
            button = GetMenuButton(5);
            guard = td::UIModule::Friend;
            break;
        case td::HBType::Achieve:
            button = FindUINode("Button_head");
            guard = td::UIModule::Achievement;
            break;
        case td::HBType::Backpack:
            button = GetMenuButton(2);
            guard = td::UIModule::Pack;
            break;
        default:
            return;  // the guild's and the other notices change nothing here
    }
    // The button is null when the top bar has no entry for the module, and then nothing is drawn.
    // A module already on screen gets no point either.
    if (button && !moduleOpen(guard)) {
        td::ShowRP(button, true, kRedPointPlace);
    }
}

// Splits the text into raid starts and finished raids. Starts are shown at the end of this call,
// while finished ones collect in m_hbMsgs until ShowRobLog takes them.
void MainMenuScene::HeartBeatRob(const std::string& text) {
    // Starts are held back until the whole text is read, because a later entry may finish one of
    // them. With start A, start B, finish A, only B is shown as a start, and A is stored as
    // finished with `already` set.
    std::vector<BeRobedMsg> starts;
    for (const std::string& entry : split(text, '|')) {
        // A single field, or an item or amount that is no number, is skipped.
        const std::optional<td::RobReport> report = td::ReadRobReport(entry);
        if (!report) {
            if (entry.find(',') != std::string::npos) {
                engine::log::warn("home: a raid entry that cannot be read: {}", entry);
            }
            continue;
        }
        if (!report->IsFinished()) {
            BeRobedMsg start;
            start.type = 0;
            start.name = report->nickname;
            start.itemId = report->itemId;
            starts.push_back(std::move(start));
            continue;
        }
        BeRobedMsg done;
        done.type = 1;
        done.name = report->nickname;
        done.itemId = report->itemId;
        done.num = static_cast<int>(*report->amount);
        done.report = td::WriteRobLog(report->log);
        // Matching goes by name and removes the first start found, so two starts of one name need
        // two finishes. A finish listed before its start matches nothing, and that start is still
        // shown. The erase invalidates the iterator, so the loop must end right there.
        for (auto start = starts.begin(); start != starts.end(); ++start) {
            if (start->name == done.name) {
                starts.erase(start);
                done.already = true;
                break;
            }
        }
        m_hbMsgs.push_back(std::move(done));
    }
    // m_hbMsgs keeps reports from earlier notices too, so the button can appear even when this
    // text held starts only.
    if (!m_hbMsgs.empty() && m_robLogBtn) {
        m_robLogBtn->setVisible(true);
    }
    for (BeRobedMsg& start : starts) {
        InformationManager::GetInstance()->ShowBeRobed(std::move(start));
    }
}

void MainMenuScene::ShowRobLog() {
    if (m_robLogBtn) {
        m_robLogBtn->setVisible(false);
    }
    std::vector<BeRobedMsg> reports;
    // The swap empties the member before anything is shown, so a report arriving meanwhile goes
    // into the new list and cannot disturb the loop below.
    reports.swap(m_hbMsgs);
    for (BeRobedMsg& report : reports) {
        InformationManager::GetInstance()->ShowBeRobed(std::move(report));
    }
}

// ---- red-point checks -------------------------------------------------------------------------

void MainMenuScene::CheckAll() {
    // Comes first because CheckActivities and CheckMail look their buttons up in m_vTopBtns.
    UpdateTopBtns();
    CheckTask();
    CheckStrengthen();
    CheckActivities();
    CheckStore();
    CheckMail();
    CheckAchieve();
}

// Looks for a completed task in three kinds, then for a liveness reward. The result is passed on
// even when false, so this check can also withdraw the point; the activity, store, mail and
// achievement checks only ever raise theirs.
void MainMenuScene::CheckTask() {
    UserDataManager* model = UserDataManager::GetInstance();
    TaskInfoManager* tasks = TaskInfoManager::GetInstance();
    bool due = false;
    for (td::TaskType kind : {td::TaskType::MainLine, td::TaskType::Common, td::TaskType::Daily}) {
        const auto list = model->GetTasks().find(td::toInt(kind));
        if (list == model->GetTasks().end()) {
            continue;
        }
        for (const TaskData& task : list->second) {
            // Once `due` is true the || skips CheckTaskState, so the remaining tasks cost nothing
            // and cannot reset it.
            due = due || tasks->CheckTaskState(task) == td::TaskState::Complete;
        }
    }
    if (!due) {
        const int liveness = model->GetUserDetailRecord().liveness();
        // Rewards are numbered from 1, so the last one is size() itself: with four entries the
        // loop asks for 1 to 4. It stops at the first reward that is due.
        for (std::size_t i = 1; i <= td::AwardLiveness.size() && !due; ++i) {
            due = progress::CheckLivenessReward(model->GetLivenessAward(), liveness,
                                                static_cast<int>(i));
        }
    }
    td::ShowRP(GetMenuButton(4), due, kRedPointPlace);
}

bool MainMenuScene::CheckHero() const {
    return redpoint::IsHeroCanUpgrade() || redpoint::CanEquipNewWeapon() ||
           redpoint::CanEquipNewSkill();
}

// Soldiers, hero and base share one button, so a single due check among them keeps its point on.
void MainMenuScene::CheckStrengthen() {
    const bool due =
        redpoint::IsSoldierCanUpgrade() || CheckHero() || redpoint::IsBaseCanUpgrade();
    td::ShowRP(GetMenuButton(1), due, kRedPointPlace);
}

void MainMenuScene::CheckActivities() {
    const auto found = m_vTopBtns.find(td::UIModule::Activity);
    // The missing entry is tested before found->second is read below. While the dialog is showing,
    // the check leaves the point as it is.
    if (found == m_vTopBtns.end() || moduleOpen(td::UIModule::Activity)) {
        return;
    }
    if (ActivityDataManager::GetInstance()->CheckRP().first) {
        td::ShowRP(found->second, true, kRedPointPlace);
    }
}

void MainMenuScene::CheckStore() {
    if (moduleOpen(td::UIModule::Supply)) {
        return;
    }
    if (StoreDataManager::GetInstance()->CheckRP().first) {
        td::ShowRP(GetMenuButton(3), true, kRedPointPlace);
    }
}

void MainMenuScene::CheckMail() {
    const auto found = m_vTopBtns.find(td::UIModule::Mail);
    if (found == m_vTopBtns.end() || moduleOpen(td::UIModule::Mail)) {
        return;
    }
    // One mail of type 1 is enough, so the search ends at the first; mails of other types raise
    // nothing.
    for (const auto& mail : UserDataManager::GetInstance()->GetMails()) {
        if (mail.type() == 1) {
            td::ShowRP(found->second, true, kRedPointPlace);
            return;
        }
    }
}

void MainMenuScene::CheckAchieve() {
    if (moduleOpen(td::UIModule::Achievement)) {
        return;
    }
    const auto& lists = UserDataManager::GetInstance()->GetAchievements();
    for (td::AchieveType kind :
         {td::AchieveType::Explore, td::AchieveType::Mission, td::AchieveType::Mixed}) {
        // The lists are nested by achievement kind, then by state. find() is used at both levels,
        // so a kind or state that is absent simply counts as nothing to collect.
        const auto byState = lists.find(td::toInt(kind));
        if (byState == lists.end()) {
            continue;
        }
        const auto complete = byState->second.find(td::toInt(td::AchievementState::Complete));
        // The Complete list can exist and be empty, so its presence alone does not raise the
        // point.
        if (complete != byState->second.end() && !complete->second.empty()) {
            td::ShowRP(FindUINode("Button_head"), true, kHeadRedPointPlace);
            return;
        }
    }
}

// Examines the first main-line task not yet received and reports in a debug alert when its id has
// no task info, then refreshes the task point. With the states Received, Received, Complete, it is
// the third task that is looked at.
void MainMenuScene::UpdateTask() {
    UserDataManager* model = UserDataManager::GetInstance();
    const auto list = model->GetTasks().find(td::toInt(td::TaskType::MainLine));
    if (list != model->GetTasks().end()) {
        for (const TaskData& task : list->second) {
            if (task.state == td::TaskState::Received) {
                continue;
            }
            if (!TaskInfoManager::GetInstance()->GetTaskInfo(task.tid)) {
                td::alertDebug("MainMenuScene:UpdateTask, task Id error:" +
                               std::to_string(task.tid));
            }
            // Reached for the first task that was not skipped, whether or not its info was found,
            // so later tasks are not examined.
            break;
        }
    }
    CheckTask();
}
