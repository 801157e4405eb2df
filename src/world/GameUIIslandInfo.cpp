/*
 * Shows one island's card with one of two faces: the owner's, with stored resources, or the
 * challenger's, with defenders, yield, reward and declared guilds. Opening keeps a shared pointer
 * to the island's record, asks for its details and registers with the clock, which may ask again;
 * a good answer is read into that record and Init picks the face. Fixed figures come from the
 * island's table row, changing ones from the record. Declaring goes from ButtonJoin through a pay
 * box to a request, and is charged on the acknowledgement.
 */
#include "src/world/GameUIIslandInfo.h"

#include <any>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIIslandFightList.h"
#include "src/world/GameUIMyIsland.h"
#include "src/world/GameUIGuildMainIsland.h"
#include "src/world/GameUIShipHome.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::MyGuild;

std::optional<Row> IslandRow(int32_t id) { return XmlManager::GetRow(XmlType::guildIslandTemplate, id, false); }

// The island's name in the colour of its grade.
std::string ColouredName(const std::optional<Row>& row) {
    // QualityType lies one above the table's grade: showType 2 takes the colour of QualityType 3.
    const int32_t grade = TableRead::IntOr(row, "showType", 0);
    return DevozazTools::GetQualityColor(static_cast<QualityType>(grade + 1)) +
           DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0));
}

// The "resource" column's type|amount pieces as numbers (a piece that is none reads 0).
std::vector<int32_t> ResourcePieces(const std::optional<Row>& row) {
    std::vector<int32_t> out;
    std::optional<std::string_view> cell = TableRead::Cell(row, "resource");
    if (!cell || cell->empty()) return out;
    // An unreadable piece keeps its place, so type and amount stay paired: 3|50|x|20 gives 3, 50,
    // 0, 20.
    for (std::string_view piece : TableRead::Split(*cell, '|')) out.push_back(TableRead::TryInt(piece).value_or(0));
    return out;
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (eng::ui::Label* label = l.Get()) label->SetText(text);
}

void Shown(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

} // namespace

void GameUIIslandInfo::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
    if (rootSave)
        if (eng::GameObject* b = rootSave->FindChild("ButtonIsland")) b->SetActive(true);
}

void GameUIIslandInfo::Start() { RootShow(false); }

bool GameUIIslandInfo::IsShow() {
    const GameUIIslandInfo* w = instance();
    return w && w->gameObject()->activeSelf();
}

void GameUIIslandInfo::ButtonOpen() {
    const PlayerData* p = NetData::playerData.get();
    ButtonOpen(p ? p->guildIsland : nullptr);
}

void GameUIIslandInfo::ButtonOpen(std::shared_ptr<IslandData> island) {
    GameUIIslandInfo* w = instance();
    if (!w || !island) {
        eng::Log::Warning("no island card to open");
        return;
    }
    // data is set first because SendInfo and ListenFor use it. The card's fields aren't filled
    // here; they wait for the 24044 answer, whose handler calls Init.
    w->data = std::move(island);
    w->RootShow(true);
    w->RefreshBg();
    if (GameUIMyIsland::IsShow())
        if (GameUIMyIsland* my = GameUIMyIsland::instance()) my->ButtonClose();
    w->SendInfo();
    GameUIGuildMainIsland::ListenFor(w->data);
    if (TimeManager* clock = TimeManager::instance())
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(w, &GameUIIslandInfo::UpdateIslandInfo), false);
}

void GameUIIslandInfo::SendInfo() {
    if (!data) return;
    SendPackage p(CM_ISLAND_INFO);
    p.addInt(data->id);
    p.Send(SM_ISLAND_INFO, eng::Handler(this, &GameUIIslandInfo::Net24044_CallBack), true);
}

void GameUIIslandInfo::UpdateIslandInfo(const eng::Objs&) {
    TimeManager* clock = TimeManager::existing();
    if (!clock || !data || !gameObject()->activeSelf()) return;
    // A nowTime of 1230 leaves 30, then 0, and asks again; 1234 leaves 34, then 4, and doesn't.
    if (clock->nowTime() % 60 % 10 == 0) SendInfo();
}

void GameUIIslandInfo::Net24044_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ISLAND_INFO, eng::Handler(this, &GameUIIslandInfo::Net24044_CallBack));
    if (!rp || !data) return;
    try {
        // The answer goes straight into the record, which is shared with whoever opened the card,
        // so the new figures show there too. After a failed read the card isn't redrawn.
        island::ReadInfo(*rp, *data);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("message 24044: ") + e.what());
        return;
    }
    Init();
}

void GameUIIslandInfo::RefreshBg() {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    eng::Ref<GameUIIslandInfo> self(this);
    loader->AddDown(BACK, [self](const std::any&) {
        if (GameUIIslandInfo* w = self.Get()) worldui::ShowBack(w->texture.Get(), BACK, "the island card");
    });
}

// RemoveEvent must name the same event and method as AddEvent in ButtonOpen, or the clock would go
// on calling the closed card. data is kept after closing.
void GameUIIslandInfo::ButtonClose() {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    RootShow(false);
    GameUIGuildMainIsland::StopListening();
    if (TimeManager* clock = TimeManager::existing())
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(this, &GameUIIslandInfo::UpdateIslandInfo));
}

void GameUIIslandInfo::Init() {
    if (!data) return;
    // A record with id 0 names no island; it gets the owner's face, as does an island of the
    // player's guild.
    const bool owner = data->id == 0 || data->guildID == MyGuild();
    if (rootSave) rootSave->SetActive(owner);
    if (rootFight) rootFight->SetActive(!owner);
    if (owner) InitSave();
    else InitFight();
}

void GameUIIslandInfo::InitSave() {
    const std::optional<Row> row = IslandRow(data->id);
    SetText(saveIslandName, ColouredName(row));
    SetText(saveGuildName, "[00FF00]" + data->guildName + "[-]");
    const int32_t fix = TableRead::IntOr(row, "fixNum", 0);
    // The figure turns red when the MeetZiJin held is below it: 80 against 100 is red, 100 against
    // 100 green.
    SetText(saveFixNum, (DevozazTools::GetRes(ResType::MeetZiJin) < fix ? "[FF0000]" : "[00FF00]") + std::to_string(fix));
    // A cell is its icon and its figure.
    for (size_t k = 0; k < ResCells; ++k) {
        Shown(saveResSprite[k].Get(), false);
        Shown(saveResLabel[k].Get(), false);
    }
    const std::vector<int32_t> pieces = ResourcePieces(row);
    const int32_t maxValue = TableRead::IntOr(row, "maxValue", 0);
    // Both halves of a pair must be there, so an odd last piece is ignored: five pieces fill at
    // most two cells.
    for (size_t k = 0; k < ResCells && 2 * k + 1 < pieces.size(); ++k) {
        const auto type = static_cast<ResType>(pieces[2 * k]);
        if (eng::ui::Sprite* s = saveResSprite[k].Get()) {
            s->gameObject()->SetActive(true);
            s->SetSpriteName(DevozazTools::GetResString(type));
        }
        Shown(saveResLabel[k].Get(), true);
        auto held = data->res.find(type);
        if (held == data->res.end()) continue;
        // The figure reads held/limit, the limit being the table amount times maxValue: 120 held,
        // with 50 and 8, gives 120/400. The product is made in 64 bits, so two large ints can't
        // overflow it.
        SetText(saveResLabel[k], (held->second < 1 ? "[FF0000]" : "[00FF00]") + std::to_string(held->second) + "[-]/" +
                                     std::to_string(static_cast<int64_t>(pieces[2 * k + 1]) * maxValue));
    }
    if (buttonSave) buttonSave->SetIsEnabled(data->id == 0 || data->guildID == MyGuild());
}

void GameUIIslandInfo::InitFight() {
    const std::optional<Row> row = IslandRow(data->id);
    SetText(fightIslandName, ColouredName(row) + "[-]");
    SetText(fightGuildName, data->guildID != 0 ? data->guildName : DevozazTools::GetLanguage(TableRead::IntOr(row, "monster_i18n", 0)));
    // A guild's island has its team count in the record; with guildID 0 it comes from the monster
    // pack's position text, counted by '@', or is 0 when that text is missing or empty.
    int32_t teams = data->defaultNum;
    if (data->guildID == 0) {
        const int32_t pack = TableRead::IntOr(row, "monsterPack", 0);
        const std::optional<std::string_view> position = XmlManager::GetValue(XmlType::fightPositionTemplate, pack, "position", false);
        teams = position && !position->empty() ? static_cast<int32_t>(TableRead::Count(*position, '@')) : 0;
    }
    SetText(fightTeamNum, DevozazTools::GetLanguage(-40852, {teams}));
    const std::optional<std::string_view> resource = TableRead::Cell(row, "resource");
    const std::vector<std::string_view> pieces =
        resource && !resource->empty() ? TableRead::Split(*resource, '|') : std::vector<std::string_view>();
    for (size_t k = 0; k < YieldCells; ++k) {
        // A cell without a full pair is emptied, since it may still hold the last island's
        // figures. The amount is shown as the table's own text; only the type is turned into a
        // number.
        const bool has = pieces.size() > 2 * k + 1;
        Shown(fightResSprite[k].Get(), has);
        if (has)
            if (eng::ui::Sprite* s = fightResSprite[k].Get())
                s->SetSpriteName(DevozazTools::GetResString(static_cast<ResType>(TableRead::TryInt(pieces[2 * k]).value_or(0))));
        SetText(fightResLabel[k], has ? std::string(pieces[2 * k + 1]) : std::string());
    }
    InitFightReward();
    InitJoinGuilds();
    const PlayerData* p = NetData::playerData.get();
    const MeetPlayerItemData* boss = p && p->meetData ? p->meetData->getBoss() : nullptr;
    Shown(buttonFightJoin.Get(), true);
    // The button works only for the guild's boss, and only while the guild has no declared island.
    // boss is non-null only when p is, so p can be read after that test.
    if (buttonFightJoin) buttonFightJoin->SetIsEnabled(boss && boss->playerId == p->id && !IsHaveTarget());
    Shown(buttonFightDefalut.Get(), false);
    Shown(buttonFightFight.Get(), false);
}

void GameUIIslandInfo::InitFightReward() {
    RewardData rd;
    const int32_t drop = TableRead::IntOr(IslandRow(data->id), "reward", 0);
    if (drop != 0) rd.AnalysisDrop(drop);
    std::array<One_Item*, RewardCells> cells{};
    size_t n = 0;
    // Null Refs are left out and the rest moved together, so SetRewardItem and the loop below get
    // n usable cells without gaps. With drop 0 they still get the empty reward.
    for (const auto& c : fightRewardList)
        if (c) cells[n++] = c.Get();
    rd.SetRewardItem<One_Item>(false, std::span<One_Item* const>(cells.data(), n));
    // The row shows the pieces and their counts; their names would run into each other.
    for (size_t k = 0; k < n; ++k)
        if (eng::ui::Label* name = cells[k]->nameLabel.Get()) name->gameObject()->SetActive(false);
}

void GameUIIslandInfo::InitJoinGuilds() {
    size_t i = 0;
    for (const auto& [id, guild] : data->joinGuildInfo) {
        // i runs on into the second loop: with two guilds rows 0 and 1 are shown, and the later
        // rows are hidden through the parent of their name label. Guilds past JoinCells aren't
        // listed.
        if (i >= JoinCells) break;
        if (eng::ui::Label* name = fightJoinGuildName[i].Get()) {
            if (eng::GameObject* parent = name->gameObject()->parent()) parent->SetActive(true);
            name->SetText(guild.first);
        }
        SetText(fightJoinGuildNum[i], DevozazTools::GetLanguage(-40852, {guild.second}));
        ++i;
    }
    for (; i < JoinCells; ++i)
        if (eng::ui::Label* name = fightJoinGuildName[i].Get())
            if (eng::GameObject* parent = name->gameObject()->parent()) parent->SetActive(false);
}

bool GameUIIslandInfo::IsHaveTarget() {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return false;
    const int32_t guild = MyGuild();
    // One island with the player's guild in its joinGuildInfo is enough. InitFight disables the
    // join button by this answer.
    for (const auto& [id, island] : p->islandList)
        if (island && island->joinGuildInfo.Contains(guild)) return true;
    return false;
}

// ---- buttons

void GameUIIslandInfo::ButtonSave() {
    if (!data) return;
    // At least one stored amount must reach 1; otherwise a message shows and the card stays open.
    bool any = false;
    for (const auto& [type, amount] : data->res)
        if (amount >= 1) any = true;
    if (!any) {
        DevozazTools::ShowHead(-40854, false);
        return;
    }
    std::shared_ptr<IslandData> island = data;
    ButtonClose();
    GameUIShipHome::ButtonOpen(island);
}

std::pair<ResType, int32_t> GameUIIslandInfo::DeclarePrice() const {
    // Asking, checking and charging all take the price from here, so they agree on resource and
    // amount. Without an island it looks up row 0.
    const std::optional<Row> row = IslandRow(data ? data->id : 0);
    return {static_cast<ResType>(TableRead::IntOr(row, "declare_resource", 0)), TableRead::IntOr(row, "declareResourceCount", 0)};
}

void GameUIIslandInfo::ButtonJoin() {
    if (!data) return;
    const auto [type, amount] = DeclarePrice();
    // The name is read back from the label, colour codes included, so it is the one InitFight last
    // wrote.
    const std::string name = fightIslandName ? fightIslandName->text() : std::string();
    eng::Ref<GameUIIslandInfo> self(this);
    GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(-40724), DevozazTools::GetLanguage(-40855, {name}), type, amount,
                                      [self](bool yes) {
                                          if (GameUIIslandInfo* w = self.Get()) w->ButtonJoin_CallBack(yes);
                                      });
}

void GameUIIslandInfo::ButtonJoin_CallBack(bool yes) {
    if (!yes || !data) return;
    // Funds may change while the box is open, so they are tested when the player says yes; if they
    // fall short, a message names the resource and nothing is sent.
    const auto [type, amount] = DeclarePrice();
    if (DevozazTools::GetRes(type) < amount) {
        DevozazTools::ShowHead(-20123, false, {DevozazTools::GetResLanguage(type)});
        return;
    }
    SendPackage p(CM_ISLAND_DECLARE);
    p.addInt(data->id);
    p.Send(SM_ACK, eng::Handler(this, &GameUIIslandInfo::Net30001_14040CallBack), true);
}

void GameUIIslandInfo::Net30001_14040CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(this, &GameUIIslandInfo::Net30001_14040CallBack));
    if (!data) return;
    const auto [type, amount] = DeclarePrice();
    // The price leaves the local store only now, after the acknowledgement, and the declaration is
    // recorded before Init and the map redraw.
    DevozazTools::ChangeRes(type, -amount, false);
    const PlayerData* p = NetData::playerData.get();
    island::Declared(*data, MyGuild(), p && p->meetData ? p->meetData->name.value_or("") : std::string());
    Init();
    if (GameUIIsland* map = GameUIIsland::instance()) map->InitCity();
}

void GameUIIslandInfo::ButtonFight() {
    if (data) GameUIIslandFightList::ButtonOpen(data, false);
}

void GameUIIslandInfo::ButtonHelp() { GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40856), DevozazTools::GetLanguage(-40121), {}); }

} // namespace Devozaz
