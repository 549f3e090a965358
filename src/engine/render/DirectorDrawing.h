// Wires the drawing layer into the Director: the renderer and its frame hooks, the per-frame
// delivery of asynchronous texture loads, the fade transition's colour layer, and "save this
// frame as PNG".
#pragma once

#include "engine/base/Types.h"

#include <string>

namespace engine {

class Renderer;

/// Registers the texture-load frame service and the fade overlay with the current Director.
/// Call once after creating (or resetting) the Director, headless or not.
void installDrawingServices();
/// Draws every frame through `renderer` (null: headless, nothing drawn), clearing to
/// `clearColor`; the renderer shows the Director's frame size.
void useRenderer(Renderer* renderer, Color4B clearColor = Color4B::BLACK);
/// Renders the running scene through the software backend at the frame size and writes it
/// as PNG; false (with a log line) when there is no scene or the file cannot be written.
bool saveFrameAsPng(const std::string& path);

}  // namespace engine
