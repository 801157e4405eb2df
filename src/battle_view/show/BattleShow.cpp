/*
 * Plays a battle from table rows instead of computing it. Awake turns the rows into strings, then
 * into fighters, skills and scene names in the shared BattleData, and queues their downloads.
 * NextStep takes the flow entry at index, advances index and sends the entry to the method of its
 * kind. Talk, black and plot-talk steps call NextStep again when their wait is over, a guide step
 * does so through the guide's finish event, and skill and boss steps hand control to
 * BattleManager. Steps find fighters and skills by id, so both must exist before the first step
 * runs.
 */
#include "src/battle_view/show/BattleShow.h"

#include "src/app/DevozazTools.h"
#include "src/app/InstanceManager.h"
#include "src/app/ScreenFade.h"
#include "src/battle/Battle.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/BuffControl.h"
#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/battle_view/GameUIBattle.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/campaign/GuideManager.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/update/DownloadManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <optional>

namespace Devozaz {
namespace {

using Fighter = std::shared_ptr<FighterData>;
using Node = eng::Ref<eng::GameObject>;

// Copies the pieces into strings of their own. The views from Split point into the source text,
// while a step's fields must outlive it: a routine keeps them across its waits, when running may
// already hold another step.
std::vector<std::string> Fields(std::string_view text, char sep) {
    std::vector<std::string> out;
    for (std::string_view p : TableRead::Split(text, sep))
        out.emplace_back(p);
    return out;
}

// Returns a copy, so the caller does not depend on the table staying loaded. A missing row gives
// an empty string, which the readers of these rows take as "nothing there".
std::string ShowRow(int32_t id) {
    if (auto v = XmlManager::GetValue(XmlType::BattleShow, id, "value", false))
        return std::string(*v);
    eng::Log::Error("the show battle's row " + std::to_string(id) + " is missing; it is read as empty");
    return {};
}

void Queue(const std::string& name) {
    if (DownloadManager* loader = DownloadManager::existing(); loader && !name.empty())
        loader->AddDown(name);
}

// "id,hp" entries of a side; an entry that does not read is logged and left out.
struct Entry {
    int32_t id = 0;
    float hp = 0;
};
std::vector<Entry> Side(const std::string& text, std::string_view what) {
    std::vector<Entry> out;
    // A missing or empty row means an empty side, without a second log line for a single
    // unreadable entry.
    if (text.empty())
        return out;
    for (std::string_view e : TableRead::Split(text, '|')) {
        std::vector<std::string_view> p = TableRead::Split(e, ',');
        // The size checks come before the indexing: an entry with one field has no p[1], and it
        // fails here like one with a bad number.
        std::optional<int32_t> id = p.empty() ? std::nullopt : TableRead::TryInt(p[0]);
        std::optional<float> hp = p.size() < 2 ? std::nullopt : TableRead::TryFloat(p[1]);
        if (!id || !hp) {
            eng::Log::Error("the show battle's " + std::string(what) + " entry \"" + std::string(e) +
                            "\" is not \"template,hp\"; it is left out");
            // The position in the result decides the site. "7,100|x|9,50" gives {7,100}, {0,0},
            // {9,50}, so the fighter of template 9 still gets site 3; the callers pass over id 0.
            out.push_back({}); // keeps the later fighters' sites
            continue;
        }
        out.push_back({*id, *hp});
    }
    return out;
}

BattleManager* Manager() { return BattleManager::instance(); }

} // namespace

// ReadRows must run first, as the other four work on the strings it fills: the two sides, the
// script with its effect, and the scene names with the talk.
void BattleShow::Awake() {
    ReadRows();
    InitHero();
    InitEnemy();
    InitSkill();
    InitMap();
}

void BattleShow::ReadRows() {
    levelName = ShowRow(RowLevel);
    mySite = ShowRow(RowMine);
    youSite = ShowRow(RowEnemy);
    talk = ShowRow(RowTalk);
    EFFECT_CHANGE = ShowRow(RowEffect);
    const std::optional<int32_t> plot = TableRead::TryInt(ShowRow(RowPlot));
    // The table holds the event id without its minus sign: "20017" becomes -20017. If the row does
    // not read, the two negations cancel out and the default stays as it was.
    EVENT_TASKTALK = -plot.value_or(-EVENT_TASKTALK);
    flow.clear();
    // The script is the unbroken run of rows from 100 on, and the first missing id ends it. With
    // rows 100, 101 and 103 the flow has two steps, and 103 is not reached.
    for (int32_t id = RowFirstStep;; ++id) {
        std::optional<std::string_view> step = XmlManager::GetValue(XmlType::BattleShow, id, "value", false);
        if (!step)
            break;
        flow.emplace_back(*step);
    }
}

// Fills the player's side of BattleData from mySite. Without BattleData there is nothing to fill,
// and the method leaves quietly.
void BattleShow::InitHero() {
    BattleData* bd = BattleManager::battleData.get();
    if (!bd)
        return;
    std::vector<Entry> entries = Side(mySite, "hero");
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == 0)
            continue;
        // One try for each fighter, so a template that cannot be built costs that hero and not the
        // rest of the side. An exception from the slay skill further down drops the hero too,
        // because it joins the lists only after that.
        try {
            auto fd = std::make_shared<FighterData>(entries[i].id, static_cast<int32_t>(i + 1), true, 0, 0, 0,
                                                    FighterType::Hero, 0);
            fd->AddDown();
            fd->attrBase[AttributeType::hp] = entries[i].hp;
            // The script's hit points as they stand: the battle's formula would read a hero of
            // level 0 as having none, and the first hit would be its death.
            fd->hp = fd->hpMax = entries[i].hp;
            fd->power = 100;
            // Only the first entry of the row can be the main hero; the position counts, not the
            // order of successful builds.
            fd->main = i == 0;
            if (auto slay = XmlManager::GetValue(XmlType::heroBaseTemplate, fd->rid, "slaySkill", false))
                if (std::optional<int32_t> id = TableRead::TryInt(*slay))
                    fd->bigSkillData = std::make_shared<SkillData>(*id, 1);
            // The hero list takes just those fighters that AddFighter accepted, so it does not
            // name one that allFighters refused.
            if (bd->AddFighter(fd))
                bd->hero.push_back(fd);
        } catch (const std::exception& e) {
            eng::Log::Error("the show battle's hero " + std::to_string(entries[i].id) + " cannot be made: " + e.what());
        }
    }
}

// Works like InitHero for the other side, but sets no attributes, power or big skill, and the side
// also becomes a wave of its own.
void BattleShow::InitEnemy() {
    BattleData* bd = BattleManager::battleData.get();
    if (!bd)
        return;
    std::vector<Entry> entries = Side(youSite, "enemy");
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == 0)
            continue;
        try {
            auto fd = std::make_shared<FighterData>(entries[i].id, static_cast<int32_t>(i + 1), false, 0, 0, 0,
                                                    FighterType::Normal, 1);
            fd->AddDown();
            fd->hp = fd->hpMax = entries[i].hp;
            // The constructor and AddDown run with the type Normal; the switch to Hero comes
            // before AddFighter, so whatever reads the type from there on sees Hero.
            fd->type = FighterType::Hero;
            if (bd->AddFighter(fd))
                bd->enemyAll.push_back(fd);
        } catch (const std::exception& e) {
            eng::Log::Error("the show battle's enemy " + std::to_string(entries[i].id) + " cannot be made: " + e.what());
        }
    }
    // The wave is appended after the loop, when the side is complete. Change later appends the
    // boss as a further wave.
    bd->enemyWave.push_back(bd->enemyAll);
}

// Walks the script ahead of time, so that skills are built and downloads queued before their step
// comes up. Kinds 1 and 5 are looked at; both carry their id in field 2, after the fid in field 1.
void BattleShow::InitSkill() {
    DownloadManager* loader = DownloadManager::existing();
    for (const std::string& step : flow) {
        std::vector<std::string_view> f = TableRead::Split(step, '|');
        if (f.size() > 2 && f[0] == "1") {
            std::optional<int32_t> id = TableRead::TryInt(f[2]);
            // A skill named by several steps is built once, and those steps share the one
            // SkillData object.
            if (!id || skills.contains(*id))
                continue;
            // The row is checked first, so a missing skill is logged as such. Its steps find no
            // entry in skills later and are skipped one by one.
            if (!XmlManager::GetRow(XmlType::skillTemplate, *id, false)) {
                eng::Log::Error("the show battle's skill " + std::to_string(*id) + " has no row");
                continue;
            }
            try {
                auto sd = std::make_shared<SkillData>(*id, 1, false, std::string_view{});
                // The loader gets a pointer into the SkillData. Moving the shared pointer into the
                // map afterwards does not move the object, so the address stays good while the map
                // holds it.
                if (loader && sd->downloadList)
                    loader->DownLoadSkill(&*sd->downloadList);
                skills[*id] = std::move(sd);
            } catch (const std::exception& e) {
                eng::Log::Error("the show battle's skill " + std::string(f[2]) + " cannot be read: " + e.what());
            }
        } else if (f.size() > 2 && f[0] == "5") {
            if (std::optional<int32_t> id = TableRead::TryInt(f[2]))
                if (auto prefab = XmlManager::GetValue(XmlType::monsterTemplate, *id, "prefab", false))
                    Queue(std::string(*prefab));
        }
    }
    // Change shows this effect at the spot of the fighter it replaces.
    Queue(EFFECT_CHANGE);
}

void BattleShow::InitMap() {
    // The row is "scene,site,second scene,second site", and the order of the four names is fixed
    // by the indexes used below.
    levelNameArray = Fields(levelName, ',');
    BattleData* bd = BattleManager::battleData.get();
    if (!bd)
        return;
    if (levelNameArray.size() < 4) {
        eng::Log::Error("the show battle's scenes \"" + levelName + "\" are not four names; the scene is missing");
        // Padding with empty names keeps the four indexes below valid for a short row. Queue
        // ignores an empty name.
        levelNameArray.resize(4);
    }
    bd->levelName = levelNameArray[0];
    bd->battleSites.push_back(levelNameArray[1]);
    bd->levelName2 = levelNameArray[2];
    bd->battleSites.push_back(levelNameArray[3]);
    Queue(bd->levelName);
    Queue(bd->levelName2);
    if (BattleManager* bm = Manager())
        bm->InitTaskTalk(talk);
}

// Has the signature of an event handler because the guide's finish event calls it directly. A step
// that cannot run comes back here through Skip, so several bad steps in a row nest their calls, at
// most as deep as the flow is long.
void BattleShow::NextStep(const eng::Objs&) {
    if (index >= static_cast<int32_t>(flow.size())) {
        BattleManager::BattleEnd();
        return;
    }
    running = flow[static_cast<size_t>(index)];
    // The log shows the table's row id: index 0 is printed as step 100.
    eng::Log::Info("show step " + std::to_string(index + RowFirstStep) + ": " + running);
    std::vector<std::string> temp = Fields(running, '|');
    // Index moves on before the step runs. A step may call NextStep before it returns, and with
    // the old index it would start itself over and over.
    ++index;
    const std::string kind = temp.empty() ? std::string() : temp[0];
    if (kind == "1")
        Skill(temp);
    else if (kind == "2")
        StartRoutine(Talk(std::move(temp)), "Talk");
    else if (kind == "3")
        Guide(temp);
    else if (kind == "4")
        StartRoutine(Black(std::move(temp)), "Black");
    else if (kind == "5")
        StartRoutine(Change(std::move(temp)), "Change");
    else if (kind == "6") {
        // A step such as "6|15" starts the plot talk 15.
        std::optional<int32_t> plot = temp.size() > 1 ? TableRead::TryInt(temp[1]) : std::nullopt;
        if (!plot)
            return Skip(running, "the plot id is not a number");
        StartRoutine(PlotTalk(*plot), "PlotTalk");
    } else {
        Skip(running, "its kind is unknown");
    }
}

void BattleShow::Skip(std::string_view step, std::string_view why) {
    // The log line must come before NextStep: step is usually a view of running, which NextStep
    // overwrites.
    eng::Log::Error("the show battle skips the step \"" + std::string(step) + "\": " + std::string(why));
    NextStep();
}

// Looks the fighter up at the moment of the step, so a fid that Change has given to the boss leads
// to the boss. The returned pointer shares ownership and keeps the fighter alive even after it is
// taken out of allFighters.
Fighter BattleShow::FighterOf(std::string_view field, std::string_view step) const {
    BattleData* bd = BattleManager::battleData.get();
    std::optional<int32_t> fid = TableRead::TryInt(field);
    const Fighter* fd = bd && fid ? bd->allFighters.Find(*fid) : nullptr;
    // Two things can be null here: the lookup's result and the pointer stored under the fid.
    if (!fd || !*fd) {
        eng::Log::Error("the show battle's step \"" + std::string(step) + "\" names no fighter \"" +
                        std::string(field) + "\"");
        return nullptr;
    }
    return *fd;
}

// Turns "1|attacker|skill|flow type|targets|hurt values|buff" into the FlowInfo that BattleManager
// plays; the buff field is optional. The flow is built in locals and every check that can skip the
// step comes before the first change to a fighter, so a skipped step leaves the battle as it was.
void BattleShow::Skill(const std::vector<std::string>& temp) {
    BattleManager* bm = Manager();
    if (temp.size() < 6)
        return Skip(running, "a skill step has the attacker, skill, flow type, targets and hurt values");
    Fighter attack = FighterOf(temp[1], running);
    std::optional<int32_t> skillId = TableRead::TryInt(temp[2]);
    std::optional<int32_t> type = TableRead::TryInt(temp[3]);
    auto skill = skillId ? skills.find(*skillId) : skills.end();
    // The type is compared with both ends of the enum range before the cast, so a number outside
    // Dead to Chain does not become a FlowType.
    if (!attack || skill == skills.end() || !type || *type < static_cast<int32_t>(FlowType::Dead) ||
        *type > static_cast<int32_t>(FlowType::Chain) || !bm)
        return Skip(running, "its attacker, skill or flow type is not there");
    BattleRecord::FlowInfo info;
    info.attack = attack;
    info.type = static_cast<FlowType>(*type);
    info.isDo = true;
    info.sid = *skillId;
    info.skill = skill->second;
    // A recorded flow leaves the attacker with the hit points the record gives; here, its own.
    info.tAttackerHp = static_cast<int32_t>(attack->hp);
    std::vector<std::string_view> targets = TableRead::Split(temp[4], ',');
    std::vector<std::string_view> hurts = TableRead::Split(temp[5], ',');
    // Targets and hurt values pair up by position. Targets "7,8" with values "120,90,50" give 120
    // to fighter 7 and 90 to fighter 8; the 50 is not read.
    if (hurts.size() < targets.size())
        return Skip(running, "it has fewer hurt values than targets");
    BattleManager::Fighters list;
    std::vector<BattleRecord::HurtInfo> hurt;
    for (size_t i = 0; i < targets.size(); ++i) {
        Fighter t = FighterOf(targets[i], running);
        std::optional<float> value = TableRead::TryFloat(hurts[i]);
        // One unreadable target drops the whole step, whereas Talk drops just the line concerned.
        if (!t || !value)
            return Skip(running, "a target or its hurt value does not read");
        list.push_back(t);
        BattleRecord::HurtInfo h;
        h.isHit = true;
        h.hurtValue = *value;
        hurt.push_back(h);
    }
    info.target = std::move(list);
    info.hurt = std::move(hurt);
    if (info.type == FlowType::Big) {
        // The fighter's big skill is replaced by the step's skill before the interface is told.
        // The isBig mark is set on the shared object in skills and so stays on for later steps
        // with the same skill.
        attack->bigSkillData = info.skill;
        info.skill->isBig = true;
        if (GameUIBattle* ui = GameUIBattle::instance())
            ui->SureBig({attack.get()});
    }
    if (temp.size() > 6 && !temp[6].empty()) {
        if (std::optional<int32_t> buffId = TableRead::TryInt(temp[6]); buffId && BattleManager::buffControl) {
            // A buff that cannot be built is logged, and the skill is played without it.
            try {
                const BuffData buff(*buffId);
                for (const Fighter& t : *info.target)
                    BattleManager::buffControl->AddBuff(attack.get(), t.get(), buff);
            } catch (const std::exception& e) {
                eng::Log::Error("the show battle's buff " + temp[6] + " cannot be made: " + e.what());
            }
        } else {
            eng::Log::Error("the show battle's buff \"" + temp[6] + "\" is not a number; no buff is added");
        }
    }
    bm->nowFlowInfo = std::move(info);
    // The type is read from nowFlowInfo because info has just been moved from.
    if (bm->nowFlowInfo.type == FlowType::Big)
        bm->PowerChange(attack.get(), 0, 0);
    // No NextStep follows here: the battle engine plays the flow and asks for the next step
    // itself.
    bm->NextFlowNet();
}

// Adding and removing both take the handler from here, so they name the same object and method and
// the removal can find what was added.
eng::Handler BattleShow::GuideEnded() { return eng::Handler(this, &BattleShow::NextStep); }

void BattleShow::Guide(const std::vector<std::string>& temp) {
    std::optional<int32_t> value = temp.size() > 1 ? TableRead::TryInt(temp[1]) : std::nullopt;
    GuideManager* guides = GuideManager::instance();
    if (!value || !guides)
        return Skip(running, "a guide step has a guide value");
    // The registration of an earlier guide step is still in place, as it otherwise goes only in
    // OnDisable. Adding a second one would advance the script twice for one finished guide.
    guides->RemoveEvent(GuideManager::EVENT_FINISH, GuideEnded());
    // The handler is added before the guide is started, so a guide that finishes within the call
    // still moves the script on.
    guides->AddEvent(GuideManager::EVENT_FINISH, GuideEnded());
    GuideManager::GuideCheck(GuideManager::GuideType::Speciel, *value, true);
}

// Shows the lines of all named fighters at once and then waits a single time. In "2|1,2|3|501,502"
// fighter 1 gets text 501, fighter 2 gets 502, and the next step comes after 3 seconds.
eng::Routine BattleShow::Talk(std::vector<std::string> temp) {
    BattleManager* bm = Manager();
    std::optional<float> seconds = temp.size() > 3 ? TableRead::TryFloat(temp[2]) : std::nullopt;
    if (!seconds || !bm) {
        Skip(running, "a talk step has fighters, seconds and text numbers");
        co_return;
    }
    // These views point into temp, which the routine owns by value.
    std::vector<std::string_view> fids = TableRead::Split(temp[1], ',');
    std::vector<std::string_view> texts = TableRead::Split(temp[3], ',');
    for (size_t i = 0; i < fids.size(); ++i) {
        Fighter fd = FighterOf(fids[i], running);
        std::optional<int32_t> text = i < texts.size() ? TableRead::TryInt(texts[i]) : std::nullopt;
        if (!fd || !text) {
            eng::Log::Error("the show battle's talk \"" + running + "\" has no line for its fighter " +
                            std::string(fids[i]));
            continue;
        }
        // The table writes text numbers without a sign while the language lookup takes them
        // negated: 501 is asked for as -501.
        bm->DoEvent(BattleManager::EVENT_TALK, {fd.get(), DevozazTools::GetLanguage(-*text), *seconds});
    }
    co_await eng::WaitSeconds(*seconds);
    NextStep();
}

// The one number serves both as the delay before the fade and as the fade's length, so "4|1.5"
// holds the script for 3 seconds.
eng::Routine BattleShow::Black(std::vector<std::string> temp) {
    std::optional<float> t = temp.size() > 1 ? TableRead::TryFloat(temp[1]) : std::nullopt;
    if (!t) {
        Skip(running, "a black step has its seconds");
        co_return;
    }
    co_await eng::WaitSeconds(*t);
    ScreenFade::AddFade(gameObject(), ScreenFade::FadeType::In, *t, eng::Color{0, 0, 0, 1});
    co_await eng::WaitSeconds(*t);
    NextStep();
}

// Replaces a fighter with the boss from "5|fid|template|hit points". The old fighter stays in the
// battle during the effect and is removed only once the boss has been built.
eng::Routine BattleShow::Change(std::vector<std::string> temp) {
    BattleData* bd = BattleManager::battleData.get();
    BattleManager* bm = Manager();
    Fighter old = temp.size() > 3 ? FighterOf(temp[1], running) : nullptr;
    std::optional<int32_t> rid = temp.size() > 3 ? TableRead::TryInt(temp[2]) : std::nullopt;
    std::optional<float> hp = temp.size() > 3 ? TableRead::TryFloat(temp[3]) : std::nullopt;
    if (!bd || !bm || !old || !rid || !hp) {
        Skip(running, "a change step has the fighter, the boss's template and its hit points");
        co_return;
    }
    if (GameUIPopInfo* pop = GameUIPopInfo::instance()) {
        pop->list.clear();
        pop->popInfoList.clear();
    }
    InstanceManager* pool = InstanceManager::instance();
    eng::GameObject* frame = old->frame.Get();
    Node effect = pool && frame && !EFFECT_CHANGE.empty()
                      ? pool->CreateLimit(EFFECT_CHANGE, frame->transform().position(), frame->transform().eulerAngles(), 4)
                      : Node();
    // Without its effect the boss still comes: the opening must reach its end.
    if (!effect)
        eng::Log::Warning("the show battle's change effect \"" + EFFECT_CHANGE + "\" cannot be shown");
    // The wait is the same whether or not the effect could be shown, so the timing of the script
    // does not depend on it.
    co_await eng::WaitSeconds(2.5f);
    Fighter boss;
    try {
        // Built before anything is removed: if this throws, the lists are untouched and the script
        // goes on with the old fighter.
        boss = std::make_shared<FighterData>(*rid, 2, false, 0, 1, 1, FighterType::Boss, 2);
    } catch (const std::exception& e) {
        Skip(running, std::string("the boss cannot be made: ") + e.what());
        co_return;
    }
    bd->enemyAll.clear();
    bd->allFighters.Erase(old->fid);
    // The boss inherits the fid, so later steps that name the old fighter reach the boss. The old
    // entry is erased first to free the fid, and old keeps its object alive for this read.
    boss->fid = old->fid;
    boss->hp = boss->hpMax = *hp;
    boss->AddDown();
    boss->volume = 2;
    Node scene = eng::GameObject::Find(Battle::SceneName);
    if (Battle* b = scene ? scene->GetComponent<Battle>() : nullptr)
        b->ChangeSite();
    else
        eng::Log::Warning("the show battle finds no battle scene to change to its boss site");
    // The site is fetched after ChangeSite, and the heroes are moved to the frames found under it.
    // A hero on site 3 goes to "Hero/3"; without such a child it keeps its old frame.
    if (eng::GameObject* site = BattleManager::battleSite.Get())
        for (const Fighter& fd : bd->hero) {
            eng::GameObject* f = site->FindChild("Hero/" + std::to_string(fd->site));
            if (!f)
                continue;
            fd->frame = f->Self();
            if (eng::GameObject* mod = fd->mod.Get()) {
                mod->SetParent(fd->frame, false);
                // The model takes over the place of its new frame instead of keeping an offset
                // from the former one.
                mod->transform().SetLocalPosition({0, 0, 0});
            }
            for (const char* child : {"Focus", "Power"})
                if (eng::GameObject* c = f->FindChild(child))
                    c->SetActive(false);
        }
    bd->AddFighter(boss);
    bd->enemyAll.push_back(boss);
    bd->enemyWave.push_back(bd->enemyAll);
    // Moves on together with the wave just appended.
    bd->battleIndex += 1;
    // The routine belongs to BattleManager, so StopAllRoutines in OnDisable does not end it. The
    // script resumes when the battle asks for its next step.
    bm->StartRoutine(bm->PrepareBattleWait(), "PrepareBattleWait");
}

eng::Routine BattleShow::PlotTalk(int32_t plotId) {
    BattleManager* bm = Manager();
    if (!bm)
        co_return;
    bm->DoEvent(EVENT_TASKTALK, {plotId});
    // The flag has to be up before the wait below, which lasts only while it is set. Nothing in
    // this routine clears it.
    bm->SetTaskTalk(true);
    co_await eng::WaitWhile([bm] { return bm->isTaskTalk; });
    NextStep();
}

// Ends both ways in which the script could still move on by itself: the routines that are waiting
// and the guide's finish event.
void BattleShow::OnDisable() {
    StopAllRoutines();
    if (GuideManager* guides = GuideManager::existing())
        guides->RemoveEvent(GuideManager::EVENT_FINISH, GuideEnded());
}

} // namespace Devozaz
