// The resource meter of resource, robbery and collect maps: one slot of the layout "ResMeter"
// ("Res1", "Res2", ...) per resource the battle asks the player to gather, in resource order,
// each with the resource's icon, a bar and the count against the target. UPDATE_NEED_RES {type}
// pops the icon and shows the new count (capped at the target).
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <map>
#include <vector>

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

class ResourceMeter : public engine::Node {
public:
    /// The order of the slots.
    static const std::vector<td::ResourceType>& ResourceOrder();
    /// The types of the order whose target is above 0.
    static std::vector<td::ResourceType> WantedTypes();

    static engine::Ptr<ResourceMeter> create();
    ResourceMeter();

    void onEnter() override;
    void onExit() override;

    /// UPDATE_NEED_RES: the table literal {type}, type a ResourceType number.
    void UpdateNeedRes(const std::string& payload);

    const std::vector<td::ResourceType>& GetTypes() const { return m_types; }
    engine::Node* GetRoot() const { return m_root.get(); }
    engine::Label* GetLabel(td::ResourceType type) const;
    engine::ProgressTimer* GetBar(td::ResourceType type) const;
    engine::Node* GetIcon(td::ResourceType type) const;

private:
    engine::Ptr<engine::Node> m_root;
    std::vector<td::ResourceType> m_types;
    std::map<td::ResourceType, engine::Ptr<engine::Node>> m_resIcons;
    std::map<td::ResourceType, engine::Ptr<engine::ProgressTimer>> m_resBars;
    std::map<td::ResourceType, engine::Ptr<engine::Label>> m_resLabel;
    engine::Ptr<engine::EventListenerCustom> m_listener;
};
