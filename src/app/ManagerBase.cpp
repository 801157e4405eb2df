/*
 * Links manager creation to GameControl, which supplies the object managers are added to and the
 * list that records them.
 */
#include "src/app/ManagerBase.h"

#include "src/app/GameControl.h"

namespace Devozaz::manager {

eng::GameObject* RootObject() {
    GameControl* root = GameControl::instance();
    return root ? root->gameObject() : nullptr;
}

void Record(const std::type_info& type, eng::Component* created) {
    GameControl::managerList().push_back({&type, eng::Ref<eng::Component>(created)});
}

} // namespace Devozaz::manager
