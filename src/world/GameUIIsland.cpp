/*
 * Draws the sea map and keeps it in step with the server. Opening sends two requests: the
 * war-enter answer starts the background picture and fills ranking, log and icons, while the
 * island-teams answer updates the player's island records. Both lead to InitCity, which builds the
 * icons once and refreshes them on later calls. City data lives in the shared holder, and
 * GuildSmallCity::iFighting decides whether the head marker and the log appear.
 */
#include "src/world/GameUIIsland.h"

#include <any>
#include <memory>

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/config/XmlManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/battle/BattleManager.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/GameUIChat.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/GameUIMyIsland.h"
#include "src/world/GameUIShip.h"
#include "src/world/GuildSmallCity.h"
#include "src/world/One_Island.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

CityDataManager& Holder() { return *UserDataManager::Instance().mCityDataManager; }

using worldui::MyGuild;

constexpr size_t LiveLogCap = 50;

} // namespace

void GameUIIsland::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIIsland::Start() { RootShow(false); }

bool GameUIIsland::IsShow() {
    const GameUIIsland* w = instance();
    return w && w->gameObject()->activeSelf();
}

// Nothing is shown yet: the window appears in SetBack, after the war-enter answer and the picture
// load. The fire goes off first, so one left burning from the last visit doesn't show before the
// answer decides it.
void GameUIIsland::ButtonOpen() {
    GameUIIsland* w = instance();
    if (!w) {
        eng::Log::Warning("no sea map to open");
        return;
    }
    if (w->fireEffect) w->fireEffect->SetActive(false);
    SendPackage(CityDataManager::CM_CITY_WAR_ENTER)
        .Send(CityDataManager::SM_CITY_WAR_ENTER, eng::Handler(w, &GameUIIsland::Net29030_CallBack), true);
    w->AskIslandTeams();
}

// IfStartFight runs before the fire, the log and the icons, because all three read iFighting.
// SetBack may run later than the rest of this method, so the parts are filled whether or not the
// root is visible yet.
void GameUIIsland::Net29030_CallBack(const eng::Objs&) {
    CameraToggle(false);
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<GameUIIsland> self(this);
        loader->AddDown(BACK, [self](const std::any&) {
            if (GameUIIsland* w = self.Get()) w->SetBack();
        });
    } else {
        SetBack();
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    GuildSmallCity::IfStartFight();
    if (fireEffect) fireEffect->SetActive(GuildSmallCity::iFighting);
    SetUserInfo();
    InitChat();
    InitCity();
    if (GameUIChat* chat = GameUIChat::instance()) chat->AutoSetDepth(true);
}

// A picture that fails to come still shows the map, without it.
void GameUIIsland::SetBack() {
    GuildSmallCity::IfStartFight();
    worldui::ShowBack(back.Get(), BACK, "the sea map");
    RootShow(true);
}

void GameUIIsland::SetUserInfo() {
    worldui::ShowRanking(Holder().mCityPlayerScoreList, &CityPlayerScore::tScore, infoPrefab.Get(), infoGrid.Get(), infoObjList);
}

// Icons are made only while cityDic is empty; later calls just hand the current city records to
// them. A call before the city list has arrived makes none, which lets the next call build them.
// Scores and head marker come last because they need the icons.
void GameUIIsland::InitCity() {
    const std::vector<City>& cities = Holder().mCityList;
    if (cityDic.empty() && !cities.empty()) {
        for (const City& c : cities) {
            // A missing or unreadable showType becomes -1 and matches no template: 1 picks one1,
            // while 3 or -1 leaves a warning and no icon for that city.
            const int32_t type = eng::ParseInt(XmlManager::GetValue(XmlType::cityTemplate, c.tCityTemplateId, "showType", false).value_or("")).value_or(-1);
            eng::GameObject* tpl = type == 0 ? one0.Get() : type == 1 ? one1.Get() : type == 2 ? one2.Get() : nullptr;
            if (!tpl) {
                eng::Log::Warning("city " + std::to_string(c.tCityTemplateId) + " has no icon of showType " + std::to_string(type));
                continue;
            }
            eng::Ref<eng::GameObject> made = DevozazToolsUi::cloneGameObject(tpl, parent.Get(), true);
            if (!made) continue;
            made->SetName(std::to_string(c.tCityTemplateId));
            cityDic[c.tCityTemplateId] = eng::Ref<One_Island>(made->GetComponent<One_Island>());
        }
    }
    for (const City& c : cities)
        if (One_Island* icon = Icon(c.tCityTemplateId)) icon->Init(c);
    SendCityScore();
    ResetMyHead();
}

One_Island* GameUIIsland::Icon(int32_t cityId) const {
    auto it = cityDic.find(cityId);
    return it == cityDic.end() ? nullptr : it->second.Get();
}

// The icons are asked, not the holder's list, so the answer is false until InitCity has built
// them.
bool GameUIIsland::HasReward() const {
    for (const auto& [id, icon] : cityDic)
        if (icon && icon->city.tRed) return true;
    return false;
}

void GameUIIsland::SendCityScore() {
    if (!GuildSmallCity::iFighting) return;
    for (const auto& [id, icon] : cityDic) {
        One_Island* i = icon.Get();
        eng::GameObject* jifen = i ? i->gameObject()->FindChild("jifen") : nullptr;
        auto* l = jifen ? jifen->GetComponent<eng::ui::Label>() : nullptr;
        if (!l) continue;
        // A score of 0 gives an empty label; 250 gives the language text filled with 250.
        l->SetText(i->city.tScore < 1 ? std::string() : DevozazTools::GetLanguage(-41462, {i->city.tScore}));
    }
}

void GameUIIsland::ResetMyHead() {
    if (!myHead) return;
    const CityDataManager& h = Holder();
    if (!GuildSmallCity::iFighting) {
        myHead->SetActive(false);
        return;
    }
    if (const PlayerData* p = NetData::playerData.get(); p && myHeadSprite) myHeadSprite->SetSpriteName(p->icon);
    // The city defended now wins over the one defended last. With tDefendCityId 0 and
    // tLastDefendCityId 7 the marker stands on city 7 with myHeadBlack on; with 4 and 7 it stands
    // on city 4 with myHeadBlack off.
    const int32_t city = h.tDefendCityId != 0 ? h.tDefendCityId : h.tLastDefendCityId;
    One_Island* icon = city != 0 ? Icon(city) : nullptr;
    if (!icon) {
        if (city != 0) eng::Log::Warning("the head marker's city " + std::to_string(city) + " has no icon");
        myHead->SetActive(false);
        return;
    }
    myHead->SetActive(true);
    if (myHeadBlack) myHeadBlack->SetActive(h.tDefendCityId == 0);
    myHead->transform().SetLocalPosition(icon->gameObject()->transform().localPosition());
}

// ---- the battle-record log

void GameUIIsland::InitChat() {
    // Each opening starts with the log window closed and, during the fighting, its text rebuilt
    // from the holder's records. The live handler is registered only then.
    CloseChat();
    if (!GuildSmallCity::iFighting) {
        if (chatBtn) chatBtn->SetActive(false);
        return;
    }
    if (NetWorkManager* net = NetWorkManager::instance())
        net->AddEvent(CityDataManager::SM_CITY_BATTLE_RECORD_ADD, eng::Handler(this, &GameUIIsland::AddNewChat), false);
    if (chatBtn) chatBtn->SetActive(true);
    chatString.clear();
    for (const CityWarBattleRecord& r : Holder().mCityWarBattleRecordList) {
        chatString += r.Text() + "\n\n";
        chatId = std::max(chatId, r.tId);
    }
    if (chatLabel) chatLabel->SetText(chatString);
    ResetChatPos();
    SetOneChat();
}

// The ticker finds its two lines by id, not by position: with chatId 9 it looks for record 8, then
// 9, so the older stands above. An id missing from the list leaves its line out.
void GameUIIsland::SetOneChat() {
    std::string text;
    const std::vector<CityWarBattleRecord>& list = Holder().mCityWarBattleRecordList;
    for (int32_t j = 1; j >= 0; --j)
        for (const CityWarBattleRecord& r : list)
            if (r.tId == chatId - j) {
                text += r.Text() + "\n\n";
                break;
            }
    if (oneChatLabel) oneChatLabel->SetText(text);
}

// The record is read whole into a local before list, text or chatId change, so a broken frame is
// logged and leaves the log as it was.
void GameUIIsland::AddNewChat(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    CityWarBattleRecord r;
    try {
        r = CityDataManager::ReadBattleRecord(*rp);
        if (rp->ReadPastBody()) throw FrameReadError("the record runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("message 29042: ") + e.what());
        return;
    }
    std::vector<CityWarBattleRecord>& list = Holder().mCityWarBattleRecordList;
    if (list.size() > LiveLogCap) list.erase(list.begin());
    list.push_back(r);
    chatString += r.Text() + "\n\n";
    chatId = r.tId;
    if (chatLabel) chatLabel->SetText(chatString);
    ResetChatPos();
    SetOneChat();
}

void GameUIIsland::ResetChatPos() {
    if (!chatLabel) return;
    const float h = chatLabel->printedSize().y;
    eng::Transform& t = chatLabel->gameObject()->transform();
    if (h <= static_cast<float>(maxChatH)) {
        t.SetLocalPosition({topPos.x, topPos.y, 0});
        return;
    }
    // The label is raised by what it exceeds maxChatH: a height of 500 gives y = 500 + 100 - 436 =
    // 164, which is 64 above topPos.y.
    t.SetLocalPosition({topPos.x, h + topPos.y - static_cast<float>(maxChatH), 0});
    // Only a reader already at the end is taken along to the new end; one who has scrolled back to
    // 0.5 is not.
    if (scrollBar && scrollBar->value() > 0.98f) {
        if (scroll) scroll->ResetPosition();
        scrollBar->SetValue(1);
    }
}

void GameUIIsland::ShowChat() {
    if (chatObj) chatObj->SetActive(true);
}

void GameUIIsland::CloseChat() {
    if (chatObj) chatObj->SetActive(false);
}

// ---- the island teams

void GameUIIsland::Net24042_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ISLAND_TEAMS, eng::Handler(this, &GameUIIsland::Net24042_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    std::vector<int32_t> added;
    try {
        added = island::ReadTeams(*rp, *p);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("message 24042: ") + e.what());
        return;
    }
    // The ids in added still need their details. The map is redrawn at once with what is known,
    // and AskIslands refreshes the player's island window again when it is through.
    if (!added.empty()) StartRoutine(AskIslands(eng::Ref<GameUIIsland>(this), std::move(added)));
    InitCity();
    if (GameUIMyIsland::IsShow())
        if (GameUIMyIsland* my = GameUIMyIsland::instance()) my->Net24043_CallBack();
}

// The islands the player's teams stand on learn their owner from their own 24044, one after another;
// the first the player's guild owns stands for the guild's island from then on.
eng::Routine GameUIIsland::AskIslands(eng::Ref<GameUIIsland> self, std::vector<int32_t> ids) {
    // The ids and the window Ref are parameters by value, so they live in the routine's own frame
    // across the waits; a reference to the caller's vector would dangle.
    for (int32_t id : ids) {
        SendPackage p(GameUIIslandInfo::CM_ISLAND_INFO);
        p.addInt(id);
        RequestResult r = co_await p.Request(GameUIIslandInfo::SM_ISLAND_INFO, false);
        // Player and island are looked up again after each answer, since either may have been
        // replaced during the wait. A lost answer or a broken frame skips that island only.
        PlayerData* player = NetData::playerData.get();
        std::shared_ptr<IslandData>* data = player ? player->islandList.Find(id) : nullptr;
        if (!r.answered() || !data || !*data) continue;
        try {
            island::ReadInfo(*r.frame, **data);
        } catch (const FrameReadError& e) {
            eng::Log::Error("message 24044 of island " + std::to_string(id) + ": " + e.what());
            continue;
        }
        // The guild's own island becomes the guild-island record, while that names none.
        if ((*data)->guildID != 0 && (*data)->guildID == MyGuild() && (!player->guildIsland || player->guildIsland->id == 0))
            player->guildIsland = *data;
    }
    if (self && GameUIMyIsland::IsShow())
        if (GameUIMyIsland* my = GameUIMyIsland::instance()) my->Net24043_CallBack();
}

void GameUIIsland::AskIslandTeams() {
    SendPackage(CM_ISLAND_TEAMS).Send(SM_ISLAND_TEAMS, eng::Handler(this, &GameUIIsland::Net24042_CallBack), false);
}

// ---- buttons

void GameUIIsland::InfoTween() {
    if (!infoObj) return;
    // ClickInfoBtn flips infoBtnOut first, so the flag already names the side to slide to: true
    // moves the panel to local x 0, false to 360.
    eng::Tween::MoveTo(infoObj.Get(), infoBtnOut ? eng::Vec3{0, 0, 0} : eng::Vec3{360, 0, 0}, 0.5f).Local().Ease(eng::EaseType::OutExpo);
}

void GameUIIsland::ClickInfoBtn() {
    infoBtnOut = !infoBtnOut;
    InfoTween();
}

void GameUIIsland::OpenWhy() { GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41455), DevozazTools::GetLanguage(-41454), {}); }

void GameUIIsland::ButtonGuildIsland() {
    if (const PlayerData* p = NetData::playerData.get()) GameUIIslandInfo::ButtonOpen(p->guildIsland);
}

void GameUIIsland::ButtonShip() { GameUIShip::ButtonOpen(); }

void GameUIIsland::ButtonMyIsland() { GameUIMyIsland::ButtonOpen(); }

// The handler removed here must name the same message and method as in InitChat, or battle records
// would still reach the closed map. RootMeetMain opens only outside the Battle state.
void GameUIIsland::ButtonClose() {
    if (GameUIChat* chat = GameUIChat::instance()) chat->AutoSetDepth(false);
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(CityDataManager::SM_CITY_BATTLE_RECORD_ADD, eng::Handler(this, &GameUIIsland::AddNewChat));
    SendPackage(CityDataManager::CM_CITY_WAR_EXIT).Send();
    CameraToggle(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    if (GameData::gameState != GameState::Battle) RootMeetMain::ButtonOpen();
}

void GameUIIsland::ButtonExit() {
    // ButtonClose runs while gameState still says Battle, so it leaves RootMeetMain closed;
    // BattleEnd comes after.
    ButtonClose();
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
}

void GameUIIsland::ClearData() {
    // A label may already be gone, so each Ref is asked before its object is destroyed.
    for (const eng::Ref<eng::ui::Label>& l : infoObjList)
        if (eng::ui::Label* label = l.Get()) eng::Object::Destroy(label->gameObject());
    infoObjList.clear();
}

} // namespace Devozaz
