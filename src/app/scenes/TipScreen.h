// The tip screen that the loading and the clear scene show: the layout "LoadingLayer" fitted
// to the screen, its tip background "TipBg" fading in with the tip effect and a random loading
// tip, and the "Loading" label beside it.
#pragma once

#include "engine/core/Node.h"

#include <functional>

namespace engine {
class Label;
}
class GameSceneBase;

struct TipScreen {
    /// Seconds from the start of the tip to the tip text.
    static constexpr float kTextTime = 0.6f;

    engine::Ptr<engine::Node> root;         ///< the layout's root, at z-order 1 on the scene
    engine::Node* tipBg = nullptr;          ///< "TipBg", fully transparent until the tip shows
    engine::Ptr<engine::Label> loadingLabel;  ///< "Loading", beside the tip
    engine::Ptr<engine::Label> tipText;     ///< set once the tip text shows

    /// Builds the screen on `scene` (its UI root, fitted centred at the bottom).
    static TipScreen Build(GameSceneBase& scene);
    /// Shows the root and plays the tip: a 0.5 s fade-in and, meanwhile, the tip effect at
    /// 0.3 s and a random tip at 0.6 s; `then` runs 0.7 s after the text.
    void Show(std::function<void()> then = {});
    /// Fades the tip out in 0.3 s; `then` runs 0.2 s after that.
    void Close(std::function<void()> then);
};
