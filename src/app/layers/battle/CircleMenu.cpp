/*
 * Lets the player build, sell or upgrade a barracks through two pop-up menus that share one entry
 * face and one info card. CircleMenu places its choices around a ring, while CampUpgradeLayer sets
 * the options it is given in a row. In both, a first tap on a build or upgrade choice marks it and
 * shows the soldier's card, and a second tap on the same choice pays and sends CAMP_UPDATE_EVENT;
 * a sale needs only one tap. Entries are disabled until the opening animation ends, and taps
 * outside are ignored until a further delay has passed.
 */
#include "app/layers/battle/CircleMenu.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiEnums.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/HighlightText.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

#include <cmath>
#include <numbers>

namespace {

constexpr const char* kRingImage = "UI/battle/huan.png";
constexpr const char* kFramePrefix = "UI/battle/bingyingkuang";
constexpr const char* kSellFrame = "UI/battle/bingyingkuang3.png";
constexpr const char* kBorder = "UI/battle/bingyingkuang.png";
constexpr const char* kLockIcon = "UI/common/suo_icon.png";
constexpr const char* kTick = "UI/icon/camp/gou.png";
constexpr const char* kCardBg = "UI/scale9/tipskuang.png";
constexpr const char* kDivider = "UI/common/fengexian.png";
constexpr const char* kUnitFrame = "UI/scale9/lanse_xiaobingkuang.png";
constexpr const char* kSellIcon = "UI/icon/camp/maichu";
// The ring starts at this scale when it opens and shrinks back to it when it closes.
constexpr float kClosedScale = 0.01f;

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

// Careers outside 1 to 4 are clamped, so a career of 0 gets frame 1 and a career of 7 gets frame
// 4.
std::string frameOf(int career) {
    return kFramePrefix + std::to_string(std::clamp(career, 1, 4)) + ".png";
}

/// A ring or picker face of 62 x 56: the career frame under the border, the icon (the lock
/// when locked), the hidden tick and, unless locked, the absolute cost at the bottom edge.
engine::Ptr<engine::Node> entryFace(const std::string& frame, const std::string& icon, double cost,
                                    bool lock, engine::Ptr<engine::Node>& iconOut,
                                    engine::Ptr<engine::Node>& tickOut, engine::Node* face) {
    const engine::Vec2 centre{CircleMenu::kEntryWidth / 2, CircleMenu::kEntryHeight / 2};
    auto back = engine::Sprite::create(frame);
    back->setPosition(centre);
    face->addChild(back, 0);
    auto border = engine::Sprite::create(kBorder);
    border->setPosition(centre);
    face->addChild(border, 1);
    auto picture = engine::Sprite::create(lock ? std::string(kLockIcon) : icon + ".png");
    picture->setPosition(centre);
    face->addChild(picture, 2);
    iconOut = picture;
    auto tick = engine::Sprite::create(kTick);
    tick->setPosition(centre);
    tick->setVisible(false);
    face->addChild(tick, 3);
    tickOut = tick;
    if (!lock) {
        // The cost is shown without its sign because a sale carries its refund as a negative cost:
        // -120 reads as 120.
        auto label = td::CreateLabel(td::NumberToText(std::abs(cost)), td::WHITE, 16,
                                     engine::Color4B{0, 0, 0, 255}, 2);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(CircleMenu::kEntryWidth / 2, 0);
        label->setName("cost");
        face->addChild(label, 4);
    }
    return picture;
}

}  // namespace

// ---- the info card --------------------------------------------------------------------------------

engine::Ptr<CampTipCard> CampTipCard::create() {
    return engine::make<CampTipCard>();
}

CampTipCard::CampTipCard() {
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    auto bg = engine::Scale9Sprite::create(kCardBg, engine::Rect{16, 16, 16, 16});
    bg->setContentSize({kWidth, kHeight});
    bg->setAnchorPoint({0, 0});
    addChild(bg, 0);
}

// Everything that depends on the soldier hangs under m_content, so showing another soldier drops
// that one node and builds it again, while the background stays.
void CampTipCard::Show(int soldierId) {
    m_soldierId = soldierId;
    if (m_content) {
        m_content->removeFromParent();
    }
    m_content = engine::Node::create();
    m_content->setContentSize({kWidth, kHeight});
    m_content->setCascadeOpacityEnabled(true);
    addChild(m_content, 1);
    // The old label belonged to the content just removed. It is cleared before the lookup so that
    // a soldier without a record leaves no name from the previous one; the card then shows only
    // its background.
    m_name = nullptr;
    std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(soldierId);
    if (!info) {
        engine::log::warn("camp card: soldier {} has no record", soldierId);
        return;
    }
    // The name with its career badge.
    m_name = td::CreateLabel(g_LM().getBy(info->name), td::LIGHT_GREEN, 18);
    m_name->setAnchorPoint({0, 0.5f});
    m_name->setPosition(16, kHeight - 22);
    m_content->addChild(m_name, 1);
    if (auto badge = td::CreateCareerIcon(info->career)) {
        badge->setScale(0.5f);
        // The badge follows the measured width of the translated name, so the label has to be
        // created first.
        badge->setPosition(16 + m_name->getContentSize().width + 16, kHeight - 22);
        m_content->addChild(badge, 1);
    }
    auto divider = engine::Scale9Sprite::create(kDivider);
    divider->setContentSize({kWidth - 24, 2});
    divider->setPosition(kWidth / 2, kHeight - 42);
    m_content->addChild(divider, 1);
    // The figure on the unit frame.
    auto frame = engine::Scale9Sprite::create(kUnitFrame, engine::Rect{10, 10, 4, 4});
    frame->setContentSize({76, 130});
    frame->setAnchorPoint({0, 0});
    frame->setPosition(12, 12);
    m_content->addChild(frame, 1);
    if (auto figure = td::CreateSpine(info->image)) {
        figure->setScale(0.3f);
        figure->setPosition(38, 20);
        figure->playAnimation("stand", true);
        frame->addChild(figure, 1);
    }
    // The description, its marked pieces in yellow, hanging from the top.
    HighlightStyle style;
    style.normal = td::WHITE;
    style.highlight = td::YELLOW;
    style.size = 16;
    style.box = engine::Size{200, 130};
    auto desc = HighlightText(g_LM().getBy(info->desc), style);
    desc->formatText();
    // With the anchor at the top left, a longer description grows downwards from just below the
    // divider.
    desc->setAnchorPoint({0, 1});
    desc->setPosition(96, kHeight - 52);
    m_content->addChild(desc, 1);
}

// ---- the ring -------------------------------------------------------------------------------------

engine::Ptr<CircleMenu> CircleMenu::create(int index, int type, int level, int branch) {
    return engine::make<CircleMenu>(index, type, level, branch);
}

// The entries are made once here and the vector does not grow afterwards, so pointers and indexes
// into m_entries stay valid for the touch handlers and the opening callbacks. GetConfig reads
// m_type and m_level, which the initialiser list has already set.
CircleMenu::CircleMenu(int index, int type, int level, int /*branch*/)
    : m_index(index), m_type(type), m_level(level), m_scale(td::GetAutoScale()) {
    m_ring = engine::Sprite::create(kRingImage);
    m_ring->setName("CircleMenu");
    m_ring->setScale(kClosedScale);
    addChild(m_ring, 1);
    const engine::Size ring = m_ring->getContentSize();
    // The node takes the size of the fully opened ring at once, although the ring itself is still
    // at its closed scale.
    setContentSize({ring.width * m_scale, ring.height * m_scale});

    const std::vector<CircleMenuEntry> entries = GetConfig();
    const float radius = ring.width / 2;
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry entry;
        entry.data = entries[i];
        auto face = engine::Node::create();
        face->setContentSize({kEntryWidth, kEntryHeight});
        face->setAnchorPoint({0.5f, 0.5f});
        // The tag is the link back from a tapped node to its entry: BtnClicked looks the entry up
        // by it.
        face->setTag(entry.data.btnType);
        const std::string frame =
            entry.data.btnType == SELL ? std::string(kSellFrame) : frameOf(entry.data.career);
        entryFace(frame, entry.data.icon, entry.data.cost, entry.data.lock, entry.icon, entry.tick,
                  face.get());
        // Clockwise from the top as seen on screen, the first at the bottom.
        const double angle = (180.0 + double(i) * 360.0 / double(n)) * std::numbers::pi / 180.0;
        // Sine gives x and cosine gives y, so angles run clockwise from the top. With four entries
        // the angles are 180, 270, 360 and 450 degrees: bottom, left, top, right. Positions are in
        // the ring's unscaled units, and the faces grow and shrink with it.
        face->setPosition(ring.width / 2 + radius * float(std::sin(angle)),
                          ring.height / 2 + radius * float(std::cos(angle)));
        m_ring->addChild(face, 2);
        entry.button = face;
        m_entries.push_back(std::move(entry));
    }
}

void CircleMenu::onEnter() {
    engine::Node::onEnter();
    BlockTouch();
    // Every entry spins once, disabled, and is enabled after it unless locked.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].button->runAction(engine::Sequence::create(
            engine::RotateBy::create(kOpenTime, 360), engine::CallFunc::create([this, i] {
                // The closing flag is tested because Disapear stops the actions of the menu and
                // the ring but not those of the entries. A spin that ends during closing would
                // otherwise enable its entry again.
                m_entries[i].enabled = !m_entries[i].data.lock && !m_closing;
            })));
    }
    m_ring->runAction(engine::ScaleTo::create(kOpenTime, m_scale));
    // The guide is checked only after the ring has fully opened, and the listener for later checks
    // is added at the same moment. Outside taps are accepted another kOutsideDelay later, so the
    // tap that opened the ring cannot be followed straight away by one that closes it.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kOpenTime + kGuideDelay), engine::CallFunc::create([this] {
            m_listeners.add(std::string(td::CHECK_GUIDE),
                            [this](engine::EventCustom&) { CheckGuide(); });
            CheckGuide();
        }),
        engine::DelayTime::create(kOutsideDelay),
        engine::CallFunc::create([this] { m_acceptOutside = true; })));
}

void CircleMenu::onExit() {
    m_listeners.removeAll(this);
    // BlockTouch does nothing while m_touch is set, so it is cleared here to let a later onEnter
    // register again.
    m_touch = nullptr;
    engine::Node::onExit();
}

// A negative type stands for a site with nothing built and yields one build entry for each type
// from 1 to kCampTypes. Any other type yields a single sell entry for the barracks standing there.
std::vector<CircleMenuEntry> CircleMenu::GetConfig() const {
    std::vector<CircleMenuEntry> entries;
    ActorInfoManager* actors = ActorInfoManager::GetInstance();
    if (m_type < 0) {
        GameDataManager* battle = GameDataManager::GetInstance();
        for (int t = 1; t <= kCampTypes; ++t) {
            CircleMenuEntry entry;
            entry.btnType = t;
            entry.icon = "UI/icon/camp/bingying_" + std::to_string(t);
            const std::optional<CampInfo> record = actors->GetCampInfo(t);
            if (!record || !record->buildCost) {
                engine::log::warn("camp menu: barracks type {} has {}; its entry stays locked", t,
                                  record ? "no build cost" : "no record");
                // The entry is still added, so the ring keeps the same number of places and the
                // other types keep their angles.
                entry.lock = true;
                entries.push_back(entry);
                continue;
            }
            entry.cost = *record->buildCost;
            entry.career = td::toInt(record->career);
            // Either condition is enough to lock the entry: the type is not unlocked yet, or this
            // battle forbids it.
            entry.lock = !actors->IsCampUnlock(t) || battle->IsCampForbidden(t);
            entries.push_back(entry);
        }
        return entries;
    }
    CircleMenuEntry sell;
    sell.btnType = SELL;
    sell.icon = kSellIcon;
    const std::optional<CampInfo> record = actors->GetCampInfo(m_type);
    if (record) {
        sell.career = td::toInt(record->career);
    }
    // The refund depends on the level of the barracks. A missing record and a record without this
    // level are treated alike: the sale is shown but locked.
    const bool refunded = record && record->recyclingClass.count(m_level) > 0;
    if (!refunded) {
        engine::log::warn("camp menu: barracks type {} has no refund for level {}; the sale stays "
                          "locked",
                          m_type, m_level);
        sell.lock = true;
    } else {
        // A refund is stored as a negative cost, so a refund of 120 becomes -120 and the payment
        // code needs no separate case for it.
        sell.cost = -record->recyclingClass.at(m_level);
    }
    entries.push_back(sell);
    return entries;
}

// Returns what confirming costs, negative for a sale. For a sale the type argument is ignored and
// the menu's own barracks type and level are used. The result is 0 where the data is missing, but
// GetConfig locks exactly those entries, so a tap cannot reach that price.
double CircleMenu::GetCost(int type, bool isSell) const {
    const std::optional<CampInfo> record =
        ActorInfoManager::GetInstance()->GetCampInfo(isSell ? m_type : type);
    if (!record) {
        return 0;
    }
    if (isSell) {
        auto refund = record->recyclingClass.find(m_level);
        return refund == record->recyclingClass.end() ? 0 : -refund->second;
    }
    return record->buildCost.value_or(0);
}

// Returns null when no entry has this type, which _Mark relies on when nothing has been marked
// before.
CircleMenu::Entry* CircleMenu::_Entry(int btnType) {
    for (Entry& entry : m_entries) {
        if (entry.data.btnType == btnType) {
            return &entry;
        }
    }
    return nullptr;
}

engine::Node* CircleMenu::GetEntryButton(int btnType) const {
    for (const Entry& entry : m_entries) {
        if (entry.data.btnType == btnType) {
            return entry.button.get();
        }
    }
    return nullptr;
}

bool CircleMenu::IsEntryEnabled(int btnType) const {
    for (const Entry& entry : m_entries) {
        if (entry.data.btnType == btnType) {
            return entry.enabled;
        }
    }
    return false;
}

// Disabled entries are passed over, so a tap on a locked one counts as a tap outside the entries.
CircleMenu::Entry* CircleMenu::_EntryAt(const engine::Vec2& worldPoint) {
    for (Entry& entry : m_entries) {
        if (entry.enabled &&
            isTouchInNode(*entry.button, entry.button->convertToNodeSpace(worldPoint))) {
            return &entry;
        }
    }
    return nullptr;
}

void CircleMenu::BlockTouch() {
    if (m_touch) {
        return;
    }
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        if (!isRunning()) {
            return false;
        }
        // Every touch is the ring's: the entries take what lands on them, the rest is outside.
        m_pressed = m_closing ? nullptr : _EntryAt(t.getLocation());
        return true;
    };
    touch->onTouchEnded = [this](engine::Touch& t, engine::EventTouch&) {
        // The pressed entry is forgotten before it is handled, so no path out of this handler
        // leaves a stale press for the next touch.
        Entry* pressed = m_pressed;
        m_pressed = nullptr;
        if (m_closing) {
            return;  // a closing ring takes no more choices
        }
        if (pressed) {
            // The finger must be lifted over the entry it went down on. Sliding off cancels the
            // choice, and because of the return below it does not close the ring either.
            if (_EntryAt(t.getLocation()) == pressed) {
                BtnClicked(pressed->button.get());
            }
            return;
        }
        if (m_acceptOutside) {
            Disapear();
        }
    };
    touch->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) { m_pressed = nullptr; };
    dispatcher().addEventListenerWithSceneGraphPriority(touch, this);
    m_touch = touch;
}

// Build entries need two taps. Tapping type 2 and then type 3 only moves the mark to 3; tapping 3
// again confirms it. The sell entry is confirmed by its first tap.
void CircleMenu::BtnClicked(engine::Node* button) {
    if (!button || m_closing) {
        return;
    }
    Entry* entry = _Entry(button->getTag());
    if (!entry || !entry->enabled) {
        return;
    }
    // The guide is told about every tap on an enabled entry, whether it marks or confirms, and
    // before the choice is carried out.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::CircleMenu));
    if (entry->data.btnType == SELL || entry->data.btnType == m_marked) {
        _Confirm(*entry);
        return;
    }
    _Mark(entry);
}

// Keeps at most one entry ticked by restoring the icon of the previous one before hiding that of
// the new one.
void CircleMenu::_Mark(Entry* entry) {
    if (Entry* before = _Entry(m_marked)) {
        before->icon->setVisible(true);
        before->tick->setVisible(false);
    }
    m_marked = entry->data.btnType;
    entry->icon->setVisible(false);
    entry->tick->setVisible(true);
    ShowTip();
}

void CircleMenu::_Confirm(const Entry& entry) {
    const bool isSell = entry.data.btnType == SELL;
    const double cost = GetCost(entry.data.btnType, isSell);
    GameDataManager* battle = GameDataManager::GetInstance();
    // When the resources do not cover the cost, the ring stays open with its mark, so the player
    // can tap again later or choose something else.
    if (cost > battle->GetCurResCount()) {
        td::alert(g_LM().getBy("a00174"), true);
        return;
    }
    // One call serves both directions: building for 100 passes -100, selling at a cost of -120
    // passes 120.
    battle->UpdateCurResCount(-cost);
    // The order names the site by index and carries either "sell" or "build" with the barracks
    // type, so the receiver can tell the two apart by which key is present.
    engine::Value order = engine::Value::table();
    order.set("index", m_index);
    if (isSell) {
        order.set("sell", 1);
    } else {
        order.set("build", 1);
        order.set("bType", entry.data.btnType);
    }
    td::dispatchEvent(td::CAMP_UPDATE_EVENT, order);
    Disapear();  // from here on its entries take no tap, so the choice is paid once
}

void CircleMenu::ShowTip() {
    const std::optional<CampInfo> record = ActorInfoManager::GetInstance()->GetCampInfo(m_marked);
    // The card describes the soldier that the barracks produces at level 1; 0 is passed on when
    // the record names none.
    const int soldier = record && record->level1_role ? *record->level1_role : 0;
    // The card is created and faded in for the first mark only. Later marks reuse it and replace
    // its content, so its side is decided once.
    if (!m_card) {
        m_card = CampTipCard::create();
        m_card->setScale(m_scale);
        const float screenMid = engine::Director::getInstance()->getVisibleSize().width / 2;
        // A ring in the right half of the screen gets its card on the left and the other way
        // round, which turns the card towards the middle.
        const bool rightHalf = convertToWorldSpace({0, 0}).x > screenMid;
        m_card->setPosition((rightHalf ? -kCardOffset : kCardOffset) * m_scale, 0);
        m_card->setOpacity(0);
        m_card->runAction(engine::FadeIn::create(0.5f));
        addChild(m_card, 3);
    }
    m_card->Show(soldier);
}

void CircleMenu::Disapear() {
    if (m_closing) {
        return;
    }
    // Set before the event goes out, so a handler that calls back into Disapear returns at once
    // and the entries take no more taps during the animation.
    m_closing = true;
    for (Entry& entry : m_entries) {
        entry.enabled = false;
    }
    if (m_card) {
        m_card->removeFromParent();
        m_card = nullptr;
    }
    // Announces that the menu of this site is going away, and does so when closing starts, not
    // when the node is finally removed.
    engine::Value hide = engine::Value::table();
    hide.set("index", m_index);
    hide.set("hide", 1);
    td::dispatchEvent(td::BUIDING_MENU_EVENT, hide);
    // This must precede the new actions: it cancels a pending guide check or outside-tap delay,
    // and the ring's opening scale would otherwise compete with the shrinking one.
    stopAllActions();
    m_ring->stopAllActions();
    m_ring->runAction(engine::Spawn::create(engine::RotateBy::create(kOpenTime, 270),
                                            engine::ScaleTo::create(kOpenTime, kClosedScale)));
    // The removal waits as long as the shrinking takes, so the node stays until the animation has
    // been seen.
    runAction(engine::Sequence::create(engine::DelayTime::create(kOpenTime),
                                       engine::RemoveSelf::create()));
}

void CircleMenu::CheckGuide() {
    GuideManager::H_GuideUI(td::UIModule::CircleMenu, m_ring.get());
}

// ---- the upgrade picker ---------------------------------------------------------------------------

engine::Ptr<CampUpgradeLayer> CampUpgradeLayer::create(std::vector<CampUpgradeOption> options,
                                                       engine::Vec2 screenPoint) {
    return engine::make<CampUpgradeLayer>(std::move(options), screenPoint);
}

// The argument is moved into m_options, so the body reads only the member. Names, tags and
// GetButton count the options from 1, while the vectors count from 0.
CampUpgradeLayer::CampUpgradeLayer(std::vector<CampUpgradeOption> options, engine::Vec2 screenPoint)
    : m_options(std::move(options)), m_point(screenPoint), m_scale(td::GetAutoScale()) {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    const std::size_t n = m_options.size();
    for (std::size_t k = 0; k < n; ++k) {
        const CampUpgradeOption& option = m_options[k];
        const int i = int(k) + 1;
        auto button = engine::ui::Button::create();
        button->setName("btn_" + std::to_string(i));
        button->setTag(i);
        button->setContentSize({CircleMenu::kEntryWidth, CircleMenu::kEntryHeight});
        engine::Ptr<engine::Node> icon;
        engine::Ptr<engine::Node> tick;
        entryFace(frameOf(option.career), option.icon, option.cost, option.lock, icon, tick,
                  button.get());
        // The row is centred on the given point: three options sit at -1, 0 and 1 gaps from it,
        // two options at -0.5 and 0.5.
        const float x =
            screenPoint.x + (float(k) - float(n - 1) / 2) * kGap * m_scale;
        button->setPosition(x, screenPoint.y + kRise * m_scale);
        button->setScale(0);
        // Stays disabled until the opening animation has finished, when onEnter enables the
        // options that are not locked.
        button->setEnabled(false);
        td::BtnAddTouch(button.get(), [this](engine::ui::Widget* sender) {
            BtnClicked(dynamic_cast<engine::ui::Button*>(sender));
        });
        addChild(button, 2);
        m_buttons.push_back(button);
        m_icons.push_back(icon);
        m_ticks.push_back(tick);
    }
}

void CampUpgradeLayer::onEnter() {
    engine::Node::onEnter();
    for (std::size_t k = 0; k < m_buttons.size(); ++k) {
        // All buttons open in the same time, so the callback of the last one stands for the whole
        // row. It alone checks the guide and starts the delay for outside taps, which keeps both
        // from running once per button.
        const bool last = k + 1 == m_buttons.size();
        engine::ui::Button* button = m_buttons[k].get();
        const bool lock = m_options[k].lock;
        button->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::ScaleTo::create(kOpenTime, m_scale)),
            engine::CallFunc::create([this, button, lock, last] {
                button->setEnabled(!lock);
                if (!last) {
                    return;
                }
                CheckGuide();
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(kOutsideDelay),
                    engine::CallFunc::create([this] { m_acceptOutside = true; })));
            })));
    }
    AddEvents();
}

void CampUpgradeLayer::onExit() {
    m_listeners.removeAll(this);
    engine::Node::onExit();
}

void CampUpgradeLayer::AddEvents() {
    m_listeners.add(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    // Every touch that no button takes is the picker's.
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) { return isRunning(); };
    touch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        if (m_acceptOutside) {
            Disapear();
        }
    };
    dispatcher().addEventListenerWithSceneGraphPriority(touch, this);
}

engine::ui::Button* CampUpgradeLayer::GetButton(int i) const {
    // Takes the 1-based number used in the tags and gives null for a number outside the row.
    return i >= 1 && i <= int(m_buttons.size()) ? m_buttons[std::size_t(i - 1)].get() : nullptr;
}

void CampUpgradeLayer::BtnClicked(engine::ui::Button* button) {
    if (!button || m_closed) {
        return;
    }
    const int i = button->getTag();
    // The tag is range-checked before it indexes m_options, and the lock is tested here as well as
    // through the button's enabled state.
    if (i < 1 || i > int(m_options.size()) || m_options[std::size_t(i - 1)].lock) {
        return;
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::SoldierUp));
    // The first tap on an option marks it and shows its card; only a tap on the option already
    // marked goes on to payment.
    if (i != m_marked) {
        _Mark(i);
        return;
    }
    const CampUpgradeOption& option = m_options[std::size_t(i - 1)];
    GameDataManager* battle = GameDataManager::GetInstance();
    // Without enough resources the picker stays open and the option stays marked.
    if (option.cost > battle->GetCurResCount()) {
        td::alert(g_LM().getBy("a00174"), true);
        return;
    }
    battle->UpdateCurResCount(-option.cost);
    engine::Value order = engine::Value::table();
    order.set("index", option.index);
    order.set("upgrade", 1);
    // The branch is sent only when it is positive, so an order without that key means an upgrade
    // without a choice of branch.
    if (option.branch > 0) {
        order.set("branch", option.branch);
    }
    // Set before the event, so a handler that closes the picker in response finds Disapear doing
    // nothing, and no second tap can pay again.
    m_closed = true;
    td::dispatchEvent(td::CAMP_UPDATE_EVENT, order);
    removeFromParent();
}

void CampUpgradeLayer::_Mark(int i) {
    // A mark of 0 means none yet. Tags start at 1, so 0 cannot be mistaken for an option.
    if (m_marked > 0) {
        m_icons[std::size_t(m_marked - 1)]->setVisible(true);
        m_ticks[std::size_t(m_marked - 1)]->setVisible(false);
    }
    m_marked = i;
    m_icons[std::size_t(i - 1)]->setVisible(false);
    m_ticks[std::size_t(i - 1)]->setVisible(true);
    ShowTip(GetButton(i));
}

void CampUpgradeLayer::ShowTip(engine::ui::Button* button) {
    if (!button) {
        return;
    }
    // Unlike the ring's card, this one is built anew for each mark because its place depends on
    // the button; it fades in every time.
    if (m_card) {
        m_card->removeFromParent();
    }
    m_card = CampTipCard::create();
    m_card->setScale(m_scale);
    // The card follows its button but is held at least kCardMinX, scaled, from the left edge, so
    // that it is not pushed off the screen by a button far to the left.
    m_card->setPosition(std::max(button->getPositionX(), kCardMinX * m_scale),
                        button->getPositionY() + kCardRise * m_scale);
    m_card->setOpacity(0);
    m_card->runAction(engine::FadeIn::create(0.5f));
    addChild(m_card, 3);
    m_card->Show(m_options[std::size_t(button->getTag() - 1)].soldierId);
}

// Closes without an order and without an animation. The flag makes a repeated call, or one after a
// paid upgrade, harmless.
void CampUpgradeLayer::Disapear() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    removeFromParent();
}

void CampUpgradeLayer::CheckGuide() {
    GuideManager::H_GuideUI(td::UIModule::SoldierUp, this);
}
