/*
 * Starts a boss animation with a completion callback that spends its continuation on the first
 * call.
 */
#include "app/actor/BossSupport.h"

#include "app/actor/Actor.h"

#include <memory>
#include <utility>

void PlayOnceThen(Actor& boss, const std::string& name, std::function<void()> then) {
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    auto once = [pending] {
        // Emptied before the step runs, so a completion raised inside it finds null.
        if (auto step = std::exchange(*pending, nullptr)) {
            step();
        }
    };
    if (!boss.GetSkeleton()) {
        once();  // nothing would ever complete
        return;
    }
    boss.PlayAnimation(name, false, once);
}
