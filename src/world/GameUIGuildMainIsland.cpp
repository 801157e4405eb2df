/*
 * Plays a battle of two sides on an island stage from server pushes. ListenFor arms a one-time
 * handler; the next SM_BATTLE push closes the map windows, builds the stage, places the camera and
 * opens the view, which reads that same push. Later SM_BATTLE pushes restart or end the battle,
 * SM_ROUND brings one round, and SM_NOTICTION can queue a team for the next round. For each side,
 * line holds the grid a round starts from and newLine the grid it ends with, and the animation
 * leads from one to the other. Leaving is a request; the view closes on its reply.
 */
#include "src/world/GameUIGuildMainIsland.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/battle/Battle.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/city/GameUIName.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/One_IslandPeople.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

// Side 0 is the left one; side 1, column 2, place 0 gives Island/Right/2/0. Slots are found by
// this path, so the stage's node names have to follow it.
std::string SlotPath(size_t side, int32_t x, int32_t y) {
    return std::string(side == 0 ? "Island/Left/" : "Island/Right/") + std::to_string(x) + "/" + std::to_string(y);
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (eng::ui::Label* label = l.Get()) label->SetText(t);
}

} // namespace

void GameUIGuildMainIsland::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIGuildMainIsland::Start() { RootShow(false); }

void GameUIGuildMainIsland::OnEnable() {
    // The view takes pushes only while it is enabled. RootShow in ShowUI enables it, so these
    // handlers are in place before the opening push is read there.
    if (NetWorkManager* net = NetWorkManager::instance()) {
        net->AddEvent(SM_ROUND, eng::Handler(this, &GameUIGuildMainIsland::Net24051_CallBack), false);
        net->AddEvent(SM_NOTICTION, eng::Handler(this, &GameUIGuildMainIsland::Net30000_CallBack), false);
        net->AddEvent(SM_BATTLE, eng::Handler(this, &GameUIGuildMainIsland::Net24050_CallBack), false);
    }
}

void GameUIGuildMainIsland::OnDisable() {
    if (NetWorkManager* net = NetWorkManager::existing()) {
        net->RemoveEvent(SM_ROUND, eng::Handler(this, &GameUIGuildMainIsland::Net24051_CallBack));
        net->RemoveEvent(SM_NOTICTION, eng::Handler(this, &GameUIGuildMainIsland::Net30000_CallBack));
        net->RemoveEvent(SM_BATTLE, eng::Handler(this, &GameUIGuildMainIsland::Net24050_CallBack));
    }
}

// ---- opening

void GameUIGuildMainIsland::Net24050_OpenCallBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_BATTLE, eng::Handler(this, &GameUIGuildMainIsland::Net24050_OpenCallBack));
    // The card that opened the view leaves with the sea map.
    if (GameUIIslandInfo* card = GameUIIslandInfo::instance(); card && GameUIIslandInfo::IsShow()) card->ButtonClose();
    if (GameUIIsland* map = GameUIIsland::instance()) map->ButtonClose();
    if (GameUIName* names = GameUIName::instance()) names->ButtonClose();
    if (RootMeetMain* hall = RootMeetMain::instance()) hall->ButtonClose();
    // The battle fills the screen: the main screen's buttons, which the hall's closing brings
    // back, stay hidden under it; the sea map opened on leaving takes the screen over again.
    if (const UIEntry* main = UIManager::FindWindow(UIManager::MAIN_PANEL); main && main->object) main->object->SetActive(false);
    if (!eng::GameObject::Find("Island")) BuildStage();
    PlaceCamera("Island/Site");
    ButtonOpen();
}

void GameUIGuildMainIsland::ListenFor(std::shared_ptr<IslandData> island) {
    GameUIGuildMainIsland* w = instance();
    NetWorkManager* net = NetWorkManager::instance();
    if (!w || !net) return;
    // Stored before the push arrives, because the side names, the end text and the leave request
    // read the island from here.
    w->data = std::move(island);
    net->AddEvent(SM_BATTLE, eng::Handler(w, &GameUIGuildMainIsland::Net24050_OpenCallBack), false);
}

void GameUIGuildMainIsland::StopListening() {
    GameUIGuildMainIsland* w = instance();
    if (NetWorkManager* net = NetWorkManager::existing(); w && net)
        net->RemoveEvent(SM_BATTLE, eng::Handler(w, &GameUIGuildMainIsland::Net24050_OpenCallBack));
}

void GameUIGuildMainIsland::PlaceCamera(const char* anchor) {
    eng::Camera* camera = eng::Camera::main();
    eng::Ref<eng::GameObject> site = eng::GameObject::Find(anchor);
    if (!camera || !site) {
        eng::Log::Warning(std::string("main island: no camera anchor ") + anchor);
        return;
    }
    eng::GameObject* c = camera->gameObject();
    // With the camera under the anchor and its local values reset, it takes over the anchor's
    // position and rotation. Opening uses Island/Site, leaving uses Terrain/Site.
    c->SetParent(site, false);
    c->transform().SetLocalScale({1, 1, 1});
    c->transform().SetLocalEulerAngles({});
    c->transform().SetLocalPosition({});
}

void GameUIGuildMainIsland::ButtonOpen() {
    if (!eng::GameObject::Find("Island")) BuildStage();
    ShowUI();
    if (!eng::GameObject::Find("Beach_S1")) {
        std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, ScenesRow, "value", true);
        // The third comma-separated piece of the constant names the beach scene. With fewer than
        // three pieces an error is logged and the battle goes on without the beach.
        const std::vector<std::string_view> parts = v ? TableRead::Split(*v, ',') : std::vector<std::string_view>{};
        if (parts.size() > 2) DownLoadFightScene(std::string(parts[2]));
        else eng::Log::Error("main island: constant row 26 names no beach");
    }
    if (GameUIGuildMainIslandMyTeam* t = islandMyTeam.Get()) t->ButtonClose();
    if (GameUIGuildMainIslandRecode* r = islandRecode.Get()) r->ButtonClose();
}

void GameUIGuildMainIsland::DownLoadFightScene(const std::string& level) {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    eng::Ref<GameUIGuildMainIsland> self(this);
    // The download may outlast the window, so the callback holds a Ref and checks it before
    // starting the routine.
    loader->AddDown(level, [self, level](const std::any&) {
        if (GameUIGuildMainIsland* w = self.Get()) w->StartRoutine(w->HandleFightScene(level), "HandleFightScene");
    });
}

eng::Routine GameUIGuildMainIsland::HandleFightScene(std::string level) {
    // A level has to be registered before it can be loaded by name, and this is done only once.
    // Additive loading keeps the current scene, with the island in it.
    if (!eng::Scenes::Has(level)) RegisterLevelScene(level);
    std::shared_ptr<eng::AsyncOperation> load = eng::SceneManager::LoadSceneAsync(level, eng::LoadMode::Additive);
    while (load && !load->isDone()) co_await eng::NextFrame();
    eng::Ref<eng::GameObject> beach = eng::GameObject::Find("Beach_S1");
    eng::Ref<eng::GameObject> island = eng::GameObject::Find("Island");
    // The stage moves to the beach, not the beach to the stage; the camera follows as a child of
    // the stage's anchor.
    if (beach && island) island->transform().SetPosition(beach->transform().position());
}

void GameUIGuildMainIsland::ShowUI() {
    RootShow(true);
    // Routines of an earlier battle would go on changing the countdown and the avatars of this
    // one.
    StopRoutine("PlayOver");
    StopRoutine("AutoTime");
    StopRoutine("PlayAnimtor");
    waitTime = leftNum = rightNum = 0;
    if (GameUIGuildMainIslandRecode* r = islandRecode.Get()) SetText(r->label, "");
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp || rp->protocolID != SM_BATTLE) {
        eng::Log::Warning("main island: opened without a 24050 to read");
        return;
    }
    // The push that opened the view is read here once; the push handler just registered skips it.
    openedBy = rp.get();
    // The frame number is kept with the address, because a later packet may be allocated at the
    // same address and must not be skipped.
    openedAt = eng::Time::frameCount();
    Read24050(*rp);
}

void GameUIGuildMainIsland::ButtonClose() {
    RootShow(false);
    DeleteAvata();
}

// ---- the pushes

void GameUIGuildMainIsland::Net24050_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    if (rp.get() == openedBy && eng::Time::frameCount() == openedAt) return;
    Read24050(*rp);
}

// Chooses the text by the winner: the player's own guild first, then 0, then another guild by
// name. The name comes from the island's own guild or from the guilds that joined; a winner found
// in neither leaves the name empty.
std::string GameUIGuildMainIsland::EndText(int32_t winner) const {
    if (winner == worldui::MyGuild()) return "[00FF00]" + DevozazTools::GetLanguage(-40857) + "[-]";
    if (winner == 0) return "[FF0000]" + DevozazTools::GetLanguage(-40858) + "[-]";
    std::string name;
    if (data && winner == data->guildID) name = data->guildName;
    else if (const auto* joined = data ? data->joinGuildInfo.Find(winner) : nullptr) name = joined->first;
    return DevozazTools::GetLanguage(-40859, {name});
}

void GameUIGuildMainIsland::Read24050(ReceiveParse& rp) {
    MainIslandStart start;
    try {
        // Read into a local first, so a frame that fails half way leaves the sides and their grids
        // as they were.
        start = ReadMainIslandStart(rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("main island: 24050 does not read and is skipped: ") + e.what());
        return;
    }
    // An end push keeps the sides of the battle, since WinOver sends its action to the teams on
    // their grids. The leave request waits for the message box.
    if (start.end) {
        eng::Ref<GameUIGuildMainIsland> self(this);
        GameUIMessageBox::ShowMessageBox(EndText(start.winner), [self] {
            if (self) self->ButtonExit();
        });
        StopRoutine("PlayOver");
        StartRoutine(PlayOver(), "PlayOver");
        Init();
        return;
    }
    list.clear();
    DeleteAvata();
    waitTime = start.waitTime;
    for (size_t k = 0; k < start.sides.size(); ++k) {
        (k == 0 ? leftNum : rightNum) = start.counts[k];
        list.push_back(std::make_shared<GuildMainIslandData>(std::move(start.sides[k])));
    }
    if (list.size() < 2) eng::Log::Warning("main island: 24050 with " + std::to_string(list.size()) + " sides; rounds need two");
    InitPosition();
    // Two countdowns at once would take two seconds off per second.
    StopRoutine("AutoTime");
    StartRoutine(AutoTime(), "AutoTime");
    Init();
}

void GameUIGuildMainIsland::Net30000_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp || rp->getShort() != ReviveCode) return;
    const int32_t guild = rp->getInt();
    const int32_t team = rp->getShort();
    // The team waits here until CopyOldData can give it a free place at the next round, while the
    // count of its side goes up at once.
    lifeList[guild].push_back(team);
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k]->guildID == guild) {
            ++(k == 0 ? leftNum : rightNum);
            RefreshNum();
            return;
        }
}

void GameUIGuildMainIsland::CopyOldData() {
    for (size_t k = 0; k < list.size() && k < 2; ++k) list[k]->line = list[k]->newLine;
    // y is the outer loop, so place 0 of all three columns is offered before place 1. With teams 7
    // and 9 waiting, and free places at column 1, place 0 and column 0, place 1, team 7 takes the
    // former and team 9 the latter.
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            for (size_t k = 0; k < list.size() && k < 2; ++k) {
                GuildMainIslandData::Slot& slot = list[k]->line[static_cast<size_t>(x)][static_cast<size_t>(y)];
                auto waiting = lifeList.find(list[k]->guildID);
                if (slot.first != 0 || waiting == lifeList.end() || waiting->second.empty()) continue;
                slot = {waiting->second.front(), 100};
                waiting->second.erase(waiting->second.begin());
            }
    lifeList.clear();
}

void GameUIGuildMainIsland::Net24051_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    MainIslandRound round;
    try {
        round = ReadMainIslandRound(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("main island: 24051 does not read and is skipped: ") + e.what());
        return;
    }
    // A round that arrives during the last animation cuts it off; otherwise the remaining steps
    // would play on the new grids.
    StopRoutine("PlayAnimtor");
    if (UIManager* ui = UIManager::instance()) ui->DoEvent(UIManager::MessageInfo::IslandAction);
    if (list.size() < 2) {
        eng::Log::Warning("main island: a round with fewer than two sides is not played");
        return;
    }
    // Has to come before the fights, which are located on line, and before newLine is overwritten
    // below, because it copies the old newLine.
    CopyOldData();
    // A column without a fight must not keep the last round's result.
    recode.fill({false, {0, false}});
    for (const MainIslandFight& f : round.fights) {
        std::shared_ptr<IslandPeopleData> left = list[0]->Find(f.left), right = list[1]->Find(f.right);
        std::shared_ptr<IslandPeopleData> winner = f.leftWon ? left : right, loser = f.leftWon ? right : left;
        if (winner) {
            ++winner->winNum;
            if (f.winnerLeaves) winner->isLife = false;
        }
        if (loser) loser->isLife = false;
        // The left team's column stands for the fight: if team 12 is at line[2][0] and wins,
        // recode[2] becomes true with the fight's value and leave flag. PlayAnimtor reads it by
        // the same column.
        const std::optional<std::array<int32_t, 2>> at = FindPosition(list[0]->line, f.left);
        if (!at) {
            eng::Log::Warning("main island: fight of team " + std::to_string(f.left) + " that is not on the left grid");
            continue;
        }
        recode[static_cast<size_t>((*at)[0])] = {f.leftWon, {f.value, f.winnerLeaves}};
    }
    // Only newLine changes here; line keeps the start of the round until the next CopyOldData,
    // because the animation still needs it.
    for (size_t k = 0; k < round.sides.size() && k < list.size(); ++k) {
        list[k]->newLine = round.sides[k].first;
        (k == 0 ? leftNum : rightNum) = round.sides[k].second;
    }
    if (GameUIGuildMainIslandMyTeam* t = islandMyTeam.Get(); t && t->gameObject()->activeSelf()) t->RefreshList();
    // This also ends AutoTime: at its next wake-up it counts 0 down to -1, finds that below 1 and
    // returns. RefreshTime shows nothing for either value.
    waitTime = 0;
    Init();
    StartRoutine(PlayAnimtor(), "PlayAnimtor");
}

// ---- the grids

std::shared_ptr<IslandPeopleData> GameUIGuildMainIsland::FindPlayerBase(const GuildMainIslandData& side, int32_t teamID) {
    return side.Find(teamID);
}

// Searches column by column and gives column and place, or nothing. 0 marks an empty place and
// would match the first one, so a caller that may hold 0 has to test for it first, as AddPosition
// does.
std::optional<std::array<int32_t, 2>> GameUIGuildMainIsland::FindPosition(const Grid& line, int32_t teamID) {
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
            if (line[static_cast<size_t>(x)][static_cast<size_t>(y)].first == teamID) return std::array<int32_t, 2>{x, y};
    return std::nullopt;
}

bool GameUIGuildMainIsland::isNull(const Grid& line) {
    for (const auto& l : line)
        for (const auto& s : l)
            if (s.first != 0) return false;
    return true;
}

// Puts the team on the first free place and tells whether there was one. It fills the three places
// of a column before the next column, unlike CopyOldData, which fills place 0 of each column
// first.
bool GameUIGuildMainIsland::isHaveOneNullAndSet(Grid& line, int32_t teamID) {
    for (auto& l : line)
        for (auto& s : l)
            if (s.first == 0) {
                s = {teamID, 100};
                return true;
            }
    return false;
}

void GameUIGuildMainIsland::SetAction(const GuildMainIslandData& gmd, int32_t oldX, int32_t oldY, IslandPeopleAction action,
                                      int32_t newX, int32_t newY) {
    // The team is looked up on line, the start grid. An empty place or a team without data sends
    // nothing, so callers may go over all nine places.
    const int32_t team = gmd.line[static_cast<size_t>(oldX)][static_cast<size_t>(oldY)].first;
    std::shared_ptr<IslandPeopleData> people = team == 0 ? nullptr : gmd.Find(team);
    if (!people) return;
    // std::any gives a value back only as the exact type stored, so a listener has to ask for the
    // shared pointer, the action and two int32_t. The coordinates are a target for Run; the other
    // actions pass 0, 0.
    if (UIManager* ui = UIManager::instance())
        ui->DoEvent(UIManager::MessageInfo::IslandAction, {std::any(people), std::any(action), std::any(newX), std::any(newY)});
}

void GameUIGuildMainIsland::InitPosition() {
    for (size_t k = 0; k < list.size(); ++k)
        for (int32_t x = 0; x < 3; ++x)
            for (int32_t y = 0; y < 3; ++y) {
                eng::Ref<eng::GameObject> node = eng::GameObject::Find(SlotPath(k, x, y));
                One_IslandPeople* slot = node ? node->GetComponent<One_IslandPeople>() : nullptr;
                if (!slot) continue;
                const int32_t team = list[k]->line[static_cast<size_t>(x)][static_cast<size_t>(y)].first;
                if (team == 0) slot->Init(nullptr);
                else if (std::shared_ptr<IslandPeopleData> people = list[k]->Find(team)) slot->Init(people);
            }
}

void GameUIGuildMainIsland::DeleteAvata() {
    auto clear = [](const std::string& path) {
        eng::Ref<eng::GameObject> node = eng::GameObject::Find(path);
        if (!node) return;
        // Goes from the last child down, since each detached child shifts the ones after it.
        // Detaching first empties the slot at once, whenever Destroy takes effect.
        for (int i = node->ChildCount() - 1; i >= 0; --i) {
            eng::GameObject* child = node->GetChild(i);
            child->SetParent(eng::Ref<eng::GameObject>(), false);
            eng::Object::Destroy(child);
        }
    };
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            clear(SlotPath(0, x, y));
            clear(SlotPath(1, x, y));
        }
        clear("Island/Left/" + std::to_string(x) + "/Out");
        clear("Island/Right/" + std::to_string(x) + "/Out");
    }
}

void GameUIGuildMainIsland::AddPosition(const GuildMainIslandData& side) {
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y) {
            const int32_t team = side.line[static_cast<size_t>(x)][static_cast<size_t>(y)].first;
            if (team == 0) continue;
            // Team 7 at column 1, place 1 in line and at column 1, place 0 in newLine gets Run
            // with 1, 0. A team that stays put, or is missing from newLine, gets no action.
            const std::optional<std::array<int32_t, 2>> to = FindPosition(side.newLine, team);
            if (to && ((*to)[0] != x || (*to)[1] != y)) SetAction(side, x, y, IslandPeopleAction::Run, (*to)[0], (*to)[1]);
        }
}

// ---- the routines

eng::Routine GameUIGuildMainIsland::AutoTime() {
    while (true) {
        // Shows the value before testing it, so the label is emptied at the end: a waitTime of 2
        // shows 2, then 1, then nothing after two seconds.
        RefreshTime();
        if (waitTime < 1) co_return;
        co_await eng::WaitSeconds(1.0f);
        --waitTime;
    }
}

eng::Routine GameUIGuildMainIsland::PlayAnimtor() {
    InitPosition();
    co_await eng::WaitSeconds(1.0f);
    // A column has a fight to show only when both sides have a team at place 0.
    auto bothFront = [this](int32_t x) {
        return list[0]->line[static_cast<size_t>(x)][0].first != 0 && list[1]->line[static_cast<size_t>(x)][0].first != 0;
    };
    // Two attacks of two seconds follow the first second, so the results show after 5 seconds and
    // the teams move to their new places after 7.
    for (int attack = 0; attack < 2; ++attack) {
        for (int32_t x = 0; x < 3; ++x)
            if (bothFront(x)) {
                SetAction(*list[0], x, 0, IslandPeopleAction::PK, 0, 0);
                SetAction(*list[1], x, 0, IslandPeopleAction::PK, 0, 0);
            }
        co_await eng::WaitSeconds(2.0f);
    }
    for (int32_t x = 0; x < 3; ++x) {
        if (!bothFront(x)) continue;
        const auto& [leftWon, rest] = recode[static_cast<size_t>(x)];
        const GuildMainIslandData& winner = leftWon ? *list[0] : *list[1];
        const GuildMainIslandData& loser = leftWon ? *list[1] : *list[0];
        SetAction(winner, x, 0, rest.second ? IslandPeopleAction::WinOut : IslandPeopleAction::Win, 0, 0);
        SetAction(loser, x, 0, IslandPeopleAction::FailOut, 0, 0);
    }
    co_await eng::WaitSeconds(2.0f);
    AddPosition(*list[0]);
    AddPosition(*list[1]);
}

eng::Routine GameUIGuildMainIsland::PlayOver() {
    WinOver();
    // The co_await below is what makes this function a routine; no step follows it.
    co_await eng::NextFrame();
}

void GameUIGuildMainIsland::WinOver() {
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
            for (size_t k = 0; k < list.size() && k < 2; ++k) SetAction(*list[k], x, y, IslandPeopleAction::Over, 0, 0);
}

// ---- buttons and labels

void GameUIGuildMainIsland::ButtonExit() {
    // Only asks to leave; the view stays until Net30001_CallBack gets the reply. Without an island
    // the id sent is 0.
    SendPackage pkg(CM_LEAVE);
    pkg.addInt(data ? data->id : 0);
    pkg.Send(SM_RIGHT, eng::Handler(this, &GameUIGuildMainIsland::Net30001_CallBack), true);
}

void GameUIGuildMainIsland::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_RIGHT, eng::Handler(this, &GameUIGuildMainIsland::Net30001_CallBack));
    // Undoes the opening: the view and its two panels close, the sea map, the names and the hall
    // come back, and the camera leaves the stage for the map's anchor.
    ButtonClose();
    if (GameUIGuildMainIslandMyTeam* t = islandMyTeam.Get()) t->ButtonClose();
    if (GameUIGuildMainIslandRecode* r = islandRecode.Get()) r->ButtonClose();
    GameUIIsland::ButtonOpen();
    if (GameUIName* names = GameUIName::instance()) names->ButtonOpen();
    if (RootMeetMain* hall = RootMeetMain::instance()) hall->gameObject()->SetActive(true);
    PlaceCamera("Terrain/Site");
}

void GameUIGuildMainIsland::ButtonRecode() {
    if (GameUIGuildMainIslandRecode* r = islandRecode.Get()) r->ButtonOpen();
}

void GameUIGuildMainIsland::ButtonMyTeam() {
    for (const auto& side : list)
        if (side->guildID == worldui::MyGuild()) {
            if (GameUIGuildMainIslandMyTeam* t = islandMyTeam.Get()) t->ButtonOpen(data, side);
            return;
        }
}

void GameUIGuildMainIsland::Init() {
    RefreshGuildName();
    RefreshNum();
    RefreshTime();
    RefreshButton();
}

// Guild 0 takes its name from the monster text of the island's row, other guilds from the island
// data. A guild found in neither place keeps the text already on its label instead of blanking it.
std::string GameUIGuildMainIsland::SideName(int32_t guild, const eng::Ref<eng::ui::Label>& keep) const {
    if (guild == 0) {
        const std::optional<std::string_view> id = XmlManager::GetValue(XmlType::guildIslandTemplate, data ? data->id : 0, "monster_i18n", false);
        return DevozazTools::GetLanguage(id ? TableRead::TryInt(*id).value_or(0) : 0);
    }
    if (data && guild == data->guildID) return data->guildName;
    if (const auto* joined = data ? data->joinGuildInfo.Find(guild) : nullptr) return joined->first;
    return keep ? keep->text() : std::string();
}

void GameUIGuildMainIsland::RefreshGuildName() {
    SetText(leftGuildName, list.empty() ? std::string() : SideName(list[0]->guildID, leftGuildName));
    SetText(rightGuildName, list.size() < 2 ? std::string() : SideName(list[1]->guildID, rightGuildName));
}

void GameUIGuildMainIsland::RefreshNum() {
    SetText(leftNumLabel, DevozazTools::GetLanguage(-40730, {ChatManger::color_strength + std::to_string(leftNum)}));
    SetText(rightNumLabel, DevozazTools::GetLanguage(-40730, {ChatManger::color_strength + std::to_string(rightNum)}));
}

// Values below 1 show as empty, which covers the -1 that AutoTime can leave behind.
void GameUIGuildMainIsland::RefreshTime() { SetText(timeLabel, waitTime < 1 ? std::string() : std::to_string(waitTime)); }

void GameUIGuildMainIsland::RefreshButton() {
    bool member = false;
    // The team button is shown only when the player's guild is one of the sides, the same test
    // ButtonMyTeam makes before it opens the list.
    for (const auto& side : list) member = member || side->guildID == worldui::MyGuild();
    if (buttonMyTeam) buttonMyTeam->SetActive(member);
}

} // namespace Devozaz
