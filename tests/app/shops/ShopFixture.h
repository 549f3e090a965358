// The shop tests' fixture: the dialog fixture with the shop area's modules registered, a player
// who has joined with a wallet and VIP counters, the messages the dialogs posted, and answers to
// them as the server sends them.
#pragma once

#include "app/dialogs/DialogFixture.h"
#include "app/layers/MainMenuUI/ShopModules.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include "pb/ArenaProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MallProto.pb.h"
#include "pb/UserProto.pb.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shoptest {

using td::RequestID;

// TearDown walks this list, so a module newly added to the shop registration needs an entry here
// too, or its registration stays in place after the test.
constexpr td::UIModule kModules[] = {
    td::UIModule::Supply,     td::UIModule::Store, td::UIModule::Topup,
    td::UIModule::VIP,        td::UIModule::FirstCharge, td::UIModule::DrawCard,
    td::UIModule::BuyGold,    td::UIModule::BuyStamina,  td::UIModule::SoldierGift};

// Tests name just the values they depend on, as in joinAs({.diamond = 40, .vip = 4}), and the rest
// keep these defaults. Designated initializers must follow the order of declaration, so moving a
// field can stop callers from compiling.
struct PlayerSetup {
    int diamond = 500;
    int gold = 10000;
    int vip = 0;
    int totalCharge = 0;
    int storeRefresh = 2;
    int goldExchanges = 2;
    int staminaExchanges = 2;
    std::string moneyType = {};
    // Left empty, the field of the join message stays unset, which is not the same as sending a
    // time of zero.
    std::optional<long long> goldTime = {};
    std::optional<long long> diamondTime = {};
};

using Posted = nettest::PostedMessage;

class ShopTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        RegisterShopModules();
    }
    // Undoes SetUp in reverse: the shop modules go first, while the base fixture is still up.
    void TearDown() override {
        for (td::UIModule id : kModules) {
            g_MC().RegisterModule(id, nullptr);
        }
        DialogTest::TearDown();
    }

    /// Joins with these values at server time = the test clock.
    void joinAs(const PlayerSetup& setup) {
        korvat::UserDetail detail;
        detail.set_nickname("Tess");
        detail.set_camp(30);
        detail.set_stamina(40);
        detail.set_diamond(setup.diamond);
        detail.set_gold(setup.gold);
        detail.set_money_type(setup.moneyType);
        if (setup.goldTime) {
            detail.set_gold_time(*setup.goldTime);
        }
        if (setup.diamondTime) {
            detail.set_diamond_time(*setup.diamondTime);
        }
        korvat::VipProto* vip = detail.mutable_vipproto();
        vip->set_level(setup.vip);
        // The diamonds charged so far, kept in the VIP message. The wallet is the detail's own
        // diamond field, set above.
        vip->set_diamond(setup.totalCharge);
        vip->set_store_refresh(setup.storeRefresh);
        vip->set_gold_change_num(setup.goldExchanges);
        vip->set_vit_change_num(setup.staminaExchanges);
        // The clock counts seconds and join takes milliseconds. Multiplying before the cast keeps
        // the fraction: 12.5 becomes 12500, not 12000.
        join(int64_t(clock.now() * 1000), detail);
    }
    // Delivers the backpack as a successful GetPack reply. The map gives one entry per item id, so
    // an id can't appear twice.
    void giveItems(const std::map<int, int>& items) {
        korvat::GetPackResponse pack;
        pack.set_state(td::toInt(td::ResponseState::Success));
        for (const auto& [id, num] : items) {
            korvat::ItemProto* entry = pack.add_itemproto();
            entry->set_itemid(id);
            entry->set_num(num);
        }
        deliver(RequestID::GetPack, pack);
    }

    /// A shop list of (entry id, times bought), positions from 1.
    static korvat::GetArenaShopsResponse stock(const std::vector<std::pair<int, int>>& entries,
                                               std::optional<td::ResponseState> state = {}) {
        // The same entry id may be listed more than once; the position tells the copies apart.
        korvat::GetArenaShopsResponse reply;
        int index = 0;
        for (auto [id, bought] : entries) {
            korvat::ShopItemProto* entry = reply.add_areanshop();
            entry->set_item_index(++index);
            entry->set_item_id(id);
            // Carries the units already bought, not those left: {102, 5} for an entry limited to 5
            // shows as "0/5".
            entry->set_item_num(bought);
        }
        if (state) {
            reply.set_state(td::toInt(*state));
        }
        return reply;
    }

    template <typename Dialog>
    Dialog* open(td::UIModule id, const engine::Value& data = {},
                 std::optional<std::vector<int>> subIndex = {}) {
        // Gives null when the opened module is of another type, so callers check the result before
        // use.
        return dynamic_cast<Dialog*>(g_MC().OpenModule(id, data, std::move(subIndex)));
    }
    template <typename Dialog>
    Dialog* top() const {
        // A dialog that is closing can still be among the children, so it is passed over; the last
        // one left in child order wins.
        Dialog* found = nullptr;
        for (Dialog* dialog : childrenOf<Dialog>()) {
            if (!dialog->IsClosing()) {
                found = dialog;
            }
        }
        return found;
    }

    template <typename T = engine::Node>
    static T* nodeOf(engine::Node& root, const std::string& name) {
        return engine::ui::LayoutLoader::find<T>(root, name);
    }
    template <typename T = engine::Node>
    static T* nodeOf(BaseDlg& dialog, const std::string& name) {
        return engine::ui::LayoutLoader::find<T>(*dialog.GetUIRoot(), name);
    }
    static std::string textOf(BaseDlg& dialog, const std::string& name) {
        auto* text = nodeOf<engine::ui::Text>(dialog, name);
        // A missing node gives a text that no expectation matches, so the test fails with a
        // message instead of crashing.
        return text ? text->getString() : "<none>";
    }
    /// Taps the named node of the dialog and lets a long press effect end.
    void tap(BaseDlg& dialog, const std::string& name, float after = 0.6f) {
        engine::Node* node = nodeOf(dialog, name);
        // The assertion leaves just this helper; the calling test goes on after it.
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(after);
    }
    /// The message box on screen (the newest), or null.
    MessageBoxDlg* messageBox() const {
        // Unlike top, this doesn't skip a box that is closing. The director's overlay is searched
        // when the layer itself holds no box.
        MessageBoxDlg* found = nullptr;
        for (MessageBoxDlg* box : childrenOf<MessageBoxDlg>()) {
            found = box;
        }
        if (!found) {
            if (engine::Node* overlay = engine::Director::getInstance()->getOverlayIfMade()) {
                for (const auto& child : overlay->getChildren()) {
                    if (auto* box = dynamic_cast<MessageBoxDlg*>(child.get())) {
                        found = box;
                    }
                }
            }
        }
        return found;
    }
    static std::string errorText(td::ErrorCode code) {
        return g_LM().getMode("errormsg", td::toInt(code));
    }
};

}  // namespace shoptest
