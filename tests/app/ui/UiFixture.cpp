/*
 * Gives every UI test a fresh Director with a running scene, and drives it with injected touches
 * and hand-stepped frames. Set-up points the global sound and formula links at objects the fixture
 * owns, and tear-down cuts them again before those objects are destroyed. Touches are dispatched
 * at once, whereas actions and timers advance only through step, so a test must step before it
 * checks anything animated.
 */
#include "UiFixture.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/SoundUtil.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "support/TestSupport.h"

namespace uitest {

void UiTest::SetUp() {
    engine::Director::reset();
    engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                   true);
    g_LM().Init();  // the shipped texts
    director = engine::Director::getInstance();
    scene = engine::Scene::create();
    director->runWithScene(scene);
    auto backend = std::make_unique<RecordingAudio>();
    // The raw pointer is taken before the move, which leaves the unique pointer empty.
    audio = backend.get();
    audioEngine = std::make_unique<engine::AudioEngine>(std::move(backend));
    SoundUtil::UseAudioEngine(audioEngine.get());
    // No main-line task: the forced tutorial counts as over, so red points show. (The player
    // model comes first: made here, it would take the formulas' player link.)
    UserDataManager::GetInstance()->GetTaskData().clear();
    td::GetFormulaLinks().player = &player;
    GuideManager::GetInstance()->ClearValue();
    g_MC().ClearValue();
}

void UiTest::TearDown() {
    SoundUtil::UseAudioEngine(nullptr);
    td::GetFormulaLinks().player = nullptr;
    engine::Director::reset();
}

void UiTest::tap(engine::Vec2 worldPoint) {
    engine::EventDispatcher& input = *director->getEventDispatcher();
    input.dispatchTouchBegan(1, worldPoint);
    input.dispatchTouchEnded(1, worldPoint);
}

void UiTest::tapNode(engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

void UiTest::step(float seconds, float frame) {
    // Time is rounded up to whole frames, so step(0.1f) runs 6 at the default rate. The small
    // slack keeps a sum just short of the target from costing one more frame.
    for (float t = 0.f; t < seconds - 1e-6f; t += frame) {
        director->mainLoop(frame);
    }
}

}  // namespace uitest
