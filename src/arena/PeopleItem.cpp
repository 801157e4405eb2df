/*
 * Turns a hero or a shown player into one small portrait cell. Fill reduces either record type to
 * the same five values, writes the widgets once and leaves the star row to SetStar. Build creates
 * the child objects and binds them to the fields those two write through, so it has to run before
 * a fill can show anything.
 */
#include "src/arena/PeopleItem.h"

#include <memory>
#include <string>

#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/ShowData.h"
#include "src/main/cells/CellParts.h"

namespace Devozaz {

namespace {
// Six sprites serve both ranges: value 6 lights six stars and value 12 lights six moons. SetStar
// walks the existing children, so 13 would still light six.
constexpr int32_t StarSprites = 6;
} // namespace

void PeopleItem::Fill(const std::any& obj) {
    std::string head, frame, level_;
    CountryType country = CountryType::None;
    int32_t stars = 0;
    // The pointer form of any_cast gives null on another type instead of throwing, and the second
    // test turns away an empty shared_ptr. A null hero therefore ends in the plain return below.
    if (const auto* hero = std::any_cast<std::shared_ptr<HeroData>>(&obj); hero && *hero) {
        const HeroData& h = **hero;
        head = h.icon;
        country = h.country;
        frame = DevozazTools::GetQualitySpriteName(h.quality, h.wakeLv);
        stars = h.star;
        level_ = std::to_string(h.level);
    } else if (const auto* shown = std::any_cast<std::shared_ptr<ShowData>>(&obj); shown && *shown) {
        const ShowData& s = **shown;
        head = s.icon;
        country = s.country;
        frame = DevozazTools::GetQualitySpriteName(s.quality, s.wake);
        stars = s.star;
        level_ = std::to_string(s.level);
    } else {
        return;
    }
    cells::SetSprite(icon, head);
    cells::SetSprite(job, DevozazTools::GetCountrySpriteName(country));
    cells::SetSprite(quality, frame);
    SetStar(stars);
    cells::SetText(level, level_);
}

void PeopleItem::SetStar(int32_t value) {
    eng::GameObject* stars = star.Get();
    if (!stars) return;
    // 6 gives six stars, 7 gives one moon and 9 gives three moons.
    const bool moons = value >= 7;
    const int32_t shown = moons ? value - 6 : value;
    for (int32_t k = 0; k < stars->ChildCount(); ++k) {
        eng::GameObject* child = stars->GetChild(k);
        if (auto* s = child->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(moons ? "yueliang" : "xingxing");
        // Every child is set on or off, so a reused cell loses the surplus of its last fill; zero
        // or less hides them all.
        child->SetActive(k < shown);
    }
    if (auto* g = stars->GetComponent<eng::ui::Grid>()) g->Reposition();
}

PeopleItem* PeopleItem::Build(eng::GameObject& object) {
    eng::ui::Node r(&object);
    auto* cell = r.Add<PeopleItem>();
    cell->quality = eng::Ref<eng::ui::Sprite>(r.Child("Quality").Sprite("ikuang").Size(84, 84).Depth(3).Get<eng::ui::Sprite>());
    cell->icon = eng::Ref<eng::ui::Sprite>(r.Child("Icon").Sprite("").Size(76, 76).Depth(2).Get<eng::ui::Sprite>());
    cell->job = eng::Ref<eng::ui::Sprite>(r.Child("Job").Pos(-30, 30).Sprite("").Size(24, 24).Depth(4).Get<eng::ui::Sprite>());
    eng::ui::Node stars = r.Child("Star");
    stars.Pos(-30, -34).Grid(12, 12);
    for (int32_t k = 0; k < StarSprites; ++k) stars.Child(std::to_string(k)).Sprite("xingxing").Size(12, 12).Depth(4);
    cell->star = stars.ref();
    cell->level = eng::Ref<eng::ui::Label>(r.Child("Level").Pos(24, -30).Label("", 18).Size(40, 24).Outline().Depth(5).Get<eng::ui::Label>());
    return cell;
}

} // namespace Devozaz
