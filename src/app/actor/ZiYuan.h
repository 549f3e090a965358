// A dropped resource that drifts to a collecting soldier.
#pragma once

#include "app/actor/ActorBase.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZiYuan : public ActorBase {
public:
    ZiYuan();

    /// The drift route: the dead soldier's tile path.
    void SetPath(std::vector<engine::Vec2> tiles) { m_vPath = std::move(tiles); }
    const std::vector<engine::Vec2>& GetPath() const { return m_vPath; }
    /// What the pickup gives.
    void SetCollectionRes(td::ResourceType type, double amount) {
        m_eResource = type;
        m_iNum = amount;
    }
    std::pair<td::ResourceType, double> GetCollectionRes() const { return {m_eResource, m_iNum}; }

private:
    std::vector<engine::Vec2> m_vPath;
    td::ResourceType m_eResource = td::ResourceType::Non;
    double m_iNum = 0;
};
