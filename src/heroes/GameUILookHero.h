#pragma once
// GameUILookHero ("LookHeroPanel"): a hero the player is not managing (an unowned hero of the
// collection, a hero item, a chat link, the hero behind a head cell) with the hero screen's
// attribute and skill panels, its name, stars and model, and the bonds its table row declares.
// It changes nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class HeroData;
class One_HeroAttr;
class One_HeroSkill;
class One_Star;

class GameUILookHero : public StaticWindow<GameUILookHero> {
public:
    static constexpr const char* TemplateName = "LookHeroPanel";
    static constexpr const char* BondTemplate = "LookHeroBond";
    static constexpr int32_t ModelQueue = 10199;

    // The hero shown; kept after closing and compared at the next opening.
    static inline std::shared_ptr<HeroData> data;
    eng::Ref<One_HeroAttr> attr;
    eng::Ref<One_HeroSkill> skill;
    eng::Ref<One_Star> star;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::GameObject> avata;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> rootTeam;

    static void ButtonOpen(std::shared_ptr<HeroData> hd);
    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    void ClickAvata();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void Init();
    void RefreshCombination();
    void ModelLoaded(const std::string& name);
    static eng::Routine ResetScroll(eng::Ref<GameUILookHero> self);
};

} // namespace Devozaz
