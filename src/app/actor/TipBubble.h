// The floating speech bubble that barracks spots, resource holes and capture points show above
// themselves: a yellow text on a box with its pointer below, popping in after a short random
// delay and bobbing for ever.
#pragma once

#include "engine/core/Node.h"

#include <string>

/// A new bubble of `text`, at scale 0.01 until it pops in; the caller places it.
engine::Ptr<engine::Node> CreateTipBubble(const std::string& text);
