#pragma once
// FloatingText: one-line texts that rise from the component's object and fade out, each on a label
// of its own made under the object. A text stays fully visible for its stay time, then rises and
// fades over riseTime; its label is destroyed when it has faded. A text takes the component's bitmap
// font, size and spacing as they stand when it is added, and may carry the back picture behind it.
//
//   floating->Add("Saved", eng::Color::White(), 0.0f);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng::ui {

class Font;
class Label;

class FloatingText : public Component {
public:
    float riseTime = 1.2f;     // seconds a text takes to rise and fade
    float riseHeight = 120.0f; // how far it rises
    int fontSize = 24;
    int spacingX = 0; // applies with a bitmap font
    // The bitmap font of the next texts; none: the toolkit's own.
    std::shared_ptr<Font> bitmapFont;
    // The sprite drawn behind a text added with its back picture.
    std::string backPicture;

    // A text on screen as it was added.
    struct Shown {
        std::string text;
        std::string font; // empty: the toolkit's own
        int size = 0;
        int spacingX = 0;
        bool back = false;
    };

    // Starts a text at the object's origin, with the back picture behind it when asked.
    void Add(std::string text, Color color, float stayTime, bool withBack = false);
    // The texts still on screen, oldest first.
    std::vector<std::string> Texts() const;
    std::vector<Shown> Entries() const;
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
        Shown shown;
    };
    std::vector<Entry> entries;
};

} // namespace eng::ui
