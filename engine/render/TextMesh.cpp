/*
 * Keeps one process-wide list of texts, joined in Awake and left in OnDestroy, from which All
 * picks the active ones.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {
namespace {

std::vector<Ref<TextMesh>>& Registry() {
    static std::vector<Ref<TextMesh>> r;
    return r;
}

} // namespace

void TextMesh::Awake() { Registry().push_back(Ref<TextMesh>(this)); }

void TextMesh::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<TextMesh>& m) { return !m || m.Get() == this; });
}

std::vector<TextMesh*> TextMesh::All() {
    // Dead references go first, because the loop below dereferences every one that remains.
    std::erase_if(Registry(), [](const Ref<TextMesh>& m) { return !m; });
    std::vector<TextMesh*> out;
    for (const auto& m : Registry())
        if (m->isActiveAndEnabled()) out.push_back(m.Get());
    return out;
}

} // namespace eng
