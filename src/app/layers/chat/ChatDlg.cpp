/*
 * Shows the chat as a collapsed strip that opens into a dialog with world, guild and private tabs,
 * each with its own scroll list. Stored records, new ones and the player's own all pass through
 * appendContent(), where makeMessage() turns a record into markup and CreateMsgContent() wraps it
 * in a line that remembers its record. Touching a name on such a line opens a private chat with
 * that record's sender. showOrHideDlg() drives the Hide, Animation and Show states, which decide
 * how touches are taken. Between onEnter() and onExit() the dialog is registered with ChatManager
 * and polls for the current channel.
 */
#include "app/layers/chat/ChatDlg.h"

#include "app/GuildDataManager.h"
#include "app/ModuleControl.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/ChatScrollView.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextField.h"
#include "native/RichLabel.h"

#include <cmath>

namespace {

using native::RichLabel;

// Names the poll timer; startSchedule() and stopSchedule() must use the same key.
constexpr const char* kPollKey = "chatPoll";
/// The tabs left to right: world, guild, private.
constexpr std::array<ChannelType, 3> kTabChannels{ChannelType::World, ChannelType::Guild,
                                                  ChannelType::Friend};
/// The tabs' texts, by the text table.
constexpr std::array<const char*, 3> kTabTexts{"a00423", "a00424", "a00425"};
/// The system sender's tag and the brackets round a player's name, by the text table.
constexpr const char* kSystemTag = "a00426";
constexpr const char* kNameBrackets = "a00427";

/// A chat line: the label of one record and the record it shows.
class ChatLine : public engine::ui::Layout {
public:
    // Stays empty for the greeting line of the world list, which stands for no record.
    engine::Value record;
};

/// At most `limit` characters of `text`, read as UTF-8 (broken bytes replaced).
std::string shown(const std::string& text, std::size_t limit) {
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted. The cut
    // falls at the start of the character after the limit, never inside one: with limit 3, "añbc"
    // becomes "añb…", while "añb" is returned whole. The ellipsis comes on top of the limit.
    const std::string valid = td::ValidUtf8(text);
    std::size_t chars = 0;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        if ((static_cast<unsigned char>(valid[i]) & 0xC0) != 0x80 && chars++ == limit) {
            return valid.substr(0, i) + "…";
        }
    }
    return valid;
}

std::string plain(const std::string& text, std::size_t limit) {
    // Cut first, escape second: the other way round, the cut could split an escape sequence, and
    // the escapes would count towards the limit.
    return RichLabel::Escape(shown(text, limit));
}

std::string nameOf(const engine::Value& record) {
    return plain(record.get("uname").asString(), ChatDlg::kShownNameChars);
}

std::string textOf(const engine::Value& record) {
    return plain(record.get("messages").asString(), ChatDlg::kShownMessageChars);
}

/// The record's name in the brackets of the game's language.
std::string bracketedName(const engine::Value& record) {
    // The bracket text and the name are each escaped once before they are joined; escaping the
    // result would escape the name twice.
    return td::FormatText(RichLabel::Escape(g_LM().getBy(kNameBrackets)), {nameOf(record)});
}

/// A channel number as the dialog takes it: anything but friend and guild is the world.
ChannelType channelOf(int channel) {
    if (channel == static_cast<int>(ChannelType::Friend)) {
        return ChannelType::Friend;
    }
    if (channel == static_cast<int>(ChannelType::Guild)) {
        return ChannelType::Guild;
    }
    return ChannelType::World;
}

// No value means the player has no guild. Callers ask each time they need it, because membership
// can change while the dialog is open.
std::optional<std::int64_t> guildId() {
    const GuildData* guild = GuildDataManager::GetInstance()->GetGuildData();
    return guild ? std::optional<std::int64_t>(guild->proto.id()) : std::nullopt;
}

}  // namespace

namespace td {

std::vector<std::string> GetSysMsg(int, const std::string& msg) {
    // The type is not used. Outside Chinese, "Tom|won|a sword" gives "Tom ", "won " and "a sword".
    // No space is added next to an empty piece or where one side already has one.
    std::vector<std::string> pieces = SplitText(msg, "|");
    // Chinese runs its words together; other languages keep a space between the pieces.
    if (g_LM().Language != LanguageManager::LanguageType::Chinese) {
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            if (!pieces[i].empty() && pieces[i].back() != ' ' && !pieces[i + 1].empty() &&
                pieces[i + 1].front() != ' ') {
                pieces[i] += ' ';
            }
        }
    }
    return pieces;
}

}  // namespace td

engine::Ptr<ChatDlg> ChatDlg::create(std::optional<ChannelType> channel) {
    return engine::make<ChatDlg>(channel);
}

ChatDlg::ChatDlg(std::optional<ChannelType> channel) {
    setName("ChatDlg");
    ChatManager::GetInstance();
    m_cur_Channel = channel.value_or(ChannelType::World);
    // Has to be set before InitUI(), because CreateTabs() picks the first selected tab from it.
    m_initChannel = m_cur_Channel;
    InitUI();
}

// Gives null for a name the layout lacks; the users of these nodes test for that, so a layout
// without some of them still loads.
engine::Node* ChatDlg::find(const std::string& name) const {
    return td::FindNode(m_root.get(), name);
}

void ChatDlg::InitUI() {
    m_root = LoadScreenLayout("ChatDlg");
    addChild(m_root, 1);
    td::SetAutoScale(m_root.get(), td::UIPosHorizontal::Left, td::UIPosVertical::Bottom);
    m_panel = find("Panel_bg");
    m_bg = find("Image_bg");
    m_inputBg = find("Image_bg_input");
    m_tabPanel = find("Panel_tab");
    m_mini = find("Panel_scroll_mini");
    m_scroll = find("Panel_scroll");
    m_sendBtn = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_root, "Button_input");
    m_showBtn = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_root, "Button_show");
    if (m_bg) {
        // Only the height is collapsed. The state starts out matching this, with tabs and lists
        // hidden, and showOrHideDlg() animates the same scale.
        m_bg->setScale(1.f, kCollapsedScale);
    }
    if (m_tabPanel) {
        m_tabPanel->setVisible(false);
    }
    if (m_scroll) {
        m_scroll->setVisible(false);
    }

    m_input = engine::ui::TextField::create(g_LM().getBy("a00097"), kFont, 20);
    m_input->setName("TextField_input");
    m_input->setMaxLength(kMaxInput);
    // The whole 240 x 45 takes the tap; the text stands in the middle of the strip.
    const float textHeight = std::min(m_input->getContentSize().height, 45.f);
    m_input->setContentSize({240, textHeight});
    m_input->setAnchorPoint({0.f, 0.f});
    if (m_inputBg && m_panel) {
        const engine::Rect strip = m_inputBg->getBoundingBox();
        // The strip's box is in its parent's space. The field's anchor is its lower-left corner,
        // so half its height is taken off the strip's middle.
        m_input->setPosition(strip.getMinX() + 8, strip.getMidY() - textHeight / 2);
    }
    (m_panel ? m_panel : m_root.get())->addChild(m_input, 5);
    td::BtnAddTouch(m_sendBtn, [this](engine::ui::Widget*) { OnSendBtnClicked(); });
    td::BtnAddTouch(m_showBtn, [this](engine::ui::Widget*) { showOrHideDlg(); });
    // Needs the text field and the send button to exist already, so it comes after both are set
    // up.
    setInputEnabled(false);

    // The lists come before the tabs, because a tab's callback, changeChannel(), shows and hides
    // lists.
    CreateContentViews();
    CreateTabs();
}

// Sending is tied to the field: collapsed, the button is off, the field is hidden and the keyboard
// is released.
void ChatDlg::setInputEnabled(bool enabled) {
    m_input->setEnabled(enabled);
    // Collapsed, the strip shows the newest line in its place.
    m_input->setVisible(enabled);
    if (!enabled) {
        m_input->detachWithIME();
    }
    if (m_sendBtn) {
        m_sendBtn->setEnabled(enabled);
    }
}

void ChatDlg::CreateContentViews() {
    // The fallback size serves a layout without the scroll panel. Each channel has its own list
    // with the same limit on its lines, so a busy channel doesn't push out another's.
    const engine::Size size = m_scroll ? m_scroll->getContentSize() : engine::Size{420, 300};
    for (ChannelType channel : kTabChannels) {
        auto view = ChatScrollView::Create(m_scroll, size, {size.width / 2, 0},
                                           ChatManager::MAX_MSG_CNT);
        view->setName("ScrollView_" + std::to_string(static_cast<int>(channel)));
        view->setVisible(false);
        m_vContentViews[channel] = view;
    }
    appendWorldInitStr();
}

void ChatDlg::CreateTabs() {
    std::vector<TabButtonEntry> entries;
    for (std::size_t i = 0; i < kTabChannels.size(); ++i) {
        auto tab = engine::ui::ImageView::create(kTabNormal);
        tab->setName("Image_tab" + std::to_string(i + 1));
        if (m_tabPanel) {
            const engine::Size panel = m_tabPanel->getContentSize();
            // The tabs' centres lie at 60, 175 and 290.
            tab->setPosition(60 + 115 * static_cast<float>(i), panel.height / 2);
            m_tabPanel->addChild(tab);
        }
        m_vTabs[i] = tab.get();
        TabButtonEntry entry;
        entry.tab = tab.get();
        entry.text = g_LM().getBy(kTabTexts[i]);
        entry.normalImageFile = kTabNormal;
        entry.highImageFile = kTabSelected;
        // The index handed on is counted from 1. When changeChannel() returns false, for guild
        // without a guild, the current channel has not changed.
        entry.callfunc = [this](int index) -> std::optional<bool> { return changeChannel(index); };
        entries.push_back(std::move(entry));
    }
    TabButtonInfo info;
    info.textSize = 18;
    info.autoSelectIndex = GetTabIndex(m_initChannel);
    m_TabButton = TabButton::create(std::move(entries), info);
}

engine::ui::ImageView* ChatDlg::GetTab(int index) const {
    // Tabs are counted from 1, the array from 0. Other numbers give null.
    return index >= 1 && index <= 3 ? m_vTabs[static_cast<std::size_t>(index - 1)] : nullptr;
}

ChatScrollView* ChatDlg::GetList(ChannelType channel) const {
    auto found = m_vContentViews.find(channel);
    return found == m_vContentViews.end() ? nullptr : found->second.get();
}

engine::ui::Widget* ChatDlg::GetBg() const {
    // Returns the show button, not the background image in m_bg.
    return m_showBtn;
}

// Must stay the inverse of the mapping in changeChannel(): 1 world, 2 guild, 3 private.
int ChatDlg::GetTabIndex(ChannelType channel) {
    switch (channel) {
        case ChannelType::Friend:
            return 3;
        case ChannelType::Guild:
            return 2;
        default:
            return 1;
    }
}

void ChatDlg::onEnter() {
    engine::Layer::onEnter();
    ChatManager::GetInstance()->setChatDlg(this);
    // The records stored before this entry: a poll answered within the delay reaches the
    // lists by itself and must not come twice.
    m_storedAtEntry = ChatManager::GetInstance()->getMsgData();
    scheduleOnce([this] { initMsgs(); }, 0.1f, "initMsgs");
    AddEvent();
    // Asks the server at once, while the stored records are appended 0.1 s later by initMsgs().
    startSchedule();
}

void ChatDlg::onExit() {
    // Undoes onEnter(): the poll stops and the manager lets go of its pointer to this dialog
    // before the node leaves the scene.
    stopSchedule();
    ChatManager::GetInstance()->setChatDlg(nullptr);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    engine::Layer::onExit();
}

void ChatDlg::AddEvent() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        const engine::Vec2 point = touch.getLocation();
        // Collapsed, only a touch on the input strip is claimed and opens the dialog; the rest
        // goes on to what lies below.
        if (m_dlgState == DlgState::Hide) {
            if (m_inputBg && td::IsWorldPointInNode(*m_inputBg, point)) {
                showOrHideDlg();
                return true;
            }
            return false;
        }
        if (m_dlgState == DlgState::Show) {
            // Open, every touch that gets here is claimed, and one outside the panel also closes
            // the dialog. During the animation none is claimed.
            if (!m_panel || !td::IsWorldPointInNode(*m_panel, point)) {
                showOrHideDlg();
            }
            return true;
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void ChatDlg::showOrHideDlg() {
    // Calls during the animation are dropped, so two scale actions can't run against each other.
    // Only the callbacks at the end of the actions leave the Animation state.
    if (m_dlgState == DlgState::Animation || !m_bg) {
        return;
    }
    if (m_dlgState == DlgState::Hide) {
        m_dlgState = DlgState::Animation;
        td::ShowRP(m_showBtn, false);
        m_bg->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kAnimSeconds, 1.f, 1.f), engine::CallFunc::create([this] {
                // The contents appear only once the background has its full height. Closing goes
                // the other way: tabs and list are hidden first, then the background shrinks.
                m_isShow = true;
                m_dlgState = DlgState::Show;
                g_MC().AddShowingModule(td::UIModule::Chat);
                setInputEnabled(true);
                if (m_tabPanel) {
                    m_tabPanel->setVisible(true);
                }
                // The channel is looked up when the animation ends, so a change made meanwhile
                // shows the right list.
                if (ChatScrollView* list = GetList(m_cur_Channel)) {
                    list->setVisible(true);
                }
                if (m_scroll) {
                    m_scroll->setVisible(true);
                }
                // The newest line kept on the strip would otherwise stay behind the input field
                // that now takes its place.
                if (m_mini) {
                    m_mini->removeAllChildren();
                }
            })));
        return;
    }
    m_dlgState = DlgState::Animation;
    if (m_tabPanel) {
        m_tabPanel->setVisible(false);
    }
    if (ChatScrollView* list = GetList(m_cur_Channel)) {
        list->setVisible(false);
    }
    if (m_scroll) {
        m_scroll->setVisible(false);
    }
    m_bg->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kAnimSeconds, 1.f, kCollapsedScale),
        engine::CallFunc::create([this] {
            m_isShow = false;
            m_dlgState = DlgState::Hide;
            // Balances the AddShowingModule() call made on opening.
            g_MC().CloseModule(td::UIModule::Chat);
            setInputEnabled(false);
        })));
}

bool ChatDlg::changeChannel(int tab) {
    ChannelType next = ChannelType::World;
    if (tab == 3) {
        next = ChannelType::Friend;
    } else if (tab == 2) {
        // The check stands before any change, so a refusal leaves channel, list and private
        // partner as they were.
        if (!guildId()) {
            td::alert(g_LM().getBy("a00327"), true);
            return false;
        }
        next = ChannelType::Guild;
    }
    // Choosing the current channel again keeps the input hint and, in the private channel, the
    // chosen partner.
    if (next == m_cur_Channel) {
        return true;
    }
    if (ChatScrollView* old = GetList(m_cur_Channel)) {
        old->setVisible(false);
    }
    m_cur_Channel = next;
    if (ChatScrollView* list = GetList(m_cur_Channel)) {
        // While the dialog is collapsed the new list stays hidden; showOrHideDlg() shows it on
        // opening.
        list->setVisible(m_isShow);
    }
    // Leaving the private channel forgets the partner, so coming back by the tab needs a new
    // choice before checkCanSend() lets a message through.
    if (next != ChannelType::Friend) {
        m_curMsgData = engine::Value();
        m_input->setPlaceHolder(g_LM().getBy("a00097"));
    }
    // Takes off the mark that SetChannelUpdate() set while the channel was in the background.
    td::ShowRP(GetTab(GetTabIndex(next)), false);
    return true;
}

bool ChatDlg::checkCanSend() {
    // A table in m_curMsgData means that a partner was chosen; OpenPrivateChat() puts the touched
    // record there. An empty text is refused without a message.
    if (m_cur_Channel == ChannelType::Friend && !m_curMsgData.isTable()) {
        td::alertDebug("请先选择聊天对象");
        return false;
    }
    return !m_input->getString().empty();
}

void ChatDlg::OnSendBtnClicked() {
    if (!checkCanSend()) {
        return;
    }
    const std::string text = m_input->getString();
    ChatManager* store = ChatManager::GetInstance();
    engine::Value fields = engine::Value::table();
    fields.set("type", static_cast<int>(m_cur_Channel));
    fields.set("messages", text);
    engine::Value record;
    if (m_cur_Channel == ChannelType::Friend) {
        // The partner is the sender of the touched record, so that record's uid becomes the
        // receiver.
        fields.set("fid", m_curMsgData.get("uid"));
        record = store->createSelfMsgData(text, m_curMsgData.get("uname").asString());
    } else {
        if (m_cur_Channel == ChannelType::Guild) {
            const std::optional<std::int64_t> guild = guildId();
            // Leaves before anything is shown, stored or sent, and the typed text stays in the
            // field.
            if (!guild) {
                td::alertDebug("没有军团");
                return;
            }
            fields.set("familyId", *guild);
        }
        record = store->createSelfMsgData(text);
    }
    // The player's own line is shown and stored before the request goes out, without waiting for
    // an answer. The request carries the text as typed; cutting and escaping happen only for
    // display.
    appendContent(record, static_cast<int>(m_cur_Channel));
    store->addSelfMsg(static_cast<int>(m_cur_Channel), record);
    store->sendChatMsgRequest(fields);
    m_input->setString("");
}

void ChatDlg::appendContent(const engine::Value& data, int channelType) {
    // Anything that isn't a table becomes an empty one, so the getters further on always have a
    // table to read.
    const engine::Value record = data.isTable() ? data : engine::Value::table();
    const ChannelType channel = channelOf(channelType);
    if (ChatScrollView* list = GetList(channel)) {
        list->append(CreateMsgContent(record, channel));
    }
    // The strip needs a line of its own, because a node can have only one parent and the first
    // line belongs to the list. The old one is removed first, so the strip holds only the newest.
    if (m_dlgState == DlgState::Hide && m_mini) {
        m_mini->removeAllChildren();
        engine::Ptr<engine::Node> line = CreateMsgContent(record, channel);
        // A tall line (an emblem, two rows) shrinks to the strip.
        const float room = m_mini->getContentSize().height;
        // The 15 that CreateMsgContent() adds for spacing doesn't count. Text 48 high in a strip
        // of 32 is scaled by 32 / 48, about 0.67; a line that fits keeps scale 1.
        const float tall = line->getContentSize().height - 15;
        line->setScale(tall > room ? room / tall : 1.f);
        line->setAnchorPoint({0.f, 0.f});
        line->setPosition(0, 0);
        m_mini->addChild(line);
    }
}

engine::Ptr<engine::Node> ChatDlg::CreateMsgContent(const engine::Value& record,
                                                    ChannelType channel) {
    auto label = RichLabel::create(makeMessage(record, channel), {kLineWidth, 0}, 0, 1);
    // The label's callback holds a bare pointer to the dialog, so it first checks through the weak
    // one that the dialog still exists.
    engine::WeakPtr<engine::Node> self = getPtr();
    label->setTouchDelegat(native::RichEventDelegate::create(
        [this, self](const std::string& eventType, engine::Node* sender) {
            if (self.lock()) {
                onTouchEvent(eventType, sender);
            }
        }));
    const engine::Size size = label->getContentSize();
    auto line = engine::make<ChatLine>();
    // onTouchEvent() reads the record from here to learn whose name was touched.
    line->record = record;
    line->setContentSize({size.width, size.height + 15});
    label->setAnchorPoint({0.f, 1.f});
    // The label hangs from the top of the line, which leaves the extra 15 free beneath the text.
    // The separator lies on the top edge.
    label->setPosition(0, size.height + 15);
    line->addChild(label, 1);
    auto separator = engine::Sprite::create(kSeparator);
    separator->setAnchorPoint({0.f, 0.f});
    separator->setPosition(0, size.height + 15);
    // Held to at least 1 so that an image without width can't cause a division by zero. A 200 wide
    // image under a 420 wide label is stretched by 2.1.
    const float width = std::max(1.f, separator->getContentSize().width);
    separator->setScale(std::max(1.f, size.width) / width, 1.f);
    line->addChild(separator);
    return line;
}

void ChatDlg::appendWorldInitStr() {
    auto label =
        RichLabel::create("#color[0x66eeff]#size[20]" + g_LM().getBy("a00042"), {0, 0}, 1, 1);
    ChatScrollView* world = GetList(ChannelType::World);
    if (!world) {
        return;
    }
    // This line gets no record and no touch delegate, so a touch on the greeting opens no chat.
    auto line = engine::make<ChatLine>();
    line->setContentSize({world->getContentSize().width - ChatScrollView::kLeftMargin,
                          label->getContentSize().height});
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(0, 0);
    line->addChild(label);
    world->append(line);
}

// A sender id that is a whole number below 100 marks a system message, and the id is its type.
// Both 7 and "7" give 7; 7.5, 100, a text that isn't a number and a missing id give nothing.
std::optional<int> ChatDlg::SystemType(const engine::Value& record) {
    const engine::Value& uid = record.get("uid");
    std::optional<double> number;
    if (uid.isNumber()) {
        number = uid.asNumber();
    } else if (uid.isString()) {
        number = td::ParseNumber(uid.asString());
    }
    if (!number || *number >= 100 || std::floor(*number) != *number) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::string ChatDlg::makeNameStr_inFriend(const engine::Value& record) {
    // For the player's own line the name is the partner's, as createSelfMsgData() was given it, so
    // the texts around it differ from those of a received line. Only a received name is wrapped in
    // #b# and #e#, which makes it touchable.
    if (record.get("isSelfSend").asBool()) {
        return "#color[0x8aff66]#size[16]" + RichLabel::Escape(g_LM().getBy("a00043")) +
               bracketedName(record) + RichLabel::Escape(g_LM().getBy("a00044"));
    }
    return "#b##color[0xffffff]#size[16]" + bracketedName(record) + "#e#" +
           RichLabel::Escape(g_LM().getBy("a00045"));
}

std::string ChatDlg::makeNameStr_inWorld(const engine::Value& record) {
    // The player's own name comes without #b# and #e#, so touching it can't open a private chat
    // with oneself.
    if (record.get("isSelfSend").asBool()) {
        return "#color[0x8aff66]#size[16]" + bracketedName(record);
    }
    if (SystemType(record)) {
        return "#color[0xff0000]#size[16]" + RichLabel::Escape(g_LM().getBy(kSystemTag));
    }
    return "#b##color[0xffffff]#size[16]" + bracketedName(record) + "#e#";
}

std::string ChatDlg::MakeSystemMessage(int type, const std::string& text) {
    std::string markup;
    int index = 0;
    for (const std::string& piece : td::GetSysMsg(type, text)) {
        // Colours alternate by position: pieces 0, 2, 4 are light blue and 1, 3, 5 yellow, so a
        // sender highlights words by putting them between bars. Each piece is escaped by itself,
        // after the split, and the colour codes are added unescaped.
        markup += (index++ % 2 == 0 ? "#color[0x66eeff]#size[16]" : "#color[0xfff153]#size[16]") +
                  plain(piece, kShownMessageChars);
    }
    return markup;
}

std::string ChatDlg::makeMessage(const engine::Value& record, ChannelType channel) {
    // The player's own records are never taken for system messages, whatever their uid.
    const std::optional<int> system =
        record.get("isSelfSend").asBool() ? std::nullopt : SystemType(record);
    if (system) {
        // A system line has no emblem and no touchable name, in any channel.
        return "#color[0xff0000]#size[16]" + RichLabel::Escape(g_LM().getBy(kSystemTag)) + ": " +
               MakeSystemMessage(*system, shown(record.get("messages").asString(),
                                                kShownMessageChars));
    }
    const std::string name =
        channel == ChannelType::Friend ? makeNameStr_inFriend(record) : makeNameStr_inWorld(record);
    std::string emblem;
    // A missing or non-numeric reputation counts as 0. If no rank is found for the value, the line
    // simply has no emblem.
    const double reputation = record.get("reputation").isNumber() ? record.get("reputation").asNumber() : 0;
    if (const HonorInfo* rank = WardenInfoManager::GetInstance()->GetHonorInfoByRepu(reputation)) {
        emblem = "#image[" + RichLabel::Escape(rank->image + std::string(td::PNG_Suffix)) + ", 0.5]";
    }
    // textOf() has escaped the message already; the codes for emblem and colour must stay outside
    // that escaping to take effect.
    return emblem + name + ": " + "#color[0x66eeff]#size[16]" + textOf(record);
}

void ChatDlg::onTouchEvent(const std::string& eventType, engine::Node* sender) {
    if (eventType != RichLabel::kTouchOn || !sender || !sender->getParent()) {
        return;
    }
    // The sender is a piece inside the label: its parent is the label and the parent of that is
    // the line. On a different structure the cast gives null and the touch is ignored.
    auto* line = dynamic_cast<ChatLine*>(sender->getParent()->getParent());
    if (!line) {
        return;
    }
    // The timer keeps the record itself, not the line, which may have left the list by the time it
    // fires.
    engine::Value record = line->record;
    scheduleOnce([this, record] { OpenPrivateChat(record); }, 0.1f, "privateChat");
}

void ChatDlg::OpenPrivateChat(const engine::Value& record) {
    // Set before changeChannel(3), which keeps the partner when it goes to the private channel.
    // The hint is cut but not escaped, because the text field doesn't read markup.
    m_curMsgData = record;
    m_input->setPlaceHolder(g_LM().getBy("a00043") +
                            shown(record.get("uname").asString(), kShownNameChars) +
                            g_LM().getBy("a00044"));
    changeChannel(3);
    if (m_TabButton) {
        // The channel was changed directly and not by a tap on a tab, so the tab row has to be
        // told to select the third.
        m_TabButton->changeCount(3);
    }
}

void ChatDlg::SetChannelUpdate(ChannelType channel) {
    // The channel on view needs no mark. The others keep theirs until changeChannel() switches to
    // them.
    if (channel != m_cur_Channel) {
        td::ShowRP(GetTab(GetTabIndex(channel)), true);
    }
}

void ChatDlg::startSchedule() {
    // Stopping first means that a repeated start leaves a single poll running.
    stopSchedule();
    schedule([this](float) { GetChatMsg(); }, kPollSeconds, kPollKey);
    m_msgScheduler = true;
    // Asks once right away, so the first answer doesn't wait for a whole interval.
    GetChatMsg();
}

void ChatDlg::GetChatMsg() {
    engine::Value fields = engine::Value::table();
    // Only the current channel is asked for. It is read at each poll, so a tab change takes effect
    // with the next one.
    fields.set("type", static_cast<int>(m_cur_Channel));
    if (m_cur_Channel == ChannelType::Guild) {
        if (const std::optional<std::int64_t> guild = guildId()) {
            fields.set("familyId", *guild);
        }
    }
    ChatManager::GetInstance()->sendGetChatRequest(fields);
}

void ChatDlg::stopSchedule() {
    if (m_msgScheduler) {
        unschedule(kPollKey);
        m_msgScheduler = false;
    }
}

void ChatDlg::initMsgs() {
    // The member is emptied before the loop, so a second call would add nothing.
    const engine::Value all = std::move(m_storedAtEntry);
    m_storedAtEntry = engine::Value();
    for (int channel = 1; channel <= 3; ++channel) {
        // Channels and records are both counted from 1. A channel without a table is skipped.
        // While the dialog is collapsed, the strip ends up with the last record appended, so one
        // of channel 3 wins over those of 1 and 2.
        const engine::Value& list = all.get(channel);
        for (int64_t i = 1; list.isTable() && i <= list.length(); ++i) {
            appendContent(list.get(i), channel);
        }
    }
}

void ChatDlg::toggleIMEUI() {
    // While the slide is running both branches return at once, so a toggle in that time is lost
    // and not queued.
    if (m_bIsShownIMEUI) {
        hideIMEUI();
    } else {
        showIMEUI();
    }
}

void ChatDlg::showIME(bool on) {
    if (on) {
        m_input->attachWithIME();
    } else {
        m_input->detachWithIME();
    }
}

void ChatDlg::showIMEUI() {
    if (m_bIsScrollingIMEUI || m_bIsShownIMEUI) {
        return;
    }
    // The resting position is stored once and both moves aim at places derived from it, so
    // repeated showing and hiding can't make the dialog drift.
    if (!m_originPos) {
        m_originPos = m_root->getPosition();
    }
    m_bIsScrollingIMEUI = true;
    m_root->runAction(engine::Sequence::create(
        engine::MoveTo::create(kIMEScrollTime, *m_originPos + engine::Vec2{0, getIMEOffset()}),
        engine::CallFunc::create([this] {
            // Shown and scrolling change together at the end of the move; until then both methods
            // refuse to start another.
            m_bIsScrollingIMEUI = false;
            m_bIsShownIMEUI = true;
        })));
}

void ChatDlg::hideIMEUI() {
    // Without a stored resting position there is nothing to return to; showIMEUI() sets it before
    // its first move.
    if (m_bIsScrollingIMEUI || !m_bIsShownIMEUI || !m_originPos) {
        return;
    }
    m_bIsScrollingIMEUI = true;
    m_root->runAction(engine::Sequence::create(
        engine::MoveTo::create(kIMEScrollTime, *m_originPos), engine::CallFunc::create([this] {
            m_bIsScrollingIMEUI = false;
            m_bIsShownIMEUI = false;
        })));
}

void InstallDeveloperChat() {
    // The home scene must be registered before this is called, because its factory is fetched now
    // and wrapped.
    MyApp::SceneFactory home = MyApp::GetSceneFactory("MainMenuScene");
    if (!home) {
        engine::log::warn("--chat: there is no home scene to show the chat over");
        return;
    }
    // Replaces the registration under the same name. The lambda keeps its own copy of the old
    // factory, calls it with the same arguments and hands on a null scene unchanged.
    MyApp::RegisterScene("MainMenuScene", [home](const engine::Value& args) {
        engine::Ptr<engine::Scene> scene = home(args);
        if (scene) {
            scene->addChild(ChatDlg::create(), td::toInt(td::ZORDER::Min) - 1);
        }
        return scene;
    });
}
