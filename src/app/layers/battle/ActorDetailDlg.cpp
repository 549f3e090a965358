/*
 * Builds the card's widgets once, binds them to a unit by tag in SetData, then re-reads that unit
 * every frame. The card keeps the tag and not a pointer, so each use looks the unit up again in
 * ActorManager and copes with finding none. Replace calls SetData before the card has a parent, so
 * the screen point is stored there and turned into the parent's space in onEnter. A sale ends with
 * SHOW_ACTOR_DETAIL for tag -1, which a HUD answers through Replace by taking the card down.
 */
#include "app/layers/battle/ActorDetailDlg.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPanel = "UI/scale9/shang_dikuang.png";
constexpr const char* kSellNormal = "UI/button/maichu1_button.png";
constexpr const char* kSellPressed = "UI/button/maichu2_button.png";
constexpr const char* kAtkIcon = "UI/icon/atk_icon.png";
constexpr const char* kHpIcon = "UI/icon/hp_icon.png";
constexpr const char* kSpeedIcon = "UI/icon/asp_icon.png";
constexpr const char* kDefIcon = "UI/icon/def_icon.png";
/// Shown for an attack interval of 0: no number of attacks per minute stands for it.
constexpr const char* kNoSpeed = "--";

// Cuts toward zero and does not round: 12.9 reads "12", and a unit with 0.4 hit points left reads
// "0".
std::string wholeText(double value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

/// `value` held in [lo, hi]; the middle of the two when the range is empty (a tiny screen).
float holdBetween(float value, float lo, float hi) {
    // std::clamp needs lo <= hi. A screen 700 wide gives lo 400 and hi 300, so the result is 350,
    // the middle of the screen.
    return lo <= hi ? std::clamp(value, lo, hi) : (lo + hi) / 2;
}

/// A stat icon at `at` with its value label to its right.
engine::Ptr<engine::Label> statRow(engine::Node& card, const char* icon, engine::Vec2 at) {
    auto sprite = engine::Sprite::create(icon);
    sprite->setPosition(at);
    card.addChild(sprite, 1);
    auto label = td::CreateLabel("0", td::WHITE, 20);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at.x + 26, at.y);
    card.addChild(label, 1);
    return label;
}

}  // namespace

engine::Ptr<ActorDetailDlg> ActorDetailDlg::create() {
    return engine::make<ActorDetailDlg>();
}

ActorDetailDlg::ActorDetailDlg() {
    setName("ActorDetailDlg");
    setSpriteFrame(engine::frameForName(kPanel));
    setContentSize({DlgWidth, DlgHeight});

    m_name = td::CreateLabel("", td::YELLOW, 22);
    m_name->setAnchorPoint({0.5f, 0.5f});
    m_name->setPosition(DlgWidth / 2, DlgHeight - 30);
    addChild(m_name, 1);

    // Two rows of two: attack and hit points, attack speed and defence.
    m_attack = statRow(*this, kAtkIcon, {50, 150});
    m_hp = statRow(*this, kHpIcon, {230, 150});
    m_speed = statRow(*this, kSpeedIcon, {50, 105});
    m_defense = statRow(*this, kDefIcon, {230, 105});

    m_profile = td::CreateLabel("", td::YELLOW, 18, std::nullopt, 1,
                                engine::Size{DlgWidth - 40, 50});
    m_profile->setAnchorPoint({0.5f, 0.5f});
    m_profile->setPosition(DlgWidth / 2, 45);
    addChild(m_profile, 1);

    m_sellBtn = engine::ui::Button::create(kSellNormal, kSellPressed);
    m_sellBtn->setPressedActionEnabled(false);
    m_sellBtn->setPosition({DlgWidth - 45, DlgHeight - 35});
    // The release on the button sells; no click sound and no router check (not a menu button).
    m_sellBtn->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            OnSell();
        }
    });
    addChild(m_sellBtn, 2);
}

void ActorDetailDlg::Replace(engine::Ptr<engine::Node>& held, engine::Node* root,
                             const std::string& payload, int zOrder) {
    std::optional<engine::Value> msg = td::toTable(payload);
    // A payload that is no table leaves the card on show untouched; removal starts only after this
    // check.
    if (!msg || !msg->isTable()) {
        return;
    }
    // The old card goes before the new tag is looked at, so a tag without a unit also closes it.
    if (held) {
        held->removeFromParent();
        held = nullptr;
    }
    const int tag = int(msg->get("tag").asNumber());
    if (tag == -1 || !root) {
        return;
    }
    engine::Ptr<engine::Node> card;
    if (const auto& standIn = BattleUILayer::Hooks().actorDetail) {
        card = standIn(tag);
    } else if (auto real = create(); real->SetData(tag)) {
        card = real;
    }
    if (card) {
        card->setScale(td::GetAutoScale());
        root->addChild(card, zOrder);
        held = card;
    }
}

// Null when the card is unbound, when the tag is no longer registered, or when it belongs to
// something that is not an Actor.
Actor* ActorDetailDlg::GetActor() const {
    if (!m_bBound) {
        return nullptr;
    }
    return dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(m_tag));
}

// Asked once, when the card is bound; OnSell does not ask again but relies on m_bSellInUse.
bool ActorDetailDlg::CanSell(const Actor& unit) {
    const bool modeSells = !GameDataManager::GetInstance()->IsMapTypeOneOf(
        {td::MapType::Trial, td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob});
    return modeSells && unit.GetRealGroupType() == td::GroupType::Self &&
           unit.GetType() == td::ActorType::Soldier;
}

// The share is held to 0..1, so a unit healed past its maximum still refunds half its cost at
// most. Cost 100 with 25 of 100 hit points: 0.25^1.5 is 0.125, times 50 is 6.25, rounded up to 7.
double ActorDetailDlg::SellRefund(double cost, double hp, double maxHp) {
    const double share = maxHp > 0 ? std::clamp(hp / maxHp, 0.0, 1.0) : 0.0;
    return std::ceil(0.5 * cost * std::pow(share, 1.5));
}

std::optional<int> ActorDetailDlg::AttacksPerMinute(double interval) {
    // Written as a negated test so that NaN is turned away too. An interval of 0.7 gives 85.7,
    // shown as 85.
    if (!(interval > 0)) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(60 / interval));
}

// For "ab#cd#ef" cut is 2 and next is 5, so the second piece has 5 - 2 - 1 = 2 characters and the
// result is "ab", a line break, "cd". A text ending in its only "#" gets an empty second line.
std::string ActorDetailDlg::ProfileText(const std::string& profile) {
    const std::size_t cut = profile.find('#');
    if (cut == std::string::npos) {
        return profile;
    }
    const std::size_t next = profile.find('#', cut + 1);
    return profile.substr(0, cut) + "\n" +
           profile.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
}

bool ActorDetailDlg::SetData(int tag) {
    m_tag = tag;
    auto* unit = dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(tag));
    if (!unit) {
        engine::log::warn("unit card: no unit has the tag {}", tag);
        // m_tag already holds the missing tag here; m_bBound is what keeps GetActor from using it.
        m_bBound = false;
        m_bSellInUse = false;
        m_sellBtn->setVisible(false);
        return false;
    }
    m_bBound = true;
    _RefreshValues(*unit);
    // The button and its flag are only switched off here, never on; they start on in a new card,
    // and Replace makes a new card for each selection.
    if (!CanSell(*unit)) {
        m_sellBtn->setVisible(false);
        m_bSellInUse = false;
    }
    // Binding again would otherwise leave the earlier icon under the new one, or keep it for a
    // career without an icon.
    if (m_careerIcon) {
        m_careerIcon->removeFromParent();
        m_careerIcon = nullptr;
    }
    if (auto icon = td::CreateCareerIcon(unit->GetCareerType())) {
        icon->setScale(0.5f);
        const engine::Size size = icon->getContentSize();
        // The content size is unscaled, so at scale 0.5 a quarter of it is half the icon as drawn.
        // This leaves a margin of 10 points: an icon 60 wide is drawn 30 wide with its centre at x
        // 25.
        icon->setPosition(10 + size.width / 4, DlgHeight - 10 - size.height / 4);
        addChild(icon, 1);
        m_careerIcon = icon;
    }
    m_name->setString(unit->GetData().name);
    m_profile->setString(ProfileText(unit->GetData().profile));

    // Placed once over the unit, kept inside the screen; the card does not follow it.
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 at = unit->getParent() ? unit->getParent()->convertToWorldSpace(unit->getPosition())
                                        : unit->getPosition();
    // On a screen 1280 wide, a unit at x 100 puts the card at 400 and one at x 1200 puts it at
    // 880.
    at.x = holdBetween(at.x, 400, screen.width - 400);
    at.y = holdBetween(at.y + 100 * td::GetAutoScale(), 230, screen.height - 230);
    m_screenPos = at;
    setPosition(getParent() ? getParent()->convertToNodeSpace(at) : at);
    return true;
}

void ActorDetailDlg::onEnter() {
    engine::Scale9Sprite::onEnter();
    // SetData had no parent to convert with when it was called through Replace, so the stored
    // screen point is converted now.
    if (m_bBound && getParent()) {
        setPosition(getParent()->convertToNodeSpace(m_screenPos));
    }
    m_listeners.add(std::string(td::ACTOR_REMOVE), [this](engine::EventCustom& event) {
        if (m_bBound && event.getPayload() == td::PayloadText(m_tag)) {
            // Removal runs onExit, which drops the very listener being run; this reference keeps
            // the card alive until the handler returns.
            auto keep = getPtr();
            _Forget();
            removeFromParent();
        }
    });
    scheduleUpdate();
}

void ActorDetailDlg::onExit() {
    m_listeners.removeAll(this);
    engine::Scale9Sprite::onExit();
}

void ActorDetailDlg::update(float) {
    Actor* unit = GetActor();
    // With the unit gone the last values stay on show until the card is removed.
    if (!unit) {
        return;
    }
    _RefreshValues(*unit);
    if (m_bSellInUse) {
        _RefreshSellButton(*unit);
    }
}

void ActorDetailDlg::_RefreshValues(const Actor& unit) {
    m_attack->setString(wholeText(unit.GetAttackValue()));
    m_hp->setString(wholeText(unit.GetCurHp()));
    const std::optional<int> speed = AttacksPerMinute(unit.GetAttackSpeed());
    m_speed->setString(speed ? std::to_string(*speed) : kNoSpeed);
    m_defense->setString(wholeText(unit.GetDefense()));
}

// Runs every frame while selling is in use, so the button greys out when the unit is charmed and
// comes back when the charm ends.
void ActorDetailDlg::_RefreshSellButton(const Actor& unit) {
    const bool charmed = unit.IsCharmed();
    m_sellBtn->setEnabled(!charmed);
    m_sellBtn->setColor(charmed ? td::BTN_PRESSED_COLOR : td::WHITE);
}

void ActorDetailDlg::OnSell() {
    Actor* unit = GetActor();
    // The death check keeps a unit from being refunded twice.
    if (!unit || unit->IsDead() || !m_bSellInUse || !m_sellBtn->isEnabled()) {
        return;
    }
    // The death and the events below can take the unit and this card out of their parents, so both
    // are held until the method ends.
    auto keepUnit = unit->getPtr();
    auto keep = getPtr();
    const int tag = m_tag;
    // The refund must be worked out before the hit points are set to 0, or the share would be 0
    // and nothing would be paid.
    GameDataManager::GetInstance()->UpdateCurResCount(
        SellRefund(unit->GetData().cost.value_or(0), unit->GetCurHp(), unit->GetMaxHp()));
    unit->SetCurHp(0);
    unit->OnDead(nullptr);
    td::dispatchEvent(td::ACTOR_DIED, tag);
    m_sellBtn->setVisible(false);
    m_bSellInUse = false;
    engine::Value payload = engine::Value::table();
    payload.set("tag", -1);
    td::dispatchEvent(td::SHOW_ACTOR_DETAIL, payload);
}

// The tag is kept, but GetActor now returns null, so update and OnSell do nothing.
void ActorDetailDlg::_Forget() {
    m_bBound = false;
    m_bSellInUse = false;
}
