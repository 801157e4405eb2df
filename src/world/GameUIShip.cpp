/*
 * Animates ships across a sea lane, one reused cell per ship. ButtonRefresh empties dataList and
 * asks for ships, the callback refills it, and Init lays out the cells and then orders their
 * depths. A cell first slides in for five seconds to where its ship should be by then; the end of
 * that tween starts a second one to the far edge, lasting the rest of the voyage. dataList, list
 * and the tween names share one index.
 */
#include "src/world/GameUIShip.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/util/Text.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShipData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShipInfo.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

// Both legs of a cell's trip use this one name, so a single Stop by index cancels whichever is
// running.
std::string TweenName(size_t i) { return "RefreshPosition" + std::to_string(i); }

// Returns only the opening colour tag; Layout adds the closing one. Own ships are tested before
// guild ships, since the player's own guild would match too.
std::string OwnerColour(const ShipData& ship) {
    const PlayerData* p = NetData::playerData.get();
    const bool mine = p && ship.showData && ship.showData->id == p->id;
    if (mine) return "[00FF00]";
    if (ship.showData && ship.showData->guildID == worldui::MyGuild())
        return ChatManger::instance ? ChatManger::instance->GetChatColor(ChatManger::ChatType::Guild) : "[00FF00]";
    return ChatManger::color_name;
}

} // namespace

void GameUIShip::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIShip::Start() { RootShow(false); }

float GameUIShip::LaneWidth() { return eng::ui::EventSystem::VirtualScreenSize().x; }

// Gives the lane position at the end of the slide-in; the 5 added seconds are that tween's length.
// For a width of 1200, a voyage of 600 seconds and 60 elapsed, 2 units a second times 65 gives
// 130. A voyage under one second truncates to 0 and has no position, which avoids a division by
// zero.
std::optional<float> GameUIShip::FirstX(const ShipData& ship, float w) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(ship.endTime - ship.startTime).count();
    if (total == 0) return std::nullopt;
    const int64_t elapsed = -SecondsFromNow(ship.startTime);
    return w / static_cast<float>(total) * (static_cast<float>(elapsed) + 5.0f);
}

void GameUIShip::ButtonOpen() {
    GameUIShip* w = instance();
    if (!w) {
        eng::Log::Warning("no sea lane to open");
        return;
    }
    w->DownTexture();
    // Dropped before the request, or the callback would put the ship from an earlier opening back
    // on the lane.
    w->myData.reset();
    w->RootShow(true);
    w->ButtonRefresh();
    w->Init();
}

void GameUIShip::ButtonOpen(std::shared_ptr<ShipData> data) {
    GameUIShip* w = instance();
    if (!w) {
        eng::Log::Warning("no sea lane to open");
        return;
    }
    w->DownTexture();
    w->myData = data;
    w->RootShow(true);
    // A lane already loaded is kept and the ship just added; for an empty one the callback adds
    // myData.
    if (w->dataList.empty()) w->ButtonRefresh();
    else if (data && !w->Has(data->id)) w->dataList.push_back(data);
    w->Init();
}

void GameUIShip::ButtonClose() {
    if (GameUIShip* w = instance()) w->RootShow(false);
}

void GameUIShip::ButtonExit() {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    ButtonClose();
}

void GameUIShip::DownTexture() {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    // The download can end after the window is gone, so the callback holds a Ref and tests it.
    eng::Ref<GameUIShip> self(this);
    loader->AddDown(BACK, [self](const std::any& ob) {
        if (GameUIShip* w = self.Get()) w->DownBack(ob);
    });
}

void GameUIShip::DownBack(const std::any&) {
    worldui::ShowBack(texture.Get(), BACK, "the sea lane");
    worldui::ShowBack(texture1.Get(), BACK, "the sea lane");
}

bool GameUIShip::Has(int32_t id) const {
    return std::any_of(dataList.begin(), dataList.end(), [id](const auto& s) { return s && s->id == id; });
}

void GameUIShip::ButtonRefresh() {
    dataList.clear();
    SendPackage(CM_SHIP_LANE).Send(SM_SHIP_LIST, eng::Handler(this, &GameUIShip::Net24070_CallBack), true);
}

void GameUIShip::Net24070_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SHIP_LIST, eng::Handler(this, &GameUIShip::Net24070_CallBack));
    if (rp)
        for (auto& ship : ReadShipList(*rp, "sea lane")) dataList.push_back(std::move(ship));
    // The chosen ship need not be in the answer. It is added even when the reply is missing, and
    // Has keeps it from appearing twice.
    if (myData && !Has(myData->id)) dataList.push_back(myData);
    Init();
}

void GameUIShip::Init() {
    // Depths follow the heights Layout has just drawn and the list it writes back, so it must run
    // first.
    Layout();
    OrderDepths();
}

void GameUIShip::Layout() {
    const float w = LaneWidth();
    std::vector<DevozazToolsUi::Node> cells(list.begin(), list.end());
    size_t i = 0;
    for (; i < dataList.size(); ++i) {
        eng::GameObject* cell = DevozazToolsUi::GetGameObjectFromList(static_cast<int32_t>(i), one.Get(), grid.Get(), cells).Get();
        const std::shared_ptr<ShipData> ship = dataList[i];
        if (!cell || !ship) continue;
        cell->SetActive(true);
        cell->transform().SetLocalPosition({-200, static_cast<float>(eng::Random::Range(100, 501)), 0});
        if (eng::GameObject* t = cell->FindChild("Title/Label"))
            if (auto* l = t->GetComponent<eng::ui::Label>()) l->SetText(OwnerColour(*ship) + (ship->showData ? ship->showData->name : "") + "[-]");
        if (eng::GameObject* s = cell->FindChild("Ship"))
            if (auto* sprite = s->GetComponent<eng::ui::Sprite>())
                sprite->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::islandTransportTemplate, ship->rid, false), "icon"));
        // A reused cell may still be moving for an earlier ship; left running, that tween would
        // compete with the new one and could start the second leg with the old record.
        eng::Tween::Stop(cell, TweenName(i));
        const std::optional<float> x = FirstX(*ship, w);
        if (!x) {
            ShipEnd(cell);
            continue;
        }
        const float y = cell->transform().localPosition().y;
        // The completion runs five seconds later, when window or cell may be gone, hence the Refs.
        // The shared ship pointer keeps the record alive even if dataList is cleared meanwhile.
        eng::Ref<GameUIShip> self(this);
        eng::Ref<eng::GameObject> at(cell);
        const auto index = static_cast<int32_t>(i);
        eng::Tween::MoveTo(cell, {*x, y, 0}, 5.0f)
            .Local()
            .Name(TweenName(i))
            .Ease(eng::EaseType::OutExpo)
            .OnComplete([self, at, ship, index] {
                if (self && at) self->StartAniEnd(at.Get(), ship, index);
            });
    }
    for (; i < cells.size(); ++i)
        if (cells[i]) cells[i]->SetActive(false);
    list.assign(cells.begin(), cells.end());
}

void GameUIShip::StartAniEnd(eng::GameObject* cell, std::shared_ptr<ShipData> ship, int32_t i) {
    if (!cell || !ship) return;
    if (ShipArrived(*ship)) {
        ShipEnd(cell);
        return;
    }
    // The seconds left become the tween's duration: with 540 left, the cell takes 540 seconds to
    // reach the edge.
    const int64_t left = SecondsFromNow(ship->endTime);
    const float y = cell->transform().localPosition().y;
    eng::Ref<GameUIShip> self(this);
    eng::Ref<eng::GameObject> at(cell);
    eng::Tween::MoveTo(cell, {LaneWidth(), y, 0}, static_cast<float>(std::max<int64_t>(left, 0)))
        .Local()
        .Name(TweenName(static_cast<size_t>(i)))
        .Ease(eng::EaseType::OutExpo)
        .OnComplete([self, at] {
            if (self && at) self->ShipEnd(at.Get());
        });
}

// Hides the cell but leaves the ship in dataList, as removing it would shift the index of the
// cells after it.
void GameUIShip::ShipEnd(eng::GameObject* obj) {
    if (obj) obj->SetActive(false);
}

void GameUIShip::OrderDepths() {
    std::vector<eng::GameObject*> cells;
    for (const auto& c : list)
        if (c) cells.push_back(c.Get());
    std::stable_sort(cells.begin(), cells.end(), [](eng::GameObject* a, eng::GameObject* b) {
        return a->transform().localPosition().y > b->transform().localPosition().y;
    });
    // Cells run from high y to low, so those with a smaller y get larger depths. Ships take 1, 3,
    // 5 and titles 110, 111, 112; with 55 cells the last ship has 109, still below the first
    // title.
    int k = 0;
    for (eng::GameObject* c : cells) {
        if (eng::GameObject* s = c->FindChild("Ship"))
            if (auto* w = s->GetComponent<eng::ui::Widget>()) w->SetDepth(1 + 2 * k);
        if (eng::GameObject* t = c->FindChild("Title/Label"))
            if (auto* w = t->GetComponent<eng::ui::Widget>()) w->SetDepth(110 + k);
        ++k;
    }
}

void GameUIShip::ButtonChoose(eng::GameObject* obj) {
    if (!obj) return;
    // The cell's name has to be its index in dataList. A name that is no number becomes -1, and an
    // index past the end, as after ButtonRefresh has emptied the list, is ignored.
    const int32_t index = eng::ParseInt(obj->name()).value_or(-1);
    if (index < 0 || static_cast<size_t>(index) >= dataList.size()) return;
    GameUIShipInfo::ButtonOpen(dataList[static_cast<size_t>(index)]);
}

void GameUIShip::ButtonMyShip() { GameUIMyShip::ButtonOpen(); }

} // namespace Devozaz
