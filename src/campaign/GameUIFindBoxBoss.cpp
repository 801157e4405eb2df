// The treasure window's boss view: the boss list, the focus and its redraw, fights, the call for
// help and the quick end of the help cool-down.
#include "src/campaign/GameUIFindBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/arena/DailyPanel.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

// Bytes of the smallest boss entry of 22501: id, an empty name, template, seconds, life, flag.
constexpr int32_t BossBytes = 19;
// Rows of the constant table read through TableRead::ConstantInt: the factor for the kill reward,
// the energy a fight against one's own boss costs, and the diamonds per started minute of
// cool-down.
constexpr int32_t KillRewardRow = 76, FightEnergyRow = 80, QuickPriceRow = 92;

// Boss lives and the help cool-down are both kept as end points on this clock, so they can be
// compared with it directly and do not shift when the device's date is changed.
double Now() { return eng::Time::realtimeSinceStartupAsDouble(); }

std::optional<Row> BossRow(int32_t tempID) { return XmlManager::GetRow(XmlType::treasureBossTemplate, tempID, true); }

// Falls back to 0 when the template row or the column cannot be read. RefreshInfo relies on that
// when it tests maxHP for 0 before dividing.
int32_t BossInt(int32_t tempID, std::string_view column) { return TableRead::IntOr(BossRow(tempID), column, 0); }

std::string BossText(int32_t tempID) {
    return DevozazTools::GetLanguage(BossInt(tempID, "name_i18n"));
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void Show(const eng::Ref<eng::ui::Label>& l, bool on) {
    if (l && l->gameObject()) l->gameObject()->SetActive(on);
}

// Answers such as SM_RIGHT are shared by several requests of this window, so each network callback
// takes itself off first; left on, it would also run for the next request's answer.
void Unlisten(int16_t id, const eng::Handler& h) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(id, h);
}

std::shared_ptr<ReceiveParse> Received() {
    NetWorkManager* net = NetWorkManager::existing();
    return net ? net->GetReceive() : nullptr;
}

} // namespace

bool GameUIFindBox::IsMine(const FindBoxBoss& boss) const {
    const PlayerData* p = NetData::playerData.get();
    // Ownership is decided by the finder's name alone, and without player data no boss counts as
    // the player's own.
    return p && boss.name == p->name;
}

// Reads into a local list and hands it over at the end, so out is replaced as a whole and the call
// works for both the full list and the single-boss answer. The getters consume the body in order,
// which fixes the sequence of the reads.
void GameUIFindBox::ReadBosses(ReceiveParse& rp, std::vector<std::shared_ptr<FindBoxBoss>>& out, double& cdOut) {
    // The count byte is checked against the smallest entry: four 4-byte integers and the flag byte
    // make 17, and the remaining 2 of the 19 go to the empty name.
    const int32_t n = rp.CheckCount(rp.getByte(), BossBytes);
    std::vector<std::shared_ptr<FindBoxBoss>> read;
    for (int32_t i = 0; i < n; ++i) {
        auto b = std::make_shared<FindBoxBoss>();
        b->id = rp.getInt();
        b->name = rp.getString();
        b->tempID = rp.getInt();
        // The server sends seconds left; adding the clock turns 90 at clock 1000 into the end
        // point 1090.
        b->time = Now() + rp.getInt();
        b->life = rp.getInt();
        b->isAll = rp.getByte() == 1;
        read.push_back(std::move(b));
    }
    const int32_t cdSeconds = rp.getInt();
    // The boss model: the last monster of its fight's places.
    for (const auto& b : read) {
        const int32_t fight = BossInt(b->tempID, "fightId");
        std::optional<std::string_view> position = XmlManager::GetValue(XmlType::fightPositionTemplate, fight, "position");
        if (!position) continue;
        // Groups are split by '@' and places by '|'. With "101|0@0|205" the 0 places are skipped,
        // 101 sets the model and 205 then overwrites it, so the last place with a monster row
        // wins.
        for (std::string_view group : TableRead::Split(*position, '@'))
            for (std::string_view place : TableRead::Split(group, '|')) {
                if (place == "0") continue;
                std::optional<int32_t> monster = TableRead::TryInt(place);
                std::optional<Row> row = monster ? XmlManager::GetRow(XmlType::monsterTemplate, *monster, false) : std::nullopt;
                if (!row) continue;
                b->bossName = TableRead::TextOr(row, "prefab");
                b->volume = TableRead::FloatOr(row, "radiusValue", 1.0f);
            }
    }
    out = std::move(read);
    cdOut = Now() + cdSeconds;
}

void GameUIFindBox::Net22501_CallBack(const eng::Objs&) {
    Unlisten(SM_BOSS_LIST, eng::Handler(this, &GameUIFindBox::Net22501_CallBack));
    std::shared_ptr<ReceiveParse> rp = Received();
    if (!rp) return;
    // Replaces the list and its objects, so a focus from the former list no longer belongs to it;
    // InitBoss picks a new one.
    ReadBosses(*rp, dataList, cd);
    InitBoss();
}

void GameUIFindBox::InitBoss() {
    Show(rootFight, true);
    if (PlayerData* p = NetData::playerData.get()) p->findBoxBossID = p->findBoxBossTempID = 0;
    focus = nullptr;
    // With focus null, RefreshInfo closes the window and shows a message instead of an empty view.
    if (dataList.empty()) {
        RefreshInfo();
        return;
    }
    // The boss asked for by the caller comes first, then the player's own, then the head of the
    // list. A bossID that is not listed falls through instead of leaving the view without a focus.
    // bossID is static, so the lambda needs no capture.
    if (bossID != 0 && std::any_of(dataList.begin(), dataList.end(), [](const auto& b) { return b->id == bossID; })) {
        ButtonChoose(bossID);
        return;
    }
    auto mine = std::find_if(dataList.begin(), dataList.end(), [this](const auto& b) { return IsMine(*b); });
    focus = mine != dataList.end() ? *mine : dataList.front();
    RefreshInfo();
}

void GameUIFindBox::ButtonChoose(int32_t id) {
    auto it = std::find_if(dataList.begin(), dataList.end(), [id](const auto& b) { return b->id == id; });
    if (it == dataList.end()) return;
    focus = *it;
    RefreshInfo();
}

void GameUIFindBox::ButtonLeft() {
    if (!focus || dataList.size() < 2) return;
    auto it = std::find(dataList.begin(), dataList.end(), focus);
    if (it == dataList.end()) return;
    // Wraps round: from the first of three bosses this goes to the third, and ButtonRight goes
    // from the third back to the first.
    focus = it == dataList.begin() ? dataList.back() : *(it - 1);
    RefreshInfo();
}

void GameUIFindBox::ButtonRight() {
    if (!focus || dataList.size() < 2) return;
    auto it = std::find(dataList.begin(), dataList.end(), focus);
    if (it == dataList.end()) return;
    focus = it + 1 == dataList.end() ? dataList.front() : *(it + 1);
    RefreshInfo();
}

// Draws focus and switches between the two lower halves: rootMine with drops, energy and the call
// for help, or rootYour with the helper's rewards and the cool-down. Methods that change focus or
// its data call this afterwards, since RefreshTime redraws the times but not the name, life or
// rewards.
void GameUIFindBox::RefreshInfo() {
    if (!focus) {
        ButtonClose();
        DevozazTools::ShowHead(-20139, false);
        GameUIMain::RemoveTrigger(0);
        return;
    }
    const FindBoxBoss& boss = *focus;
    const std::string level(TableRead::Cell(BossRow(boss.tempID), "level").value_or(""));
    SetText(bossNameLabel, BossText(boss.tempID) + " Lv." + level);
    auto it = std::find(dataList.begin(), dataList.end(), focus);
    if (dataList.empty()) {
        focus = nullptr;
        RefreshInfo();
        return;
    }
    // Counted from 1 for the "2/5" text; 0 marks a focus that is not in the list.
    const size_t position = it == dataList.end() ? 0 : static_cast<size_t>(it - dataList.begin()) + 1;
    // The model of the boss shown before is released first, as the new one arrives later through
    // downHandler, or not at all when bossName is empty.
    ClearAvatar();
    if (DownloadManager* loader = DownloadManager::instance(); loader && !boss.bossName.empty()) {
        eng::Ref<GameUIFindBox> self(this);
        const std::string name = boss.bossName;
        loader->AddDown(name, [self, name](const std::any&) {
            if (self) self->downHandler(name);
        });
    }
    SetText(infoNum_label, DevozazTools::GetLanguage(-40042) + "  " + std::to_string(position) + "/" +
                               std::to_string(dataList.size()));
    Show(findPlayerName, false);
    Show(myFind, false);
    const bool mine = IsMine(boss);
    if (mine) {
        Show(myFind, true);
    } else {
        Show(findPlayerName, true);
        SetText(findPlayerName, boss.name);
    }
    const int32_t maxHP = BossInt(boss.tempID, "maxHP");
    // A life of 250 out of 1000 gives 0.25, a quarter of the bar and 25 percent in the label. A
    // maximum of 0 gives an empty bar instead of a division by zero.
    const float fraction = maxHP != 0 ? static_cast<float>(boss.life) / static_cast<float>(maxHP) : 0.0f;
    SetText(bossLifePoint, eng::Format("{0:N2} %", fraction * 100.0f));
    if (bossLifeFillSprite) bossLifeFillSprite->SetFillAmount(fraction);
    if (!mine) {
        Show(rootMine, false);
        Show(rootYour, true);
        if (helpFightReward)
            helpFightReward->InitFromRes(static_cast<ResType>(BossInt(boss.tempID, "helpReward_resource")),
                                         BossInt(boss.tempID, "helpRewardValue"));
        const float kill = static_cast<float>(BossInt(boss.tempID, "money") * TableRead::ConstantInt(KillRewardRow)) *
                           GameData::RADIONUM;
        SetText(helpKillRewardLabel, "x" + eng::Format("{0}", kill));
        const bool coolDown = Now() < cd;
        Show(rootHelp, !coolDown);
        Show(rootCD, coolDown);
        // Fills in the remaining time at once; the timer event would leave the old text for up to
        // a second.
        if (coolDown) RefreshTime({});
    } else {
        std::optional<std::string_view> drops = TableRead::Cell(BossRow(boss.tempID), "showDrop");
        std::vector<std::string_view> ids = drops ? TableRead::Split(*drops, ',') : std::vector<std::string_view>{};
        // The drop ids fill the cells from the left: "11,12" uses cells 0 and 1 and hides 2 and 3.
        // Ids past the fourth cell are not shown, and an id that is no number is passed as 0.
        for (size_t i = 0; i < rewards.size(); ++i) {
            if (!rewards[i]) continue;
            const bool used = i < ids.size();
            if (eng::GameObject* cell = rewards[i]->gameObject()) cell->SetActive(used);
            if (used) {
                rewards[i]->InitFromItemTempID(TableRead::TryInt(ids[i]).value_or(0), 1);
                rewards[i]->isShow = true;
            }
        }
        Show(rootMine, true);
        Show(rootYour, false);
        Show(buttonHelp, !boss.isAll);
        SetText(payItemNum, "2/" + std::to_string(DevozazTools::GetRes(ResType::Energy)));
    }
}

void GameUIFindBox::downHandler(const std::string& name) {
    // The load can finish after the player has moved on: if focus changed from boss A to boss B
    // meanwhile, A's name no longer matches and its model is not placed over B's.
    if (!focus || focus->bossName != name || !bossAvatar || !eng::Templates::Has(name)) return;
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, bossAvatar);
    if (!copy) return;
    copy->SetName(name);
    copy->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    copy->transform().SetLocalPosition(eng::Vec3{});
    const float s = 240.0f * focus->volume;
    copy->transform().SetLocalScale(eng::Vec3{s, s, s});
    DevozazToolsUi::SetLayer(copy.Get(), 5);
    DevozazToolsUi::SetRenderQ(copy.Get(), 8250);
}

// Runs on the timer's second event while the window is enabled, and directly from RefreshInfo
// during a cool-down. It touches the two time texts and the rootHelp and rootCD pair, not the rest
// of the view.
void GameUIFindBox::RefreshTime(const eng::Objs&) {
    const double now = Now();
    if (focus && focus->time >= now)
        SetText(haveTime, ValueTool::GetFormatTimeBig(static_cast<int32_t>(focus->time - now)));
    if (now <= cd) {
        SetText(YourTime, DevozazTools::GetLanguage(-40875) + " " + ValueTool::GetFormatTimeBig(static_cast<int32_t>(cd - now)));
    } else if (rootHelp && !rootHelp->activeSelf()) {
        Show(rootHelp, true);
        Show(rootCD, false);
    }
}

// ---- fight

void GameUIFindBox::ButtonFight() {
    PlayerData* p = NetData::playerData.get();
    if (!focus || !p) return;
    // Local tests come first so that a boss out of reach costs no request: level, then remaining
    // life time, then energy, which is asked for a boss of one's own and not from a helper.
    const int32_t level = BossInt(focus->tempID, "level");
    if (p->level < level) {
        DevozazTools::ShowHead(-20048, false, {level});
        return;
    }
    if (focus->time <= Now()) {
        DevozazTools::ShowHead(-20049, false);
        return;
    }
    if (!IsMine(*focus)) {
        SaveManager::AnalyticsDayEvent("famHelp");
    } else {
        if (DevozazTools::GetRes(ResType::Energy) < TableRead::ConstantInt(FightEnergyRow)) {
            DevozazTools::ShowHead(-10016, false);
            GameUIPhysical::ButtonOpen(0);
            return;
        }
        SaveManager::AnalyticsDayEvent("assistFam");
    }
    // The boss is fetched afresh before the formation window opens, because its life may have
    // changed since the list was read. The id narrows the request; Init sends 0 in this place.
    SendPackage pkg(CM_BOSS_LIST);
    pkg.addInt(focus->id);
    pkg.Send(SM_BOSS_LIST, eng::Handler(this, &GameUIFindBox::Net22501_OneCallBack), true);
}

void GameUIFindBox::Net22501_OneCallBack(const eng::Objs&) {
    Unlisten(SM_BOSS_LIST, eng::Handler(this, &GameUIFindBox::Net22501_OneCallBack));
    std::shared_ptr<ReceiveParse> rp = Received();
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    std::vector<std::shared_ptr<FindBoxBoss>> read;
    ReadBosses(*rp, read, cd);
    // An answer without a listed boss opens no formation window, and the view is just redrawn.
    for (const auto& fresh : read) {
        auto it = std::find_if(dataList.begin(), dataList.end(), [&](const auto& b) { return b->id == fresh->id; });
        if (it == dataList.end()) continue;
        // Written into the existing object, not swapped for the fresh one: focus points to the
        // same object and so sees the new life. bossName and volume are not copied, so they keep
        // the values from the list read before.
        FindBoxBoss& b = **it;
        b.name = fresh->name;
        b.tempID = fresh->tempID;
        b.time = fresh->time;
        b.life = fresh->life;
        b.isAll = fresh->isAll;
        eng::Ref<GameUIFindBox> self(this);
        GameUIFightChange::ButtonOpen(BattleType::TreasureBoss, p->unitNormal,
                                      [self](std::vector<int32_t>& list, const eng::Objs& objs) {
                                          if (self) self->FightChange_CallBack(list, objs);
                                      },
                                      {});
    }
    RefreshInfo();
}

void GameUIFindBox::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!focus || !p) return;
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendPackage pkg(CM_BOSS_FIGHT);
    pkg.addInt(focus->id);
    for (int32_t hero : newList) pkg.addInt(hero);
    pkg.addInt(p->unitPetNormal);
    pkg.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFindBox::Net30001_CallBack), true);
}

void GameUIFindBox::Net30001_CallBack(const eng::Objs&) {
    Unlisten(NetData::SM_RIGHT, eng::Handler(this, &GameUIFindBox::Net30001_CallBack));
    if (!focus) return;
    const std::shared_ptr<FindBoxBoss> boss = focus;
    if (IsMine(*boss)) {
        DevozazTools::ChangeRes(ResType::Energy, -TableRead::ConstantInt(FightEnergyRow), false);
        QuestControl::SetQuest(QuestionFinishType::TreasureFightNum);
    } else {
        QuestControl::SetQuest(QuestionFinishType::TreasureHelp);
        auto gold = std::make_shared<RewardData>();
        gold->resultRes.Set(ResType::Gold, BossInt(boss->tempID, "helpRewardValue"));
        // Waits in the class-wide field until ShowReward takes it after the battle; it has to
        // outlive the window, which is closed below.
        fightRewardData = gold;
    }
    GameUIFightChange::ButtonClose();
    DailyPanel::ButtonClose();
    ButtonClose();
    if (GameData::gameState == GameState::Battle) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        BattleManager::GoFightAgain(boss->tempID, BattleType::TreasureBoss, boss->life, nullptr);
    } else {
        BattleManager::GoFight(boss->tempID, BattleType::TreasureBoss, boss->life, nullptr);
    }
}

// ---- help

void GameUIFindBox::ButtonHelp() {
    PlayerData* p = NetData::playerData.get();
    if (!focus || !p) return;
    // A player without a guild gets the message and no input box: a null meetData and a meetId of
    // 0 both count as none.
    if (!p->meetData || p->meetData->meetId == 0) {
        DevozazTools::ShowHead(-20038, false);
        return;
    }
    eng::Ref<GameUIFindBox> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::Guild, DevozazTools::GetLanguage(-40783),
                                        [self](bool value, const std::string& input) {
                                            if (self) self->ButtonHelp_CallBack(value, input);
                                        });
}

void GameUIFindBox::ButtonHelp_CallBack(bool value, const std::string& inputValue) {
    if (!value || !focus) return;
    // Kept apart from focus, because the player can turn to another boss before the answer comes;
    // the callback must mark the boss that was sent.
    helpBossID = focus->id;
    helpText = inputValue;
    SendPackage pkg(CM_BOSS_HELP);
    pkg.addInt(focus->id);
    pkg.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFindBox::Net30001_12503CallBack), true);
}

void GameUIFindBox::Net30001_12503CallBack(const eng::Objs&) {
    Unlisten(NetData::SM_RIGHT, eng::Handler(this, &GameUIFindBox::Net30001_12503CallBack));
    // The list may have been replaced while the call was under way, so the boss is searched for
    // again by id; if it is gone, neither the mark nor the chat line follows.
    auto it = std::find_if(dataList.begin(), dataList.end(), [this](const auto& b) { return b->id == helpBossID; });
    if (it == dataList.end()) return;
    (*it)->isAll = true;
    RefreshInfo();
    // The link goes out only once the server has taken the call: a refused call tells nobody.
    ChatManger local;
    // Without a chat manager the local one stands in. It is declared before the reference and so
    // lives to the end of the method, past the last use of chat.
    ChatManger& chat = ChatManger::instance ? *ChatManger::instance : local;
    chat.SaveFindBoxBoss(helpText, (*it)->id, (*it)->tempID);
    SendPackage line(15001);
    line.addByte(static_cast<uint8_t>(ChatManger::ChatType::Guild));
    line.addString(chat.FixStr(chat.saveKey));
    line.Send();
    DevozazTools::ShowHead(-40748, false);
}

// ---- quick kill

int32_t GameUIFindBox::QuickPrice() const {
    // 61.4 seconds left is cut to 61, which is 1 full minute and a rest of 1, so 2 minutes are
    // charged; exactly 60 gives 1. With a constant of 10 those cost 20 and 10 diamonds.
    const int32_t seconds = static_cast<int32_t>(std::trunc(cd - Now()));
    const int32_t minutes = seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
    return TableRead::ConstantInt(QuickPriceRow) * minutes;
}

void GameUIFindBox::ButtonQuick() {
    shownPrice = QuickPrice();
    eng::Ref<GameUIFindBox> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40785, {shownPrice}),
                                   [self](bool value) {
                                       if (self) self->ButtonQuick_CallBack(value);
                                   });
}

void GameUIFindBox::ButtonQuick_CallBack(bool value) {
    if (!value) return;
    const int32_t price = QuickPrice();
    const int32_t diamonds = DevozazTools::GetRes(ResType::Money);
    if (diamonds >= price) {
        SendPackage(CM_BOSS_QUICK).Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFindBox::Net30001_12504CallBack), true);
        return;
    }
    // Too few diamonds lead to a second question naming the gap: a price of 50 with 30 in hand
    // asks about the missing 20. Yes goes on to VIPPanel through BuyOpen.
    eng::Ref<GameUIFindBox> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {price - diamonds}),
                                   [self](bool b) {
                                       if (self) self->BuyOpen(b);
                                   });
}

void GameUIFindBox::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

void GameUIFindBox::Net30001_12504CallBack(const eng::Objs&) {
    Unlisten(NetData::SM_RIGHT, eng::Handler(this, &GameUIFindBox::Net30001_12504CallBack));
    DevozazTools::ChangeRes(ResType::Money, -QuickPrice(), true);
    GameUIMain::RefreshHead();
    // Ending the cool-down at the present moment makes the Now() < cd test in RefreshInfo false,
    // so the fight button replaces the timer.
    cd = Now();
    RefreshInfo();
}

// ---- the template's boss view

void GameUIFindBox::BuildBossView(eng::GameObject& root, GameUIFindBox& w) {
    using Node = eng::ui::Node;
    Node fight = Node(&root).Child("RootFight");
    // Hidden until InitBoss shows it; the dig view and this one share the window.
    fight.Active(false);
    w.rootFight = fight.ref();
    auto label = [](Node parent, const char* name, float x, float y, const std::string& text, int size = 22) {
        Node n = parent.Child(name);
        n.Pos(x, y).Label(text, size).Outline().Size(380, size + 12);
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    auto button = [&w](Node parent, const char* name, float x, float y, int width, const std::string& text,
                       void (GameUIFindBox::*click)()) {
        Node b = parent.Child(name);
        b.Pos(x, y).Sprite("btn").Size(width, 64).Button(eng::ui::Callback(&w, click));
        b.Child("Label").Label(text, 22).Outline();
        return b.ref();
    };
    w.bossNameLabel = label(fight, "BossName", -200, 200, "", 26);
    w.infoNum_label = label(fight, "InfoNum", 200, 200, "");
    w.findPlayerName = label(fight, "FindPlayerName", -200, 150, "");
    w.myFind = label(fight, "MyFind", -200, 150, "Mine");
    // The boss stands on its life bar, below its name and the finder's.
    w.bossAvatar = fight.Child("BossAvatar").Pos(-200, -172).ref();
    fight.Child("LifeBack").Pos(-200, -190).Sprite("bar_back").Size(320, 28);
    Node life = fight.Child("BossLifeFill");
    life.Pos(-200, -190).Sprite("bar_red").Size(310, 22);
    w.bossLifeFillSprite = eng::Ref<eng::ui::Sprite>(life.Get<eng::ui::Sprite>());
    if (w.bossLifeFillSprite) w.bossLifeFillSprite->SetType(eng::ui::SpriteType::Filled);
    w.bossLifePoint = label(fight, "BossLifePoint", -200, -190, "");
    w.haveTime = label(fight, "HaveTime", -200, -230, "");
    button(fight, "ButtonLeft", -400, 0, 64, "<", &GameUIFindBox::ButtonLeft);
    button(fight, "ButtonRight", 400, 0, 64, ">", &GameUIFindBox::ButtonRight);

    Node mine = fight.Child("RootMine");
    w.rootMine = mine.ref();
    for (size_t i = 0; i < w.rewards.size(); ++i) {
        Node cell = mine.Child("Reward" + std::to_string(i));
        // Cells stand 100 apart from x = 60, so the four of them are at 60, 160, 260 and 360.
        cell.Pos(60.0f + 100.0f * static_cast<float>(i), 100);
        w.rewards[i] = eng::Ref<One_Item>(cell.Add<One_Item>());
    }
    w.payItemNum = label(mine, "PayItemNum", 200, -20, "");
    button(mine, "ButtonFight", 120, -120, 180, "Fight", &GameUIFindBox::ButtonFight);
    w.buttonHelp = button(mine, "ButtonHelp", 320, -120, 180, "Help", &GameUIFindBox::ButtonHelp);

    Node your = fight.Child("RootYour");
    w.rootYour = your.ref();
    Node help = your.Child("HelpFightReward");
    help.Pos(110, 100);
    w.helpFightReward = eng::Ref<One_Item>(help.Add<One_Item>());
    w.helpKillRewardLabel = label(your, "HelpKillReward", 260, 100, "");
    Node helpRoot = your.Child("RootHelp");
    w.rootHelp = helpRoot.ref();
    // Shares its name and handler with the button in RootMine; ButtonFight itself tells owner and
    // helper apart.
    button(helpRoot, "ButtonFight", 200, -120, 200, "Fight", &GameUIFindBox::ButtonFight);
    Node cdRoot = your.Child("RootCD");
    cdRoot.Active(false);
    w.rootCD = cdRoot.ref();
    w.YourTime = label(cdRoot, "YourTime", 200, -40, "");
    button(cdRoot, "ButtonQuick", 200, -120, 200, "Quick", &GameUIFindBox::ButtonQuick);
}

} // namespace Devozaz
