/*
 * Shows the outcome of a recorded battle with both sides next to each other, and offers replay,
 * sharing and the way out. ButtonOpen opens the view and RefreshPvP fills both halves through
 * FillSide from the record in BattleManager::battleData. Whether the player is one of the two
 * sides decides if the share buttons are set up and where the exit leads. Both share buttons ask
 * for a text first, and their answers meet in Share, which sends the packets.
 */
#include "src/battle_view/result/GameUIBattleResult_PvP.h"

#include "src/app/DevozazTools.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/HolyPanel.h"
#include "src/arena/TopArenaPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/RoleIconPrefab.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUIIsland.h"
#include "src/world/One_Island.h"

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

namespace Devozaz {
namespace {

BattleData& Current() { return *BattleManager::battleData; }
// Null when there is no battle or the battle carries no record, so callers test the result.
const BattleRecord* Record() { return BattleManager::battleData ? Current().record.get() : nullptr; }

// The player watches a battle of their own (one of its two sides).
bool PlayerIsASide() {
    const BattleRecord* r = Record();
    PlayerData* p = NetData::playerData.get();
    if (!r || !p)
        return false;
    return (r->hero && r->hero->id == p->id) || (r->enemy && r->enemy->id == p->id);
}

// Fills one half of the view. Without a player record the texts and portrait keep what they had,
// but the mark, the slide and the hero slots are still set.
void FillSide(GameUIBattleResult_PvP::Side& side, const ShowData* who, const BattleRecord::Fighters& fighters,
              bool won, eng::Vec3 slide) {
    if (eng::ui::Sprite* mark = side.win.Get()) {
        mark->SetSpriteName(won ? "jiesuan_shengli" : "jiesuan_shibai");
        // Follows the sprite change so that the size is taken from the new mark.
        mark->MakePixelPerfect();
    }
    if (eng::ui::TweenPosition* tween = side.panel.Get()) {
        // The target is worked out from the fixed start and not from the current place, so opening
        // the view repeatedly does not shift the panel further.
        tween->to = tween->from + slide;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    if (who) {
        result::SetText(side.name, DevozazTools::GetQualityColor(who->quality) + who->name);
        if (eng::ui::Sprite* icon = side.icon.Get())
            icon->SetSpriteName(who->icon);
        result::SetText(side.lv, std::to_string(who->level));
        result::SetText(side.fightNum, std::to_string(who->allPower));
    }
    // The fighter whose rid equals the player's own rid is left out of the hero slots; its slot is
    // hidden, as are slots beyond the end of the fighter list.
    const int32_t avatar = who ? who->rid() : 0;
    for (size_t i = 0; i < side.heroList.size(); ++i) {
        RoleIconPrefab* slot = side.heroList[i].Get();
        if (!slot)
            continue;
        const FighterData* fd = i < fighters.size() ? fighters[i].get() : nullptr;
        if (!fd || fd->rid == avatar) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        slot->gameObject()->SetActive(true);
        // The list alternates between a key and its value, so entries have to be added in pairs.
        slot->Refresh({"icon", fd->icon, "lv", std::to_string(fd->level), "oc",
                       DevozazTools::GetCountrySpriteName(fd->country), "star", std::to_string(fd->star), "quality",
                       DevozazTools::GetQualitySpriteName(fd->quality, fd->wakeLv)});
    }
    // The grid is reached through the parent of the first slot and laid out again to close the
    // gaps left by hidden slots.
    if (!side.heroList.empty() && side.heroList[0])
        if (eng::GameObject* grid = side.heroList[0]->gameObject()->parent())
            if (auto* g = grid->GetComponent<eng::ui::Grid>())
                g->Reposition();
}

} // namespace

void GameUIBattleResult_PvP::ButtonOpen() {
    result::OpenView(gameObject());
    RefreshPvP();
}

void GameUIBattleResult_PvP::ButtonClose() { result::CloseView(gameObject()); }

void GameUIBattleResult_PvP::RefreshPvP() {
    const BattleRecord* r = Record();
    if (!r)
        return;
    // The record's win is seen from the hero side, which is drawn on the left; the right half gets
    // the opposite.
    const bool won = r->win;
    // The winner's panel slides by +40 in y and the loser's by -40. The x values mirror each
    // other: 10 and -10 when the left side wins, -15 and 15 when it loses.
    FillSide(left, r->hero.get(), r->heroFighterList, won, won ? eng::Vec3{10, 40, 0} : eng::Vec3{-15, -40, 0});
    FillSide(right, r->enemy.get(), r->enemyFighterList, !won, won ? eng::Vec3{-10, -40, 0} : eng::Vec3{15, 40, 0});
    if (PlayerIsASide()) {
        eng::GameObject* bottom = gameObject()->FindChild("BottomRight");
        PlayerData* p = NetData::playerData.get();
        // PlayerIsASide has already made sure that the player exists, so p needs no test here.
        // Guild sharing shows only for a player with a meetId.
        result::Show(bottom ? bottom->FindChild("ButtomShareGuild") : nullptr, p->meetData && p->meetData->meetId != 0);
        result::Show(bottom ? bottom->FindChild("ButtomShareWorld") : nullptr, true);
        if (auto* g = bottom ? bottom->GetComponent<eng::ui::Grid>() : nullptr)
            g->Reposition();
    }
}

// Closes the view, hands over a reward that is not empty, then picks the way out. A player who is
// neither side goes straight to BattleEnd; a participant returns to the window of the mode.
void GameUIBattleResult_PvP::ButtonPvPExit() {
    ButtonClose();
    BattleData& bd = Current();
    if (bd.rewardData && bd.rewardData->Count() > 0) {
        // The popup keeps the bundle it shows; the battle's own reward starts empty again.
        MessageJumpPanel::ShowAward(bd.rewardData, false);
        // With a fresh bundle in place, leaving again does not show the same award twice.
        bd.rewardData = std::make_shared<RewardData>();
    }
    if (!PlayerIsASide()) {
        BattleManager::BattleEnd();
        return;
    }
    switch (bd.battleType) {
    case BattleType::Arena: GameUIPvpArena::ButtonOpen(); break;
    case BattleType::FightShip:
    case BattleType::FightIsland: GameUIIsland::ButtonOpen(); break;
    case BattleType::Holy: HolyPanel::ButtonOpen(); break;
    case BattleType::TopArena: TopArenaPanel::ButtonOpen(); break;
    case BattleType::GuildArena: GuildArenaPanel::ButtonOpen(); break;
    case BattleType::City: {
        GameUIIsland::ButtonOpen();
        PlayerData* p = NetData::playerData.get();
        // Opens the island window first and then selects the last island in it, or 0 when the
        // player has no meetData.
        One_Island::ButtonClick(p && p->meetData ? p->meetData->lastOne_Island : 0);
        break;
    }
    default: BattleManager::BattleEnd(); break; // a stored record leaves the battle
    }
}

// City battles are refused with a notice and the view stays open. For other types the view closes
// before the fight starts again.
void GameUIBattleResult_PvP::ButtonPvPReplay() {
    const BattleType type = Current().battleType;
    if (type == BattleType::City) {
        DevozazTools::ShowHead(TextNoCityReplay, false);
        return;
    }
    ButtonClose();
    BattleManager::GoFightAgain(0, type, 0, nullptr);
}

void GameUIBattleResult_PvP::ButtonPvPShareWorld() {
    if (Current().battleType == BattleType::City) {
        DevozazTools::ShowHead(TextNoCityShare, false);
        return;
    }
    // The lambda holds a Ref instead of this, because the box answers later and the view may be
    // gone by then; in that case the answer is dropped.
    eng::Ref<GameUIBattleResult_PvP> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::World, DevozazTools::GetLanguage(TextSharePrompt),
                                        [self](bool yes, std::string text) {
                                            if (GameUIBattleResult_PvP* view = self.Get())
                                                view->ButtonPvPShareWorld_CallBack(yes ? 1 : 0, text);
                                        });
}

void GameUIBattleResult_PvP::ButtonPvPShareGuild() {
    PlayerData* p = NetData::playerData.get();
    // Tested here as well, since RefreshPvP sets the button's visibility only when the player is
    // one of the sides.
    if (!p || !p->meetData || p->meetData->meetId == 0) {
        DevozazTools::ShowHead(TextNoGuild, false);
        return;
    }
    eng::Ref<GameUIBattleResult_PvP> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::Guild, DevozazTools::GetLanguage(TextSharePrompt),
                                        [self](bool yes, std::string text) {
                                            if (GameUIBattleResult_PvP* view = self.Get())
                                                view->ButtonPvPShareGuild_CallBack(yes ? 1 : 0, text);
                                        });
}

// Only 1, the yes answer, shares; a refusal sends nothing.
void GameUIBattleResult_PvP::ButtonPvPShareWorld_CallBack(int32_t value, const std::string& inputStr) {
    if (value == 1)
        Share(1, inputStr);
}

void GameUIBattleResult_PvP::ButtonPvPShareGuild_CallBack(int32_t value, const std::string& inputStr) {
    if (value == 1)
        Share(2, inputStr);
}

// Sends two packets: the chat line on the given channel, then the battleID of the shared record.
// The notice follows at once, without waiting for a reply.
void GameUIBattleResult_PvP::Share(uint8_t channel, const std::string& inputStr) {
    const BattleRecord* r = Record();
    if (!r)
        return;
    if (!ChatManger::instance)
        ChatManger::instance = std::make_shared<ChatManger>();
    ChatManger& chat = *ChatManger::instance;
    // Has to run before saveKey is read for the chat line below. A side missing from the record is
    // passed as an empty name.
    chat.SavePvP(inputStr, r->hero ? r->hero->name : std::string(), r->enemy ? r->enemy->name : std::string(),
                 r->battleID, static_cast<int32_t>(Current().battleType));
    SendPackage line(CM_CHAT);
    line.addByte(channel);
    line.addString(chat.FixStr(chat.saveKey));
    line.Send();
    SendPackage shared(CM_RECORD_SHARED);
    shared.addInt(r->battleID);
    shared.Send();
    DevozazTools::ShowHead(TextShared, false);
}

} // namespace Devozaz
