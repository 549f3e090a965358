/*
 * Reads a skeleton's two JSON texts into one SkeletonData and checks names and numbers on the way,
 * so that posing can use the stored indices directly. parse goes from the sheet's regions to the
 * bones, then attachments and slots, then animations, because later stages look up names that
 * earlier ones stored. The helpers reject a bad value through fail, with a `where` text that names
 * the spot; parse catches this, logs it and returns null. Half-read data is dropped, so a caller
 * gets a complete skeleton or none.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// A type of its own lets parse catch rejected content without also swallowing unrelated runtime
// errors.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& what) {
    throw ParseError(what);
}

float number(const json& j, const std::string& where) {
    if (!j.is_number()) {
        fail(where + " is not a number");
    }
    double v = j.get<double>();
    // The comparison is negated so that NaN fails too. A value such as 1e39 fits a double but
    // exceeds the largest float, about 3.4e38, and must not reach the cast below.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
        fail(where + " is out of range");
    }
    return static_cast<float>(v);
}

float numberOr(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    // The fallback covers a missing key only; a key that is present with the wrong type is an
    // error.
    return it == obj.end() ? fallback : number(*it, where + "." + key);
}

// The reference points into the parsed document, so it must not outlive that document.
const std::string& text(const json& j, const std::string& where) {
    if (!j.is_string()) {
        fail(where + " is not a text");
    }
    return j.get_ref<const std::string&>();
}

const json& member(const json& obj, const char* key, const std::string& where) {
    // find also gives end() for a value that is not an object, so a bare number in the bone list
    // is reported as having no name.
    auto it = obj.find(key);
    if (it == obj.end()) {
        fail(where + " has no " + key);
    }
    return *it;
}

/// "rrggbb" or "rrggbbaa" in hexadecimal.
Color4B parseColor(const json& j, const std::string& where) {
    const std::string& s = text(j, where);
    // Length and digits are checked before stoul sees the text. It would throw on "zz" with an
    // exception that parse does not catch, and would quietly read "1g" as 1.
    if ((s.size() != 6 && s.size() != 8) ||
        s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(where + " is not a colour \"rrggbbaa\"");
    }
    auto byte = [&](std::size_t i) {
        return static_cast<uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16));
    };
    // "ff8000" gives 255, 128, 0 with alpha 255, while "ff800080" has alpha 128.
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : uint8_t(255)};
}

// A linear scan that returns the first match. The readers refuse repeated bone, slot and
// attachment names, so for those the match is unique.
template <typename T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Searches the items read so far, so an entry of a list that is still being filled can refer only
// to earlier entries.
template <typename T>
int requireIndex(const std::vector<T>& items, const json& j, const std::string& where) {
    int i = indexByName(items, text(j, where));
    if (i < 0) {
        fail(where + " names an unknown \"" + j.get<std::string>() + "\"");
    }
    return i;
}

const json& requireArray(const json& j, const std::string& where) {
    if (!j.is_array()) {
        fail(where + " is not a list");
    }
    return j;
}

/// Reads keys [time, ...] in ascending time; `readValues` appends the key's values.
template <typename ReadValues>
Timeline readTimeline(int target, const json& keys, const std::string& where, float& duration,
                      ReadValues readValues) {
    Timeline tl;
    tl.target = target;
    // The list check sits in the loop condition and so runs before the first key. An empty list is
    // accepted and gives a timeline without keys, for which keyBefore returns -1 and the setup
    // value stands.
    for (std::size_t k = 0; k < requireArray(keys, where).size(); ++k) {
        std::string at = where + "[" + std::to_string(k) + "]";
        const json& key = requireArray(keys[k], at);
        if (key.empty()) {
            fail(at + " has no time");
        }
        float t = number(key[0], at);
        // The binary search in keyBefore relies on this order. Equal times are allowed and make a
        // jump: with keys at 0, 1 and 1, the value runs towards the second key and switches to the
        // third at time 1.
        if (t < 0.f || (!tl.times.empty() && t < tl.times.back())) {
            fail(at + " is out of time order");
        }
        tl.times.push_back(t);
        readValues(key, at, tl.values);
        // The caller passes the same variable for the timelines of one animation, so it ends as
        // the latest key time among them.
        duration = std::max(duration, t);
    }
    return tl;
}

void readNumbers(const json& key, const std::string& at, std::size_t count,
                 std::vector<float>& out) {
    // An exact count keeps `values` regular, with key k starting at k * count; one missing number
    // would shift the keys after it. With count 2, [0.5, 10, 20] fits.
    if (key.size() != count + 1) {
        fail(at + " needs " + std::to_string(count) + " values after the time");
    }
    for (std::size_t i = 1; i <= count; ++i) {
        out.push_back(number(key[i], at));
    }
}

void readBones(SkeletonData& data, const json& root) {
    const json& bones = requireArray(member(root, "bones", "skeleton"), "bones");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        std::string where = "bones[" + std::to_string(i) + "]";
        const json& b = bones[i];
        BoneData bone;
        bone.name = text(member(b, "name", where), where + ".name");
        if (data.findBone(bone.name) >= 0) {
            fail(where + " repeats the bone \"" + bone.name + "\"");
        }
        // The bone is not in data.bones yet, so it cannot name itself or a later bone. This puts
        // parents before children, as updateWorldTransforms needs, and rules out cycles. The first
        // bone fails if it names a parent, because the list is still empty.
        if (auto p = b.find("parent"); p != b.end()) {
            bone.parent = requireIndex(data.bones, *p, where + ".parent");
        } else if (i != 0) {
            fail(where + " has no parent; only the first bone is the root");
        }
        bone.x = numberOr(b, "x", 0.f, where);
        bone.y = numberOr(b, "y", 0.f, where);
        bone.rotation = numberOr(b, "rotation", 0.f, where);
        bone.scaleX = numberOr(b, "scaleX", 1.f, where);
        bone.scaleY = numberOr(b, "scaleY", 1.f, where);
        data.bones.push_back(std::move(bone));
    }
    if (data.bones.empty()) {
        fail("skeleton has no bones");
    }
}

void readAtlas(SkeletonData& data, const json& atlas, std::string_view imageFolder) {
    if (!atlas.is_object()) {
        fail("image sheet is not an object");
    }
    // A missing, null or empty image leaves imagePath empty, and SkeletonCache::load then requests
    // no texture.
    if (auto image = atlas.find("image"); image != atlas.end() && !image->is_null()) {
        const std::string& file = text(*image, "sheet image");
        if (!file.empty()) {
            data.imagePath = std::string(imageFolder) + file;
        }
    }
    if (auto regions = atlas.find("regions"); regions != atlas.end()) {
        if (!regions->is_object()) {
            fail("sheet regions is not an object");
        }
        for (const auto& [name, r] : regions->items()) {
            std::vector<float> v;
            if (!r.is_array() || r.size() != 4) {
                fail("region " + name + " needs [x, y, width, height]");
            }
            for (const json& n : r) {
                v.push_back(number(n, "region " + name));
            }
            data.regions.push_back({name, Rect(v[0], v[1], v[2], v[3])});
        }
    }
}

void readAttachmentsAndSlots(SkeletonData& data, const json& root) {
    if (auto list = root.find("attachments"); list != root.end()) {
        for (std::size_t i = 0; i < requireArray(*list, "attachments").size(); ++i) {
            std::string where = "attachments[" + std::to_string(i) + "]";
            const json& a = (*list)[i];
            AttachmentData att;
            att.name = text(member(a, "name", where), where + ".name");
            if (data.findAttachment(att.name) >= 0) {
                fail(where + " repeats the attachment \"" + att.name + "\"");
            }
            // Without "region" the attachment's own name is looked up in the sheet. A name the
            // sheet lacks is no error here: -1 is stored and the box is plain.
            const std::string& region =
                a.contains("region") ? text(a["region"], where + ".region") : att.name;
            att.region = indexByName(data.regions, region);
            att.x = numberOr(a, "x", 0.f, where);
            att.y = numberOr(a, "y", 0.f, where);
            att.rotation = numberOr(a, "rotation", 0.f, where);
            att.width = numberOr(a, "width", 0.f, where);
            att.height = numberOr(a, "height", 0.f, where);
            if (auto c = a.find("color"); c != a.end()) {
                att.color = parseColor(*c, where + ".color");
            }
            const float r = att.rotation * std::numbers::pi_v<float> / 180.f;
            // ax and ay are half the width and half the height along the box's turned axes. For
            // width 4, height 2 and centre (10, 5), no rotation gives ax = (2, 0), ay = (0, 1) and
            // a first corner of (8, 4). Turned by 90 degrees, ax = (0, 2), ay = (-1, 0) and the
            // same corner lands on (11, 3).
            const Vec2 ax(std::cos(r) * att.width * 0.5f, std::sin(r) * att.width * 0.5f);
            const Vec2 ay(-std::sin(r) * att.height * 0.5f, std::cos(r) * att.height * 0.5f);
            const Vec2 centre(att.x, att.y);
            att.corners[0] = centre - ax - ay;
            att.corners[1] = centre + ax - ay;
            att.corners[2] = centre + ax + ay;
            att.corners[3] = centre - ax + ay;
            data.attachments.push_back(std::move(att));
        }
    }
    if (auto list = root.find("slots"); list != root.end()) {
        for (std::size_t i = 0; i < requireArray(*list, "slots").size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            const json& s = (*list)[i];
            SlotData slot;
            slot.name = text(member(s, "name", where), where + ".name");
            if (data.findSlot(slot.name) >= 0) {
                fail(where + " repeats the slot \"" + slot.name + "\"");
            }
            // Unlike a region, an unknown bone or attachment name fails the file, since Skeleton
            // indexes with these values unchecked. Both lists must therefore be filled before the
            // slots are read.
            slot.bone = requireIndex(data.bones, member(s, "bone", where), where + ".bone");
            if (auto a = s.find("attachment"); a != s.end() && !a->is_null()) {
                slot.attachment = requireIndex(data.attachments, *a, where + ".attachment");
            }
            if (auto c = s.find("color"); c != s.end()) {
                slot.color = parseColor(*c, where + ".color");
            }
            if (auto b = s.find("blend"); b != s.end()) {
                const std::string& blend = text(*b, where + ".blend");
                if (blend != "normal" && blend != "additive") {
                    fail(where + ".blend is neither \"normal\" nor \"additive\"");
                }
                slot.additive = blend == "additive";
            }
            data.slots.push_back(std::move(slot));
        }
    }
}

SkeletonAnimation readAnimation(const SkeletonData& data, const std::string& name, const json& a) {
    std::string where = "animation \"" + name + "\"";
    if (!a.is_object()) {
        fail(where + " is not an object");
    }
    SkeletonAnimation anim;
    anim.name = name;
    float lastKey = 0.f;
    if (auto bones = a.find("bones"); bones != a.end()) {
        for (const auto& [boneName, timelines] : bones->items()) {
            std::string at = where + " bone \"" + boneName + "\"";
            int bone = data.findBone(boneName);
            if (bone < 0 || !timelines.is_object()) {
                fail(at + " is unknown or not an object");
            }
            for (const auto& [kind, keys] : timelines.items()) {
                // Other kinds are refused up front, so the last branch below can take the rest as
                // "scale".
                if (kind != "rotate" && kind != "translate" && kind != "scale") {
                    fail(at + " has an unknown timeline \"" + kind + "\"");
                }
                // These counts must match the array sizes that Skeleton::apply samples with: one
                // value for rotate, two for translate and scale.
                std::size_t stride = kind == "rotate" ? 1 : 2;
                auto read = [stride](const json& key, const std::string& k,
                                     std::vector<float>& out) { readNumbers(key, k, stride, out); };
                Timeline tl = readTimeline(bone, keys, at + "." + kind, lastKey, read);
                if (kind == "rotate") {
                    anim.rotate.push_back(std::move(tl));
                } else if (kind == "translate") {
                    anim.translate.push_back(std::move(tl));
                } else {
                    anim.scale.push_back(std::move(tl));
                }
            }
        }
    }
    if (auto slots = a.find("slots"); slots != a.end()) {
        for (const auto& [slotName, timelines] : slots->items()) {
            std::string at = where + " slot \"" + slotName + "\"";
            int slot = data.findSlot(slotName);
            if (slot < 0 || !timelines.is_object()) {
                fail(at + " is unknown or not an object");
            }
            for (const auto& [kind, keys] : timelines.items()) {
                if (kind == "attachment") {
                    auto read = [&data](const json& key, const std::string& k,
                                        std::vector<float>& out) {
                        if (key.size() != 2) {
                            fail(k + " needs [time, attachment or null]");
                        }
                        // The index travels as a float among the timeline's values and apply casts
                        // it back to int. Whole numbers up to 2^24 survive this exactly; null
                        // becomes -1, which hides the slot.
                        out.push_back(key[1].is_null()
                                          ? -1.f
                                          : float(requireIndex(data.attachments, key[1], k)));
                    };
                    anim.attachment.push_back(
                        readTimeline(slot, keys, at + ".attachment", lastKey, read));
                } else if (kind == "color") {
                    auto read = [](const json& key, const std::string& k, std::vector<float>& out) {
                        if (key.size() != 2) {
                            fail(k + " needs [time, \"rrggbbaa\"]");
                        }
                        Color4F c(parseColor(key[1], k));
                        // Four values per key, the stride with which apply samples colours.
                        out.insert(out.end(), {c.r, c.g, c.b, c.a});
                    };
                    anim.color.push_back(readTimeline(slot, keys, at + ".color", lastKey, read));
                } else {
                    fail(at + " has an unknown timeline \"" + kind + "\"");
                }
            }
        }
    }
    if (auto order = a.find("drawOrder"); order != a.end()) {
        auto read = [&](const json& key, const std::string& k, std::vector<float>&) {
            // The right length together with the refusal of repeats makes the list a permutation:
            // with 3 slots, 3 different known names must cover them all. A slot can thus be
            // neither lost nor listed twice.
            if (key.size() != 2 || !key[1].is_array() || key[1].size() != data.slots.size()) {
                fail(k + " needs [time, [every slot once]]");
            }
            DrawOrderKey dk;
            std::vector<bool> seen(data.slots.size(), false);
            for (const json& s : key[1]) {
                int slot = requireIndex(data.slots, s, k);
                if (seen[slot]) {
                    fail(k + " names a slot twice");
                }
                seen[slot] = true;
                dk.order.push_back(slot);
            }
            // The callback is not given the parsed time, so the key is stored without it. One push
            // per key keeps this list as long as times.times, which lets the loop below pair them
            // by index.
            anim.drawOrder.push_back(std::move(dk));
        };
        Timeline times = readTimeline(0, *order, where + ".drawOrder", lastKey, read);
        for (std::size_t i = 0; i < times.times.size(); ++i) {
            anim.drawOrder[i].time = times.times[i];
        }
    }
    if (auto events = a.find("events"); events != a.end()) {
        auto read = [&](const json& key, const std::string& k, std::vector<float>&) {
            if (key.size() != 2) {
                fail(k + " needs [time, name]");
            }
            // The 0 is a placeholder; as with the draw order, the real time is filled in by index
            // once the timeline has been read.
            anim.events.push_back({0.f, text(key[1], k)});
        };
        Timeline times = readTimeline(0, *events, where + ".events", lastKey, read);
        for (std::size_t i = 0; i < times.times.size(); ++i) {
            anim.events[i].time = times.times[i];
        }
    }
    anim.duration = numberOr(a, "duration", lastKey, where);
    // With the last key at 1.2, a duration of 1.0 is refused, while 1.5 is accepted and leaves 0.3
    // s after the final key. Without "duration" the last key decides, so an animation without keys
    // gets 0.
    if (anim.duration < lastKey) {
        fail(where + " is shorter than its last key");
    }
    return anim;
}

}  // namespace

int SkeletonData::findBone(std::string_view boneName) const {
    return indexByName(bones, boneName);
}

int SkeletonData::findSlot(std::string_view slotName) const {
    return indexByName(slots, slotName);
}

int SkeletonData::findAttachment(std::string_view attachmentName) const {
    return indexByName(attachments, attachmentName);
}

const SkeletonAnimation* SkeletonData::findAnimation(std::string_view animationName) const {
    int i = indexByName(animations, animationName);
    // The pointer goes into the animations vector, so it is valid only while the SkeletonData
    // lives and that vector is unchanged.
    return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view skeletonJson,
                                                        std::string_view atlasJson,
                                                        std::string_view name,
                                                        std::string_view imageFolder) {
    // The false argument makes the library return a discarded value instead of throwing on
    // malformed text, hence the check below. If both texts are malformed, the log line names the
    // data file.
    json root = json::parse(skeletonJson, nullptr, false);
    json atlas = json::parse(atlasJson, nullptr, false);
    if (root.is_discarded() || atlas.is_discarded()) {
        log::error("skeleton {}: {} is not valid JSON", name,
                   root.is_discarded() ? "the data file" : "the image sheet");
        return nullptr;
    }
    try {
        if (!root.is_object()) {
            fail("the data file is not an object");
        }
        auto data = std::make_shared<SkeletonData>();
        data->name = name;
        readAtlas(*data, atlas, imageFolder);
        readBones(*data, root);
        readAttachmentsAndSlots(*data, root);
        if (auto anims = root.find("animations"); anims != root.end()) {
            if (!anims->is_object()) {
                fail("animations is not an object");
            }
            for (const auto& [animName, a] : anims->items()) {
                // Bones, slots and attachments are complete by now, so the animation's names
                // resolve to final indices.
                data->animations.push_back(readAnimation(*data, animName, a));
            }
        }
        return data;
    } catch (const ParseError& e) {
        log::error("skeleton {}: {}", name, e.what());
    } catch (const json::exception& e) {
        log::error("skeleton {}: {}", name, e.what());
    }
    return nullptr;
}

}  // namespace engine
