#pragma once
// LiansuoEffectControl: the chain-skill cut-in on the battle overlay. For two seconds of game time
// it shows the partner hero's model playing its show act and the assist skill's name, with the
// chain sound; then it calls the battle back once and hides. A model that never loads changes
// nothing else.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

#include <any>
#include <memory>
#include <string>

namespace Devozaz {

class HeroData;

class LiansuoEffectControl : public eng::Component {
public:
    static constexpr float ShowSeconds = 2;

    eng::Ref<eng::GameObject> avatarParent;
    eng::Ref<eng::ui::Label> skillNameLabel;
    std::shared_ptr<HeroData> hd;
    eng::Handler backCall;
    eng::Ref<eng::GameObject> mod;

    void Show(std::shared_ptr<HeroData> tHeroData, const std::string& skillName, eng::Handler back);
    void downHandler(const std::string& name, const std::any& ob);

private:
    void CreatAvatar();
    eng::Routine SetActive();
    std::string requested_;
};

} // namespace Devozaz
