// What is tested: the shipped effect tables against the attribute classes: every attribute type
// has a shipped user, and every shipped entry runs its chain on a battle map, with an owner and
// a target, until it ends or for a few seconds.
// Setup: the shipped tables and stand-in skeletons; the fixture lane with two standing soldiers;
// a silent sound device.
#include "app/config/EffectConfig.h"
#include "app/utils/SoundUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

#include "AttributeFixture.h"

#include <set>

namespace attrtest {
namespace {

using battletest::tileCentre;

std::map<int, EffectInfo> shippedEntries() {
    EffectConfig::Reset();
    std::map<int, EffectInfo> entries;
    for (int id = 1; id <= 3000; ++id) {
        if (std::optional<EffectInfo> entry = GetEffectConfig(id)) {
            entries.emplace(id, std::move(*entry));
        }
    }
    return entries;
}

TEST_F(AttributeTest, EveryAttributeTypeHasAShippedUser) {
    std::set<int> used;
    for (const auto& [id, entry] : shippedEntries()) {
        for (const AttributeInfo& attribute : entry.attrs) {
            used.insert(attribute.type);
        }
    }
    for (const auto& member : td::EnumTraits<td::AttributeType>::members) {
        if (member.value != td::AttributeType::AddItem) {
            EXPECT_TRUE(used.count(td::toInt(member.value))) << member.name;
        }
    }
}

TEST_F(AttributeTest, EveryShippedEffectRunsItsChainOnTheMap) {
    engine::AudioEngine silence(std::make_unique<engine::SilentAudioBackend>());
    SoundUtil::UseAudioEngine(&silence);
    std::shared_ptr<Actor> owner = unit(tileCentre(4, 3));
    std::shared_ptr<Actor> target = unit(tileCentre(14, 4), true);
    for (const auto& [id, entry] : shippedEntries()) {
        SCOPED_TRACE("effect " + std::to_string(id));
        engine::Ptr<EffectBase> effect =
            effects()->CreateEffect(id, owner.get(), target.get(), tileCentre(8, 3));
        ASSERT_TRUE(effect);
        effect->SetSkill(std::make_shared<RecordingSkill>());
        effect->AddToMap(battle()->GetGameMap());
        for (int frame = 0; frame < 30 && !effect->IsRemove(); ++frame) {
            tick();
        }
        effect->SetRemove();
        effects()->RemoveEffectForID(id);
        tick();
        target->SetCurHp(120);
        owner->SetCurHp(120);
    }
    effects()->ClearAllEffect();
    SoundUtil::UseAudioEngine(nullptr);
}

}  // namespace
}  // namespace attrtest
