// What the home screen checks by itself on entry and while it is shown: the name, the sign-in
// and the activity dialogs of a login's first visit, the unlock effects of menu buttons, the
// level-up guide, the hand-over to the tutorial guide and the idle hint.
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/config/guide_config.h"
#include "app/scenes/MainMenuScene.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/Button.h"

#include <array>

namespace {

/// The idle hints: group 53 half the time, 51 and 52 a quarter each.
constexpr std::array<int, 4> kIdleGroups{51, 52, 53, 53};
constexpr int kIdlePriority = 1;

/// A guide group of the ordinary priority leads the player: the greeting dialogs wait for a later
/// entry or close, so that none covers what its pointers point at.
bool guideLeads() {
    const GuideManager* guide = GuideManager::GetInstance();
    return guide->IsGuiding() && guide->GetCurGuidePriority() >= GuideManager::kDefaultPriority;
}

}  // namespace

void MainMenuScene::CheckFirstEnter() {
    if (CheckNickname()) {
        return;
    }
    TriggerManager::GetInstance()->AddTriggerByType(td::TriggerType::TaskGuide);
    if (!GuideManager::GetInstance()->IsForceGuideOver()) {
        return;
    }
    UserDataManager* model = UserDataManager::GetInstance();
    if (model->HadEnteredMainMenu() || guideLeads()) {
        return;
    }
    if (CheckSignIn()) {
        return;
    }
    g_MC().OpenModule(td::UIModule::Activity);
    model->SetEnteredMainMenu();
}

bool MainMenuScene::CheckNickname() {
    if (UserDataManager::GetInstance()->GetNickname().second) {
        return false;
    }
    g_MC().OpenModule(td::UIModule::Name);
    return true;
}

bool MainMenuScene::CheckSignIn() {
    if (guideLeads()) {
        return false;
    }
    UserDataManager* model = UserDataManager::GetInstance();
    const int days = model->GetSignInDay(false);
    const bool dayPassed = td::TimeCompare(static_cast<double>(model->GetServerTime()),
                                           static_cast<double>(model->GetSignInTime(false)));
    if (days == 0 || (days < 7 && dayPassed)) {
        g_MC().OpenModule(td::UIModule::NewSignIn);
        return true;
    }
    if (dayPassed) {
        g_MC().OpenModule(td::UIModule::SignInBox);
        return true;
    }
    return false;
}

void MainMenuScene::CheckGuide() {
    if (!g_MC().IsAllModuleClose()) {
        return;
    }
    if (CheckUnlock()) {
        return;
    }
    CheckLevelUp();
    GuideManager::H_GuideUI(td::UIModule::MainMenu, m_uiRoot.get());
}

bool MainMenuScene::CheckUnlock() {
    for (auto it = m_vLockedBtn.begin(); it != m_vLockedBtn.end(); ++it) {
        if (!g_MC().IsModuleUnlock(it->first, true)) {
            continue;
        }
        engine::ui::Button* button = it->second;
        const std::string base = "UI/mainmenu_new/" + std::to_string(button->getTag());
        button->loadTextures(base + "-1.png", base + "-2.png", "");
        td::UIEffectOptions options;
        options.cb = [this] { CheckGuide(); };
        td::CreateUIEffect(button, kUnlockEffect, options);
        m_vLockedBtn.erase(it);
        return true;
    }
    return false;
}

void MainMenuScene::CheckLevelUp() {
    GuideManager* guide = GuideManager::GetInstance();
    const std::optional<int> level = guide->GetGuideLevelUp();
    if (!level) {
        return;
    }
    if (const std::optional<int> group = config::base_upgrade_tip(*level)) {
        GuideManager::H_StartGuideGroup(*group);
    }
    guide->SetGuideLevelUp(std::nullopt);
}

void MainMenuScene::WeakGuide() {
    GuideManager* guide = GuideManager::GetInstance();
    if (!guide->IsForceGuideOver() || guide->IsGuiding() || !g_MC().IsAllModuleClose()) {
        return;
    }
    const double idle =
        static_cast<double>(UserDataManager::GetInstance()->GetServerTime()) - g_MC().GetOpTime();
    if (idle <= kIdleSeconds) {
        return;
    }
    GuideManager::H_StartGuideGroup(kIdleGroups[static_cast<std::size_t>(td::RandomInt(0, 3))],
                                    kIdlePriority);
}
