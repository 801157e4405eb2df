#pragma once
// Looks up the account screens' parts by path; a missing part is logged and left null, so a
// screen with a part missing still opens.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Devozaz::qvaccount {

template <class T>
eng::Ref<T> Part(const eng::GameObject* base, std::string_view path) {
    eng::Ref<T> part = eng::ComponentAt<T>(base, path);
    if (!part) eng::Log::Warning("QvAccountManager: no " + std::string(path));
    return part;
}

inline eng::Ref<eng::GameObject> ChildObject(const eng::GameObject* base, std::string_view path) {
    eng::Ref<eng::GameObject> child = eng::ChildAt(base, path);
    if (!child) eng::Log::Warning("QvAccountManager: no " + std::string(path));
    return child;
}

} // namespace Devozaz::qvaccount
