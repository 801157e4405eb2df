#pragma once
// The bag's side panels for one item (equipment piece, fragment, usable item, material): stand-ins
// until the bag's panels are built. Init binds the item and would show the panel; ButtonClose
// hides it.
#include <memory>

namespace Devozaz {

class ItemData;

class GameUIBag_Equip {
public:
    static void Init(const std::shared_ptr<ItemData>& item);
    static void ButtonClose() {}
};

class GameUIBag_Part {
public:
    static void Init(const std::shared_ptr<ItemData>& item);
    static void ButtonClose() {}
};

class GameUIBag_Item {
public:
    static void Init(const std::shared_ptr<ItemData>& item);
    static void ButtonClose() {}
};

class GameUIBag_Material {
public:
    static void Init(const std::shared_ptr<ItemData>& item);
    static void ButtonClose() {}
};

} // namespace Devozaz
