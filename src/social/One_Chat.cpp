/*
 * Fills one chat line from a shared ChatData record and handles clicks on its voice and head.
 * Refresh switches between a system line and a player line, and within the latter between text and
 * voice. Voices live in the ChatManger cache by id: ButtonListen plays from there or requests the
 * bytes, and the reply handler stores them, plays them if they still belong to this line, and
 * refreshes the chat window's red mark.
 */
#include "src/social/One_Chat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIChat.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/social/RecordManager.h"

namespace Devozaz {
namespace {

void Show(const eng::Ref<eng::GameObject>& part, bool on) {
    if (part) part->SetActive(on);
}

void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

} // namespace

void One_Chat::Init(std::shared_ptr<ChatData> data) {
    chatData = std::move(data);
    Refresh();
}

void One_Chat::Refresh() {
    if (!chatData) return;
    const ChatData& d = *chatData;
    const auto type = static_cast<ChatManger::ChatType>(d.type);
    const ChatManger* store = ChatManger::instance.get();
    // Without a store, a temporary ChatManger supplies the colour. The closing "[-]" ends the
    // colour tag, so the text after it is not tinted.
    const std::string channel = (store ? store->GetChatColor(type) : ChatManger().GetChatColor(type)) +
                                ChatManger::GetChatName(type) + "[-]";
    if (type == ChatManger::ChatType::System) {
        Show(rootSystem, true);
        Show(rootNormal, false);
        SetText(systemChannel, channel);
        SetText(systemLabel, d.say);
        return;
    }
    Show(rootNormal, true);
    Show(rootSystem, false);
    if (oneHead) {
        oneHead->InitHero(d.rid, d.lv, 0);
        oneHead->InitCountry(d.country);
        // Markup is stripped from the player's name so that tags inside it cannot recolour the
        // label.
        SetText(oneHead->nameLabel, std::string(ChatManger::color_name) + ChatManger::StripMarkup(d.name) + "[-]");
    }
    SetText(channelLabel, channel);
    // A yyid of 0 marks a text line; any other value is the id of a voice.
    if (d.yyid == 0) {
        Show(rootSay, true);
        Show(rootYY, false);
        SetText(sayLabel, ChatManger::ShownText(d.say));
        return;
    }
    Show(rootSay, false);
    Show(rootYY, true);
    SetText(yyTime, std::to_string(d.time) + "s");
    // The dot means the voice is not in the cache yet, so it also shows when there is no store.
    if (redSprite) redSprite->gameObject()->SetActive(!store || !store->GetYYBack(d.yyid));
}

void One_Chat::ButtonListen() {
    RecordManager* rm = RecordManager::instance();
    if (!chatData || !rm) return;
    // PlayStop schedules a delayed ending, which PlayRecord cancels again, so a cached voice
    // started right after it is not cut off.
    rm->PlayStop();
    const ChatManger* store = ChatManger::instance.get();
    if (const std::vector<uint8_t>* cached = store ? store->GetYYBack(chatData->yyid) : nullptr) {
        rm->PlayRecord(chatData->yyid, static_cast<float>(chatData->time), *cached);
        return;
    }
    SendPackage sp(CM_YY_GET);
    sp.addInt(chatData->yyid);
    sp.Send(SM_YY_GET, eng::Handler(this, &One_Chat::Net25002_CallBack), true);
}

void One_Chat::Net25002_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_YY_GET, eng::Handler(this, &One_Chat::Net25002_CallBack));
    NetWorkManager* net = NetWorkManager::instance();
    const std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    const int32_t id = rp->getInt();
    const int32_t length = rp->getInt();
    // The bytes must be in the body: a length past it is a broken reply.
    if (length < 0 || rp->ReadPastBody() || length > rp->BodyRemaining()) {
        eng::Log::Error("voice reply " + std::to_string(id) + " longer than its body");
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    for (uint8_t& b : bytes) b = rp->getByte();
    ChatManger* store = ChatManger::instance.get();
    if (store) store->AddYYBack(id, bytes);
    // Only the cell's own voice plays; any reply is kept for the cell that asked for it.
    if (chatData && id == chatData->yyid)
        if (RecordManager* rm = RecordManager::instance()) rm->PlayRecord(id, static_cast<float>(chatData->time), bytes);
    if (GameUIChat* chat = GameUIChat::instance()) chat->RefreshRed();
}

void One_Chat::ButtonHead() {
    if (!chatData) return;
    // A click on the player's own head opens nothing.
    if (NetData::playerData && chatData->id == NetData::playerData->id) return;
    GameUIFriendInfo::ButtonOpen(chatData->id);
}

} // namespace Devozaz
