/*
 * Runs the land city, a climb from floor to floor: it loads the run's state, sells buffs for
 * stars, starts fights or sweeps, applies the chosen reward and opens the box that resets the run.
 * The run itself is kept in PlayerData, so the reply handlers change it there and then call Init,
 * which redraws the window if it is shown. landCityState selects the view: 0 is a floor to fight,
 * 1 the same floor with its reward choices, 2 the box. Values a reply needs from its request, such
 * as skillID, reCost and addLandCityStar, wait in members between the two.
 */
#include "src/world/GameUILandCity.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Kinds of a reward choice: a resource, nothing, a buff, stars.
enum Choice : uint8_t { Resource = 1, Nothing = 2, Buff = 3, Stars = 4 };
// Stars of a swept floor.
constexpr int32_t SweepStars = 3;
// Stars from which the fight asks first while a buff is affordable.
constexpr int32_t AskStars = 20;

// Reads a count byte, then for each choice a kind byte and that kind's own payload: a type byte
// and an int for a resource, an int for a buff, a byte for stars, no payload for nothing. Two
// choices sent as 2 and 4, 3 become {2, 0} and {4, 3}.
std::vector<std::pair<int32_t, std::any>> ReadChoices(ReceiveParse& rp) {
    std::vector<std::pair<int32_t, std::any>> choices;
    // The smallest choice is its kind byte alone.
    const int32_t n = rp.CheckCount(rp.getByte(), 1);
    for (int32_t k = 0; k < n; ++k) {
        const uint8_t kind = rp.getByte();
        std::any value;
        switch (kind) {
        case Resource: {
            auto reward = std::make_shared<RewardData>();
            const auto type = static_cast<ResType>(rp.getByte());
            reward->resultRes[type] = rp.getInt();
            value = std::move(reward);
            break;
        }
        case Nothing: value = int32_t{0}; break;
        case Buff: value = rp.getInt(); break;
        case Stars: value = static_cast<int32_t>(rp.getByte()); break;
        default: break;
        }
        choices.emplace_back(kind, std::move(value));
    }
    // Checked once after the loop, so a body that ends early is refused as a whole instead of
    // yielding half-read choices.
    if (rp.ReadPastBody()) throw FrameReadError("the choices run past the body");
    return choices;
}

std::vector<int32_t> BuffCosts() { return TableRead::ConstantList(GameUILandCity::BuffCostRow); }

// costs[level], or none at the top level (the list has no entry for it).
std::optional<int32_t> NextCost(int32_t level) {
    const std::vector<int32_t> costs = BuffCosts();
    // With three costs, levels 0 to 2 have a price and level 3 has none, which callers take as the
    // top level.
    if (level < 0 || static_cast<size_t>(level) >= costs.size()) return std::nullopt;
    return costs[static_cast<size_t>(level)];
}

// Counts the rows of dungeonTemplate. Zero means that the table is not there, and RefreshAvata
// then leaves the floor number alone.
int32_t Floors() {
    const Table* t = XmlManager::GetTable(XmlType::dungeonTemplate);
    return t ? static_cast<int32_t>(t->size()) : 0;
}

} // namespace

void GameUILandCity::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUILandCity::Start() { RootShow(false); }

// Resource changes reach the window only between OnEnable and OnDisable. Both must name the same
// event and handler for the removal to match.
void GameUILandCity::OnEnable() {
    if (UIManager* ui = UIManager::instance())
        ui->AddEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes), eng::Handler(this, &GameUILandCity::RefreshRes));
}

void GameUILandCity::OnDisable() {
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes), eng::Handler(this, &GameUILandCity::RefreshRes));
}

void GameUILandCity::ButtonOpen() {
    if (GameUILandCity* w = instance()) w->Open();
    else eng::Log::Warning("no land-city window to open");
}

void GameUILandCity::Open() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<GameUILandCity> self(this);
        loader->AddDown(BACK, [self](const std::any&) {
            DownloadManager* l = DownloadManager::existing();
            // The download may finish after the window or its texture is gone, so both are checked
            // again here.
            if (!self || !self->texture || !l) return;
            std::any got = l->GetDownloadedTexture(BACK);
            if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) self->texture->SetMainTexture(*tex);
        });
    }
    CameraToggle(false);
    RootShow(true);
    const PlayerData* p = NetData::playerData.get();
    // Floor 0 stands for a run whose state is not held yet, so it is asked for. Any other floor is
    // drawn from PlayerData without a request.
    if (p && p->landCityFloor != 0) Draw();
    else AskInfo();
}

void GameUILandCity::AskInfo() {
    SendPackage(CM_LAND_CITY_INFO).Send(SM_LAND_CITY_INFO, eng::Handler(this, &GameUILandCity::Net28400_CallBack), true);
}

// Undoes Open: clears the background download, switches the camera toggle back, hides the window
// and releases the floor's model.
void GameUILandCity::ButtonClose() {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    CameraToggle(true);
    RootShow(false);
    ClearAvata();
}

void GameUILandCity::ButtonExit() {
    // During a battle the exit ends the battle rather than just hiding this window.
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
}

// Reads landCityCount from the player's vip row. A missing row or a value that is no number gives
// 0, and without player data row 0 is used.
int32_t GameUILandCity::RunsAllowed() {
    const PlayerData* p = NetData::playerData.get();
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::vipTemplate, p ? p->vip : 0, "landCityCount", false);
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

// Returns the index of the first toggle that is on, or 0 if none is. It counts from 0, while the
// fight request sends the difficulty from 1.
int32_t GameUILandCity::GetToggle() const {
    for (size_t i = 0; i < toggleList.size(); ++i)
        if (toggleList[i] && toggleList[i]->value()) return static_cast<int32_t>(i);
    return 0;
}

// ---- buffs and the fight

void GameUILandCity::ButtonSkill(eng::GameObject* cell) {
    PlayerData* p = NetData::playerData.get();
    if (!cell || !p) return;
    // Kept in a member because the reply handler applies the purchase to this id without reading
    // one from the reply.
    skillID = TableRead::TryInt(cell->name()).value_or(0);
    const int32_t* level = p->landCityBuffList.Find(skillID);
    std::optional<int32_t> cost = NextCost(level ? *level : 0);
    if (!cost) {
        DevozazTools::ShowHead(-41422, false);
        return;
    }
    // Both refusals come before the request: the first when the buff has no further price, this
    // one when the stars fall short of it.
    if (p->landCityStar < *cost) {
        DevozazTools::ShowHead(-20117, false);
        return;
    }
    SendPackage pkg(CM_LAND_CITY_BUFF);
    pkg.addInt(skillID);
    pkg.Send(SM_RIGHT, eng::Handler(this, &GameUILandCity::Net30001_18410CallBack), true);
}

void GameUILandCity::Net30001_18410CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_RIGHT, eng::Handler(this, &GameUILandCity::Net30001_18410CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    int32_t* level = p->landCityBuffList.Find(skillID);
    if (!level) return;
    // The price belongs to the old level, so it must be taken before the level rises. With costs 2
    // and 4, a buff at level 0 costs 2 stars and then stands at level 1.
    if (std::optional<int32_t> cost = NextCost(*level)) p->landCityStar -= *cost;
    *level += 1;
    Init();
}

void GameUILandCity::ButtonFight() {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // A run number equal to the allowance still passes: with 3 allowed, number 3 may fight and
    // number 4 is refused.
    if (RunsAllowed() < p->landCityNum) {
        DevozazTools::ShowHead(-20115, false);
        return;
    }
    for (const auto& [id, level] : p->landCityBuffList) {
        std::optional<int32_t> cost = NextCost(level);
        // One affordable buff is enough to ask, and the return keeps it to a single box. With a
        // price of 5, 20 stars bring up the question, while 19 go straight to the fight.
        if (cost && *cost <= p->landCityStar && p->landCityStar >= AskStars) {
            eng::Ref<GameUILandCity> self(this);
            GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-41269), [self](bool yes) {
                if (self) self->ButtonFightYes(yes);
            });
            return;
        }
    }
    Fight();
}

void GameUILandCity::ButtonFightYes(bool yes) {
    if (yes) Fight();
}

// Opens the team choice only. The request to the server is sent from FightChange_CallBack once a
// team has been picked.
void GameUILandCity::Fight() {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    eng::Ref<GameUILandCity> self(this);
    GameUIFightChange::ButtonOpen(
        BattleType::LandCity, p->unitNormal,
        [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
            if (self) self->FightChange_CallBack(newList, objs);
        },
        {});
}

void GameUILandCity::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // The chosen team becomes the player's normal team at once, before the server answers. The
    // copy stops at the shorter list, while the request below sends the whole of newList.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    // Toggle 2 is sent as difficulty 3. The battle itself is later started with the index from 0.
    const int32_t difficulty = GetToggle() + 1;
    SendPackage pkg(CM_LAND_CITY_FIGHT);
    pkg.addByte(static_cast<uint8_t>(difficulty));
    for (int32_t id : newList) pkg.addInt(id);
    pkg.addInt(p->unitPetNormal);
    pkg.Send(SM_RIGHT, eng::Handler(this, &GameUILandCity::Net30001_18402CallBack), true);
    eng::Analytics::LevelBegin("LandCity_" + std::to_string(p->landCityFloor) + "_" + std::to_string(difficulty));
}

void GameUILandCity::Net30001_18402CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_RIGHT, eng::Handler(this, &GameUILandCity::Net30001_18402CallBack));
    GameUIFightChange::ButtonClose();
    ButtonClose();
    const PlayerData* p = NetData::playerData.get();
    const int32_t floor = p ? p->landCityFloor : 0;
    // The next floor can be started from inside a finished battle. The result window and open
    // boxes are then closed first, and GoFightAgain replaces GoFight.
    if (GameData::gameState == GameState::Battle) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        GameUIMessageBox::CloseAll();
        BattleManager::GoFightAgain(floor, BattleType::LandCity, GetToggle(), nullptr);
    } else {
        BattleManager::GoFight(floor, BattleType::LandCity, GetToggle(), nullptr);
    }
    QuestControl::SetQuest(QuestionFinishType::LAND_CITY_COUNT);
}

// ---- sweeps and choices

void GameUILandCity::ButtonQuick() {
    // Tells the shared reply handler that this request is a sweep, whose stars are still to be
    // added. Net28400_CallBack sends the same request with the flag off.
    addLandCityStar = true;
    // The handler is bound without a window object, as it works on PlayerData and leaves the
    // redraw to Init.
    SendPackage(CM_LAND_CITY_REWARD).Send(SM_LAND_CITY_REWARD, eng::Handler(&GameUILandCity::Net28402_CallBack), true);
}

void GameUILandCity::Net28402_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_LAND_CITY_REWARD, eng::Handler(&GameUILandCity::Net28402_CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    std::vector<std::pair<int32_t, std::any>> choices;
    try {
        // Parsed into a local list first, so a refused body leaves the player's run untouched.
        choices = ReadChoices(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("land city reward choices refused, the run is as it was: ") + e.what());
        return;
    }
    const std::string level = "LandCity_" + std::to_string(player->landCityFloor) + "_3";
    eng::Analytics::LevelBegin(level);
    eng::Analytics::LevelCompleted(level);
    QuestControl::SetQuest(QuestionFinishType::LAND_CITY_COUNT);
    // A sweep turns 7 stars into 10. The flag is cleared at once so that a later reply, asked for
    // merely to show the choices, does not add them again.
    if (addLandCityStar) {
        player->landCityStar += SweepStars;
        addLandCityStar = false;
        QuestControl::SetQuest(QuestionFinishType::LAND_CITY_TARGET, {player->landCityFloor, SweepStars});
    }
    // State 1 makes Draw show the chooser, so it is set together with the choices before Init.
    player->landCityState = 1;
    player->landCityChooseReward = std::move(choices);
    Init();
}

// The cells are named by their index from 0, which is the byte sent.
void GameUILandCity::ButtonChoose(eng::GameObject* cell) {
    if (!cell) return;
    SendPackage pkg(CM_LAND_CITY_CHOOSE);
    pkg.addByte(static_cast<uint8_t>(TableRead::TryInt(cell->name()).value_or(0)));
    pkg.Send(SM_LAND_CITY_CHOOSE, eng::Handler(this, &GameUILandCity::Net28403_CallBack), true);
}

void GameUILandCity::Net28403_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_LAND_CITY_CHOOSE, eng::Handler(this, &GameUILandCity::Net28403_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    // Taking a reward finishes the floor: the state goes back to 0 and floor 4 becomes floor 5,
    // whatever the reward was.
    p->landCityState = 0;
    p->landCityFloor += 1;
    // The body is the kind, its payload and then the old star count. Each branch must consume
    // exactly its own payload, or landCityOldStar would be read from the wrong byte.
    const uint8_t kind = rp->getByte();
    if (kind == Stars) {
        p->landCityStar += rp->getByte();
    } else if (kind == Buff) {
        const int32_t id = rp->getInt();
        // The buff must already be in the player's list and below BuffCap to gain a level.
        // Otherwise the id is read and nothing changes.
        if (int32_t* level = p->landCityBuffList.Find(id); level && *level < BuffCap) *level += 1;
    } else if (kind == Resource || kind == Nothing) {
        auto reward = std::make_shared<RewardData>();
        reward->AnalysisAddDrop(*rp);
        MessageJumpPanel::ShowAward(reward, true);
    }
    p->landCityOldStar = rp->getByte();
    // The floor has already been raised, so this looks for the next one. With rows 1 to 10,
    // finishing floor 10 looks for row 11, finds none and goes to the box.
    if (XmlManager::GetRow(XmlType::dungeonTemplate, p->landCityFloor, false)) {
        Init();
    } else {
        // The last floor is done: its box opens unasked, and takes nothing locally (the price of a
        // box last offered was not agreed to for this one).
        reCost = 0;
        SendReset();
    }
    // With 3 or more old stars and a run within the allowance the sweep starts without a click.
    // Its choice comes back through this handler, so sweeps follow one another until the condition
    // fails.
    if (p->landCityNum <= RunsAllowed() && p->landCityOldStar >= 3) ButtonQuick();
}

// ---- the box

void GameUILandCity::ButtonGet() {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    const std::vector<int32_t> costs = TableRead::ConstantList(BoxCostRow);
    // The run number indexes the price list, and the last price holds for all later runs. With
    // prices 0, 10 and 20, run number 1 costs 10 and number 7 costs 20. An empty list makes the
    // box free.
    reCost = costs.empty() ? 0 : costs[std::min(static_cast<size_t>(std::max(p->landCityNum, 0)), costs.size() - 1)];
    eng::Ref<GameUILandCity> self(this);
    auto yes = [self](bool ok) {
        if (self) self->Reset(ok);
    };
    // A free box gets a plain question instead of the payment one. Either answer ends in Reset.
    if (reCost != 0)
        GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-20157), ResType::Money,
                                          reCost, yes);
    else
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-20157), yes);
}

void GameUILandCity::Reset(bool yes) {
    if (yes) SendReset();
}

// Asks the player nothing. reCost must be set beforehand, because the reply handler deducts it.
void GameUILandCity::SendReset() {
    SendPackage(CM_LAND_CITY_RESET).Send(SM_ITEM_RESULT, eng::Handler(this, &GameUILandCity::Net21003_CallBack), true);
}

void GameUILandCity::Net21003_CallBack(const eng::Objs&) {
    if (std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_RESULT, eng::Handler(this, &GameUILandCity::Net21003_CallBack)))
        ItemControl::NetGetItem(*rp, {});
    // The price is taken when the reply comes, not when the player agrees. For the box opened
    // after the last floor reCost is 0.
    DevozazTools::ChangeRes(ResType::Money, -reCost, true);
    if (boxAvata) {
        if (eng::GameObject* open = boxAvata->FindChild("Root2")) open->SetActive(true);
        if (eng::GameObject* fx = boxAvata->FindChild("Root2/Particle System")) fx->SetActive(true);
    }
    // The run's new state is not worked out here but requested again, and Net28400_CallBack stores
    // and draws it.
    AskInfo();
}

// Uses the same reply number as the box but its own handler, so no money is deducted and no box is
// shown opening.
void GameUILandCity::OnAutoReward() {
    SendPackage(CM_DUNGEONS_REWARD_ALL).Send(SM_ITEM_RESULT, eng::Handler(this, &GameUILandCity::OnAutoRewardBack), true);
}

void GameUILandCity::OnAutoRewardBack(const eng::Objs&) {
    if (std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_RESULT, eng::Handler(this, &GameUILandCity::OnAutoRewardBack)))
        ItemControl::NetGetItem(*rp, {});
    AskInfo();
}

// ---- the state

void GameUILandCity::Net28400_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_LAND_CITY_INFO, eng::Handler(this, &GameUILandCity::Net28400_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    try {
        // The initialisers of one declaration run from left to right, so the fields are read in
        // the order written: three bytes, then a short.
        const int32_t num = rp->getByte(), floor = rp->getByte(), oldStar = rp->getByte(), star = rp->getShort();
        const int32_t n = rp->CheckCount(rp->getByte(), 1);
        std::vector<int32_t> levels(static_cast<size_t>(n));
        for (int32_t& l : levels) l = rp->getByte();
        const int32_t state = rp->getByte();
        // All values are still in locals here, so a body that is too short leaves the stored run
        // as it was.
        if (rp->ReadPastBody()) throw FrameReadError("the state runs past the body");
        const std::vector<int32_t> ids = TableRead::ConstantList(BuffRow);
        if (levels.size() > ids.size())
            eng::Log::Warning("land city: " + std::to_string(levels.size() - ids.size()) + " buff levels beyond the buff list dropped");
        p->landCityNum = num;
        p->landCityFloor = floor;
        p->landCityOldStar = oldStar;
        p->landCityStar = star;
        p->landCityBuffList.clear();
        // Levels arrive without ids and are matched by position to the buff list. Ids 11 and 12
        // with levels 2, 0 and 5 store 11 at 2 and 12 at 0, and the third level is dropped.
        for (size_t i = 0; i < levels.size() && i < ids.size(); ++i) p->landCityBuffList.Set(ids[i], levels[i]);
        p->landCityState = state;
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("land city state refused, the run is as it was: ") + e.what());
        return;
    }
    // The state does not carry the choices, so they are requested separately. The flag is cleared
    // to keep sweep stars from being added, and Net28402_CallBack does the drawing.
    if (p->landCityState == 1) {
        addLandCityStar = false;
        SendPackage(CM_LAND_CITY_REWARD).Send(SM_LAND_CITY_REWARD, eng::Handler(&GameUILandCity::Net28402_CallBack), true);
        return;
    }
    Init();
}

// Can be called whether or not the window is open. When it is hidden, the changed data simply
// waits in PlayerData for the next Open.
void GameUILandCity::Init() {
    if (GameUILandCity* w = instance(); w && w->gameObject() && w->gameObject()->activeSelf()) w->Draw();
}

void GameUILandCity::Draw() {
    RefreshRes();
    if (rootInfo) rootInfo->SetActive(false);
    const PlayerData* p = NetData::playerData.get();
    // Without player data the state is -1, which matches neither branch and leaves the three views
    // as they are. It also means that p is set wherever state 2 is handled.
    const int32_t state = p ? p->landCityState : -1;
    auto show = [](const eng::Ref<eng::GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    if (state == 0 || state == 1) {
        show(root, true);
        show(rootGet, false);
        show(rootChoose, state == 1);
        if (state == 1) {
            if (chooseFloorLabel) chooseFloorLabel->SetText(DevozazTools::GetLanguage(-40876, {std::to_string(p->landCityFloor)}));
            RefreshChoose();
        }
        RefreshBuff();
        RefreshHaveNum();
        RefreshFloor();
        RefreshAvata();
        RefreshToggle();
    } else if (state == 2) {
        show(root, false);
        show(rootChoose, false);
        show(rootGet, true);
        InitBox();
        if (getFloorLabel) getFloorLabel->SetText(DevozazTools::GetLanguage(-40432, {std::to_string(p->landCityFloor)}));
    }
}

void GameUILandCity::RefreshAvata() {
    ClearAvata();
    PlayerData* p = NetData::playerData.get();
    if (!p || p->landCityFloor < 1 || !avataPostion) return;
    const int32_t floors = Floors();
    // The floor can stand one past the last row after the final floor. With 10 rows, floor 11 is
    // set back to 10 in PlayerData itself, not just for the display.
    if (p->landCityFloor > floors && floors > 0) p->landCityFloor = floors;
    std::optional<std::string_view> show = XmlManager::GetValue(XmlType::dungeonTemplate, p->landCityFloor, "show", false);
    if (!show) return;
    // The show value holds a model name and an optional scale: "name,1.5" gives scale 1.5, while
    // "name" alone or an unreadable number gives 1.
    const std::vector<std::string_view> parts = TableRead::Split(*show, ',');
    const float s = parts.size() > 1 ? TableRead::TryFloat(parts[1]).value_or(1.0f) : 1.0f;
    avataPostion->transform().SetLocalScale(eng::Vec3{s, s, s});
    const std::string model(parts.empty() ? std::string_view() : parts[0]);
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || model.empty()) return;
    eng::Ref<GameUILandCity> self(this);
    loader->AddDown(model, [self, model](const std::any&) {
        // Runs when the model has been loaded, by which time the window or the model's parent may
        // be gone or the template missing.
        if (!self || !self->avataPostion || !eng::Templates::Has(model)) return;
        self->avataPostion->transform().SetLocalEulerAngles(eng::Vec3{});
        eng::Ref<eng::GameObject> m = eng::Templates::Instantiate(model, self->avataPostion);
        if (!m) return;
        m->SetName(model);
        m->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
        m->transform().SetLocalPosition(eng::Vec3{});
        m->transform().SetLocalScale(eng::Vec3{240, 240, 240});
        DevozazToolsUi::SetLayer(m.Get(), 5);
        DevozazToolsUi::SetRenderQ(m.Get(), 8000);
    });
}

// Called before each new model and on closing, so that models do not pile up under avataPostion.
void GameUILandCity::ClearAvata() {
    if (avataPostion) DevozazToolsUi::ReleaseModels(avataPostion.Get());
}

} // namespace Devozaz
