/*
 * Holds two dialogs: one that offers a soldier for unlocking and one that presents a soldier on a
 * card. In the first, the constructor collects the role data and the unlock rule, and RefreshUI
 * turns them into the cost panel and the verdict in m_canUnlock and m_errorCode. A confirmed
 * request runs UnlockCallback, which files the soldier and starts the unlock show; the show's end
 * sends SOLDIER_UNLOCK and closes the dialog. The second only displays: it scales the card in,
 * fades the figure in and lets an outside tap close it once that is over.
 */
#include "app/layers/MainMenuUI/UnitUnlockDlg.h"

#include "app/UserDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MainMenuUI/UnlockCard.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/CostRow.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/RoleProto.pb.h"

#include <cmath>

namespace {

using engine::ui::LayoutLoader;

constexpr float kFirstSlot = 100;  ///< centre of the prerequisite in the cost panel
constexpr const char* kSaberFrame = "UI/camp/xiaobing_dikuanghuangse.png";
constexpr const char* kArcherFrame = "UI/camp/xiaobing_dikuanglvse.png";


}  // namespace

// Returns null, with a warning in the log, for an id outside the role table, so the caller must
// test the result before showing it.
engine::Ptr<UnitUnlockDlg> UnitUnlockDlg::create(int soldierId, engine::Vec2 targetPoint) {
    if (!ActorInfoManager::GetInstance()->GetSoldierInfo(soldierId)) {
        engine::log::warn("soldier unlock: soldier {} is not in the role table", soldierId);
        return nullptr;
    }
    return engine::make<UnitUnlockDlg>(soldierId, targetPoint);
}

// The three steps build on each other: the layout loaded by InitUI supplies the nodes InitSoldier
// fills, and RefreshUI judges the rule stored here. An unknown id yields an empty SoldierInfo
// instead of a failed access.
UnitUnlockDlg::UnitUnlockDlg(int soldierId, engine::Vec2 targetPoint)
    : m_soldierId(soldierId), m_targetPoint(targetPoint) {
    setName("UnitUnlockDlg");
    m_uiId = td::UIModule::SoldierUnlock;
    m_info = ActorInfoManager::GetInstance()->GetSoldierInfo(soldierId).value_or(SoldierInfo{});
    // Without an entry neither m_rule nor m_quality is set here, and RefreshUI then takes its
    // branch for a soldier without a rule. An entry that lacks a quality counts as quality 1.
    if (const SoldierStrongInfo* strong =
            StrongInfoManager::GetInstance()->GetSoldierStrongInfo(soldierId)) {
        m_rule = strong->unlock;
        m_quality = strong->quality.value_or(1);
    }
    InitUI();
    InitSoldier();
    RefreshUI();
}

void UnitUnlockDlg::InitUI() {
    LoadUnlockLayout();
    if (auto* title = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_costTitle")) {
        title->setFontSize(22);
        title->setTextColor(td::WHITE);
    }
}

void UnitUnlockDlg::InitSoldier() {
    const engine::Size panel = m_panel->getContentSize();
    if (engine::Node* frame = LayoutLoader::find(*m_uiRoot, "Image_frame")) {
        // Only Saber and Archer have a frame of their own; any other career keeps the one from the
        // layout.
        const char* skin = m_info.career == td::CareerType::Saber    ? kSaberFrame
                           : m_info.career == td::CareerType::Archer ? kArcherFrame
                                                                     : nullptr;
        if (skin) {
            // The search returns a plain node, and the background can only be set on a Layout;
            // with another node type the frame stays as it is.
            if (auto* layout = dynamic_cast<engine::ui::Layout*>(frame)) {
                layout->setBackgroundImage(skin, engine::Rect{20, 20, 56, 56});
            }
        }
        // A missing rating is passed as 0, and nothing is added when no icon comes back.
        if (auto rate = td::CreateRatingIcon(static_cast<td::Rating>(m_info.rate.value_or(0)))) {
            td::AddRelaPos(frame, rate, 3, {0.1f, 0.9f});
        }
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_figure")) {
        m_figure = native::SkeletonUnit::create(m_info.image);
        if (m_figure) {
            m_figure->PlayAni("stand", true);
            m_figure->setScale(0.8f);
            // The figure becomes a child of the panel, not of Node_figure, which lends only its x.
            // The height is 45% of the panel's, so 270 in a panel 600 high. PlayUnlockAnim relies
            // on this position being in panel coordinates.
            m_figure->setPosition(place->getPosition().x, panel.height * 0.45f);
            m_panel->addChild(m_figure, 2);
        }
    }
    td::ShowUnlockStars(*m_uiRoot, m_quality);
    td::ShowUnlockStats(*m_uiRoot, m_info.name, m_info.property);
}

void UnitUnlockDlg::onEnter() {
    BaseDlg::onEnter();
    // The reply's content and callback data are ignored; UnlockCallback works from m_soldierId.
    m_guard.Listen(
        td::RequestID::UnlockSoldier,
        [this](const google::protobuf::Message&, const engine::Value&) { UnlockCallback(); });
    // The guide is checked once at the end of onEnter and again on each CHECK_GUIDE event.
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    if (auto* cancel = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_cancel")) {
        // While the unlock is out the dialog stays: its reply files the soldier.
        td::BtnAddTouch(cancel, [this](engine::ui::Widget*) {
            if (!IsRequestOpen()) {
                close();
            }
        });
    }
    if (auto* confirm = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_confirm")) {
        td::BtnAddTouch(
            confirm, [this](engine::ui::Widget*) { OnButtonClicked(); }, 53,
            td::ButtonEffectType::Long);
    }
    // Taps inside the panel are claimed; one outside closes the dialog unless a request is out.
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        if (isTouchInNode(*m_panel, m_panel->convertToNodeSpace(touch.getLocation()))) {
            return true;
        }
        // The IsClosing test keeps a further tap from asking for another close while one is under
        // way. The close itself runs 0.05 s later, outside the touch callback.
        if (!IsRequestOpen() && !IsClosing()) {
            scheduleOnce([this] { close(); }, 0.05f, "outsideClose");
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
    CheckGuide();
}

// Rebuilds the cost panel from nothing and works out m_canUnlock anew. The nodes of the last run
// are taken off first, or they would pile up. m_levelLabel needs only a reset, since it is a child
// of m_prerequisite and leaves with it.
void UnitUnlockDlg::RefreshUI() {
    engine::Node* place = CostPlace();
    if (m_prerequisite) {
        m_prerequisite->removeFromParent();
        m_prerequisite.reset();
    }
    if (m_costRow) {
        m_costRow->removeFromParent();
        m_costRow.reset();
    }
    m_levelLabel.reset();
    ClearLack();
    const engine::Size box = place->getContentSize();
    if (!m_rule) {
        // A soldier without an unlock rule: nothing to pay, nothing to send.
        auto line = td::CreateLabel(g_LM().getBy("so00006"), td::RED, 22, td::OL_BLACK, 2);
        line->setAnchorPoint({0.5f, 0.5f});
        line->setPosition(box.width / 2, box.height / 2);
        place->addChild(line, 1);
        // The notice is kept in m_prerequisite so that the next redraw removes it like an ordinary
        // prerequisite.
        m_prerequisite = line;
        m_canUnlock = false;
        m_errorCode = td::ErrorCode::LEVEL_LOW;
        return;
    }
    // Starts as true and is lowered by each condition that fails. Both conditions are examined
    // even if the first one fails, so the player sees the item costs as well as the missing level.
    bool covered = true;
    auto prerequisite = engine::Node::create();
    prerequisite->setPosition(kFirstSlot, box.height / 2);
    place->addChild(prerequisite, 1);
    m_prerequisite = prerequisite;
    auto backing = engine::Sprite::create(CostRow::kBacking);
    const engine::Size backingSize = backing->getContentSize();
    // Brings the backing to 54 by 54 whatever its texture measures: a texture 108 wide is scaled
    // by 0.5. The floor of 1 prevents a division by zero.
    backing->setScale(90 * 0.6f / std::max(backingSize.width, 1.f),
                      90 * 0.6f / std::max(backingSize.height, 1.f));
    prerequisite->addChild(backing);
    // An unset prerequisite id becomes 0 and an unset level 1. If the role table has no such
    // soldier, only the portrait is left out; the level is still shown and checked.
    const int needId = m_rule->soldierId.value_or(0);
    const int needLevel = m_rule->level.value_or(1);
    if (auto info = ActorInfoManager::GetInstance()->GetSoldierInfo(needId)) {
        auto head = engine::Sprite::create(info->head + std::string(td::PNG_Suffix));
        head->setScale(0.6f);
        prerequisite->addChild(head, 1);
    }
    const SoldierData* owned = UserDataManager::GetInstance()->GetSoldierData(needId);
    // A prerequisite soldier that is not owned fails like one whose level is too low. With a
    // needed level of 10, level 9 shows red and blocks the unlock, while level 10 shows white.
    const bool levelOk = owned && owned->level >= needLevel;
    m_levelLabel = td::CreateLabel("Lv." + std::to_string(needLevel), levelOk ? td::WHITE : td::RED,
                                   34, td::OL_BLACK, 2);
    m_levelLabel->setAnchorPoint({0, 0.5f});
    m_levelLabel->setPosition(34, 0);
    prerequisite->addChild(m_levelLabel, 2);
    if (!levelOk) {
        covered = false;
        m_errorCode = td::ErrorCode::LEVEL_LOW;
    }
    // A rule without items adds no cost row, and the prerequisite alone decides.
    if (!m_rule->item.empty()) {
        CostRowStyle style = CostStyle(90, 30);
        style.backingScale = 0.6f;
        m_costRow = CostRow::create(box, m_rule->item, style);
        place->addChild(m_costRow, 1);
        if (!TakeCheck(m_costRow->GetCheck())) {
            covered = false;
        }
    }
    m_canUnlock = covered;
}

void UnitUnlockDlg::OnButtonClicked() {
    // RefreshUI leaves m_canUnlock false when there is no rule, so this branch catches that case
    // and sends nothing. With a rule, the tap goes to Confirm, which receives the sending step as
    // a callback.
    if (!m_canUnlock && !m_rule) {
        td::alert(g_LM().getBy("so00006"), true);
        return;
    }
    Confirm([this] {
        auto request = std::make_shared<korvat::UnlockSoldierRequest>();
        request->set_role_id(m_soldierId);
        engine::Value cbData = engine::Value::table();
        cbData.set("id", m_soldierId);
        m_guard.Send(td::RequestID::UnlockSoldier, request, cbData);
    });
}

// The soldier is filed before anything is announced or animated, so handlers of GUIDE_FINISHED
// already find it in the player model. SOLDIER_UNLOCK waits for the end of the show.
void UnitUnlockDlg::UnlockCallback() {
    StrongInfoManager::GetInstance()->UnlockSoldier(m_soldierId);
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::SoldierUnlock));
    PlayUnlockAnim();
}

void UnitUnlockDlg::PlayUnlockAnim() {
    // The centre of the panel serves when the figure could not be created.
    engine::Vec2 onPanel{m_panel->getContentSize().width / 2, m_panel->getContentSize().height / 2};
    if (m_figure) {
        const engine::Size size = m_figure->GetContentSize();
        // Picks a point above the figure's position by 15% of its height, scaled. A figure 200
        // high at scale 0.8 gives (130 - 100) * 0.8 = 24.
        onPanel =
            m_figure->getPosition() +
            engine::Vec2{0, (size.height * 0.65f - size.height * 0.5f) * m_figure->getScale()};
    }
    const int id = m_soldierId;
    // m_bAnimating is cleared first, so handlers of SOLDIER_UNLOCK meet a dialog that counts as
    // finished, and close comes last, after the camps have been told.
    PlayUnlockShow(engine::Vec2{0, 110}, onPanel, m_targetPoint, [this, id] {
        m_bAnimating = false;
        td::dispatchEvent(td::SOLDIER_UNLOCK, id);
        close();
    });
}

// ---- the showcase -------------------------------------------------------------------------------

engine::Ptr<UnitUnlockedDlg> UnitUnlockedDlg::create(int soldierId) {
    // An unknown id gives null here too, but without a log entry.
    if (!ActorInfoManager::GetInstance()->GetSoldierInfo(soldierId)) {
        return nullptr;
    }
    return engine::make<UnitUnlockedDlg>(soldierId);
}

UnitUnlockedDlg::UnitUnlockedDlg(int soldierId) : m_soldierId(soldierId) {
    setName("UnitUnlockedDlg");
    InitUI();
}

void UnitUnlockedDlg::InitUI() {
    LoadUI("UnitUnlocked");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_card = LayoutLoader::find(*m_uiRoot, "Image_card");
    // Falls back to the whole layout, so m_card is never null and the later methods use it without
    // a test.
    if (!m_card) {
        m_card = m_uiRoot.get();
    }
    const SoldierInfo info =
        ActorInfoManager::GetInstance()->GetSoldierInfo(m_soldierId).value_or(SoldierInfo{});
    // The card starts at scale 0 and the figure at opacity 0; ShowSoldierAnim brings both into
    // view. Without it the dialog would stay invisible yet still take touches.
    m_card->setScale(0);
    const engine::Size card = m_card->getContentSize();
    m_figure = native::SkeletonUnit::create(info.image);
    if (m_figure) {
        m_figure->setOpacity(0);
        m_figure->PlayAni("stand", true);
        m_figure->setPosition(card.width * 0.5f, card.height * 0.31f);
        m_card->addChild(m_figure, 2);
    }
    if (auto career = td::CreateCareerIcon(info.career)) {
        career->setPosition(45, 317);
        m_card->addChild(career, 3);
    }
    if (auto rate = td::CreateRatingIcon(static_cast<td::Rating>(info.rate.value_or(0)))) {
        rate->setPosition(255, 317);
        m_card->addChild(rate, 3);
    }
}

void UnitUnlockedDlg::onEnter() {
    BaseDlg::onEnter();
    // Touches are caught before the animation starts, so none reaches the layers below while the
    // card grows.
    AddEvents();
    ShowSoldierAnim();
}

void UnitUnlockedDlg::AddEvents() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // A tap closes the dialog only after the show and only outside the card; one on the card
        // has no effect. Each touch is claimed and swallowed all the same, which makes the dialog
        // modal.
        if (!m_bShowing && !IsClosing() &&
            !isTouchInNode(*m_card, m_card->convertToNodeSpace(touch.getLocation()))) {
            scheduleOnce([this] { close(); }, 0.1f, "outsideClose");
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

// The card grows for 0.2 s, gets its effect and waits 0.25 s; the figure then fades in for 0.2 s,
// so taps can close the dialog after about 0.65 s. m_bShowing has to be cleared on every path, or
// the dialog could no longer be closed by a tap.
void UnitUnlockedDlg::ShowSoldierAnim() {
    m_bShowing = true;
    engine::Node* card = m_card;
    auto figure = m_figure;
    m_card->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1),
        engine::CallFunc::create([card] { td::CreateUIEffect(card, kShowEffect); }),
        engine::DelayTime::create(0.25f), engine::CallFunc::create([this, figure] {
            // Without a figure there is nothing to fade in, so the show ends here, at about 0.45
            // s.
            if (!figure) {
                m_bShowing = false;
                return;
            }
            figure->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f),
                                                       engine::CallFunc::create([this, figure] {
                                                           figure->PlayAni("attack_01", false);
                                                           figure->PlayAni("stand", true, true);
                                                           // Cleared as the attack is started, not when it
                                                           // ends, so the player need not wait for the
                                                           // animation.
                                                           m_bShowing = false;
                                                       })));
        })));
}
