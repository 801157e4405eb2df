/*
 * Draws one bond from its heroBuildTemplate row. Init gathers the member ids and worn pieces,
 * MemberStars turns them into one lowest star, Tiers uses that star to pick the tier reached and
 * the tier after it, and Reset draws one of the two. That order matters, because each step reads
 * fields the step before it has filled. NextBtn later flips isNow and draws again from the stored
 * tiers, without recomputing stars.
 */
#include "src/heroes/CombinatItem.h"

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

int32_t ToInt(std::string_view text) { return TableRead::TryInt(text).value_or(0); }

// Returns owning strings because Split hands out string_views, which must not outlive the text
// they point into.
std::vector<std::string> SplitCopy(std::string_view text, char sep) {
    std::vector<std::string> out;
    for (std::string_view piece : TableRead::Split(text, sep)) out.emplace_back(piece);
    return out;
}

void ShowNone(eng::GameObject* cell, bool on) {
    if (eng::GameObject* none = cell->FindChild("None")) none->SetActive(on);
}

} // namespace

void CombinatItem::Init(const std::shared_ptr<HeroData>& hd, int32_t id) {
    isNow = true;
    starDic.clear();
    mEquipList.clear();
    // Starting value for the std::min calls in MemberStars. Without this reset, a lower minimum
    // from an earlier Init would survive.
    smallStarNum = 100;
    data = hd;
    tableId = id;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::heroBuildTemplate, id, true);
    type = TableRead::TextOr(row, "type");
    arg = SplitCopy(TableRead::TextOr(row, "arg"), '|');
    // With a null hero the list stays empty, so each member of a type "2" bond counts as not worn.
    if (data)
        for (const auto& [part, piece] : data->equipList)
            if (piece) mEquipList.push_back(piece);
    MemberStars(type);
    Tiers(TableRead::IntOr(row, "combinatStarId", 0));
    SetSwitchLabel();
    Reset();
}

// Records each member's star in starDic and keeps the lowest in smallStarNum. The two kinds mark a
// missing member differently: 0 for a hero that is not owned, -1 for a piece that is not worn,
// since a worn piece may really have star 0.
void CombinatItem::MemberStars(const std::string& kind) {
    const PlayerData* player = NetData::playerData.get();
    if (kind == "1") {
        for (const std::string& member : arg) {
            const int32_t rid = ToInt(member);
            const std::shared_ptr<HeroData> h = player ? player->GetHero(rid) : nullptr;
            const int32_t s = h && h->have ? h->star : 0;
            starDic[rid] = s;
            smallStarNum = std::min(smallStarNum, s);
        }
        // A missing hero gives 0, which is raised to 1 so that a tier asking for star 1 is still
        // picked. Stars 5 and 0 give 1 here; starDic keeps the 0, so ResetHeroes still marks that
        // hero as short.
        if (smallStarNum <= 0) smallStarNum = 1;
    } else if (kind == "2") {
        for (const std::string& member : arg) {
            const int32_t rid = ToInt(member);
            int32_t s = -1;
            for (const auto& piece : mEquipList)
                if (piece->rid == rid) {
                    s = piece->star;
                    break;
                }
            starDic[rid] = s;
            smallStarNum = std::min(smallStarNum, s);
        }
        if (smallStarNum < 0) smallStarNum = 0;
    }
}

// Picks the highest tier star not above smallStarNum and the lowest one above it, whatever their
// order in the table. With "1@5@10" and a lowest star of 6, nowStar is 5 and nextStar is 10; at 10
// or more nextStar stays -1, which NextBtn takes as no further tier.
void CombinatItem::Tiers(int32_t combinatStarId) {
    nowStar = nextStar = -1;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::heroCombinatStar, combinatStarId, true);
    const std::vector<std::string> stars = SplitCopy(TableRead::TextOr(row, "star"), '@');
    const std::vector<std::string> attrs = SplitCopy(TableRead::TextOr(row, "attribute"), '@');
    size_t now = 0, next = 1;
    if (stars.size() >= 2) {
        for (size_t j = 0; j < stars.size(); ++j) {
            const int32_t t = ToInt(stars[j]);
            if (smallStarNum < t && (nextStar == -1 || t < nextStar)) {
                nextStar = t;
                next = j;
            }
            if (t <= smallStarNum && (nowStar == -1 || t > nowStar)) {
                nowStar = t;
                now = j;
            }
        }
    } else {
        // With fewer than two entries there is a single tier: star 0, the first attribute entry,
        // and no next tier because nextStar is still -1.
        nowStar = 0;
        now = next = 0;
    }
    // The index comes from the star list, so it is checked against the attribute list, which may
    // be shorter; a missing entry shows no attributes.
    nowAttr = now < attrs.size() ? SplitCopy(attrs[now], '|') : std::vector<std::string>{};
    nextAttr = next < attrs.size() ? SplitCopy(attrs[next], '|') : std::vector<std::string>{};
}

void CombinatItem::SetSwitchLabel() {
    if (nextBtnLabel) nextBtnLabel->SetText(DevozazTools::GetLanguage(isNow ? -41553 : -41554));
}

// Fills the partner cells for tier star s and returns whether each partner shown reaches it. Cells
// are counted by filled, not by the position in arg, so skipping the hero itself leaves no gap.
bool CombinatItem::ResetHeroes(int32_t s) {
    bool complete = true;
    int32_t filled = 0;
    for (const std::string& member : arg) {
        const int32_t rid = ToInt(member);
        if (data && rid == data->rid) continue;
        if (filled >= hero->ChildCount()) break;
        eng::GameObject* cell = hero->GetChild(filled++);
        if (auto* head = cell->GetComponent<One_Head>()) {
            // This temporary hero carries the tier's star, so the head shows what is asked, not
            // what the player has. s is -1 when no tier is reached, and without the max the cast
            // to uint8_t would turn it into 255.
            head->InitHeroData(std::make_shared<HeroData>(rid, 1, static_cast<uint8_t>(std::max(0, s)), 0, 0));
            head->canShow = true;
        }
        const int32_t memberStar = starDic.count(rid) ? starDic[rid] : 0;
        // The first test is needed for tiers with s of 0 or -1, where a missing hero's 0 would
        // otherwise pass.
        const bool shortOf = memberStar <= 0 || memberStar < s;
        ShowNone(cell, shortOf);
        complete = complete && !shortOf;
    }
    for (int32_t k = 0; k < hero->ChildCount(); ++k) hero->GetChild(k)->SetActive(k < filled);
    return complete;
}

bool CombinatItem::ResetItems(int32_t s) {
    bool complete = true;
    const int32_t n = static_cast<int32_t>(arg.size());
    for (int32_t k = 0; k < item->ChildCount(); ++k) {
        eng::GameObject* cell = item->GetChild(k);
        cell->SetActive(k < n);
        if (k >= n) continue;
        const int32_t rid = ToInt(arg[static_cast<size_t>(k)]);
        if (auto* shown = cell->GetComponent<One_Item>()) {
            auto piece = std::make_shared<ItemData>(0, rid, 1);
            piece->star = s;
            shown->InitFromItemData(piece);
        }
        // Here -1 stands for a piece that is not worn, so star 0 does satisfy a tier that asks for
        // 0, unlike in ResetHeroes.
        const int32_t memberStar = starDic.count(rid) ? starDic[rid] : -1;
        const bool shortOf = memberStar == -1 || memberStar < s;
        ShowNone(cell, shortOf);
        complete = complete && !shortOf;
    }
    return complete;
}

void CombinatItem::Reset() {
    const int32_t s = isNow ? nowStar : nextStar;
    const std::vector<std::string>& attrs = isNow ? nowAttr : nextAttr;
    bool complete = true;
    if (type == "1" && hero) {
        if (item) item->SetActive(false);
        hero->SetActive(true);
        complete = ResetHeroes(s);
    } else if (type == "2" && item) {
        item->SetActive(true);
        if (hero) hero->SetActive(false);
        complete = ResetItems(s);
    }
    // The next tier is drawn grey even if its members would pass; colour is kept for the tier
    // reached with no member short.
    const bool bright = isNow && complete;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::heroBuildTemplate, tableId, true);
    if (name) name->SetText(std::string(bright ? "[FFE000]" : "[949494]") + DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    std::string value = bright ? "[00ff00]" : "[949494]";
    // attrs is a flat list of type and value in turn, so four entries make two pairs at k = 0 and
    // k = 2. The bound k + 1 drops a last type that has no value.
    for (size_t k = 0; k + 1 < attrs.size(); k += 2) {
        const auto t = static_cast<AttributeType>(ToInt(attrs[k]));
        value += DevozazTools::GetAttrName(t) + "+" + DevozazTools::GetAttrValue(t, TableRead::TryFloat(attrs[k + 1]).value_or(0)) + " ";
    }
    if (valueLabel) valueLabel->SetText(value);
    if (tittleStar) tittleStar->Init(s);
}

void CombinatItem::NextBtn() {
    // Leaving here keeps isNow true, so Reset does not draw nextStar while it is -1.
    if (nextStar == -1) {
        DevozazTools::ShowHead(-41552, false);
        return;
    }
    isNow = !isNow;
    SetSwitchLabel();
    Reset();
}

} // namespace Devozaz
