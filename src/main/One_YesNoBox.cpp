#include "src/main/One_YesNoBox.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void One_YesNoBox::ButtonNo() { NotBuilt("One_YesNoBox.ButtonNo"); }

} // namespace Devozaz
