/*
 * Runs the first-recharge window: its reward rows, a turning choice of hero models and the claims.
 * Opening gathers the entries and hero lists, requests the model and the background, and shows the
 * window only when the downloads have finished. The opening flag and the modelRequest counter
 * decide whether a late download still matters, since closing clears the one and raises the other.
 * Each model placed holds a loader reference that must be given back when the model goes.
 */
#include "src/shop/FirstPayPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUILookHero.h"
#include "src/items/ItemControl.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SomeDayCells.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

constexpr int32_t FirstPay = static_cast<int32_t>(EnterPannel::EnterPannelFirstPay);

} // namespace

void FirstPayPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void FirstPayPanel::Start() { ButtonClose(); }

void FirstPayPanel::ButtonOpen() {
    // The hero lists must be filled before CreatAvatar, which picks its name and model from them.
    InitOaDataDic();
    CreatAvatar();
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    loader->AddDown(BACK);
    // Set before the finish handler is added, so RefreshTexture finds it true whenever that
    // handler runs.
    opening = true;
    eng::Ref<FirstPayPanel> self(this);
    loader->AddFinishEvent([self] {
        if (FirstPayPanel* w = self.Get()) w->RefreshTexture();
    });
}

void FirstPayPanel::RefreshTexture() {
    // A closing before the downloads finished cancels the showing.
    if (!opening) return;
    // Cleared at once, so a further finish event does not show the window and play its animation
    // again.
    opening = false;
    oa::ShowTexture(back, BACK);
    Xuhua(false);
    RootShow(true);
    // Drawn once shown: the rows' icon cells are made as they wake.
    RefreshPanelOne();
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void FirstPayPanel::ButtonClose() {
    opening = false;
    Xuhua(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    DeletMod();
    // Any model still downloading now carries an old number, so downHandler turns it away instead
    // of placing it in a closed window.
    ++modelRequest;
}

void FirstPayPanel::ClearData() {
    for (eng::Ref<eng::GameObject>& row : oneItemList)
        if (row) eng::Object::DestroyImmediate(row.Get());
    oneItemList.clear();
}

void FirstPayPanel::Refresh() {
    InitOaDataDic();
    RefreshPanelOne();
}

void FirstPayPanel::InitOaDataDic() {
    mOaDataList.clear();
    for (const std::shared_ptr<OAData>& e : oa::Data().mOADataList)
        if (e && e->tEnterPannel == FirstPay) {
            e->sortDex = static_cast<int32_t>(mOaDataList.size());
            mOaDataList.push_back(e);
        }
    heroIds.clear();
    heroNameList.clear();
    avatarNameList.clear();
    // The hero ids are the fourth value of the first entry only, separated by '|': "101|102" gives
    // two heroes. With fewer than four values the lists stay empty and the preview has nothing to
    // show.
    if (!mOaDataList.empty() && mOaDataList.front()->tOAValue.size() > 3) {
        for (std::string_view id : TableRead::Split(mOaDataList.front()->tOAValue[3], '|')) {
            const std::optional<int32_t> rid = eng::ParseInt(id);
            // Skipped before any list is touched: heroIds, avatarNameList and heroNameList must
            // grow together, because one avatarDex indexes all three.
            if (!rid) continue;
            const std::optional<std::string_view> prefab = XmlManager::GetValue(XmlType::heroBaseTemplate, *rid, "prefab", false);
            const std::optional<std::string_view> name = XmlManager::GetValue(XmlType::heroBaseTemplate, *rid, "name_i18n", false);
            heroIds.push_back(*rid);
            avatarNameList.emplace_back(prefab.value_or(""));
            heroNameList.push_back(DevozazTools::GetLanguage(name ? eng::ParseInt(*name).value_or(0) : 0));
        }
    }
    // The chosen hero survives a refresh as long as its place still exists. With avatarDex at 2
    // and only two heroes left, it returns to 0.
    if (avatarDex >= static_cast<int32_t>(heroIds.size())) avatarDex = 0;
}

void FirstPayPanel::RefreshPanelOne() {
    oa::Rows(oneItemList, funcGridOne, SomeDayOne::TemplateName, mOaDataList.size(), [&](eng::GameObject& row, size_t n) {
        if (SomeDayOne* c = row.GetComponent<SomeDayOne>()) c->Init(mOaDataList[n]);
    });
}

// ---- the hero preview

void FirstPayPanel::CreatAvatar() {
    // The old model goes first, as downHandler refuses to place a new one while mod is set.
    // Raising the request number then outdates earlier downloads, so quick clicks on the arrows
    // leave only the last hero.
    DeletMod();
    const uint64_t request = ++modelRequest;
    if (avatarDex < 0 || avatarDex >= static_cast<int32_t>(heroIds.size())) return;
    if (avatarNameLabel) avatarNameLabel->SetText(heroNameList[static_cast<size_t>(avatarDex)]);
    // A copy, because the lists may be rebuilt by InitOaDataDic while the download is running.
    const std::string name = avatarNameList[static_cast<size_t>(avatarDex)];
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || name.empty()) return;
    eng::Ref<FirstPayPanel> self(this);
    loader->AddDown(name, [self, request, name](const std::any& model) {
        if (FirstPayPanel* w = self.Get()) {
            w->downHandler(request, name, model);
        } else if (model.has_value()) {
            // The window is gone but the model did arrive, so its reference is given back here;
            // nobody else would do it.
            if (DownloadManager* d = DownloadManager::existing()) d->RemoveRef(name);
        }
    });
}

void FirstPayPanel::downHandler(uint64_t request, const std::string& name, const std::any& model) {
    DownloadManager* loader = DownloadManager::existing();
    // Only the newest request of an open (or opening) window places its model: at most one model.
    const bool current = request == modelRequest && !mod && avatarParent && eng::Templates::Has(name);
    if (!current) {
        // A model that is not placed gives its reference back. An empty result brought no model,
        // so there is nothing to release.
        if (model.has_value() && loader) loader->RemoveRef(name);
        return;
    }
    // The parent's rotation is reset so that a turn given to the previous model does not carry
    // over to the new one.
    avatarParent->transform().SetLocalEulerAngles(eng::Vec3{});
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, avatarParent);
    if (!copy) {
        if (model.has_value() && loader) loader->RemoveRef(name);
        return;
    }
    copy->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    copy->transform().SetLocalPosition(eng::Vec3{-10, 0, -500});
    copy->transform().SetLocalScale(eng::Vec3{180, 180, 180});
    // The name must stay the download name: DeletMod passes mod->name() to RemoveRef when the
    // model is removed.
    copy->SetName(name);
    DevozazToolsUi::ModCheck(name, copy.Get());
    DevozazToolsUi::SetLayer(copy.Get(), 5);
    DevozazToolsUi::SetRenderQ(copy.Get(), 8010);
    mod = copy;
}

void FirstPayPanel::DeletMod() {
    // Without a model the name label is left as it is. With one, its name is read for the loader
    // before the object is destroyed.
    if (!mod) return;
    if (avatarNameLabel) avatarNameLabel->SetText("");
    if (DownloadManager* loader = DownloadManager::existing()) loader->RemoveRef(mod->name());
    eng::Object::DestroyImmediate(mod.Get());
    mod = {};
}

void FirstPayPanel::ClickRightBtn() {
    // Without heroes the arrows have nothing to turn.
    if (heroIds.empty()) return;
    // The index wraps at the end: with three heroes 2 is followed by 0, and the left arrow goes
    // from 0 to 2.
    avatarDex = avatarDex + 1 >= static_cast<int32_t>(heroIds.size()) ? 0 : avatarDex + 1;
    CreatAvatar();
}

void FirstPayPanel::ClickLeftBtn() {
    if (heroIds.empty()) return;
    avatarDex = avatarDex - 1 < 0 ? static_cast<int32_t>(heroIds.size()) - 1 : avatarDex - 1;
    CreatAvatar();
}

void FirstPayPanel::ShowHeroInfo() {
    if (avatarDex < 0 || avatarDex >= static_cast<int32_t>(heroIds.size())) return;
    auto hero = std::make_shared<HeroData>(heroIds[static_cast<size_t>(avatarDex)], 1, 1, 0, 0);
    hero->RefreshCombination();
    GameUILookHero::ButtonOpen(hero);
}

// ---- claims

void FirstPayPanel::ClickGetReward(int32_t tIndex, int32_t tSubIndex) {
    SendPackage p(OADataManager::CM_OA_GET_REWARD);
    p.addInt(tIndex);
    p.addInt(tSubIndex);
    // Two handlers are given: one for the item message that grants the reward and one for a
    // refusal, which only writes a log line.
    p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &FirstPayPanel::GetRewardBack),
           eng::Handler(this, &FirstPayPanel::GetRewardRefused), true);
}

void FirstPayPanel::GetRewardBack(const eng::Objs&) {
    oa::Taken(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &FirstPayPanel::GetRewardBack));
    NetWorkManager* net = NetWorkManager::existing();
    if (std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr) ItemControl::NetGetItem(*rp, {});
    // The rows are rebuilt from the event data after the items are taken in, then the main
    // screen's red dot is brought up to date.
    InitOaDataDic();
    RefreshPanelOne();
    GameUIMain::FirstPayRed();
}

void FirstPayPanel::GetRewardRefused(const eng::Objs&) {
    eng::Log::Warning("first-recharge claim refused: the rows stay as they were");
}

// ---- layout

void FirstPayPanel::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // The root stays inactive while its parts are made and is switched on in the last step, when
    // the window's fields already point to them.
    r.Active(false);
    r.Panel(43).Widget(1280, 720);
    auto* w = r.Add<FirstPayPanel>();
    r.Child("Frame").Sprite("box_back").Size(1100, 620).Touchable();
    w->back = eng::Ref<eng::ui::Texture>(r.Child("Back").Texture(1080, 600).Get<eng::ui::Texture>());
    Node preview = r.Child("Preview").Pos(-330, 0);
    w->avatarParent = preview.Child("Avatar").Pos(0, -150).ref();
    w->avatarNameLabel = eng::Ref<eng::ui::Label>(preview.Child("Name").Pos(0, 230).Label("", 26).Size(300, 36).Outline().Get<eng::ui::Label>());
    Node left = preview.Child("ButtonLeft").Pos(-170, 0).Sprite("arrow_left").Size(64, 64).Button(eng::ui::Callback(w, &FirstPayPanel::ClickLeftBtn));
    (void)left;
    preview.Child("ButtonRight").Pos(170, 0).Sprite("arrow_right").Size(64, 64).Button(eng::ui::Callback(w, &FirstPayPanel::ClickRightBtn));
    Node look = preview.Child("ButtonLook").Pos(0, -240).Sprite("btn").Size(160, 52).Button(eng::ui::Callback(w, &FirstPayPanel::ShowHeroInfo));
    look.Child("Label").Label("Look", 20).Size(150, 28).Outline();
    // The scale shrinks the whole grid: cells of 780 x 126 appear as 624 x 100.8, which leaves
    // room for the preview on the left.
    w->funcGridOne = r.Child("Grid").Pos(200, 170).Grid(780, 126, 0, eng::ui::Arrangement::Vertical).Scale(0.8f).ref();
    Node close = r.Child("ButtonClose").Pos(515, 240).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &FirstPayPanel::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

void FirstPayPanel::RegisterTemplate() {
    // The rows are copied from a cell template, so those are registered along with the window. The
    // check below lets this be called again without registering the window twice.
    RegisterEventCellTemplates();
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &FirstPayPanel::Build);
}

} // namespace Devozaz
