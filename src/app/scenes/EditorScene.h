// The developer map editor: one of the seven trial maps at scale 0.8, a row of the monster kinds
// along the bottom, seven map buttons, a save and a clear button. A kind is picked from the row
// and a tap on the map places a figure of it; figures can be dragged, and one dropped on a tile
// that is not walkable is removed. Saving stores the map file under "editor_map" and the
// formation of the figures under "editor" in the local storage, and writes "screen.png" into
// the writable folder. No menu opens it; it is entered by putting a new EditorScene in place of
// the running scene.
#pragma once

#include "app/GameDataManager.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace native {
class CGameTileMap;
class SkeletonUnit;
}  // namespace native

class EditorUILayer;

class EditorScene : public engine::Scene {
public:
    static constexpr float kMapScale = 0.8f;
    static constexpr int kUIZOrder = 101;
    static constexpr int kOpenRoad = 11;

    static engine::Ptr<EditorScene> create();
    EditorScene();

    void onEnter() override;
    void onExit() override;
    void InitGame();
    native::CGameTileMap* GetGameMap() const { return m_pMap.get(); }
    void ChangeMap(const std::string& file);
    void onTouchEnded(const engine::Vec2& endPos, const engine::Vec2& beginPos);
    /// The map with its figures (no interface) as "screen.png" in the writable folder.
    bool SaveScreen();
    td::SceneType GetType() const { return m_eType; }
    EditorUILayer* GetUILayer() const { return m_uiLayer.get(); }

private:
    void _ShowMap(const std::string& file);
    void AddTouch();

    td::SceneType m_eType = td::SceneType::Battle;
    engine::Ptr<native::CGameTileMap> m_pMap;
    engine::Ptr<EditorUILayer> m_uiLayer;
    GameDataManager* m_dataManager = nullptr;
};

class EditorUILayer : public engine::Layer, public FocusNode {
public:
    static constexpr std::array<const char*, 7> Maps{
        "Map/tiled_shilian/beijing", "Map/tiled_shilian/bynsals", "Map/tiled_shilian/huilingdun",
        "Map/tiled_shilian/xini",    "Map/tiled_shilian/lundun",  "Map/tiled_shilian/mosike",
        "Map/tiled_shilian/dibai"};
    static constexpr float kListHeight = 100, kItemWidth = 50;
    static constexpr int kSaveTag = 100, kClearTag = 101;

    static std::shared_ptr<EditorUILayer> create(EditorScene* scene);
    explicit EditorUILayer(EditorScene* scene);

    void onEnter() override;
    /// Picks the monster kind the next tap places, and takes the input focus.
    void OnListItemClicked(int monsterId);
    void ChangeMap(int index);
    /// The formation of the figures: "id:x:y" (floored map pixels) joined by ";".
    std::string FormationString() const;
    void Save();
    native::SkeletonUnit* CreateActor(int id, const engine::Vec2& mapPos);
    void RemoveActor(native::SkeletonUnit* actor);
    void RemoveAllActor();

    void ActiveFocus() override { m_isActive = true; }
    void InactiveFocus() override { m_isActive = false; }
    void DoFocus(const engine::Vec2& screenPoint) override;

    // Dragging a figure (screen points): true when the touch began on a figure.
    bool BeginDrag(const engine::Vec2& screenPoint);
    void MoveDrag(const engine::Vec2& screenPoint);
    void EndDrag(const engine::Vec2& screenPoint);

    /// A drag out of the list: the ghost of the chosen kind follows it (screen point).
    void onTouchMoved(const engine::Vec2& screenPoint);
    /// Removes the ghost, if any.
    void onTouchEnded();
    native::SkeletonUnit* GetGhost() const { return m_ghost.get(); }

    const std::vector<engine::Ptr<native::SkeletonUnit>>& GetMonsters() const {
        return m_vMonsters;
    }
    int GetCurMapIndex() const { return m_iCurMapIndex; }
    int GetActorId() const { return m_actorId; }
    /// The monster ids of the list, in table order.
    const std::vector<int>& GetListIds() const { return m_listIds; }

private:
    void InitUI();
    void InitList();
    void AddTouch();
    /// The walkable position of a drag at `screenPoint`; nothing over an unwalkable tile.
    std::optional<engine::Vec2> _DragTarget(const engine::Vec2& screenPoint) const;
    /// The dragged figure at the snapped point under the finger; false where it cannot stand.
    bool _PlaceDragged(const engine::Vec2& screenPoint);

    EditorScene* m_scene;
    int m_iCurMapIndex = 1;
    int m_actorId = 0;
    bool m_isActive = false;
    std::vector<engine::Ptr<native::SkeletonUnit>> m_vMonsters;
    std::vector<int> m_listIds;
    engine::Ptr<engine::Node> m_list;
    native::SkeletonUnit* m_dragged = nullptr;
    engine::Vec2 m_dragOffset;
    bool m_touchInList = false;
    engine::Vec2 m_listTouchBegin;
    std::shared_ptr<engine::EventListenerTouchOneByOne> m_touch;
    engine::Ptr<native::SkeletonUnit> m_ghost;
};
