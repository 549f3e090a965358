/*
 * Plays the result popup as a chain of timed steps. The constructor builds the layout and the
 * icon, onEnter starts the zoom, and the zoom's callback lays out the star slots. Scheduled calls
 * then fill the slots through m_slots, and both star branches lead to finish, which sends the
 * event and closes.
 */
#include "app/layers/CommonEvoDlg.h"

#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "native/ParticleManager.h"

namespace {

using engine::ui::LayoutLoader;

// What the popup takes from a record, so that the code after shownOf does not depend on its kind.
struct Shown {
    int quality = 0;
    int star = 0;
    engine::Ptr<engine::Node> icon;
};

Shown shownOf(const CommonEvoData& evo) {
    // One overload per alternative of the variant. A missing quality becomes 0, which later gives
    // no slots.
    struct Visitor {
        Shown operator()(const WeaponData& weapon) const {
            return {weapon.weaponInfo.quality.value_or(0), weapon.star,
                    td::CreateWeaponIcon(weapon.weaponId)};
        }
        Shown operator()(const SkillData& skill) const {
            return {skill.quality.value_or(0), skill.star, td::CreateSkillIcon(skill.skill_id)};
        }
        Shown operator()(const SoldierData& soldier) const {
            return {soldier.quality.value_or(0), soldier.star,
                    engine::Sprite::create(soldier.soldierInfo.head + ".png")};
        }
        Shown operator()(const HeroData& hero) const {
            return {hero.quality.value_or(0), hero.star,
                    engine::Sprite::create(hero.heroInfo.head + ".png")};
        }
    };
    Shown shown = std::visit(Visitor{}, evo.data);
    // InitUI and AnimateIcon use the icon unchecked, so it must not stay null.
    if (!shown.icon) {
        shown.icon = engine::Node::create();  // a skill without a record has no icon
    }
    return shown;
}

}  // namespace

engine::Ptr<CommonEvoDlg> CommonEvoDlg::create(CommonEvoData data) {
    return engine::make<CommonEvoDlg>(std::move(data));
}

// InitUI gets m_data because the parameter has already been moved from.
CommonEvoDlg::CommonEvoDlg(CommonEvoData data) : BaseDlg(255), m_data(std::move(data)) {
    setName("CommonEvoDlg");
    InitUI(m_data);
}

void CommonEvoDlg::InitUI(const CommonEvoData& data) {
    LoadUI("CommonEvoLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_content = LayoutLoader::find(*m_uiRoot, "Panel_content");
    // From here on m_content is non-null; m_stars may stay null, and CreateStars then uses
    // m_content as the row.
    if (!m_content) {
        m_content = m_uiRoot.get();
    }
    m_stars = LayoutLoader::find(*m_content, "Panel_stars");

    td::UIEffectOptions loop;
    loop.pos = engine::Vec2{568, 410};
    loop.loop = true;
    td::CreateUIEffect(m_content, "UI_effect/UI_jinhuachenggong_01", loop);
    if (auto rays = native::ParticleManager::GetInstance()->CreateParticle("Effect/shexian_01.plist")) {
        rays->setPosition(0, m_content->getContentSize().height / 2);
        m_content->addChild(rays);
    }
    Shown shown = shownOf(data);
    m_quality = shown.quality;
    m_star = shown.star;
    m_icon = shown.icon;
    m_icon->setAnchorPoint({0.5f, 0.5f});
    m_icon->setPosition(568, 410);
    m_content->addChild(m_icon);
}

void CommonEvoDlg::onEnter() {
    BaseDlg::onEnter();
    AnimateIcon();
}

void CommonEvoDlg::AnimateIcon() {
    // The icon stays hidden at scale 3 until the sequence's Show, so it first appears at the start
    // of the zoom.
    m_icon->setVisible(false);
    m_icon->setScale(3);
    // Lifts the icon over the rays, which were added to the same panel without a z order.
    m_content->reorderChild(m_icon.get(), 99);
    m_icon->runAction(engine::Sequence::create(
        engine::Show::create(), engine::EaseBackOut::create(engine::ScaleTo::create(kZoomTime, 1.2f)),
        engine::CallFunc::create([this] { CreateStars(); })));
}

void CommonEvoDlg::CreateStars() {
    engine::Node* row = m_stars ? m_stars : m_content;
    const engine::Size size = row->getContentSize();
    const int quality = std::max(m_quality, 0);
    for (int i = 1; i <= quality; ++i) {
        auto slot = engine::Sprite::create(kEmptyStar);
        const float s = slot->getContentSize().width;
        slot->setName("Star_" + std::to_string(i));
        slot->setAnchorPoint({0.f, 0.5f});
        // The anchor is the slot's left edge and the row is centred. With quality 3, slot width 40
        // and row width 568, the row takes 3 * 40 + 2 * 32 = 184, so the slots start at 192, 264
        // and 336.
        slot->setPosition((size.width - static_cast<float>(quality - 1) * kSlotSpacing -
                           static_cast<float>(quality) * s) / 2 +
                              static_cast<float>(i - 1) * (kSlotSpacing + s),
                          size.height / 2);
        row->addChild(slot);
        m_slots.push_back(slot);
    }
    // The slot of the star reached ends the popup; a star count outside 1 .. quality (data
    // that should not reach it) shows every slot it can and still closes.
    const int last = std::min(m_star, quality);
    // With star 3 of quality 5, slots 1 and 2 fill at 0.2 s and 0.4 s, and slot 3 plays the new
    // star at 0.6 s. Star 7 of quality 5 is cut to 5.
    for (int i = 1; i < last; ++i) {
        scheduleOnce([this, i] { fillSlot(static_cast<std::size_t>(i - 1)); },
                     kStarGap * static_cast<float>(i), "fill" + std::to_string(i));
    }
    if (last >= 1) {
        scheduleOnce([this, last] { playNewStar(static_cast<std::size_t>(last - 1)); },
                     kStarGap * static_cast<float>(last), "new");
    } else {
        scheduleOnce([this] { finish(); }, kEndDelay, "end");
    }
}

void CommonEvoDlg::fillSlot(std::size_t index) {
    engine::Sprite* slot = m_slots[index].get();
    auto full = engine::Sprite::create(kFullStar);
    full->setName("Star_full");
    full->setScale(0.1f);
    td::AddRelaPos(slot, full, 1);
    // The slot takes the full texture before the overlay removes itself, so the star does not
    // flash back to empty between the two.
    full->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.f), engine::CallFunc::create([slot] {
            td::setTexture(slot, kFullStar);
        }),
        engine::RemoveSelf::create()));
}

void CommonEvoDlg::playNewStar(std::size_t index) {
    engine::Sprite* slot = m_slots[index].get();
    td::CreateUIEffect(slot, "UI_effect/UI_jiesuanxing_01");
    // Both delays count from this call: the slot turns full after 0.7 s and the popup finishes
    // after 2.5 s, which leaves 1.8 s to see the result.
    scheduleOnce(
        [this, slot] {
            td::CreateUIEffect(m_icon.get(), "UI_effect/UI_iconxishou_01");
            td::setTexture(slot, kFullStar);
        },
        kAbsorbDelay, "absorb");
    scheduleOnce([this] { finish(); }, kEndDelay, "end");
}

void CommonEvoDlg::finish() {
    // A listener of the event may remove the dialog, so this reference keeps it alive until close
    // has returned.
    auto keep = getPtr();
    if (m_data.eventName) {
        td::dispatchEvent(*m_data.eventName);
    }
    close();
}
