#pragma once
// Atlas: a named set of sprites packed into one texture; the widget toolkit only needs each
// sprite's name and source size (and its border for sliced sprites).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

struct SpriteData {
    std::string name;
    int width = 0;
    int height = 0;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
};

class Atlas {
public:
    explicit Atlas(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void AddSprite(SpriteData s) { sprites_[s.name] = std::move(s); }
    void AddSprite(const std::string& name, int w, int h) { AddSprite(SpriteData{name, w, h}); }
    const SpriteData* GetSprite(const std::string& name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> GetListOfSprites() const {
        std::vector<std::string> out;
        for (const auto& [n, s] : sprites_) out.push_back(n);
        return out;
    }

private:
    std::string name_;
    std::map<std::string, SpriteData> sprites_;
};

} // namespace eng::ui
