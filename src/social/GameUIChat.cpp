/*
 * Shows the chat store's lines in the window's two forms and keeps both in step with the store.
 * The lines stay in the store; the window holds only cells and labels, which it fills again on
 * opening, on a tab change and on a Chat event that concerns the current channel. Waking makes the
 * emoticon cells, and Start subscribes to the event. Opening the big form goes through the tab
 * toggles, which set the store's current channel and then fill the list.
 */
#include "src/social/GameUIChat.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/GetStreamingAssets.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/social/One_Chat.h"
#include "src/social/RecordManager.h"

namespace Devozaz {
namespace {

ChatManger* Store() { return ChatManger::instance.get(); }

ChatManger::ChatType Channel() { return Store() ? Store()->curChatType : ChatManger::ChatType::World; }

void ScrollTo(const eng::Ref<eng::ui::ScrollView>& view, float value) {
    if (view) view->SetDragAmount(0, value);
}

} // namespace

void GameUIChat::Awake() {
    _instance = eng::Ref<GameUIChat>(this);
    window::Register(this, &adapter);
    if (std::optional<std::vector<uint8_t>> text = GetStreamingAssets::GetAsset(std::string(NoSayAsset) + ".txt"))
        resNoSayText.assign(text->begin(), text->end());
    // Every piece, untrimmed and in order: the list is data.
    noSayList = resNoSayText.empty() ? std::vector<std::string>{} : eng::Split(resNoSayText, ',');
    MakeFeels();
}

// The whole window is hidden at the start, until one of the open methods activates it. The
// subscription does not follow visibility: it lasts until OnDestroy removes it with an equal
// handler.
void GameUIChat::Start() {
    gameObject()->SetActive(false);
    if (UIManager* ui = UIManager::instance()) ui->AddEvent(UIManager::MessageInfo::Chat, eng::Handler(this, &GameUIChat::CallBack_Chat));
}

void GameUIChat::OnDestroy() {
    if (UIManager* ui = UIManager::existing()) ui->RemoveEvent(UIManager::MessageInfo::Chat, eng::Handler(this, &GameUIChat::CallBack_Chat));
}

std::vector<std::string> GameUIChat::FeelCodes() {
    std::vector<std::string> codes;
    for (int i = 1; i <= 62; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "#%02d", i);
        codes.emplace_back(text);
    }
    codes.emplace_back("#99");
    return codes;
}

void GameUIChat::MakeFeels() {
    if (!feelGrid) return;
    const std::vector<std::string> codes = FeelCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        // The last name breaks the count, as its code does: index 61 is named "62", while index
        // 62, the last, is named "99".
        const std::string name = i + 1 < codes.size() ? std::to_string(i + 1) : "99";
        eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(FeelTemplate, feelGrid->gameObject()->Self());
        if (!cell) continue;
        cell->SetName(name);
        cell->transform().SetLocalPosition(eng::Vec3{});
        cell->transform().SetLocalScale(eng::Vec3::One());
        cell->SetActive(true);
        if (auto* label = cell->GetComponent<eng::ui::Label>()) {
            label->SetSupportEncoding(true);
            label->SetText(codes[i]);
        }
    }
    feelGrid->Reposition();
}

void GameUIChat::ButtonOpen() {
    GameUIChat* w = instance();
    if (!w) return;
    w->ButtonOpen(false);
    w->AutoSetDepth(false);
}

bool GameUIChat::IsBigShown() {
    const GameUIChat* w = instance();
    return w && w->rootBig && w->rootBig->activeInHierarchy();
}

void GameUIChat::SetShownForm(bool isBig) {
    gameObject()->SetActive(true);
    if (rootBig) rootBig->SetActive(isBig);
    if (rootSmall) rootSmall->SetActive(!isBig);
}

void GameUIChat::ButtonOpen(bool isBig) {
    SetShownForm(isBig);
    if (!isBig) {
        RefreshSay();
        return;
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    if (input) input->SetValue("", false);
    for (const eng::Ref<eng::GameObject>& part : {rootSecond, rootBag, rootFeel, rootYYInfo})
        if (part) part->SetActive(false);
    // Channel values count from 1 and tabs from 0, so guild, 2, gives tab 1. A value of 0 would
    // become -1 and wrap to a huge size_t, which the check below turns away together with values
    // above 3; the list is then filled without touching a tab.
    const auto tab = static_cast<size_t>(static_cast<int32_t>(Channel()) - 1);
    if (tab < 3 && toggleList[tab]) {
        // A tab that is off fills the list through its change handler once it is set. One that is
        // already on has nothing to change, so the list is filled directly.
        if (toggleList[tab]->value())
            Init();
        else
            toggleList[tab]->Set(true);
    } else {
        Init();
    }
    if (rootBig) DevozazToolsUi::PlayAnimator_Position_LeftRight(rootBig.Get());
}

void GameUIChat::ButtonClose() { RootShow(false); }

void GameUIChat::ClearData() {
    for (const eng::Ref<eng::GameObject>& cell : list)
        if (cell) eng::Object::Destroy(cell);
    list.clear();
}

void GameUIChat::ButtonToggle0(bool value) {
    if (!value || !Store()) return;
    Store()->curChatType = ChatManger::ChatType::World;
    Init();
}

void GameUIChat::ButtonToggle1(bool value) {
    if (!value || !Store()) return;
    Store()->curChatType = ChatManger::ChatType::Guild;
    Init();
}

void GameUIChat::ButtonToggle2(bool value) {
    if (!value || !Store()) return;
    Store()->curChatType = ChatManger::ChatType::Team;
    Init();
}

void GameUIChat::Init() {
    RefreshList();
    ScrollTo(scroll, 1.0f);
}

void GameUIChat::RefreshList() {
    const ChatManger::Lines* lines = Store() ? Store()->GetHistory(Channel()) : nullptr;
    const size_t count = lines ? lines->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        // Cells are kept and reused: with 8 cells and 10 lines two more are made, and with 3 lines
        // afterwards the other seven are hidden below, not destroyed.
        if (i >= list.size()) {
            if (!table) break;
            eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(LineTemplate, table->gameObject()->Self());
            if (!cell) break;
            cell->SetName(std::to_string(i));
            cell->transform().SetLocalPosition(eng::Vec3{0, 1000, 0});
            cell->transform().SetLocalScale(eng::Vec3::One());
            list.push_back(cell);
        }
        list[i]->SetActive(true);
        if (auto* c = list[i]->GetComponent<One_Chat>()) c->Init((*lines)[i]);
    }
    for (size_t i = count; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    if (table) table->Reposition();
    // The table is laid out at once and again 0.1 seconds later. Cancelling first leaves one
    // pending call, however quickly the refreshes follow each other.
    CancelInvoke("Reposition");
    Invoke("Reposition", [self = eng::Ref<GameUIChat>(this)] { if (self) self->Reposition(); }, 0.1f);
}

void GameUIChat::Reposition() {
    if (table) table->Reposition();
}

// Hidden cells are passed over, since they may still hold lines of an earlier, longer list.
void GameUIChat::RefreshRed() {
    for (const eng::Ref<eng::GameObject>& cell : list)
        if (cell && cell->activeSelf())
            if (auto* c = cell->GetComponent<One_Chat>()) c->Refresh();
}

// Each coloured part is closed by "[-]", so the channel's colour does not run into the name. A
// line with a voice id shows "#99" in place of its text. Without a store a temporary ChatManger
// supplies the colour.
std::string GameUIChat::SayLine(const ChatData& data) {
    const auto type = static_cast<ChatManger::ChatType>(data.type);
    const std::string colour = Store() ? Store()->GetChatColor(type) : ChatManger().GetChatColor(type);
    return colour + "【" + ChatManger::GetChatName(type) + "】[-]" + ChatManger::color_name + data.name + "[-]:" +
           (data.yyid != 0 ? std::string("#99") : ChatManger::ShownText(data.say)) + "[-]";
}

void GameUIChat::RefreshSay() {
    if (!say) return;
    const ChatManger::Lines* lines = Store() ? Store()->GetHistory(Channel()) : nullptr;
    std::string text;
    // The history has its newest line first, so counting down puts the oldest on top and the
    // newest at the bottom. With three lines, indexes 4 and 3 are skipped and 2, 1, 0 are written.
    for (int i = 4; i >= 0 && lines; --i) {
        if (static_cast<size_t>(i) >= lines->size()) continue;
        if (!text.empty()) text += "\n";
        text += SayLine(*(*lines)[static_cast<size_t>(i)]);
    }
    say->SetText(text);
}

void GameUIChat::CallBack_Chat(const eng::Objs& objs) {
    if (objs.empty() || !gameObject()) return;
    const int32_t* channel = std::any_cast<int32_t>(&objs[0]);
    if (!channel) return;
    const ChatManger::ChatType current = Channel();
    // The world channel refreshes for a line of whichever channel; guild and team refresh only for
    // their own.
    if (*channel != static_cast<int32_t>(current) && current != ChatManger::ChatType::World) return;
    if (!IsBigShown()) {
        RefreshSay();
        return;
    }
    // Read before the refresh, because new cells change the scroll's extent. The view follows new
    // lines only when the reader was already at the end; someone reading older lines is not pulled
    // down.
    const bool atEnd = scroll && scroll->verticalDragAmount() > 0.98f;
    RefreshList();
    if (atEnd) ScrollTo(scroll, 1.0f);
}

} // namespace Devozaz
