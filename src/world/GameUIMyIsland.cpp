/*
 * Fills a window with a guild's islands from the player record already in memory. Opening it and
 * the 24043 callback each rebuild dataList, with different filters, and then call Init, which
 * redraws the funds, the upkeep total and the cards. RefreshList hands each record to a reused
 * card, and the card looks up its own table row to draw itself. A click passes the same shared
 * record on to GameUIIslandInfo.
 */
#include "src/world/GameUIMyIsland.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/GameUIIslandRecode.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::MyGuild;

std::optional<Row> IslandRow(int32_t id) { return XmlManager::GetRow(XmlType::guildIslandTemplate, id, false); }

// The yield of type: the amount paired with it in the first or the second pair of "resource".
int32_t Yield(const std::optional<Row>& row, ResType type) {
    // Pieces alternate type and amount. With "3|500|4|200", asking for type 4 fails at k = 0 and
    // returns 200 at k = 1; in "3|500|4" the unpaired 4 is skipped, as index 3 does not exist. A
    // missing cell, an unlisted type or an amount that is no number gives 0.
    const std::optional<std::string_view> cell = TableRead::Cell(row, "resource");
    const std::vector<std::string_view> pieces = cell && !cell->empty() ? TableRead::Split(*cell, '|') : std::vector<std::string_view>();
    for (size_t k = 0; k < 2 && 2 * k + 1 < pieces.size(); ++k)
        if (TableRead::TryInt(pieces[2 * k]) == static_cast<int32_t>(type)) return TableRead::TryInt(pieces[2 * k + 1]).value_or(0);
    return 0;
}

} // namespace

// ---- one card

void One_MyIsland::Awake() {
    if (rootFight) rootFight->SetActive(false);
}

void One_MyIsland::Init(std::shared_ptr<IslandData> d) {
    data = std::move(d);
    Refresh();
}

void One_MyIsland::Refresh() {
    if (!data) return;
    const std::optional<Row> row = IslandRow(data->id);
    // A missing row gives -1, which leaves the picture as it was, while grade + 1 below still
    // yields a colour index, 0. Grades 0 to 2 pick pictures 01 to 03.
    const int32_t grade = TableRead::IntOr(row, "showType", -1);
    if (island && grade >= 0 && grade <= 2) {
        island->SetSpriteName("hanghaitu_daoyu0" + std::to_string(grade + 1));
        island->MakePixelPerfect();
    }
    if (islandName)
        islandName->SetText(DevozazTools::GetQualityColor(static_cast<QualityType>(grade + 1)) +
                            DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    if (rootFight) rootFight->SetActive(false);
    if (rootSafe) rootSafe->SetActive(true);
    if (qi) qi->SetSpriteName("hanghaitu_icon_zhanling2");
    if (safeState) safeState->SetText("[00FF00]" + DevozazTools::GetLanguage(-40735) + "[-]");
    if (safeDayPay) safeDayPay->SetText(TableRead::TextOr(row, "fixNum"));
    // k moves on even where a sprite or label is absent, so a type and its amount stay in the same
    // cell. An amount of 120 against a yield of 300 reads as a green 120 followed by /300; 0 is
    // drawn red.
    size_t k = 0;
    for (const auto& [type, amount] : data->res) {
        if (k >= ResCells) break;
        if (eng::ui::Sprite* s = safeResType[k].Get()) {
            s->gameObject()->SetActive(true);
            s->SetSpriteName(DevozazTools::GetResString(type));
        }
        if (eng::ui::Label* l = safeResValue[k].Get()) {
            l->gameObject()->SetActive(true);
            l->SetText((amount > 0 ? "[00FF00]" : "[FF0000]") + std::to_string(amount) + "[-]/" + std::to_string(Yield(row, type)));
        }
        ++k;
    }
    // Cards are reused, so cells filled for an earlier island have to be hidden here.
    for (; k < ResCells; ++k) {
        if (eng::ui::Sprite* s = safeResType[k].Get()) s->gameObject()->SetActive(false);
        if (eng::ui::Label* l = safeResValue[k].Get()) l->gameObject()->SetActive(false);
    }
}

void One_MyIsland::OnClick() {
    if (data) GameUIIslandInfo::ButtonOpen(data);
}

// ---- the window

void GameUIMyIsland::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIMyIsland::Start() { RootShow(false); }

bool GameUIMyIsland::IsShow() {
    const GameUIMyIsland* w = instance();
    return w && w->gameObject()->activeSelf();
}

// Lists only the islands the guild owns; the 24043 callback widens the list to those whose
// joinGuildInfo contains the guild.
void GameUIMyIsland::ButtonOpen() {
    GameUIMyIsland* w = instance();
    const PlayerData* p = NetData::playerData.get();
    if (!w || !p) {
        eng::Log::Warning("no island list to open");
        return;
    }
    w->RootShow(true);
    w->dataList.clear();
    const int32_t guild = MyGuild();
    for (const auto& [id, data] : p->islandList)
        if (data && data->guildID == guild) w->dataList.push_back(data);
    w->Init();
}

void GameUIMyIsland::Net24043_CallBack() {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    dataList.clear();
    const int32_t guild = MyGuild();
    for (const auto& [id, data] : p->islandList)
        if (data && (data->joinGuildInfo.Contains(guild) || data->guildID == guild)) dataList.push_back(data);
    Init();
}

void GameUIMyIsland::Init() {
    RefreshRes();
    RefreshDayPay();
    RefreshList();
}

void GameUIMyIsland::RefreshRes() {
    if (guildZiJin) guildZiJin->SetText(std::to_string(DevozazTools::GetRes(ResType::MeetZiJin)));
}

void GameUIMyIsland::RefreshDayPay() {
    int64_t sum = 0;
    // dataList can hold islands the guild does not own, so ownership is tested again: owned rows
    // of 100 and 250 beside a joined one of 80 sum to 350.
    const int32_t guild = MyGuild();
    for (const auto& data : dataList)
        if (data && data->guildID == guild) sum += TableRead::IntOr(IslandRow(data->id), "fixNum", 0);
    if (dayPayLabel) dayPayLabel->SetText(std::to_string(sum));
}

void GameUIMyIsland::RefreshList() {
    if (!grid || !one) return;
    for (size_t i = 0; i < dataList.size(); ++i) {
        eng::Ref<eng::GameObject> card = DevozazToolsUi::GetGameObjectFromList(static_cast<int32_t>(i), one.Get(), grid->gameObject(), list);
        if (!card) continue;
        card->SetActive(true);
        if (auto* c = card->GetComponent<One_MyIsland>()) c->Init(dataList[i]);
    }
    // Cards past the end of dataList are hidden but kept for reuse, such as the last two of five
    // when the list shrinks to three.
    for (size_t i = dataList.size(); i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    grid->Reposition();
}

void GameUIMyIsland::ButtonFightList() { GameUIIslandRecode::ButtonOpen(); }

void GameUIMyIsland::ButtonClose() { RootShow(false); }

} // namespace Devozaz
