#include "src/social/GameUIChat.h"

#include "engine/core/GameObject.h"
#include "src/app/NotBuilt.h"
#include "src/app/UIManager.h"

namespace Devozaz {

void GameUIChat::ButtonOpen() { NotBuilt("GameUIChat.ButtonOpen"); }

bool GameUIChat::IsBigShown() {
    const UIEntry* chat = UIManager::FindWindow(UIManager::CHAT_PANEL);
    eng::GameObject* big = chat && chat->object ? chat->object->FindChild("rootBig") : nullptr;
    return big && big->activeInHierarchy();
}

} // namespace Devozaz
