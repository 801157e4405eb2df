#pragma once
// Font: a bitmap font of the widget toolkit, known by name (glyphs come with the backend).
#include <string>

namespace eng::ui {

class Font {
public:
    explicit Font(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

} // namespace eng::ui
