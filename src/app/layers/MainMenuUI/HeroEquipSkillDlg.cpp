/*
 * Shows one skill slot of a hero and, if the slot is open and holds a library skill, a ring of
 * holes that books fill one at a time. A tap on the first empty hole opens a bubble, the bubble
 * answers with an event, and the dialog then plays the fill and sends the request. Successful
 * replies write the new count or star to the player's skill library, and the ring is redrawn from
 * that record. m_tappable is the one hole that may be filled, and m_bFilling covers the time from
 * the bubble's event until the reply or a failure.
 */
#include "app/layers/MainMenuUI/HeroEquipSkillDlg.h"

#include "app/UserDataManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/HighlightText.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/SkillProto.pb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using engine::ui::LayoutLoader;

constexpr const char* kFrameDecoration = "UI_effect/UI_zhuangbei_01";
constexpr const char* kAvailable = "UI_effect/UI_tishikeyong_01";
constexpr const char* kHoleName = "hole";
constexpr float kBookSize = 56;  ///< the book icon's width beside its count

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

// Returns null for the uid 0, which stands for no skill, and for a uid the library does not hold.
// The pointer leads into the library's map, so the methods here look the skill up each time
// instead of keeping it.
const SkillData* librarySkill(std::int64_t uid) {
    const auto& library = player()->GetSkillLib();
    auto found = library.find(uid);
    return uid == 0 || found == library.end() ? nullptr : &found->second;
}

// Builds the record handed to UpdateHeroSkillData: the skill's identity with a new star and new
// items. The items are written as "id#count", and an empty string means no books are filled in.
korvat::SkillProto protoOf(const SkillData& skill, int star, const std::string& items) {
    korvat::SkillProto proto;
    proto.set_id(skill.id);
    proto.set_skill_id(skill.skill_id);
    proto.set_star(star);
    proto.set_items(items);
    return proto;
}

}  // namespace

// ---- the book bubble
// ------------------------------------------------------------------------------

engine::Ptr<PickItemUI> PickItemUI::create(int itemId, engine::Vec2 holePos) {
    return engine::make<PickItemUI>(itemId, holePos);
}

// holePos is the hole's centre in world coordinates. The bubble is shifted sideways from it by
// kOffset, scaled like the bubble itself so that the gap keeps its proportion on every screen.
PickItemUI::PickItemUI(int itemId, engine::Vec2 holePos) : m_itemId(itemId) {
    setName("PickItemUI");
    const float scale = td::GetAutoScale();
    auto bubble = engine::Scale9Sprite::create(kBubble, {20, 20, 8, 8});
    bubble->setContentSize(kBubbleSize);
    bubble->setAnchorPoint({0.5f, 0.5f});
    bubble->setScale(scale);
    bubble->setPosition(holePos.x + kOffset * scale, holePos.y);
    addChild(bubble);
    m_bubble = bubble;
    auto icon = td::CreateItemIcon(itemId, true);
    icon->setScale(0.6f);
    td::AddRelaPos(bubble.get(), icon, 1, {0.5f, 0.6f});
    td::UIEffectOptions loop;
    loop.loop = true;
    td::CreateUIEffect(icon.get(), kAvailable, loop);
    const bool held = player()->GetItemNum(itemId) > 0;
    // "x1" is what one fill costs, not what the player holds. The colour tells whether that one
    // book is there.
    auto count = td::CreateLabel("x1", held ? td::WHITE : td::RED, 20, td::OL_BLACK, 2);
    count->setAnchorPoint({0.5f, 0.5f});
    td::AddRelaPos(bubble.get(), count, 2, {0.5f, 0.16f});
}

void PickItemUI::onEnter() {
    engine::Layer::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    // Touches are swallowed over the whole screen, so nothing beneath the bubble reacts while it
    // is open.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // During the short delay before removal, taps are still swallowed but do nothing.
        // Otherwise a quick second tap could send the fill event twice.
        if (m_bLeaving) {
            return true;
        }
        const engine::Vec2 point = m_bubble->convertToNodeSpace(touch.getLocation());
        if (isTouchInNode(*m_bubble, point)) {
            OnClicked();
        } else {
            Dismiss();
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

// With a book in hand the bubble only announces the choice and leaves; the dialog does the
// filling. Without one it stays open, offers the item's sources if a factory is set, and reports
// the lack in either case.
void PickItemUI::OnClicked() {
    if (player()->GetItemNum(m_itemId) > 0) {
        td::dispatchEvent(td::HERO_SKILL_HOLE);
        Dismiss();
        return;
    }
    if (TouchIcon::ItemSourceFactory()) {
        if (auto sources = TouchIcon::ItemSourceFactory()(m_itemId)) {
            td::popView(sources, false);
        }
    }
    td::alertErrorMsg(td::toInt(td::ErrorCode::MATERIAL_NOT_ENOUGH));
}

void PickItemUI::Dismiss() {
    // The flag is set at once but the removal waits 0.1 s, so the layer outlives the touch
    // callback that led here.
    m_bLeaving = true;
    scheduleOnce([this] { removeFromParent(); }, 0.1f, "pickLeave");
}

// ---- the skill dialog
// ------------------------------------------------------------------------------

engine::Ptr<HeroEquipSkillDlg> HeroEquipSkillDlg::create(const engine::Value& data) {
    return engine::make<HeroEquipSkillDlg>(data);
}

HeroEquipSkillDlg::HeroEquipSkillDlg(const engine::Value& data)
    : TwoHalvesDlg("HeroEquipSkillDlg", td::UIModule::HeroSkill, "HeroEquipSkillDlg") {
    m_ringPanel = LayoutLoader::find(*m_uiRoot, "Panel_ring");
    // Both stay hidden unless PlayEnterAni brings them in, which it does only for a skill with a
    // ring.
    for (engine::Node* hidden : {m_right, m_ringPanel}) {
        if (hidden) {
            hidden->setVisible(false);
        }
    }
    if (engine::ui::Button* evo = EvoButton()) {
        td::BtnSetTitle(evo, g_LM().getBy("a00421"));
        td::BtnAddTouch(evo, [this](engine::ui::Widget*) { OnEvoBtnClicked(); });
    }
    // Comes last because it fills the nodes at once, including the enabled state of the button set
    // up above.
    SetData(data.get("skillData"));
}

engine::ui::Button* HeroEquipSkillDlg::EvoButton() const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_evo_3");
}

engine::Node* HeroEquipSkillDlg::GetRing() const {
    return LayoutLoader::find(*m_uiRoot, "Image_ring");
}

void HeroEquipSkillDlg::SetData(const engine::Value& entry) {
    m_skillUid = entry.get("skillUid").asInt(0);
    m_skillId = static_cast<int>(entry.get("skillId").asInt(0));
    m_unlock = entry.get("unlock").asBool(false);
    // An entry without this key leaves m_unlockLevel as it was; the lock line shows 0 if it was
    // never set.
    if (entry.has("unlockLevel")) {
        m_unlockLevel = static_cast<int>(entry.get("unlockLevel").asInt(0));
    }
    // An open slot that holds no library skill has no ring to fill.
    m_hasRing = m_unlock && librarySkill(m_skillUid) != nullptr;
    // m_unlock and m_hasRing must be settled before this call, as they decide what is drawn below
    // the description.
    RefreshDetail();
}

// For a skill that is not in the library, a record of star 1 is made from its table id, so a
// locked slot can still show name, icon and description. It is returned by value because a made
// record is stored nowhere.
std::optional<SkillData> HeroEquipSkillDlg::Record() const {
    if (const SkillData* skill = librarySkill(m_skillUid)) {
        return *skill;
    }
    korvat::SkillProto proto;
    proto.set_skill_id(m_skillId);
    proto.set_star(1);
    return SkillInfoManager::GetInstance()->MakeSkillData(proto, true, nullptr);
}

// Safe to repeat: every part added by the last run is removed before its replacement is made. It
// runs from SetData and again on HERO_SKILL_UPDATE, when the star may have changed.
void HeroEquipSkillDlg::RefreshDetail() {
    if (m_desc) {
        m_desc->removeFromParent();
        m_desc.reset();
    }
    if (m_lockLine) {
        m_lockLine->removeFromParent();
        m_lockLine.reset();
    }
    const std::optional<SkillData> skill = Record();
    if (auto* name = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_name")) {
        name->setString(skill ? skill->skillInfo.name : "");
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Image_icon")) {
        if (m_icon) {
            m_icon->removeFromParent();
            m_icon.reset();
        }
        if (skill) {
            m_icon = td::CreateSkillIcon(skill->skill_id, skill->star, skill->quality.value_or(0));
        }
        if (m_icon) {
            m_icon->setScale(0.65f);
            td::AddRelaPos(place, m_icon, 1);
        }
    }
    engine::Node* descPlace = LayoutLoader::find(*m_uiRoot, "Node_desc");
    if (skill && descPlace) {
        const HeroSkillInfo* star =
            SkillInfoManager::GetInstance()->GetHeroSkillInfo(skill->skill_id);
        if (star) {
            const int quality = std::max(1, star->quality.value_or(1));
            // The step is kept within 1 and quality, and row step - 1 holds its values. Star 3
            // reads variable[2], and star 6 with a quality of 5 reads variable[4]. If the table is
            // shorter than that, the placeholders get no values.
            const std::size_t step = static_cast<std::size_t>(std::clamp(skill->star, 1, quality));
            const std::vector<std::string> values = step <= star->variable.size()
                                                        ? star->variable[step - 1]
                                                        : std::vector<std::string>{};
            m_desc = HighlightText(FillPlaceholders(skill->skillInfo.desc, values),
                                   {td::BLUE, td::YELLOW, 18, engine::Size{300, 80}});
        } else {
            // Without a star table the description shows as written, in one colour.
            std::vector<td::RichItem> plain(1);
            plain[0].str = skill->skillInfo.desc;
            plain[0].color = td::BLUE;
            plain[0].size = 18;
            m_desc = td::RichText(plain, engine::Size{300, 80});
        }
        m_desc->setAnchorPoint({0, 1});
        descPlace->addChild(m_desc);
    }
    // There are three cases: a ring to draw, a locked slot with the level it needs, and an open
    // slot without a library skill, which shows neither.
    if (m_hasRing) {
        RefreshEvoDetail();
    } else if (!m_unlock && m_left) {
        // The line reuses the text of the HERO_LEVEL_LOW error and puts the unlock level in its
        // placeholder.
        const std::string line = td::FormatText(
            g_LM().getMode("tipmsg", static_cast<double>(td::toInt(td::ErrorCode::HERO_LEVEL_LOW))),
            {std::to_string(m_unlockLevel.value_or(0))});
        auto label = td::CreateLabel(line, td::GRAY, 16);
        label->setAnchorPoint({0.5f, 0.5f});
        td::AddRelaPos(m_left, label, 2, {0.5f, 0.1f});
        m_lockLine = label;
    }
}

// Finds the evolution step whose holes are shown. Below the top star it is the step out of the
// current star; at the top it is the last step taken. With a quality of 5, star 2 reads
// star_cost[1], and star 5 falls back to 4 and reads star_cost[3].
std::optional<HeroEquipSkillDlg::Ring> HeroEquipSkillDlg::RingOf(const SkillData& skill) {
    const HeroSkillInfo* info = SkillInfoManager::GetInstance()->GetHeroSkillInfo(skill.skill_id);
    if (!info) {
        return std::nullopt;
    }
    Ring ring;
    // The record's own quality goes before the table's, and 1 is used if neither has one.
    const int quality = skill.quality.value_or(info->quality.value_or(1));
    ring.star = skill.star >= quality ? skill.star - 1 : skill.star;
    if (ring.star < 1 || static_cast<std::size_t>(ring.star) > info->star_cost.size()) {
        return std::nullopt;  // a skill of one star has no step to show
    }
    const td::ItemEntry& cost = info->star_cost[static_cast<std::size_t>(ring.star - 1)];
    // The cost entry serves twice: its number is the count of holes and its item is the book that
    // fills them. A negative number counts as no holes.
    ring.holes = std::max(0, cost.num.value_or(0));
    ring.book = cost.itemId.value_or(0);
    ring.filled = skill.curNeed.value_or(0);
    return ring;
}

// Spreads the holes evenly on a circle, the first at 90 degrees and each next one a step lower in
// angle. Of four holes, hole 1 lies at (0, kHoleRadius) and hole 2 at (kHoleRadius, 0). The index
// starts at 1, and the lower bound on count avoids a division by zero.
engine::Vec2 HeroEquipSkillDlg::HoleOffset(int index, int count) {
    const double angle =
        (90.0 - (index - 1) * 360.0 / std::max(1, count)) * std::numbers::pi / 180.0;
    return {static_cast<float>(kHoleRadius * std::cos(angle)),
            static_cast<float>(kHoleRadius * std::sin(angle))};
}

void HeroEquipSkillDlg::RefreshEvoDetail() {
    // Cleared before anything else, because the children removed below include the button it
    // points to. On an early return it stays null, and UpdateSkillHole then ignores the fill
    // event.
    m_tappable = nullptr;
    const SkillData* skill = librarySkill(m_skillUid);
    engine::Node* ring = GetRing();
    if (!skill || !ring) {
        return;
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_ringIcon")) {
        if (m_ringIcon) {
            m_ringIcon->removeFromParent();
        }
        m_ringIcon = td::CreateSkillIcon(skill->skill_id, skill->star, skill->quality.value_or(0));
        if (m_ringIcon) {
            m_ringIcon->setScale(0.65f);
            place->addChild(m_ringIcon);
        }
    }
    ring->removeAllChildren();
    const std::optional<Ring> shown = RingOf(*skill);
    if (shown) {
        if (auto* picture = dynamic_cast<engine::ui::ImageView*>(ring)) {
            // The file name carries the number of holes, so each count used in the star table
            // needs its own picture.
            picture->loadTexture("UI/hero/guangquan_" + std::to_string(shown->holes) +
                                 "_jinengtupo.png");
        }
        td::UIEffectOptions loop;
        loop.loop = true;
        td::CreateUIEffect(ring, kRingEffect, loop);
        const engine::Size& size = ring->getContentSize();
        const engine::Vec2 centre{size.width / 2, size.height / 2};
        // With 5 holes and 2 filled, holes 1 and 2 get the filled effects, hole 3 becomes the
        // button, and the loop ends before 4 and 5.
        for (int i = 1; i <= shown->holes; ++i) {
            const engine::Vec2 offset = HoleOffset(i, shown->holes);
            const engine::Vec2 at{centre.x + offset.x, centre.y + offset.y};
            if (i <= shown->filled) {
                td::UIEffectOptions filled;
                filled.loop = true;
                filled.pos = at;
                filled.ani = "animation_02";
                td::CreateUIEffect(ring, kFillEffect, filled);
                filled.ani = "animation";
                td::CreateUIEffect(ring, kFilledEffect, filled);
                continue;
            }
            // The first empty hole takes the tap; the ones after it show nothing yet.
            auto hole = engine::ui::Button::create("UI/scale9/transparent1x1.png");
            hole->setName(kHoleName);
            hole->setScale9Enabled(true);
            hole->setContentSize({64, 64});
            hole->setPressedActionEnabled(false);
            hole->setPosition(at);
            ring->addChild(hole, 3);
            td::UIEffectOptions marker;
            marker.loop = true;
            td::CreateUIEffect(hole.get(), kTapMarker, marker);
            const int book = shown->book;
            engine::ui::Button* tapped = hole.get();
            // The button is captured as a plain pointer. The listener belongs to that button, so
            // the pointer holds whenever the listener is called.
            hole->addClickEventListener([this, book, tapped](engine::ui::Widget*) {
                if (m_bFilling) {
                    return;  // one fill at a time, until its reply
                }
                const engine::Size& holeSize = tapped->getContentSize();
                td::popView(
                    PickItemUI::create(book, tapped->convertToWorldSpace(
                                                 {holeSize.width / 2, holeSize.height / 2})),
                    false);
            });
            m_tappable = hole.get();
            break;
        }
        if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Image_book")) {
            place->removeAllChildren();
            auto book = engine::Sprite::create(
                td::GetItemIcon(shown->book).value_or(std::string(td::NOT_FOUND_ICON)));
            const float width = book->getContentSize().width;
            // Brings the icon to the width of kBookSize: a picture 112 wide is scaled by 0.5. A
            // width of 0 keeps scale 1 instead of dividing by it.
            book->setScale(width > 0 ? kBookSize / width : 1);
            place->addChild(book);
        }
        if (auto* count = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_bookNum")) {
            count->setString("x" + std::to_string(player()->GetItemNum(shown->book)));
        }
    }
    // Reached even when RingOf finds no step, so the button still follows the record.
    td::EnableButton(EvoButton(), CheckCanEvo().first);
}

// The star is checked before the state, so a finished skill reports STAR_MAX whatever its state. A
// skill without a record or without a quality gets the same code.
std::pair<bool, td::ErrorCode> HeroEquipSkillDlg::CheckCanEvo() const {
    const SkillData* skill = librarySkill(m_skillUid);
    if (!skill || skill->star >= skill->quality.value_or(0)) {
        return {false, td::ErrorCode::STAR_MAX};
    }
    if (skill->state == 1) {
        return {false, td::ErrorCode::SKILL_STATE_LOW};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void HeroEquipSkillDlg::onEnter() {
    BaseDlg::onEnter();
    // The refusal handler matters as much as the success one: if m_bFilling stayed set, no hole
    // would react and an outside touch could not close the dialog.
    m_guard.Listen(
        td::RequestID::UpHeroSkill,
        [this](const google::protobuf::Message&, const engine::Value& cbData) {
            UpSkillCallback(cbData);
        },
        [this] {
            // A refused fill: the ring shows the record as it stands, at once.
            m_bFilling = false;
            if (m_hasRing) {
                RefreshEvoDetail();
            }
        });
    m_guard.Listen(td::RequestID::EvoHeroSkill,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       EvoSkillCallback(cbData);
                   });
    // PickItemUI sends this event without any data; the dialog knows from its own record which
    // book and hole are meant.
    AddCustomEvent(std::string(td::HERO_SKILL_HOLE),
                   [this](engine::EventCustom&) { UpdateSkillHole(); });
    AddCustomEvent(std::string(td::HERO_SKILL_UPDATE),
                   [this](engine::EventCustom&) { RefreshDetail(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    // With a ring the frame spans more than the left half, so a touch on the ring must not count
    // as outside.
    engine::Node* frame = m_hasRing ? LayoutLoader::find(*m_uiRoot, "Panel_frame") : m_left;
    // Closing waits for the entry animation, a running fill and an unanswered request, because all
    // three end in callbacks on this dialog.
    CloseOnOutsideTouch(frame, 0.1f,
                        [this] { return !m_bEntryDone || m_bFilling || m_guard.IsBusy(); });
    PlayEnterAni();
}

void HeroEquipSkillDlg::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

void HeroEquipSkillDlg::close() {
    // Read before the base class call, which starts the closing. A repeated close() then does not
    // send GUIDE_CONTINUE a second time.
    const bool first = !IsClosing();
    BaseDlg::close();
    if (first) {
        td::dispatchEvent(td::GUIDE_CONTINUE);
    }
}

void HeroEquipSkillDlg::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    // No redraw during a fill: it would remove the hole together with its running effect, and the
    // end of that effect is what sends the request.
    if (m_hasRing && m_ringPanel && m_ringPanel->isVisible() && !m_bFilling) {
        RefreshEvoDetail();
    }
}

void HeroEquipSkillDlg::OnItemUpdate() {
    BaseDlg::OnItemUpdate();
    // The same condition as in OnWealthChanged. Outside a fill, the redraw brings the book count
    // up to date.
    if (m_hasRing && m_ringPanel && m_ringPanel->isVisible() && !m_bFilling) {
        RefreshEvoDetail();
    }
}

// Without a ring or one of the panels the entry counts as finished at once. Otherwise the right
// half opens, fades in after 1 s over 0.4 s, and the ring panel follows over 0.5 s, so OnEntryDone
// comes after about 1.9 s.
void HeroEquipSkillDlg::PlayEnterAni() {
    if (!m_hasRing || !m_left || !m_right || !m_ringPanel) {
        OnEntryDone();
        return;
    }
    OpenRightHalf(kSlide);
    engine::Node* ring = m_ringPanel;
    // Made transparent while still hidden, so it does not flash when setVisible comes before its
    // fade.
    ring->setOpacity(0);
    m_right->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::FadeIn::create(0.4f),
        engine::CallFunc::create([ring] { ring->setVisible(true); }),
        engine::CallFunc::create([this] {
            m_ringPanel->runAction(engine::Sequence::create(
                engine::FadeIn::create(0.5f), engine::CallFunc::create([this] {
                    td::UIEffectOptions loop;
                    loop.loop = true;
                    td::CreateUIEffect(m_left, kFrameDecoration, loop);
                    OnEntryDone();
                })));
        })));
}

// Both paths of PlayEnterAni must end here: until m_bEntryDone is set an outside touch cannot
// close the dialog, and the mask stays in place. The guide is checked last, once the nodes are
// where they belong.
void HeroEquipSkillDlg::OnEntryDone() {
    m_bEntryDone = true;
    RemoveForgroundMask();
    CheckGuide();
}

// Answers the bubble's event. The request goes out only after the first fill animation has ended,
// so the hole is seen filling before the ring is redrawn by the reply.
void HeroEquipSkillDlg::UpdateSkillHole() {
    engine::ui::Button* hole = m_tappable;
    if (!hole || m_bFilling || m_guard.IsBusy()) {
        return;
    }
    // Flag and pointer are both set before the effect starts, so a second event during the
    // animation finds nothing to fill.
    m_bFilling = true;
    m_tappable = nullptr;
    hole->removeAllChildren();  // the tap-me marker goes
    hole->setTouchEnabled(false);
    auto fill = native::SkeletonUnit::create(kFillEffect);
    // A missing effect or animation must not block the fill, so the request is sent straight away.
    if (!fill || !fill->PlayAni("animation_01", false)) {
        SendUpSkillRequest();
        return;
    }
    const engine::Size& size = hole->getContentSize();
    fill->setPosition(size.width / 2, size.height / 2);
    // The handler is kept by the effect itself, so it captures a plain pointer; an owning one
    // would make the effect keep itself alive.
    native::SkeletonUnit* effect = fill.get();
    fill->registerSpineEventHandler(
        [this, effect](const native::SpineEvent& event) {
            // The looping "animation_02" reports its completions here as well. Without this test
            // each loop would send another request.
            if (event.animation != "animation_01") {
                return;
            }
            effect->PlayAni("animation_02", true);
            SendUpSkillRequest();
        },
        engine::AnimationEventKind::Complete);
    // As a child of the hole, the effect goes away with it when the ring is redrawn.
    hole->addChild(fill, 1);
}

void HeroEquipSkillDlg::SendUpSkillRequest() {
    const SkillData* skill = librarySkill(m_skillUid);
    // With no record or no book named there is nothing to send. The flag is released and the
    // redraw makes a fresh hole that can be tapped again.
    if (!skill || !skill->itemNeed) {
        m_bFilling = false;
        RefreshEvoDetail();
        return;
    }
    auto request = std::make_shared<korvat::UpHeroSkillRequest>();
    request->set_id(skill->id);
    korvat::ItemNumProto* book = request->add_itemproto();
    book->set_item_id(*skill->itemNeed);
    book->set_item_num(1);
    engine::Value cbData = engine::Value::table();
    // The id and the number travel with the request and come back to UpSkillCallback, which works
    // out the new count from them.
    cbData.set("id", skill->id);
    cbData.set("num", 1);
    // If the request was not sent, no reply will release the flag, so the fill is undone here.
    if (!m_guard.Send(td::RequestID::UpHeroSkill, request, cbData)) {
        m_bFilling = false;
        RefreshEvoDetail();
    }
}

// The server's reply is not read; the count is worked out from the old record. With 2 books
// filled, an itemNeed of 101 and a num of 1, the new items are "101#3".
void HeroEquipSkillDlg::UpSkillCallback(const engine::Value& cbData) {
    m_bFilling = false;
    const SkillData* skill = librarySkill(cbData.get("id").asInt(m_skillUid));
    if (skill && skill->itemNeed) {
        const int filled =
            skill->curNeed.value_or(0) + static_cast<int>(cbData.get("num").asInt(1));
        player()->UpdateHeroSkillData(protoOf(
            *skill, skill->star, std::to_string(*skill->itemNeed) + "#" + std::to_string(filled)));
    }
    // Runs even if no record was updated, since the tapped hole has lost its marker and touch and
    // has to be rebuilt.
    if (m_hasRing) {
        RefreshEvoDetail();
    }
}

void HeroEquipSkillDlg::OnEvoBtnClicked() {
    // Checked again on the tap so that a refusal is explained by its code instead of sending a
    // request.
    const auto [can, code] = CheckCanEvo();
    if (!can) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    auto request = std::make_shared<korvat::EvoHeroSkillRequest>();
    request->set_id(m_skillUid);
    engine::Value cbData = engine::Value::table();
    cbData.set("id", m_skillUid);
    m_guard.Send(td::RequestID::EvoHeroSkill, request, cbData);
}

void HeroEquipSkillDlg::EvoSkillCallback(const engine::Value& cbData) {
    const SkillData* skill = librarySkill(cbData.get("id").asInt(m_skillUid));
    if (!skill) {
        return;
    }
    // The star rises by one and the items are emptied, so the next step begins with no books
    // filled in.
    player()->UpdateHeroSkillData(protoOf(*skill, skill->star + 1, ""));
    if (const SkillData* risen = librarySkill(skill->id)) {
        // The result dialog gets the raised record together with the name of HERO_SKILL_UPDATE,
        // the event that onEnter answers by redrawing the detail.
        td::popView(CommonEvoDlg::create({*risen, std::string(td::HERO_SKILL_UPDATE)}), false);
    }
}
