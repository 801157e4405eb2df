#include "src/heroes/HeroSkillPage.h"

namespace Devozaz {

void One_HeroSkill::Init(const std::shared_ptr<HeroData>& h) { hd = h; }

} // namespace Devozaz
