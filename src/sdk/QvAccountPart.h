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
    eng::GameObject* o = base ? base->FindChild(path) : nullptr;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) eng::Log::Warning("QvAccountManager: no " + std::string(path));
    return c ? eng::Ref<T>(c) : eng::Ref<T>();
}

} // namespace Devozaz::qvaccount
