/*
 * Plays animations on a skeleton and draws the result as batches of coloured or textured boxes.
 * Time and pose are kept apart: update() moves the animation state and marks the pose stale, and
 * the first reader afterwards goes through posed(), which recomputes the bones once and keeps them
 * until the state changes again. Posing also moves the child nodes that follow bones, so a
 * follower with children asks for the pose before it is visited. Code that reads the bones must
 * therefore go through posed(), not straight to the skeleton member.
 */
#include "engine/skeleton/SkeletonNode.h"

#include "engine/base/Prefetch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

/// A channel of 0..255 times two factors of 0..1, rounded to the nearest.
uint8_t mul(uint8_t channel, float a, float b) {
    // The added half turns truncation into rounding: 255 * 0.5 * 1 is 127.5, which becomes 128.
    // Clamping comes first, so the largest sum is 255.5 and still fits the byte.
    return static_cast<uint8_t>(std::clamp(channel * a * b, 0.f, 255.f) + 0.5f);
}

}  // namespace

/// A bone's follower. Before what it carries is placed, it has its skeleton posed (which moves
/// it to the bone); one that carries nothing needs no pose.
class SkeletonNode::BoneNode : public Node {
public:
    explicit BoneNode(const SkeletonNode* skeleton) : m_skeleton(skeleton) {}

    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               bool parentDirty) override {
        // The parent is compared before the pointer is used, so a follower moved elsewhere or
        // detached never reaches through a skeleton that may be gone.
        if (!getChildren().empty() && getParent() == m_skeleton) {
            m_skeleton->posed();
        }
        Node::visit(renderer, parentTransform, parentDirty);
    }

private:
    const SkeletonNode* m_skeleton;  ///< alive while it is this node's parent
};

Ptr<SkeletonNode> SkeletonNode::create(const std::string& file) {
    SkeletonCache::Entry entry = SkeletonCache::getInstance().load(file);
    // Only the data is required. An entry without a texture still gives a node, which draws plain
    // boxes.
    if (!entry.data) {
        return nullptr;
    }
    return createWithData(entry.data, entry.texture);
}

Ptr<SkeletonNode> SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data,
                                               std::shared_ptr<Texture> texture) {
    if (!data) {
        return nullptr;
    }
    return make<SkeletonNode>(std::move(data), std::move(texture));
}

SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data,
                           std::shared_ptr<Texture> texture)
    : m_skeleton(data), m_state(data), m_texture(std::move(texture)) {
    m_state.setListener([this](const AnimationEvent& e) { onAnimationEvent(e); });
}

SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::playAnimation(const std::string& name, bool loop, bool queue) {
    bool found = m_state.play(name, loop, queue);
    // A queued animation leaves what is shown now unchanged, so the pose stays valid.
    if (found && !queue) {
        m_poseStale = true;  // shows the new animation's first frame even before the next update
    }
    return found;
}

bool SkeletonNode::findAnimation(const std::string& name) const {
    return m_skeleton.data().findAnimation(name) != nullptr;
}

std::string SkeletonNode::getCurrentAnimation() const {
    const SkeletonAnimation* current = m_state.current();
    return current ? current->name : std::string();
}

void SkeletonNode::setListener(AnimationEventKind kind, Listener listener) {
    // The kind is used unchecked as an index, so its values must stay below the size of the
    // listener array, which is 4.
    m_listeners[static_cast<std::size_t>(kind)] = std::move(listener);
}

void SkeletonNode::onAnimationEvent(const AnimationEvent& event) {
    // A copy, so a listener may replace itself; the caller of update() keeps this node alive.
    Listener listener = m_listeners[static_cast<std::size_t>(event.kind)];
    if (listener) {
        listener(event);
    }
}

std::optional<AffineTransform> SkeletonNode::getBoneTransform(const std::string& bone) const {
    int index = m_skeleton.data().findBone(bone);
    if (index < 0) {
        return std::nullopt;
    }
    // Bone indices in the data and in the posed skeleton are the same. The transform is returned
    // as a copy, so later poses do not change it.
    return posed().bones()[index].world;
}

Vec2 SkeletonNode::findBonePos(const std::string& bone) const {
    auto transform = getBoneTransform(bone);
    return transform ? transform->apply({}) : Vec2();
}

Node* SkeletonNode::findBoneNode(const std::string& bone) {
    int index = m_skeleton.data().findBone(bone);
    if (index < 0) {
        return nullptr;
    }
    // A node is reused only while it is alive and still a child here; one that was removed or
    // given another parent no longer counts.
    for (BoneFollower& follower : m_followers) {
        if (follower.bone == index) {
            if (Ptr<Node> node = follower.node.lock(); node && node->getParent() == this) {
                posed();  // what is added to it starts where the bone is now
                return node.get();
            }
        }
    }
    // Getting here means that any entry left for this bone is unusable. Dropping it keeps at most
    // one follower per bone.
    std::erase_if(m_followers, [&](const BoneFollower& f) { return f.bone == index; });
    Ptr<Node> node = make<BoneNode>(this);
    node->setName(bone);
    addChild(node);
    m_followers.push_back({index, node});
    // Calls pose() and not posed(): the pose may already be fresh, and posed() would then leave
    // the new follower unplaced. The follower has to be in the list before this.
    pose();
    return node.get();
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::update(float dt) {
    // Listeners may remove this node from its parent; keep it alive until the update is done.
    Ptr<Node> self = getPtr();
    m_state.update(dt * m_timeScale);
    // Set after the state has moved, because a listener that reads a bone during the update poses
    // the skeleton and clears the flag. Set earlier, the flag could be lost and the final state
    // not shown.
    m_poseStale = true;
}


const Skeleton& SkeletonNode::posed() const {
    if (m_poseStale) {
        pose();
    }
    return m_skeleton;
}

void SkeletonNode::prefetchForUpdate() const {
    // The time scale and the state's current entry, at both ends of the skeleton.
    const char* from = reinterpret_cast<const char*>(&m_timeScale);
    // Relies on the time scale being declared before the state. In the other order the difference
    // would be negative and wrap to a huge size.
    const char* to = reinterpret_cast<const char*>(&m_state) + sizeof(m_state);
    prefetchLines(from, std::size_t(to - from));
}

void SkeletonNode::pose() const {
    // Cleared before the work, so a call to posed() from within it would return at once and not
    // recurse.
    m_poseStale = false;
    m_state.apply(m_skeleton);
    m_skeleton.updateWorldTransforms();
    for (const BoneFollower& follower : m_followers) {
        Ptr<Node> node = follower.node.lock();
        if (!node) {
            continue;
        }
        const AffineTransform& t = m_skeleton.bones()[follower.bone].world;
        // Splits the matrix into what a node can hold. The x axis (a, b) gives the x scale and the
        // angle, and the determinant divided by the x scale gives the y scale, with its sign kept
        // for mirroring. With a=0, b=2, c=-3, d=0 the x scale is 2, the determinant 6, the y scale
        // 3 and the node's rotation -90. Shear has no place in this and is dropped.
        float scaleX = std::sqrt(t.a * t.a + t.b * t.b);
        float det = t.a * t.d - t.b * t.c;
        node->setPosition(t.tx, t.ty);
        // Bones turn counter-clockwise; nodes turn clockwise.
        node->setRotation(-std::atan2(t.b, t.a) * kRadToDeg);
        // A bone scaled to nothing along x would divide by zero, so its y scale becomes 0 too.
        node->setScale(scaleX, scaleX > 0.f ? det / scaleX : 0.f);
    }
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    const Skeleton& skeleton = posed();
    const SkeletonData& data = skeleton.data();
    const Color3B& tint = getDisplayedColor();
    const float tintR = tint.r / 255.f, tintG = tint.g / 255.f, tintB = tint.b / 255.f;
    const float nodeAlpha = getDisplayedOpacity() / 255.f;
    const Texture* sheet = m_texture.get();
    // Room for every slot's box, kept from frame to frame; the boxes are written in place.
    const std::size_t slotCount = skeleton.drawOrder().size();
    // A slot adds at most one box of 4 vertices and 6 indices, so 10 slots need 40 and 60. Both
    // buffers grow together, which is why checking one is enough.
    if (m_vertices.size() < slotCount * 4) {
        m_vertices.resize(slotCount * 4);
        m_indices.resize(slotCount * 6);
    }
    Vertex* vertices = m_vertices.data();
    uint16_t* indices = m_indices.data();
    std::size_t vertexCount = 0, indexCount = 0;
    const Texture* batchTexture = nullptr;
    BlendMode batchBlend = BlendMode::Alpha;
    // Resetting the counts makes the next batch overwrite the same arrays from the start, so
    // drawTriangles must be done with them when it returns.
    auto flush = [&] {
        if (indexCount > 0) {
            renderer.drawTriangles(batchTexture, vertices, vertexCount, indices, indexCount,
                                   batchBlend);
        }
        vertexCount = 0;
        indexCount = 0;
    };
    const std::vector<Skeleton::Slot>& slots = skeleton.slots();
    const std::vector<Skeleton::Bone>& bones = skeleton.bones();
    for (int slotIndex : skeleton.drawOrder()) {
        const Skeleton::Slot& slot = slots[slotIndex];
        if (slot.attachment < 0) {
            continue;
        }
        const AttachmentData& att = data.attachments[slot.attachment];
        const SlotData& slotData = data.slots[slotIndex];
        const Texture* texture = sheet && att.region >= 0 ? sheet : nullptr;
        BlendMode blend = slotData.additive ? BlendMode::Additive : BlendMode::Alpha;
        // Only neighbours in draw order share a batch, which keeps the overlap right. Indices are
        // 16 bits wide and count from the batch's start: at 65532 vertices another box would give
        // 65536, so the batch is sent first.
        if (texture != batchTexture || blend != batchBlend || vertexCount + 4 > 65535) {
            flush();
            batchTexture = texture;
            batchBlend = blend;
        }
        const Color4B color(mul(att.color.r, slot.color.r, tintR),
                            mul(att.color.g, slot.color.g, tintG),
                            mul(att.color.b, slot.color.b, tintB),
                            mul(att.color.a, slot.color.a, nodeAlpha));
        // Alpha is already rounded here, so a slot fainter than half a step is skipped as well.
        if (color.a == 0) {
            continue;
        }
        // Bone space straight to world space: one transform per corner.
        const AffineTransform toWorld = bones[slotData.bone].world.concat(worldTransform);
        // Texture rows run downwards: the box's top edge samples the region's top row.
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        if (texture) {
            // Pixels become fractions of the sheet: a region from x 64 to 128 on a sheet 256 wide
            // gives u 0.25 to 0.5. The order is bottom left, bottom right, top right, top left,
            // and the attachment's corners have to match it.
            const Rect& r = data.regions[att.region].rect;
            float w = float(texture->width());
            float h = float(texture->height());
            float u0 = r.getMinX() / w, u1 = r.getMaxX() / w;
            float v0 = r.getMinY() / h, v1 = r.getMaxY() / h;
            uv[0] = {u0, v1};
            uv[1] = {u1, v1};
            uv[2] = {u1, v0};
            uv[3] = {u0, v0};
        }
        const auto base = static_cast<uint16_t>(vertexCount);
        Vertex* box = vertices + vertexCount;
        for (int i = 0; i < 4; ++i) {
            box[i] = {toWorld.apply(att.corners[i]), uv[i], color};
        }
        vertexCount += 4;
        uint16_t* corner = indices + indexCount;
        // Two triangles share the diagonal from corner 0 to corner 2. The second box of a batch
        // has base 4 and gives 4, 5, 6 and 4, 6, 7.
        corner[0] = base;
        corner[1] = static_cast<uint16_t>(base + 1);
        corner[2] = static_cast<uint16_t>(base + 2);
        corner[3] = base;
        corner[4] = static_cast<uint16_t>(base + 2);
        corner[5] = static_cast<uint16_t>(base + 3);
        indexCount += 6;
    }
    // The loop sends a batch only when the next slot doesn't fit it, so the last one is still
    // waiting here.
    flush();
}

}  // namespace engine
