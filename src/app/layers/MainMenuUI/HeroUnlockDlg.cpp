/*
 * Shows a hero still to unlock with its figure, stars, rating, stats and cost, and sends the
 * unlock request once the player confirms. The constructor reads the hero's record first, because
 * InitUI and RefreshUI both draw from it. onEnter registers the handler for the reply, which
 * starts the unlock show. When kCloseTime has passed, the hero and skill lists are requested again
 * and the dialog closes.
 */
#include "app/layers/MainMenuUI/HeroUnlockDlg.h"

#include "app/UserDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/MainMenuUI/UnlockCard.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/CostRow.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/HeroProto.pb.h"

#include <cmath>

namespace {

using engine::ui::LayoutLoader;

constexpr float kFigureHeight = 0.62f;  ///< of the panel's height

}  // namespace

// Returns null for an id that is not in the hero table, so callers must check the result before
// showing the dialog.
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
    LoadUnlockLayout();
    const engine::Size panel = m_panel->getContentSize();
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_figure")) {
        m_figure = native::SkeletonUnit::create(m_info.image);
        if (m_figure) {
            m_figure->PlayAni("stand", true);
            // A hero without a scale of its own counts as 1 and is drawn at 0.7; a scale of 1.2
            // gives 0.84.
            m_figure->setScale(static_cast<float>(m_info.scale.value_or(1) * 0.7));
            // Only x comes from the layout node. The height is a share of the panel, so a panel
            // 1000 high puts the figure at 620.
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
    if (auto* cancel = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_cancel")) {
        td::BtnAddTouch(cancel, [this](engine::ui::Widget*) { close(); });
    }
    if (auto* confirm = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_confirm")) {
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

// The first call creates the cost row and later calls refresh that same row. The old lack display
// is cleared before the new check is taken, and m_canUnlock follows from that check.
void HeroUnlockDlg::RefreshUI() {
    engine::Node* place = CostPlace();
    if (m_costRow) {
        m_costRow->Refresh();
    } else {
        m_costRow = CostRow::create(place->getContentSize(), m_info.unlock, CostStyle(84, 26));
        place->addChild(m_costRow, 1);
    }
    ClearLack();
    m_canUnlock = TakeCheck(m_costRow->GetCheck());
}

void HeroUnlockDlg::OnConfirmClicked() {
    Confirm([this] {
        auto request = std::make_shared<korvat::UnlockHeroRequest>();
        request->set_hid(m_heroId);
        engine::Value cbData = engine::Value::table();
        // The id travels with the request, so UnlockCallback can read it back when the reply
        // comes; m_heroId is the fallback there.
        cbData.set("hid", m_heroId);
        m_guard.Send(td::RequestID::UnlockHero, request, cbData);
    });
}

void HeroUnlockDlg::UnlockCallback(const engine::Value& cbData) {
    PlayUnlockAnim(static_cast<int>(cbData.get("hid").asInt(m_heroId)));
}

void HeroUnlockDlg::PlayUnlockAnim(int heroId) {
    // The show starts from the figure, or from the middle of the panel when no figure could be
    // created, and is also given m_iconPos.
    const engine::Vec2 onPanel = m_figure ? m_figure->getPosition()
                                          : engine::Vec2{m_panel->getContentSize().width / 2,
                                                         m_panel->getContentSize().height / 2};
    PlayUnlockShow(std::nullopt, onPanel, m_iconPos);
    scheduleOnce(
        [this, heroId] {
            engine::log::info("hero unlock: hero {} unlocked", heroId);
            // The lists are fetched only after the show, and both are needed: the new hero comes
            // with the one, its skills with the other.
            UserDataManager::GetInstance()->SendGetHeroRequest();
            UserDataManager::GetInstance()->SendGetSkillsRequest();
            m_bAnimating = false;
            close();
        },
        kCloseTime, "unlockDone");
}
