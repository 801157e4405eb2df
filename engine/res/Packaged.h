#pragma once
// Packaged: the resources shipped in the packaged-files folder, by path without extension
// ("Atlas/NewMainAtlas"). An atlas is the file <path>.atlas in the bundles' atlas encoding; a
// bitmap font is the file <path>.font and is known by its file name (its glyphs come with the
// backend, so the widget toolkit makes the font of that name). A missing resource is none; a
// damaged one is none and logged.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::ui {
class Atlas;
} // namespace eng::ui

namespace eng::res {

class Packaged {
public:
    Packaged() = delete;

    static constexpr std::string_view kAtlasExtension = ".atlas";
    static constexpr std::string_view kFontExtension = ".font";

    static std::shared_ptr<ui::Atlas> LoadAtlas(std::string_view path);
    static std::optional<std::string> FontName(std::string_view path);
};

} // namespace eng::res
