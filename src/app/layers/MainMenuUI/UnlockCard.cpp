/*
 * Fills the unit-describing parts of a loaded dialog layout: a column of stars, and the name with
 * its numbers. Both functions look their nodes up by name under the given root and leave out
 * whatever the layout lacks. Stars are added without removing earlier ones, so that call belongs
 * once to a freshly loaded layout, while the texts can be set again at will.
 */
#include "app/layers/MainMenuUI/UnlockCard.h"

#include "app/utils/LanguageManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace td {

namespace {

using engine::ui::LayoutLoader;

constexpr float kStarGap = 25;

// A property missing from the table counts as 0, so its row shows 0 instead of the layout's own
// text.
double valueOf(const PropertyTable& property, Property key) {
    auto found = property.find(key);
    return found == property.end() ? 0 : found->second.value;
}

// The cast drops the fraction: 12.9 gives "12".
std::string whole(double value) {
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

void ShowUnlockStars(engine::Node& root, int quality) {
    engine::Node* stars = LayoutLoader::find(root, "Node_stars");
    if (!stars) {
        return;
    }
    for (int i = 0; i < quality; ++i) {
        auto star = engine::Sprite::create(i == 0 ? "UI/icon/xingxing_icon.png"
                                                  : "UI/icon/xingxing2_icon.png");
        // Quality 3 puts stars at y 0, -25 and -50.
        star->setPosition(0, -kStarGap * static_cast<float>(i));
        star->setScale(0.7f);
        stars->addChild(star);
    }
}

void ShowUnlockStats(engine::Node& root, const std::string& name, const PropertyTable& property) {
    auto text = [&root](const std::string& node, const std::string& value) {
        if (auto* label = LayoutLoader::find<engine::ui::Text>(root, node)) {
            label->setString(value);
        }
    };
    text("Text_name", name);
    // An interval of 0.7 gives 60 / 0.7 = 85.7, shown as 85.
    const double interval = valueOf(property, Property::AtkSp);
    const std::pair<Property, std::string> values[] = {
        {Property::Atk, whole(valueOf(property, Property::Atk))},
        {Property::HP, whole(valueOf(property, Property::HP))},
        {Property::Def, whole(valueOf(property, Property::Def))},
        {Property::Speed, whole(valueOf(property, Property::Speed))},
        {Property::AtkSp, whole(interval > 0 ? std::floor(60 / interval) : 0)},
        {Property::Crit, whole(valueOf(property, Property::Crit)) + "%"},
    };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string index = std::to_string(i + 1);
        text("Text_propName" + index,
             g_LM().getMode("prop", static_cast<double>(toInt(values[i].first))));
        text("Text_prop" + index, values[i].second);
    }
}

}  // namespace td
