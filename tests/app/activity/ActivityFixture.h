// The fixture of the activity tests: the dialog fixture with the activity modules registered, a
// player who has joined at a set moment (local time in UTC) with the sign-in, card and fund
// fields the pages read, activities handed to the activity store as its load chain would, the
// messages the pages posted and answers to them.
#pragma once

#include "app/ActivityDataManager.h"
#include "app/dialogs/DialogFixture.h"
#include "app/layers/MainMenuUI/ActivityDlg.h"
#include "app/layers/MainMenuUI/ActivityModules.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/activity/ActivityPage.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include "pb/ArenaProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace activitytest {

using td::RequestID;

/// 2026-03-12 10:00:00 UTC.
constexpr std::int64_t kNow = 1773309600;
constexpr std::int64_t kDay = 86400;

constexpr td::UIModule kModules[] = {td::UIModule::Activity, td::UIModule::NewSignIn,
                                     td::UIModule::SignInBox, td::UIModule::VideoAd};

struct PlayerSetup {
    int camp = 20;
    int diamond = 500;
    int signDay = 7;
    std::int64_t signTime = kNow;
    int signMonth = 10;
    std::int64_t signMonthTime = kNow;
    int resign = 2;
    int fund = -1;
    int weekDay = 3;
    int monthDay = 0;
    std::int64_t onlineStart = kNow;
};

using Posted = nettest::PostedMessage;

/// One award row: id, condition (kind, value) and awards (item, count).
struct RowSpec {
    int id = 0;
    std::optional<std::pair<td::ActConditionType, int>> condition;
    std::vector<std::pair<int, int>> awards = {{td::ItemID_Gold, 100}};
};

class ActivityTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        RegisterActivityModules();
    }
    void TearDown() override {
        for (td::UIModule id : kModules) {
            g_MC().RegisterModule(id, nullptr);
        }
        DialogTest::TearDown();
    }

    /// Joins at `now` (the wall clock is set there) with these values.
    void joinAs(const PlayerSetup& setup, std::int64_t now = kNow) {
        clock.setNow(double(now));
        korvat::UserDetail detail;
        detail.set_nickname("Tess");
        detail.set_camp(setup.camp);
        detail.set_stamina(60);
        detail.set_gold(8000);
        detail.set_diamond(setup.diamond);
        detail.set_sign_day(setup.signDay);
        detail.set_sign_time(setup.signTime);
        detail.set_sign_moth(setup.signMonth);
        detail.set_sign_moth_time(setup.signMonthTime);
        detail.set_onlinerewardtime(setup.onlineStart);
        korvat::VipProto* vip = detail.mutable_vipproto();
        vip->set_sign_num(setup.resign);
        vip->set_fund(setup.fund);
        vip->set_week_day(setup.weekDay);
        vip->set_month_day(setup.monthDay);
        join(now * 1000, detail);
    }

    static korvat::ActivityProto activity(int id, const std::string& name,
                                          std::optional<std::pair<std::int64_t, std::int64_t>> window,
                                          const std::vector<RowSpec>& rows = {}) {
        korvat::ActivityProto proto;
        proto.set_type(id);
        proto.set_name(name);
        proto.set_desc(name + " for the brave");
        if (window) {
            proto.set_start_time(window->first);
            proto.set_end_time(window->second);
        }
        for (const RowSpec& spec : rows) {
            korvat::ActivityItemProto* row = proto.add_activityproto();
            row->set_id(spec.id);
            for (auto [item, num] : spec.awards) {
                row->add_award(std::to_string(item) + "#" + std::to_string(num));
            }
            if (spec.condition) {
                korvat::ConditionProto* condition = row->add_conditions();
                condition->set_id(td::toInt(spec.condition->first));
                condition->set_value(spec.condition->second);
            }
        }
        return proto;
    }
    /// A window from a day ago to `left` seconds ahead of the server time.
    std::pair<std::int64_t, std::int64_t> window(std::int64_t left = 5 * kDay) const {
        const std::int64_t now = model->GetServerTime();
        return {now - kDay, now + left};
    }

    /// Hands the list to the activity store, with the completed rows (activity, row), and
    /// drops the log requests the chain posts.
    void loadActivities(const std::vector<korvat::ActivityProto>& list,
                        const std::vector<std::pair<int, int>>& claimed = {}) {
        korvat::GetActivityListResponse reply;
        for (const auto& entry : list) {
            *reply.add_activityproto() = entry;
        }
        ActivityDataManager* store = ActivityDataManager::GetInstance();
        store->GetActivityListCallback(reply);
        while (!store->GetPendingLogRequests().empty()) {
            store->GetUserLogs();
        }
        korvat::GetCompleteActivityListResponse done;
        for (auto [actId, rowId] : claimed) {
            korvat::ActivityOverProto* over = done.add_over();
            over->set_type(actId);
            over->set_id(rowId);
            over->set_ctime(model->GetServerTime() - 10);
        }
        store->GetCompleteActListCallback(done);
        dropPosts();
    }
    void dropPosts() {
        frame();
        http->pending.clear();
    }

    template <typename Dialog>
    Dialog* open(td::UIModule id, const engine::Value& data = {},
                 std::optional<std::vector<int>> subIndex = {}) {
        return dynamic_cast<Dialog*>(g_MC().OpenModule(id, data, std::move(subIndex)));
    }
    /// The dialog's shown page as `Page`.
    template <typename Page>
    static Page* shown(ActivityDlg& dialog) {
        return dynamic_cast<Page*>(dialog.GetShownPage());
    }

    template <typename T = engine::Node>
    static T* nodeOf(engine::Node& root, const std::string& name) {
        return engine::ui::LayoutLoader::find<T>(root, name);
    }
    static std::string textOf(engine::Node& root, const std::string& name) {
        auto* text = nodeOf<engine::ui::Text>(root, name);
        return text ? text->getString() : "<none>";
    }
    /// Taps the node and lets a press effect end.
    void tap(engine::Node& node, float after = 0.3f) {
        touchNode(node);
        run(after);
    }
    void tap(engine::Node& root, const std::string& name, float after = 0.3f) {
        engine::Node* node = nodeOf(root, name);
        ASSERT_NE(node, nullptr) << name;
        tap(*node, after);
    }
    /// The message box on screen (the newest), or null.
    MessageBoxDlg* messageBox() const {
        MessageBoxDlg* found = nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* box = dynamic_cast<MessageBoxDlg*>(child.get())) {
                found = box;
            }
        }
        return found;
    }
    static bool hasRedPoint(engine::Node* node) {
        return node && node->getChildByName("RedPoint") != nullptr;
    }
    /// A row shows the claimed look: its stamp, and no claim button in sight.
    static bool looksClaimed(engine::Node& row) {
        engine::Node* button = nodeOf(row, "Button_get_3");
        return nodeOf(row, "Image_received") != nullptr || (button && !button->isVisible());
    }
};

}  // namespace activitytest
