// The skill preview scene: picks, lists, models on the site, plays and the scene's tools.
#include "src/battle_view/skillview/SkillView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameControl.h"
#include "src/app/GameState.h"
#include "src/app/HideManager.h"
#include "src/app/InstanceManager.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/battle/Battle.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/battle/SkillFlow.h"
#include "src/battle/SkillTarget.h"
#include "src/battle_view/CameraManager.h"
#include "src/config/XmlManager.h"
#include "src/update/DownloadData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

constexpr GameState kNoGameState = static_cast<GameState>(0);
// Marks the button of the current pick in a list; Colour sets the former one back to white.
const eng::Color kCyan{0, 1, 1, 1};

// A missing row and a missing column both read as an empty string, so callers test for empty and
// need no separate row check.
std::string Column(XmlType type, int32_t id, std::string_view column) {
    auto v = XmlManager::GetValue(type, id, column, false);
    return v ? std::string(*v) : std::string();
}
std::string Prefab(XmlType type, int32_t id) { return Column(type, id, "prefab"); }
float Decimal(XmlType type, int32_t id, std::string_view column) {
    // An absent or unreadable number counts as 0. For a radius this means a shadow scaled to 0.
    return eng::ParseFloat(eng::Trim(Column(type, id, column))).value_or(0);
}
// The id after the first "|" of a button's name.
int32_t IdOf(const std::string& ids) {
    // Takes "12|301" as well as the "|301" that CreateButton passes, and both give 301. Text
    // without a bar is read as a whole, and an unreadable id becomes 0.
    const size_t bar = ids.find('|');
    return eng::ParseInt(eng::Trim(bar == std::string::npos ? ids : ids.substr(bar + 1))).value_or(0);
}
// The template of the model a bundle handler was given: the loaded copy's, else the one the bundle
// names like itself; empty when the bundle brought no model (a failed fetch).
std::string ModelName(const std::any& tf, const std::string& prefab) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the two
    // kinds of payload can be tried in turn.
    if (const auto* r = std::any_cast<SkillView::Node>(&tf); r && *r) return (*r)->name();
    if (const auto* p = std::any_cast<eng::GameObject*>(&tf); p && *p) return (*p)->name();
    return eng::Templates::Has(prefab) ? prefab : std::string();
}
void Active(const SkillView::Node& n, bool on) {
    if (n) n->SetActive(on);
}

} // namespace

// The name is the button's only record of what it stands for. Colour finds buttons by it,
// OnListButton splits it at the bar, and ShowNowSkill writes the same form by hand, so a change of
// format must reach all of them.
std::string SkillView::ButtonName(XmlType type, int32_t id) {
    return std::to_string(static_cast<int32_t>(type)) + "|" + std::to_string(id);
}

// ---- lifecycle

void SkillView::Awake() {
    if (UIManager* registry = UIManager::existing()) registry->RefreshUI(kNoGameState);
}

void SkillView::Start() {
    // These are the effects shared by battles, queued once at start; the effects of a single skill
    // are queued by Play.
    if (DownloadManager* loader = DownloadManager::instance())
        for (std::string_view name : BattleManager::useEffect)
            if (!name.empty()) loader->AddDown(std::string(name));
    Active(canvasSlider, true);
    // The site has to be placed before StartCheck, which may build the lists and load models at
    // once: PlaceModels does nothing until map has been found.
    ChangeSite(siteIndex);
    if (resetXml) resetXml->onClick.Set(eng::ui::Callback(this, &SkillView::Reset));
    if (HideManager* hide = HideManager::instance())
        for (const Node& n : allSite)
            if (n) hide->AddCheck(n.Get());
    StartCheck();
}

void SkillView::StartCheck() {
    // The wait display stays up until Init hides it, on whichever of the two paths Init is
    // reached.
    Active(wait, true);
    if (XmlManager::loadFinish) {
        Init();
        return;
    }
    if (XmlManager* tables = XmlManager::instance()) {
        // The listener is added before the load starts, so the event is caught even if it is
        // raised within Init of the tables. The flag remembers that there is a listener to take
        // off.
        tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &SkillView::OnTables), false);
        initListening = true;
        // Before a login nothing has loaded the tables: the scene loads them itself, as Reset does.
        tables->Init();
    }
}

void SkillView::OnTables(const eng::Objs&) { Init(); }

void SkillView::OnDestroy() {
    // Needed when the scene closes while the tables are still loading; otherwise Init has already
    // removed the listener.
    if (initListening)
        if (XmlManager* tables = XmlManager::existing())
            tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &SkillView::OnTables));
    // Battle speed, time scale and fixed step are global and outlast the scene, so what
    // ChangeSpeed set is put back here.
    BattleManager::battleSpeed = 1;
    eng::Time::SetTimeScale(1);
    eng::Time::SetFixedDeltaTime(0.02f);
}

void SkillView::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Space)) RootActive();
}

void SkillView::Init() {
    // The listener is good for one load. Left in place, it would rebuild the lists on any later
    // load of the tables.
    if (initListening)
        if (XmlManager* tables = XmlManager::existing())
            tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &SkillView::OnTables));
    initListening = false;
    Active(wait, false);
    // All four picks are settled before the first list is built. Building a list loads its current
    // entry, and LoadHero, for one, calls ShowNowSkill, which reads the enemy's row as well.
    nowMap = PickOf(XmlType::duplicateTemplate, "SkillView_nowMap", DefaultMap);
    nowHero = PickOf(XmlType::heroBaseTemplate, "SkillView_nowHero", DefaultHero);
    nowEnemy = PickOf(XmlType::monsterTemplate, "SkillView_nowEnemy", DefaultEnemy);
    nowSkill = PickOf(XmlType::skillTemplate, "SkillView_nowSkill", DefaultSkill);
    CreateButton(XmlType::duplicateTemplate, sceneContent);
    CreateButton(XmlType::heroBaseTemplate, heroContent);
    CreateButton(XmlType::monsterTemplate, enemyContent);
    CreateButton(XmlType::skillTemplate, skillContent);
    // The skill list is built last and with its buttons visible, so the filter for the current
    // hero and enemy has to run once more at the end.
    ShowNowSkill();
}

// Tries the saved pick, then the default, then the table's first row, and returns 0 for an empty
// table. A saved id whose row has since gone therefore does no harm; a saved 0 counts as nothing
// saved.
int32_t SkillView::PickOf(XmlType type, std::string_view key, int32_t fallback) const {
    const int32_t stored = SaveManager::LoadInt(key);
    if (stored != 0 && XmlManager::GetRow(type, stored, false)) return stored;
    if (XmlManager::GetRow(type, fallback, false)) return fallback;
    const Table* table = XmlManager::GetTable(type);
    if (!table || table->empty()) {
        eng::Log::Error("skill preview: the table " + std::to_string(static_cast<int32_t>(type)) +
                        " has no rows to pick from");
        return 0;
    }
    // The table is known to have a row here, so reading its first entry is valid.
    const int32_t first = (*table->begin()).first;
    eng::Log::Warning("skill preview: the table " + std::to_string(static_cast<int32_t>(type)) + " has no row " +
                      std::to_string(fallback) + "; its first row " + std::to_string(first) + " is used");
    return first;
}

// ---- lists

void SkillView::CreateButton(XmlType type, const Node& content) {
    // The loop below relies on DestroyImmediate lowering the child count at once. With a deferred
    // removal it would not end, and old buttons would share names with the new ones.
    if (!content) return;
    while (content->ChildCount() > 0) eng::Object::DestroyImmediate(content->GetChild(0));
    const Table* table = XmlManager::GetTable(type);
    if (!table) return;
    // Types other than the three tested here count as skills, and Colour chooses its list in the
    // same way.
    const int32_t current = type == XmlType::duplicateTemplate ? nowMap
                            : type == XmlType::heroBaseTemplate ? nowHero
                            : type == XmlType::monsterTemplate  ? nowEnemy
                                                                : nowSkill;
    for (const auto& [id, row] : *table) {
        eng::Ref<eng::GameObject> button = eng::Templates::Instantiate(buttonPrefab, content);
        if (!button) return;
        // The transform is set outright so that the prefab's own values do not shift the button
        // inside the list; the grid arranges the buttons at the end.
        button->transform().SetLocalPosition({0, 0, 0});
        button->transform().SetLocalScale({1, 1, 1});
        button->transform().SetLocalEulerAngles({0, 0, 0});
        const std::string name = ButtonName(type, id);
        button->SetName(name);
        // The label is the translated name followed by the id. Without a name_i18n column the id
        // stands alone.
        std::string text;
        if (std::optional<std::string_view> i18n = row.Get("name_i18n"))
            text = DevozazTools::GetLanguage(eng::ParseInt(eng::Trim(*i18n)).value_or(0));
        if (eng::GameObject* label = button->FindChild("Text"))
            if (auto* l = label->GetComponent<eng::ui::Label>()) l->SetText(text + std::to_string(id));
        if (auto* b = button->GetComponent<eng::ui::Button>()) b->onClick.Set(eng::ui::Callback(this, &SkillView::OnListButton));
        // Enemy buttons start hidden; ShowEnemy turns them on page by page.
        if (type == XmlType::monsterTemplate) button->SetActive(false);
        if (id != current) continue;
        // The loaders read only what follows the bar, so the type number can be left out. They are
        // called with reload off here, because the pick comes from building the list and not from
        // a click.
        const std::string pick = "|" + std::to_string(id);
        switch (type) {
        case XmlType::duplicateTemplate: LoadMap(pick, false); break;
        case XmlType::heroBaseTemplate: LoadHero(pick, false); break;
        case XmlType::monsterTemplate: LoadEnemy(pick, false); break;
        default: LoadSkill(pick); break;
        }
        if (auto* s = button->GetComponent<eng::ui::Sprite>()) s->SetColor(kCyan);
    }
    if (auto* grid = content->GetComponent<eng::ui::Grid>()) grid->Reposition();
}

// Serves the buttons of all four lists: the clicked button's name tells which table and which id.
// A click counts as a request to reload, except for skills, which have no such option.
void SkillView::OnListButton() {
    eng::ui::Button* b = eng::ui::Button::current();
    if (!b) return;
    const std::string name = b->gameObject()->name();
    const size_t bar = name.find('|');
    // A name that does not start with a number gives -1, which falls through to the default
    // branch.
    const int32_t table = eng::ParseInt(name.substr(0, bar)).value_or(-1);
    switch (static_cast<XmlType>(table)) {
    case XmlType::duplicateTemplate: LoadMap(name, true); break;
    case XmlType::heroBaseTemplate: LoadHero(name, true); break;
    case XmlType::monsterTemplate: LoadEnemy(name, true); break;
    case XmlType::skillTemplate: LoadSkill(name); break;
    default: break;
    }
}

void SkillView::Colour(XmlType type, int32_t oldId, int32_t newId) {
    const Node& content = type == XmlType::duplicateTemplate ? sceneContent
                          : type == XmlType::heroBaseTemplate ? heroContent
                          : type == XmlType::monsterTemplate  ? enemyContent
                                                              : skillContent;
    if (!content) return;
    // White comes first and cyan second. When both ids are the same, as while a list is being
    // built, the button ends up cyan.
    if (eng::GameObject* old = content->FindChild(ButtonName(type, oldId)))
        if (auto* s = old->GetComponent<eng::ui::Sprite>()) s->SetColor(eng::Color::White());
    if (eng::GameObject* now = content->FindChild(ButtonName(type, newId)))
        if (auto* s = now->GetComponent<eng::ui::Sprite>()) s->SetColor(kCyan);
}

void SkillView::ShowAllSkill() {
    if (!skillContent) return;
    for (int i = 0; i < skillContent->ChildCount(); ++i) skillContent->GetChild(i)->SetActive(true);
    if (auto* grid = skillContent->GetComponent<eng::ui::Grid>()) grid->Reposition();
}

// Leaves visible just the skills that the current hero and enemy name in their rows. If either row
// is missing, the list stays as it is.
void SkillView::ShowNowSkill() {
    if (!skillContent) return;
    std::optional<Row> h = XmlManager::GetRow(XmlType::heroBaseTemplate, nowHero, false);
    std::optional<Row> m = XmlManager::GetRow(XmlType::monsterTemplate, nowEnemy, false);
    if (!h || !m) return;
    std::vector<std::string> ids;
    ids.emplace_back(h->Get("attackSkill").value_or(""));
    // The hero's general skills are a comma list, of which those beginning with 2 are taken:
    // "2001,3005" adds 2001 alone. The enemy's columns below are taken as one id each.
    for (const std::string& g : eng::Split(h->Get("generalSkill").value_or(""), ','))
        if (!g.empty() && g.front() == '2') ids.push_back(g);
    ids.emplace_back(h->Get("slaySkill").value_or(""));
    if (auto a = m->Get("attackSkill")) ids.emplace_back(*a);
    if (auto g = m->Get("generalSkill")) ids.emplace_back(*g);
    // Everything is hidden first and the named skills are shown after that, so an id that occurs
    // twice or has no button makes no difference.
    for (int i = 0; i < skillContent->ChildCount(); ++i) skillContent->GetChild(i)->SetActive(false);
    // The prefix is the form ButtonName produces, so this lookup depends on skillTemplate having
    // the number 12 in XmlType.
    for (const std::string& id : ids)
        if (eng::GameObject* b = skillContent->FindChild("12|" + std::string(eng::Trim(id)))) b->SetActive(true);
    if (auto* grid = skillContent->GetComponent<eng::ui::Grid>()) grid->Reposition();
}

// Shows the page that index points at and then moves index on, so repeated calls go through the
// pages in a circle.
void SkillView::ShowEnemy(Text* text) {
    const Table* table = XmlManager::GetTable(XmlType::monsterTemplate);
    if (!table || table->empty() || !enemyContent) return;
    const int32_t n = static_cast<int32_t>(table->size());
    // Rounds up: with pages of 10, 21 rows make (21 + 9) / 10 = 3 pages.
    const int32_t pages = (n + EnemyPage - 1) / EnemyPage;
    if (text)
        text->SetText(DevozazTools::GetLanguage(-41011) + std::to_string(index + 1) + "/" + std::to_string(pages));
    // There can be fewer buttons than rows, as CreateButton stops when a button cannot be made.
    // Both loops are therefore bounded by the buttons that exist.
    const int32_t buttons = enemyContent->ChildCount();
    for (int32_t i = 0; i < std::min(n, buttons); ++i) enemyContent->GetChild(i)->SetActive(false);
    // With pages of 10 and 21 buttons, index 2 covers 20 up to the smaller of 21 and 30, which is
    // the single last button.
    for (int32_t i = index * EnemyPage; i < std::min(buttons, index * EnemyPage + EnemyPage); ++i)
        enemyContent->GetChild(i)->SetActive(true);
    // Index now names the page for the next call; after the last page it returns to 0.
    index = index + 1 >= pages ? 0 : index + 1;
    if (auto* grid = enemyContent->GetComponent<eng::ui::Grid>()) grid->Reposition();
}

void SkillView::OnEnemyPage() {
    eng::ui::Button* b = eng::ui::Button::current();
    // Without a label the page still turns, and just the page count goes unshown.
    eng::GameObject* label = b ? b->gameObject()->FindChild("Text") : nullptr;
    ShowEnemy(label ? label->GetComponent<eng::ui::Label>() : nullptr);
}

// ---- loaders

void SkillView::LoadMap(const std::string& ids, bool reload) {
    const int32_t id = IdOf(ids);
    // Must come before nowMap changes, since the old id is needed to take the colour off the
    // former button.
    Colour(XmlType::duplicateTemplate, nowMap, id);
    nowMap = id;
    SaveManager::Save("SkillView_nowMap", nowMap);
    // Building the list asks for the current map each time, but the map is loaded that way only
    // once. A click passes reload and gets past this line.
    if (!reload && loadMap) return;
    loadMap = true;
    DownloadManager* loader = DownloadManager::instance();
    const std::string prefab = Prefab(XmlType::duplicateTemplate, nowMap);
    if (!loader || prefab.empty()) {
        eng::Log::Error("skill preview: stage " + std::to_string(nowMap) + " names no map");
        return;
    }
    // The stored bundle is dropped before the request, so that a click fetches the map anew.
    if (reload) loader->Clear(prefab, true);
    loader->AddDown(prefab);
    // The download can finish after this component is gone. The reference then gives null and the
    // callback does nothing, where a captured this would dangle.
    eng::Ref<SkillView> self(this);
    loader->AddFinishEvent(std::function<void()>([self] {
        if (SkillView* v = self.Get()) v->CreateMap();
    }));
}

void SkillView::CreateMap() {
    // The name is read again from nowMap, so if another stage was picked during the download, that
    // stage is the one opened.
    const std::string prefab = Prefab(XmlType::duplicateTemplate, nowMap);
    if (!eng::Scenes::Has(prefab)) RegisterLevelScene(prefab);
    // The single load replaces the scenes that are open, so it must come first; the preview scene
    // is then added beside the map. In the reverse order the map would throw the preview scene
    // out.
    eng::SceneManager::LoadScene(prefab, eng::LoadMode::Single);
    eng::SceneManager::LoadScene(SceneName, eng::LoadMode::Additive);
}

void SkillView::LoadSkill(const std::string& ids) {
    const int32_t id = IdOf(ids);
    Colour(XmlType::skillTemplate, nowSkill, id);
    nowSkill = id;
    // If the skill cannot be built, the previous nowSkillData stays, while nowSkill and the saved
    // pick already carry the new id.
    if (std::shared_ptr<SkillData> sd = NewSkill(false, "")) {
        nowSkillData = sd;
        SkillUIRefresh();
    }
    SaveManager::Save("SkillView_nowSkill", nowSkill);
}

// Changes the pick at once, but the models follow when the bundle arrives: the old ones are
// removed here and CreateHero places the new ones from the callback.
void SkillView::LoadHero(const std::string& ids, bool reload) {
    const int32_t id = IdOf(ids);
    Colour(XmlType::heroBaseTemplate, nowHero, id);
    nowHero = id;
    SaveManager::Save("SkillView_nowHero", nowHero);
    ShowNowSkill();
    DownloadManager* loader = DownloadManager::instance();
    const std::string prefab = Prefab(XmlType::heroBaseTemplate, nowHero);
    if (!loader || prefab.empty()) return;
    eng::Ref<SkillView> self(this);
    if (reload) {
        loader->Clear(prefab, true);
        // Hero and enemy can share a prefab. Clearing its bundle affects the enemy's models too,
        // so they are removed and requested again along with the hero's.
        if (eng::EqualsIgnoreCase(prefab, Prefab(XmlType::monsterTemplate, nowEnemy))) {
            RemoveModels(enemy, "Enemy/");
            loader->AddDown(prefab, [self, prefab](const std::any& tf) {
                if (SkillView* v = self.Get()) v->CreateEnemy(ModelName(tf, prefab));
            });
        }
    }
    // The old models go before the request is made, so a callback that comes at once does not have
    // its new models removed again.
    RemoveModels(hero, "Hero/");
    loader->AddDown(prefab, [self, prefab](const std::any& tf) {
        if (SkillView* v = self.Get()) v->CreateHero(ModelName(tf, prefab));
    });
}

// Mirrors LoadHero with the sides exchanged, including the rebuild of the hero's models when both
// use the same prefab.
void SkillView::LoadEnemy(const std::string& ids, bool reload) {
    const int32_t id = IdOf(ids);
    Colour(XmlType::monsterTemplate, nowEnemy, id);
    nowEnemy = id;
    SaveManager::Save("SkillView_nowEnemy", nowEnemy);
    ShowNowSkill();
    DownloadManager* loader = DownloadManager::instance();
    const std::string prefab = Prefab(XmlType::monsterTemplate, nowEnemy);
    if (!loader || prefab.empty()) return;
    eng::Ref<SkillView> self(this);
    if (reload) {
        loader->Clear(prefab, true);
        if (eng::EqualsIgnoreCase(prefab, Prefab(XmlType::heroBaseTemplate, nowHero))) {
            RemoveModels(hero, "Hero/");
            loader->AddDown(prefab, [self, prefab](const std::any& tf) {
                if (SkillView* v = self.Get()) v->CreateHero(ModelName(tf, prefab));
            });
        }
    }
    RemoveModels(enemy, "Enemy/");
    loader->AddDown(prefab, [self, prefab](const std::any& tf) {
        if (SkillView* v = self.Get()) v->CreateEnemy(ModelName(tf, prefab));
    });
}

void SkillView::RemoveModels(std::vector<Node>& models, const char* side) {
    // Each side has up to six places, "Hero/1" to "Hero/6" or "Enemy/1" to "Enemy/6"; a place that
    // is not in the site is passed over.
    for (int i = 1; site && i <= 6; ++i) {
        eng::GameObject* slot = site->FindChild(side + std::to_string(i));
        if (!slot) continue;
        // Counts down because DestroyImmediate shifts the later children forward. The shadow
        // belongs to the place and not to the model, so it stays for PlaceModels to resize.
        for (int c = slot->ChildCount() - 1; c >= 0; --c)
            if (eng::GameObject* child = slot->GetChild(c); child->name() != "Shadow")
                eng::Object::DestroyImmediate(child);
    }
    // Runs even without a site, so the list does not keep references to models of an earlier pick.
    models.clear();
}

void SkillView::CreateHero(const std::string& tf) { PlaceModels(tf, true); }
void SkillView::CreateEnemy(const std::string& tf) { PlaceModels(tf, false); }

void SkillView::PlaceModels(const std::string& tf, bool heroSide) {
    // An empty name means that the bundle brought no model. Without a map the site has not been
    // aligned, so nothing is placed either.
    if (tf.empty() || !map || !site) return;
    const float r = heroSide ? Decimal(XmlType::heroBaseTemplate, nowHero, "radius")
                             : Decimal(XmlType::monsterTemplate, nowEnemy, "radius");
    // Only enemies are scaled by their row; heroes keep the size of their template.
    const float v = heroSide ? 1.0f : Decimal(XmlType::monsterTemplate, nowEnemy, "radiusValue");
    std::vector<Node>& models = heroSide ? hero : enemy;
    for (int i = 1; i <= 6; ++i) {
        eng::GameObject* slot = site->FindChild((heroSide ? "Hero/" : "Enemy/") + std::to_string(i));
        if (!slot) continue;
        slot->SetActive(true);
        Node copy = eng::Templates::Instantiate(tf, slot->Self());
        if (!copy) continue;
        copy->transform().SetPosition(slot->transform().position());
        copy->transform().SetRotation(slot->transform().rotation());
        if (!heroSide) copy->transform().SetLocalScale({v, v, v});
        if (eng::GameObject* shadow = slot->FindChild("Shadow")) {
            // The shadow hangs on the place and does not grow with the model, so the enemy's scale
            // is multiplied in. A radius of 0.8 gives 2 for a hero, and 3 for an enemy with a
            // scale of 1.5.
            const float s = heroSide ? r * 2.5f : r * v * 2.5f;
            shadow->transform().SetLocalScale({s, s, s});
        }
        // Models are kept in the order of their places; PlayStart takes the position in this list
        // plus one as the fighter's site.
        models.push_back(copy);
    }
    // New models come without life bars, so a display that is switched on has to be applied again.
    if (showLife) ShowLife(true);
}

// ---- tools

void SkillView::ShowLife(bool b) {
    // The wish is stored before the check for models, so PlaceModels can carry it out once both
    // sides are there.
    showLife = b;
    if (hero.empty() || enemy.empty()) return;
    std::vector<Node> all = hero;
    all.insert(all.end(), enemy.begin(), enemy.end());
    for (const Node& model : all) {
        if (!model) continue;
        eng::GameObject* anchor = DevozazToolsUi::GetChild(model.Get(), "life");
        if (!anchor) {
            eng::Log::Info(model->name() + "  No Life");
            return;
        }
        // The old bar is removed in either case. Switching on twice thus does not stack two bars,
        // and switching off is this removal alone.
        if (anchor->ChildCount() > 0) eng::Object::DestroyImmediate(anchor->GetChild(0));
        if (!b) continue;
        Node bar = eng::Templates::Instantiate(life, anchor->Self());
        if (!bar) continue;
        bar->SetActive(true);
        bar->transform().SetLocalPosition({0, 0, 0});
        bar->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    }
}

void SkillView::ChangeSite(const std::string& n) {
    // Finds the place in the map by name. The models stand under the site, so moving the site onto
    // that place moves them with it.
    map = eng::GameObject::Find(n);
    if (!map || !site) return;
    site->transform().SetPosition(map->transform().position());
    site->transform().SetRotation(map->transform().rotation());
    if (CameraManager* camera = CameraManager::instance()) camera->ResetRotation();
}

void SkillView::ChangeSpeed(float s) {
    eng::Time::SetTimeScale(s);
    // The fixed step grows with the time scale, which keeps the number of steps per real second.
    // At speed 2 a step is 0.04 game seconds, still 50 steps in a real second.
    eng::Time::SetFixedDeltaTime(0.02f * s);
    BattleManager::battleSpeed = s;
}

void SkillView::RootActive() {
    // The selection is dropped first, so no control keeps the keyboard focus while the canvas is
    // hidden.
    eng::ui::EventSystem::Select(nullptr);
    if (canvas) canvas->SetActive(!canvas->activeSelf());
}

void SkillView::Back() {
    if (GameControl* gc = GameControl::instance()) gc->BackToLogin();
}

void SkillView::Reset() {
    // With the flag down, StartCheck takes the loading branch, and Init then rebuilds the lists
    // from the fresh tables.
    XmlManager::loadFinish = false;
    StartCheck();
}

// Goes through the whole skill table and writes the effects that have no file on disk into a text
// file, one name per line.
void SkillView::CheckSkillEffect() {
    const Table* table = XmlManager::GetTable(XmlType::skillTemplate);
    std::vector<std::string> lost;
    if (table)
        for (const auto& entry : *table) {
            const int32_t id = entry.first;
            // An optional lets the object be built inside the try and used after it; a skill that
            // throws is left out and the search goes on.
            std::optional<SkillData> sd;
            try {
                sd.emplace(id, 1, false, "");
            } catch (const std::exception& e) {
                eng::Log::Warning("skill preview: skill " + std::to_string(id) + " is skipped: " + e.what());
                continue;
            }
            if (!sd->downloadList) continue;
            for (const std::string& name : *sd->downloadList) {
                // Many skills can use the same effect, so a name that is already listed is not
                // added again.
                if (name.empty() || std::find(lost.begin(), lost.end(), name) != lost.end()) continue;
                const std::string path = DownloadData::GetDownPath(name, false, "");
                std::error_code ec;
                // With an error code, exists reports a failed check as false instead of throwing,
                // so such a file counts as lost.
                if (path.empty() || !std::filesystem::exists(path, ec)) lost.push_back(name);
            }
        }
    std::string text;
    for (const std::string& name : lost) text += name + "\n";
    const std::filesystem::path file = eng::Paths::DataDir() / LostEffectFile;
    // The former list is overwritten, and when nothing is lost the file ends up empty.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    eng::Log::Info(text);
}

// ---- plays

void SkillView::Play(bool b) {
    DownloadManager* loader = DownloadManager::instance();
    // The bundles of the previous play are dropped, so the same skill is fetched anew and changed
    // effect files show up.
    for (const std::string& name : saveDownLoadEffect)
        if (loader) loader->Clear(name, true);
    isHero = b;
    const std::string slay = Column(XmlType::heroBaseTemplate, nowHero, "slaySkill");
    // The cast counts as big only when the hero side plays and the picked skill is the one in the
    // hero's slaySkill column.
    const bool big = b && std::to_string(nowSkill) == eng::Trim(slay);
    std::shared_ptr<SkillData> sd = NewSkill(big, outString ? outString->value() : std::string());
    if (!sd) return; // the log says why; the editor stays
    nowSkillData = sd;
    // Hidden only after the skill has been built, so a failure leaves the editor usable. PlayEnd
    // brings the canvas back.
    Active(canvas, false);
    if (InstanceManager* pool = InstanceManager::instance()) pool->Clear();
    // Kept as a member because the next Play needs this list to clear the bundles.
    saveDownLoadEffect = sd->downloadList.value_or(std::vector<std::string>{});
    if (!loader) {
        PlayStart();
        return;
    }
    // Only this play's bundles decide whether it plays: the common effects asked for at start
    // may have failed long before.
    loader->errorList.clear();
    // Queued before the finish event is added, so that PlayStart waits for these bundles.
    for (const std::string& name : saveDownLoadEffect) loader->AddDown(name);
    eng::Ref<SkillView> self(this);
    loader->AddFinishEvent(std::function<void()>([self] {
        if (SkillView* v = self.Get()) v->PlayStart();
    }));
}

void SkillView::PlayStart() {
    // A failed effect cancels the play. The list is emptied so that the failure is not counted
    // again, and the canvas returns.
    if (DownloadManager* loader = DownloadManager::existing(); loader && !loader->errorList.empty()) {
        loader->errorList.clear();
        PlayEnd();
        return;
    }
    // Each play gets new battle data, so hit points and effects of an earlier cast do not carry
    // over.
    auto bd = std::make_shared<BattleData>();
    BattleManager::battleSite = site;
    auto fighters = [&](const std::vector<Node>& models, bool we) {
        for (size_t k = 0; k < models.size(); ++k) {
            const Node& model = models[k];
            // A model that has been destroyed is passed over, but its position still counts, so
            // the others keep their sites.
            if (!model) continue;
            auto fd = std::make_shared<FighterData>(we ? nowHero : nowEnemy, static_cast<int32_t>(k + 1), we, 0, 0, 0,
                                                    we ? FighterType::Hero : FighterType::Normal, 1);
            fd->mod = model;
            // The frame is the place the model stands under; position and shadow are taken from it
            // when it exists.
            fd->frame = model->parent() ? model->parent()->Self() : Node();
            if (auto* a = model->GetComponentInChildren<eng::Animator>(true)) fd->ani = eng::Ref<eng::Animator>(a);
            fd->position = fd->frame ? fd->frame->transform().position() : model->transform().position();
            fd->hp = fd->hpMax = 10000000;
            if (eng::GameObject* shadow = fd->frame ? fd->frame->FindChild("Shadow") : nullptr) fd->shadow = shadow->Self();
            // Comes after model, frame, animator and shadow have been set, so that it finds them
            // in place.
            fd->InitMod();
            (we ? bd->hero : bd->enemy).push_back(fd);
        }
    };
    fighters(hero, true);
    fighters(enemy, false);
    const auto& side = isHero ? bd->hero : bd->enemy;
    // The caster is side[4], so five fighters are required before it is read.
    if (side.size() < 5 || !nowSkillData) {
        eng::Log::Warning("skill preview: the casting side has " + std::to_string(side.size()) +
                          " models, the fifth casts; nothing is played");
        PlayEnd();
        return;
    }
    if (!BattleManager::instance()) {
        eng::Log::Error("skill preview: no battle manager to play the cast");
        PlayEnd();
        return;
    }
    mfd = side[4];
    SkillTarget target(bd, mfd, nowSkillData);
    SkillFlow* flow = gameObject()->AddComponent<SkillFlow>();
    // The targets are worked out from the same BattleData and caster that the flow receives, which
    // is why both sides must be filled by now.
    flow->Init(bd, mfd, target.GetTargetList(), nowSkillData, nullptr, true);
    // The routine gets a reference that turns null when the component is destroyed; a plain
    // pointer could not show that the cast has ended.
    StartRoutine(WaitPlay(eng::Ref<SkillFlow>(flow)), "WaitPlay");
}

eng::Routine SkillView::WaitPlay(eng::Ref<SkillFlow> flow) {
    // The cast removes itself a second after its end.
    while (flow) co_await eng::NextFrame();
    PlayEnd();
}

// The common exit for a finished cast and for the cancelled ones in PlayStart, so the editor
// returns in either case.
void SkillView::PlayEnd() { Active(canvas, true); }

} // namespace Devozaz
