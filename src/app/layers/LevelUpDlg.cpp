/*
 * Shows what a new base-camp level added and passes control on when the player dismisses it. The
 * constructor loads the layout with its panel hidden, and onEnter starts the short timer after
 * which ShowLevelUp works out the gains and reveals the panel. m_bShown makes earlier touches do
 * nothing; m_bDismissed lets a touch run the callback only once and tells the queue, through
 * onExit, whether the player closed the popup.
 */
#include "app/layers/LevelUpDlg.h"

#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

namespace {

using engine::ui::LayoutLoader;

// A missing record and a missing value both count as 0, so if the level below has no record, the
// gain is the whole value of the new level.
double field(const BaseInfo* info, std::optional<double> BaseInfo::* member) {
    return info ? (info->*member).value_or(0) : 0;
}

}  // namespace

engine::Ptr<LevelUpDlg> LevelUpDlg::create(std::function<void()> cb, bool reportsToQueue) {
    return engine::make<LevelUpDlg>(std::move(cb), reportsToQueue);
}

LevelUpDlg::LevelUpDlg(std::function<void()> cb, bool reportsToQueue)
    : m_cb(std::move(cb)), m_bReportsToQueue(reportsToQueue) {
    setName("LevelUpDlg");
    InitUI();
}

void LevelUpDlg::InitUI() {
    LoadUI("LevelUpDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (engine::Node* panel = LayoutLoader::find(*m_uiRoot, "Panel_bg")) {
        panel->setVisible(false);
    }
    const std::pair<const char*, const char*> captions[] = {
        {"Text_4", "a00165"}, {"Text_4_0", "a00166"}, {"Text_4_1", "a00167"}, {"Text_4_2", "a00168"}};
    for (const auto& [name, code] : captions) {
        if (auto* caption = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            caption->setString(g_LM().getBy(code) + ":");
        }
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_effect")) {
        if (auto effect = native::SkeletonUnit::create("UI_effect/UI_dabenying_01")) {
            effect->PlayAni("animation_01", false);
            effect->PlayAni("animation_02", true, true);
            place->addChild(effect);
        }
    }
}

void LevelUpDlg::ShowLevelUp() {
    const int level = UserDataManager::GetInstance()->GetBaseCampLevel();
    const BaseInfoManager* bases = BaseInfoManager::GetInstance();
    const BaseInfo* now = bases->GetBaseInfo(level);
    const BaseInfo* before = bases->GetBaseInfo(level - 1);
    // The order matches Text_num1 to Text_num4. With 500 base hit points at this level and 450 at
    // the one before, the first gain is 50.
    const double gains[] = {
        field(now, &BaseInfo::hp) - field(before, &BaseInfo::hp),
        field(now, &BaseInfo::vit) - field(before, &BaseInfo::vit),
        td::CalculateTowerHp(level) - td::CalculateTowerHp(level - 1),
        td::CalculateTowerAttack(level) - td::CalculateTowerAttack(level - 1)};
    // The title the level-up's picture would carry: the base camp's new level.
    if (auto* title = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_title")) {
        title->setString(td::FormatText(g_LM().getBy(kTitleText), {std::to_string(level)}));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Text_num" + std::to_string(i + 1);
        if (auto* text = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            text->setString("+" + td::NumberToText(gains[i]));
        }
    }
    if (engine::Node* panel = LayoutLoader::find(*m_uiRoot, "Panel_bg")) {
        panel->setVisible(true);
    }
    m_bShown = true;
}

void LevelUpDlg::onTouchEnded() {
    if (!m_bShown || m_bDismissed) {
        return;
    }
    // Set before the callback and the removal: a touch arriving meanwhile is ignored, and onExit,
    // which the removal triggers, reads the flag.
    m_bDismissed = true;
    // Holds the popup through the callback, which may itself remove it.
    auto keep = getPtr();
    if (m_cb) {
        m_cb();
    }
    removeFromParent();
}

void LevelUpDlg::onEnter() {
    BaseDlg::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
    touches->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { onTouchEnded(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
    // A popup that has already shown its gains does not work them out again on a second entry.
    if (!m_bShown) {
        scheduleOnce([this] { ShowLevelUp(); }, kShowDelay, "show");
    }
}

void LevelUpDlg::onExit() {
    BaseDlg::onExit();
    if (!m_bReportsToQueue) {
        return;
    }
    // Cleared before the call, so the queue hears of this popup at most once, even if it enters
    // and leaves again.
    m_bReportsToQueue = false;
    InformationManager::GetInstance()->OnPopupGone(td::ShowInfo::Item, m_bDismissed);
}
