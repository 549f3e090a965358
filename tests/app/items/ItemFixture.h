// The item dialogs' fixture: the equipment fixture (a running scene, the request layer over a
// fake HTTP client, the shipped tables, the forced tutorial over, a joined player, the hero and
// weapon modules) with the item modules registered, and helpers to open a module, find its
// dialog, and drag on nodes.
#pragma once

#include "app/layers/MainMenuUI/ItemModules.h"
#include "app/weapons/WeaponFixture.h"
#include "app/widgets/TouchIcon.h"

#include <string>

namespace itemtest {

using td::RequestID;

/// The modules RegisterItemModules registers.
inline constexpr td::UIModule kItemModules[] = {td::UIModule::Pack, td::UIModule::ItemDetail,
                                                td::UIModule::Compose, td::UIModule::Decompose,
                                                td::UIModule::ItemSell};

/// The middle of a node, on the screen.
inline engine::Vec2 centreOf(engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

class ItemTest : public weapontest::WeaponTest {
protected:

    void SetUp() override {
        WeaponTest::SetUp();
        RegisterItemModules();
    }
    void TearDown() override {
        for (td::UIModule id : kItemModules) {
            g_MC().RegisterModule(id, nullptr);
        }
        TouchIcon::ItemSourceFactory() = nullptr;
        WeaponTest::TearDown();
    }

    /// The newest open dialog of the class (not closing), or null.
    template <typename T>
    T* top() const {
        T* found = nullptr;
        for (T* dialog : childrenOf<T>()) {
            if (!dialog->IsClosing()) {
                found = dialog;
            }
        }
        return found;
    }
    /// Opens the module through the router and waits `seconds`.
    template <typename T>
    T* openModule(td::UIModule id, const engine::Value& data = {}, float seconds = 0.2f) {
        g_MC().OpenModule(id, data);
        run(seconds);
        return top<T>();
    }
    static engine::Value itemData(int itemId, int showType = 1) {
        engine::Value data = engine::Value::table();
        data.set("itemId", itemId);
        data.set("showType", showType);
        return data;
    }
    /// The text an error code shows.
    static std::string errorText(td::ErrorCode code) {
        return g_LM().getMode("errormsg", static_cast<double>(td::toInt(code)));
    }
    /// Taps the named node below `root`, then runs `seconds`.
    void tapNode(engine::Node* root, const std::string& name, float seconds = 0.1f) {
        engine::Node* node = td::FindNode(root, name);
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(seconds);
    }
    /// A touch from `from` moved by `dx` in `steps` equal moves, then lifted.
    void drag(engine::Vec2 from, float dx, int steps = 5) {
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouchBegan(1, from);
        for (int i = 1; i <= steps; ++i) {
            input->dispatchTouchMoved(1, {from.x + dx * float(i) / float(steps), from.y});
            run(1.f / 60);
        }
        input->dispatchTouchEnded(1, {from.x + dx, from.y});
    }
};

}  // namespace itemtest
