#pragma once
// Declarations of the widgets, the event system and the painter, for headers that only point at them;
// include the type's own header where it is used.

namespace eng {
class UiPainter;
} // namespace eng

namespace eng::ui {
class Node;
class Widget;
class Label;
struct TextRun;
class Sprite;
class Texture;
class Panel;
class Button;
class Toggle;
class InputField;
class ProgressBar;
class Slider;
class ScrollBar;
class ScrollView;
class DragScrollView;
class SpringPanel;
class Grid;
class Table;
class WrapContent;
class EventListener;
class EventSystem;
class CanvasGroup;
class Font;
template <class... Args>
class Slot;
using Callback = Slot<>;
class CallbackList;
class Tweener;
class TweenPosition;
class TweenScale;
class TweenRotation;
class TweenAlpha;
class TweenColor;
} // namespace eng::ui
