#pragma once
// FloatingText: one-line texts that rise from the component's object and fade out, each on a label
// of its own made under the object. A text stays fully visible for its stay time, then rises and
// fades over riseTime; its label is destroyed when it has faded.
//
//   floating->Add("Saved", eng::Color::White(), 0.0f);
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng::ui {

class Label;

class FloatingText : public Component {
public:
    float riseTime = 1.2f;     // seconds a text takes to rise and fade
    float riseHeight = 120.0f; // how far it rises
    int fontSize = 24;

    // Starts a text at the object's origin.
    void Add(std::string text, Color color, float stayTime);
    // The texts still on screen, oldest first.
    std::vector<std::string> Texts() const;
    // Removes every text at once.
    void Clear();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        Ref<Label> label;
        float age = 0;
        float stay = 0;
        Color color;
    };
    std::vector<Entry> entries;
};

} // namespace eng::ui
