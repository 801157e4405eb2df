// The older stage-only source list: every stage of every chapter that shows the focused item
// among its drops, and a go that opens the stage chooser directly.
#include "src/items/One_From.h"

#include <optional>
#include <string>

#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/data/ChapterData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIBagPanels.h"
#include "src/net/NetData.h"

namespace Devozaz {

// Only type 0 gets past the second line. For another type the icon, title and rows keep whatever
// an earlier refresh gave them.
void ItemDropFrom::Refresh() {
    if (grid) grid->gameObject()->SetActive(false);
    if (type != 0) return;
    if (icon) icon->SetSpriteName("beibao_diaoluo_icon");
    if (title) title->SetText(DevozazTools::GetLanguage(-40337));
    if (arr) arr->gameObject()->transform().SetLocalEulerAngles({0, 0, 90});
    RefreshPassList();
}

// Walks the chapters, their stages and the stages' drop lists, and gives a row to each entry that
// equals the focused item's rid. A stage that drops it under two keys gets two rows, told apart by
// the key in the name. Without a focused item, player data or grid, made stays 0 and the kept rows
// are hidden.
void ItemDropFrom::RefreshPassList() {
    const std::shared_ptr<ItemData> item = GameUIBag::focus;
    const PlayerData* p = NetData::playerData.get();
    size_t made = 0;
    if (item && p && grid) {
        const std::string temp = std::to_string(item->rid);
        for (const auto& chapter : p->chapterList) {
            if (!chapter) continue;
            for (const auto& stage : chapter->passList) {
                if (!stage || stage->id == 0 || (stage->type != 1 && stage->type != 2)) continue;
                for (const auto& [key, drops] : stage->dropList)
                    for (std::string_view e : TableRead::Split(drops, ',')) {
                        // Whole entries are compared as text: rid 12 matches the second entry of
                        // "7,12" but not "112".
                        if (e != temp) continue;
                        // Rows stay in list between refreshes, and a new one is built only when
                        // those run out: with 3 kept and 5 matches, two are added.
                        if (made >= list.size()) {
                            eng::ui::Node copy = eng::ui::Node(grid->gameObject()).Child("0");
                            copy.go()->transform().SetLocalPosition({0, 1000, 0});
                            copy.Widget(300, 60, 30);
                            copy.Child("Msg").Label("", 18).Outline().Size(290, 50).Depth(31);
                            copy.Child("Label").Pos(120, 0).Label(">", 18).Outline().Depth(31);
                            list.push_back(copy.ref());
                        }
                        eng::GameObject* entry = list[made++].Get();
                        entry->SetActive(true);
                        // An open stage of difficulty 1 is reachable for keys up to 2, not for key
                        // 3.
                        const bool reachable = stage->isOpen && stage->difficulty + 1 >= key;
                        // The name carries the target to ButtonGoPass: chapter 2, stage 15, key 1
                        // give "1,2,15,1". A lone "0" splits into one part and is turned away
                        // there.
                        entry->SetName(reachable ? "1," + std::to_string(chapter->id) + "," + std::to_string(stage->id) + "," + std::to_string(key) : "0");
                        if (eng::GameObject* marker = entry->FindChild("Label")) marker->SetActive(reachable);
                        std::string text = reachable ? "[FFFF00]" : "[AAAAAA]";
                        // Keys 0 to 2 take the texts -40027 to -40029; another key leaves the
                        // brackets empty.
                        text += "(" + (key >= 0 && key <= 2 ? DevozazTools::GetLanguage(-(40027 + key)) : std::string()) + ") ";
                        if (reachable) text += "[-]";
                        text += stage->name;
                        if (eng::GameObject* msg = entry->FindChild("Msg"))
                            if (auto* l = msg->GetComponent<eng::ui::Label>()) l->SetText(text);
                    }
            }
        }
    }
    if (made > 0) gameObject()->SetActive(true);
    // Hides rows left from a longer list: with 5 kept and 3 made, rows 3 and 4.
    for (size_t k = made; k < list.size(); ++k)
        if (list[k]) list[k]->SetActive(false);
}

void ItemDropFrom::ButtonGoPass(eng::GameObject* obj) {
    if (!obj) return;
    const std::vector<std::string_view> parts = TableRead::Split(obj->name(), ',');
    if (parts.size() < 4 || parts[0] != "1") return;
    const auto chapter = TableRead::TryInt(parts[1]), stage = TableRead::TryInt(parts[2]), key = TableRead::TryInt(parts[3]);
    // Tests that the three numbers parsed, not their values, so key 0 still opens.
    if (chapter && stage && key) GameUIChoosePass::ButtonOpen(*chapter, *stage, *key);
}

} // namespace Devozaz
