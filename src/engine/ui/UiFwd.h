// The names of the engine's drawing nodes and widgets, for headers that only point at them.
#pragma once

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ListView;
class LoadingBar;
class PageView;
class RichText;
class ScrollView;
class Text;
class TextField;
class Widget;
}  // namespace ui
}  // namespace engine
