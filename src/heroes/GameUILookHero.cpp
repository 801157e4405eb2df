/*
 * Fills and runs the read-only hero window. Opening stores the hero in the static data pointer,
 * recomputes its attributes and shows the window, and Init then hands the same hero to the pages,
 * stars and bond rows. The model arrives separately: Init requests its prefab from the download
 * manager, and the callback adds it only if that prefab still matches the stored hero. Clicking,
 * closing and opening another hero all reach the model through data, so the old model must be
 * cleared before data is replaced.
 */
#include "src/heroes/GameUILookHero.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroAttrPage.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/HeroSkillPage.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// A null root, a missing child or a child without a label is passed over silently, so callers need
// no checks of their own.
void SetText(eng::GameObject* root, const char* path, const std::string& text) {
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    if (auto* label = o ? o->GetComponent<eng::ui::Label>() : nullptr) label->SetText(text);
}

// Shows the first n slots of a group; each slot's empty look stays until it is filled.
void ShowSlots(eng::GameObject* group, int32_t n) {
    if (!group) return;
    for (int32_t k = 0; k < group->ChildCount(); ++k) {
        eng::GameObject* slot = group->GetChild(k);
        slot->SetActive(k < n);
        // The row may have been filled for an earlier hero, which hid this overlay, so it is
        // switched back on before refilling.
        if (eng::GameObject* none = slot->FindChild("None")) none->SetActive(true);
    }
}

} // namespace

// The window starts hidden. ButtonClose also copes with no hero being stored yet.
void GameUILookHero::Start() {
    hasUIBlack(true);
    ButtonClose();
}

// Null is accepted: it drops the stored hero and opens nothing.
void GameUILookHero::ButtonOpen(std::shared_ptr<HeroData> hd) {
    GameUILookHero* w = instance();
    // Runs while data still points at the previous hero, because ClearMod needs the hero that
    // holds the model. Reopening the same hero skips this and leaves the old model to
    // ReleaseModels in Init.
    if (w && data && data != hd) DevozazToolsUi::ClearMod(w->avata.Get(), data.get());
    data = std::move(hd);
    if (!data) return;
    data->RefreshAttr();
    ButtonOpen();
}

void GameUILookHero::ButtonOpen() {
    GameUILookHero* w = instance();
    if (!w) {
        eng::Log::Warning("no look-hero window to open");
        return;
    }
    w->RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    w->Init();
    DevozazToolsUi::PlayAnimator_Scale(w->gameObject());
}

void GameUILookHero::Init() {
    if (!data) return;
    // Must come before the hiding loop below, since the attribute page's Refresh switches its
    // upgrade buttons on for an owned hero.
    if (attr) attr->Init(data);
    if (skill) {
        skill->Init(data);
        skill->InitToggle();
    }
    if (star) star->Init(data->star);
    if (nameLabel) nameLabel->SetText(data->name);
    // The panel changes nothing: the pages' levelling and upgrade controls stay hidden.
    for (const char* path : {"Attr/ButtonUp", "Attr/ButtonTianfu", "Attr/RootEat", "Attr/ButtonHelp", "Skill/Root"})
        if (eng::GameObject* o = gameObject()->FindChild(path)) o->SetActive(false);
    RefreshCombination();
    StartRoutine(ResetScroll(eng::Ref<GameUILookHero>(this)));
    // Precedes the load request, so a model added by the callback is not released together with
    // the old ones.
    DevozazToolsUi::ReleaseModels(avata.Get());
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || data->prefab.empty()) return;
    // The callback may run after the window has gone or data has changed, so it holds a checked
    // reference and its own copy of the prefab name.
    eng::Ref<GameUILookHero> self(this);
    const std::string name = data->prefab;
    loader->AddDown(name, [self, name](const std::any&) {
        if (GameUILookHero* w = self.Get()) w->ModelLoaded(name);
    });
}

// Waits a tenth of a second before placing the scroll view, and rechecks the window afterwards
// because it may have disappeared during the wait.
eng::Routine GameUILookHero::ResetScroll(eng::Ref<GameUILookHero> self) {
    co_await eng::WaitSeconds(0.1f);
    GameUILookHero* w = self.Get();
    if (!w || !w->scroll) co_return;
    w->scroll->ResetPosition();
    w->scroll->SetDragAmount(0, 0.36f);
}

void GameUILookHero::ModelLoaded(const std::string& name) {
    // A late load for a hero no longer shown adds nothing.
    if (!data || name != data->prefab || !avata || !eng::Templates::Has(name)) return;
    // Clears any rotation left on the holder, so that the model's own half turn alone decides
    // which way it faces.
    avata->transform().SetLocalEulerAngles({});
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(name, avata);
    if (!model) return;
    // ClickAvata finds the model through this field, and closing passes the same hero to ClearMod.
    data->mod = model;
    model->transform().SetLocalEulerAngles({0, 180, 0});
    model->transform().SetLocalPosition({});
    model->transform().SetLocalScale({180, 180, 180});
    model->SetName(name);
    DevozazToolsUi::ModCheck(name, model.Get());
    if (HeroBase::IsMainHero(data->rid)) data->Avatar();
    DevozazToolsUi::SetLayer(model.Get(), 5);
    DevozazToolsUi::SetRenderQ(model.Get(), ModelQueue);
}

// Before the download finishes there is no model, and the touch does nothing.
void GameUILookHero::ClickAvata() {
    eng::GameObject* model = data ? data->mod.Get() : nullptr;
    auto* ani = model ? model->GetComponentInChildren<eng::Animator>() : nullptr;
    if (AniManager* am = AniManager::instance(); am && ani) am->DoAct(ani, Act::show, true);
}

// Builds one row per bond id in the hero's comma-separated "build" text. Each bond lists its
// bonuses as type and value pairs and its partners in "arg", both separated by bars. A bond of
// type "1" names heroes and any other type names items.
void GameUILookHero::RefreshCombination() {
    const PlayerData* player = NetData::playerData.get();
    eng::GameObject* team = rootTeam.Get();
    if (!data || !player || !team) return;
    const std::string build = TableRead::TextOr(XmlManager::GetRow(XmlType::heroBaseTemplate, data->rid, false), "build");
    // Empty text is handled apart from Split, so a hero without bonds gets zero rows.
    const std::vector<std::string_view> bonds = build.empty() ? std::vector<std::string_view>{} : TableRead::Split(build, ',');
    ShowCells(team, BondTemplate, static_cast<int32_t>(bonds.size()));
    for (size_t i = 0; i < bonds.size() && static_cast<int32_t>(i) < team->ChildCount(); ++i) {
        eng::GameObject* row = team->GetChild(static_cast<int32_t>(i));
        // An unreadable id becomes 0, and the readers below fall back to defaults when the row is
        // missing.
        const std::optional<Row> bond = XmlManager::GetRow(XmlType::heroBuildTemplate, TableRead::TryInt(bonds[i]).value_or(0), false);
        SetText(row, "name", "[77FB00]" + DevozazTools::GetLanguage(TableRead::IntOr(bond, "name_i18n", 0)));
        std::string value = "[77FB00]";
        const std::string attrs = TableRead::TextOr(bond, "attribute");
        const std::vector<std::string_view> pairs = attrs.empty() ? std::vector<std::string_view>{} : TableRead::Split(attrs, '|');
        // Steps over whole pairs and ignores a leftover entry: "3|50|7" yields only type 3 with
        // value 50. Writing the bound as k + 1 also avoids unsigned underflow on an empty list.
        for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
            const auto t = static_cast<AttributeType>(TableRead::TryInt(pairs[k]).value_or(0));
            value += DevozazTools::GetAttrName(t) + "+" + DevozazTools::GetAttrValue(t, TableRead::TryFloat(pairs[k + 1]).value_or(0)) + " ";
        }
        SetText(row, "value", value);
        const std::string arg = TableRead::TextOr(bond, "arg");
        std::vector<int32_t> ids;
        for (std::string_view id : arg.empty() ? std::vector<std::string_view>{} : TableRead::Split(arg, '|'))
            ids.push_back(TableRead::TryInt(id).value_or(0));
        const bool heroes = TableRead::TextOr(bond, "type") == "1";
        eng::GameObject* item = row->FindChild("Item");
        eng::GameObject* hero = row->FindChild("Hero");
        if (item) item->SetActive(!heroes);
        if (hero) hero->SetActive(heroes);
        eng::GameObject* group = heroes ? hero : item;
        ShowSlots(group, static_cast<int32_t>(ids.size()));
        int32_t slot = 0;
        for (int32_t id : ids) {
            if (!group || slot >= group->ChildCount()) break;
            // The hero on show is skipped without using up a slot, so the others close up: with
            // "5|7|9" and hero 7 shown, 5 goes to slot 0 and 9 to slot 1.
            if (heroes && id == data->rid) continue;
            eng::GameObject* cell = group->GetChild(slot++);
            if (heroes) {
                if (auto* head = cell->GetComponent<One_Head>()) head->InitHeroData(player->GetHero(id));
            } else if (auto* it = cell->GetComponent<One_Item>()) {
                it->InitFromItemTempID(id, 1);
            }
            if (eng::GameObject* none = cell->FindChild("None")) none->SetActive(false);
        }
    }
    if (auto* layout = team->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void GameUILookHero::ButtonClose() {
    RootShow(false);
    if (data) DevozazToolsUi::ClearMod(avata.Get(), data.get());
}

void GameUILookHero::ClearData() {
    eng::GameObject* team = rootTeam.Get();
    if (!team) return;
    // Goes from the last child down because immediate destruction shifts later indices. With four
    // rows it removes 3, 2 and 1, and row 0 stays.
    for (int32_t k = team->ChildCount() - 1; k >= 1; --k) eng::Object::DestroyImmediate(team->GetChild(k));
}

} // namespace Devozaz
