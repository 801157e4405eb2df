/*
 * Draws one field of a city and handles the pop-up that attacks or occupies it. The city panel
 * calls Init with copies of the field and city, and Reset then picks one of three looks: holder
 * and score in the war, reward and timer for the owning guild, or the bare holder for others. Two
 * one-second routines keep the score and the reward timer moving from the server's clock. Taps and
 * the pop-up's buttons go back to GuildSmallCity, which sends the war requests, while the cell
 * asks for its own reward.
 */
#include "src/world/GuildSmallCityPrefab.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/ItemControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/world/GuildSmallCity.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::MyGuild;

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void Text(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (l) l->SetText(t);
}

// addScoreTime and everyScre of row 195; 0 and 0 when the row does not read.
std::pair<int32_t, int32_t> ScoreRule() {
    // The value is cut at the comma first and its left part at the bars, where the fourth piece is
    // the seconds. For example "0|0|0|600,5" gives {600, 5}. If either number is missing or
    // unreadable both become 0, so half a rule is not used.
    const std::string value = TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, GuildSmallCityPrefab::ScoreRow, false), "value");
    const std::optional<std::string_view> first = TableRead::Element(value, ',', 0);
    const std::optional<std::string_view> step = first ? TableRead::Element(*first, '|', 3) : std::nullopt;
    const std::optional<std::string_view> score = TableRead::Element(value, ',', 1);
    const std::optional<int32_t> seconds = step ? TableRead::TryInt(*step) : std::nullopt;
    const std::optional<int32_t> each = score ? TableRead::TryInt(*score) : std::nullopt;
    if (!seconds || !each) return {0, 0};
    return {*seconds, *each};
}

} // namespace

void GuildSmallCityPrefab::Init(const Field& f, const City& c) {
    gameObject()->SetActive(true);
    field = f;
    city = c;
    std::tie(addScoreTime, everyScre) = ScoreRule();
    Reset();
}

void GuildSmallCityPrefab::Reset() {
    // The holder is drawn first because SetReward may hide him again when a reward is ready; in
    // the other order he would reappear over it.
    SetHero();
    if (GuildSmallCity::iFighting) {
        Shown(reward, false);
        if (timeLabel) timeLabel->gameObject()->SetActive(false);
        // Init runs again on each redraw of the panel, so the old ticker is stopped first; an
        // empty field then gets none.
        StopRoutine("ScoreTimeDown");
        if (field.fieldDefence) StartRoutine(ScoreTimeDown(eng::Ref<GuildSmallCityPrefab>(this)), "ScoreTimeDown");
        Shown(bloodObj, field.fieldDefence.has_value());
        return;
    }
    StopRoutine("ScoreTimeDown");
    // Guild 0 means nobody owns the city, and must not match a player whose guild number is 0.
    if (city.tGuildId != 0 && city.tGuildId == MyGuild()) {
        // The takes still left: a cnt of 3 with 1 already taken gives 2. A missing row counts as
        // 0, which SetReward treats as nothing left.
        getNum = TableRead::IntOr(XmlManager::GetRow(XmlType::fieldTemplate, field.tFieldTemplateId, false), "cnt", 0) - field.tGetRewardNum;
        SetReward();
        if (timeLabel) timeLabel->gameObject()->SetActive(true);
        Shown(bloodObj, false);
        StopRoutine("TimeDown");
        StartRoutine(TimeDown(eng::Ref<GuildSmallCityPrefab>(this)), "TimeDown");
    } else {
        Shown(reward, false);
        if (timeLabel) timeLabel->gameObject()->SetActive(false);
        Shown(bloodObj, false);
    }
}

void GuildSmallCityPrefab::SetHero() {
    if (!field.fieldDefence) {
        Shown(bloodObj, false);
        Shown(heroObj, false);
        return;
    }
    const FieldDefence& d = *field.fieldDefence;
    Shown(heroObj, true);
    // A line-up of no hit points shows an empty bar.
    if (bloodSprite) bloodSprite->SetFillAmount(d.tTotleHp > 0 ? static_cast<float>(d.tNowHp) / static_cast<float>(d.tTotleHp) : 0.0f);
    if (headSprite)
        headSprite->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::heroBaseTemplate, d.tHeroTemplateId, false), "headImg"));
    Text(lvLabel, eng::Format("LV:{0}", {d.tLv}));
    Text(meetLabel, d.tGuildName);
    // The holder's name is green when he is of the player's guild and red otherwise.
    Text(nameLabel, (d.tGuildId == MyGuild() ? "[00FF00]" : "[FF0000]") + d.tNickName);
    Text(zdlLabel, DevozazTools::GetLanguage(-41435, {d.tBattleEffect}));
}

void GuildSmallCityPrefab::ShowScore() {
    if (!field.fieldDefence) return;
    // A rule that did not read arrives here as 0, and the divisions below need at least 1. The
    // full dark cover and the empty text stand for no score.
    if (addScoreTime < 1) {
        eng::Log::Warning("the city war's score rule (constant row 195) gives no step: no score shown");
        Text(jifen, "");
        if (headBlack) headBlack->SetFillAmount(1);
        return;
    }
    const int32_t held = TimeManager::GetEpochSyn() - field.fieldDefence->tDefenceTime;
    // Whole steps alone earn score. With a rule of 600 seconds and 5 points, a hold of 1500
    // seconds makes 2 steps and "+10"; the 300 seconds left over uncover half of the head. Before
    // the first step the text is empty.
    const int32_t steps = held / addScoreTime;
    const int32_t score = everyScre * steps;
    const int32_t rest = held % addScoreTime;
    if (headBlack) headBlack->SetFillAmount(1.0f - static_cast<float>(rest) / static_cast<float>(addScoreTime));
    Text(jifen, score >= 1 ? eng::Format("+{0}", {score}) : std::string());
}

void GuildSmallCityPrefab::SetReward() {
    // The cases are tested in order: no takes left, still waiting, due but not released by the
    // server, ready. The first three hide the reward and differ in the text.
    if (getNum < 1) {
        Shown(reward, false);
        Text(timeLabel, DevozazTools::GetLanguage(-41441));
        return;
    }
    nowTime = field.tGetRewardCd - TimeManager::GetEpochSyn();
    if (nowTime >= 1) {
        // Hours and whole minutes are shown: 5000 seconds read as 1 and 23. Seconds are dropped,
        // so the last minute reads as 0 and 0.
        Text(timeLabel, DevozazTools::GetLanguage(-41433, {nowTime / 3600, nowTime % 3600 / 60}));
        Shown(reward, false);
        return;
    }
    nowTime = 0;
    if (!field.tIsCanGetReward) {
        Text(timeLabel, DevozazTools::GetLanguage(-41433, {0, 0}));
        Shown(reward, false);
        return;
    }
    Shown(reward, true);
    const int32_t drop = TableRead::IntOr(XmlManager::GetRow(XmlType::fieldTemplate, field.tFieldTemplateId, false), "reward", 0);
    const std::optional<Row> dropRow = XmlManager::GetRow(XmlType::dropFixedTemplate, drop, false);
    const std::optional<std::string_view> res = TableRead::Cell(dropRow, "resource");
    // The icon comes from the first piece of the drop's resource cell, so "2|500" takes the icon
    // of type 2; a piece that is no number falls back to type 0.
    if (res && reward)
        if (eng::GameObject* s = reward->FindChild("Sprite"))
            if (auto* sprite = s->GetComponent<eng::ui::Sprite>())
                sprite->SetSpriteName(DevozazTools::GetResString(static_cast<ResType>(TableRead::TryInt(TableRead::Element(*res, '|', 0).value_or("")).value_or(0))));
    Text(timeLabel, DevozazTools::GetLanguage(-41440));
    Shown(heroObj, false);
}

eng::Routine GuildSmallCityPrefab::TimeDown(eng::Ref<GuildSmallCityPrefab> self) {
    while (self) {
        self->SetReward();
        co_await eng::WaitSeconds(1);
        // The test follows the wait and uses the values of the last SetReward, so the tick that
        // finds the time run out has already shown its result. getNum is tested too because
        // SetReward leaves nowTime untouched when no takes are left.
        if (!self || self->nowTime <= 0 || self->getNum <= 0) break;
    }
}

eng::Routine GuildSmallCityPrefab::ScoreTimeDown(eng::Ref<GuildSmallCityPrefab> self) {
    // This loop has no end of its own: it runs until Reset stops it or the cell is gone.
    while (self) {
        self->ShowScore();
        co_await eng::WaitSeconds(1);
    }
}

void GuildSmallCityPrefab::StopCorout() { StopRoutine("TimeDown"); }

void GuildSmallCityPrefab::ClickCity() {
    if (GuildSmallCity* panel = GuildSmallCity::instance()) panel->ClickCity(this);
}

void GuildSmallCityPrefab::GetReward() {
    SendPackage pkg(CityDataManager::CM_CITY_WAR_GET_FIELD_REWARD);
    pkg.addInt(field.tFieldTemplateId);
    pkg.Send(GuildSmallCity::SM_ITEM_RESULT, eng::Handler(this, &GuildSmallCityPrefab::Net21003_CallBack), true);
}

void GuildSmallCityPrefab::Net21003_CallBack(const eng::Objs&) {
    StopCorout();
    // The whole panel is redrawn, not just this cell, because its collect-all button depends on
    // the rewards of all cells.
    if (GuildSmallCity* panel = GuildSmallCity::instance()) panel->ReSet();
    NetWorkManager* net = NetWorkManager::existing();
    if (std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr) ItemControl::NetGetItem(*rp, {});
}

// ---- the pop-up

void GuildSmallCityLook::Show(GuildSmallCityPrefab* cell) {
    if (!cell) return;
    // The pop-up keeps its own copy of the field, and its buttons send that copy even if the cell
    // is refilled meanwhile.
    field = cell->field;
    if (tObj) tObj->transform().SetPosition(cell->gameObject()->transform().position());
    const PlayerData* p = NetData::playerData.get();
    const int32_t mine = p && p->meetData ? p->meetData->meetId : 0;
    const bool held = field.fieldDefence.has_value();
    // An empty field can be occupied, a field held by another guild can be attacked, and one held
    // by the player's own guild offers neither.
    if (comeBtn) comeBtn->SetIsEnabled(!held);
    if (fightBtn) fightBtn->SetIsEnabled(held && field.fieldDefence->tGuildId != mine);
    gameObject()->SetActive(true);
}

void GuildSmallCityLook::ClickFightBtn() {
    if (GuildSmallCity* panel = GuildSmallCity::instance()) panel->SendFightCity(field);
}

void GuildSmallCityLook::ClickComeBtn() {
    if (GuildSmallCity* panel = GuildSmallCity::instance()) panel->ComeinCity(field);
}

void GuildSmallCityLook::ClickCloseBtn() { gameObject()->SetActive(false); }

} // namespace Devozaz
