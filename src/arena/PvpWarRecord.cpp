/*
 * Lists past arena battles and lets each be shared or replayed. The window's openAndSet rebuilds
 * its rows from a list of records, and each row's setValue keeps its record for the two buttons.
 * Sharing goes through a message box and its callback before anything is sent; replaying closes
 * the arena and passes the battle id to BattleManager.
 */
#include "src/arena/PvpWarRecord.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/PeopleItem.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

namespace {
constexpr int32_t TextShareBox = -20148, TextShared = 20150;
constexpr int16_t CM_CHAT = 15001;

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}
void SetSprite(const eng::Ref<eng::ui::Sprite>& s, const std::string& name) {
    if (s) s->SetSpriteName(name);
}
} // namespace

// ---- one row

void PvpWarRecordItem::setValue(const std::shared_ptr<PvpWarRecordItemVO>& _data) {
    // Stored before the null test, so a null record also clears the old one and the replay button
    // then does nothing.
    data = _data;
    if (!data) return;
    SetSprite(succeed, data->isWin ? "jingjichang_shengli" : "jingjichang_shibai");
    SetSprite(arrow, data->isWin ? "jiantou_lvshang" : "jiantou_hongxia");
    SetText(arrowLabel, std::to_string(data->rankOff));
    const PlayerData* p = NetData::playerData.get();
    for (const auto& shown : data->heroList) {
        // Finds the opponent as the first shown player whose name is not the player's own,
        // whichever side attacked. For a player named A, both A, B and B, A show B. Without player
        // data the first entry present is taken.
        if (!shown || (p && shown->name == p->name)) continue;
        SetText(nameLabel, shown->name);
        if (Head) Head->Fill(std::any(shown));
        SetText(fightLabel, std::to_string(shown->allPower));
        break;
    }
    SetText(timeLabel, "");
}

void PvpWarRecordItem::onFengXiangHandle() {
    // The box can answer after the row has been destroyed by a rebuild of the list, so the
    // callback tests a Ref first.
    eng::Ref<PvpWarRecordItem> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::World, DevozazTools::GetLanguage(TextShareBox),
                                        [self](bool value, const std::string& input) {
                                            if (self) self->ButtonPvPShareWorld_CallBack(value, input);
                                        });
}

void PvpWarRecordItem::ButtonPvPShareWorld_CallBack(bool value, const std::string& inputStr) {
    if (!value || !data) return;
    // A link names both sides: a record without them has nothing to show.
    if (data->heroList.size() < 2 || !data->heroList[0] || !data->heroList[1]) {
        eng::Log::Warning("arena record " + std::to_string(data->fightId) + " shows fewer than two players: not shared");
        return;
    }
    ChatManger local;
    // SavePvP and the FixStr call on saveKey must work on one and the same object. The local one
    // stands in when no chat instance exists.
    ChatManger& chat = ChatManger::instance ? *ChatManger::instance : local;
    chat.SavePvP(inputStr, data->heroList[0]->name, data->heroList[1]->name, data->fightId, static_cast<int32_t>(BattleType::Arena));
    SendPackage line(CM_CHAT);
    line.addByte(static_cast<uint8_t>(ChatManger::ChatType::World));
    line.addString(chat.FixStr(chat.saveKey));
    line.Send();
    // A second packet after the chat line reports the shared battle by its id. The notice below
    // appears at once, without waiting for a reply.
    SendPackage shared(GameUIPvpArena::CM_ARENA_SHARE);
    shared.addInt(data->fightId);
    shared.Send();
    DevozazTools::ShowHead(TextShared, false);
}

void PvpWarRecordItem::onHuiFangHandle() {
    if (!data) return;
    // The arena closes before the replay is asked for; with no BattleManager, closing is all that
    // happens.
    GameUIPvpArena::ButtonClose();
    if (BattleManager* bm = BattleManager::instance()) bm->GoFight(data->fightId, BattleType::Arena, nullptr);
}

// ---- the window

void PvpWarRecordWindow::openAndSet(const std::vector<std::shared_ptr<PvpWarRecordItemVO>>& list) {
    eng::GameObject* self = gameObject();
    // The animation plays only when the window goes from hidden to shown. A call while it is open
    // just replaces the rows.
    if (!self->activeSelf()) {
        self->SetActive(true);
        DevozazToolsUi::PlayAnimator_Position_UpDown(p_ui.Get());
    }
    eng::GameObject* g = grid.Get();
    eng::GameObject* tmpl = item ? item->gameObject() : nullptr;
    if (!g || !tmpl) return;
    while (g->ChildCount() > 0) eng::Object::DestroyImmediate(g->GetChild(g->ChildCount() - 1));
    for (size_t i = 0; i < list.size(); ++i) {
        eng::GameObject* row = DevozazToolsUi::cloneGameObject(tmpl, g, true).Get();
        // A failed copy ends the list early, but the rows made so far are still laid out.
        if (!row) break;
        row->SetName(std::to_string(i));
        if (auto* r = row->GetComponent<PvpWarRecordItem>()) r->setValue(list[i]);
    }
    // Laid out once after the last row is in, and only then is the scroll position reset, so that
    // it fits the new content.
    if (auto* layout = g->GetComponent<eng::ui::Grid>()) layout->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

// Only hides the window; the rows stay until the next openAndSet clears them.
void PvpWarRecordWindow::onCloseHandle() { gameObject()->SetActive(false); }

} // namespace Devozaz
