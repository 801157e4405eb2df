// The formation window's display: site layout, models, site markers, labels, pet panel, far-fight
// pane, top-arena set tabs, combinations and the automatic Fight of the campaign auto-fight.
#include "src/battle_view/GameUIFightChange.h"

#include <algorithm>

#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/battle_view/formation/One_FightChange.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIShipInfo.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/time/Routine.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (eng::ui::Label* label = l.Get()) label->SetText(text);
}

void SetLabelAt(eng::GameObject* o, const char* path, const std::string& text) {
    if (eng::GameObject* c = o ? o->FindChild(path) : nullptr)
        if (auto* l = c->GetComponent<eng::ui::Label>()) l->SetText(text);
}

bool InList(const std::vector<int32_t>& l, int32_t id) { return std::find(l.begin(), l.end(), id) != l.end(); }

void EmptyHolder(eng::GameObject* holder) { DevozazToolsUi::ReleaseModels(holder); }

// A copy of a loaded model under holder, named by the model.
eng::Ref<eng::GameObject> PlaceModel(const std::string& model, eng::GameObject* holder, float scale) {
    eng::Ref<eng::GameObject> copy = eng::Templates::Has(model) ? eng::Templates::Instantiate(model, holder->Self()) : eng::Ref<eng::GameObject>();
    if (!copy) {
        // Without the model's bundle a named stand-in keeps the site's state visible.
        copy = eng::GameObject::Create(model, holder->Self());
    }
    // The name is what the refresh methods compare with a hero's or pet's prefab to see that the
    // right model already stands on a holder, so it must be exactly the model's name.
    copy->SetName(model);
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalEulerAngles({0, 0, 0});
    copy->transform().SetLocalScale({scale, scale, scale});
    return copy;
}

// The table's cell holds the id of a text, not the name itself. A missing table, row or cell gives
// an empty name; a cell that is not a number is looked up as text 0.
std::string HeroName(const Table* heroes, int32_t rid) {
    std::optional<Row> row = heroes ? heroes->Get(rid) : std::nullopt;
    std::optional<std::string_view> cell = row ? row->Get("name_i18n") : std::nullopt;
    return cell ? DevozazTools::GetLanguage(TableRead::TryInt(*cell).value_or(0)) : std::string();
}

} // namespace

void GameUIFightChange::RefreshPosition() {
    // The layout that makes room on the left serves the island panes, and the other panes that
    // show the pet entry; co-op and far fight stay centred.
    const bool left = IsIslandPane() || (!IsCoop() && type != static_cast<int32_t>(BattleType::FarFight) && PetEntryShown());
    eng::GameObject* root = gameObject()->FindChild("RootAvata/Hero");
    if (!root) return;
    // Only the depth differs between the two layouts. A site's depth adds to this one: site 1 ends
    // at 957 - 250 = 707 in the left layout and at 1229 - 30 = 1199 in the centred one.
    root->transform().SetLocalPosition({-1060, 1095, left ? 957.0f : 1229.0f});
    const float zc[3] = {220, -30, -280}, zl[3] = {0, -250, -500};
    for (int i = 0; i < 3; ++i)
        if (eng::GameObject* s = root->FindChild(std::to_string(i)))
            s->transform().SetLocalPosition({500.0f * static_cast<float>(i), 0, left ? zl[i] : zc[i]});
    // Just one set of drop rectangles is active at a time, the smaller one with the left layout.
    if (eng::GameObject* d = gameObject()->FindChild("RootDrag")) d->SetActive(left);
    if (eng::GameObject* d = gameObject()->FindChild("RootDragBig")) d->SetActive(!left);
}

// Brings the models on the holders in line with the team or with unitList. Models arrive through
// the loader's callback, or at once when there is no loader; in both cases the DownHandler methods
// do the placing.
void GameUIFightChange::RefreshMyListAvata() {
    PlayerData* player = Player();
    DownloadManager* loader = DownloadManager::existing();
    if (IsCoop()) {
        for (Node& h : avataMyList)
            if (h) {
                EmptyHolder(h.Get());
                // A drag moves the holder itself, so it has to be put back on its site.
                h->transform().SetLocalPosition({0, 0, 0});
            }
        std::vector<std::string> models;
        if (player && player->teamData)
            for (const auto& m : player->teamData->teamList)
                if (m && m->data && m->data->rid() != 0) {
                    std::optional<std::string_view> prefab = XmlManager::GetValue(XmlType::heroBaseTemplate, m->data->rid(), "prefab", false);
                    // Each prefab is requested once, even when several team members use the same
                    // hero.
                    if (prefab && std::find(models.begin(), models.end(), *prefab) == models.end()) models.emplace_back(*prefab);
                }
        // The callback can come after the window is gone, so it holds a reference that it tests
        // instead of a bare this.
        eng::Ref<GameUIFightChange> self(this);
        for (const std::string& model : models) {
            if (loader)
                loader->AddDown(model, [self, model](const std::any&) {
                    if (GameUIFightChange* w = self.Get()) w->DownHandlerTeamMemebr(model);
                });
            else
                DownHandlerTeamMemebr(model);
        }
        return;
    }
    for (size_t i = 0; i < 6 && i < unitList.size(); ++i) {
        eng::GameObject* holder = avataMyList[i].Get();
        if (!holder) continue;
        holder->transform().SetLocalPosition({0, 0, 0});
        // An id the player has no hero for is treated like an empty site.
        std::shared_ptr<HeroData> h = player && unitList[i] != 0 ? player->GetHero(unitList[i]) : nullptr;
        if (!h) {
            EmptyHolder(holder);
            continue;
        }
        // A holder that already carries the right model is left alone, which spares a reload when
        // only other sites changed.
        if (holder->ChildCount() > 0 && holder->GetChild(0)->name() == h->prefab) continue;
        EmptyHolder(holder);
        const std::string model = h->prefab;
        eng::Ref<GameUIFightChange> self(this);
        if (loader)
            loader->AddDown(model, [self, model](const std::any&) {
                if (GameUIFightChange* w = self.Get()) w->DownHandler(model);
            });
        else
            DownHandler(model);
    }
}

// Reads the line-up afresh, because it may have changed while the model loaded: a model that no
// site wants any more is placed nowhere. One call fills every empty holder whose hero uses this
// prefab, so with two such heroes the second callback finds both holders taken and adds no
// duplicate.
void GameUIFightChange::DownHandler(const std::string& model) {
    PlayerData* player = Player();
    if (!player || !IsShow() || IsCoop()) return;
    for (size_t i = 0; i < 6 && i < unitList.size(); ++i) {
        std::shared_ptr<HeroData> h = unitList[i] ? player->GetHero(unitList[i]) : nullptr;
        eng::GameObject* holder = avataMyList[i].Get();
        if (!h || !holder || h->prefab != model || holder->ChildCount() > 0) continue;
        // The hero keeps a reference to its model, which Clear drops again. A volume of 1.5 gives
        // a scale of 360.
        h->mod = PlaceModel(model, holder, 240.0f * h->volume);
        h->Avatar();
    }
}

void GameUIFightChange::RefreshPetAvata() {
    eng::GameObject* holder = petAvata.Get();
    if (!holder) return;
    // The same pet's model stays; any other is released, also when no pet is chosen now.
    if (holder->ChildCount() > 0) {
        if (choosePet && holder->GetChild(0)->name() == choosePet->prefab) return;
        EmptyHolder(holder);
    }
    if (!choosePet) return;
    const std::string model = choosePet->prefab;
    eng::Ref<GameUIFightChange> self(this);
    if (DownloadManager* loader = DownloadManager::existing())
        loader->AddDown(model, [self, model](const std::any&) {
            if (GameUIFightChange* w = self.Get()) w->DownHandlerPet(model);
        });
    else
        DownHandlerPet(model);
}

void GameUIFightChange::DownHandlerPet(const std::string& model) {
    eng::GameObject* holder = petAvata.Get();
    // The choice may have changed or the window may have closed during the load; a holder that is
    // already filled means an earlier callback did the work.
    if (!holder || !choosePet || choosePet->prefab != model || holder->ChildCount() > 0 || !IsShow()) return;
    PlaceModel(model, holder, 1.2f);
}

// Releases the models on all holders and drops the references to them kept in the hero data. It
// finds those heroes through the current unitList, or the team list in co-op, so it has to run
// before the line-up is replaced.
void GameUIFightChange::Clear() {
    PlayerData* player = Player();
    for (size_t i = 0; i < 6; ++i) {
        EmptyHolder(avataMyList[i].Get());
        if (IsCoop() || !avataMyList[i]) continue;
        avataMyList[i]->transform().SetLocalPosition({0, 0, 0});
        if (player && i < unitList.size() && unitList[i] != 0)
            if (std::shared_ptr<HeroData> h = player->GetHero(unitList[i])) h->mod = {};
    }
    EmptyHolder(petAvata.Get());
    if (IsCoop() && player && player->teamData)
        for (const auto& m : player->teamData->teamList)
            if (m && m->data && m->data->rid() != 0) m->data->mod = {};
}

void GameUIFightChange::RefreshMyKuang() {
    // Guard marks need a chosen pet and belong to the panes where a pet takes part.
    const bool guards = !IsCoop() && !IsIslandPane() && type != static_cast<int32_t>(BattleType::FarFight) && choosePet;
    for (int32_t i = 0; i < 6; ++i)
        if (One_FightEnemy* f = kuangMyList[static_cast<size_t>(i)].Get()) {
            // guardRange counts sites from 1 while the frames count from 0: a range of 1 and 4
            // marks sites 0 and 3.
            if (guards && InList(choosePet->guardRange, i + 1))
                f->PetBuffOpen();
            else
                f->PetBuffClose();
        }
}

void GameUIFightChange::RefreshAddKuang() {
    // Empty sites are marked only while another hero still fits; with a full team the remaining
    // empty sites stay unmarked.
    const bool off = IsCoop() || FightTeamIsFull(unitList);
    for (size_t i = 0; i < 6; ++i)
        if (One_FightEnemy* f = kuangMyList[i].Get()) {
            if (!off && i < unitList.size() && unitList[i] == 0)
                f->AddBuffOpen();
            else
                f->AddBuffClose();
        }
}

void GameUIFightChange::InitChangeKuang() {
    for (auto& f : kuangMyList)
        if (f) f->ChangeBuffClose();
}

// Marks the guarded, occupied sites among the two that took part in a swap. Both numbers index the
// arrays directly, so they must be 0 to 5 and lie within unitList.
void GameUIFightChange::RefreshChangeKuang(int32_t oldSite, int32_t newSite) {
    if (IsCoop() || !choosePet) return;
    for (int32_t s : {oldSite, newSite}) {
        One_FightEnemy* f = kuangMyList[static_cast<size_t>(s)].Get();
        if (!f || !InList(choosePet->guardRange, s + 1) || unitList[static_cast<size_t>(s)] == 0) continue;
        // Closing first takes away a mark still open from an earlier swap before it is shown anew.
        f->ChangeBuffClose();
        f->ChangeBuffOpen();
    }
}

void GameUIFightChange::RefreshMsg() {
    // The whole line is switched, not just the label, so anything else under the label's parent
    // goes with it.
    eng::GameObject* line = msgLabel ? msgLabel->gameObject()->parent() : nullptr;
    if (line) line->SetActive(!IsCoop());
    if (IsCoop()) return;
    // This is the limit for every kind of battle without a case of its own below.
    int32_t n = FightMaxNum();
    switch (battleType()) {
    // Without a ship the crew is asked for id 0.
    case BattleType::FightShip: n = ShipCrew(GameUIShipInfo::data ? GameUIShipInfo::data->rid : 0); break;
    case BattleType::FightIsland:
    case BattleType::DefaultIsland: n = 6; break;
    case BattleType::FarFight: n = 5; break;
    case BattleType::DefaultShip: n = ShipCrew(Player() ? Player()->shipHomeShipRid : 0); break;
    default: break;
    }
    SetText(msgLabel, DevozazTools::GetLanguage(-40896, {std::to_string(n)}));
}

int32_t GameUIFightChange::LineUpPower() const {
    const PlayerData* player = Player();
    // Works on a copy in which ids the player has no hero for become 0, so the sum never meets an
    // unknown hero, the other heroes keep their places and unitList itself stays untouched.
    std::vector<int32_t> known = unitList;
    for (int32_t& id : known)
        if (id != 0 && (!player || !player->GetHero(id))) id = 0;
    return ValueToolAttr::GetAllPower(known, GetNowPet().get());
}

void GameUIFightChange::RefreshFight() { SetText(allFightLabel, std::to_string(LineUpPower())); }

void GameUIFightChange::RefreshName() {
    PlayerData* player = Player();
    for (size_t i = 0; i < 6; ++i) {
        std::shared_ptr<HeroData> h = player && i < unitList.size() && unitList[i] ? player->GetHero(unitList[i]) : nullptr;
        // Empty sites get an empty text, which wipes the name of a hero who has left.
        SetLabelAt(nameList[i].Get(), "Name", h ? h->name : std::string());
        if (type == static_cast<int32_t>(BattleType::FarFight)) SetLabelAt(farNameList[i].Get(), "Name", h ? h->name : std::string());
    }
}

void GameUIFightChange::RefreshPet() {
    if (!rootPet) return;
    if (eng::GameObject* empty = rootPet->FindChild("Effect_Array01/Effect_Site/Effect_Site04")) empty->SetActive(!choosePet);
    eng::GameObject* main = rootPet->FindChild("Main");
    // The details are hidden before the early return, so no earlier pet's data stays visible.
    if (main) main->SetActive(choosePet != nullptr);
    if (!choosePet) return;
    SetLabelAt(main, "Name", choosePet->name);
    SetLabelAt(main, "Lv", std::to_string(choosePet->level()));
    std::string attr;
    size_t n = 0;
    for (const auto& [t, v] : choosePet->guardAttr) {
        attr += "[F2D200]" + DevozazTools::GetAttrName(t) + "[-] + " + DevozazTools::GetAttrValue(t, v) + "\n";
        ++n;
    }
    // The list is filled up to three lines: a pet with two guard attributes shows one line of
    // question marks, and one with four shows all four.
    for (; n < 3; ++n) attr += "[F2D200]????[-]\n";
    if (!attr.empty()) attr.pop_back();
    SetLabelAt(main, "Attr", attr);
}

// ---- far fight

void GameUIFightChange::RefreshFarFight() {
    SetText(farFightAllFightLabel, std::to_string(LineUpPower()));
    RefreshName();
}

// Lists the heroes for one tab with the fallen ones last. The hero whose id is that of the
// player's own heroData is left out.
void GameUIFightChange::RefreshFarList(int32_t tab) {
    PlayerData* player = Player();
    if (!player || !farGrid) return;
    std::vector<int32_t> heroes = player->GetHaveHeroList(unitList, tab, false);
    if (player->heroData) std::erase(heroes, player->heroData->rid);
    std::vector<int32_t> fallen;
    // The predicate also collects what it removes, so the living keep their order and the fallen
    // end up in their own list.
    std::erase_if(heroes, [&](int32_t id) {
        std::shared_ptr<HeroData> h = player->GetHero(id);
        if (h && h->hpPercent <= 0) {
            fallen.push_back(id);
            return true;
        }
        return false;
    });
    DevozazTools::SortList(fallen);
    // This is the index of the first fallen hero's card. With three living and two fallen, cards 3
    // and 4 get the fallen look.
    const size_t living = heroes.size();
    heroes.insert(heroes.end(), fallen.begin(), fallen.end());
    for (size_t i = 0; i < heroes.size(); ++i)
        if (One_FightChange* card = ShowCard(farList, farGrid, i, player->GetHero(heroes[i])); card && i >= living)
            card->SetFarFightFighted(battleType());
    // A shorter list than last time leaves cards over, and these are hidden from this count on.
    HideCards(farList, farGrid, heroes.size());
}

void GameUIFightChange::ButtonFarToggle() {
    const eng::ui::Toggle* t = eng::ui::Toggle::current();
    // Toggles also report being switched off; only the one now switched on may refill the list.
    // Its object's name is the tab number.
    if (!t || !t->value()) return;
    RefreshFarList(eng::ParseInt(t->gameObject()->name()).value_or(0));
}

void GameUIFightChange::ButtonFarFight() {
    // An empty list counts as all zero too, so callBack below never gets a line-up without a hero.
    if (std::all_of(unitList.begin(), unitList.end(), [](int32_t v) { return v == 0; })) {
        DevozazTools::ShowHead(-40898, false);
        return;
    }
    // The fight starts without a question during the auto fight, after the player has said yes
    // (isConst), or when no further hero fits.
    if (AutoFightMan::isAutoFight || isConst || FightTeamIsFull(unitList)) {
        if (callBack) callBack(unitList, param);
        return;
    }
    eng::Ref<GameUIFightChange> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40897), [self](bool yes) {
        if (GameUIFightChange* w = self.Get()) w->ButtonFarFight_CallBack(yes);
    });
    // isAutoFight is already false on this path, so the call just makes sure the panel is hidden.
    AutoFightMan::ReturnClose();
}

void GameUIFightChange::ButtonFarFight_CallBack(bool yes) {
    if (!yes) return;
    // isConst is set only around this second call, so it passes the question and reaches callBack,
    // while the next press asks again.
    isConst = true;
    ButtonFarFight();
    isConst = false;
}

// ---- top-arena sets

void GameUIFightChange::ChangeIndex(int32_t n) {
    PlayerData* player = Player();
    if (!player || n < 0 || n > 2) return;
    // Tab 0 opens the first set, 1 the second and 2 the third; other numbers were turned away
    // above.
    const std::vector<int32_t>& set = n == 1 ? player->unitTopArena2 : n == 2 ? player->unitTopArena3 : player->unitTopArena1;
    const std::vector<int32_t> copy = set;
    // The index and openedByTab are set before the window reopens, so ButtonOpen can read both;
    // openedByTab is true only during this call.
    topArenaIndex = n;
    openedByTab = true;
    ButtonOpen(BattleType::TopArenaDefaultComplete, copy, nullptr, {});
    openedByTab = false;
}

// ---- combinations

void GameUIFightChange::CloseAoyiBtn() {
    // Switches the panel either way: a press opens it when it is hidden.
    if (aoyiPanel) aoyiPanel->SetActive(!aoyiPanel->activeSelf());
}

// Finds a site's combination mark on the name plates of the pane in use, or null when that pane
// has no such plate. Types that are neither island nor far fight use the normal pane's plates.
eng::ui::Sprite* GameUIFightChange::MarkSprite(int32_t site) const {
    const char* root = IsIslandPane() ? "RootDefault/RootName/"
                       : type == static_cast<int32_t>(BattleType::FarFight) ? "RootFarFight/RootName/"
                                                                            : "RootNormal/RootName/";
    eng::GameObject* o = gameObject()->FindChild(std::string(root) + std::to_string(site) + "/Sprite");
    return o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
}

// Rebuilds the combination text, the site marks and the count from the line-up. heroChangeList
// carries the active combinations from one call to the next, so only a newly completed one plays
// its effect, and only when change is true.
eng::Routine GameUIFightChange::RefreshAoyi(bool change) {
    PlayerData* player = Player();
    if (!player) co_return;
    std::string text = DevozazTools::GetLanguage(-41531);
    const Table* heroes = XmlManager::GetTable(XmlType::heroBaseTemplate);
    // The routine can pause for the effect below; the copy keeps one line-up for the whole pass
    // even if the player changes sites meanwhile.
    const std::vector<int32_t> slots = unitList;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> keys;
    for (int32_t id : slots) {
        std::shared_ptr<HeroData> h = id ? player->GetHero(id) : nullptr;
        if (!h || h->mainLowHeroList.empty()) continue;
        // The first id names the combination and the rest are its partners. Two heroes that share
        // a first id make one entry, which keeps its place and takes the later hero's partners.
        const int32_t key = h->mainLowHeroList.front();
        std::vector<int32_t> partners(h->mainLowHeroList.begin() + 1, h->mainLowHeroList.end());
        auto at = std::find_if(keys.begin(), keys.end(), [key](const auto& k) { return k.first == key; });
        if (at != keys.end())
            at->second = std::move(partners);
        else
            keys.emplace_back(key, std::move(partners));
    }
    // Combinations that no hero of the line-up leads to any more are forgotten before the count.
    std::erase_if(heroChangeList, [&](int32_t k) {
        return std::none_of(keys.begin(), keys.end(), [k](const auto& e) { return e.first == k; });
    });
    int32_t count = 0;
    for (const auto& [key, partners] : keys) {
        std::vector<int32_t> effectSites;
        // Call this only for an id known to be in slots; for any other it gives slots.size(),
        // which is no site.
        auto slotOf = [&](int32_t id) { return static_cast<int32_t>(std::find(slots.begin(), slots.end(), id) - slots.begin()); };
        // A combination is active when its key and all partners are present. With key 7, partners
        // 8 and 9 and slots 8, 0, 7, 0, 0, 0, heroes 7 and 8 turn green, 9 stays grey and the
        // combination is inactive.
        bool active = InList(slots, key);
        if (active) effectSites.push_back(slotOf(key));
        const std::string mainPart = std::string(InList(slots, key) ? "[00ff00]" : "[9a9a9a]") + HeroName(heroes, key) + "[-]";
        std::string partnerPart;
        for (size_t j = 0; j < partners.size(); ++j) {
            if (j > 0) partnerPart += ",";
            const bool in = InList(slots, partners[j]);
            if (in)
                effectSites.push_back(slotOf(partners[j]));
            else
                active = false;
            partnerPart += std::string(in ? "[00ff00]" : "[9a9a9a]") + HeroName(heroes, partners[j]) + "[-]";
        }
        if (!active) {
            // Forgetting a broken combination lets its effect play again when it is completed
            // anew.
            std::erase(heroChangeList, key);
        } else {
            ++count;
            if (!InList(heroChangeList, key)) {
                heroChangeList.push_back(key);
                if (change && !effectSites.empty() && aoyiEffect1) {
                    if (eng::GameObject* s = aoyiEffect1->FindChild("aoyibiaozhi"))
                        if (auto* sprite = s->GetComponent<eng::ui::Sprite>())
                            sprite->SetSpriteName("aoyibiaozhi_" + std::to_string(heroChangeList.size()));
                    aoyiEffect1->SetActive(true);
                    std::vector<eng::Ref<eng::GameObject>> shown;
                    for (int32_t s : effectSites)
                        if (eng::GameObject* o = gameObject()->FindChild("RootAvata/Hero/" + std::to_string(s) +
                                                                         "/Kuang/Effect_Site/Effect_Site03")) {
                            o->SetActive(true);
                            shown.push_back(o->Self());
                        }
                    // Each new combination holds the loop for a second, so two completed together
                    // show one after the other, and the text and marks follow only after both.
                    co_await eng::WaitSeconds(1.0f);
                    if (aoyiEffect1) aoyiEffect1->SetActive(false);
                    for (auto& o : shown)
                        if (o) o->SetActive(false);
                }
            }
        }
        text += DevozazTools::GetLanguage(-41532, {mainPart, std::string(), partnerPart, std::string()});
    }
    // All marks are wiped first, since heroes may have changed sites or left.
    for (int32_t i = 0; i < 6; ++i)
        if (eng::ui::Sprite* s = MarkSprite(i)) s->SetSpriteName("");
    int32_t ordinal = 0;
    for (int32_t k : heroChangeList) {
        ++ordinal;
        std::shared_ptr<HeroData> h = player->GetHero(k);
        if (!h) continue;
        // Combinations are marked in list order, so a hero who belongs to the first and the second
        // ends up with mark 2.
        for (int32_t m : h->mainLowHeroList)
            for (int32_t i = 0; i < 6 && i < static_cast<int32_t>(slots.size()); ++i)
                if (slots[static_cast<size_t>(i)] == m)
                    if (eng::ui::Sprite* s = MarkSprite(i)) s->SetSpriteName("aoyibiaozhi_" + std::to_string(ordinal));
    }
    SetText(aoyiLabel, text);
    SetText(aoyiNumLabel, count == 0 ? std::string() : "x" + std::to_string(count));
}

// Presses Fight for the player after the delay. The auto fight may have been stopped meanwhile, so
// the flag is read only after the wait; a window opened for anything but a campaign or far fight
// ends the auto fight.
eng::Routine GameUIFightChange::WaitJumpTime() {
    co_await eng::WaitSeconds(AutoFightMan::JumpTime);
    if (!AutoFightMan::isAutoFight) {
        AutoFightMan::ReturnClose();
        co_return;
    }
    if (type == static_cast<int32_t>(BattleType::Normal))
        ButtonFight();
    else if (type == static_cast<int32_t>(BattleType::FarFight))
        ButtonFarFight();
    else
        AutoFightMan::ReturnClose();
}

} // namespace Devozaz
