/*
 * Lists the player's mail beside the chosen one, and claims, marks read or deletes through the
 * server. The mails live in UserDataManager, and m_items holds one row per mail in the same order,
 * so an index serves for both until the list changes. After the entry animation, or when
 * MAIL_DATA_INITED arrives, GetMailsRequestCallback rebuilds the rows and OnItemClicked fills the
 * content. Replies find their mail by the id in cbData, change the shared data, then redraw. A
 * mail of type 1 is still to be handled; type 0 is done.
 */
#include "app/layers/MainMenuUI/MailBoxDlg.h"

#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/net/ReplyState.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/net/UrlEncode.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "pb/MailProto.pb.h"

#include <algorithm>

namespace {

constexpr const char* kRowName = "mail_";
constexpr float kAwardGap = 6;

engine::ui::Button* button(engine::Node* root, const char* name) {
    return root ? engine::ui::LayoutLoader::find<engine::ui::Button>(*root, name) : nullptr;
}

bool hasAffix(const korvat::MailProto& mail) {
    return !mail.affix().empty();
}

}  // namespace

engine::Ptr<MailBoxDlg> MailBoxDlg::create() {
    return engine::make<MailBoxDlg>();
}

MailBoxDlg::MailBoxDlg() : BaseDlg(255, true) {
    m_uiId = td::UIModule::Mail;
    setName("MailBoxDlg");
    InitUI();
    AddEvents();
}

// A reference to the shared list, not a copy: set_type and erase here change what the rest of the
// program sees, and an erase or a reload invalidates references and indexes into it.
std::vector<korvat::MailProto>& MailBoxDlg::mails() const {
    return UserDataManager::GetInstance()->GetMailsData();
}

const char* MailBoxDlg::IconOf(const korvat::MailProto& mail) {
    // Type 0 wins over attachments: a claimed mail still carries its affix but shows the handled
    // icon.
    if (mail.type() == 0) {
        return kIconHandled;
    }
    return hasAffix(mail) ? kIconAffix : kIconUnread;
}

std::map<int, int> MailBoxDlg::AwardsOf(const std::string& affix) {
    std::map<int, int> awards;
    if (affix.empty()) {
        return awards;
    }
    // Amounts of the same item are added up, so entries of 2 and 3 for one id give a single 5;
    // entries lacking an id or a number are skipped.
    for (const td::ItemEntry& entry : td::ParserItemStr(affix)) {
        if (entry.itemId && entry.num) {
            awards[*entry.itemId] += *entry.num;
        }
    }
    return awards;
}

void MailBoxDlg::InitUI() {
    LoadUI("MailBoxDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle(g_LM().getBy("a00001"));
    // Starts invisible, with the opacity passed on to its children, so that the rows fade in with
    // the panel in PlayEnterAnim.
    if (engine::Node* list = td::FindNode(m_uiRoot.get(), "Panel_bg")) {
        list->setCascadeOpacityEnabled(true);
        list->setOpacity(0);
    }
    if (engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_conBg")) {
        content->setVisible(false);
    }
    td::SetText(m_uiRoot.get(), "Text_2", g_LM().getBy("a00269") + ":");
    td::SetText(m_uiRoot.get(), "Text_3", g_LM().getBy("a00379") + ":");
    td::SetText(m_uiRoot.get(), "Text_4", g_LM().getBy("a00380") + ":");
    if (auto* body =
            dynamic_cast<engine::ui::ScrollView*>(td::FindNode(m_uiRoot.get(), "ScrollView_1"))) {
        body->setBounceEnabled(true);
    }
    if (engine::Node* side = td::FindNode(m_uiRoot.get(), "Panel_bg")) {
        m_list = engine::ui::ListView::create();
        m_list->setName("ListView");
        m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
        const engine::Size& size = side->getContentSize();
        // On a panel 600 high the list is 510 high with its top edge at 590, which leaves 10 free
        // above it and 80 below.
        m_list->setContentSize({kRowWidth, size.height - 90});
        m_list->setAnchorPoint({0.5f, 1});
        m_list->setPosition(size.width / 2, size.height - 10);
        m_list->setItemsMargin(4);
        side->addChild(m_list, 1);
        m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
            if (name == "clicked" && index >= 0) {
                OnItemClicked(index);
            }
        });
    }
    ButtonsUp();
}

void MailBoxDlg::ButtonsUp() {
    const auto longEffect = std::optional<td::ButtonEffectType>(td::ButtonEffectType::Long);
    if (auto* all = button(m_uiRoot.get(), "Button_getAll_2")) {
        td::BtnSetTitle(all, g_LM().getBy("a00007"), 22);
        td::BtnAddTouch(
            all, [this](engine::ui::Widget*) { SendGetAllRewardRequest(); }, 53, longEffect);
        // Off until RefreshAllGetBtn has found something to claim.
        td::EnableButton(all, false);
    }
    if (auto* get = button(m_uiRoot.get(), "Button_get_4")) {
        td::BtnSetTitle(get, g_LM().getBy("a00052"), 22);
        td::BtnAddTouch(
            get,
            [this](engine::ui::Widget*) {
                if (m_selectedId) {
                    SendGetRewardRequest(*m_selectedId, kClaim);
                }
            },
            53, longEffect);
    }
    if (auto* remove = button(m_uiRoot.get(), "Button_dele_4")) {
        td::BtnSetTitle(remove, g_LM().getBy("a00126"), 22);
        td::BtnAddTouch(
            remove,
            [this](engine::ui::Widget*) {
                // The index may be older than the list, which can have been reloaded shorter since
                // the selection.
                if (!m_selectedIndex || *m_selectedIndex >= int(mails().size())) {
                    return;
                }
                const korvat::MailProto& mail = mails()[std::size_t(*m_selectedIndex)];
                // Type 1 mail cannot be deleted: it still has attachments to claim, or its read
                // mark has not been confirmed.
                if (mail.type() == 1) {
                    td::alert(g_LM().getBy("a00345"), true);
                    return;
                }
                SendDeleteRequest(mail.id());
            },
            53, longEffect);
    }
}

void MailBoxDlg::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::GetReward_req,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      GetRewardRequestCallback(reply, cbData);
                  });
    m_replies.Add(td::RequestID::GetAllReward_req,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      GetAllRewardRequestCallback(reply);
                  });
    m_replies.Add(td::RequestID::DeleteMail,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      DeleteRequestCallback(reply, cbData);
                  });
    // The flag keeps a second listener from being added while the first still stands; onExit
    // clears it because the listener leaves with the dialog.
    if (m_list && !m_bForwarding) {
        // A list without mail takes no touch (it is disabled), so they pass through.
        ForwardListTouches(*this, *m_list, ListTouchClaim::WhenAccepted);
        m_bForwarding = true;
    }
    PlayEnterAnim([this] {
        // When an update is flagged, the flag is cleared and the mails are fetched; nothing is
        // drawn here, as the rebuild follows from MAIL_DATA_INITED. Otherwise the mails already
        // held are shown at once.
        if (g_MC().IsModuleUpdate(td::UIModule::Mail)) {
            g_MC().SetModuleUpdate(td::UIModule::Mail, false);
            UserDataManager::GetInstance()->SendGetMailsRequest();
        } else {
            GetMailsRequestCallback();
        }
    });
}

void MailBoxDlg::onExit() {
    m_replies.RemoveAll();
    m_bForwarding = false;
    BaseDlg::onExit();
}

// The callback comes after 0.4 s of delay and 0.2 s of fading, at the moment the 0.6 s light
// movement ends. Without a panel it is called directly, or the mails would not be loaded from here
// at all.
void MailBoxDlg::PlayEnterAnim(std::function<void()> callback) {
    if (engine::Node* light = td::FindNode(m_uiRoot.get(), "Image_btmLight")) {
        light->runAction(engine::EaseBackOut::create(engine::MoveBy::create(0.6f, {0, -530})));
    }
    engine::Node* side = td::FindNode(m_uiRoot.get(), "Panel_bg");
    if (!side) {
        callback();
        return;
    }
    side->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                             engine::FadeIn::create(0.2f),
                                             engine::CallFunc::create(std::move(callback))));
}

void MailBoxDlg::AddEvents() {
    AddCustomEvent(std::string(td::MAIL_DATA_INITED),
                   [this](engine::EventCustom&) { GetMailsRequestCallback(); });
}

// The button state goes first, because initMailList ends by applying m_bAllGetEnable.
void MailBoxDlg::GetMailsRequestCallback() {
    RefreshAllGetBtn();
    initMailList();
}

// Only type 1 mail with attachments counts; unread mail without any does not enable the button.
void MailBoxDlg::RefreshAllGetBtn() {
    m_bAllGetEnable = std::any_of(mails().begin(), mails().end(), [](const auto& mail) {
        return mail.type() == 1 && hasAffix(mail);
    });
    td::EnableButton(button(m_uiRoot.get(), "Button_getAll_2"), m_bAllGetEnable);
}

// Rebuilds the rows from scratch and selects the first, so the earlier selection is lost. That
// selection runs OnItemClicked in full and can therefore send a read request for the first mail.
void MailBoxDlg::initMailList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    m_items.clear();
    for (const korvat::MailProto& mail : mails()) {
        auto item = CreateItem(mail);
        item->setName(kRowName + std::to_string(m_items.size() + 1));
        m_items.push_back(item);
        m_list->pushBackCustomItem(item);
    }
    m_list->refreshView();
    m_list->jumpToItem(0);
    // The frame was a child of a removed row; cleared so that OnItemClicked does not try to detach
    // it again.
    m_selectFrame = nullptr;
    m_bHaveMail = !m_items.empty();
    m_list->setEnabled(m_bHaveMail);
    if (m_bHaveMail) {
        OnItemClicked(0);
    } else {
        m_selectedIndex.reset();
        m_selectedId.reset();
        if (engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_conBg")) {
            content->setVisible(false);
        }
    }
    td::EnableButton(button(m_uiRoot.get(), "Button_getAll_2"), m_bAllGetEnable);
}

engine::Ptr<engine::ui::Widget> MailBoxDlg::CreateItem(const korvat::MailProto& mail) {
    auto item = engine::ui::Layout::create();
    item->setContentSize({kRowWidth, kRowHeight});
    auto frame = engine::ui::ImageView::create(kRowFrame);
    frame->setScale9Enabled(true);
    frame->setCapInsets({10, 10, 4, 4});
    frame->setContentSize({kRowWidth, kRowHeight});
    frame->setPosition(kRowWidth / 2, kRowHeight / 2);
    item->addChild(frame, 0);
    auto icon = engine::Sprite::create(IconOf(mail));
    icon->setName("icon");
    icon->setPosition(45, kRowHeight / 2);
    item->addChild(icon, 1);
    auto title = td::CreateLabel(g_LM().getBy("a00418") + mail.title(), td::WHITE, 20);
    title->setName("title");
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(90, kRowHeight * 0.66f);
    item->addChild(title, 1);
    auto date = td::CreateLabel(td::timeStampToStr(double(mail.time())), td::GRAY, 18);
    date->setName("date");
    date->setAnchorPoint({0, 0.5f});
    date->setPosition(90, kRowHeight * 0.3f);
    item->addChild(date, 1);
    return item;
}

void MailBoxDlg::OnItemClicked(int index) {
    if (index < 0 || index >= int(mails().size()) || index >= int(m_items.size())) {
        return;
    }
    engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_conBg");
    if (content) {
        content->setVisible(true);
    }
    const korvat::MailProto& mail = mails()[std::size_t(index)];
    m_selectedIndex = index;
    m_selectedId = mail.id();

    if (m_selectFrame) {
        m_selectFrame->removeFromParent();
    }
    auto frame = engine::ui::ImageView::create(kSelectFrame);
    frame->setScale9Enabled(true);
    frame->setCapInsets({10, 10, 4, 4});
    frame->setContentSize({kRowWidth, kRowHeight});
    frame->setPosition(kRowWidth / 2, kRowHeight / 2);
    frame->setName("selected");
    m_items[std::size_t(index)]->addChild(frame, 2);
    m_selectFrame = frame;

    td::SetText(m_uiRoot.get(), "Text_sender", mail.fname());
    td::SetText(m_uiRoot.get(), "Text_time", td::timeStampToStr(double(mail.time())));

    if (auto* body =
            dynamic_cast<engine::ui::ScrollView*>(td::FindNode(m_uiRoot.get(), "ScrollView_1"))) {
        if (m_bodyLabel) {
            m_bodyLabel->removeFromParent();
        }
        td::LabelParams text;
        // The text arrives form-encoded. Decoding can yield bytes that are not valid UTF-8, so
        // ValidUtf8 comes after it, not before.
        text.str = td::ValidUtf8(engine::formDecode(mail.content()));
        text.size = kBodyFontSize;
        text.dimen = engine::Size{kBodyWidth, 0};
        text.align = engine::TextHAlignment::Left;
        text.valign = engine::TextVAlignment::Top;
        m_bodyLabel = td::CreateLabel2(text);
        m_bodyLabel->setName("body");
        // The container is at least as high as the view, so short text still hangs from the top: a
        // 150 high label in a 400 high view gets a container of 400 and starts at y 400; a 900
        // high label gets 900 and scrolls.
        const float height =
            std::max(body->getContentSize().height, m_bodyLabel->getContentSize().height);
        body->setInnerContainerSize({kBodyWidth, height});
        m_bodyLabel->setAnchorPoint({0, 1});
        m_bodyLabel->setPosition(0, height);
        body->getInnerContainer()->addChild(m_bodyLabel);
        body->jumpToTop();
    }

    // Three cases: type 1 with attachments shows the claim button and awards; type 1 without them
    // is reported as read; type 0 only hides the claim part.
    const bool showAward = hasAffix(mail) && mail.type() == 1;
    for (const char* name : {"Button_get_4", "Text_4", "Panel_award"}) {
        if (engine::Node* node = td::FindNode(m_uiRoot.get(), name)) {
            node->setVisible(showAward);
        }
    }
    if (showAward) {
        CreateAwards(mail.affix());
    } else if (!hasAffix(mail) && mail.type() == 1) {
        // Showing a mail without attachments marks it read.
        SendGetRewardRequest(mail.id(), kRead);
    }
}

void MailBoxDlg::CreateAwards(const std::string& affix) {
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_award");
    if (!panel) {
        return;
    }
    panel->removeAllChildren();
    float x = 0;
    int k = 0;
    for (const td::ItemEntry& entry : td::ParserItemStr(affix)) {
        // Here entries are not merged as in AwardsOf: two entries of one item give two tiles.
        // Skipped entries use up neither a number nor space.
        if (!entry.itemId || !entry.num) {
            continue;
        }
        ++k;
        auto frame = engine::Sprite::create(kAwardFrame);
        frame->setName("award_" + std::to_string(k));
        frame->setScale(kAwardScale);
        const engine::Size size = frame->getContentSize();
        frame->setAnchorPoint({0, 0.5f});
        frame->setPosition(x, panel->getContentSize().height / 2);
        panel->addChild(frame);
        // The tiles are anchored at their left edge: at a scaled width of 80 they start at 0, 86
        // and 172.
        x += size.width * kAwardScale + kAwardGap;
        auto icon = td::CreateItemIcon(*entry.itemId, true);
        icon->setName("icon");
        icon->setPosition(size.width / 2, size.height * 0.6f);
        frame->addChild(icon, 1);
        auto count = td::CreateLabel("x" + std::to_string(*entry.num), td::WHITE, 24);
        count->setName("count");
        count->setPosition(size.width / 2, size.height * 0.14f);
        frame->addChild(count, 2);
    }
}

// With an index it shows that mail's attachments, without one those of each mail not yet of type
// 0, one popup per mail. It must therefore run before the types are set to 0, or the second form
// would find nothing.
void MailBoxDlg::ShowReward(std::optional<int> index) {
    bool heroCard = false;
    auto show = [&heroCard](const korvat::MailProto& mail) {
        if (!hasAffix(mail)) {
            return;
        }
        const std::vector<td::ItemEntry> raw = td::ParseItemList(mail.affix());
        heroCard = heroCard || std::any_of(raw.begin(), raw.end(), [](const td::ItemEntry& entry) {
                       return entry.itemId == 1;
                   });
        InformationManager::GetInstance()->ShowInfoDlg(
            {td::ShowInfo::Item, AwardsOf(mail.affix())});
    };
    if (index) {
        if (*index >= 0 && *index < int(mails().size())) {
            show(mails()[std::size_t(*index)]);
        }
    } else {
        for (const korvat::MailProto& mail : mails()) {
            if (mail.type() != 0) {
                show(mail);
            }
        }
    }
    // An entry with item id 1 makes the heroes and skills be fetched again; the flag collects this
    // over the mails, so both requests go out once.
    if (heroCard) {
        UserDataManager::GetInstance()->SendGetHeroRequest();
        UserDataManager::GetInstance()->SendGetSkillsRequest();
    }
}

void MailBoxDlg::refreshMailAllGetted() {
    for (korvat::MailProto& mail : mails()) {
        if (mail.type() == 1 && mail.has_affix()) {
            mail.set_type(0);
        }
    }
    RefreshAllGetBtn();
    initMailList();
}

// Replies are matched by id because the list can be reloaded or shortened while a request is out.
std::optional<int> MailBoxDlg::IndexOf(std::int64_t id) const {
    for (std::size_t i = 0; i < mails().size(); ++i) {
        if (mails()[i].id() == id) {
            return int(i);
        }
    }
    return std::nullopt;
}

void MailBoxDlg::SendGetRewardRequest(std::int64_t id, int type) {
    auto request = std::make_shared<korvat::GetRewardRequest>();
    request->set_id(id);
    request->set_type(type);
    // Comes back with the reply, so the callback knows which mail and which purpose it answers
    // even if another mail has been selected meanwhile.
    engine::Value cbData = engine::Value::table();
    cbData.set("id", engine::Value(id));
    cbData.set("type", engine::Value(type));
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetReward_req, request, cbData});
}

void MailBoxDlg::GetRewardRequestCallback(const google::protobuf::Message& reply,
                                          const engine::Value& cbData) {
    if (!td::IsReplySuccess(reply)) {
        td::alertDebug("领取失败");
        return;
    }
    const std::int64_t id = cbData.get("id").asInt(-1);
    const std::optional<int> index = IndexOf(id);
    if (!index) {
        return;
    }
    if (cbData.get("type").asInt() == kClaim) {
        ShowReward(index);
    }
    mails()[std::size_t(*index)].set_type(0);
    if (*index < int(m_items.size())) {
        if (auto* icon = dynamic_cast<engine::Sprite*>(
                m_items[std::size_t(*index)]->getChildByName("icon"))) {
            icon->setTexture(kIconHandled);
        }
    }
    RefreshAllGetBtn();
    // Redraws the chosen mail so the claim part disappears. If it is the mail just handled, its
    // type is now 0 and no further read request goes out, which ends the cycle.
    if (m_selectedIndex) {
        OnItemClicked(*m_selectedIndex);
    }
}

void MailBoxDlg::SendGetAllRewardRequest() {
    if (!m_bAllGetEnable) {
        return;
    }
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetAllReward_req, nullptr, {}});
}

void MailBoxDlg::GetAllRewardRequestCallback(const google::protobuf::Message& reply) {
    if (!td::IsReplySuccess(reply)) {
        td::alertDebug("领取失败");
        return;
    }
    td::alertDebug("全部领取成功");
    // Before the loop below, since ShowReward passes over type 0 mail.
    ShowReward(std::nullopt);
    for (korvat::MailProto& mail : mails()) {
        mail.set_type(0);
    }
    RefreshAllGetBtn();
    initMailList();
}

void MailBoxDlg::SendDeleteRequest(std::int64_t id) {
    auto request = std::make_shared<korvat::DeleteMailRequest>();
    request->add_id(id);
    engine::Value ids = engine::Value::table();
    ids.push(engine::Value(id));
    engine::Value cbData = engine::Value::table();
    cbData.set("id", std::move(ids));
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::DeleteMail, request, cbData});
}

void MailBoxDlg::DeleteRequestCallback(const google::protobuf::Message& reply,
                                       const engine::Value& cbData) {
    if (!td::IsReplySuccess(reply)) {
        td::alertDebug("删除失败");
        return;
    }
    std::vector<korvat::MailProto>& list = mails();
    const engine::Value& ids = cbData.get("id");
    // The table counts from 1, as SendDeleteRequest filled it with push.
    for (int64_t k = 1; k <= ids.length(); ++k) {
        const std::int64_t id = ids.get(k).asInt(-1);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->id() == id) {
                // The base of a reverse iterator points one element further on, so next(it) is
                // needed to erase the match: with `it` at element 3, it.base() is at 4 and
                // next(it).base() at 3. The erase invalidates the iterators, hence the break.
                list.erase(std::next(it).base());
                break;
            }
        }
    }
    // The claim-all state needs no refresh: the delete button refuses type 1 mail, and only that
    // counts for it. The selection returns to the first mail.
    initMailList();
}
