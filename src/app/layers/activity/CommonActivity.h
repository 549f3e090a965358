// The common page of an activity that is a list of awards: the activity's window, a countdown
// to its end, its description, and one row per award with the award items, the condition in
// words, a progress bar for charge and consume conditions and a claim button (or the claimed
// stamp). ListActivity is that page with its list of rows; the online page and the growth fund
// build on the same base.
#pragma once

#include "app/layers/activity/ActivityPage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
namespace ui {
class Button;
class ListView;
class RichText;
class Widget;
}  // namespace ui
}  // namespace engine

class CommonActivity : public ActivityPage {
public:
    static constexpr float kRowWidth = 620;
    static constexpr float kRowHeight = 100;
    static constexpr float kIconScale = 0.45f;

    /// A built award row and the two parts the page changes later.
    struct Row {
        engine::Ptr<engine::ui::Widget> node;
        engine::ui::RichText* condLabel = nullptr;
        engine::ui::Button* btn = nullptr;  ///< while unclaimed
    };

    /// Keeps the entry; a window's end starts the countdown at end - server time.
    explicit CommonActivity(ActivityEntry entry);

    /// Starts the 1 s timer.
    void onEnter() override;
    /// Cancels it.
    void onExit() override;

    /// "Countdown:" and " %d day(s) %02d:%02d:%02d".
    static std::string GetTimeDownStr(std::int64_t seconds);
    /// Whether the row may be claimed now.
    virtual bool CheckCondition(const ActivityItem& row, std::optional<std::int64_t> from,
                                std::optional<std::int64_t> to) const;
    /// The condition in three spans (green, white value, green).
    engine::Ptr<engine::ui::RichText> GetConditionLabel(const ActivityItem& row) const;
    /// The bar of a charge or consume condition on the row's background; nothing for others.
    void AddProgressBar(engine::Node& rowBackground, const ActivityItem& row) const;
    /// A row: items, condition, bar, stamp or claim button.
    Row CreateItem(const ActivityItem& row);

    std::optional<std::int64_t> GetCountdown() const { return m_countdown; }
    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }
    bool IsTimerRunning() const { return isScheduled(kTimerKey); }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    const std::vector<Row>& GetRows() const { return m_rows; }

protected:
    static constexpr const char* kTimerKey = "activityCountdown";

    /// The common layout: window line, description, countdown.
    void InitUI();
    /// The common layout and the list of rows inside "Image_bg".
    void InitList();
    /// The list of rows, centred in `bg`.
    void AddList(engine::Node& bg);
    /// Fills the list with one row per award row, in order: built by CreateItem, or by `build`.
    void FillList();
    void FillList(const std::function<Row(const ActivityItem&)>& build);
    /// Starts a row: its layout goes in `built.node`; the row's background ("Image_bg"), where
    /// its parts go, is returned.
    static engine::Node& StartRow(Row& built);
    /// The claimed stamp where a row's claim button stands.
    static void AddReceivedStamp(engine::Node& rowBackground);
    /// The claim button of a row; its tap claims the row.
    engine::ui::Button* AddClaimButton(engine::Node& rowBackground, int rowId, bool enabled);
    /// The tick: the countdown falls to 0 and then the timer stops.
    virtual void OnTimer();
    /// The countdown's part of a tick; false once it has reached 0 (the timer has stopped).
    bool TickCountdown();
    /// Whether the page needs its tick without a countdown (an activity that never ends).
    virtual bool KeepsTicking() const { return false; }
    void ShowCountdown();
    /// The claim of a row: the stamp at once, then the request.
    void Claim(engine::ui::Button* button, int rowId);

    engine::Ptr<engine::Node> m_uiRoot;
    std::optional<std::int64_t> m_countdown;  ///< nothing: the activity has no end
    engine::Ptr<engine::ui::ListView> m_list;
    std::vector<Row> m_rows;
};

/// The common page with its list of award rows.
class ListActivity : public CommonActivity {
public:
    static engine::Ptr<ListActivity> create(const ActivityEntry& entry);
    explicit ListActivity(ActivityEntry entry);

    void onEnter() override;
};
