/*
 * Shows the current soldier gift offer, counts down to its end and starts its purchase. onEnter
 * takes the offer from ActivityDataManager, derives m_packId and m_left from it, starts a
 * one-second timer and draws the pack through RefreshUI. OnTimer lowers m_left and, at zero,
 * dispatches CLOSE_GIFT_PACK, which the dialog itself listens to in order to close. Without an
 * offer m_packId stays empty, and both the drawing and the buy button do nothing.
 */
#include "app/layers/MainMenuUI/SoldierRewardBagDlg.h"

#include "app/UserDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/net/Purchase.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/TouchIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <algorithm>
#include <cstdio>

namespace {

using engine::ui::LayoutLoader;

/// The award's name, or its id where no table has it.
std::string awardName(int id) {
    return td::GetAwardName(id).value_or(std::to_string(id));
}

}  // namespace

engine::Ptr<SoldierRewardBagDlg> SoldierRewardBagDlg::create() {
    return engine::make<SoldierRewardBagDlg>();
}

SoldierRewardBagDlg::SoldierRewardBagDlg() : BaseDlg(200, false) {
    m_uiId = td::UIModule::SoldierGift;
    setName("SoldierRewardBagDlg");
    InitUI();
}

void SoldierRewardBagDlg::InitUI() {
    LoadUI("SoldierRewardBagDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
}

std::string SoldierRewardBagDlg::GetTimeDownStr(std::int64_t t) {
    if (t <= 0) {
        return "";
    }
    // The days in the game's language ("%d天" in Chinese, "%dd" in English), then the clock.
    char clock[32];
    // Each remainder drops the larger units first. For t = 93784 the days are 1, the rest is 7384
    // seconds, and the clock reads " 02:03:04".
    std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", static_cast<int>(t % 86400 / 3600),
                  static_cast<int>(t % 3600 / 60), static_cast<int>(t % 60));
    return td::FormatText(g_LM().getBy(kDaysText), {std::to_string(t / 86400)}) + clock;
}

std::string SoldierRewardBagDlg::GetCountDownText() const {
    return m_countDown ? m_countDown->getString() : "";
}

void SoldierRewardBagDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
    if (m_offer) {
        return;  // entered again: the offer is drawn already
    }
    m_offer = ActivityDataManager::GetInstance()->GetSoldierBagActivityData();
    // The tests run left to right, so front() is never called on an empty list. The reset keeps
    // m_offer empty for an unusable offer, so the next onEnter looks for one again.
    if (!m_offer || m_offer->items.empty() || m_offer->items.front().award.empty()) {
        m_offer.reset();
        return;  // no offer: the dialog stays as laid out
    }
    // The first award of the first item carries the pack id, used both for the table lookup and
    // for the purchase.
    m_packId = m_offer->items.front().award.front().itemId;
    // An offer without an end starts no timer, and its countdown label stays empty.
    if (m_offer->to) {
        m_left = *m_offer->to - UserDataManager::GetInstance()->GetServerTime();
        schedule([this](float) { OnTimer(); }, 1.f, "giftCountDown");
    }
    RefreshUI();
}

void SoldierRewardBagDlg::onExit() {
    unschedule("giftCountDown");
    BaseDlg::onExit();
}

void SoldierRewardBagDlg::AddEvents() {
    AddCustomEvent(std::string(td::CLOSE_GIFT_PACK), [this](engine::EventCustom&) { close(); });
    if (auto* go = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_go")) {
        td::BtnAddTouch(go, [this](engine::ui::Widget*) {
            if (m_packId) {
                PurchaseRoad::GetInstance()->GetTradeIdRequest(*m_packId, td::PayType::RewardBag);
            }
        }, 53, td::ButtonEffectType::Long);
    }
    CloseOnOutsideTouch(LayoutLoader::find(*m_uiRoot, "Image_bg"), 0.1f);
}

void SoldierRewardBagDlg::OnTimer() {
    if (!m_left) {
        return;
    }
    // Clamped at zero, so an offer that had already ended on entry (say -5 seconds left) closes on
    // the first tick.
    m_left = std::max<std::int64_t>(*m_left - 1, 0);
    if (m_countDown) {
        m_countDown->setString(GetTimeDownStr(*m_left));
    }
    // The timer stops before the event goes out, so the end is announced once. Closing by the
    // event uses the same path as a CLOSE_GIFT_PACK sent from elsewhere.
    if (*m_left == 0) {
        unschedule("giftCountDown");
        td::dispatchEvent(td::CLOSE_GIFT_PACK);
    }
}

void SoldierRewardBagDlg::RefreshUI() {
    // Removes what an earlier call added, so drawing again does not stack a second set over the
    // first.
    for (const auto& drawn : m_drawn) {
        drawn->removeFromParent();
    }
    m_drawn.clear();
    engine::Node* bg = LayoutLoader::find(*m_uiRoot, "Image_bg");
    if (!bg || !m_packId) {
        return;
    }
    // Adds a node to the named layout node, or to the background where the layout has none, and
    // records it in m_drawn for the next redraw. The offset is added to the position the node
    // already has.
    auto place = [&](const char* name, engine::Ptr<engine::Node> node, engine::Vec2 offset = {}) {
        engine::Node* at = LayoutLoader::find(*m_uiRoot, name);
        engine::Node* holder = at ? at : bg;
        node->setPosition(node->getPosition() + offset);
        holder->addChild(node, 2);
        m_drawn.push_back(node);
    };
    const GiftPackInfo* pack = CommonInfoManager::GetInstance()->GetRewardBagInfo(*m_packId);
    if (!pack) {
        return;
    }
    if (auto* price = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_price")) {
        price->setString(pack->value);
    }
    int soldierId = 0;
    // std::stoi throws on text that does not begin with a number and on one too large for an int;
    // both give id 0. If no soldier is found for the id, the figure and name are left out and the
    // rest is still drawn.
    try {
        soldierId = std::stoi(pack->custom_data);
    } catch (const std::exception&) {
        soldierId = 0;
    }
    if (std::optional<SoldierInfo> soldier = ActorInfoManager::GetInstance()->GetSoldierInfo(soldierId)) {
        if (auto figure = native::SkeletonUnit::create(soldier->image)) {
            figure->setScale(0.8f);
            figure->PlayAni("stand", true);
            place("Node_soldier", figure);
        }
        auto name = td::CreateLabel(soldier->name, td::YELLOW, 20);
        name->setName("Label_soldier");
        place("Node_soldierName", name);
    }
    float y = 0;
    int position = 0;
    for (const td::ItemEntry& reward : pack->reward) {
        // An entry without an id takes neither a line nor a slot. With ids in the first and third
        // entries only, the third gets position 2 and y = -30.
        if (!reward.itemId) {
            continue;
        }
        ++position;
        auto line = engine::Node::create();
        line->setName("Line_reward");
        auto name = td::CreateLabel(awardName(*reward.itemId), td::YELLOW, 18);
        name->setAnchorPoint({0, 0.5f});
        line->addChild(name);
        auto count = td::CreateLabel(" x" + std::to_string(reward.num.value_or(0)), td::WHITE, 18);
        count->setAnchorPoint({0, 0.5f});
        // Both labels are anchored at their left middle, so the name's width is where the count
        // has to start.
        count->setPosition(name->getContentSize().width, 0);
        line->addChild(count);
        place("Node_rewards", line, {0, y});
        y -= kLineGap;
        // Checked here because place would otherwise put the icon on the background. A reward
        // beyond the layout's numbered slots keeps its text line and has no icon.
        if (LayoutLoader::find(*m_uiRoot, "Node_" + std::to_string(position))) {
            const std::string slot = "Node_" + std::to_string(position);
            place(slot.c_str(), TouchIcon::create(*reward.itemId, true));
        }
    }
    // Starts empty and gets its first text from OnTimer, a second after the timer was scheduled.
    auto countDown = td::CreateLabel("", td::WHITE, 18);
    countDown->setName("Label_countdown");
    m_countDown = countDown;
    place("Node_countdown", countDown);
}
