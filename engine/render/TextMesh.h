#pragma once
// TextMesh: a line of text standing in the 3D world (a label over a marker), drawn by the
// scene's stand-in drawing where its object stands. It carries the text and its colour; turning
// it towards a camera is its owner's business (the transform's rotation).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();

    // The active, enabled texts of the world.
    static std::vector<TextMesh*> All();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace eng
