/*
 * A tool scene for placing monsters on a battle map by hand and saving the arrangement.
 * EditorScene owns the map and the screenshot; EditorUILayer lies over it with the buttons, the
 * monster list and the record of placed figures, and reaches the map through the scene. Choosing a
 * list item makes the layer the data manager's focus node, map taps are passed to that manager,
 * and DoFocus places the chosen monster. Dragging figures runs through the layer's own touch
 * listener. Placed figures are children of the map, so they are cleared before the map is changed.
 */
#include "app/scenes/EditorScene.h"

#include "app/data/FormationString.h"
#include "app/info/ActorInfoManager.h"
#include "app/scenes/MapTaps.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameEnums.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

#include <algorithm>
#include <cmath>

// ---- the scene ----------------------------------------------------------------------------------

engine::Ptr<EditorScene> EditorScene::create() {
    return engine::make<EditorScene>();
}

EditorScene::EditorScene() : m_dataManager(GameDataManager::GetInstance()) {}

void EditorScene::onEnter() {
    engine::Scene::onEnter();
    InitGame();
}

void EditorScene::onExit() {
    engine::TextureCache::getInstance().removeUnusedTextures();
    engine::Scene::onExit();
}

void EditorScene::_ShowMap(const std::string& file) {
    if (m_pMap) {
        m_pMap->removeFromParent();
    }
    m_pMap = native::CGameTileMap::create(file, td::toInt(td::MapType::Trial));
    // The old map is already gone at this point, so after a failed load the scene runs without
    // one. That is why the methods that use the map test it for null first.
    if (!m_pMap) {
        engine::log::error("editor: map {} cannot be loaded", file);
        return;
    }
    m_pMap->AddPassableRoadType(kOpenRoad);
    m_pMap->GetTileMap()->setScale(kMapScale);
    addChild(m_pMap, 0);
}

void EditorScene::InitGame() {
    _ShowMap(EditorUILayer::Maps[0]);
    m_uiLayer = EditorUILayer::create(this);
    addChild(m_uiLayer, kUIZOrder);
    AddTouch();
}

void EditorScene::ChangeMap(const std::string& file) {
    _ShowMap(file);
}

void EditorScene::AddTouch() {
    maptap::Listen(*this, [this](const engine::Vec2& end, const engine::Vec2& begin) {
        onTouchEnded(end, begin);
    });
}

void EditorScene::onTouchEnded(const engine::Vec2& endPos, const engine::Vec2& beginPos) {
    // Taps go by way of the data manager and not straight to the interface layer;
    // OnListItemClicked registers the layer there as the focus node.
    maptap::Deliver(*m_dataManager, endPos, beginPos);
}

bool EditorScene::SaveScreen() {
    if (!m_pMap) {
        return false;
    }
    // Draws the map node and not the whole scene, so the placed figures, being the map's children,
    // are in the picture while the buttons and the list are not. The file name is fixed, so a new
    // picture takes the place of the last.
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    return engine::saveFrameAsPng(*m_pMap,
                                  engine::FileUtils::getInstance().getWritablePath() + "screen.png",
                                  int(screen.width), int(screen.height));
}

// ---- the interface ------------------------------------------------------------------------------

std::shared_ptr<EditorUILayer> EditorUILayer::create(EditorScene* scene) {
    return engine::make<EditorUILayer>(scene);
}

// The scene pointer is a plain back reference: the scene holds this layer as its child, not the
// other way round.
EditorUILayer::EditorUILayer(EditorScene* scene) : m_scene(scene) {
    InitUI();
}

void EditorUILayer::onEnter() {
    engine::Layer::onEnter();
    AddTouch();
}

void EditorUILayer::InitUI() {
    const engine::Size screen = getContentSize();
    auto button = [&](int tag, const std::string& title, float x, float y,
                      std::function<void()> action) {
        auto b = td::CreateBtn(td::BtnType::BlueShort);
        td::BtnSetTitle(b.get(), title, 18);
        b->setPosition({x, y});
        b->setTag(tag);
        td::BtnAddTouch(b.get(), [action = std::move(action)](engine::ui::Widget*) { action(); });
        addChild(b, 1);
    };
    // Buttons count from 1 while Maps counts from 0. They run down the left edge 60 apart: on a
    // screen 640 high, button 1 sits at y 600 and button 2 at y 540.
    for (int i = 1; i <= int(Maps.size()); ++i) {
        button(i, std::to_string(i), 70, screen.height - 40 - 60 * float(i - 1),
               [this, i] { ChangeMap(i); });
    }
    button(kSaveTag, "Save", screen.width - 80, screen.height - 40, [this] { Save(); });
    button(kClearTag, "Clear", screen.width - 80, screen.height - 100,
           [this] { RemoveAllActor(); });
    InitList();
}

void EditorUILayer::InitList() {
    m_list = engine::Node::create();
    addChild(m_list, 1);
    // Items stand at the centres of equal slots from the left edge, which lets the touch code find
    // an item by dividing x by the slot width. With slots 100 wide the centres are 50, 150 and
    // 250, and a tap at x 130 gives index 1.
    float x = kItemWidth / 2;
    for (const auto& [id, info] : ActorInfoManager::GetInstance()->GetMonsterInfos()) {
        // Bosses and patrols take neither a slot nor an id, so positions and m_listIds stay in
        // step.
        if (info.monster_type == td::MonsterType::BOSS ||
            info.monster_type == td::MonsterType::Patrol) {
            continue;
        }
        // Recorded before the figure is tried: a monster whose figure cannot be made still keeps
        // its slot, and the items after it keep their index.
        m_listIds.push_back(id);
        auto item = engine::Node::create();
        item->setTag(id);
        item->setPosition({x, kListHeight});
        if (auto figure = native::SkeletonUnit::create(info.image)) {
            // The negative factor mirrors the figure horizontally.
            figure->setScaleX(-0.3f);
            figure->setScaleY(0.3f);
            figure->setPosition({0, -50});
            // OnListItemClicked finds the figure inside its item by this tag.
            figure->setTag(1);
            item->addChild(figure);
        }
        m_list->addChild(item);
        x += kItemWidth;
    }
}

void EditorUILayer::OnListItemClicked(int monsterId) {
    // An m_actorId of 0 means that nothing is chosen yet. The previous figure is stopped before
    // the new one starts, so choosing the same item twice leaves it running.
    if (engine::Node* previous = m_actorId ? m_list->getChildByTag(m_actorId) : nullptr) {
        if (auto* figure = dynamic_cast<native::SkeletonUnit*>(previous->getChildByTag(1))) {
            figure->PlayAni("stand", false);
        }
    }
    if (engine::Node* chosen = m_list->getChildByTag(monsterId)) {
        if (auto* figure = dynamic_cast<native::SkeletonUnit*>(chosen->getChildByTag(1))) {
            figure->PlayAni("run", true);
        }
    }
    m_actorId = monsterId;
    GameDataManager::GetInstance()->SetFocusNode(std::static_pointer_cast<EditorUILayer>(getPtr()));
}

void EditorUILayer::ChangeMap(int index) {
    // Choosing the map already shown does nothing, so the figures placed on it are kept.
    if (index == m_iCurMapIndex || index < 1 || index > int(Maps.size())) {
        return;
    }
    m_iCurMapIndex = index;
    // Must come before the scene changes the map: the figures are children of the old one, and
    // m_vMonsters would go on listing them for the new one.
    RemoveAllActor();
    m_scene->ChangeMap(Maps[std::size_t(index - 1)]);
    AddTouch();
}

std::string EditorUILayer::FormationString() const {
    std::vector<FormationItem> items;
    // Built from the figures as they stand now: CreateActor stored the monster id as the tag, and
    // the position is in map coordinates.
    for (const auto& figure : m_vMonsters) {
        items.push_back(::FormationString::Entry(figure->getTag(), figure->getPosition()));
    }
    return ::FormationString::Write(items);
}

void EditorUILayer::Save() {
    engine::UserDefault& storage = engine::UserDefault::getInstance();
    storage.setString("editor_map", Maps[std::size_t(m_iCurMapIndex - 1)]);
    storage.setString("editor", FormationString());
    m_scene->SaveScreen();
    td::alertDebug("保存成功");
}

// Returns null and adds nothing when there is no map, the id is unknown or the figure cannot be
// made. The returned pointer does not own the figure; the map and m_vMonsters hold it.
native::SkeletonUnit* EditorUILayer::CreateActor(int id, const engine::Vec2& mapPos) {
    native::CGameTileMap* map = m_scene->GetGameMap();
    std::optional<MonsterInfo> info = ActorInfoManager::GetInstance()->GetMonsterInfo(id);
    if (!map || !info) {
        return nullptr;
    }
    auto figure = native::SkeletonUnit::create(info->image);
    if (!figure) {
        return nullptr;
    }
    figure->setScaleX(-0.4f);
    figure->setScaleY(0.4f);
    figure->PlayAni("stand", true);
    figure->setPosition(mapPos);
    figure->setTag(id);
    // Figures lower on the map are drawn in front. On a map 1000 high, one at y 200 gets order 800
    // and covers one at y 700, which gets 300.
    map->addChild(figure, int(map->GetPiexlSize().height - mapPos.y));
    m_vMonsters.push_back(figure);
    return figure.get();
}

void EditorUILayer::RemoveActor(native::SkeletonUnit* actor) {
    const auto found = std::find_if(m_vMonsters.begin(), m_vMonsters.end(),
                                    [actor](const auto& f) { return f.get() == actor; });
    if (found != m_vMonsters.end()) {
        (*found)->removeFromParent();
        // Comes last because erasing makes the iterator invalid and gives up this layer's hold on
        // the figure.
        m_vMonsters.erase(found);
    }
}

void EditorUILayer::RemoveAllActor() {
    for (const auto& figure : m_vMonsters) {
        figure->removeFromParent();
    }
    m_vMonsters.clear();
}

void EditorUILayer::onTouchMoved(const engine::Vec2& screenPoint) {
    // The ghost is made on the first move of a drag and reused for the following ones. If it
    // cannot be made, the next move tries again.
    if (!m_ghost) {
        std::optional<MonsterInfo> info =
            ActorInfoManager::GetInstance()->GetMonsterInfo(m_actorId);
        m_ghost = info ? native::SkeletonUnit::create(info->image) : nullptr;
        if (!m_ghost) {
            return;
        }
        m_ghost->setScale(0.3f);
        m_ghost->PlayAni("stand", true);
        // The ghost belongs to this layer and not to the map, so it is placed in layer coordinates
        // and never enters m_vMonsters or the saved string.
        addChild(m_ghost, 0);
    }
    m_ghost->setPosition(convertToNodeSpace(screenPoint));
}

void EditorUILayer::onTouchEnded() {
    if (m_ghost) {
        m_ghost->removeFromParent();
        m_ghost = nullptr;
    }
}

void EditorUILayer::DoFocus(const engine::Vec2& screenPoint) {
    // The ghost goes first, even when the checks below then place nothing.
    onTouchEnded();
    native::CGameTileMap* map = m_scene->GetGameMap();
    if (!m_actorId || !map) {
        return;
    }
    CreateActor(m_actorId, map->GetMapPosFromWorldPos(screenPoint));
}

std::optional<engine::Vec2> EditorUILayer::_DragTarget(const engine::Vec2& screenPoint) const {
    native::CGameTileMap* map = m_scene->GetGameMap();
    if (!map) {
        return std::nullopt;
    }
    // Taking off the grab offset keeps the figure from jumping under the finger, and the tile
    // tested is the one at the figure's own position. A figure at 200,100 grabbed at 210,130 has
    // offset 10,30; with the finger at 310,230 it goes to 300,200.
    const engine::Vec2 at = map->GetMapPosFromWorldPos(screenPoint) - m_dragOffset;
    if (!map->IsWalkable(map->GetTilePosFromPixelPos(at))) {
        return std::nullopt;
    }
    return at;
}

bool EditorUILayer::BeginDrag(const engine::Vec2& screenPoint) {
    native::CGameTileMap* map = m_scene->GetGameMap();
    if (!map) {
        return false;
    }
    const engine::Vec2 point = map->GetMapPosFromWorldPos(screenPoint);
    for (const auto& figure : m_vMonsters) {
        const engine::Size size = figure->getContentSize();
        // The scale is negative for mirrored figures, so its absolute value is needed for a usable
        // width. The box is centred on x and rises from y: a 200 by 300 figure at scale 0.4
        // standing at 500,300 is hit from x 460 to 540 and y 300 to 420. Where boxes overlap, the
        // figure placed first is taken.
        const float w = size.width * std::abs(figure->getScaleX());
        const float h = size.height * std::abs(figure->getScaleY());
        const engine::Vec2 at = figure->getPosition();
        if (point.x >= at.x - w / 2 && point.x <= at.x + w / 2 && point.y >= at.y &&
            point.y <= at.y + h) {
            m_dragged = figure.get();
            m_dragOffset = point - at;
            return true;
        }
    }
    return false;
}

// Needs a figure in m_dragged, which both callers check. On a tile that cannot be walked it
// changes nothing and returns false, leaving the outcome to the caller: MoveDrag hides the figure,
// EndDrag removes it.
bool EditorUILayer::_PlaceDragged(const engine::Vec2& screenPoint) {
    std::optional<engine::Vec2> at = _DragTarget(screenPoint);
    if (at) {
        // An earlier move may have hidden the figure, so it is shown again as soon as it is over
        // walkable ground.
        m_dragged->setVisible(true);
        m_dragged->setPosition(*at);
    }
    return at.has_value();
}

void EditorUILayer::MoveDrag(const engine::Vec2& screenPoint) {
    if (m_dragged && !_PlaceDragged(screenPoint)) {
        m_dragged->setVisible(false);
    }
}

void EditorUILayer::EndDrag(const engine::Vec2& screenPoint) {
    if (!m_dragged) {
        return;
    }
    // Dropping a figure where it cannot stand deletes it, which is how a single figure is taken
    // off the map.
    if (!_PlaceDragged(screenPoint)) {
        RemoveActor(m_dragged);
    }
    m_dragged = nullptr;
}

void EditorUILayer::AddTouch() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // ChangeMap calls this again, so the earlier listener is removed first; otherwise one touch
    // would be handled twice.
    if (m_touch) {
        dispatcher->removeEventListener(m_touch);
    }
    m_touch = engine::EventListenerTouchOneByOne::create();
    m_touch->setSwallowTouches(true);
    m_touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        const engine::Vec2 p = t.getLocation();
        // Where the touch began decides its whole course: at or below the list height it belongs
        // to the list, above it to a placed figure.
        m_touchInList = p.y <= kListHeight;
        if (m_touchInList) {
            m_listTouchBegin = p;
            return true;
        }
        // Claims the touch only when it hits a placed figure. Otherwise the false result leaves it
        // to other listeners, so a tap on free ground can still place a monster.
        return BeginDrag(p);
    };
    m_touch->onTouchMoved = [this](engine::Touch& t, engine::EventTouch&) {
        const engine::Vec2 p = t.getLocation();
        if (p.y <= kListHeight) {
            return;  // within the list: the list's own
        }
        if (m_dragged) {
            MoveDrag(p);
        } else if (m_touchInList && m_isActive && m_actorId) {
            onTouchMoved(p);  // a drag out of the list: the ghost follows
        }
    };
    m_touch->onTouchEnded = [this](engine::Touch& t, engine::EventTouch&) {
        const engine::Vec2 p = t.getLocation();
        if (m_touchInList) {
            // A tap on an item picks its kind.
            if (std::abs(p.x - m_listTouchBegin.x) <= maptap::kTapDistance) {
                const int index = int(p.x / kItemWidth);
                if (index >= 0 && index < int(m_listIds.size())) {
                    OnListItemClicked(m_listIds[std::size_t(index)]);
                }
            }
            m_touchInList = false;
            return;
        }
        EndDrag(p);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touch, this);
}
