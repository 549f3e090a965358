// The chest reveal: the awarded items, weapons and gems of a chest appear one after another,
// then all together sorted by quality; once all are shown a tap closes it.
#pragma once

#include "app/layers/BaseDlg.h"

#include <vector>

struct OpenBoxItem {
    int itemId = 0;
    int num = 0;
};

class OpenBoxDlg : public BaseDlg {
public:
    static constexpr int kSound = 68;
    static constexpr float kRowWidth = 700;
    static constexpr float kRowLeft = 50;
    static constexpr float kUpperRowY = 250;
    static constexpr float kLowerRowY = 50;
    static constexpr int kPerRow = 5;

    struct ShownItem {
        int itemId = 0;
        int quality = 0;
        engine::Ptr<engine::Node> icon;
    };

    static engine::Ptr<OpenBoxDlg> create(std::vector<OpenBoxItem> items);
    explicit OpenBoxDlg(std::vector<OpenBoxItem> items);

    void InitUI();
    void GenerateItems();
    /// Reveals the entry m_curIndex, or starts the overview after the last one.
    void ShowItems();
    void ShowAllItems();

    /// The centre of place k (from 1) of n entries of width w on "Panel_items".
    static engine::Vec2 OverviewPos(int k, int n, float w);

    void onEnter() override;

    const std::vector<ShownItem>& GetShownItems() const { return m_shownItems; }
    int GetCurIndex() const { return m_curIndex; }
    bool IsShowingAll() const { return m_showingAll; }
    bool IsAllItemsShow() const { return m_allItemsShow; }

private:
    void AddTouch();
    void revealDone();

    std::vector<OpenBoxItem> m_items;
    std::vector<ShownItem> m_shownItems;
    int m_curIndex = 1;
    bool m_showingAll = false;
    bool m_allItemsShow = false;
    bool bWeapon = false;
    bool bGem = false;
    engine::Node* m_panel = nullptr;
};
