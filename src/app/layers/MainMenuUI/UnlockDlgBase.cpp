/*
 * Carries the state and the steps that an unlock dialog needs around its cost row. A derived
 * dialog loads the layout first, since the cost place and the final show rely on the panel found
 * there. Its RefreshUI runs again on each wealth or item change and can rebuild the check through
 * ClearLack and TakeCheck, whose results Confirm then reads. PlayUnlockShow marks the dialog as
 * animating, which holds back further sends.
 */
#include "app/layers/MainMenuUI/UnlockDlgBase.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/CostRow.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/ParticleManager.h"
#include "native/SkeletonUnit.h"

#include <utility>
#include <vector>

namespace {

using engine::ui::LayoutLoader;

constexpr float kFirstSlot = 100;  ///< x of the slot before the first entry
constexpr float kSlotGap = 160;

}  // namespace

void UnlockDlgBase::LoadUnlockLayout() {
    LoadUI("UnitUnlockDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = LayoutLoader::find(*m_uiRoot, "Image_bg");
    // The root stands in for a missing panel, so m_panel can be used without a null check.
    if (!m_panel) {
        m_panel = m_uiRoot.get();
    }
    if (auto* title = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_costTitle")) {
        title->setString(g_LM().getBy("a00412"));
    }
    if (auto* cancel = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_cancel")) {
        td::BtnSetTitle(cancel, g_LM().getBy("a00116"));
    }
    if (auto* confirm = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_confirm")) {
        td::BtnSetTitle(confirm, g_LM().getBy("a00009"));
    }
}

engine::Node* UnlockDlgBase::CostPlace() const {
    engine::Node* place = LayoutLoader::find(*m_uiRoot, "Panel_cost");
    return place ? place : m_panel;
}

CostRowStyle UnlockDlgBase::CostStyle(float backing, float labelSize) {
    CostRowStyle style;
    style.place = [](std::size_t index, std::size_t, const engine::Size& box) {
        // The index counts from 0, so the first entry lands at 100 + 160 = 260 and the second at
        // 420.
        return engine::Vec2{kFirstSlot + kSlotGap * static_cast<float>(index + 1), box.height / 2};
    };
    style.blankAfterX = true;
    style.iconStars = true;
    style.backing = engine::Size{backing, backing};
    style.labelSize = labelSize;
    style.labelAt = {1.08f, 0.5f};
    style.labelAnchor = {0, 0.5f};
    style.glow = true;
    return style;
}

void UnlockDlgBase::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

void UnlockDlgBase::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    RefreshUI();
}

void UnlockDlgBase::OnItemUpdate() {
    BaseDlg::OnItemUpdate();
    RefreshUI();
}

// TakeCheck writes only when something is short, so old results must be wiped here before a new
// round of checks.
void UnlockDlgBase::ClearLack() {
    m_errorCode = td::ErrorCode::SUCCESS;
    m_lackIndex.reset();
}

// A covered check leaves the stored error and item alone. Several checks can therefore follow one
// another, and the last one that falls short decides what Confirm reports. The return value speaks
// for this check alone.
bool UnlockDlgBase::TakeCheck(const CostCheck& check) {
    if (check.last) {
        m_errorCode = check.last->code;
    }
    if (check.lastMaterial) {
        m_lackIndex = check.lastMaterial->index;
    }
    return check.covered;
}

engine::Node* UnlockDlgBase::GetLackIcon() const {
    return m_lackIndex && m_costRow ? m_costRow->GetIcon(*m_lackIndex) : nullptr;
}

// A press while a request or the show is under way is dropped silently, so one unlock is not sent
// twice.
void UnlockDlgBase::Confirm(const std::function<void()>& send) {
    if (m_canUnlock) {
        if (!IsBusy()) {
            send();
        }
        return;
    }
    td::alertErrorMsg(td::toInt(m_errorCode));
    if (engine::Node* lack = GetLackIcon()) {
        PointFinger(lack, 1.2f);
    }
}

void UnlockDlgBase::PlayUnlockShow(std::optional<engine::Vec2> absorbAt, engine::Vec2 onPanel,
                                   engine::Vec2 target, std::function<void()> arrived) {
    // Nothing in this class sets this back, so IsBusy stays true from here on.
    m_bAnimating = true;
    CreateForgroundMask();
    G_SoundUtil().PlaySound(kUnlockSound);
    if (m_figure) {
        td::UIEffectOptions absorb;
        absorb.scale = 1.5f;
        absorb.pos = absorbAt;
        td::CreateUIEffect(m_figure.get(), kAbsorb, absorb);
    }
    // The trail flies on the dialog itself, so the panel's fade leaves it.
    const engine::Vec2 start = convertToNodeSpace(m_panel->convertToWorldSpace(onPanel));
    engine::Ptr<engine::Node> flyer =
        native::ParticleManager::GetInstance()->CreateParticle(kTrail);
    // The action that runs `arrived` needs a node to carry it. With neither a particle nor a
    // callback, no flyer is made at all.
    if (!flyer && arrived) {
        flyer = engine::Node::create();
    }
    if (flyer) {
        flyer->setPosition(start);
        addChild(flyer, kForegroundMaskZ + 1);
        const engine::Vec2 end = convertToNodeSpace(target);
        // The first curve ends at this point and the second starts from it, which keeps the path
        // unbroken. The whole flight lasts 0.3 + 0.5 + 0.5 = 1.3 s, and `arrived` runs after that.
        const engine::Vec2 bend{start.x + 300, start.y + 150};
        std::vector<engine::Ptr<engine::FiniteTimeAction>> steps{
            engine::DelayTime::create(kFlyDelay),
            engine::BezierTo::create(kFlyTime,
                                     {{start.x, start.y}, {start.x - 400, start.y + 400}, bend}),
            engine::BezierTo::create(kFlyTime, {bend, {start.x - 150, start.y - 150}, end})};
        if (arrived) {
            steps.push_back(engine::CallFunc::create(std::move(arrived)));
        }
        flyer->runAction(engine::Sequence::createWithActions(std::move(steps)));
    }
    // The panel is gone after 1 s, 0.3 s before the trail lands.
    m_panel->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f)));
}
