/*
 * Shows one hero or one item in the share bag and, when clicked, saves it in the ChatManger store
 * and passes the resulting saveKey to the open chat. The two Init overloads exclude each other,
 * and OnClick relies on that to know what to save.
 */
#include "src/social/One_ChatBag.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIChat.h"
#include "src/social/GameUIFriend.h"
#include "src/social/GameUIFriend_Chat.h"

namespace Devozaz {

void One_ChatBag::Init(std::shared_ptr<HeroData> hero) {
    data = std::move(hero);
    // The other kind is cleared because a reused cell could hold both, and OnClick tests the hero
    // first.
    item = nullptr;
    if (oneItem) oneItem->gameObject()->SetActive(false);
    if (oneHead) {
        oneHead->gameObject()->SetActive(true);
        oneHead->InitHeroData(data);
    }
    if (oneStar && data) oneStar->Init(data->star);
}

void One_ChatBag::Init(std::shared_ptr<ItemData> piece) {
    data = nullptr;
    item = std::move(piece);
    if (oneHead) oneHead->gameObject()->SetActive(false);
    if (oneItem) {
        oneItem->gameObject()->SetActive(true);
        oneItem->InitFromItemData(item);
    }
}

void One_ChatBag::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") OnClick();
}

void One_ChatBag::OnClick() {
    ChatManger* store = ChatManger::instance.get();
    if (!store) return;
    // While the friends window is shown the private chat's share bag asked.
    GameUIFriend* friends = GameUIFriend::IsShow() ? GameUIFriend::instance() : nullptr;
    GameUIFriend_Chat* talk = friends ? friends->chat.Get() : nullptr;
    GameUIChat* chat = GameUIChat::instance();
    eng::ui::InputField* input = talk ? talk->input.Get() : (chat && chat->IsShow() ? chat->input.Get() : nullptr);
    // With the friends window shown, its private chat and bag must both exist; there is no
    // fallback to the main chat.
    if (!input || (friends && (!talk || !talk->bag))) return;
    // An input line carries one share at a time, so a second is refused with a message.
    if (store->IsHaveShare(input->value())) {
        DevozazTools::ShowHead(20039, false);
        return;
    }
    if (data)
        store->SaveHero(*data);
    else if (item)
        store->SaveItem(*item);
    else
        return;
    // Without talk, the input came from chat, so chat is not null here.
    if (talk)
        talk->bag->ButtonChooseBag(store->saveKey);
    else
        chat->ButtonChooseBag(store->saveKey);
}

} // namespace Devozaz
