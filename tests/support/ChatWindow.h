#pragma once
// The chat window as the client makes it, "MainChatPanel" from its template, hidden as it starts;
// its neighbours ask whether its big form "rootBig" is shown.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/res/Templates.h"
#include "src/social/GameUIChat.h"

namespace testsupport {

class ChatWindow {
public:
    // Makes the window; run a frame before reading it.
    static eng::Ref<eng::GameObject> Make() {
        Devozaz::GameUIChat::RegisterTemplate();
        return eng::Templates::Instantiate(Devozaz::GameUIChat::TemplateName);
    }
    // The big form of the shown window (the window hides itself as it starts).
    static eng::GameObject* Big(const eng::Ref<eng::GameObject>& chat) {
        if (!chat) return nullptr;
        chat->SetActive(true);
        return chat->FindChild("rootBig");
    }
};

} // namespace testsupport
