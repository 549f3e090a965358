// A selector: a head that shows the chosen entry and, on a tap, opens a column of the other
// entries below it; an entry's callback may refuse the choice.
#pragma once

#include "engine/nodes/Sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

struct DropdownItem {
    std::string str;
    std::string icon;
    std::string normalBg;
    std::string pressBg;    ///< normalBg when empty
    std::string disableBg;  ///< pressBg when empty
    bool disable = false;
    /// Called with the entry's index (from 1) when it is tapped in the open list; nothing or
    /// true accepts the choice, false refuses it.
    std::function<std::optional<bool>(int index)> callfunc;
};

struct DropdownConfig {
    float fontSize = 24;
    int initIndex = 1;
    std::optional<std::string> mainBg;  ///< the head's own background, whatever is chosen
};

class DropdownList : public engine::Sprite {
public:
    static engine::Ptr<DropdownList> create(std::vector<DropdownItem> items,
                                            DropdownConfig config = {});

    /// Opens: one option button per entry other than the current one, downwards.
    void CreateList();
    /// Closes: removes every option button.
    void DumpList();

    int GetCurrentIndex() const { return m_curIndex; }
    bool IsOpen() const { return m_bOpen; }
    const std::vector<engine::Ptr<engine::ui::Button>>& GetOptions() const { return m_options; }

    void onEnter() override;

private:
    void choose(int index);
    void showHead();

    std::vector<DropdownItem> m_items;
    DropdownConfig m_config;
    int m_curIndex = 1;
    bool m_bOpen = false;
    std::vector<engine::Ptr<engine::ui::Button>> m_options;
};
