/*
 * Lists rivals to rob and opens the popup for the tapped one. InitUI builds the dialog and sends
 * the list request; the reply fills m_robData, from which ShownRivals drops the player, and the
 * rows follow that order. A tap passes through OnRowClicked to StartBattle, which uses the detail
 * already loaded or asks for it; GetRobDetailCallback completes m_enemyData and EnterRob shows it.
 * m_pendingFid marks the detail being waited for, and a filled fid in m_enemyData marks a complete
 * record.
 */
#include "app/layers/MainMenuUI/RobDlg.h"

#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/layers/MainMenuUI/RobDetailDlg.h"
#include "app/layers/MainMenuUI/RobSettingDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "pb/ArenaProto.pb.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::LayoutLoader;

}  // namespace

engine::Ptr<RobDlg> RobDlg::create() {
    return engine::make<RobDlg>();
}

// The ticket gets RefreshUI as its callback; it is told to listen in onEnter and to stop in
// onExit.
RobDlg::RobDlg()
    : BaseDlg(255, true), m_itemId(td::ItemID_Gold),
      m_ticket(td::UIModule::Rob, [this] { RefreshUI(); }) {
    m_uiId = td::UIModule::Rob;
    setName("RobDlg");
    InitUI();
}

void RobDlg::InitUI() {
    LoadUI("RobDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Rob");
    engine::Node* root = m_uiRoot.get();
    if (engine::Node* panel = td::FindNode(root, "Panel_content")) {
        td::UIEffectOptions options;
        options.loop = true;
        options.pos = engine::Vec2{150, 120};
        td::CreateUIEffect(panel, kCollector, options);
    }
    if (auto* set = LayoutLoader::find<engine::ui::Button>(*root, "Button_set")) {
        td::BtnSetTitle(set, g_LM().getBy("a00026"), 22);
        td::BtnAddTouch(set, [this](engine::ui::Widget*) { GoToRobSetting(); });
    }
    td::SetText(root, "Text_choose", g_LM().getBy("a00378"));
    td::SetText(root, "Text_times_left", g_LM().getBy("a00188"));
    td::BtnAddTouch(LayoutLoader::find<engine::ui::Widget>(*root, "Button_add_chance"),
                    [this](engine::ui::Widget*) { OnAddBtnClicked(); });
    RefreshUI();
    // CreateList sends the list request from within the constructor, while its handler is added in
    // onEnter, so the dialog has to enter the scene before the answer is delivered.
    CreateList();
}

void RobDlg::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::GetRobList,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      GetRobListCallback(reply);
                  });
    m_replies.Add(td::RequestID::GetRobDetail,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      GetRobDetailCallback(reply, cbData);
                  });
    m_ticket.Listen();
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
    GuideManager::H_StartGuideGroup(kGuideGroup);
    CheckGuide();
}

void RobDlg::onExit() {
    // Undoes what onEnter registered; the reply handlers capture this and must not outlast the
    // dialog's time in the scene.
    m_replies.RemoveAll();
    m_ticket.StopListening();
    BaseDlg::onExit();
}

void RobDlg::RefreshUI() {
    td::ShowAttemptsLeft(td::FindNode(m_uiRoot.get(), "Text_times"),
                         SideModeRecords::GetDungeonTime(td::UIModule::Rob));
}

void RobDlg::CreateList() {
    engine::Node* area = td::FindNode(m_uiRoot.get(), "Panel_list");
    if (!area) {
        return;
    }
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setContentSize(area->getContentSize());
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "clicked") {
            OnRowClicked(index + 1);
        }
    });
    area->addChild(m_list, 1);
    SendRobListRequest();
}

void RobDlg::SendRobListRequest() {
    auto request = std::make_shared<korvat::GetRobListRequest>();
    request->set_type(td::toInt(m_robType));
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetRobList, request, {}});
}

void RobDlg::GetRobListCallback(const google::protobuf::Message& reply) {
    const auto* list = dynamic_cast<const korvat::GetRobListResponse*>(&reply);
    if (!list) {
        return;
    }
    // Replaces the former rivals, which ends the life of pointers ShownRivals gave out earlier.
    m_robData.assign(list->zplunderproto().begin(), list->zplunderproto().end());
    RefreshList();
}

// Row positions refer to this filtered list, not to m_robData: with A, the player and B stored,
// position 2 is B. The pointers lead into m_robData, so use them before the next list reply.
std::vector<const korvat::PlunderProto*> RobDlg::ShownRivals() const {
    std::vector<const korvat::PlunderProto*> shown;
    const std::string& self = UserDataManager::GetInstance()->GetUId();
    for (const korvat::PlunderProto& rival : m_robData) {
        if (rival.fid() != self) {
            shown.push_back(&rival);
        }
    }
    return shown;
}

// Limits the shown amount to what td::GetMaxRob gives for the level: with a cap of 500, 800 shows
// as 500 and -5 as 0. A negative cap counts as 0, since std::clamp needs a lower bound that does
// not exceed the upper one.
int RobDlg::ShownLoot(int num, int level) {
    const int cap = static_cast<int>(td::GetMaxRob(td::ItemID_Gold, level));
    return std::clamp(num, 0, std::max(cap, 0));
}

void RobDlg::RefreshList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    for (const korvat::PlunderProto* rival : ShownRivals()) {
        m_list->pushBackCustomItem(CreateItem(*rival));
    }
    m_list->refreshView();
}

engine::Ptr<engine::ui::Widget> RobDlg::CreateItem(const korvat::PlunderProto& rival) {
    engine::Ptr<engine::ui::Widget> row = LayoutLoader::load("RobRivalItem");
    auto holder = engine::ui::Layout::create();
    if (!row) {
        // A blank row still takes its place in the list, so the rows after it keep matching the
        // positions of ShownRivals.
        holder->setContentSize({600, 80});
        return holder;
    }
    td::SetText(row.get(), "Text_name", rival.uname());
    if (engine::Node* mark = td::FindNode(row.get(), "Node_mrank")) {
        if (const HonorInfo* honor =
                WardenInfoManager::GetInstance()->GetHonorInfoByRepu(rival.reputation())) {
            auto emblem = engine::Sprite::create(honor->image + ".png");
            emblem->setScale(0.6f);
            emblem->setName("Image_honor");
            mark->addChild(emblem);
        }
    }
    td::SetText(row.get(), "Text_power_label", g_LM().getBy("a00032") + ": ");
    td::SetText(row.get(), "Text_power_data", std::to_string(rival.attack()));
    td::SetText(row.get(), "Text_gold_label", g_LM().getBy("a00249") + ": ");
    td::SetText(row.get(), "Text_gold_data", std::to_string(ShownLoot(rival.num(), rival.level())));
    engine::Node* bg = td::FindNode(row.get(), "Image_bg");
    const engine::Size bgSize = bg ? bg->getContentSize() : row->getContentSize();
    // The holder takes the scaled size plus spacing of 20 by 25, and the scaled row is centred in
    // it. A 580 by 75 background at scale 0.5 gives a holder of 300 by 50.
    holder->setContentSize({(bgSize.width + 20) * m_scale, (bgSize.height + 25) * m_scale});
    row->setScale(m_scale);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    row->setTag(11);
    holder->addChild(row);
    return holder;
}

void RobDlg::OnRowClicked(int position) {
    // With no attempts left the tap ends here: m_currIndex is unchanged and no detail is asked
    // for.
    if (SideModeRecords::GetDungeonTime(td::UIModule::Rob) <= 0) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::MISSION_TIME_NOT_ENOUGH));
        return;
    }
    m_currIndex = position;
    StartBattle();
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Rob));
}

// A position within the list has three outcomes: a rival whose detail is loaded opens at once,
// another one is asked for, and while a detail is still awaited the tap opens and requests
// nothing.
void RobDlg::StartBattle() {
    const auto rivals = ShownRivals();
    if (m_currIndex >= 1 && m_currIndex <= static_cast<int>(rivals.size())) {
        const korvat::PlunderProto& rival = *rivals[static_cast<std::size_t>(m_currIndex - 1)];
        if (!m_enemyData->fid.empty() && m_enemyData->fid == rival.fid()) {
            EnterRob();
        } else if (!m_pendingFid) {
            // One detail at a time: the record's name and its defenders stay one player's.
            RobEnemyData& record = *m_enemyData;
            // Emptying the record also clears fid. If the request fails, fid stays empty, and the
            // next tap asks again instead of opening a half-filled record.
            record = RobEnemyData{};
            record.level = rival.level();
            record.name = rival.uname();
            record.num = rival.num();
            record.type = td::ResourceType::Gold;
            SendGetRobDetailRequest(rival.fid());
        }
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Rob));
}

void RobDlg::SendGetRobDetailRequest(const std::string& fid) {
    auto request = std::make_shared<korvat::GetRobDetailRequest>();
    request->set_fid(fid);
    engine::Value cbData = engine::Value::table();
    cbData.set("fid", engine::Value(fid));
    m_pendingFid = fid;
    // A reply without the detail ends the wait too, so a later tap can ask again.
    engine::WeakPtr<engine::Node> weak = getPtr();
    // The fid is compared again because the wait may have moved on: a late answer for one rival
    // must not end the wait for another. The weak pointer covers a dialog that is already gone.
    auto answered = [weak, fid] {
        if (auto* dialog = dynamic_cast<RobDlg*>(weak.lock().get());
            dialog && dialog->m_pendingFid == fid) {
            dialog->m_pendingFid.reset();
        }
    };
    TDHttpRequest::getInstance()->Send(
        MsgRecord{td::RequestID::GetRobDetail, request, cbData, std::move(answered)});
}

void RobDlg::GetRobDetailCallback(const google::protobuf::Message& reply,
                                  const engine::Value& cbData) {
    const std::string fid = cbData.isTable() ? cbData.get("fid").asString() : std::string();
    if (!m_pendingFid || fid != *m_pendingFid) {
        return;  // not the detail this dialog asked for
    }
    // Ended before the reply is judged, so a refused one does not block later taps.
    m_pendingFid.reset();
    const auto* detail = dynamic_cast<const korvat::GetRobDetailResponse*>(&reply);
    if (!detail || !td::IsReplySuccess(reply)) {
        return;  // the next tap asks again
    }
    // Level, name, num and type were set by StartBattle; this adds the rest.
    RobEnemyData& record = *m_enemyData;
    record.heros.assign(detail->arenaheroproto().begin(), detail->arenaheroproto().end());
    record.weapons.assign(detail->weaponproto().begin(), detail->weaponproto().end());
    // The guild skills are appended one by one, so the old ones have to go first; assign replaces
    // the other lists by itself.
    record.guildSkill.clear();
    for (const auto& skill : detail->guildskillproto()) {
        record.guildSkill.push_back({skill.id(), skill.level()});
    }
    record.skillProto.assign(detail->friendskillproto().begin(), detail->friendskillproto().end());
    // Set on success, as the last field: StartBattle takes a filled fid as proof that the record
    // is complete.
    record.fid = fid;
    EnterRob();
}

void RobDlg::EnterRob() {
    // The popup shares m_enemyData rather than getting a copy, so a change to the record reaches
    // an open popup too.
    td::popView(RobDetailDlg::create(m_enemyData), false);
}

void RobDlg::GoToRobSetting() {
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Rob));
    td::popView(RobSettingDlg::create(), false);
}

void RobDlg::OnAddBtnClicked() {
    m_ticket.OnAddBtnClicked();
}
