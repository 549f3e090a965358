#include "app/layers/MainMenuUI/HeroUnlockDlg.h"

#include "app/UserDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/MainMenuUI/UnlockCard.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/CostRow.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/ParticleManager.h"
#include "native/SkeletonUnit.h"

#include "pb/HeroProto.pb.h"

#include <cmath>

namespace {

using engine::ui::LayoutLoader;

constexpr float kFigureHeight = 0.62f;  ///< of the panel's height
constexpr const char* kAbsorb = "UI_effect/UI_iconxishou_01";

}  // namespace

engine::Ptr<HeroUnlockDlg> HeroUnlockDlg::create(int heroId, engine::Vec2 iconPos) {
    if (!ActorInfoManager::GetInstance()->GetHeroInfo(heroId)) {
        engine::log::warn("hero unlock: hero {} is not in the hero table", heroId);
        return nullptr;
    }
    return engine::make<HeroUnlockDlg>(heroId, iconPos);
}

HeroUnlockDlg::HeroUnlockDlg(int heroId, engine::Vec2 iconPos)
    : m_heroId(heroId), m_iconPos(iconPos) {
    setName("HeroUnlockDlg");
    m_uiId = td::UIModule::HeroUnlock;
    m_info = ActorInfoManager::GetInstance()->GetHeroInfo(heroId).value_or(HeroInfo{});
    InitUI();
    RefreshUI();
}

void HeroUnlockDlg::InitUI() {
    LoadUI("UnitUnlockDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = LayoutLoader::find(*m_uiRoot, "Image_bg");
    if (!m_panel) {
        m_panel = m_uiRoot.get();
    }
    const engine::Size panel = m_panel->getContentSize();
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_figure")) {
        m_figure = native::SkeletonUnit::create(m_info.image);
        if (m_figure) {
            m_figure->PlayAni("stand", true);
            m_figure->setScale(static_cast<float>(m_info.scale.value_or(1) * 0.7));
            m_figure->setPosition(place->getPosition().x, panel.height * kFigureHeight);
            m_panel->addChild(m_figure, 2);
        }
    }
    td::ShowUnlockStars(*m_uiRoot, m_info.quality.value_or(0));
    if (engine::Node* frame = LayoutLoader::find(*m_uiRoot, "Image_frame")) {
        if (auto rate = td::CreateRatingIcon(static_cast<td::Rating>(m_info.rate.value_or(0)))) {
            td::AddRelaPos(frame, rate, 3, {0.1f, 0.9f});
        }
    }
    td::ShowUnlockStats(*m_uiRoot, m_info.name, m_info.property);
    if (auto* title = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_costTitle")) {
        title->setString(g_LM().getBy("a00412"));
    }
    if (auto* cancel = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_cancel")) {
        td::BtnSetTitle(cancel, g_LM().getBy("a00116"));
        td::BtnAddTouch(cancel, [this](engine::ui::Widget*) { close(); });
    }
    if (auto* confirm = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_confirm")) {
        td::BtnSetTitle(confirm, g_LM().getBy("a00009"));
        td::BtnAddTouch(
            confirm, [this](engine::ui::Widget*) { OnConfirmClicked(); }, 53,
            td::ButtonEffectType::Long);
    }
}

void HeroUnlockDlg::onEnter() {
    BaseDlg::onEnter();
    m_guard.Listen(td::RequestID::UnlockHero,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       UnlockCallback(cbData);
                   });
    CloseOnOutsideTouch(m_panel, 0.05f, [this] { return IsUnlocking(); });
}

void HeroUnlockDlg::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

void HeroUnlockDlg::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    RefreshUI();
}

void HeroUnlockDlg::OnItemUpdate() {
    BaseDlg::OnItemUpdate();
    RefreshUI();
}

void HeroUnlockDlg::RefreshUI() {
    engine::Node* place = LayoutLoader::find(*m_uiRoot, "Panel_cost");
    if (!place) {
        place = m_panel;
    }
    if (m_costRow) {
        m_costRow->Refresh();
    } else {
        CostRowStyle style;
        style.place = [](std::size_t index, std::size_t, const engine::Size& box) {
            return engine::Vec2{100 + 160 * static_cast<float>(index + 1), box.height / 2};
        };
        style.blankAfterX = true;
        style.iconStars = true;
        style.backing = engine::Size{84, 84};
        style.labelSize = 26;
        style.labelAt = {1.08f, 0.5f};
        style.labelAnchor = {0, 0.5f};
        style.glow = true;
        m_costRow = CostRow::create(place->getContentSize(), m_info.unlock, style);
        place->addChild(m_costRow, 1);
    }
    const CostCheck& check = m_costRow->GetCheck();
    m_canUnlock = check.covered;
    m_errorCode = check.last ? check.last->code : td::ErrorCode::SUCCESS;
    m_lackIndex.reset();
    if (check.lastMaterial) {
        m_lackIndex = check.lastMaterial->index;
    }
}

engine::Node* HeroUnlockDlg::GetLackIcon() const {
    return m_lackIndex && m_costRow ? m_costRow->GetIcon(*m_lackIndex) : nullptr;
}

void HeroUnlockDlg::OnConfirmClicked() {
    if (m_canUnlock) {
        if (IsUnlocking()) {
            return;
        }
        auto request = std::make_shared<korvat::UnlockHeroRequest>();
        request->set_hid(m_heroId);
        engine::Value cbData = engine::Value::table();
        cbData.set("hid", m_heroId);
        m_guard.Send(td::RequestID::UnlockHero, request, cbData);
        return;
    }
    td::alertErrorMsg(td::toInt(m_errorCode));
    if (engine::Node* lack = GetLackIcon()) {
        PointFinger(lack, 1.2f);
    }
}

void HeroUnlockDlg::UnlockCallback(const engine::Value& cbData) {
    PlayUnlockAnim(static_cast<int>(cbData.get("hid").asInt(m_heroId)));
}

void HeroUnlockDlg::PlayUnlockAnim(int heroId) {
    m_bAnimating = true;
    CreateForgroundMask();
    G_SoundUtil().PlaySound(kUnlockSound);
    if (m_figure) {
        td::UIEffectOptions absorb;
        absorb.scale = 1.5f;
        td::CreateUIEffect(m_figure.get(), kAbsorb, absorb);
    }
    // The trail flies on the dialog itself, so the panel's fade leaves it.
    const engine::Vec2 onPanel = m_figure ? m_figure->getPosition()
                                          : engine::Vec2{m_panel->getContentSize().width / 2,
                                                         m_panel->getContentSize().height / 2};
    const engine::Vec2 start = convertToNodeSpace(m_panel->convertToWorldSpace(onPanel));
    if (auto trail = native::ParticleManager::GetInstance()->CreateParticle(kTrail)) {
        trail->setPosition(start);
        addChild(trail, kForegroundMaskZ + 1);
        const engine::Vec2 end = convertToNodeSpace(m_iconPos);
        const engine::Vec2 bend{start.x + 300, start.y + 150};
        trail->runAction(engine::Sequence::create(
            engine::DelayTime::create(kFlyDelay),
            engine::BezierTo::create(kFlyTime,
                                     {{start.x, start.y}, {start.x - 400, start.y + 400}, bend}),
            engine::BezierTo::create(kFlyTime, {bend, {start.x - 150, start.y - 150}, end})));
    }
    m_panel->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f)));
    scheduleOnce(
        [this, heroId] {
            engine::log::info("hero unlock: hero {} unlocked", heroId);
            UserDataManager::GetInstance()->SendGetHeroRequest();
            UserDataManager::GetInstance()->SendGetSkillsRequest();
            m_bAnimating = false;
            close();
        },
        kCloseTime, "unlockDone");
}
