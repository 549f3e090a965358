/*
 * Builds four small dialogs around the friends screen: a player's card, a search box, a list of
 * who assisted and a yes-or-no question. The card is the one that may wait for the network: it
 * draws from the user model's cached record, or asks for the details and draws when they arrive.
 * The others build their nodes in the constructor and hook up closing by an outside touch in
 * onEnter. Results leave through an event (the search), a model request (adding a friend) or a
 * stored callback (the confirmation).
 */
#include "app/layers/MainMenuUI/FriendPopups.h"

#include "app/UserDataManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "pb/FriendProto.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

/// The rank badge of a reputation at 0.6 scale, or null.
engine::Ptr<engine::Sprite> rankBadge(double reputation) {
    const HonorInfo* honor = WardenInfoManager::GetInstance()->GetHonorInfoByRepu(reputation);
    if (!honor) {
        return nullptr;
    }
    auto badge = engine::Sprite::create(honor->image + std::string(td::PNG_Suffix));
    badge->setScale(0.6f);
    return badge;
}

}  // namespace

// ---- another player's card --------------------------------------------------------------------

engine::Ptr<FriendInfoDlg> FriendInfoDlg::create() {
    return engine::make<FriendInfoDlg>();
}

FriendInfoDlg::FriendInfoDlg() {
    setName("FriendInfoDlg");
}

// Must run before the dialog enters the scene, because onEnter looks up the cache and fills the
// request with this id. It does not redraw a card that is already built.
void FriendInfoDlg::SetData(const std::string& uid) {
    m_uid = uid;
}

void FriendInfoDlg::onEnter() {
    BaseDlg::onEnter();
    // With a cached record the card is complete within this call: no handler is registered and no
    // request goes out.
    if (const korvat::PlayerDetailResponse* cached = model().GetOtherData(m_uid)) {
        Build(*cached);
        return;
    }
    // The handler is registered before the request is sent, so the reply cannot arrive without a
    // receiver. It captures this, which is why onExit removes it.
    m_replies.Add(td::RequestID::PlayerDetail, [this](const google::protobuf::Message& reply,
                                                      const engine::Value&) {
        const auto* record = dynamic_cast<const korvat::PlayerDetailResponse*>(&reply);
        // A reply of another message type casts to null and is dropped. The m_bBuilt test keeps a
        // second reply from loading the layout and adding the badge and button again.
        if (!record || m_bBuilt) {
            return;
        }
        // Stored first, so that a later card for the same player can be drawn from the cache.
        model().AddOtherData(*record);
        Build(*record);
    });
    auto request = std::make_shared<korvat::PlayerDetailRequest>();
    request->set_fid(m_uid);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::PlayerDetail, request, {}});
    // A lost reply must not lock the screen: a touch outside the card's place leaves.
    CloseOnOutsideTouch(nullptr, 1.f / 60, [this] { return m_bBuilt; });
}

void FriendInfoDlg::onExit() {
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

// Reached from the cache branch or from the reply handler, once per dialog. The flag is set at the
// top so that any later reply is ignored. Each node is looked up by name and skipped when the
// layout lacks it.
void FriendInfoDlg::Build(const korvat::PlayerDetailResponse& record) {
    m_bBuilt = true;
    LoadUI("PlayerInfoDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (auto* head =
            dynamic_cast<engine::ui::ImageView*>(td::FindNode(m_uiRoot.get(), "Image_head"))) {
        head->loadTexture(td::GetPortrait(record.image_id()));
    }
    // A player without a name is shown by id: uid 1024 gives "NO.1024".
    m_shownName = record.uname().empty() ? "NO." + m_uid : record.uname();
    td::SetText(m_uiRoot.get(), "Text_name", m_shownName);
    engine::Node* honor = td::FindNode(m_uiRoot.get(), "Button_honor");
    if (honor) {
        if (auto badge = rankBadge(record.reputation())) {
            badge->setName("rank_badge");
            badge->setPosition(honor->getPosition());
            // The layout's honor button serves only as a position marker. The badge goes to its
            // parent because the position is in the parent's coordinates, and because a child of
            // the button would vanish when the button is hidden below.
            honor->getParent()->addChild(badge, 1);
        }
        honor->setVisible(false);
    }
    if (engine::Node* tip = td::FindNode(m_uiRoot.get(), "Text_honorTip")) {
        const HonorInfo* rank =
            WardenInfoManager::GetInstance()->GetHonorInfoByRepu(record.reputation());
        // Without a matching rank the text is set to empty, which replaces the layout's
        // placeholder and agrees with the missing badge.
        td::SetText(m_uiRoot.get(), "Text_honorTip", rank ? rank->military_rank : std::string());
        tip->setVisible(true);
    }
    if (engine::Node* name = td::FindNode(m_uiRoot.get(), "Button_name")) {
        name->setVisible(false);
    }
    td::SetText(m_uiRoot.get(), "Text_uidTitle", g_LM().getBy("a00105") + m_uid);
    if (engine::Node* field = td::FindNode(m_uiRoot.get(), "TextField_uid")) {
        field->setVisible(false);
    }
    td::SetText(m_uiRoot.get(), "Text_power",
                g_LM().getBy("a00032") + ":" + std::to_string(record.attack()));
    td::SetText(m_uiRoot.get(), "Text_repu",
                g_LM().getBy("it00003") + ":" + td::NumberToText(record.reputation()));
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_bg");
    // Friendship is checked once, while the card is built, so the button does not follow later
    // changes to the friend list.
    if (panel && !model().CheckIsFriend(m_uid)) {
        auto add = engine::ui::Button::create(kAddNormal, kAddPressed);
        add->setName("Button_add");
        add->setPosition(panel->getContentSize().width / 2, 34);
        panel->addChild(add, 2);
        // The id is copied into the handler, so the tap does not depend on the dialog's own
        // fields.
        const std::string uid = m_uid;
        td::BtnAddTouch(add.get(), [uid](engine::ui::Widget*) { model().SendAddFriendReq(uid); });
    }
    // Now that the panel exists it is passed as the area whose outside closes the card; onEnter
    // had to pass null.
    CloseOnOutsideTouch(panel, 1.f / 60);
}

// ---- the search -------------------------------------------------------------------------------

engine::Ptr<FriendSearchDlg> FriendSearchDlg::create(const std::string& text) {
    return engine::make<FriendSearchDlg>(text);
}

// The given text prefills the edit box, so an earlier search can be continued. If Image_bg is
// missing, m_edit stays unset and Search has to cope with that.
FriendSearchDlg::FriendSearchDlg(const std::string& text) {
    setName("FriendSearchDlg");
    LoadUI("FriendSearch");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    td::SetText(m_uiRoot.get(), "Text_info", g_LM().getBy("a00258"));
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        EditBoxParams params;
        params.size = {340, 50};
        params.fontSize = 20;
        params.maxLength = kMaxLength;
        params.text = text;
        m_edit = EditBox::create(params);
        m_edit->setName("EditBox");
        m_edit->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
        bg->addChild(m_edit, 1);
    }
    if (auto* search =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_search")) {
        td::BtnSetTitle(search, g_LM().getBy("a00259"), 22);
        td::BtnAddTouch(search, [this](engine::ui::Widget*) { Search(); });
    }
}

void FriendSearchDlg::onEnter() {
    BaseDlg::onEnter();
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 0);
}

void FriendSearchDlg::Search() {
    // The text is read and sent before close, while the edit box still exists. Without a box the
    // event carries an empty string, so listeners must accept one.
    td::dispatchEvent(td::SEARCH_FRIEND, engine::Value(m_edit ? m_edit->getText() : std::string()));
    close();
}

// ---- who assisted -----------------------------------------------------------------------------

engine::Ptr<AssistTipDlg> AssistTipDlg::create() {
    return engine::make<AssistTipDlg>();
}

AssistTipDlg::AssistTipDlg() {
    setName("AssistTipDlg");
    LoadUI("AssistTipDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!bg) {
        return;
    }
    auto list = engine::ui::ListView::create();
    list->setName("ListView");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setContentSize({510, 180});
    list->setAnchorPoint({0.5f, 0});
    list->setPosition(bg->getContentSize().width / 2, 20);
    list->setItemsMargin(5);
    bg->addChild(list, 1);
    const auto& friends = model().GetFriendData()[td::toInt(td::FriendType::Mine)];
    int itemId = 0;
    // One row per entry of the assist map, keyed by friend id. itemId keeps the item of the last
    // entry visited, and that single icon stands for the whole list; with an empty map it stays 0
    // and no icon is made.
    for (const auto& [fid, assist] : model().GetAssistMsg()) {
        ++m_count;
        itemId = assist.itemId;
        korvat::FriendProto record;
        if (auto found = friends.find(fid); found != friends.end()) {
            record = found->second;
        } else {  // a former friend
            // Only id, name and portrait are filled in; reputation and attack keep their protobuf
            // defaults, and the row is drawn from those.
            record.set_fid(fid);
            record.set_uname("NO." + fid);
            record.set_image_id(1);
        }
        auto row = engine::ui::Layout::create();
        row->setContentSize({440, 75});
        row->setName("assist_" + fid);
        auto frame = engine::Sprite::create("UI/scale9/touxiangkuang5.png");
        frame->setPosition(40, 37);
        row->addChild(frame, 1);
        auto portrait = engine::Sprite::create(td::GetPortrait(record.image_id()));
        const float width = std::max(1.f, portrait->getContentSize().width);
        // Fits the portrait to a width of 58.5 (65 * 0.9) whatever the texture size: a 117 wide
        // image gets scale 0.5. The lower bound of 1 prevents a division by zero.
        portrait->setScale(65 * 0.9f / width);
        portrait->setPosition(40, 37);
        row->addChild(portrait, 2);
        float x = 90;
        if (auto badge = rankBadge(record.reputation())) {
            // Kept to the name line's height, so the power line below stays clear.
            const float height = std::max(1.f, badge->getContentSize().height);
            // The smaller scale wins: a badge 40 high allows 0.7 and keeps its 0.6, one 70 high is
            // reduced to 0.4.
            badge->setScale(std::min(badge->getScale(), 28.f / height));
            badge->setPosition(x + 14, 52);
            row->addChild(badge, 1);
            // The name starts at 124 beside a badge and at 90 without one.
            x += 34;
        }
        auto name = td::CreateLabel(record.uname(), td::WHITE, 20);
        name->setName("name");
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(x, 52);
        row->addChild(name, 1);
        auto power = td::CreateBMF(g_LM().getBy("a00032") + ": " + std::to_string(record.attack()),
                                   "Fonts/BlackWhite18.fnt");
        power->setAnchorPoint({0, 0.5f});
        power->setPosition(90, 22);
        row->addChild(power, 1);
        auto mark = td::CreateLabel(g_LM().getBy("a00282"), td::GREEN, 20);
        mark->setAnchorPoint({1, 0.5f});
        mark->setPosition(430, 37);
        row->addChild(mark, 1);
        auto line = engine::Sprite::create("UI/common/fengexian1.png");
        line->setPosition(220, 1);
        row->addChild(line, 1);
        list->pushBackCustomItem(row);
    }
    list->refreshView();
    if (itemId != 0) {
        auto icon = td::CreateItemIcon(itemId, true);
        icon->setName("item_icon");
        icon->setScale(0.8f);
        icon->setPosition(80, bg->getContentSize().height - 60);
        bg->addChild(icon, 1);
    }
    auto caption =
        td::CreateLabel(td::FormatText("已收到碎片%d个", {std::to_string(m_count)}), td::WHITE, 22);
    caption->setName("caption");
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(140, bg->getContentSize().height - 45);
    bg->addChild(caption, 1);
    if (engine::Node* bar = td::FindNode(m_uiRoot.get(), "Image_exp_bar")) {
        // The float casts avoid integer division, and the clamp keeps the bar inside its frame. If
        // the maximum were 2, three assists would give 1.5 and be drawn as 1, while the text below
        // would still read 3/2.
        bar->setScaleX(std::clamp(float(m_count) / float(kMaxAssists), 0.f, 1.f));
    }
    td::SetText(m_uiRoot.get(), "Text_exp", fmt::format("{}/{}", m_count, kMaxAssists));
}

void AssistTipDlg::onEnter() {
    BaseDlg::onEnter();
    // Finds the list by the name the constructor gave it, so the two strings must match. The list
    // is absent when the constructor returned early for want of Image_bg.
    if (auto* list =
            dynamic_cast<engine::ui::ListView*>(td::FindNode(m_uiRoot.get(), "ListView"))) {
        ForwardListTouches(*this, *list);
    }
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 0.1f);
}

// ---- yes or no --------------------------------------------------------------------------------

engine::Ptr<AssistConfirmDlg> AssistConfirmDlg::create(const std::string& text) {
    return engine::make<AssistConfirmDlg>(text);
}

// Borrows the layout of the assist tip and hides its progress parts, so a change to that layout
// affects both dialogs. Without Image_bg neither the texts nor the buttons are created.
AssistConfirmDlg::AssistConfirmDlg(const std::string& text) {
    setName("AssistConfirmDlg");
    LoadUI("AssistTipDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    SetTitle(g_LM().getBy("Tip"));
    for (const char* unused : {"Image_exp_bar", "Image_exp_bg", "Text_exp"}) {
        if (engine::Node* node = td::FindNode(m_uiRoot.get(), unused)) {
            node->setVisible(false);
        }
    }
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!bg) {
        return;
    }
    const engine::Size size = bg->getContentSize();
    td::LabelParams head;
    head.str = g_LM().getBy("a00208");
    head.dimen = engine::Size{350, 0};
    head.align = engine::TextHAlignment::Center;
    auto first = td::CreateLabel2(head);
    first->setPosition(size.width / 2, size.height * 0.68f);
    bg->addChild(first, 1);
    // Copying the heading's parameters gives both texts the same width and alignment; only the
    // string differs.
    td::LabelParams body = head;
    body.str = text;
    auto second = td::CreateLabel2(body);
    second->setName("text");
    second->setPosition(size.width / 2, size.height * 0.48f);
    bg->addChild(second, 1);
    auto yes = td::CreateBtn(td::BtnType::GreenLong);
    yes->setName("Button_yes");
    td::BtnSetTitle(yes.get(), g_LM().getBy("a00009"), 22);
    yes->setPosition(size.width * 0.72f, 50);
    bg->addChild(yes, 1);
    td::BtnAddTouch(yes.get(), [this](engine::ui::Widget*) { Confirm(); });
    auto no = td::CreateBtn(td::BtnType::BlueLong);
    no->setName("Button_no");
    td::BtnSetTitle(no.get(), g_LM().getBy("a00116"), 22);
    no->setPosition(size.width * 0.28f, 50);
    bg->addChild(no, 1);
    // Refusing just closes; the stored callback is never run on this path.
    td::BtnAddTouch(no.get(), [this](engine::ui::Widget*) { close(); });
}

void AssistConfirmDlg::onEnter() {
    BaseDlg::onEnter();
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 1.f / 30);
}

void AssistConfirmDlg::Confirm() {
    // The callback is moved out before it runs, so a second confirmation finds nothing to call.
    // The explicit reset is needed because a moved-from function object is not guaranteed to be
    // empty. The dialog closes afterwards, with or without a callback.
    if (auto callback = std::move(m_callback)) {
        m_callback = nullptr;
        callback();
    }
    close();
}
