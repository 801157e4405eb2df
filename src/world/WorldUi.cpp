/*
 * Builds and refreshes the pieces that the map windows share. A ranking takes several steps:
 * RegisterRankingRow makes the row template known, RankingPanel builds the empty grid with a
 * hidden copy of that row, and ShowRanking clones the copy whenever it has more lines than rows.
 * The functions keep no state of their own, so the caller holds the grid, the hidden copy and the
 * list of rows between calls. The player's guild, the pictures and the chat manager are looked up
 * anew on each call, and each of them may be absent.
 */
#include "src/world/WorldUi.h"

#include <algorithm>
#include <any>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/data/PlayerData.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/update/DownloadManager.h"

namespace Devozaz::worldui {

// The label starts out empty; the caller sets its text through the returned reference, as
// RankingPanel does with its title.
eng::Ref<eng::ui::Label> LabelAt(Node parent, const std::string& name, float x, float y, int size, bool outline) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size);
    if (outline) n.Outline();
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// The caption is 12 narrower than its button but at least 24 wide: the default width 140 gives
// 128, and the 56 of "InfoBtn" gives 44.
Node ButtonAt(Node parent, const std::string& name, float x, float y, const std::string& text, eng::ui::Callback cb, int width) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 52).Button(std::move(cb));
    // The caption as wide as its button, so that a short phrase stays on one line.
    b.Child("Label").Label(text, 20).Size(std::max(width - 12, 24), 30).Outline();
    return b;
}

// The row object itself carries the name label. ShowRanking looks the second label up as "score"
// and skips it silently when it is not found, so the two names must stay equal.
void BuildRankingRow(eng::GameObject& o) {
    Node r(&o);
    r.Label("", 24).Widget(300, 34);
    r.Child("score").Pos(130, 0).Label("", 24);
}

void RegisterRankingRow(const char* name) {
    if (!eng::Templates::Has(name)) eng::Templates::Register(name, &BuildRankingRow);
}

// grid and prefab are results: what the caller's references held before is replaced.
// RegisterRankingRow has to run first for the same row name, or prefab comes back null.
Node RankingPanel(Node parent, float y, float at, const std::string& title, const char* row, eng::ui::Callback slide,
                  eng::Ref<eng::ui::Grid>& grid, eng::Ref<eng::GameObject>& prefab) {
    Node info = parent.Child("Info");
    info.Pos(360, y);
    Node panel = info.Child("Panel");
    panel.Pos(470, at).Sprite("black").Size(340, 420);
    LabelAt(panel, "Title", 0, 185, 22)->SetText(title);
    Node rows = panel.Child("Grid");
    rows.Pos(-60, 150).Grid(300, 40, 0, eng::ui::Arrangement::Vertical);
    grid = eng::Ref<eng::ui::Grid>(rows.Get<eng::ui::Grid>());
    // The copy hangs under the panel and not under the grid, so it is not one of the grid's own
    // rows.
    prefab = Hidden(panel, row);
    ButtonAt(info, "InfoBtn", 270, at, "<>", std::move(slide), 56);
    return info;
}

// rows is a pool that grows and never shrinks: row i shows line i. After 5 lines and then 3, rows
// 3 and 4 are hidden and wait for a longer list.
void ShowRanking(const std::vector<RankingLine>& lines, eng::GameObject* prefab, eng::ui::Grid* grid,
                 std::vector<eng::Ref<eng::ui::Label>>& rows) {
    const int32_t mine = MyGuild();
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        if (i >= rows.size()) {
            eng::Ref<eng::GameObject> made = DevozazToolsUi::cloneGameObject(prefab, grid ? grid->gameObject() : nullptr, true);
            // A failed copy still takes its place as an empty reference, which keeps rows[i] in
            // step with lines[i]; the check below then passes over it.
            rows.emplace_back(made ? made->GetComponent<eng::ui::Label>() : nullptr);
        }
        eng::ui::Label* label = rows[i].Get();
        if (!label) continue;
        // The row may still be hidden from an earlier, shorter list.
        label->gameObject()->SetActive(true);
        // The colour is markup inside the text, so the name and the score each need the prefix.
        const std::string colour = lines[i].guildId == mine ? "[00FF00]" : "[FFFFFF]";
        label->SetText(colour + lines[i].name);
        if (eng::GameObject* s = label->gameObject()->FindChild("score"))
            if (auto* l = s->GetComponent<eng::ui::Label>()) l->SetText(colour + std::to_string(lines[i].score));
    }
    // i carries on from the last line, so just the surplus rows are hidden.
    for (; i < rows.size(); ++i)
        if (eng::ui::Label* l = rows[i].Get()) l->gameObject()->SetActive(false);
    if (grid) grid->Reposition();
}

eng::Ref<eng::GameObject> Hidden(Node parent, const char* name) {
    eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(name, parent.ref());
    if (row) {
        row->SetName(name);
        row->SetActive(false);
    }
    return row;
}

void ShowBack(eng::ui::Texture* back, const char* bundle, const std::string& window) {
    DownloadManager* loader = DownloadManager::existing();
    std::any got = loader ? loader->GetDownloadedTexture(bundle) : std::any();
    // The pointer form of any_cast gives null instead of throwing when got is empty or holds
    // another type. No loader, no texture and no back widget thus all end in the warning.
    if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got); tex && *tex && back) back->SetMainTexture(*tex);
    else eng::Log::Warning(window + " shows without its picture " + bundle);
}

// The two spans may differ in length, as the loop runs to the end of the longer one. With 2
// resources, 4 icons and 3 amounts, slots 0 and 1 are filled, slot 2 loses its icon and text, and
// slot 3 its icon. Cargo beyond the last slot is not shown.
void FillCargo(const std::map<ResType, int32_t>& cargo, std::span<const eng::Ref<eng::ui::Sprite>> icons,
               std::span<const eng::Ref<eng::ui::Label>> amounts) {
    size_t k = 0;
    for (auto it = cargo.begin(); k < icons.size() || k < amounts.size(); ++k) {
        const bool shown = it != cargo.end();
        if (eng::ui::Sprite* s = k < icons.size() ? icons[k].Get() : nullptr) {
            s->gameObject()->SetActive(shown);
            if (shown) s->SetSpriteName(DevozazTools::GetResString(it->first));
        }
        if (eng::ui::Label* l = k < amounts.size() ? amounts[k].Get() : nullptr) l->SetText(shown ? std::to_string(it->second) : "");
        // The iterator must stop at the end while k runs on to clear the remaining slots.
        if (shown) ++it;
    }
}

int32_t MyGuild() {
    const PlayerData* p = NetData::playerData.get();
    return p && p->meetData ? p->meetData->meetId : 0;
}

void ShareBattle(const std::string& text, const std::string& name, const std::string& defName, int32_t record,
                 int32_t battleType) {
    constexpr int16_t CM_CHAT = 15001, CM_SHARE = 12215;
    ChatManger local;
    // Without a chat manager a temporary one serves for this call, so both messages are still
    // sent. SavePvP and the reading of saveKey must use the same object, in this order.
    ChatManger& chat = ChatManger::instance ? *ChatManger::instance : local;
    chat.SavePvP(text, name, defName, record, battleType);
    SendPackage line(CM_CHAT);
    line.addByte(static_cast<uint8_t>(ChatManger::ChatType::Guild));
    line.addString(chat.FixStr(chat.saveKey));
    line.Send();
    SendPackage shared(CM_SHARE);
    shared.addInt(record);
    shared.Send();
    DevozazTools::ShowHead(-40748, false);
}

} // namespace Devozaz::worldui
