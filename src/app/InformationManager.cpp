/*
 * Turns reward, robbery and achievement records into popups, one at a time per family. A new
 * record shows if its family's flag is clear and queues otherwise. When a popup ends, OnShowDone
 * takes the next record or clears the flag, so a popup that never reports back leaves its queue
 * waiting. Info records are first turned into dialog content, and one with nothing to show is
 * skipped. ShowLevelUp, the banners and the chest reveal touch neither queues nor flags.
 */
#include "app/InformationManager.h"

#include "app/UserDataManager.h"
#include "app/info/AchievementInfo.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/InformationDlg.h"
#include "app/layers/LevelUpDlg.h"
#include "app/layers/PowerUpLayer.h"
#include "app/layers/TaskCompleteLayer.h"
#include "app/net/NetLinks.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"

namespace {

engine::Scheduler& scheduler() {
    return *engine::Director::getInstance()->getScheduler();
}

/// The name of an award id's record (weapon, gem or item), or nothing.
std::optional<std::string> awardName(int id) {
    // The lookup yields a variant: monostate gives no name, and the other alternatives are tested
    // for null before the name is read.
    return std::visit(
        [](const auto& record) -> std::optional<std::string> {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>) {
                return std::nullopt;
            } else {
                return record ? std::optional<std::string>(record->name) : std::nullopt;
            }
        },
        td::GetItemInfo(id));
}

/// The popup content of a record; nothing when none of it can be shown.
std::optional<InfoDlgData> contentOf(const ShowInfoData& record) {
    // The award lookups and icons read the weapon, gem and item tables through the links
    // their managers install when they are built.
    StrongInfoManager::GetInstance();
    ItemInfoManager::GetInstance();
    InfoDlgData data;
    switch (record.type) {
        case td::ShowInfo::Item:
        case td::ShowInfo::Weapon: {
            data.title = "Get item";
            data.items.emplace();
            bool weapons = false;
            bool gems = false;
            for (const auto& [id, count] : record.items) {
                std::optional<std::string> name = awardName(id);
                if (!name) {
                    engine::log::warn("reward popup: no record of item {}; its line is left out",
                                      id);
                    continue;
                }
                data.items->push_back({id, count, *name});
                // Ids below 20000 count as weapons and ids above 80000 as gems: 19999 sets
                // weapons, 80001 sets gems, while 20000 and 80000 set neither. One record can set
                // both.
                weapons = weapons || id < 20000;
                gems = gems || id > 80000;
            }
            if (data.items->empty()) {
                return std::nullopt;
            }
            // Building the content also sends these requests, at most one of each per record
            // however many such lines it holds.
            if (weapons) {
                UserDataManager::GetInstance()->SendGetWeaponRequest();
            }
            if (gems) {
                UserDataManager::GetInstance()->SendGetGemRequest();
            }
            return data;
        }
        case td::ShowInfo::Skill: {
            data.title = "Skill";
            data.isSkill = true;
            data.items.emplace();
            for (const auto& [id, count] : record.items) {
                std::optional<SkillInfo> skill = SkillInfoManager::GetInstance()->GetInfo(id);
                if (!skill) {
                    engine::log::warn("skill popup: no record of skill {}; its line is left out",
                                      id);
                    continue;
                }
                data.items->push_back({id, std::nullopt, skill->name});
            }
            if (data.items->empty()) {
                return std::nullopt;
            }
            return data;
        }
        case td::ShowInfo::Honor: {
            const WardenInfoManager* ranks = WardenInfoManager::GetInstance();
            const HonorInfo* rank = ranks->GetHonorInfo(record.id);
            // The lowest rank, whose predecessor has no record, is never announced.
            if (!rank || !ranks->GetHonorInfo(record.id - 1)) {
                return std::nullopt;
            }
            data.title = "Level up";
            data.icon = rank->image + std::string(td::PNG_Suffix);
            data.name = rank->military_rank;
            return data;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// Drops the presenter along with the queues, so later be-robbed notices wait until
// SetBeRobedPresenter is called again.
void InformationManager::Reset() {
    m_vInfoData.clear();
    m_bIsShowingInfo = false;
    m_vBeRobData.clear();
    m_bIsShowingBeRob = false;
    m_vInfoAchieveData.clear();
    m_bIsShowingAchieve = false;
    m_beRobedPresenter = nullptr;
}

// The flag, not the queue length, tells whether a popup is up: the queue holds only waiting
// records, so it is empty while a lone popup shows.
void InformationManager::ShowInfoDlg(ShowInfoData record) {
    if (m_bIsShowingInfo) {
        m_vInfoData.push_back(std::move(record));
        return;
    }
    // Raised before the popup is built, so a record announced meanwhile queues up instead of
    // opening a second popup.
    m_bIsShowingInfo = true;
    // A record that could not be shown has no popup to report its end, so the queue is moved on
    // here. Item stands for the whole info family; without this call the flag would stay set and
    // later records would wait for nothing.
    if (!_ShowInfoDlg(record)) {
        OnShowDone(td::ShowInfo::Item);
    }
}

// The flag stays set while one record follows another. With A on screen and B and C waiting, the
// first call shows B, the second shows C and the third clears the flag.
void InformationManager::OnShowDone(td::ShowInfo kind) {
    switch (kind) {
        case td::ShowInfo::Item:
        case td::ShowInfo::Skill:
        case td::ShowInfo::Honor:
            // A record that cannot be shown counts as shown and done at once.
            while (!m_vInfoData.empty()) {
                ShowInfoData next = std::move(m_vInfoData.front());
                m_vInfoData.pop_front();
                if (_ShowInfoDlg(next)) {
                    return;
                }
            }
            m_bIsShowingInfo = false;
            return;
        case td::ShowInfo::BeRobed:
            // Without a presenter the waiting notices stay queued and the family goes idle;
            // SetBeRobedPresenter starts them again.
            if (m_vBeRobData.empty() || !m_beRobedPresenter) {
                m_bIsShowingBeRob = false;
                return;
            }
            {
                BeRobedMsg next = std::move(m_vBeRobData.front());
                m_vBeRobData.pop_front();
                _ShowBeRobed(next);
            }
            return;
        case td::ShowInfo::Achieve:
            if (m_vInfoAchieveData.empty()) {
                m_bIsShowingAchieve = false;
                return;
            }
            {
                const int next = m_vInfoAchieveData.front();
                m_vInfoAchieveData.pop_front();
                _addAchievementText(next);
            }
            return;
        default:
            return;  // LevelUp and Weapon name no family
    }
}

void InformationManager::OnPopupGone(td::ShowInfo kind, bool dismissed) {
    if (dismissed) {
        OnShowDone(kind);
        return;
    }
    // The callback captures only the kind and fetches the manager when it runs, so it holds no
    // pointer to the popup or scene that has gone.
    scheduler().scheduleOnce([kind] { InformationManager::GetInstance()->OnShowDone(kind); },
                             engine::Scheduler::kNextFrame);
}

// Without a running scene this returns false, and the loop in OnShowDone then discards the queued
// info records rather than keeping them. The one-frame wait in OnPopupGone lets the next scene
// take over first.
bool InformationManager::_ShowInfoDlg(const ShowInfoData& record) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log::warn("info popup of kind {}: no scene to show it on", td::toInt(record.type));
        return false;
    }
    // Handled before contentOf, which returns nothing for this type and would have the record
    // skipped.
    if (record.type == td::ShowInfo::LevelUp) {
        auto popup = LevelUpDlg::create({}, true);
        scene->addChild(popup, td::toInt(td::ZORDER::Info), td::toInt(td::ZORDER::Info));
        return true;
    }
    std::optional<InfoDlgData> content = contentOf(record);
    if (!content) {
        return false;
    }
    G_SoundUtil().PlaySound(kRewardSound);
    td::popView(InformationDlg::create(*content), true);
    return true;
}

void InformationManager::ShowBeRobed(BeRobedMsg notice) {
    if (m_bIsShowingBeRob || !m_beRobedPresenter) {
        m_vBeRobData.push_back(std::move(notice));
        return;
    }
    _ShowBeRobed(notice);
}

// A new presenter gets just the oldest waiting notice; the others follow through OnShowDone. If a
// notice is already up, nothing starts now and the new presenter takes over with the next one.
void InformationManager::SetBeRobedPresenter(std::function<void(const BeRobedMsg&)> presenter) {
    m_beRobedPresenter = std::move(presenter);
    if (m_beRobedPresenter && !m_bIsShowingBeRob && !m_vBeRobData.empty()) {
        BeRobedMsg next = std::move(m_vBeRobData.front());
        m_vBeRobData.pop_front();
        _ShowBeRobed(next);
    }
}

bool InformationManager::_ShowBeRobed(const BeRobedMsg& notice) {
    if (!m_beRobedPresenter) {
        return false;
    }
    // Set before the call: a presenter that reports OnShowDone at once clears the flag, and
    // setting it afterwards would leave the family marked busy with nothing on screen.
    m_bIsShowingBeRob = true;
    auto presenter = m_beRobedPresenter;  // the presenter may register another
    presenter(notice);
    return true;
}

void InformationManager::addAchievementText(int id) {
    if (m_bIsShowingAchieve) {
        m_vInfoAchieveData.push_back(id);
        return;
    }
    m_bIsShowingAchieve = true;
    _addAchievementText(id);
}

// Runs with the flag already set. An id that gives no toast goes to OnShowDone, which calls back
// here with the next id until one shows or the queue is empty.
void InformationManager::_addAchievementText(int id) {
    engine::Ptr<engine::Node> toast = _createAchieveDlg(id);
    if (!toast) {
        OnShowDone(td::ShowInfo::Achieve);  // nothing to show: the queue goes on
        return;
    }
    G_SoundUtil().PlaySound(kAchieveSound);
    // The queue follows this timer, not the toast's removal. The 3.35 s equal the toast's growing,
    // settling and standing time (0.3 + 0.05 + 3), so the next toast starts as this one begins to
    // fade.
    scheduler().scheduleOnce(
        [] { InformationManager::GetInstance()->OnShowDone(td::ShowInfo::Achieve); },
        kAchieveGap);
}

// Also puts the toast on the running scene and starts its actions; the caller uses the result only
// to learn whether there is one.
engine::Ptr<engine::Node> InformationManager::_createAchieveDlg(int id) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const AchieveInfo* info = AchievementInfo::GetInstance()->GetInfo(id);
    if (!info || !scene) {
        engine::log::warn("achievement {}: {}; no toast", id,
                          info ? "no scene to show it on" : "no record");
        return nullptr;
    }
    auto toast = engine::Scale9Sprite::create("UI/scale9/bantouming3.png");
    toast->setName("AchieveToast");
    toast->setContentSize({320, 80});
    toast->setAnchorPoint({0.5f, 0.5f});
    auto frame = engine::Scale9Sprite::create("UI/scale9/wupingkuang.png");
    frame->setContentSize({74, 74});
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(37, 40);
    toast->addChild(frame);
    auto image = engine::Sprite::create(info->image + std::string(td::PNG_Suffix));
    image->setPosition(37, 40);
    toast->addChild(image);
    auto name = td::CreateLabel(info->name, td::YELLOW, 20);
    name->setAnchorPoint({0.f, 0.f});
    name->setPosition(79, 45);
    toast->addChild(name);
    auto desc = td::CreateLabel(info->descrip, td::WHITE, 16, {}, 1, engine::Size{250, 0});
    desc->setAnchorPoint({0.f, 1.f});
    desc->setPosition(79, 45);
    toast->addChild(desc);

    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    toast->setPosition(screen.width / 2, screen.height * 0.8f);
    toast->setScale(0);
    scene->addChild(toast, td::toInt(td::ZORDER::Info));

    const float s = td::GetAutoScale();
    std::vector<engine::Ptr<engine::Node>> children = toast->getChildren();
    // After the 3 s stand the children get their own 0.5 s fade, which starts together with the
    // toast's 0.7 s fade and so ends before RemoveSelf takes the toast away.
    toast->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.1f * s), engine::ScaleTo::create(0.05f, s),
        engine::DelayTime::create(3), engine::CallFunc::create([children] {
            for (const auto& child : children) {
                child->runAction(engine::FadeOut::create(0.5f));
            }
        }),
        engine::FadeOut::create(0.7f), engine::RemoveSelf::create()));
    return toast;
}

// Unlike a LevelUp record given to ShowInfoDlg, this popup neither waits for the info queue nor
// holds it up. With no running scene the callback is dropped uncalled.
void InformationManager::ShowLevelUp(std::function<void()> cb) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return;
    }
    scene->addChild(LevelUpDlg::create(std::move(cb)), td::toInt(td::ZORDER::Info),
                    td::toInt(td::ZORDER::Info));
}

void InformationManager::ShowPowerUp(double oriPower, double upPower) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The scene-type link may be unset; the login check is then skipped.
    const auto& sceneType = NetLinks::Get().getRunningSceneType;
    if (!scene || (sceneType && sceneType() == td::SceneType::Login)) {
        return;
    }
    auto banner = PowerUpLayer::create(oriPower);
    banner->setName("PowerUp");
    banner->RollTo(upPower);
    // The name set above and the one passed here are swapped in ShowTaskComplete; changing a name
    // in one method alone would stop the two banners from waiting for each other.
    addBanner(*scene, banner, "TaskComplete", 1);
}

void InformationManager::ShowTaskComplete() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return;
    }
    auto banner = TaskCompleteLayer::create();
    banner->setName("TaskComplete");
    addBanner(*scene, banner, "PowerUp", 1.5f);
}

// Looks for the other banner once, at the call. After the delay the banner is added without a
// second look.
void InformationManager::addBanner(engine::Scene& scene, const engine::Ptr<engine::Node>& banner,
                                   const std::string& other, float delay) {
    const int z = td::toInt(td::ZORDER::Info);
    if (!scene.getChildByName(other)) {
        scene.addChild(banner, z, z);
        return;
    }
    // The delay runs on the scene and goes with it.
    engine::Scene* on = &scene;
    // The callback's copy of the pointer keeps the banner alive during the wait, when no parent
    // holds it yet.
    scene.runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([on, banner] {
                                                 const int layer = td::toInt(td::ZORDER::Info);
                                                 on->addChild(banner, layer, layer);
                                             })));
}

void InformationManager::ShowOpenBox(std::vector<OpenBoxItem> items) {
    td::popView(OpenBoxDlg::create(std::move(items)), false);
}
