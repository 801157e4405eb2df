// The guild arena's attack and defence line-ups, its records with their replay and sharing, and
// its history.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/arena/GameUITopTen.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/guild/GuildArenaCells.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetChaosFight.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIFriendInfo.h"

namespace Devozaz {
namespace {

// Numbers of texts, not the texts themselves. TextShared goes straight to ShowHead; the others are
// looked up with GetLanguage where they are used.
constexpr int32_t TextShareBox = -20148, TextShared = -20150, TextHelpTitle = -41082, TextHelp = -41087,
                  TextWon = -41599, TextLost = -41600;
// Bytes of the smallest record of 28705 and of one history row of 28704.
constexpr int32_t RecordBytes = 30, HistoryBytes = 23;
// The rankings' tab of the guild arena.
constexpr int32_t RankTab = 8;

PlayerData* Player() { return NetData::playerData.get(); }

// Null when the root, the child or its label component is missing, so one test covers all three.
eng::ui::Label* LabelAt(eng::GameObject* root, std::string_view path) {
    eng::GameObject* c = root ? root->FindChild(path) : nullptr;
    return c ? c->GetComponent<eng::ui::Label>() : nullptr;
}

// A missing label is passed over without a message, so a cell lacking one still gets its other
// texts.
void SetLabel(eng::GameObject* root, std::string_view path, const std::string& text) {
    if (eng::ui::Label* l = LabelAt(root, path)) l->SetText(text);
}

// One side takes 13 bytes when its name is empty: 2 for the name, 2, 1, 1, 4, 1 and 2 for the
// numbers. Two sides and the 4-byte record id make the 30 of RecordBytes, so a new field here
// changes that constant.
GuildArenaRecord::Side ReadSide(ReceiveParse& rp, bool withName) {
    GuildArenaRecord::Side s;
    if (withName) s.name = rp.getString();
    s.level = rp.getShort();
    s.star = rp.getByte();
    s.wake = rp.getByte();
    s.rid = rp.getInt();
    s.win = rp.getByte() == 1;
    s.change = rp.getShort();
    return s;
}

} // namespace

namespace GuildArenaCells {

void Size(eng::GameObject* grid, const char* tmpl, int32_t n) {
    if (!grid) return;
    // Cells are added but never destroyed, so a shorter list reuses them. With 5 cells and n of 3,
    // cells 0 to 2 are shown and 3 and 4 hidden; n of 0 hides all.
    while (grid->ChildCount() < n) {
        eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(tmpl, grid->Self());
        // A copy that fails adds no child, so without this the loop would never end. The grid can
        // then hold fewer than n cells, which is why the fill loops also test ChildCount.
        if (!copy) break;
    }
    for (int32_t i = 0; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(i < n);
}

void Relayout(eng::GameObject* grid) {
    if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
}

void Head(eng::GameObject* head, int32_t rid, int32_t level, int32_t star, int32_t wake) {
    auto* cell = head ? head->GetComponent<One_Head>() : nullptr;
    if (!cell) return;
    // Star and wake are cut to 8 bits, so they must lie between 0 and 255.
    cell->InitHeroData(std::make_shared<HeroData>(rid, level, static_cast<uint8_t>(star), 0, static_cast<uint8_t>(wake)));
}

} // namespace GuildArenaCells

// ---- looking at and attacking a member

void GuildArenaPanel::LookHero(const std::string& n) {
    // The name is the key of the entry as text. A name that is no number counts as 0, and a key
    // that is not in saveList opens nothing.
    const int32_t key = eng::ParseInt(n).value_or(0);
    for (const auto& [k, data] : saveList)
        if (k == key) {
            GameUIFriendInfo::ButtonOpen(data);
            return;
        }
}

void GuildArenaPanel::FightHero(const std::string& n) {
    const int32_t key = eng::ParseInt(n).value_or(0);
    PlayerData* p = Player();
    if (!p) return;
    // Only the size of the key is sent as the opponent, so a cell named -12 and one named 12 both
    // give 12.
    saveFighterIndex = key < 0 ? -key : key;
    // The line-up window answers later, when this panel may be gone. The reference then gives null
    // and the answer is dropped, where a captured this would dangle.
    eng::Ref<GuildArenaPanel> self(this);
    GameUIFightChange::ButtonOpen(BattleType::GuildArena, p->unitNormal,
                                  [self](std::vector<int32_t>& list, const eng::Objs&) {
                                      if (GuildArenaPanel* w = self.Get()) w->FightChange_CallBack(list);
                                  },
                                  {});
}

void GuildArenaPanel::FightChange_CallBack(const std::vector<int32_t>& newList) {
    PlayerData* p = Player();
    if (!p) return;
    // Stops at the shorter of the two lists, so the stored line-up keeps its length and slots
    // beyond newList keep their heroes.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendPackage sp(CM_WORKDGUILD_FIGHT);
    // The heroes go without a count in front, followed by the pet and the opponent, so the number
    // of entries in newList decides where the last two fields stand.
    for (int32_t hero : newList) sp.addInt(hero);
    sp.addInt(p->unitPetNormal);
    sp.addInt(saveFighterIndex);
    sp.Send();
    // The record comes through the wait pool, so that a refusal of 22104 ends the attack.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->AddPool(eng::Handler(&GuildArenaPanel::Net22104_CallBack), eng::Handler(&GuildArenaPanel::FightFail), {SM_FIGHT});
}

void GuildArenaPanel::Net22104_CallBack(const eng::Objs&) {
    // An attack can start while a battle is still on screen. Its result window is closed first and
    // the battle is started again; from anywhere else a new battle is entered.
    if (GameData::gameState == GameState::Battle) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        BattleManager::GoFightAgain(0, BattleType::GuildArena, 1, nullptr);
    } else {
        BattleManager::GoFight(0, BattleType::GuildArena, 0, nullptr);
    }
    GameUIFightChange::ButtonClose();
    if (GuildArenaPanel* w = instance()) {
        // Into the battle, not back to the hall.
        w->open = false;
        // The panel is only hidden here, so its repeating refresh has to be stopped by hand.
        w->CancelInvoke("RefreshTime");
        w->CameraToggle(true);
        w->RootShow(false);
    }
}

void GuildArenaPanel::FightFail(const eng::Objs&) {
    // A refusal also closes the line-up window, and the panel asks for its data again so that it
    // shows the present state.
    GameUIFightChange::ButtonClose();
    AskInfo();
}

// ---- the defence line-up

void GuildArenaPanel::OpenArray() {
    PlayerData* p = Player();
    // The defence can be changed only in state 2; in any other state the press does nothing.
    if (!p || nowState != 2) return;
    eng::Ref<GuildArenaPanel> self(this);
    GameUIFightChange::ButtonOpen(BattleType::GuildArenaDefault, p->unitGuildArena,
                                  [self](std::vector<int32_t>& list, const eng::Objs&) {
                                      if (GuildArenaPanel* w = self.Get()) w->ChangeArray(list);
                                  },
                                  {});
}

void GuildArenaPanel::ChangeArray(const std::vector<int32_t>& newList) {
    PlayerData* p = Player();
    if (!p) return;
    for (size_t i = 0; i < newList.size() && i < p->unitGuildArena.size(); ++i) p->unitGuildArena[i] = newList[i];
    SendPackage sp(CM_LINEUP);
    sp.addByte(DefenceKind);
    // The whole stored line-up is sent, not newList. With 6 slots and 3 new entries, 6 heroes go
    // out, the last 3 unchanged, so the stored list must be updated first.
    for (int32_t hero : p->unitGuildArena) sp.addInt(hero);
    sp.addInt(p->unitPetGuildArena);
    sp.Send(SM_ACK, eng::Handler(&GuildArenaPanel::SureChange), true);
}

void GuildArenaPanel::SureChange(const eng::Objs&) {
    // Called although its result is dropped: nothing is read from the acknowledgement. What
    // follows works on the line-up that ChangeArray stored.
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(&GuildArenaPanel::SureChange));
    GameUIFightChange::ButtonClose();
    GuildArenaPanel* w = instance();
    PlayerData* p = Player();
    if (!w || !p) return;
    for (auto& [key, data] : w->saveList) {
        // Only the player's own entry is rebuilt; the other members' data stays as the server sent
        // it.
        if (key != p->id) continue;
        std::vector<std::shared_ptr<HeroData>> unit;
        for (int32_t id : p->unitGuildArena)
            if (id != 0)
                if (std::shared_ptr<HeroData> hero = p->GetHero(id)) unit.push_back(std::move(hero));
        data->unit = std::move(unit);
    }
    // The cell is found by the player's id, which is its name in the grid: id 1234 gives the path
    // 1/Panel/Grid/1234/Power. If the cell is not there, the text is not set.
    SetLabel(w->gameObject(), "1/Panel/Grid/" + std::to_string(p->id) + "/Power",
             std::to_string(ValueToolAttr::GetAllPower(p->unitGuildArena, p->GetPet(p->unitPetGuildArena).get())));
}

void GuildArenaPanel::OpenRank() { GameUITopTen::ButtonOpen(RankTab); }

void GuildArenaPanel::OpenHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(TextHelpTitle), DevozazTools::GetLanguage(TextHelp), nullptr);
}

void GuildArenaPanel::OpenChaos() { MeetChaosFight::ButtonOpen(); }

// ---- records

std::vector<GuildArenaRecord> GuildArenaPanel::ReadRecords(ReceiveParse& rp) {
    // The count is an unsigned 16-bit number read as a signed one. Without the cast 40000 would
    // arrive as -25536.
    const int32_t n = rp.CheckCount(static_cast<uint16_t>(rp.getShort()), RecordBytes);
    std::vector<GuildArenaRecord> out;
    for (int32_t i = 0; i < n; ++i) {
        GuildArenaRecord r;
        r.id = rp.getInt();
        r.own = ReadSide(rp, true);
        r.other = ReadSide(rp, true);
        out.push_back(std::move(r));
    }
    return out;
}

// No change gives an empty text, so the label stays blank; 15 gives +15.
std::string GuildArenaPanel::ChangeText(int32_t change) { return change == 0 ? std::string() : "+" + std::to_string(change); }

void GuildArenaPanel::OpenRecord() {
    SendPackage(CM_WORKDGUILD_BATTLE_LIST).Send(SM_WORKDGUILD_BATTLE_LIST, eng::Handler(&GuildArenaPanel::RefreshRecord), true);
}

void GuildArenaPanel::RefreshRecord(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_WORKDGUILD_BATTLE_LIST, eng::Handler(&GuildArenaPanel::RefreshRecord));
    GuildArenaPanel* w = instance();
    if (!rp || !w) return;
    try {
        // The list is read completely before FillRecords starts. If reading throws, the cells and
        // battleRecord keep what they held.
        w->FillRecords(ReadRecords(*rp));
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild arena records refused, none shown: " + std::string(e.what()));
    }
}

void GuildArenaPanel::FillRecords(const std::vector<GuildArenaRecord>& list) {
    // Only the records now listed may be shared, so texts of an earlier list must not remain.
    battleRecord.clear();
    // Shown first: the cells wake, and fill, only once shown.
    if (eng::GameObject* view = gameObject()->FindChild("Record")) view->SetActive(true);
    eng::GameObject* grid = recordGird.Get();
    GuildArenaCells::Size(grid, GuildArenaRecordCell::TemplateName, static_cast<int32_t>(list.size()));
    GuildArenaCells::Relayout(grid);
    for (size_t i = 0; grid && i < list.size() && static_cast<int32_t>(i) < grid->ChildCount(); ++i) {
        const GuildArenaRecord& r = list[i];
        eng::GameObject* cell = grid->GetChild(static_cast<int32_t>(i));
        // The cell's name carries the record's id; a press hands it back as text, and ShowRecord
        // and ShareRecord parse it.
        cell->SetName(std::to_string(r.id));
        const std::string otherText = r.other.name + " S." + std::to_string(saveServer);
        GuildArenaCells::Head(cell->FindChild("Head1"), r.own.rid, r.own.level, r.own.star, r.own.wake);
        GuildArenaCells::Head(cell->FindChild("Head2"), r.other.rid, r.other.level, r.other.star, r.other.wake);
        SetLabel(cell, "Head1/Name", r.own.name);
        SetLabel(cell, "Head2/Name", otherText);
        // Kept as the shipped texts are: the window shows these two words in every language.
        SetLabel(cell, "Win1", r.own.win ? "胜利" : "失败");
        SetLabel(cell, "Win2", r.other.win ? "胜利" : "失败");
        SetLabel(cell, "Num1", ChangeText(r.own.change));
        SetLabel(cell, "Num2", ChangeText(r.other.change));
        // Keeps the two names for sharing, joined by a comma: Red and Blue S.3 become Red,Blue
        // S.3. ButtonPvPShareWorld_CallBack splits them again, so the separator must be the same
        // in both places.
        battleRecord[r.id] = r.own.name + "," + otherText;
    }
}

void GuildArenaPanel::CloseRecord() {
    if (eng::GameObject* view = gameObject()->FindChild("Record")) view->SetActive(false);
}

void GuildArenaPanel::ShowRecord(const std::string& n) {
    // The id is taken from n before the panel closes, and the replay starts afterwards.
    const int32_t id = eng::ParseInt(n).value_or(0);
    ButtonClose();
    if (BattleManager* bm = BattleManager::instance()) bm->GoFight(id, BattleType::GuildArena, nullptr);
}

void GuildArenaPanel::ShareRecord(const std::string& n) {
    // The box hands back only the answer and the text typed, so the chosen record is remembered
    // here until then.
    shareRecord = eng::ParseInt(n).value_or(0);
    eng::Ref<GuildArenaPanel> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::World, DevozazTools::GetLanguage(TextShareBox),
                                        [self](bool value, const std::string& input) {
                                            if (GuildArenaPanel* w = self.Get()) w->ButtonPvPShareWorld_CallBack(value, input);
                                        });
}

void GuildArenaPanel::ButtonPvPShareWorld_CallBack(bool value, const std::string& inputStr) {
    if (!value) return;
    const auto it = battleRecord.find(shareRecord);
    // The list can have been filled anew while the box was open. A record no longer in it has no
    // names to send, so nothing is shared.
    if (it == battleRecord.end()) {
        eng::Log::Warning("guild arena record " + std::to_string(shareRecord) + " is not shown: not shared");
        return;
    }
    const size_t comma = it->second.find(',');
    // Splits at the first comma: Red,Blue S.3 gives Red and Blue S.3. Without a comma the whole
    // text becomes the first name and the second is empty.
    const std::string first = it->second.substr(0, comma);
    const std::string second = comma == std::string::npos ? std::string() : it->second.substr(comma + 1);
    // Stands in when there is no shared ChatManger, so the line can still be built. It lives only
    // until the end of this method.
    ChatManger local;
    ChatManger& chat = ChatManger::instance ? *ChatManger::instance : local;
    // Must come before the line is built, which reads chat.saveKey.
    chat.SavePvP(inputStr, first, second, shareRecord, static_cast<int32_t>(BattleType::GuildArena));
    SendPackage line(CM_CHAT);
    line.addByte(static_cast<uint8_t>(ChatManger::ChatType::World));
    line.addString(chat.FixStr(chat.saveKey));
    line.Send();
    // Sharing takes two packets, the chat line and the record's id. Neither waits for an answer,
    // so the message below appears at once.
    SendPackage shared(CM_SHARE);
    shared.addInt(shareRecord);
    shared.Send();
    DevozazTools::ShowHead(TextShared, false);
}

// ---- history

std::vector<GuildArenaHistory> GuildArenaPanel::ReadHistory(ReceiveParse& rp) {
    // One byte, so at most 255 rows. A row with an empty name takes 4, 2, 1, 4, 4 and 8 bytes,
    // which is the 23 of HistoryBytes.
    const int32_t n = rp.CheckCount(rp.getByte(), HistoryBytes);
    std::vector<GuildArenaHistory> out;
    for (int32_t i = 0; i < n; ++i) {
        GuildArenaHistory h;
        h.server = rp.getInt();
        h.name = rp.getString();
        // The byte must still be read, or both scores and the time would be taken from one byte
        // too early.
        rp.getByte(); // not used
        h.ownScore = rp.getInt();
        h.otherScore = rp.getInt();
        h.time = rp.getLong();
        out.push_back(std::move(h));
    }
    return out;
}

void GuildArenaPanel::OpenHistory() {
    // The view opens before the answer arrives, so until then it shows the rows of the last time.
    // The record view, by contrast, is opened by its answer.
    if (eng::GameObject* view = gameObject()->FindChild("History")) view->SetActive(true);
    SendPackage(CM_WORKDGUILD_HISTORY).Send(SM_WORKDGUILD_HISTORY, eng::Handler(&GuildArenaPanel::RefreshHistory), true);
}

void GuildArenaPanel::RefreshHistory(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_WORKDGUILD_HISTORY, eng::Handler(&GuildArenaPanel::RefreshHistory));
    GuildArenaPanel* w = instance();
    if (!rp || !w) return;
    try {
        // As with the records, the rows are read in full first, so a refused message leaves the
        // cells untouched.
        w->FillHistory(ReadHistory(*rp));
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild arena history refused, none shown: " + std::string(e.what()));
    }
}

void GuildArenaPanel::FillHistory(const std::vector<GuildArenaHistory>& list) {
    eng::GameObject* grid = historyGrid.Get();
    GuildArenaCells::Size(grid, GuildArenaCells::HistoryTemplate, static_cast<int32_t>(list.size()));
    GuildArenaCells::Relayout(grid);
    const PlayerData* p = Player();
    const TimeManager* clock = TimeManager::instance();
    // Without a grid nothing is filled, and where fewer cells than rows could be made the
    // remaining rows are not shown.
    for (size_t i = 0; grid && i < list.size() && static_cast<int32_t>(i) < grid->ChildCount(); ++i) {
        const GuildArenaHistory& h = list[i];
        eng::GameObject* cell = grid->GetChild(static_cast<int32_t>(i));
        // An equal score counts as lost: 30 to 30 shows the text and the picture of a defeat.
        const bool won = h.ownScore > h.otherScore;
        // A row holds only the opponent's name. The own name is the guild's present one, even for
        // old rows.
        SetLabel(cell, "Name1", p && p->meetData ? p->meetData->name.value_or(std::string()) : std::string());
        SetLabel(cell, "Name2", h.name + " S." + std::to_string(h.server));
        SetLabel(cell, "Num1", std::to_string(h.ownScore));
        SetLabel(cell, "Num2", std::to_string(h.otherScore));
        // Cleared on purpose, as the cell is a copy and would otherwise show whatever text its
        // template has.
        SetLabel(cell, "Type", "");
        SetLabel(cell, "Time", clock ? clock->DateStringFromNow(h.time) : std::string());
        SetLabel(cell, "Icon", DevozazTools::GetLanguage(won ? TextWon : TextLost));
        if (eng::GameObject* bg = cell->FindChild("bg"))
            if (auto* s = bg->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(won ? "jingjichang_shengli" : "jingjichang_shibai");
    }
}

void GuildArenaPanel::CloseHistory() {
    // Only hides the view; its cells stay and are reused by the next FillHistory.
    if (eng::GameObject* view = gameObject()->FindChild("History")) view->SetActive(false);
}

} // namespace Devozaz
