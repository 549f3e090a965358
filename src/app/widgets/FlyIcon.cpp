#include "app/widgets/FlyIcon.h"

#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "native/ParticleManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStartSound = 56;
constexpr int kFlightSound = 58;
constexpr int kArrivalSound = 59;

/// A particle effect at the centre of `node`, or nothing when it cannot be loaded.
engine::Ptr<engine::ParticleSystem> particleOn(engine::Node& node, const char* file, float scale,
                                               int z) {
    auto particle = native::ParticleManager::GetInstance()->CreateParticle(file);
    if (particle) {
        particle->setScale(scale);
        td::AddRelaPos(&node, particle, z);
    }
    return particle;
}

}  // namespace

std::function<engine::Node*()>& FlyIcon::UIRootLink() {
    static std::function<engine::Node*()> link;
    return link;
}

engine::Ptr<FlyIcon> FlyIcon::create(int itemId, const std::string& file, bool bEnd, int num) {
    auto icon = engine::make<FlyIcon>();
    if (!file.empty()) {
        icon->setTexture(file);
    } else {
        td::AdoptIcon(*icon, *td::CreateItemIcon(itemId, false));
    }
    icon->m_itemId = itemId;
    icon->m_bHaveEndEffect = bEnd;
    icon->m_iNum = num;
    return icon;
}

FlyIcon::Kind FlyIcon::GetType(int itemId) {
    switch (itemId) {
        case 20001:
            return Kind::Gold;
        case 50003:
            return Kind::Stamina;
        case 50000:
            return Kind::Diamond;
        case 1:
            return Kind::Hero;
        case 70000:
            return Kind::Liveness;
        case 20002:
            return Kind::Honour;
        default:
            return Kind::Other;
    }
}

const char* FlyIcon::TargetName(Kind kind) {
    switch (kind) {
        case Kind::Gold:
            return "icon_gold";
        case Kind::Stamina:
            return "icon_strength";
        case Kind::Diamond:
            return "icon_diamond";
        case Kind::Hero:
            return "Button_op";
        case Kind::Liveness:
            return "LivenessBar";
        case Kind::Honour:
            return "Button_head";
        default:
            return "Button_pack";
    }
}

std::optional<engine::Vec2> FlyIcon::GetFlyPos(int itemId) const {
    const Kind kind = GetType(itemId);
    engine::Ptr<engine::Node> root;
    if (kind == Kind::Liveness) {
        root = m_parentRoot.lock();
    } else {
        engine::Node* ui = UIRootLink() ? UIRootLink()() : nullptr;
        if (!ui) {
            ui = engine::Director::getInstance()->getRunningScene();
        }
        root = ui ? ui->getPtr() : nullptr;
    }
    if (!root) {
        return std::nullopt;
    }
    const std::string name = TargetName(kind);
    engine::Node* target = root->getName() == name ? root.get() : root->findChildRecursive(name);
    if (!target || !target->getParent()) {
        return std::nullopt;
    }
    return target->getParent()->convertToWorldSpace(target->getPosition());
}

float FlyIcon::Fly() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return 0;
    }
    if (!getParent()) {
        scene->addChild(getPtr(), td::toInt(td::ZORDER::Info));
    }
    const std::optional<engine::Vec2> target = GetFlyPos(m_itemId);
    const float s = td::GetAutoScale();
    float flight = kMinFlight;
    if (target) {
        const engine::Vec2 way = *target - getPosition();
        flight = std::max(std::sqrt(way.x * way.x + way.y * way.y) / (kSpeed * s), kMinFlight);
    }
    if (m_bHaveEndEffect) {
        G_SoundUtil().PlaySound(kStartSound);
    }
    const engine::Vec2 drift{static_cast<float>(td::RandomInt(1, 100) - 50),
                             static_cast<float>(td::RandomInt(1, 100) - 50)};
    // Without a target the icon bursts and fades where it is.
    engine::Ptr<engine::FiniteTimeAction> approach =
        target ? engine::Ptr<engine::FiniteTimeAction>(
                     engine::EaseSineIn::create(engine::MoveTo::create(flight, *target)))
               : engine::Ptr<engine::FiniteTimeAction>(engine::FadeOut::create(flight));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kWait), engine::CallFunc::create([this] {
            if (m_bHaveEndEffect) {
                m_loopSound = G_SoundUtil().PlaySound(kFlightSound, true);
                m_holdsSound = true;
                particleOn(*this, "Effect/shoujibao.plist", 2, 0);
            }
        }),
        engine::EaseSineOut::create(engine::MoveBy::create(kDrift, drift)),
        engine::CallFunc::create([this] { m_trail = particleOn(*this, "Effect/shouji.plist", 1, -1); }),
        approach, engine::CallFunc::create([this] { arrive(); }),
        engine::DelayTime::create(kLinger), engine::RemoveSelf::create()));
    return flight + kWait + kDrift;
}

void FlyIcon::arrive() {
    setOpacity(0);
    if (m_trail) {
        m_trail->stopSystem();
    }
    if (!m_bHaveEndEffect) {
        return;
    }
    if (m_holdsSound) {
        G_SoundUtil().StopSound(m_loopSound);
        m_holdsSound = false;
    }
    G_SoundUtil().PlaySound(kArrivalSound);
    td::UIEffectOptions effect;
    effect.pos = getPosition();
    effect.zorder = getLocalZOrder();
    effect.scale = 0.5f * td::GetAutoScale();
    td::CreateUIEffect(getParent(), "UI_effect/EFT_shoujiguang_01", effect);
}

void FlyIcon::onExit() {
    if (m_holdsSound) {
        G_SoundUtil().StopSound(m_loopSound);
        m_holdsSound = false;
    }
    engine::Sprite::onExit();
}
