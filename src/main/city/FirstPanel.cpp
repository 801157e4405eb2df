/*
 * Runs the first-recharge window from opening to claim. ButtonOpen asks the loader for the
 * picture, and only its arrival in BackReady shows the root and lets Init fill the cells and pick
 * a button. Claiming sends a request, and the reply queues the awards, moves firstPayState on,
 * refreshes the menu and closes the window. The pay button leads to the VIP panel instead. Build
 * makes the widgets, and Start hides them until the first opening.
 */
#include "src/main/city/FirstPanel.h"

#include <memory>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Texture.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {
constexpr int32_t RewardRow = 128;
constexpr int32_t DropBlockMinBytes = 1; // a drop block's smallest size: its count byte
} // namespace

void FirstPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void FirstPanel::Start() { RootShow(false); }

void FirstPanel::ButtonOpen() {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) {
        eng::Log::Error("no bundle loader: the first-recharge panel does not open");
        return;
    }
    // The picture may arrive after the window is gone, so the callback keeps a Ref and asks it
    // again on arrival instead of holding a bare pointer.
    eng::Ref<FirstPanel> self(this);
    loader->AddDown(BACK, [self](const std::any& obj) {
        if (FirstPanel* w = self.Get()) w->BackReady(obj);
    });
}

void FirstPanel::BackReady(const std::any& obj) {
    // The pointer form of any_cast gives null for an empty or differently typed result instead of
    // throwing; the second test catches a texture pointer that is itself null.
    const auto* texture = std::any_cast<std::shared_ptr<eng::Texture2D>>(&obj);
    if (!texture || !*texture) {
        eng::Log::Warning(std::string("the first-recharge picture ") + BACK + " did not load: the panel stays closed");
        return;
    }
    if (eng::GameObject* t = gameObject()->FindChild("Texture"))
        if (auto* w = t->GetComponent<eng::ui::Texture>()) w->SetMainTexture(*texture);
    RootShow(true);
    Init();
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void FirstPanel::Init() {
    std::vector<One_Item*> cells;
    // Unbound cells are left out, so the list can be shorter than itemList and the loops below
    // need no null test for the cell.
    for (const auto& c : itemList)
        if (c) cells.push_back(c.Get());
    RewardData drop;
    std::optional<int32_t> id = TableRead::TryInt(XmlManager::GetValue(XmlType::constantTemplate, RewardRow, "value").value_or(""));
    if (!id)
        eng::Log::Error("constant row 128 names no first-recharge drop: no reward shown");
    else
        drop.AnalysisDrop(*id);
    drop.SetRewardItem(true, std::span<One_Item* const>(cells));
    // The names go under the cells, clear of the counts in the cells' corners.
    for (One_Item* c : cells)
        if (c->nameLabel) c->nameLabel->gameObject()->transform().SetLocalPosition({0, -70, 0});
    // Only state 1 can be claimed; another state, or no player data yet, offers the pay button.
    // Both buttons stand at the same place, so exactly one may be shown.
    const bool claimable = NetData::playerData && NetData::playerData->firstPayState == 1;
    if (buttonGet) buttonGet->SetActive(claimable);
    if (buttonPay) buttonPay->SetActive(!claimable);
}

void FirstPanel::ButtonPay() {
    eng::Analytics::Event("FirstToPay");
    VIPPanel::ButtonOpen(false);
    ButtonClose();
}

void FirstPanel::ButtonGet() {
    SendPackage p(CM_EVENT_GET);
    p.addByte(AwardIndex);
    p.Send(SM_EVENT_REWARD, eng::Handler(this, &FirstPanel::Net26001_CallBack), true);
}

void FirstPanel::Net26001_CallBack(const eng::Objs&) {
    // Names the same message and method as the Send in ButtonGet; change the two together.
    NetWorkManager::ReplyTo(SM_EVENT_REWARD, eng::Handler(this, &FirstPanel::Net26001_CallBack));
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    // A block takes at least one byte, so a count of 5 needs at least 5 more bytes in the reply.
    // The count is checked against that minimum before the loop relies on it.
    const int32_t n = rp->CheckCount(rp->getByte(), DropBlockMinBytes);
    // Every block is read before any award is queued: a cut reply changes nothing.
    std::vector<std::shared_ptr<RewardData>> awards;
    for (int32_t i = 0; i < n; ++i) {
        auto rd = std::make_shared<RewardData>();
        rd->AnalysisNewDrop(*rp);
        awards.push_back(std::move(rd));
    }
    for (const auto& rd : awards) MessageJumpPanel::ShowAward(rd, true);
    // Stored before RefreshMenu, so a menu entry that depends on the state is refreshed with the
    // new value.
    if (NetData::playerData) NetData::playerData->firstPayState = 2;
    GameUIMain::RefreshMenu();
    ButtonClose();
}

void FirstPanel::ButtonExit() { ButtonClose(); }

void FirstPanel::ButtonClose() {
    RootShow(false);
    // Uses the key that ButtonOpen loads under; each opening asks the loader for the picture
    // again.
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
}

// ---- layout

void FirstPanel::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // The root stays inactive until all parts are bound, so the panel does not wake half built.
    // Once it is activated at the end, Start hides the window.
    r.Active(false);
    r.Panel(46).Widget(1280, 720);
    auto* w = r.Add<FirstPanel>();
    r.Child("Back").Sprite("box_back").Size(820, 470).Touchable();
    r.Child("Texture").Texture(800, 450).Depth(1);
    r.Child("Title").Pos(0, 180).Label("First recharge reward", 30).Size(600, 44).Outline();
    Node grid = r.Child("Grid");
    grid.Pos(-210, 20);
    for (int32_t i = 0; i < Cells; ++i) {
        Node cell = grid.Child(std::to_string(i));
        // With the grid at -210, cells 0 to 3 stand at -210, -70, 70 and 210, which centres a row
        // of four. Another number of cells needs another grid position.
        cell.Pos(140.0f * i, 0);
        // The slot index equals the cell's name, and itemList must have room for Cells entries.
        w->itemList[static_cast<size_t>(i)] = eng::Ref<One_Item>(cell.Add<One_Item>());
    }
    Node get = r.Child("ButtonGet");
    get.Pos(0, -150).Sprite("btn").Size(200, 64).Button(eng::ui::Callback(w, &FirstPanel::ButtonGet));
    get.Child("Label").Label("Claim", 22).Outline();
    w->buttonGet = get.ref();
    Node pay = r.Child("ButtonPay");
    pay.Pos(0, -150).Sprite("btn").Size(200, 64).Button(eng::ui::Callback(w, &FirstPanel::ButtonPay));
    pay.Child("Label").Label("Recharge", 22).Size(180, 36).Outline();
    w->buttonPay = pay.ref();
    Node exit = r.Child("ButtonExit");
    exit.Pos(370, 200).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &FirstPanel::ButtonExit));
    exit.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

void FirstPanel::RegisterTemplate() {
    // A repeated call changes nothing, as the name is already taken then.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &FirstPanel::Build);
}

} // namespace Devozaz
