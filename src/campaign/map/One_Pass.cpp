/*
 * Draws one cell of a chapter page and answers its clicks. Build lays out the widgets for one type
 * and leaves the refs of the other types empty, so the drawing code tests refs before using them.
 * Init binds an entry and calls Refresh, which branches on the entry's type: stages update marker,
 * stars and boss model, while field slots look up the mine table. A boss model arrives later
 * through a download callback, and wanted holds the name the cell still expects. Markers of type 4
 * are not redrawn after Build.
 */
#include "src/campaign/map/One_Pass.h"

#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/config/XmlManager.h"
#include "src/data/ChapterData.h"
#include "src/data/TableRead.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

template <class T>
void ShowOf(const eng::Ref<T>& w, bool on) {
    if (w && w->gameObject()) w->gameObject()->SetActive(on);
}

void SetStar(const eng::Ref<eng::ui::Sprite>& s, bool lit) {
    if (!s) return;
    s->SetSpriteName(lit ? One_Pass::Lit : One_Pass::Dark);
    s->gameObject()->SetActive(true);
}

// A cell of the mine table is a list joined by '@' and element counts from 0, so element 1 of
// "10@20@30" gives 20. A missing cell, a missing element and text that is no number all come back
// as nullopt, and the callers choose their own fallback.
std::optional<int32_t> MineInt(int32_t row, std::string_view column, size_t element) {
    auto cell = XmlManager::GetValue(XmlType::mineTemplate, row, column, true);
    auto e = cell ? TableRead::Element(*cell, '@', element) : std::nullopt;
    return e ? TableRead::TryInt(*e) : std::nullopt;
}

// The number of entries in the level column is the highest level; a missing cell counts as 0,
// which keeps the upgrade sign off.
size_t MineLevels(int32_t row) {
    auto cell = XmlManager::GetValue(XmlType::mineTemplate, row, "level", true);
    return cell ? TableRead::Split(*cell, '@').size() : 0;
}

std::optional<std::string> Element(const std::optional<std::string>& list, size_t i) {
    if (!list) return std::nullopt;
    auto e = TableRead::Element(*list, ',', i);
    return e ? std::optional<std::string>(std::string(*e)) : std::nullopt;
}

} // namespace

void One_Pass::Build(eng::GameObject& root, int32_t type) {
    B r(&root);
    auto* cell = r.Add<One_Pass>();
    if (type == 4) {
        r.Sprite("fuben_lujing").Size(24, 24);
        return;
    }
    if (type == 3) {
        r.Widget(90, 90).Button(eng::ui::Callback(cell, &One_Pass::Click));
        // A slot gets the widgets of all four kinds, hidden, because the kind is known only when
        // RefreshField reads the table. Arrays count from 0 but the frame pictures from 1, so k =
        // 0 uses "fuben_kuang1".
        for (size_t k = 0; k < Kinds; ++k) {
            B kind = r.Child("Res" + std::to_string(k)).Active(false);
            cell->resField[k] = kind.ref();
            cell->resIcon[k] = eng::Ref<eng::ui::Sprite>(kind.Child("Icon").Sprite("fuben_kuang" + std::to_string(k + 1)).Size(80, 80).Get<eng::ui::Sprite>());
            // The output sign collects the field from the map without opening its window.
            cell->full[k] = kind.Child("Full").Pos(30, 30).Sprite("fuben_man").Size(30, 30)
                                .Button(eng::ui::Callback(cell, &One_Pass::ClickGet)).Active(false).ref();
            cell->up[k] = kind.Child("Up").Pos(-30, 30).Sprite("fuben_up").Size(30, 30).Active(false).ref();
            cell->empty[k] = kind.Child("Empty").Pos(0, -30).Sprite("fuben_kong").Size(40, 20).Active(false).ref();
            B doing = kind.Child("Doing").Pos(0, -46).Sprite("bar_back").Size(80, 10).Active(false);
            cell->doing[k] = doing.ref();
            B fill = doing.Child("Fill").Sprite("bar_fill").Size(80, 10);
            // RefreshField shows progress through the fill amount, hence the Filled type.
            if (auto* s = fill.Get<eng::ui::Sprite>()) s->SetType(eng::ui::SpriteType::Filled);
            cell->doingSprite[k] = eng::Ref<eng::ui::Sprite>(fill.Get<eng::ui::Sprite>());
        }
        return;
    }
    r.Sprite(type == 2 ? "fuben_boss" : "fuben_guanka").Size(type == 2 ? 110 : 80, type == 2 ? 110 : 80)
        .Button(eng::ui::Callback(cell, &One_Pass::Click));
    cell->Qi = eng::Ref<eng::ui::Sprite>(r.Child("Qi").Pos(0, 50).Sprite("fuben_qi").Size(40, 40).Active(false).Get<eng::ui::Sprite>());
    B stars = r.Child("RootStar").Pos(0, -50).Active(false);
    cell->rootStar = stars.ref();
    // The x positions come out as -26, 0 and 26, so star[1] is the middle one; RefreshStage relies
    // on this to centre its rows.
    for (int i = 0; i < 3; ++i)
        cell->star[static_cast<size_t>(i)] =
            eng::Ref<eng::ui::Sprite>(stars.Child(std::to_string(i)).Pos(-26.0f + 26.0f * static_cast<float>(i), 0).Sprite(Dark).Size(24, 24).Get<eng::ui::Sprite>());
    cell->focus = eng::Ref<eng::ui::Sprite>(r.Child("Focus").Pos(0, 129).Sprite("fuben_focus").Size(40, 50).Active(false).Get<eng::ui::Sprite>());
    if (type == 2) cell->avataPostion = r.Child("Avata").ref();
}

void One_Pass::Init(std::shared_ptr<PassData> d, int32_t i) {
    data = std::move(d);
    index = i;
    Refresh();
}

void One_Pass::Click() {
    GameUIChoosePass* w = GameUIChoosePass::instance();
    if (!w || !data) return;
    // Markers of type 4 match neither branch, so a click on them would do nothing.
    if (data->type == 3) w->ButtonOpenBox(data);
    else if (data->type == 1 || data->type == 2) GameUIChoosePass::ButtonGoPass(data);
}

void One_Pass::ClickGet() {
    GameUIChoosePass* w = GameUIChoosePass::instance();
    if (w && data && data->type == 3) w->ButtonGet(data);
}

void One_Pass::Refresh() {
    if (!data) return;
    if (data->type == 1 || data->type == 2) RefreshStage();
    else if (data->type == 3) RefreshField();
}

void One_Pass::RefreshStage() {
    const PassData& d = *data;
    GameUIChoosePass* w = GameUIChoosePass::instance();
    // Focus marker: the window's chosen stage, or every open stage never cleared.
    const bool marked = w && (w->focusPassData ? w->focusPassData == data : d.isOpen && d.difficulty == -1);
    if (focus) {
        eng::GameObject* f = focus->gameObject();
        // Refresh can run many times on one cell, so the running tween is stopped before the
        // position is reset and a new one may start.
        eng::Tween::Stop(f);
        f->SetActive(marked);
        if (marked) {
            // A boss can set its own marker height in bossInfo: 150 makes the marker move between
            // 150 and 155. A missing or unreadable value leaves 129.
            float h = 129;
            if (d.type == 2)
                if (auto e = Element(d.bossInfo, 2)) h = static_cast<float>(TableRead::TryInt(*e).value_or(129));
            f->transform().SetLocalPosition({0, h, 0});
            eng::Tween::MoveTo(f, {0, h + 5, 0}, 0.5f).Local().Loops(eng::LoopType::PingPong);
        }
    }
    // Stars.
    if (d.difficulty < 0) {
        ShowOf(Qi, d.isOpen);
        Show(rootStar, false);
    } else {
        // The number of drop lists is the number of stars the stage offers. Difficulty counts from
        // 0, so a clear at the lowest difficulty already lights the first star: with three lists
        // and difficulty 1, two stars are lit and the third is dark.
        const size_t levels = d.dropList.size();
        if (levels >= 1 && levels <= 3) {
            if (levels == 1) {
                // A single star uses the middle place to stay centred; two stars use the outer
                // places for the same reason.
                SetStar(star[1], true);
                ShowOf(star[0], false);
                ShowOf(star[2], false);
            } else if (levels == 2) {
                SetStar(star[0], true);
                ShowOf(star[1], false);
                SetStar(star[2], d.difficulty >= 1);
            } else {
                SetStar(star[0], true);
                SetStar(star[1], d.difficulty >= 1);
                SetStar(star[2], d.difficulty >= 2);
            }
            Show(rootStar, true);
            ShowOf(Qi, true);
        }
    }
    if (d.type != 2) return;
    // Boss model: only on an open stage of the chapter the window shows.
    RemoveModel();
    // Cleared before the checks below, so a cell that ends up without a boss also turns away a
    // download begun for its previous entry.
    wanted.clear();
    if (!w || !d.isOpen) return;
    // Hero and normal chapters have separate targets, and the window's mode must match as well: a
    // hero stage of the targeted hero chapter stays without a model while isJYPass() is false.
    const int32_t shown = d.isHero ? w->targetHeroChapterID : w->targetChapterID;
    if (d.chapterID != shown || w->isJYPass() != d.isHero) return;
    // bossInfo is a comma list of bundle name, scale and marker height: "boss_a,1.2,150" asks for
    // boss_a, scales its mount by 1.2 and puts the focus marker at 150.
    auto bundle = Element(d.bossInfo, 0);
    if (!bundle || bundle->empty()) return;
    wanted = *bundle;
    if (DownloadManager* loader = DownloadManager::existing()) {
        eng::Ref<One_Pass> self(this);
        // The callback keeps its own copy of the name, because wanted may have changed by the time
        // it runs; downHandler compares the two.
        const std::string name = wanted;
        loader->AddDown(name, [self, name](const std::any& got) {
            // A bundle that failed to load leaves the cell without a model.
            if (One_Pass* c = self.Get(); c && got.has_value()) c->downHandler(name);
        });
    }
}

void One_Pass::downHandler(const std::string& name) {
    if (!avataPostion || name != wanted || !data) return;
    float scale = 1;
    if (auto e = Element(data->bossInfo, 1)) scale = TableRead::TryFloat(*e).value_or(1.0f);
    PlaceBoss(avataPostion, name, scale, 8250);
}

// The mount must be valid, as it is used without a test; downHandler checks it first. The two
// scales multiply: a scale of 1.5 on the mount and the fixed 240 on the model give 360 relative to
// the mount's parent.
void One_Pass::PlaceBoss(const eng::Ref<eng::GameObject>& mount, const std::string& name, float scale, int32_t renderQueue) {
    mount->transform().SetLocalEulerAngles({0, 0, 0});
    mount->transform().SetLocalScale({scale, scale, scale});
    eng::Ref<eng::GameObject> model =
        eng::Templates::Has(name) ? eng::Templates::Instantiate(name, mount) : eng::GameObject::Create(name, mount);
    if (!model) return;
    model->SetName(name);
    model->transform().SetLocalEulerAngles({0, 180, 0});
    model->transform().SetLocalPosition({0, 0, 0});
    model->transform().SetLocalScale({240, 240, 240});
    DevozazToolsUi::SetLayer(model.Get(), 5);
    DevozazToolsUi::SetRenderQ(model.Get(), renderQueue);
}

void One_Pass::RemoveModel() {
    DevozazToolsUi::ReleaseModels(avataPostion.Get());
}

void One_Pass::OnClose() {
    RemoveModel();
    // Forgetting the name keeps a bundle that lands after closing from putting the model back.
    wanted.clear();
}

void One_Pass::RefreshField() {
    if (!data || !data->boxPassData) return;
    // The slot draws the state of the stage it belongs to, not of its own entry; otherId of that
    // stage is the row in the mine table.
    const PassData& st = *data->boxPassData;
    const int32_t row = st.otherId;
    // A stage without a field (row 0) has nothing to draw: its slot keeps the template's pictures.
    if (row == 0) return;
    // The table counts kinds from 1 and the arrays from 0, so type 3 becomes index 2. A missing
    // value is taken as type 1.
    const int32_t kind = MineInt(row, "type_mine", 0).value_or(1) - 1;
    if (kind < 0 || static_cast<size_t>(kind) >= Kinds) return;
    const auto k = static_cast<size_t>(kind);
    Show(resField[k], true);
    if (resIcon[k]) resIcon[k]->SetGrey(st.difficulty < 0);
    // An uncleared stage and a field still at level 0 both show no production; only the second,
    // already available, gets the empty sign.
    if (st.difficulty < 0 || st.otherLv < 1) {
        Show(doing[k], false);
        Show(empty[k], st.difficulty >= 0);
        Show(full[k], false);
        Show(up[k], false);
        return;
    }
    // Levels count from 1 and table elements from 0, so element level belongs to the next level
    // and level - 1 to the present one. At level 2 the upgrade price is element 2, while output
    // and time are element 1.
    const auto level = static_cast<size_t>(st.otherLv);
    Show(empty[k], false);
    const auto price = MineInt(row, "consumeStar", level);
    // The sign needs a next level, a readable price and enough stars, so a field at level 5 of 5
    // doesn't show it.
    Show(up[k], level < MineLevels(row) && price && DevozazTools::GetRes(ResType::Star) >= *price);
    Show(full[k], st.otherNum > 0);
    // Collecting and producing are separate: a store of 30 with a cap of 100 shows both the output
    // sign and the bar, and 100 of 100 shows the sign alone. A missing cap counts as 0 and hides
    // the bar.
    const int32_t cap = MineInt(row, "maxOuput", level - 1).value_or(0);
    const bool producing = st.otherNum < cap;
    Show(doing[k], producing);
    if (producing && doingSprite[k]) {
        // The table gives hours and otherTime the seconds left: a 2 hour cycle is 7200, so 1800
        // left fills the bar to 0.75. A cycle of 0 would divide by zero and shows a full bar
        // instead.
        const float cycle = static_cast<float>(MineInt(row, "time", level - 1).value_or(0) * 3600);
        doingSprite[k]->SetFillAmount(cycle > 0 ? 1.0f - static_cast<float>(st.otherTime) / cycle : 1.0f);
    }
}

} // namespace Devozaz
