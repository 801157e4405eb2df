#pragma once
// What the sea map's windows share in building and drawing: the outlined label and the text
// button of their templates, the guild ranking row, a hidden copy of a registered template, the
// downloaded background picture, and the player's guild.
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"
#include "src/net/ResType.h"

namespace Devozaz::worldui {

using Node = eng::ui::Node;

// outline off: a short text in a cell, where an outline would outweigh its letters.
eng::Ref<eng::ui::Label> LabelAt(Node parent, const std::string& name, float x, float y, int size = 20, bool outline = true);
Node ButtonAt(Node parent, const std::string& name, float x, float y, const std::string& text, eng::ui::Callback cb,
              int width = 140);
// A guild's name with its score beside it (child "score").
void BuildRankingRow(eng::GameObject& o);
// Registers BuildRankingRow under name, once.
void RegisterRankingRow(const char* name);
// The sliding guild ranking beside a map: "Info" at (360, y) holding its "Panel" titled title (a
// grid of ranking rows and a hidden copy of the row template row) and the "InfoBtn" that slides
// it, both at height at. Returns "Info".
Node RankingPanel(Node parent, float y, float at, const std::string& title, const char* row, eng::ui::Callback slide,
                  eng::Ref<eng::ui::Grid>& grid, eng::Ref<eng::GameObject>& prefab);
// A guild's line of a ranking.
struct RankingLine {
    int32_t guildId = 0;
    std::string name;
    int32_t score = 0;
};
// Shows lines on the ranking rows of grid, copying prefab for each row it lacks, the player's
// guild in green; rows beyond the lines are hidden.
void ShowRanking(const std::vector<RankingLine>& lines, eng::GameObject* prefab, eng::ui::Grid* grid,
                 std::vector<eng::Ref<eng::ui::Label>>& rows);
// The same for score records (a guild id and name), score naming their score.
template <class Record>
void ShowRanking(const std::vector<Record>& records, int32_t Record::*score, eng::GameObject* prefab, eng::ui::Grid* grid,
                 std::vector<eng::Ref<eng::ui::Label>>& rows) {
    std::vector<RankingLine> lines;
    lines.reserve(records.size());
    for (const Record& r : records) lines.push_back({r.tGuildId, r.tGuildName, r.*score});
    ShowRanking(lines, prefab, grid, rows);
}
// An instance of the template name under parent, named so and hidden; null when none is registered.
eng::Ref<eng::GameObject> Hidden(Node parent, const char* name);
// Puts the downloaded picture of bundle on back; without it the window shows bare (logged).
void ShowBack(eng::ui::Texture* back, const char* bundle, const std::string& window);
// A ship's cargo in its slots: each resource's icon and amount, in order; the slots beyond it
// hidden and empty.
void FillCargo(const std::map<ResType, int32_t>& cargo, std::span<const eng::Ref<eng::ui::Sprite>> icons,
               std::span<const eng::Ref<eng::ui::Label>> amounts);
// The player's guild id, 0 without one.
int32_t MyGuild();
// Shares a guild battle record in the guild chat: the chat line with the battle's link (15001 [u8 2]
// [string]), then the share itself (12215 [i32 record]), then tip -40748.
void ShareBattle(const std::string& text, const std::string& name, const std::string& defName, int32_t record,
                 int32_t battleType);

} // namespace Devozaz::worldui
