/*
 * Asks the server for the battle records, reads the reply into dataList and draws one row for each
 * record. ButtonOpen shows the window with the records already held, and the reply then replaces
 * them. A row's object name is its index in dataList: Touch turns a clicked row back into a record
 * and leaves the index in touchIndex, where the replay and share actions pick it up.
 */
#include "src/world/GameUIIslandRecode.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/ScrollHelpers.h"
#include "src/battle/BattleManager.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/world/GameUIIsland.h"
#include "src/world/WorldUi.h"
#include "src/world/GameUIMyIsland.h"

namespace Devozaz {
namespace {

// How a row presents its battle: the sprite name for its Qi object and the language id of its Info
// text.
struct RowLook {
    const char* qi;
    int32_t text;
};

// The row by whether the first side is the player and by the record's win flag.
RowLook Look(bool mine, bool win) {
    // The same win flag picks opposite sprites for the two sides: a win gives jingjichang_shengli
    // when mine is false and jingjichang_shibai when it is true.
    if (!mine) return win ? RowLook{"jingjichang_shengli", -40744} : RowLook{"jingjichang_shibai", -40745};
    return win ? RowLook{"jingjichang_shibai", -40746} : RowLook{"jingjichang_shengli", -40747};
}

} // namespace

void GameUIIslandRecode::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIIslandRecode::Start() { RootShow(false); }

bool GameUIIslandRecode::IsShow() {
    const GameUIIslandRecode* w = instance();
    return w && w->gameObject()->activeSelf();
}

void GameUIIslandRecode::ButtonOpen() {
    GameUIIslandRecode* w = instance();
    if (!w) {
        eng::Log::Warning("no island battle log to open");
        return;
    }
    w->RootShow(true);
    // Draws the records of an earlier reply, or an empty list, and sets the scroll bar to 0 while
    // the request is under way.
    w->Init();
    // 22102 answers other requests with other bodies: only this request's own handler reads it.
    SendPackage(CM_ISLAND_RECODE).Send(SM_ISLAND_RECODE, eng::Handler(w, &GameUIIslandRecode::Net22102_CallBack), true);
}

void GameUIIslandRecode::Net22102_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ISLAND_RECODE, eng::Handler(this, &GameUIIslandRecode::Net22102_CallBack));
    if (!rp) return;
    try {
        // If ReadRecodes throws, the assignment does not happen, so dataList still matches the
        // rows on screen.
        dataList = island::ReadRecodes(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("message 22102: ") + e.what());
        return;
    }
    Init();
}

void GameUIIslandRecode::Init() {
    RefreshList();
    if (scrollBar) scrollBar->SetValue(0);
}

void GameUIIslandRecode::RefreshList() {
    if (!grid || !one) return;
    const PlayerData* player = NetData::playerData.get();
    for (size_t i = 0; i < dataList.size(); ++i) {
        eng::Ref<eng::GameObject> row = DevozazToolsUi::GetGameObjectFromList(static_cast<int32_t>(i), one.Get(), grid->gameObject(), list);
        if (!row) continue;
        // A row kept from an earlier refresh may have been hidden by a shorter list, so it is
        // switched on again.
        row->SetActive(true);
        const IslandRecodeData& r = dataList[i];
        if (eng::GameObject* h = row->FindChild("Head"))
            if (auto* head = h->GetComponent<One_Head>()) head->InitHero(r.rid, r.lv, 0);
        if (eng::GameObject* s = row->FindChild("Head/Star"))
            if (auto* star = s->GetComponent<One_Star>()) star->Init(r.star);
        // The side is told by name alone. Without player data every row counts as the other
        // side's.
        const bool mine = player && r.name == player->name;
        const RowLook look = Look(mine, r.isWin);
        if (eng::GameObject* q = row->FindChild("Qi"))
            if (auto* sprite = q->GetComponent<eng::ui::Sprite>()) sprite->SetSpriteName(look.qi);
        if (eng::GameObject* info = row->FindChild("Info"))
            if (auto* label = info->GetComponent<eng::ui::Label>())
                label->SetText(DevozazTools::GetLanguage(look.text, {std::string(ChatManger::color_name) + (mine ? r.name : r.defName)}));
    }
    // Rows outlive a refresh, so the surplus must be hidden. With 5 rows and 3 records the
    // fallback loop switches off rows 3 and 4.
    if (autoHide) autoHide->Init(list, static_cast<int32_t>(dataList.size()));
    else
        for (size_t i = dataList.size(); i < list.size(); ++i)
            if (list[i]) list[i]->SetActive(false);
    grid->Reposition();
}

// On failure touchIndex keeps its old value, so callers must stop on false. With 3 records the
// name "2" passes, while "3", a negative number or a name that is no number is refused.
bool GameUIIslandRecode::Touch(eng::GameObject* row) {
    const std::optional<int32_t> index = row ? eng::ParseInt(row->name()) : std::nullopt;
    if (!index || *index < 0 || static_cast<size_t>(*index) >= dataList.size()) {
        eng::Log::Warning("an island battle row names no record");
        return false;
    }
    touchIndex = *index;
    return true;
}

void GameUIIslandRecode::ButtonRecode(eng::GameObject* row) {
    if (!Touch(row)) return;
    // When the log is used during a battle, the island windows and the log itself are closed
    // before the replay starts.
    if (GameData::gameState == GameState::Battle) {
        if (GameUIIsland* map = GameUIIsland::instance()) map->ButtonClose();
        if (GameUIMyIsland* my = GameUIMyIsland::instance()) my->ButtonClose();
        ButtonClose();
    }
    if (BattleManager* bm = BattleManager::instance()) bm->GoFight(dataList[static_cast<size_t>(touchIndex)].id, BattleType::FightIsland, nullptr);
}

void GameUIIslandRecode::ButtonShare(eng::GameObject* row) {
    if (!Touch(row)) return;
    eng::Ref<GameUIIslandRecode> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::Guild, "", [self](bool yes, std::string text) {
        if (GameUIIslandRecode* w = self.Get()) w->ButtonShare_CallBack(yes, text);
    });
}

void GameUIIslandRecode::ButtonShare_CallBack(bool yes, const std::string& text) {
    // The index is checked again because a reply may have replaced dataList with a shorter one
    // while the box was open.
    if (!yes || touchIndex < 0 || static_cast<size_t>(touchIndex) >= dataList.size()) return;
    const IslandRecodeData& r = dataList[static_cast<size_t>(touchIndex)];
    worldui::ShareBattle(text, r.name, r.defName, r.id, static_cast<int32_t>(BattleType::FightIsland));
}

void GameUIIslandRecode::ButtonClose() { RootShow(false); }

} // namespace Devozaz
