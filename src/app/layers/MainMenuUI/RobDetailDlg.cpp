/*
 * Fills the pedestals with a chosen rival's heroes and carries a raid from the button to the
 * battle. StartBattle checks stamina and calls SendStartRequest, whose RobBefore reply comes to
 * StartCallback, and that enters the battle. m_bStarting is set from sending until the answer and
 * blocks a second request. The record is shared with the caller that created the popup.
 * ShowSlotHero is a free function, so other dialogs with hero slots can use it.
 */
#include "app/layers/MainMenuUI/RobDetailDlg.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/net/ReplyState.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include "pb/ArenaProto.pb.h"

#include <fmt/format.h>

namespace {

constexpr engine::Color4B kBrown{96, 56, 20, 255};
constexpr const char* kEntrance = "UI_effect/UI_yingxiongchuxian_02";

}  // namespace

bool ShowSlotHero(engine::Node& slot, int hid, float scale, bool entrance) {
    engine::Node* holder = td::FindNode(&slot, "Node_hero");
    const std::optional<HeroInfo> hero = ActorInfoManager::GetInstance()->GetHeroInfo(hid);
    // Both the holder and the hero are looked up before anything is changed, so a false result
    // leaves the slot untouched. If the skeleton cannot be made, the name and the light still
    // appear and the result is true.
    if (!holder || !hero) {
        return false;
    }
    // Clearing first lets the same slot be filled again without doubling figure and name.
    holder->removeAllChildren();
    if (entrance) {
        td::UIEffectOptions once;
        once.pos = engine::Vec2{0, 0};
        td::CreateUIEffect(holder, kEntrance, once);
    }
    if (auto figure = td::CreateSpine(hero->image)) {
        figure->setName("hero");
        figure->setScale(scale);
        if (entrance) {
            figure->playAnimation("skill_01", false);
            figure->playAnimation("stand", true, true);
        } else {
            figure->playAnimation("stand", true);
        }
        holder->addChild(figure, 1);
    }
    auto name = td::CreateLabel(hero->name, td::YELLOW, 22, kBrown, 2);
    name->setName("name");
    name->setPosition(0, -20);
    holder->addChild(name, 2);
    if (engine::Node* light = td::FindNode(&slot, "srp_light")) {
        light->setVisible(true);
    }
    return true;
}

engine::Ptr<RobDetailDlg> RobDetailDlg::create(std::shared_ptr<RobEnemyData> record) {
    return engine::make<RobDetailDlg>(std::move(record));
}

// A null record is replaced by an empty one, so m_record can be dereferenced without a check. It
// has to be set before InitUI, which reads the heroes.
RobDetailDlg::RobDetailDlg(std::shared_ptr<RobEnemyData> record)
    : BaseDlg(200, false), m_record(record ? std::move(record) : std::make_shared<RobEnemyData>()) {
    m_uiId = td::UIModule::RobDetail;
    setName("RobDetailDlg");
    InitUI();
}

std::string RobDetailDlg::StartMessage(const std::string& nickname, int itemId) {
    return fmt::format("{},{}", nickname, itemId);
}

void RobDetailDlg::InitUI() {
    LoadUI("RobDetailDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    auto* start = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_yes_2");
    td::BtnSetTitle(start, g_LM().getBy("a00102"), 24);
    td::BtnAddTouch(start, [this](engine::ui::Widget*) { StartBattle(); }, 53,
                    td::ButtonEffectType::Long);
    for (int i = 1; i <= kSlots; ++i) {
        engine::Node* slot = td::FindNode(m_uiRoot.get(), fmt::format("Panel_hero{}", i));
        // Pedestal i takes hero i - 1. With two heroes the third pedestal stays as the layout has
        // it; heroes beyond the third are not shown.
        if (slot && i <= static_cast<int>(m_record->heros.size())) {
            ShowSlotHero(*slot, m_record->heros[static_cast<std::size_t>(i - 1)].hid(), kHeroScale,
                         false);
        }
    }
}

void RobDetailDlg::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::RobBefore,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      StartCallback(reply);
                  });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 0.1f,
                        [this] { return m_bStarting; });
}

void RobDetailDlg::onExit() {
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

void RobDetailDlg::StartBattle() {
    if (td::CheckStamina(td::ROB_GOLD_ID)) {
        SendStartRequest();
    } else {
        td::alert(g_LM().getBy("a00351"));
    }
    // Sent in either case, even when stamina was short and nothing was asked of the server.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::RobDetail));
}

void RobDetailDlg::SendStartRequest() {
    if (m_bStarting) {
        return;
    }
    auto request = std::make_shared<korvat::RobBeforeRequest>();
    request->set_fid(m_record->fid);
    request->set_item_id(td::ItemID_Gold);
    request->set_msg(StartMessage(UserDataManager::GetInstance()->GetNickname().first,
                                  td::ItemID_Gold));
    m_bStarting = true;
    // The closure clears the flag as StartCallback does. It holds the dialog weakly, since the
    // answer may come after the popup is gone, and then it does nothing.
    engine::WeakPtr<engine::Node> weak = getPtr();
    TDHttpRequest::getInstance()->Send(
        MsgRecord{td::RequestID::RobBefore, request, {}, [weak] {
                      if (auto* dialog = dynamic_cast<RobDetailDlg*>(weak.lock().get())) {
                          dialog->m_bStarting = false;
                      }
                  }});
}

void RobDetailDlg::StartCallback(const google::protobuf::Message& reply) {
    // Cleared before the result is checked, so a refused start leaves the button usable.
    m_bStarting = false;
    if (!td::IsReplySuccess(reply)) {
        return;  // the popup stays: the player may try again
    }
    // Past this point the server has accepted. The local count drops by one attempt, and the
    // rival's data is handed over before EnterBattle, so that it is in place when the battle
    // begins.
    SideModeRecords::UpdateDungeonTime(td::UIModule::Rob, -1);
    GameDataManager::GetInstance()->SetRobData(*m_record);
    td::EnterBattle(td::ROB_GOLD_ID);
}
