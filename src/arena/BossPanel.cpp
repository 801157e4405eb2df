/*
 * Runs the world boss in the city: its open hours, the server's information about it and its model
 * on the map. Init reads the hours, and BossCheck, called on entering the city and by the minute
 * event, either asks the server or removes the boss. The reply goes through Refresh_BossInfo to
 * CreateBoss, which places the character and requests the model, and CreateMod puts the model up
 * once it is loaded. The state is static, so this works without an open window; bossModel, GetInfo
 * and indexTime together tell whether a step still applies.
 */
#include "src/arena/BossPanel.h"

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/main/city/MainCity.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

// Rides on the boss model, so that the boss counts as gone however the model goes: returned by
// the check, or destroyed with the city map when the player leaves the city.
class BossModel : public eng::Component {
protected:
    void OnDestroy() override {
        // The comparison keeps a model that no longer stands for the boss from changing the flag:
        // RemoveBoss clears bossModel before it destroys this mark.
        if (BossPanel::bossModel.Get() == gameObject()) BossPanel::isBossShow = false;
    }
};

namespace {

// Plate kind of the boss's name plate.
constexpr int32_t BossPlate = 3;
// Both factors enter the shadow's size. With radiusValue 1.5 the model scale vol is 1.5 * 0.4 =
// 0.6, and with radius 2 the shadow scale is 2 * 2.5 * 0.6 = 3.
constexpr float ModelScale = 0.4f;
constexpr float ShadowScale = 2.5f;

// Entry bossLevel of a level list of the boss row.
std::optional<std::string_view> LevelEntry(const std::optional<Row>& boss, std::string_view column) {
    const std::optional<std::string_view> list = TableRead::Cell(boss, column);
    // A negative level has to stop here, since the cast to size_t below would turn it into a huge
    // index. bossLevel counts from 0: for level 2 it is 1, and "100@200@300" gives "200".
    if (!list || BossPanel::bossLevel < 0) return std::nullopt;
    return TableRead::Element(*list, '@', static_cast<size_t>(BossPanel::bossLevel));
}

// The monster ids of the boss's line-up, "0" places left out.
std::vector<int32_t> LineUp(const std::optional<Row>& boss) {
    // Goes from the level's fightId to the row of that id and splits its position text:
    // "0|51|0|52" gives 51 and 52. The order is kept, as CreateBoss takes the first id for the
    // model. A missing step gives an empty list.
    std::vector<int32_t> ids;
    const std::optional<std::string_view> fight = LevelEntry(boss, "fightId");
    const std::optional<int32_t> fightId = fight ? TableRead::TryInt(*fight) : std::nullopt;
    if (!fightId) return ids;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::fightPositionTemplate, *fightId, true);
    const std::optional<std::string_view> position = TableRead::Cell(row, "position");
    if (!position) return ids;
    for (std::string_view id : TableRead::Split(*position, '|')) {
        if (eng::Trim(id) == "0") continue;
        if (std::optional<int32_t> n = TableRead::TryInt(id)) ids.push_back(*n);
    }
    return ids;
}

int32_t LevelInt(const std::optional<Row>& boss, std::string_view column) {
    const std::optional<std::string_view> v = LevelEntry(boss, column);
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

} // namespace

// A table set without the world boss's row has no open hours.
void BossPanel::Init(const eng::Objs&) {
    // Init runs again on each BossCheckInit, so without clearing, the same hours would be added
    // once more.
    beginTime.clear();
    endTime.clear();
    const std::optional<std::string_view> hours =
        XmlManager::GetValue(XmlType::duplicateTypeTemplate, LEVELID, "openDayTime", false);
    if (hours) {
        const std::vector<std::string_view> times = TableRead::Split(*hours, ',');
        // Takes the times in twos: a,b,c,d gives the periods a to b and c to d, and an odd last
        // one is left out. Both lists grow together or not at all, so one index fits both.
        for (size_t i = 0; i + 1 < times.size(); i += 2) {
            const std::optional<int32_t> begin = TimeManager::ClockSeconds(times[i]), end = TimeManager::ClockSeconds(times[i + 1]);
            if (!begin || !end) {
                eng::Log::Warning("world boss open hours: not a time pair \"" + std::string(times[i]) + "," +
                                  std::string(times[i + 1]) + "\"");
                continue;
            }
            beginTime.push_back(*begin);
            endTime.push_back(*end);
        }
    }
    lastTime = eng::Time::realtimeSinceStartup();
}

void BossPanel::BossCheckInit() {
    // The tables are in by the time the city is entered; a new table version is read again here.
    Init({});
    // Cleared so that the check below asks the server anew; the flag may still be set from an
    // earlier stay in the city.
    GetInfo = false;
    BossCheck({});
}

// Null while there is no city map to search, which the callers take as a reason to do nothing.
eng::GameObject* BossPanel::Character() {
    eng::GameObject* root = Main::Npc.Get();
    return root ? root->FindChild(BossNpc) : nullptr;
}

void BossPanel::BossCheck(const eng::Objs&) {
    TimeManager* clock = TimeManager::existing();
    // Without a clock the boss counts as closed, the same as when no period fits.
    indexTime = clock ? clock->GetNearTime(beginTime, endTime)[0] : -1;
    if (indexTime != -1) {
        // The check comes back every minute. A standing model or a request already made means
        // there is nothing to ask, and without this test the request would be sent again each
        // time.
        if (bossModel || GetInfo) return;
        eng::GameObject* npc = Character();
        if (!npc) return;
        npc->SetActive(true);
        SendPackage p(CM_BOSS_INFO);
        p.Send(SM_BOSS_INFO, eng::Handler(&BossPanel::Refresh_BossInfo), true);
        // Set only after the character was found and the request sent, so an earlier return leaves
        // the next check free to try again.
        GetInfo = true;
    } else if (bossModel) {
        RemoveBoss();
    }
}

void BossPanel::RemoveBoss() {
    if (IsShow()) ButtonClose();
    if (eng::GameObject* npc = Character()) npc->SetActive(false);
    // A local Ref keeps hold of the model while the static one is cleared. From then on the mark's
    // OnDestroy and other readers no longer take it for the boss.
    eng::Ref<eng::GameObject> model = bossModel;
    bossModel = {};
    isBossShow = false;
    if (model) {
        // A pooled copy may serve other models later: it no longer stands for the boss.
        if (BossModel* mark = model->GetComponent<BossModel>()) eng::Object::DestroyImmediate(mark);
        if (InstanceManager* pool = InstanceManager::existing())
            pool->DeCreate(model, 0);
        else
            eng::Object::Destroy(model);
    }
    // Opens the way for a new request when the next period begins.
    GetInfo = false;
}

void BossPanel::Refresh_BossInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_BOSS_INFO, eng::Handler(&BossPanel::Refresh_BossInfo));
    if (!rp) return;
    int32_t id = 0, cdLeft = 0, hurt = 0;
    int16_t level = 0, rank = 0;
    uint8_t resets = 0, cheers = 0;
    // The fields are read into locals in the order of the message and stored only when the whole
    // body was read, so a broken reply does not leave half-changed values.
    try {
        id = rp->getInt();
        level = rp->getShort();
        resets = rp->getByte();
        cheers = rp->getByte();
        cdLeft = rp->getInt();
        rank = rp->getShort();
        hurt = rp->getInt();
        // Asked once at the end, before a value is used, so that a body too short for these fields
        // ends in the same refusal as a read that throws.
        if (rp->ReadPastBody()) throw FrameReadError("the information runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("world boss information refused, the boss is as it was: ") + e.what());
        return;
    }
    bossID = id;
    // The server counts levels from 1, the table lists from 0. A level of 0 becomes -1, for which
    // LevelEntry finds nothing and LevelInt gives 0.
    bossLevel = static_cast<int16_t>(level - 1);
    refreshCount = resets;
    addPowerCount = cheers;
    // Stored as a moment, not a duration: 30 seconds left at clock time 100 gives 130, and the
    // rest is found by subtracting the current time.
    cd = eng::Time::realtimeSinceStartup() + static_cast<float>(cdLeft);
    myRank = rank;
    myHurt = hurt;
    const std::optional<Row> boss = XmlManager::GetRow(XmlType::bossTemplate, bossID, true);
    bossMaxHp = LevelInt(boss, "maxHP");
    heroID = LevelInt(boss, "heroList");
    heroAbout = LevelInt(boss, "heroInfo_i18n");
    // A model already standing is kept and only the numbers are refreshed. No model is made during
    // a battle.
    if (!bossModel && GameData::gameState != GameState::Battle) CreateBoss();
    ShowInfo();
}

void BossPanel::CreateBoss() {
    eng::GameObject* npc = Character();
    if (!npc) return;
    npc->SetActive(true);
    const std::optional<Row> boss = XmlManager::GetRow(XmlType::bossTemplate, bossID, true);
    const std::vector<int32_t> lineUp = LineUp(boss);
    if (lineUp.empty()) {
        eng::Log::Error("world boss " + std::to_string(bossID) + " level " + std::to_string(bossLevel + 1) +
                        ": no monster in its line-up, the boss stays away");
        return;
    }
    rid = lineUp.front();
    if (const std::optional<std::string_view> pos = LevelEntry(boss, "pos")) {
        const std::vector<std::string_view> v = TableRead::Split(*pos, ',');
        // A missing or unreadable part counts as 0. "10,0,-5,90" puts the character at (10, 0, -5)
        // and turns it 90 degrees about the vertical axis.
        auto at = [&](size_t i) { return i < v.size() ? TableRead::TryFloat(v[i]).value_or(0) : 0.0f; };
        npc->transform().SetPosition(eng::Vec3{at(0), at(1), at(2)});
        npc->transform().SetEulerAngles(eng::Vec3{0, at(3), 0});
    }
    const std::optional<Row> monster = XmlManager::GetRow(XmlType::monsterTemplate, rid, true);
    mod = TableRead::TextOr(monster, "prefab");
    vol = TableRead::FloatOr(monster, "radiusValue", 0) * ModelScale;
    if (eng::GameObject* shadow = npc->FindChild("Shadow"))
        shadow->transform().SetLocalScale(eng::Vec3::One() * (TableRead::FloatOr(monster, "radius", 0) * ShadowScale * vol));
    // The callback captures nothing: CreateMod reads mod and vol from the statics, so both must be
    // set before this request.
    if (DownloadManager* loader = DownloadManager::instance(); loader && !mod.empty())
        loader->AddDown(mod, [](const std::any&) { CreateMod(); });
    const std::string name = DevozazTools::GetLanguage(TableRead::IntOr(monster, "name_i18n", 0));
    if (BossPanel* w = instance(); w && w->bossNameLabel) w->bossNameLabel->SetText(name);
    const std::optional<Row> plate = XmlManager::GetRow(XmlType::NPCTemplate, GameData::NPC_BOSS, false);
    eng::GameObject* anchor = npc->FindChild("name");
    if (UIManager* ui = UIManager::instance(); ui && anchor)
        ui->DoEvent(UIManager::MessageInfo::ShowName, {std::any(anchor->Self()), std::any(name), std::any(BossPlate),
                                                       std::any(TableRead::TextOr(plate, "icon"))});
}

void BossPanel::CreateMod() {
    // The city may have gone, or the check removed the boss, while the model was loading.
    eng::GameObject* npc = Character();
    InstanceManager* pool = InstanceManager::instance();
    // The test of bossModel also covers two requests under way at once: the second to finish finds
    // the first one's model and stops. An indexTime of -1 means the open period ended during
    // loading.
    if (!npc || !pool || bossModel || indexTime == -1) return;
    eng::Ref<eng::GameObject> model = pool->Create(mod);
    if (!model) {
        eng::Log::Error("world boss model " + mod + " is not available, the boss stays away");
        return;
    }
    // The parent comes first because the position, angles and scale set below are relative to it.
    model->SetParent(npc->Self(), false);
    npc->SetActive(true);
    model->transform().SetLocalPosition(eng::Vec3{});
    model->transform().SetLocalEulerAngles(eng::Vec3{});
    model->transform().SetLocalScale(eng::Vec3::One() * vol);
    model->AddComponent<BossModel>();
    bossModel = model;
    isBossShow = true;
    // Called after isBossShow is set, so that the main screen's check already sees the boss as
    // present.
    GameUIMain::EventShowCheck();
}

// Entry 0 of the levels is level 1; the name is the line-up's boss monster's (kind "1"), which may
// differ from the first monster, whose model stands on the map.
std::string BossPanel::GetCurBossName() {
    const std::optional<Row> boss = XmlManager::GetRow(XmlType::bossTemplate, bossID, false);
    if (!boss) return {};
    for (int32_t id : LineUp(boss)) {
        const std::optional<Row> monster = XmlManager::GetRow(XmlType::monsterTemplate, id, false);
        if (TableRead::Cell(monster, "type") == "1")
            return DevozazTools::GetLanguage(TableRead::IntOr(monster, "name_i18n", 0));
    }
    return {};
}

// Boss 1 has an icon of its own; any other id, including the 0 from before the first reply, gets
// the second.
std::string BossPanel::GetBossMinIcon() { return bossID == 1 ? "BOSS_xiaotu1" : "BOSS_xiaotu2"; }

// The handler is built from the same function as in RemoveTimeEvent, which names it again to take
// it off; change both together.
void BossPanel::AddTimeEvent() {
    if (TimeManager* clock = TimeManager::instance())
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(&BossPanel::BossCheck), false);
}

void BossPanel::RemoveTimeEvent() {
    if (TimeManager* clock = TimeManager::existing())
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(&BossPanel::BossCheck));
}


} // namespace Devozaz
