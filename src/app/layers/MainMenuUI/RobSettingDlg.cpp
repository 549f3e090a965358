/*
 * Builds the hero strip and the defence slots, and turns touches into changes of the line-up. The
 * order of m_heroes gives the strip positions, counted from 1, while the slots store hero ids, so
 * a rebuilt strip can be matched to them again. A tap on the strip sets the pending choice, a
 * touch on a slot uses it up, and the marks on the icons follow the slots. Edits stay in the
 * dialog until the save button sends them; a successful reply updates the player model and closes
 * the dialog.
 */
#include "app/layers/MainMenuUI/RobSettingDlg.h"

#include "app/UserDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/MainMenuUI/RobDetailDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

#include "pb/HeroProto.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace {

// CreateItem puts this tag on the content node of a strip item and iconAt searches by it, so both
// have to agree.
constexpr int kItemTag = 11;
constexpr engine::Color4B kBlack{0, 0, 0, 255};

// The touch arrives in world coordinates and is converted to the node's own space before the hit
// test.
bool inside(engine::Node& node, engine::Vec2 world) {
    return isTouchInNode(node, node.convertToNodeSpace(world));
}

}  // namespace

engine::Ptr<RobSettingDlg> RobSettingDlg::create() {
    return engine::make<RobSettingDlg>();
}

// SetData has to come first because InitUI builds the icons and fills the slots from m_heroes.
RobSettingDlg::RobSettingDlg() : BaseDlg(200, false) {
    m_uiId = td::UIModule::RobSetting;
    setName("RobSettingDlg");
    SetData();
    InitUI();
}

// Starts from an empty list, so it can run again when the hero data changes. Positions may shift
// between two calls, which makes a stored position stale.
void RobSettingDlg::SetData() {
    m_heroes.clear();
    const std::map<int, HeroInfo> table = ActorInfoManager::GetInstance()->GetHeroInfos();
    // Table ids not yet matched by an owned hero. The set is sorted, so the locked entries come
    // out in ascending id order.
    std::set<int> left;
    for (const auto& [id, info] : table) {
        left.insert(id);
    }
    auto entry = [](const HeroInfo& info, int hid, bool owned) {
        Hero hero;
        hero.hid = hid;
        hero.name = info.name;
        hero.head = info.head;
        hero.image = info.image;
        // A hero without a scale in the table gets 1.
        hero.scale = static_cast<float>(info.scale.value_or(1));
        hero.isUnlock = owned;
        return hero;
    };
    // A copy of the player's heroes: the model may change while the strip is built.
    const std::map<int64_t, HeroData> owned = UserDataManager::GetInstance()->GetHeroData();
    for (const auto& [id, data] : owned) {
        // An owned hero without a table entry gets no icon, but its base id is still struck from
        // the locked ones below.
        if (std::optional<HeroInfo> info = ActorInfoManager::GetInstance()->GetHeroInfo(data.hid)) {
            m_heroes.push_back(entry(*info, data.hid, true));
        }
        // Integer division drops the last two digits, so an owned 1203 strikes out 1200. Without
        // this, a table entry 1200 would also show up as a locked hero.
        left.erase(data.hid / 100 * 100);
    }
    // The ids were taken from this same copy of the table, so at() finds them.
    for (int id : left) {
        m_heroes.push_back(entry(table.at(id), id, false));
    }
}

void RobSettingDlg::InitUI() {
    LoadUI("RobDetailDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    SetTitle("Setting");
    for (int i = 1; i <= kSlots; ++i) {
        m_heroPanels[static_cast<std::size_t>(i - 1)] =
            td::FindNode(m_uiRoot.get(), fmt::format("Panel_hero{}", i));
        // A panel missing from the layout stays null in m_heroPanels; the methods that use the
        // panels test for that.
        if (engine::Node* slot = m_heroPanels[static_cast<std::size_t>(i - 1)]) {
            showPlaceholder(*slot);
        }
    }
    if (bg) {
        td::UIEffectOptions options;
        // Behind the slots: the heroes stand on it.
        options.pos = engine::Vec2{bg->getContentSize().width / 2, bg->getContentSize().height * 0.45f};
        options.loop = true;
        options.zorder = -1;
        auto platform = td::CreateUIEffect(bg, kPlatform, options);
        if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(platform.get())) {
            // The timer belongs to the platform node itself, so its callback holds a weak pointer
            // rather than keeping its own node alive.
            engine::WeakPtr<engine::Node> weak = platform;
            platform->scheduleOnce(
                [weak] {
                    // A time scale of 0 holds the looping animation at the pose it has reached
                    // after 1.2 seconds.
                    if (auto* node = dynamic_cast<engine::SkeletonNode*>(weak.lock().get())) {
                        node->setTimeScale(0);
                    }
                },
                1.2f, "freeze");
            skeleton->setName("platform");
        }
    }
    auto* save = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_yes_2");
    td::BtnSetTitle(save, g_LM().getBy("a00223"), 24);
    td::BtnAddTouch(save, [this](engine::ui::Widget*) { SendBattleHeroRequest(); }, 53,
                    td::ButtonEffectType::Long);
    // The order matters: the list must exist before it is filled, and the icons must be there
    // before GetMyHeroes can mark those of the stored line-up.
    CreateList();
    RefreshList();
    GetMyHeroes();
}

// Gives a slot its empty look by replacing the content of Node_hero with a text and hiding the
// light. It does not touch m_battleHeroIds, so clearing the id is up to the caller.
void RobSettingDlg::showPlaceholder(engine::Node& slot) {
    engine::Node* holder = td::FindNode(&slot, "Node_hero");
    if (!holder) {
        return;
    }
    holder->removeAllChildren();
    auto text = td::CreateLabel(g_LM().getBy("a00013"), td::WHITE, 22, kBlack, 2);
    text->setName("placeholder");
    holder->addChild(text);
    if (engine::Node* light = td::FindNode(&slot, "srp_light")) {
        light->setVisible(false);
    }
}

void RobSettingDlg::CreateList() {
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!bg) {
        return;
    }
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView");  // the name the guide points into
    m_list->setDirection(engine::ui::ScrollView::Direction::Horizontal);
    m_list->setContentSize({bg->getContentSize().width, kStripHeight});
    // This puts the strip below the background's lower edge, at y = -120 - 6 = -126. Lying outside
    // the background, it needs its own hit test in AddEvents.
    m_list->setPosition(0, -kStripHeight - 6);
    m_list->setTouchEnabled(false);  // the dialog hands it its touches
    // The list counts its items from 0, the dialog from 1, which leaves 0 free to mean that no
    // hero is chosen.
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "clicked") {
            OnStripClicked(index + 1);
        }
    });
    bg->addChild(m_list, 3);
}

// The icon is layered as background 0, head 1 and frame 2; the selection frame (4) and the chosen
// mark (5) are added to it later. Cascading opacity lets markIcon dim these parts by fading the
// icon alone.
engine::Ptr<engine::ui::Widget> RobSettingDlg::CreateItem(const Hero& hero) {
    auto icon = engine::Node::create();
    icon->setCascadeOpacityEnabled(true);
    auto back = engine::Scale9Sprite::create(kIconBg, {10, 10, 4, 4});
    back->setContentSize({85, 85});
    icon->addChild(back, 0);
    const std::string head = hero.head + ".png";
    engine::Ptr<engine::Sprite> face =
        hero.isUnlock ? engine::Sprite::create(head) : td::CreateGreySprite(head);
    const engine::Size faceSize = face->getContentSize();
    // The test avoids a division by zero for an image without width. Otherwise the head is scaled
    // to a width of 80, so an image 160 wide gets 0.5.
    if (faceSize.width > 0) {
        face->setScale(80 / faceSize.width);
    }
    icon->addChild(face, 1);
    auto frame = engine::Scale9Sprite::create(kIconFrame, {10, 10, 4, 4});
    frame->setContentSize({95, 95});
    icon->addChild(frame, 2);
    const float scale = 0.9f * m_scale;
    icon->setScale(scale);
    auto item = engine::ui::Layout::create();
    item->setCascadeOpacityEnabled(true);
    // The width is that of the scaled frame plus 20 of spacing: with m_scale at 1 it is 95 * 0.9 +
    // 20 = 105.5.
    const float width = 95 * scale + 20;
    item->setContentSize({width, kStripHeight});
    icon->setPosition(width / 2, kStripHeight / 2);
    icon->setName("icon");
    // The guide's path into the strip: item, its content (tag 11), then "icon".
    auto content = engine::Node::create();
    content->setCascadeOpacityEnabled(true);
    content->setContentSize(item->getContentSize());
    content->setTag(kItemTag);
    content->addChild(icon);
    item->addChild(content);
    return item;
}

// Creates one item per entry of m_heroes in the same order, which is what makes a strip position
// usable as an index into the vector. Marks and the selection frame disappear with the old icons.
void RobSettingDlg::RefreshList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    for (const Hero& hero : m_heroes) {
        m_list->pushBackCustomItem(CreateItem(hero));
    }
    m_list->refreshView();
}

// Follows the path laid down by CreateItem. Positions below 1 are refused before the cast, since
// -1 as an unsigned index would become huge. The strip owns the icon, so the pointer must not be
// kept across RefreshList.
engine::Node* RobSettingDlg::iconAt(int position) const {
    if (!m_list || position < 1) {
        return nullptr;
    }
    engine::ui::Widget* item = m_list->getItem(static_cast<std::size_t>(position - 1));
    engine::Node* content = item ? item->getChildByTag(kItemTag) : nullptr;
    return content ? content->getChildByName("icon") : nullptr;
}

int RobSettingDlg::PositionOf(int hid) const {
    for (std::size_t i = 0; i < m_heroes.size(); ++i) {
        if (m_heroes[i].hid == hid) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The mark on the icon is itself the record that is read here, so rebuilding the strip loses it
// until markIcon runs again.
bool RobSettingDlg::IsMarked(int position) const {
    engine::Node* icon = iconAt(position);
    return icon && icon->getChildByName("chosen") != nullptr;
}

void RobSettingDlg::markIcon(int position, bool chosen) {
    engine::Node* icon = iconAt(position);
    if (!icon) {
        return;
    }
    // Removing an earlier mark first means that marking the same icon twice still leaves a single
    // mark.
    icon->removeChildByName("chosen");
    icon->setOpacity(chosen ? 100 : 255);
    if (chosen) {
        auto mark = engine::Sprite::create(kChosenMark);
        mark->setName("chosen");
        mark->setPosition(28, -28);
        icon->addChild(mark, 5);
    }
}

// Fills the slots from the player model. The value of plunder_battle is used as the slot number,
// so a hero with 2 goes into the second slot; values outside 1 to 3 are skipped.
void RobSettingDlg::GetMyHeroes() {
    for (const auto& [id, data] : UserDataManager::GetInstance()->GetHeroData()) {
        if (data.plunder_battle >= 1 && data.plunder_battle <= kSlots) {
            if (const int position = PositionOf(data.hid)) {
                SetBattleHero(data.plunder_battle, position);
            }
        }
    }
}

void RobSettingDlg::onEnter() {
    BaseDlg::onEnter();
    // The reply handler is added on entering and removed in onExit, so the two have to stay
    // paired.
    m_replies.Add(td::RequestID::BattleHero_req,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      RobConfigerationCallback(reply, cbData);
                  });
    AddCustomEvent(std::string(td::HERO_DATA_INITED), [this](engine::EventCustom&) { RefreshUI(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    AddEvents();
    CheckGuide();
}

void RobSettingDlg::onExit() {
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

// Makes the tapped hero the pending choice; the line-up changes when a slot is touched. The guide
// event is sent before the checks, so a tap on a locked hero sends it too.
void RobSettingDlg::OnStripClicked(int position) {
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::RobSetting));
    if (position < 1 || position > static_cast<int>(m_heroes.size())) {
        return;
    }
    // A marked hero already stands in a slot, and refusing it here keeps it from being placed in a
    // second one.
    if (!m_heroes[static_cast<std::size_t>(position - 1)].isUnlock || IsMarked(position)) {
        return;
    }
    // The frame is held weakly because it belongs to an icon and may have gone with it.
    if (auto frame = m_selectedFrame.lock()) {
        frame->removeFromParent();
    }
    m_currIndex = position;
    if (engine::Node* icon = iconAt(position)) {
        auto frame = engine::Scale9Sprite::create(kSelectedFrame, {10, 10, 4, 4});
        frame->setContentSize({95, 95});
        frame->setName("selected");
        icon->addChild(frame, 4);
        m_selectedFrame = frame;
    }
}

// With 1203 in slot 2 and the hero at position 5 chosen, RemoveHero unmarks 1203 and clears the
// slot, then SetBattleHero puts the hero from position 5 there. With nothing chosen, the slot
// stays empty.
void RobSettingDlg::OnSlotTouched(int slot) {
    if (slot < 1 || slot > kSlots) {
        return;
    }
    m_currPanel = slot;
    if (m_battleHeroIds[static_cast<std::size_t>(slot - 1)] != 0) {
        RemoveHero(slot);
    }
    // RemoveHero leaves m_currIndex alone, so the choice is still available here.
    if (m_currIndex != 0) {
        SetBattleHero(slot, m_currIndex);
    }
    m_currPanel = 0;
}

// Used both for the stored line-up and for a touch on a slot. It does not unmark a hero already
// standing there, so an occupied slot goes through RemoveHero first.
void RobSettingDlg::SetBattleHero(int slot, int position) {
    if (slot < 1 || slot > kSlots || position < 1 || position > static_cast<int>(m_heroes.size())) {
        return;
    }
    engine::Node* panel = m_heroPanels[static_cast<std::size_t>(slot - 1)];
    const Hero& hero = m_heroes[static_cast<std::size_t>(position - 1)];
    if (panel) {
        ShowSlotHero(*panel, hero.hid, hero.scale, true);
    }
    markIcon(position, true);
    m_battleHeroIds[static_cast<std::size_t>(slot - 1)] = hero.hid;
    // The choice is used up, so the next touch on this slot empties it instead of placing the hero
    // again.
    m_currIndex = 0;
    m_currPanel = 0;
    if (auto frame = m_selectedFrame.lock()) {
        frame->removeFromParent();
    }
    m_selectedFrame.reset();
}

void RobSettingDlg::RemoveHero(int slot) {
    if (slot < 1 || slot > kSlots) {
        return;
    }
    int& standing = m_battleHeroIds[static_cast<std::size_t>(slot - 1)];
    if (engine::Node* panel = m_heroPanels[static_cast<std::size_t>(slot - 1)]) {
        showPlaceholder(*panel);
    }
    // The mark has to be cleared while the id is still set, because the icon is found through it;
    // standing is zeroed afterwards.
    if (const int position = PositionOf(standing)) {
        markIcon(position, false);
    }
    standing = 0;
    m_currPanel = 0;
}

// Sends the line-up, one save at a time. The same ids travel along in cbData, so the reply handler
// stores what was sent even if the slots have changed since.
void RobSettingDlg::SendBattleHeroRequest() {
    if (m_bSaving) {
        return;
    }
    auto request = std::make_shared<korvat::BattleHeroRequest>();
    engine::Value cbData = engine::Value::table();
    engine::Value ids = engine::Value::table();
    // Empty slots are skipped: slots holding 1203, 0 and 1401 send the two ids 1203 and 1401.
    for (int hid : m_battleHeroIds) {
        if (hid != 0) {
            request->add_heroids(hid);
            ids.push(engine::Value(static_cast<double>(hid)));
        }
    }
    request->set_type(2);
    cbData.set("heroIds", ids);
    cbData.set("type", engine::Value(2.0));
    m_bSaving = true;
    // The weak pointer lets the callback find out whether the dialog still exists before it resets
    // the flag.
    engine::WeakPtr<engine::Node> weak = getPtr();
    TDHttpRequest::getInstance()->Send(
        MsgRecord{td::RequestID::BattleHero_req, request, cbData, [weak] {
                      if (auto* dialog = dynamic_cast<RobSettingDlg*>(weak.lock().get())) {
                          dialog->m_bSaving = false;
                      }
                  }});
}

void RobSettingDlg::RobConfigerationCallback(const google::protobuf::Message& reply,
                                             const engine::Value& cbData) {
    m_bSaving = false;
    // Only this dialog's own save (the line-up of other dialogs goes through the same request).
    if (!cbData.isTable() || cbData.get("type").asInt() != 2) {
        return;
    }
    const std::optional<int> state = td::GetReplyState(reply);
    if (!state || *state == 0) {
        return;  // nothing stored: the player may save again
    }
    std::vector<int> heroIds;
    const engine::Value& ids = cbData.get("heroIds");
    // The table is indexed from 1, so the loop includes length(); an empty line-up gives an empty
    // vector.
    for (int64_t i = 1; i <= ids.length(); ++i) {
        heroIds.push_back(static_cast<int>(ids.get(static_cast<double>(i)).asInt()));
    }
    // The model changes after the server has accepted the save, so a refused one leaves the stored
    // line-up as it was.
    UserDataManager::GetInstance()->UpdatePlunderHero(heroIds);
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        bg->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0.f)));
    }
    // The wait is slightly longer than the 0.3 second shrink, so the animation can finish before
    // the dialog closes.
    scheduleOnce([this] { close(); }, 0.35f, "closeAfterSave");
}

// Runs when the hero data is announced anew. The slots keep their ids, and since positions may
// have shifted, the icon to mark is looked up by id.
void RobSettingDlg::RefreshUI() {
    SetData();
    RefreshList();
    // The new strip carries no marks: the heroes in the slots get theirs again, and a choice
    // whose icon has gone is dropped.
    m_currIndex = 0;
    m_selectedFrame.reset();
    for (int hid : m_battleHeroIds) {
        if (const int position = hid != 0 ? PositionOf(hid) : 0) {
            markIcon(position, true);
        }
    }
}

// The touch is tested against the strip, then the slots, then the background. The strip must come
// before the last test, because it lies outside the background and a touch on it would otherwise
// close the dialog.
void RobSettingDlg::AddEvents() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The handlers are separate lambdas that share this flag through the pointer; it tells them
    // whether the current touch began on the strip.
    auto stripTouch = std::make_shared<bool>(false);
    touches->onTouchBegan = [this, stripTouch](engine::Touch& touch, engine::EventTouch&) {
        const engine::Vec2 point = touch.getLocation();
        *stripTouch = false;
        if (m_list && inside(*m_list, point)) {
            m_list->touchBegan(point);
            *stripTouch = true;
            return true;
        }
        for (int i = 1; i <= kSlots; ++i) {
            engine::Node* panel = m_heroPanels[static_cast<std::size_t>(i - 1)];
            if (panel && inside(*panel, point)) {
                OnSlotTouched(i);
                return true;
            }
        }
        engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
        if (!bg || !inside(*bg, point)) {
            scheduleOnce([this] { close(); }, 0.1f, "closeOutside");
            return true;
        }
        // A touch on the background beside the slots is not claimed, so other listeners can still
        // receive it.
        return false;
    };
    touches->onTouchMoved = [this, stripTouch](engine::Touch& touch, engine::EventTouch&) {
        // Moves outside the strip are not passed on, but the end of the touch is, wherever it
        // happens, so the list can finish the gesture.
        if (*stripTouch && m_list && inside(*m_list, touch.getLocation())) {
            m_list->touchMoved(touch.getLocation());
        }
    };
    touches->onTouchEnded = [this, stripTouch](engine::Touch& touch, engine::EventTouch&) {
        if (*stripTouch && m_list) {
            m_list->touchEnded(touch.getLocation());
        }
    };
    touches->onTouchCancelled = [this, stripTouch](engine::Touch&, engine::EventTouch&) {
        if (*stripTouch && m_list) {
            m_list->touchCancelled();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}
