#include "app/GuideManager.h"

#include "app/utils/LocalDataUtil.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"

#include <sstream>
#include <string>

GuideManager::GuideManager() {
    ClearValue();
}

void GuideManager::ClearValue() {
    m_guideLevelUp.reset();
    m_finished.clear();
    // "guide" holds the finished group ids in decimal, joined by commas.
    std::stringstream saved(g_LD().GetStr("guide"));
    std::string piece;
    while (std::getline(saved, piece, ',')) {
        if (std::optional<int> id = td::WholeNumber(td::ParseNumber(piece))) {
            m_finished.insert(*id);
        }
    }
}

bool GuideManager::IsForceGuideOver() const {
    return m_finished.count(LastForceGuide) != 0;
}

void GuideManager::H_GuideUI(std::optional<td::UIModule>, engine::Node*) {}

void GuideManager::H_StartGuideGroup(const std::vector<int>&, int) {}
