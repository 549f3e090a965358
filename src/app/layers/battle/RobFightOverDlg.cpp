/*
 * Runs the end of a robbery as a chain of steps, each started by the one before. Entering sends
 * the gathered amount and the report; the reply sets the multiplier and spins the dial; the end of
 * the spin sets the target and lets update count towards it. When the count arrives, the dialog
 * becomes ready and a last effect leads to the popup. The amounts shown, gathered and final are
 * kept apart, so the display can lag behind the result.
 */
#include "app/layers/battle/RobFightOverDlg.h"

#include "app/GameDataManager.h"
#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/data/RobReport.h"
#include "app/info/RequestSender.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "pb/ArenaProto.pb.h"

#include <cmath>

namespace {

constexpr const char* kAmountFont = "Fonts/UI_shuzi_yellow.fnt";

// Gold wins whenever its target is above 0; in every other case the answer is Exp, so a type
// always results.
td::ResourceType robbedType() {
    return GameDataManager::GetInstance()->GetMaxNeedCount(td::ResourceType::Gold) > 0
               ? td::ResourceType::Gold
               : td::ResourceType::Exp;
}

}  // namespace

engine::Ptr<RobFightOverDlg> RobFightOverDlg::create() {
    return engine::make<RobFightOverDlg>();
}

RobFightOverDlg::RobFightOverDlg() : ResultDlg(td::UIModule::Rob) {
    setName("RobFightOverDlg");
    LoadUI("RobFightOverDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = td::FindNode(m_uiRoot.get(), "BG");
    m_dial = td::FindNode(m_uiRoot.get(), "Dial");
    m_type = robbedType();
    m_itemId = m_type == td::ResourceType::Gold ? td::ItemID_Gold : td::ItemID_Exp;
    m_gathered = static_cast<std::int64_t>(GameDataManager::GetInstance()->GetCurNeedCount(m_type));
    m_shown = m_gathered;
    // Until a reply arrives the target equals the amount shown, so there is nothing to count.
    m_end = m_gathered;
    if (!m_bg) {
        return;
    }
    const engine::Size size = m_bg->getContentSize();
    auto row = engine::Node::create();
    row->setName("Node_amount");
    row->setPosition({size.width * 0.5f, size.height * 0.18f});
    m_bg->addChild(row, 2);
    auto icon = engine::Sprite::create(
        std::string(m_type == td::ResourceType::Gold ? td::GOLD_ICON : td::EXP_ICON));
    // The icon ends 6 units left of the row's origin and the number starts at the origin, so the
    // number grows to the right without moving the icon.
    icon->setAnchorPoint({1, 0.5f});
    icon->setPosition({-6, 0});
    row->addChild(icon);
    m_amount = td::CreateBMF(std::to_string(m_shown), kAmountFont);
    m_amount->setAnchorPoint({0, 0.5f});
    row->addChild(m_amount);
}

float RobFightOverDlg::GetRotation(int multiplier) {
    // One sector is 72 degrees, a fifth of the dial. Multiplier 4 gives 144. Multiplier 1 gives
    // -72, which C++ keeps negative after the remainder, so the next line turns it into 288.
    const int angle = ((multiplier - 2) * 72) % 360;
    return static_cast<float>(angle < 0 ? angle + 360 : angle);
}

std::string RobFightOverDlg::ReportText() {
    GameDataManager* battle = GameDataManager::GetInstance();
    const std::optional<RobData>& rob = battle->GetRobData();
    td::RobReport report;
    report.nickname = UserDataManager::GetInstance()->GetNickname().first;
    report.itemId = rob && rob->type == td::ResourceType::Exp ? td::ItemID_Exp : td::ItemID_Gold;
    report.amount = static_cast<std::int64_t>(battle->GetCurNeedCount(robbedType()));
    for (const auto& [hero, kills] : battle->GetBattleLog()) {
        report.log.emplace_back(hero, kills);
    }
    return td::WriteRobReport(report);
}

void RobFightOverDlg::onEnter() {
    ResultDlg::onEnter();
    g_MC().SetShowAlert(false);
    scheduleUpdate();
    // A later entry resumes the updates and hides the alerts again, but the request and the sound
    // belong to the first entry alone.
    if (m_bEntered) {
        return;
    }
    m_bEntered = true;
    // Registered before the request goes out, so the handler is in place for the reply. It
    // captures this, which is why onExit has to unregister it.
    m_replyHandle = TDHttpRequest::getInstance()->registerCallback(
        td::RequestID::RobAfter,
        [this](const google::protobuf::Message& reply, const engine::Value&) {
            GetRobAwardCallback(reply);
        });
    SendRequest();
    PlayResultSound(kWinSound);
}

void RobFightOverDlg::onExit() {
    unscheduleUpdate();
    if (m_replyHandle) {
        TDHttpRequest::getInstance()->unregisterCallback(td::RequestID::RobAfter, m_replyHandle);
        m_replyHandle.reset();
    }
    g_MC().SetShowAlert(true);
    ResultDlg::onExit();
}

void RobFightOverDlg::SendRequest() {
    engine::Value fields = engine::Value::table();
    fields.set("value", m_gathered);
    fields.set("msg", ReportText());
    if (RequestSender* sender = GetRequestSender()) {
        sender->Send(td::RequestID::RobAfter, fields, true);
    }
}

void RobFightOverDlg::ClearEffects() {
    // The list holds weak pointers: an effect that has already gone, or was never created, locks
    // to null and is skipped.
    for (const engine::WeakPtr<engine::Node>& weak : m_effects) {
        if (auto effect = weak.lock()) {
            effect->removeFromParent();
        }
    }
    m_effects.clear();
}

void RobFightOverDlg::GetRobAwardCallback(const google::protobuf::Message& reply) {
    const auto* answer = dynamic_cast<const korvat::RobAfterResponse*>(&reply);
    // Only the first reply of the right type counts, and none after leaving; a second one would
    // start another spin and change the target.
    if (!answer || m_bAnswered || m_bLeft) {
        return;
    }
    m_bAnswered = true;
    m_multiplier = answer->num();
    engine::log::info("rob result: the server's multiplier is {}", m_multiplier);
    UserDataManager::GetInstance()->UpdateRobTime();
    if (m_bg) {
        const engine::Size size = m_bg->getContentSize();
        td::UIEffectOptions loop;
        loop.loop = true;
        loop.pos = engine::Vec2{size.width * 0.5f, size.height * 0.63f};
        m_effects.push_back(td::CreateUIEffect(m_bg, "UI_effect/EFT_zhuanpanquan_01", loop));
        loop.pos = engine::Vec2{size.width * 0.13f, size.height * 0.7f};
        m_effects.push_back(td::CreateUIEffect(m_bg, "UI_effect/EFT_zhuanpanhuang_01", loop));
        loop.pos = engine::Vec2{size.width * 0.87f, size.height * 0.7f};
        // Checked here because the mirroring needs the node; the other results go into the list
        // unchecked, where ClearEffects copes with null.
        if (auto mirrored = td::CreateUIEffect(m_bg, "UI_effect/EFT_zhuanpanhuang_01", loop)) {
            mirrored->setScaleX(-1);
            m_effects.push_back(mirrored);
        }
    }
    G_SoundUtil().PlaySound(kSpinSound);
    // Whole extra turns do not change where the dial stops. Multiplier 4 with two extra turns
    // gives 144 + 720 = 864 degrees.
    const float turn = GetRotation(m_multiplier) + 360.f * static_cast<float>(td::RandomInt(1, 5));
    m_spinDegrees = turn;
    // Without a dial the chain goes on at once; otherwise the count would never start and the
    // dialog would never become ready.
    if (!m_dial) {
        OnSpinEnd();
        return;
    }
    // The duration is one second per full turn, so 864 degrees take 2.4 seconds. CallFunc stands
    // last in the sequence, so the count waits for the dial to stop.
    m_dial->runAction(engine::Sequence::create(
        engine::EaseInOut::create(engine::RotateBy::create(turn / 360.f, -turn), 3.f),
        engine::CallFunc::create([this] { OnSpinEnd(); })));
}

void RobFightOverDlg::OnSpinEnd() {
    ClearEffects();
    if (m_bg) {
        const engine::Size size = m_bg->getContentSize();
        td::UIEffectOptions behind;
        behind.loop = true;
        behind.zorder = -1;
        // Not kept in m_effects, so this background survives the ClearEffects call in ActionOver,
        // unlike the two effects below.
        td::CreateUIEffect(m_bg, "UI_effect/EFT_zhuanpanbeijing_01", behind);
        td::UIEffectOptions once;
        once.pos = m_dial ? m_dial->getPosition() : engine::Vec2{size.width * 0.5f, size.height * 0.63f};
        m_effects.push_back(td::CreateUIEffect(m_bg, "UI_effect/EFT_baoshan_01", once));
        td::UIEffectOptions glow;
        glow.loop = true;
        glow.pos = engine::Vec2{size.width * 0.5f, size.height * 0.15f};
        m_effects.push_back(td::CreateUIEffect(m_bg, "UI_effect/EFT_zishanguang_01", glow));
    }
    // With multiplier 1 the target is already shown, and the next update goes straight to
    // ActionOver.
    m_end = m_gathered * m_multiplier;
    m_bCounting = true;
}

void RobFightOverDlg::ShowAmount() {
    if (m_amount) {
        m_amount->setString(std::to_string(m_shown));
    }
}

void RobFightOverDlg::update(float) {
    if (!m_bCounting) {
        return;
    }
    if (m_shown < m_end) {
        const std::int64_t rest = m_end - m_shown;
        // Adds a tenth of the rest per frame, so the count slows towards the end. From 250 to 750
        // the first step is 50, the next 45. From a rest of 10 down it adds 1, so it neither
        // stalls on a zero step nor passes the target.
        m_shown += rest > 10 ? rest / 10 : 1;
        ShowAmount();
    }
    if (m_shown >= m_end) {
        ActionOver();
    }
}

void RobFightOverDlg::ActionOver() {
    // Cleared first, so update does not call this method again on the next frame.
    m_bCounting = false;
    SetReady();
    ClearEffects();
    engine::Node* at = m_bg ? m_bg : m_uiRoot.get();
    const engine::Size size = at->getContentSize();
    td::UIEffectOptions once;
    once.pos = engine::Vec2{size.width * 0.5f, size.height * 0.15f};
    const int itemId = m_itemId;
    const int amount = static_cast<int>(m_end);
    // The effect's callback may come after the dialog is gone. A weak pointer lets it notice that
    // and drop the popup.
    engine::WeakPtr<engine::Node> weak = getPtr();
    once.cb = [weak, itemId, amount] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // The popup is scheduled on the dialog but captures plain values only, so its body does
        // not touch the dialog.
        self->scheduleOnce(
            [itemId, amount] {
                ShowInfoData popup;
                popup.type = td::ShowInfo::Item;
                popup.items[itemId] = amount;
                InformationManager::GetInstance()->ShowInfoDlg(std::move(popup));
            },
            0.05f, "popup");
    };
    td::CreateUIEffect(at, "UI_effect/EFT_zibaoshan_01", once);
}
