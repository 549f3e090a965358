/*
 * Builds the difficulty tabs of the entry dialogs and hands a chosen battle over to the loading
 * scene. CreateDifficultyTabs makes one entry per difficulty, asks the caller's isLocked about
 * each tab it finds and gives the entries to a TabButton, which gets onSelect as its handler. The
 * side-mode lock rule and its text are separate helpers that the tab builder does not call, so a
 * caller passes its own rule in.
 */
#include "app/layers/MainMenuUI/ModeEntryKit.h"

#include "app/MyApp.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/TabButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace td {

int SideModeLevelNeeded(int difficulty) {
    switch (difficulty) {
        case 2:
            return 20;
        case 3:
            return 30;
        default:
            return 0;
    }
}

bool IsSideModeDifficultyOpen(int difficulty, int campLevel) {
    return campLevel >= SideModeLevelNeeded(difficulty);
}

std::string SideModeLockText(int difficulty) {
    // Every value other than 3 gets the text of difficulty 2.
    return g_LM().getBy(difficulty == 3 ? "a00342" : "a00341");
}

std::string DifficultyTabImage(int difficulty, bool selected) {
    return "UI/button/nandu" + std::to_string(difficulty) +
           (selected ? "_icon1.png" : "_icon2.png");
}

std::shared_ptr<TabButton> CreateDifficultyTabs(const DifficultyTabsParams& params) {
    std::vector<TabButtonEntry> entries;
    for (int d = 1; d <= 3; ++d) {
        auto* tab = params.root ? engine::ui::LayoutLoader::find<engine::ui::Widget>(
                                      *params.root, "Tab" + std::to_string(d))
                                : nullptr;
        TabButtonEntry entry;
        entry.tab = tab;
        entry.normalImageFile = DifficultyTabImage(d, false);
        entry.highImageFile = DifficultyTabImage(d, true);
        entry.callfunc = params.onSelect;
        // A missing tab still gets its entry, with a null tab, so the third entry stays difficulty
        // 3 even when "Tab2" is absent.
        entries.push_back(std::move(entry));
        if (!tab) {
            continue;
        }
        if (params.isLocked && params.isLocked(d)) {
            // The name check keeps a second build over the same root from stacking another grey
            // picture.
            if (!tab->getChildByName(kLockedLook)) {
                engine::Ptr<engine::Sprite> grey = CreateGreySprite(DifficultyTabImage(d, false));
                const engine::Size& size = tab->getContentSize();
                grey->setPosition(size.width / 2, size.height / 2);
                grey->setName(kLockedLook);
                tab->addChild(grey, 2);
            }
        } else {
            tab->setOpacity(255);
        }
    }
    TabButtonInfo info;
    info.autoSelectIndex = params.autoSelect;
    return TabButton::create(std::move(entries), info);
}

void ShowAttemptsLeft(engine::Node* label, int attempts) {
    const engine::Color3B colour = attempts <= 0 ? RED : WHITE;
    const std::string text = std::to_string(attempts);
    // A null label fails both casts, so nothing happens.
    if (auto* widget = dynamic_cast<engine::ui::Text*>(label)) {
        widget->setString(text);
        widget->setTextColor({colour.r, colour.g, colour.b, 255});
    } else if (auto* plain = dynamic_cast<engine::Label*>(label)) {
        plain->setString(text);
        plain->setColor(colour);
    }
}

void EnterBattle(int mapId, std::optional<int> missionId) {
    engine::Value args = engine::Value::table();
    args.set("mapId", mapId);
    // Without a mission the map's id stands in: map 7 alone sends 7 and 7, map 7 with mission 12
    // sends 7 and 12.
    args.set("missionId", missionId.value_or(mapId));
    MyApp::EnterScene("LoadingScene", args);
}

}  // namespace td
