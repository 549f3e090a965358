// ImageView: a picture widget. The texture can be replaced at run time; plain pictures size the
// widget to the picture, nine-sliced ones stretch to the widget's size.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace engine::ui {

class ImageView : public Widget {
public:
    ImageView() = default;
    static Ptr<ImageView> create(const std::string& fileOrFrame = {});

    /// Shows a file or a sheet frame ("#name"); a missing one shows a placeholder.
    void loadTexture(const std::string& fileOrFrame);
    const std::string& getTextureFile() const { return m_file; }
    /// Nine-slice: the picture keeps its corners and fills the content size.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& capInsets);
    /// The picture's own size.
    Size getTextureSize() const { return m_textureSize; }

    void setContentSize(const Size& size) override;

private:
    void rebuild();

    std::string m_file;
    bool m_scale9 = false;
    Rect m_capInsets;
    Size m_textureSize;
    Ptr<Sprite> m_sprite;
    Ptr<Scale9Sprite> m_sprite9;
};

}  // namespace engine::ui
