/*
 * Keeps one shared set of links, created on first use, and calls them through static functions
 * that fall back to a default when a link is unset.
 */
#include "app/actor/BuildingLinks.h"

BuildingLinks& BuildingLinks::Get() {
    static BuildingLinks links;
    return links;
}

void BuildingLinks::MapMove(const std::vector<engine::Vec2>& points, std::function<void()> then) {
    if (const auto& link = Get().mapMove) {
        link(points, std::move(then));
    } else if (then) {
        then();  // no scene to pan: go straight on
    }
}

std::optional<RobOpponent> BuildingLinks::GetRobOpponent() {
    const auto& link = Get().robOpponent;
    return link ? link() : std::nullopt;
}
