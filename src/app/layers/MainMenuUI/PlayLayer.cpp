/*
 * Builds a hub of three buttons from a table of button names and modules given to HubDlg. The
 * constructor loads the layout and tints the buttons of locked modes, and leaving the screen drops
 * unused pictures from the caches.
 */
#include "app/layers/MainMenuUI/PlayLayer.h"

#include "app/ModuleControl.h"
#include "app/utils/EventUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutLoader.h"

#include <utility>

engine::Ptr<PlayLayer> PlayLayer::create() {
    return engine::make<PlayLayer>();
}

PlayLayer::PlayLayer()
    : HubDlg(td::UIModule::Playground, "PlayLayer",
             {{"Button_mission", td::UIModule::Mission},
              {"Button_arena", td::UIModule::PVP},
              {"Button_dungeon", td::UIModule::Dungeon}}) {
    initUI();
}

void PlayLayer::initUI() {
    LoadHub("PlayLayer", "Mission");
    auto* content = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_content");
    // A layout without "Panel_content" is searched from its root instead.
    engine::Node& panel = content ? *content : *m_uiRoot;
    td::ShowRP(engine::ui::LayoutLoader::find(panel, "Button_mission"), true);
    // Decided once, when the hub is built; a tinted button still answers taps.
    const std::pair<const char*, td::UIModule> gated[] = {
        {"Button_arena", td::UIModule::PVP}, {"Button_dungeon", td::UIModule::Dungeon}};
    // The mission button is not in this list, so it keeps its normal colour whatever is unlocked.
    for (const auto& [name, module] : gated) {
        engine::Node* button = engine::ui::LayoutLoader::find(panel, name);
        if (button && !g_MC().IsModuleUnlock(module)) {
            button->setColor(td::BTN_PRESSED_COLOR);
        }
    }
}

void PlayLayer::BeforeRoute() {
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Playground));
}

void PlayLayer::onExit() {
    BaseDlg::onExit();
    // Frames go before textures: a cached frame holds on to its texture, which would otherwise
    // still count as used.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}
