/*
 * Runs the card-draw dialog with its two draws, 1 for gold and 2 for diamond, from the tap to the
 * display of the items won. A tap is checked for a free draw or enough diamonds, noted in the
 * m_sent queue and sent to the server. The reply takes the oldest note from the queue, stores the
 * items and, for a free draw, restarts that countdown. Only an accepted reply starts the draw
 * animation, during which the buttons are disabled; two timers then bring the flash and the final
 * step, where RefreshUI restores the dialog and ShowItems opens the result. A separate one-second
 * timer keeps the prices and the free-draw notices current while the dialog is entered.
 */
#include "app/layers/MainMenuUI/DrawCardDlg.h"

#include "app/InformationManager.h"
#include "app/StoreDataManager.h"
#include "app/UserDataManager.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/ParticleManager.h"
#include "native/SkeletonUnit.h"

#include "pb/MallProto.pb.h"

#include <algorithm>
#include <cstdio>

namespace {

using engine::ui::LayoutLoader;

// Offsets for the entrance: the portal starts 270 above its resting place and drops, the pedestals
// start 237 below theirs and rise, all within kEnterTime.
constexpr float kPortalDrop = 270;
constexpr float kPedestalRise = 237;
constexpr float kEnterTime = 0.3f;
constexpr int kTopZ = 1000;

// Formats whole seconds as hours, minutes and seconds, so 3725 gives 01:02:05. Hours are not
// wrapped at 24: 90000 seconds read 25:00:00.
std::string clockText(std::int64_t seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    return text;
}

}  // namespace

engine::Ptr<DrawCardDlg> DrawCardDlg::create() {
    return engine::make<DrawCardDlg>();
}

DrawCardDlg::DrawCardDlg() : BaseDlg(255, true) {
    m_uiId = td::UIModule::DrawCard;
    setName("DrawCardDlg");
    InitUI();
}

engine::ui::Button* DrawCardDlg::GetDrawButton(int index) const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_" + std::to_string(index));
}

// Index 1 asks for the gold draw and any other value for the diamond draw, so callers have to keep
// to 1 and 2. PriceOf splits the same way.
bool DrawCardDlg::IsFree(int index) const {
    const StoreDataManager* store = StoreDataManager::GetInstance();
    return index == 1 ? store->CheckGoldLottery() : store->CheckDiamondLottery();
}

int DrawCardDlg::PriceOf(int index) const {
    return index == 1 ? td::LotteryPrice.Normal : td::LotteryPrice.Super;
}

void DrawCardDlg::InitUI() {
    LoadUI("DrawCardDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle(g_LM().getBy("ac00197"));
    auto text = [this](const char* name, const std::string& value) {
        if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
            label->setString(value);
        }
    };
    text("Text_goldInfo", g_LM().getBy("t00098"));
    text("Text_diamondInfo", g_LM().getBy("t00099"));
    for (int index = 1; index <= 2; ++index) {
        engine::ui::Button* button = GetDrawButton(index);
        if (!button) {
            continue;
        }
        td::BtnSetTitle(button, Config[std::size_t(index - 1)].label, 22);
        if (auto* price = LayoutLoader::find<engine::ui::Text>(*button, "Text_price")) {
            // First value only; OnTick rewrites this label every second once the dialog is
            // entered.
            price->setString(IsFree(index) ? g_LM().getBy("a00254")
                                           : std::to_string(PriceOf(index)));
        }
    }
    // The white flash lies over the whole dialog, above everything.
    if (engine::Node* white = LayoutLoader::find(*m_uiRoot, "Panel_whiteScreen")) {
        // The member takes its reference before the node leaves the layout, so the node stays
        // alive until addChild puts it under the dialog itself.
        m_whiteScreen = white->getPtr();
        white->removeFromParent();
        white->setContentSize(engine::Director::getInstance()->getVisibleSize());
        white->setPosition(0, 0);
        white->setScale(1);
        // Invisible until a draw fades it in; RefreshUI brings it back to this state.
        white->setOpacity(0);
        addChild(white->getPtr(), kTopZ);
    }
}

void DrawCardDlg::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::DrawCard,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      DrawCardResponse(reply);
                  });
    InitCountDown();
    AddEvents();
    // The entrance plays until it has finished once. Its callback is what attaches the tap
    // handlers, so the draw buttons do nothing while the figures are still moving, and a later
    // entry does not attach them a second time.
    if (!m_ready) {
        PlayEnterAni([this] {
            m_ready = true;
            AddBtnEvents();
            CheckGuide();
        });
    }
}

void DrawCardDlg::onExit() {
    // The countdown captures the dialog, so it stops here; onEnter schedules it again with fresh
    // gaps.
    unschedule("drawCountDown");
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

void DrawCardDlg::AddEvents() {
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
}

// Brings in the portal with its light and the two pedestals, and calls cb once, when the left
// pedestal has arrived. Missing layout markers fall back to fixed positions, and a missing figure
// is skipped without blocking cb.
void DrawCardDlg::PlayEnterAni(std::function<void()> cb) {
    engine::Node* portalPlace = LayoutLoader::find(*m_uiRoot, "Node_portal");
    // The figures go under the marker's own parent, so the marker's position can be used for them
    // unchanged.
    engine::Node* holder = portalPlace ? portalPlace->getParent() : m_uiRoot.get();
    const engine::Vec2 portalAt = portalPlace ? portalPlace->getPosition() : engine::Vec2{568, 330};
    m_portal = native::SkeletonUnit::create(kPortal);
    if (m_portal) {
        m_portal->setScale(0.5f);
        m_portal->PlayAni("animation_01", true);
        m_portal->setPosition(portalAt + engine::Vec2{0, kPortalDrop});
        holder->addChild(m_portal, 2);
        m_portal->runAction(
            engine::EaseBackOut::create(engine::MoveTo::create(kEnterTime, portalAt)));
        m_light = native::SkeletonUnit::create(kLight);
        if (m_light) {
            m_light->setScale(0.75f / 0.5f);  // 0.75 on screen, inside the portal's 0.5
            m_light->PlayAni("animation_01", true);
            m_portal->addChild(m_light, 1);
        }
    }
    std::function<void()> done = std::move(cb);
    for (int side = 0; side < 2; ++side) {
        engine::Node* place =
            LayoutLoader::find(*m_uiRoot, "Node_pedestal" + std::to_string(side + 1));
        const engine::Vec2 at = place ? place->getPosition()
                                      : engine::Vec2{side == 0 ? 300.f : 836.f, 120.f};
        auto pedestal = native::SkeletonUnit::create(kPedestal);
        const bool left = side == 0;
        if (!pedestal) {
            if (left) {
                // The left side is the one that reports readiness, so without its figure a timer
                // of the same length has to do it; otherwise the buttons would never get their
                // handlers.
                scheduleOnce(done, kEnterTime, "drawReady");  // no figure: ready all the same
            }
            continue;
        }
        // The negative x scale mirrors the same figure for the right side.
        pedestal->setScale(left ? 0.5f : -0.5f, 0.5f);
        pedestal->setPosition(at - engine::Vec2{0, kPedestalRise});
        holder->addChild(pedestal, -1);
        native::SkeletonUnit* self = pedestal.get();
        pedestal->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::MoveTo::create(kEnterTime, at)),
            engine::CallFunc::create([self, left, done] {
                self->PlayAni("animation_01", false);
                self->PlayAni("animation_02", true, true);
                // Both pedestals run this callback, but only the left one reports, so the handlers
                // are attached once and not twice.
                if (left && done) {
                    done();
                }
            })));
        m_pedestals[std::size_t(side)] = pedestal;
    }
}

// Reads the remaining gaps from the store on every entry, which corrects whatever the local
// countdown missed while the dialog was away. The first tick comes one second later.
void DrawCardDlg::InitCountDown() {
    const StoreDataManager* store = StoreDataManager::GetInstance();
    m_left[0] = store->GetFreeLotteryGap(td::LotteryType::GoldOne);
    m_left[1] = store->GetFreeLotteryGap(td::LotteryType::DiamondOne);
    schedule([this](float) { OnTick(); }, 1.f, "drawCountDown");
}

void DrawCardDlg::OnTick() {
    for (int index = 1; index <= 2; ++index) {
        engine::ui::Button* button = GetDrawButton(index);
        auto* price = button ? LayoutLoader::find<engine::ui::Text>(*button, "Text_price") : nullptr;
        auto* notice =
            button ? LayoutLoader::find<engine::ui::Text>(*button, "Text_freeNotice") : nullptr;
        std::int64_t& left = m_left[std::size_t(index - 1)];
        // The store decides on every tick whether the draw is free; the local counter only feeds
        // the notice, so reaching 0 does not by itself make a draw free.
        if (IsFree(index)) {
            if (price) {
                price->setString(g_LM().getBy("a00254"));
            }
            if (notice) {
                notice->setString(" ");
            }
            continue;
        }
        // Counts down locally and stops at 0, so the clock never shows a negative time. A gap of
        // 3725 read on entry shows as 01:02:04 after the first tick.
        left = std::max<std::int64_t>(left - 1, 0);
        if (price) {
            price->setString(std::to_string(PriceOf(index)));
        }
        if (notice) {
            // Without a known last free draw there is no free draw to count down to (the gap
            // reads StoreDataManager::kNoFreeDraw): the notice stays blank.
            const bool known = left < StoreDataManager::kNoFreeDraw - 1;
            notice->setString(known ? g_LM().getBy("a00254") + " " + clockText(left) : " ");
        }
    }
}

void DrawCardDlg::AddBtnEvents() {
    for (int index = 1; index <= 2; ++index) {
        td::BtnAddTouch(GetDrawButton(index), [this, index](engine::ui::Widget*) {
            OnDrawTapped(index);
        }, 53, td::ButtonEffectType::Short);
    }
}

// Returns whether the draw is possible, then whether it is free. The free draw is tested first, so
// a player with no diamonds can still take it. Both paid draws, the gold one included, are
// compared with the diamond balance.
std::pair<bool, bool> DrawCardDlg::CheckCanDraw(int index) const {
    if (IsFree(index)) {
        return {true, true};
    }
    return {UserDataManager::GetInstance()->GetDiamond() >= PriceOf(index), false};
}

void DrawCardDlg::OnDrawTapped(int index) {
    // Sent before the check, so the guide step counts as finished even when the draw is turned
    // down for lack of diamonds.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::DrawCard));
    const auto [can, free] = CheckCanDraw(index);
    if (!can) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::DIAMOND_NOT_ENOUGH));
        return;
    }
    // Noted before sending, so the entry is already there when the reply arrives. The free flag is
    // kept as it was at the tap, because IsFree may answer differently by then.
    m_sent.push_back(Sent{index, free});
    const Button& config = Config[std::size_t(index - 1)];
    SendDrawCardRequest(config.type, config.num, free);
}

void DrawCardDlg::SendDrawCardRequest(int type, int num, bool isFree) {
    auto request = std::make_shared<korvat::DrawCardRequest>();
    request->set_type(type);
    request->set_num(num);
    engine::Value cbData = engine::Value::table();
    cbData.set("type", type);
    cbData.set("ifFree", isFree);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::DrawCard, request, cbData});
}

// Matches a reply with its request and, if the server accepted it, stores the result and starts
// the animation. The items are only kept here; they are shown when the animation ends.
void DrawCardDlg::DrawCardResponse(const google::protobuf::Message& reply) {
    // Replies come in the order of the requests; the request layer keeps the data of the
    // newest request only, so the dialog keeps what each request was.
    if (m_sent.empty()) {
        return;
    }
    const Sent sent = m_sent.front();
    // Removed before the reply is judged, so a refused one uses up its entry too. With a free gold
    // draw and a paid diamond draw waiting, a refusal of the first still leaves the second reply
    // paired with the diamond entry.
    m_sent.pop_front();
    const auto* draw = dynamic_cast<const korvat::DrawCardResponse*>(&reply);
    if (!draw || td::IsReplyRefused(reply)) {
        return;  // no draw: no animation, the free draw still stands
    }
    // Cleared only for an accepted draw, so the list holds the items of this draw and none from an
    // earlier one.
    m_items.clear();
    for (const korvat::ItemNumProto& item : draw->items()) {
        m_items.emplace_back(item.item_id(), item.item_num());
    }
    // A paid draw leaves the free-draw time and the countdown alone. For a free one the draw time
    // is the server's, not the device's, and the counter restarts at the full gap.
    if (sent.free) {
        UserDataManager* player = UserDataManager::GetInstance();
        if (sent.index == 1) {
            player->UpdateGoldDrawTime(player->GetServerTime());
            m_left[0] = td::GoldLotteryTimeGap;
        } else {
            player->UpdateDiamondDrawTime(player->GetServerTime());
            m_left[1] = td::DiamondLotteryTimeGap;
        }
    }
    OnBtnClicked(sent.index);
}

// Covers the back button as well, so the dialog can't be left through it in the middle of a draw.
// That button is searched for from the dialog itself, not from the layout root.
void DrawCardDlg::SetButtonsEnabled(bool enabled) {
    for (int index = 1; index <= 2; ++index) {
        if (engine::ui::Button* button = GetDrawButton(index)) {
            button->setEnabled(enabled);
        }
    }
    if (auto* back = dynamic_cast<engine::ui::Button*>(findChildRecursive("Button_back"))) {
        back->setEnabled(enabled);
    }
}

// Called for an accepted reply, not at the tap. It locks the buttons, plays the sound and the
// portal, and sets two timers: the flash at kFlashAt and the end at kDoneAt. The second timer is
// what unlocks the buttons again, so it runs whether or not the figures exist.
void DrawCardDlg::OnBtnClicked(int) {
    m_drawing = true;
    G_SoundUtil().PlaySound(kDrawSound, false);
    SetButtonsEnabled(false);
    if (m_portal) {
        native::SkeletonUnit* light = m_light.get();
        m_portal->registerSpineEventHandler(
            [light](const native::SpineEvent& event) {
                // The light reacts when the portal has completed animation_03 and ignores the
                // other two, then returns to its idle loop.
                if (event.animation == "animation_03" && light) {
                    light->PlayAni("animation_02", false);
                    light->PlayAni("animation_01", true, true);
                }
            },
            engine::AnimationEventKind::Complete);
        m_portal->PlayAni("animation_03", false);
        m_portal->PlayAni("animation_02", false, true);
        m_portal->PlayAni("animation_01", true, true);
    }
    scheduleOnce(
        [this] {
            if (auto flash = native::ParticleManager::GetInstance()->CreateParticle(kFlash)) {
                const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
                flash->setPosition(screen.width / 2, screen.height / 2);
                addChild(flash, kTopZ + 1);
            }
            if (m_whiteScreen) {
                m_whiteScreen->runAction(engine::FadeTo::create(0.6f, 255));
            }
        },
        kFlashAt, "drawFlash");
    scheduleOnce(
        [this] {
            // The dialog is reset first, so the white screen is gone and the buttons work before
            // the result opens. A draw without items ends here with no result window.
            RefreshUI();
            if (!m_items.empty()) {
                ShowItems();
            }
        },
        kDoneAt, "drawDone");
}

void DrawCardDlg::RefreshUI() {
    m_drawing = false;
    if (m_whiteScreen) {
        // The fade has to stop before the opacity is reset, or a fade still running would turn the
        // screen white again.
        m_whiteScreen->stopAllActions();
        m_whiteScreen->setOpacity(0);
    }
    SetButtonsEnabled(true);
    if (m_portal) {
        m_portal->PlayAni("animation_01", true);
    }
    if (m_light) {
        m_light->PlayAni("animation_01", true);
    }
}

// Converts the stored id and count pairs into the entries of the shared open-box display; m_items
// itself stays unchanged until the next accepted draw.
void DrawCardDlg::ShowItems() {
    std::vector<OpenBoxItem> items;
    for (const auto& [id, num] : m_items) {
        items.push_back(OpenBoxItem{id, num});
    }
    InformationManager::GetInstance()->ShowOpenBox(std::move(items));
}
