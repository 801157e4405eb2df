#pragma once
// Templates: named builders of object trees (windows, models, scene contents). A bundle names the
// templates it provides; making one means creating its root object and letting the builder fill
// it. The registry is process-wide and kept across world resets.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace eng {

class Templates {
public:
    // Fills a fresh root object that already carries the template's name.
    using Builder = std::function<void(GameObject& root)>;

    // Replaces a builder already registered under that name.
    static void Register(std::string name, Builder builder);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();

    // A new object tree made by the named builder, under parent (a root when null). Null, with
    // an error in the log, for an unknown name or a builder that throws (its half-built tree is
    // destroyed).
    static Ref<GameObject> Instantiate(std::string_view name, const Ref<GameObject>& parent = {});
};

} // namespace eng
