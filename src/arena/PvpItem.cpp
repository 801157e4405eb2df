/*
 * Fills one opponent card from its record and starts the fight from it. setValue keeps the record,
 * since onFightHandle later needs its id and rank, and updateList splits the line-up into the head
 * portrait and the grid.
 */
#include "src/arena/PvpItem.h"

#include <any>
#include <string>

#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/PeopleItem.h"
#include "src/data/HeroData.h"

namespace Devozaz {

namespace {
constexpr int32_t TextNoRank = -40657;
constexpr int32_t ShownRanks = 2000;

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}
} // namespace

std::string PvpItem::RankText(int32_t rank) {
    // 1 and 2000 are shown as numbers; 0 and 2001 give the text.
    return rank >= 1 && rank <= ShownRanks ? std::to_string(rank) : DevozazTools::GetLanguage(TextNoRank);
}

std::shared_ptr<HeroData> PvpItem::MainHero(const std::vector<std::shared_ptr<HeroData>>& list) {
    std::shared_ptr<HeroData> main;
    for (const auto& h : list)
        if (h && (HeroBase::IsMainHero(h->rid) || HeroBase::IsMainHeroSuit(h->rid))) main = h;
    return main;
}

void PvpItem::setValue(const PvpItemVO& vo) {
    _data = vo;
    SetText(nameLabel, vo.name);
    SetText(fightLabel, std::to_string(vo.finghtNum));
    SetText(rankLabel, RankText(vo.rank));
    updateList(vo.heroList);
    const GameUIPvpArena* arena = GameUIPvpArena::instance();
    // Without an arena instance the amount counts as 0, which hides the reward. Its old number may
    // stay in the label, as the parent is hidden.
    const int32_t d = arena ? arena->GetAllDiamond(vo.rank) : 0;
    if (JiangLi) JiangLi->SetActive(d >= 1);
    if (d >= 1) SetText(QiangJingJiangli, std::to_string(d));
}

void PvpItem::updateList(const std::vector<std::shared_ptr<HeroData>>& list) {
    const std::shared_ptr<HeroData> main = MainHero(list);
    if (head) head->Fill(std::any(main));
    std::vector<std::any> others;
    for (const auto& h : list)
        if (h != main) others.emplace_back(h);
    DevozazToolsUi::FillGrid(Grid.Get(), &others, peopleItem ? peopleItem->gameObject() : nullptr, 0);
}

void PvpItem::onFightHandle() {
    if (GameUIPvpArena* arena = GameUIPvpArena::instance()) arena->startFight(_data.id, _data.rank);
}

} // namespace Devozaz
