/*
 * Keeps a registry of the live managers and resets them by lifetime level. The constructor and
 * destructor maintain the registry, and the reset walks go over a copy of it, because a
 * ClearValue() may create or drop managers. Services outside the managers are reached through the
 * callbacks of GetLinks(), each tested before it is called.
 */
#include "app/GameControl.h"

#include "app/MyApp.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

std::vector<GameControl*> GameControl::s_ControlVec;

GameControl::GameControl(td::GameControlType type) : m_eType(type) {
    s_ControlVec.push_back(this);
}

GameControl::~GameControl() {
    std::erase(s_ControlVec, this);
}

GameControl::Links& GameControl::GetLinks() {
    // Built on the first call, so an owner can set its link whatever the order of static
    // initialisation.
    static Links links;
    return links;
}

void GameControl::ClearValueForType(td::GameControlType level) {
    // Walk the managers present now; one created by a reset joins behind the walk.
    const std::vector<GameControl*> present = s_ControlVec;
    for (auto it = present.rbegin(); it != present.rend(); ++it) {
        GameControl* control = *it;
        // Compares the pointer value alone, so a manager destroyed by an earlier ClearValue() is
        // not dereferenced.
        if (std::find(s_ControlVec.begin(), s_ControlVec.end(), control) == s_ControlVec.end()) {
            continue;  // gone since the walk began
        }
        // Levels compare as numbers: Login (1) also resets SwichScene (2) and EnterMap (3) but
        // spares ExitGame (0).
        if (td::toInt(control->GetType()) >= td::toInt(level)) {
            control->ClearValue();
        }
    }
    if (GetLinks().nativeReset) {
        GetLinks().nativeReset(level);
    }
}

void GameControl::ClearRes() {
    engine::AnimationCache::getInstance().clear();
    // Frames first, so that textures held only by unused frames are unused too.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
    if (GetLinks().unloadAllSound) {
        GetLinks().unloadAllSound();
    }
}

void GameControl::DestroyAllControl() {
    const std::vector<GameControl*> present = s_ControlVec;
    for (GameControl* control : present) {
        control->ClearValue();
    }
    s_ControlVec.clear();
}

void GameControl::Logout() {
    if (GetLinks().stopHeartBeat) {
        GetLinks().stopHeartBeat();
    }
    MyApp::EnterScene("ClearScene", td::toInt(td::SceneType::Login));
    if (GetLinks().resetServer) {
        GetLinks().resetServer();
    }
}
