#pragma once
// The guild arena's cells. Each grid's first child is a cell made from its template; more are
// made from the same template by name, and a press in a cell passes the cell's name to the window.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Devozaz {

// A match type of the match page.
class GuildArenaTypeCell : public eng::Component {
public:
    static constexpr const char* TemplateName = "GuildArenaType";
    void OnChoose();
};

// A member of either guild on the battle page.
class GuildArenaMemberCell : public eng::Component {
public:
    static constexpr const char* TemplateName = "GuildArenaMember";
    void OnFight();
    void OnLook();
};

// A record of the record view.
class GuildArenaRecordCell : public eng::Component {
public:
    static constexpr const char* TemplateName = "GuildArenaRecord";
    void OnReplay();
    void OnShare();
};

namespace GuildArenaCells {

inline constexpr const char* HistoryTemplate = "GuildArenaHistory";

// The grid holds at least n cells, copies of tmpl; cells 0 to n-1 are shown, the rest hidden.
void Size(eng::GameObject* grid, const char* tmpl, int32_t n);
void Relayout(eng::GameObject* grid);
// A hero's head in the cell's head: (template, level, star, experience 0, wake).
void Head(eng::GameObject* head, int32_t rid, int32_t level, int32_t star, int32_t wake);

} // namespace GuildArenaCells
} // namespace Devozaz
