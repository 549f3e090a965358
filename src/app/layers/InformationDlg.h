// The info popup of the popup queue: items, weapons and gems received (a row of icons with
// counts), skills learned (icons and the go button to the hero's skills) or a new honour rank
// (one badge with its name). A tap outside any widget closes it; when it leaves the screen it
// reports to the queue.
#pragma once

#include "app/layers/BaseDlg.h"

#include <optional>
#include <string>
#include <vector>

/// What the popup shows.
struct InfoDlgData {
    struct Entry {
        int id = 0;
        std::optional<int> num;  ///< absent for skills
        std::string name;
    };
    std::string title;
    std::optional<std::vector<Entry>> items;  ///< the row of entries; absent: one icon
    std::string icon;                         ///< the single icon's image
    std::string name;                         ///< the single icon's name
    bool isSkill = false;
};

class InformationDlg : public BaseDlg {
public:
    static constexpr float kRowWidth = 410;  ///< the span the entries share on "Image_bg"
    static constexpr float kRowLeft = 90;
    static constexpr float kRowY = 240;

    static engine::Ptr<InformationDlg> create(const InfoDlgData& data);
    InformationDlg();

    void InitUI();
    void SetData(const InfoDlgData& data);
    /// The centre x of entry `k` (from 1) of `n` entries of width `w` on "Image_bg".
    static float EntryX(int k, int n, float w);

    /// What the popup shows.
    const InfoDlgData& GetData() const { return m_data; }

    void onEnter() override;
    /// Reports the popup's end to the queue.
    void onExit() override;

private:
    void CreateIcon(const InfoDlgData& data);
    void CreateIcons(const InfoDlgData& data);
    void ShowGoBtn();
    void AddTouch();

    engine::Node* m_bg = nullptr;
    InfoDlgData m_data;
};
