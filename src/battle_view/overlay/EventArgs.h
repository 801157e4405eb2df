#pragma once
// Reading a battle event's arguments: an argument that is missing or of another type reads as
// none, so a short or malformed event is dropped by its handler instead of throwing.
#include "engine/core/Handler.h"

#include <any>
#include <cstddef>

namespace Devozaz {

template <class T>
const T* EventArg(const eng::Objs& objs, size_t i) {
    return i < objs.size() ? std::any_cast<T>(&objs[i]) : nullptr;
}

} // namespace Devozaz
