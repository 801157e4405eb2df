/*
 * Shows one built point and sends its level-up. OpenFor passes the point to the ButtonOpen that
 * takes an id, which stores it and calls Refresh; Refresh fills the labels from the point's
 * building and level and only then shows the window. OnClickLvUp remembers building and level
 * before it sends, and OnLvUpSuccess takes the costs of that step from the player's stock,
 * refreshes window and map, and closes. Build has to run first, since it creates the nodes the
 * other methods write to.
 */
#include "src/world/GameUIBuildInfo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/UserDataManager.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/HomelandTables.h"
#include "src/world/One_BuildingElem.h"

namespace Devozaz {
namespace {

BuildDataManager& Data() { return *UserDataManager::Instance().mBuildDataManager; }

void Text(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (l) l->SetText(t);
}

// "cost/stock", the stock green only when it exceeds the cost.
std::string CostText(int32_t cost, ResType stock) {
    // Only the stock figure is coloured: a cost of 50 with 80 in stock reads 50/80 with the 80 in
    // green.
    const int32_t have = DevozazTools::GetRes(stock);
    return std::to_string(cost) + "/" + (have > cost ? "[00FF00]" : "[FF0000]") + std::to_string(have) + "[-]";
}

} // namespace

void GameUIBuildInfo::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIBuildInfo::Start() { RootShow(false); }

void GameUIBuildInfo::OpenFor(int32_t posId) {
    if (GameUIBuildInfo* w = instance()) w->ButtonOpen(posId);
    else eng::Log::Warning("no building details window to open");
}

void GameUIBuildInfo::ButtonOpen() { RootShow(true); }

void GameUIBuildInfo::ButtonOpen(int32_t posId) {
    // Refresh looks the point up by pointId, so it is set first. The window is shown by Refresh
    // itself, not here, so an unknown point opens nothing.
    pointId = posId;
    Refresh();
}

void GameUIBuildInfo::ButtonClose() { RootShow(false); }

void GameUIBuildInfo::Refresh() {
    std::optional<BuildPoint> bp = Data().FindPoint(pointId);
    if (!bp) return;
    const int32_t id = bp->buildId, lv = bp->lv;
    // The hero comes from the map's element for this point; without a map, an element or a hero
    // the head is hidden.
    std::shared_ptr<HeroData> hero;
    if (GameUIHomeland* map = GameUIHomeland::instance()) {
        auto it = map->allBuildElemDic.find(pointId);
        if (it != map->allBuildElemDic.end() && it->second) hero = it->second->hd;
    }
    if (oneHead) {
        oneHead->gameObject()->SetActive(hero != nullptr);
        if (hero) oneHead->InitHeroData(hero);
    }
    if (buildSprite) buildSprite->SetSpriteName(homeland::ExpImage(id, lv));
    Text(buildNameLabel, homeland::BuildName(id) + "Lv. " + std::to_string(lv));
    // Per-level entries count from 0: the effect of level lv is entry lv - 1, and the step to the
    // next level is entry lv. At level 3 of 5 the present effect is entry 2, while costs, time and
    // next effect are entry 3. At level 5 there is no entry 5, so the else branch writes fixed
    // texts.
    const int32_t levels = homeland::ExpLevels(id);
    Text(buildNowAttrLabel, DevozazTools::GetLanguage(homeland::ExpInt(id, "desc_i18n", lv - 1)));
    if (lv < levels) {
        Text(costStoneCountLabel, CostText(homeland::ExpInt(id, "stone", lv), ResType::Stone));
        Text(costWoodCountLabel, CostText(homeland::ExpInt(id, "wood", lv), ResType::Wood));
        Text(buildNeedTimeLabel, TimeManager::GetTimeString(homeland::ExpInt(id, "time", lv), DevozazTools::GetLanguage(-41626)));
        Text(buildNextAttrLabel, DevozazTools::GetLanguage(homeland::ExpInt(id, "desc_i18n", lv)));
    } else {
        Text(costStoneCountLabel, "0");
        Text(costWoodCountLabel, "0");
        Text(buildNeedTimeLabel, DevozazTools::GetLanguage(-41625));
        Text(buildNextAttrLabel, "");
    }
    // The overload without a point only shows the window; the one with a point would call Refresh
    // again without end.
    ButtonOpen();
}

void GameUIBuildInfo::OnClickLvUp() {
    std::optional<BuildPoint> bp = Data().FindPoint(pointId);
    sentBuildId = bp ? bp->buildId : 0;
    sentLv = bp ? bp->lv : 0;
    SendPackage p(BuildDataManager::CM_BUILD_LV_UP);
    p.addInt(pointId);
    p.Send(BuildDataManager::SM_BUILD_LEVEL_UP, eng::Handler(this, &GameUIBuildInfo::OnLvUpSuccess), true);
}

void GameUIBuildInfo::OnLvUpSuccess(const eng::Objs&) {
    // The handler comes off first, so that one request's costs are not taken again by a later
    // reply.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(BuildDataManager::SM_BUILD_LEVEL_UP, eng::Handler(this, &GameUIBuildInfo::OnLvUpSuccess));
    // The costs of the level the request left from; a top level has no entry and costs nothing.
    DevozazTools::ChangeRes(ResType::Wood, -homeland::ExpInt(sentBuildId, "wood", sentLv), true);
    // The cost is passed negated, as a change to the stock: a cost of 120 goes in as -120.
    DevozazTools::ChangeRes(ResType::Stone, -homeland::ExpInt(sentBuildId, "stone", sentLv), true);
    // Refresh shows the window as its last step, so ButtonClose has to come after it; the other
    // way round the window would stay open.
    Refresh();
    GameUIHomeland* map = GameUIHomeland::instance();
    if (map) map->Refresh();
    ButtonClose();
    if (map) map->HideToolsPanel();
}

void GameUIBuildInfo::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(33).Widget(1280, 720);
    auto* w = r.Add<GameUIBuildInfo>();
    r.Child("Back").Sprite("box_back").Size(760, 520).Touchable();
    auto label = [](Node parent, const char* name, float x, float y, int size = 20) {
        Node n = parent.Child(name);
        n.Pos(x, y).Label("", size).Outline();
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    Node pic = r.Child("Sprite");
    pic.Pos(-220, 60).Sprite("").Size(200, 200);
    w->buildSprite = eng::Ref<eng::ui::Sprite>(pic.Get<eng::ui::Sprite>());
    w->buildNameLabel = label(r, "Name", 0, 220, 26);
    if (w->buildNameLabel) w->buildNameLabel->gameObject()->GetComponent<eng::ui::Widget>()->SetSize(520, 40);
    w->buildNowAttrLabel = label(r, "NowAttr", 120, 120);
    w->buildNextAttrLabel = label(r, "NextAttr", 120, 60);
    // A dark strip under the green and red figures, so they read on the window.
    r.Child("FigureBack").Pos(120, -10).Sprite("bar_back").Size(320, 150);
    w->costWoodCountLabel = label(r, "Wood", 120, 20, 24);
    w->costStoneCountLabel = label(r, "Stone", 120, -30, 24);
    w->buildNeedTimeLabel = label(r, "Time", 120, -80);
    Node head = r.Child("OneHead");
    // Hidden until Refresh finds a hero for the point.
    head.Pos(-220, -120).Widget(100, 100).Active(false);
    w->oneHead = eng::Ref<One_Head>(head.Add<One_Head>());
    Node up = r.Child("LvUpBtn");
    up.Pos(120, -190).Sprite("btn").Size(180, 60).Button(eng::ui::Callback(w, &GameUIBuildInfo::OnClickLvUp));
    up.Child("Label").Label("Level up", 22).Outline();
    w->lvUpBtn = up.ref();
    Node close = r.Child("CloseBtn");
    close.Pos(350, 230).Sprite("btn_close").Size(60, 60).Button(eng::ui::Callback(w, &GameUIBuildInfo::ButtonClose));
    w->closeBtn = close.ref();
    root.SetActive(true);
}

} // namespace Devozaz
