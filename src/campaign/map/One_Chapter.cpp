/*
 * Builds the page of one chapter and fills it in two steps: InitData makes cells from table data,
 * then Init binds a player's chapter to those cells by position. Both steps rely on list having
 * the same order as passList, because cell j is handed entry j. Init also requests the two
 * textures, and their callbacks touch the page only if it still exists. RefreshField and OnClose
 * later walk the same list and pick cells by the type of the entry bound to them.
 */
#include "src/campaign/map/One_Chapter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Texture.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/map/One_Pass.h"
#include "src/data/ChapterData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;

// Cell templates by entry type.
constexpr const char* CellTemplates[] = {"", "ChoosePassCellStage", "ChoosePassCellBoss", "ChoosePassCellBox",
                                         "ChoosePassCellWhite"};

void PutTexture(const eng::Ref<eng::ui::Texture>& target, const std::string& name) {
    DownloadManager* loader = DownloadManager::existing();
    if (!target || !loader) return;
    std::any got = loader->GetDownloadedTexture(name);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a result
    // that holds no texture leaves the widget's picture as it is.
    if (auto* t = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) target->SetMainTexture(*t);
}

} // namespace

void One_Chapter::Build(eng::GameObject& root) {
    static bool cells = false;
    // The Has check registers the templates again when the registry no longer knows the first one,
    // even though the flag is already set.
    if (!cells || !eng::Templates::Has(CellTemplates[1])) {
        for (int32_t t = 1; t <= 4; ++t)
            eng::Templates::Register(CellTemplates[t], [t](eng::GameObject& r) { One_Pass::Build(r, t); });
        cells = true;
    }
    B r(&root);
    auto* page = r.Add<One_Chapter>();
    page->map = eng::Ref<eng::ui::Texture>(r.Child("Map").Texture(1280, 720).Get<eng::ui::Texture>());
    page->grid = r.Child("Grid").Pos(-400, 200).ref();
    page->yun = eng::Ref<eng::ui::Texture>(r.Child("Yun").Texture(1280, 720).Get<eng::ui::Texture>());
}

void One_Chapter::InitData(const ChapterData& built) {
    // Starting at the current size makes repeat calls harmless: with 10 cells and 12 entries only
    // entries 10 and 11 are added. The loop stops at an entry it can't make instead of skipping
    // it, since a skip would shift the later cells against passList.
    for (size_t j = list.size(); j < built.passList.size(); ++j) {
        const PassData& e = *built.passList[j];
        if (e.type < 1 || e.type > 4) break;
        eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(CellTemplates[e.type], grid);
        if (!cell) break;
        cell->SetName(e.type <= 2 ? std::to_string(e.id) : (e.type == 3 ? "Box" : "White") + std::to_string(j));
        cell->transform().SetLocalPosition({static_cast<float>(e.x), static_cast<float>(e.y), 0});
        cell->transform().SetLocalEulerAngles({0, 0, 0});
        cell->transform().SetLocalScale({1, 1, 1});
        cell->SetActive(true);
        list.emplace_back(cell->GetComponent<One_Pass>());
    }
}

void One_Chapter::Init(std::shared_ptr<ChapterData> d, int32_t i, int32_t target, bool isClose) {
    chapterId = target;
    index = i;
    data = std::move(d);
    if (DownloadManager* loader = DownloadManager::existing(); loader && data) {
        // The downloads may finish after the page is gone, so the callbacks hold a Ref and look
        // the page up again instead of capturing this.
        eng::Ref<One_Chapter> self(this);
        loader->AddDown(data->map, [self](const std::any&) {
            if (One_Chapter* p = self.Get()) p->CallBack_DownMap();
        });
        loader->AddDown(Clouds, [self](const std::any&) {
            if (One_Chapter* p = self.Get()) p->DownBack();
        });
    }
    InitList(isClose);
}

void One_Chapter::CallBack_DownMap() {
    // The name is read when the callback runs, so a page bound to another chapter in the meantime
    // looks up the map of its present one.
    if (data) PutTexture(map, data->map);
}

void One_Chapter::DownBack() { PutTexture(yun, Clouds); }

void One_Chapter::InitList(bool) {
    if (!data) return;
    // Only the page at the target hands its data and cells to the window: for target 3 that is the
    // page with index 2. Without this test the neighbouring pages would overwrite them.
    if (GameUIChoosePass* w = GameUIChoosePass::instance(); w && chapterId == index + 1) {
        w->chapterData = data;
        w->passList = list;
    }
    for (size_t j = 0; j < data->passList.size() && j < list.size(); ++j)
        if (One_Pass* cell = list[j].Get()) cell->Init(data->passList[j], static_cast<int32_t>(j));
}

void One_Chapter::RefreshField() {
    for (const auto& c : list)
        if (One_Pass* cell = c.Get(); cell && cell->data && cell->data->type == 3) cell->Refresh();
}

void One_Chapter::OnClose() {
    // Only boss cells are told, as only they carry a model to release.
    for (const auto& c : list)
        if (One_Pass* cell = c.Get(); cell && cell->data && cell->data->type == 2) cell->OnClose();
}

} // namespace Devozaz
