#pragma once
// One_Pass: a cell of a chapter page, drawn by its entry's type: a stage with its flag, stars and
// focus marker; a boss stage that also shows the boss's model while its chapter is the one shown;
// a resource-field slot with the state of the field of the stage before it; a plain marker.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

struct PassData;

class One_Pass : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;
    using SpriteRef = eng::Ref<eng::ui::Sprite>;
    // Field kinds a slot can show (gold, drop, strength, pet).
    static constexpr size_t Kinds = 4;
    static constexpr const char* Lit = "xingxing";
    static constexpr const char* Dark = "xingxing_hui";

    SpriteRef Qi;
    Node rootStar;
    std::array<SpriteRef, 3> star;
    SpriteRef focus;
    std::array<Node, Kinds> resField, full, up, empty, doing;
    std::array<SpriteRef, Kinds> resIcon, doingSprite;
    std::shared_ptr<PassData> data;
    int32_t index = 0;
    Node avataPostion;

    void Init(std::shared_ptr<PassData> d, int32_t i);
    void Refresh();
    // Places a loaded boss model.
    void downHandler(const std::string& name);
    // A stage boss's model on its mount: the mount unturned at scale, the model (the bundle's
    // template, or an empty object of its name) named and facing out, in the layer and render
    // queue that show it between widgets.
    static void PlaceBoss(const eng::Ref<eng::GameObject>& mount, const std::string& name, float scale, int32_t renderQueue);
    // Releases the boss model.
    void OnClose();
    // The cell's click: a stage opens its popup, a field slot its field window.
    void Click();
    // The output sign of a field slot: collects the field's store.
    void ClickGet();

    // The four cell templates: stage, boss stage, field slot, marker.
    static void Build(eng::GameObject& root, int32_t type);

private:
    void RefreshStage();
    void RefreshField();
    void RemoveModel();
    // The boss model asked for, so a late bundle for an older binding is dropped.
    std::string wanted;
};

} // namespace Devozaz
