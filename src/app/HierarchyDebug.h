#pragma once
// RemoveUI: a developer tool for window templates, run from the component's switches once per
// frame. The texture pass narrows allTexture down to the textures that no sprite below the
// object names (each sprite empties at most one matching slot); the search pass logs the object
// path ("Root/Panel/Icon") of every sprite below the object that shows spriteName.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

namespace Devozaz {

class RemoveUI : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Texture2D>> allTexture;
    bool begin = false;
    std::string spriteName;
    bool find = false;

    // The path of an object from the root of its tree, names joined by "/".
    static std::string PathOf(const eng::GameObject& object);

protected:
    void Update() override;

private:
    void TexturePass(eng::GameObject* node);
    void SearchPass(eng::GameObject* node);
};

} // namespace Devozaz
