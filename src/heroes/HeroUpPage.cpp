#include "src/heroes/HeroUpPage.h"

namespace Devozaz {

void One_HeroUp::Init(const std::shared_ptr<HeroData>& h) { hd = h; }

} // namespace Devozaz
