// What the boss classes share: playing an animation once and going on when it ends.
#pragma once

#include <functional>
#include <string>

class Actor;

/// Plays `name` once and calls `then` once when it completes: at once when the boss has no
/// figure or no such animation, and not again for a later completion that the figure reports
/// under the same name (the stand-in figure plays every animation under one name).
void PlayOnceThen(Actor& boss, const std::string& name, std::function<void()> then);
