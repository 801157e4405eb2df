#pragma once
// The chat window as far as its neighbours ask of it, until it is built: a window registered as
// "MainChatPanel" with its enlarged view "rootBig", hidden until a test shows it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"

namespace testsupport {

class ChatWindow : public Devozaz::UIBase<ChatWindow> {
public:
    void ButtonOpen() override { RootShow(true); }
    void ButtonClose() override { RootShow(false); }
    void ClearData() override {}

    // Makes the window; run a frame before reading it.
    static eng::Ref<eng::GameObject> Make() {
        eng::Ref<eng::GameObject> chat = eng::GameObject::Create(std::string(Devozaz::UIManager::CHAT_PANEL));
        eng::Ref<eng::GameObject> big = eng::GameObject::Create("rootBig", chat);
        big->SetActive(false);
        chat->AddComponent<ChatWindow>();
        return chat;
    }
    static eng::GameObject* Big(const eng::Ref<eng::GameObject>& chat) { return chat ? chat->FindChild("rootBig") : nullptr; }
};

} // namespace testsupport
