// Sprite frames: named rectangles of a texture, loaded from frame sheets in the common .plist
// format. Callers name frames "#name"; the leading '#' is optional here.
#pragma once

#include "engine/base/Types.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;             ///< in texture pixels, top-left origin; the frame's own (unturned) size
    bool rotated = false;  ///< stored turned 90° clockwise in the sheet
    Vec2 offset;           ///< of the trimmed rectangle's centre from the untrimmed centre, y up
    Size originalSize;     ///< before trimming

    /// A frame showing a whole texture.
    static std::shared_ptr<SpriteFrame> fromTexture(std::shared_ptr<Texture> texture);
};

/// One frame as a sheet describes it, before its texture is attached.
struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct FrameSheet {
    std::vector<SheetFrame> frames;
    std::string textureFile;  ///< as the sheet names it (may be empty)
};

/// Reads a .plist frame sheet (formats 0 to 3); nothing when the text is not one.
std::optional<FrameSheet> parseFrameSheet(std::string_view plistText);

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Adds every frame of the sheet `plist`; its texture is the one the sheet names (beside
    /// the sheet) or, when it names none, the sheet's name with ".png". False with a log line
    /// when the sheet cannot be read. Loading the same sheet again does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
    /// The frame, or null (no log line: callers decide whether that is an error).
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(std::string_view name) const;

    void removeSpriteFrameByName(std::string_view name);
    /// Drops frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t frameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    static std::string stripHash(std::string_view name);

    std::map<std::string, std::shared_ptr<SpriteFrame>, std::less<>> m_frames;
    std::map<std::string, std::vector<std::string>> m_sheets;  ///< sheet -> its frame names
};

}  // namespace engine
