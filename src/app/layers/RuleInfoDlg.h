// The rules text of a game mode or feature in a scrolling panel; a touch outside the panel
// closes it.
#pragma once

#include "app/layers/BaseDlg.h"

#include <string>

namespace engine::ui {
class ScrollView;
class Text;
}  // namespace engine::ui

struct RuleInfoData {
    std::string title;
    std::string text;  ///< "#" marks a line break
};

class RuleInfoDlg : public BaseDlg {
public:
    static engine::Ptr<RuleInfoDlg> create(RuleInfoData data);
    explicit RuleInfoDlg(RuleInfoData data);

    void onEnter() override;

    engine::ui::ScrollView* GetScrollList() const { return m_scrollList; }

private:
    RuleInfoData m_data;
    engine::Node* m_bg = nullptr;
    engine::ui::Text* m_title = nullptr;
    engine::ui::ScrollView* m_scrollList = nullptr;
};
