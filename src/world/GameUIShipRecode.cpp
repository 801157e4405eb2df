/*
 * Lists the player's ship fights and lets each be replayed or shared in guild chat. ButtonOpen
 * draws what dataList already holds and then asks the server; the reply replaces dataList, sorts
 * it and draws again. Rows, replay and sharing all address a record by its index in the sorted
 * dataList, so the rows and the vector must keep the same order. touchIndex carries the chosen
 * index from the share button to the answer of the chat box.
 */
#include "src/world/GameUIShipRecode.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/ScrollHelpers.h"
#include "src/battle/BattleManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShipData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShip.h"
#include "src/world/WorldUi.h"

namespace Devozaz {

void GameUIShipRecode::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIShipRecode::Start() { RootShow(false); }

void GameUIShipRecode::ButtonOpen() {
    GameUIShipRecode* w = instance();
    if (!w) {
        eng::Log::Warning("no ship records to open");
        return;
    }
    w->RootShow(true);
    w->Init();
    SendPackage(CM_SHIP_RECODE).Send(SM_RECODE, eng::Handler(w, &GameUIShipRecode::Net22102_CallBack), true);
}

void GameUIShipRecode::ButtonClose() {
    if (GameUIShipRecode* w = instance()) w->RootShow(false);
}

void GameUIShipRecode::Net22102_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_RECODE, eng::Handler(this, &GameUIShipRecode::Net22102_CallBack));
    // Without a reply the list ends up empty. Records that compare equal keep the order they
    // arrived in. The sort must come before Init, because a row's number is its record's index.
    dataList.clear();
    if (rp) dataList = ReadShipRecodeList(*rp);
    std::stable_sort(dataList.begin(), dataList.end());
    Init();
}

void GameUIShipRecode::Init() {
    RefreshList();
    if (eng::ui::ScrollView* view = scroll.Get()) view->SetDragAmount(0, 0);
}

std::string GameUIShipRecode::InfoText(const ShipRecodeData& r, const std::string& viewer) {
    // The viewer counts as the attacker when the record's first name is theirs; the other name is
    // then the opponent.
    const bool attacker = r.name == viewer;
    const std::string opponent = std::string(ChatManger::color_name) + (attacker ? r.defName : r.name);
    // The resources are listed for what the viewer took (green) or lost (red).
    struct Look {
        int32_t text;
        const char* colour;
    };
    // isWin is read from the viewer's side. An attacker who won gets -40752 and a green list, a
    // defender who lost gets -40754 and a red one. In the other two cases no cargo changed hands,
    // so the null colour ends the text after the sentence.
    const Look look = attacker ? (r.isWin ? Look{-40752, "[00FF00]"} : Look{-40753, nullptr})
                               : (r.isWin ? Look{-40755, nullptr} : Look{-40754, "[FF0000]"});
    std::string out = DevozazTools::GetLanguage(look.text, {opponent});
    if (!look.colour) return out;
    const std::string colour = look.colour;
    bool first = true;
    for (const auto& [type, amount] : r.resList) {
        // The separator stands between entries and outside their colour tags, so two resources
        // give one separator and a single resource gives none.
        if (!first) out += "、";
        first = false;
        out += colour + DevozazTools::GetResLanguage(type) + std::to_string(amount) + "[-]";
    }
    return out;
}

void GameUIShipRecode::RefreshList() {
    const PlayerData* p = NetData::playerData.get();
    const std::string me = p ? p->name : std::string();
    std::vector<DevozazToolsUi::Node> rows(list.begin(), list.end());
    eng::GameObject* father = grid ? grid->gameObject() : nullptr;
    for (size_t i = 0; i < dataList.size(); ++i) {
        eng::GameObject* row = DevozazToolsUi::GetGameObjectFromList(static_cast<int32_t>(i), one.Get(), father, rows).Get();
        if (!row) continue;
        const ShipRecodeData& r = dataList[i];
        if (eng::GameObject* h = row->FindChild("Head"))
            if (auto* head = h->GetComponent<One_Head>()) {
                head->InitHero(r.rid, r.lv, 0);
                head->InitCountry(r.countryEnum);
            }
        if (eng::GameObject* s = row->FindChild("Head/Star"))
            if (auto* star = s->GetComponent<One_Star>()) star->Init(r.star);
        const bool won = r.isWin;
        if (eng::GameObject* q = row->FindChild("Qi"))
            if (auto* banner = q->GetComponent<eng::ui::Sprite>()) banner->SetSpriteName(won ? "jingjichang_shengli" : "jingjichang_shibai");
        if (eng::GameObject* t = row->FindChild("Info"))
            if (auto* l = t->GetComponent<eng::ui::Label>()) l->SetText(InfoText(r, me));
    }
    list.assign(rows.begin(), rows.end());
    // Rows are reused, so after a shorter reply list may be longer than dataList; the record count
    // is therefore passed along with it.
    if (eng::ui::ScrollView* view = scroll.Get())
        if (auto* hide = view->gameObject()->GetComponent<ScrollAutoHide>()) hide->Init(list, static_cast<int32_t>(dataList.size()));
    if (grid) grid->Reposition();
}

void GameUIShipRecode::ButtonRecode(eng::GameObject* obj) {
    if (!obj) return;
    // The pressed object must be named with its row's index. A name that is no number becomes -1
    // and is dropped, as is an index past the end.
    const int32_t index = eng::ParseInt(obj->name()).value_or(-1);
    if (index < 0 || static_cast<size_t>(index) >= dataList.size()) return;
    touchIndex = index;
    // When a battle is already on, the sea windows are closed before the replay starts; in other
    // states they are left as they are. Closing only hides this window and keeps dataList, so the
    // index still holds for the call below.
    if (GameData::gameState == GameState::Battle) {
        if (GameUIIsland* map = GameUIIsland::instance()) map->ButtonClose();
        GameUIShip::ButtonClose();
        GameUIMyShip::ButtonClose();
        ButtonClose();
    }
    if (BattleManager* bm = BattleManager::instance()) bm->GoFight(dataList[static_cast<size_t>(index)].id, BattleType::FightShip, nullptr);
}

void GameUIShipRecode::ButtonShare(eng::GameObject* obj) {
    if (!obj) return;
    const int32_t index = eng::ParseInt(obj->name()).value_or(-1);
    if (index < 0 || static_cast<size_t>(index) >= dataList.size()) return;
    // Kept in the window because the box answers later and its callback brings only the choice and
    // the typed text.
    touchIndex = index;
    eng::Ref<GameUIShipRecode> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::Guild, "", [self](bool value, std::string input) {
        if (self) self->ButtonShare_CallBack(value, std::move(input));
    });
}

void GameUIShipRecode::ButtonShare_CallBack(bool value, std::string inputStr) {
    // A new reply can replace dataList while the box is open, so the stored index is checked
    // against the current size again. A value of false shares nothing.
    if (!value || touchIndex < 0 || static_cast<size_t>(touchIndex) >= dataList.size()) return;
    const ShipRecodeData& r = dataList[static_cast<size_t>(touchIndex)];
    worldui::ShareBattle(inputStr, r.name, r.defName, r.id, static_cast<int32_t>(BattleType::FightShip));
}

} // namespace Devozaz
