// The window registry's back key: its exit question is the account SDK's, which the base may not
// reach, so this part of UIManager is built with the client's top.
#include "engine/input/Input.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"
#include "src/sdk/SDKManagerAdapter.h"

namespace Devozaz {

void UIManager::LateUpdate() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    SDKManagerAdapter* sdk = SDKManagerAdapter::Current();
    const GameState state = GameData::gameState;
    const bool playing = state == GameState::Login || state == GameState::Main || state == GameState::Battle;
    if (FindWindow(MESSAGE_BOX) && playing) {
        if (sdk) sdk->Exit();
    } else if (sdk) {
        sdk->escBox = {};
    }
}

} // namespace Devozaz
