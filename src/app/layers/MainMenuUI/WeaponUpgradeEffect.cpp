/*
 * Plays a timed show built wholly in the constructor: the config is first flattened into a list of
 * icons, then the nodes are created hidden, then the actions are started. The main icon and each
 * food icon run their own action sequences, staggered by the icon's position in the row. Nothing
 * waits for those sequences: a separate timer, whose length is worked out from the number of
 * icons, runs the callback and closes the show. A change to a delay in the actions therefore has
 * to be checked against Duration.
 */
#include "app/layers/MainMenuUI/WeaponUpgradeEffect.h"

#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "native/ParticleManager.h"

namespace {

// Adds the effect at the middle of the node and above its other low-order children. If no particle
// is created, nothing is added and the result is null.
engine::Ptr<engine::Node> particleOn(engine::Node& node, const char* file) {
    auto particle = native::ParticleManager::GetInstance()->CreateParticle(file);
    if (particle) {
        const engine::Size& size = node.getContentSize();
        particle->setPosition(size.width / 2, size.height / 2);
        node.addChild(particle, 5);
    }
    return particle;
}

}  // namespace

engine::Ptr<WeaponUpgradeEffect> WeaponUpgradeEffect::create(WeaponUpgradeConfig config,
                                                             std::function<void()> callback) {
    return engine::make<WeaponUpgradeEffect>(std::move(config), std::move(callback));
}

WeaponUpgradeEffect::WeaponUpgradeEffect(WeaponUpgradeConfig config,
                                         std::function<void()> callback) {
    setName("WeaponUpgradeEffect");
    // Must come before InitUI, which creates one icon for each entry that SetData puts into
    // m_shown.
    SetData(config);
    InitUI(std::move(callback));
}

// Spreads n positions evenly and symmetrically over the design width. With width 100 and n = 2 the
// gap is (1136 - 100) / 3 = 345.3, giving x = 345.3 and 790.7; a single icon lands at 568, the
// middle. Both k and n must be at least 1, since n - 1 and k - 1 are unsigned.
float WeaponUpgradeEffect::IconX(std::size_t k, std::size_t n, float width) {
    const float gap = (kDesignWidth - width * static_cast<float>(n - 1)) / static_cast<float>(n + 1);
    return static_cast<float>(k - 1) * width + static_cast<float>(k) * gap;
}

void WeaponUpgradeEffect::SetData(const WeaponUpgradeConfig& config) {
    m_weaponData = config.weaponData;
    m_weapons = config.weapons;
    // Stacks are spread into single units, so a food with num 3 can show three icons.
    for (const WeaponUpgradeConfig::Food& food : config.materials) {
        for (int i = 0; i < food.num; ++i) {
            m_materials.push_back(food.id);
        }
    }
    for (const WeaponData& piece : m_weapons) {
        m_shown.push_back({true, piece.weaponId, piece.star});
    }
    // Five icons at most, unless the pieces alone are more: then the pieces only.
    if (m_weapons.size() < static_cast<std::size_t>(kMaxIcons)) {
        const std::size_t room = static_cast<std::size_t>(kMaxIcons) - m_weapons.size();
        // Items take the places the pieces leave: 2 pieces and 7 units show 2 + 3 = 5 icons.
        for (std::size_t i = 0; i < m_materials.size() && i < room; ++i) {
            m_shown.push_back({false, m_materials[i], 0});
        }
    }
}

void WeaponUpgradeEffect::InitUI(std::function<void()> callback) {
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_content = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_content");
    if (!m_content) {
        m_content = m_uiRoot.get();
    }
    const engine::Size size = m_content->getContentSize();
    if (auto rays = native::ParticleManager::GetInstance()->CreateParticle(kRays)) {
        rays->setPosition(0, size.height / 2);
        m_content->addChild(rays);
    }
    m_main = td::CreateWeaponIcon(m_weaponData.weaponId, m_weaponData.star);
    m_main->setPosition(size.width * 0.3f, size.height * 0.7f);
    // Stays hidden until Show, the first step of its sequence in RunActions.
    m_main->setVisible(false);
    m_content->addChild(m_main, 2);
    const std::size_t n = m_shown.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const Shown& shown = m_shown[k - 1];
        engine::Ptr<engine::Node> icon =
            shown.piece ? engine::Ptr<engine::Node>(td::CreateWeaponIcon(shown.id, shown.star))
                        : engine::Ptr<engine::Node>(td::CreateItemIcon(shown.id, true));
        const float width = icon->getContentSize().width;
        icon->setPosition(IconX(k, n, width), kRowY);
        icon->setVisible(false);
        // The small start size lets the icon grow to 1 when its turn comes.
        icon->setScale(0.1f);
        m_content->addChild(icon, 3);
        m_items.push_back(icon);
    }
    RunActions(std::move(callback));
}

void WeaponUpgradeEffect::RunActions(std::function<void()> callback) {
    // The fed piece rises to the centre, then hovers there.
    engine::BezierConfig rise{{200, 400}, {800, 620}, kCentre};
    // The four end offsets (-12, 0), (12, -6), (12, 0) and (-12, 6) add up to zero, so the loop
    // returns to its start and the piece does not drift.
    auto hover = engine::RepeatForever::create(engine::Sequence::create(
        engine::BezierBy::create(0.6f, {{-6, 6}, {-12, 3}, {-12, 0}}),
        engine::BezierBy::create(0.6f, {{0, -3}, {6, -6}, {12, -6}}),
        engine::BezierBy::create(0.6f, {{6, 0}, {12, 3}, {12, 0}}),
        engine::BezierBy::create(0.6f, {{0, 3}, {-6, 6}, {-12, 6}})));
    m_main->setScale(0.3f);
    m_main->runAction(engine::Sequence::create(
        engine::Show::create(),
        engine::Spawn::create(engine::EaseBackOut::create(engine::BezierTo::create(0.5f, rise)),
                              engine::ScaleTo::create(0.5f, 1)),
        engine::CallFunc::create([main = m_main.get(), hover] { main->runAction(hover); })));

    for (std::size_t k = 1; k <= m_items.size(); ++k) {
        engine::Node* icon = m_items[k - 1].get();
        const float kf = static_cast<float>(k);
        engine::Node* main = m_main.get();
        // Icon k appears at 0.2k seconds, grows for 0.2, waits 0.1 + 0.3k and so takes off at 0.3
        // + 0.5k: 0.8 s for the first and 2.8 s for the fifth.
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f + 0.2f * (kf - 1)),
            engine::CallFunc::create([icon] {
                icon->setVisible(true);
                td::UIEffectOptions appear;
                appear.scale = 2;
                td::CreateUIEffect(icon, kAppear, appear);
            }),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1)),
            engine::DelayTime::create(0.1f + 0.3f * kf),
            engine::CallFunc::create([icon, main] {
                particleOn(*icon, kTrail);
                G_SoundUtil().PlaySound(kAbsorbSound);
                // Shrinking, flight and burst run side by side as separate actions. The icon is
                // gone after 0.7 s, before its one-second move ends, and the burst comes at 0.35
                // s, when the ease-out has covered most of the way.
                icon->runAction(engine::ScaleTo::create(0.7f, 0));
                icon->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1, kCentre)));
                icon->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.35f), engine::CallFunc::create([main] {
                        particleOn(*main, kBurst);
                        td::UIEffectOptions absorb;
                        absorb.scale = 2;
                        td::CreateUIEffect(main, kAbsorb, absorb);
                    })));
            })));
    }
    // Counts the icons shown, not the units eaten. Five icons give 2.3 + 3 = 5.3 s, while the last
    // flight ends at 3.8 s, so the callback comes after all of them.
    scheduleOnce(
        [this, callback = std::move(callback)] {
            // The callback may release the show, so this reference keeps it alive until close has
            // run.
            auto keep = getPtr();
            if (callback) {
                callback();
            }
            close();
        },
        Duration(m_items.size()), "weaponUpgradeEnd");
}
