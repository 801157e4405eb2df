#include "src/app/top/ClientFaces.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/SpriteFaces.h"
#include "src/config/XmlManager.h"

namespace Devozaz {

bool LoadSpriteFaces() {
    std::string error;
    if (!eng::SpriteFaces::Load(SpriteFacesText(), &error)) {
        eng::Log::Error("sprite faces: " + error);
        return false;
    }
    // Painted every frame: a caption whose id the language lacks is left out quietly.
    eng::SpriteFaces::SetTextLookup([](int32_t id) {
        std::optional<std::string_view> v = XmlManager::GetValue(XmlType::language, id, "name", false);
        return v ? std::string(*v) : std::string();
    });
    return true;
}

} // namespace Devozaz
