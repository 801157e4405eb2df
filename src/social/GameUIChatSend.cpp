// The chat window's input line: sending a line, the emoticons, the share bag, the talk button,
// the minimised bar and the depth among full-screen windows.
#include "src/social/GameUIChat.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/social/One_ChatBag.h"
#include "src/social/RecordManager.h"

namespace Devozaz {
namespace {

// Without a chat store the channel falls back to World, so callers can use the result without
// testing ChatManger::instance themselves.
ChatManger::ChatType Channel() {
    return ChatManger::instance ? ChatManger::instance->curChatType : ChatManger::ChatType::World;
}

// A missing row or a value that does not parse as a number gives 0. CheckSend then refuses nobody
// whose level is 0 or more, so a broken table opens the chat rather than closing it.
int32_t MinimumLevel() {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, GameUIChat::LevelRow, "value");
    return v ? eng::ParseInt(*v).value_or(0) : 0;
}

// Window parts are optional references. Going through this helper lets the buttons below work on a
// layout where a part is not bound.
void Show(const eng::Ref<eng::GameObject>& part, bool on) {
    if (part) part->SetActive(on);
}

// Which owned items a share bag tab lists (tab 0 lists the heroes).
bool OnTab(const ItemData& item, int32_t tab) {
    // Three tabs share ItemType::Item and are told apart by smallType, whose values do not follow
    // the tab numbers: tab 3 takes smallType 4 and tab 4 takes smallType 2. Tab 0 and unknown tabs
    // match no item, which is why RefreshBag handles heroes on a separate path.
    switch (tab) {
    case 1: return item.type == ItemType::Equip;
    case 2: return item.type == ItemType::Item && item.smallType == 1;
    case 3: return item.type == ItemType::Item && item.smallType == 4;
    case 4: return item.type == ItemType::Item && item.smallType == 2;
    case 5: return item.type == ItemType::Stone;
    case 6: return item.type == ItemType::Runes;
    default: return false;
    }
}

} // namespace

// Gate shared by ButtonSend and ButtonYYPress. The tests run in order and stop at the first
// refusal, so the player sees one message at a time: team first, then guild, then level. A missing
// player record refuses without a message.
bool GameUIChat::CheckSend(ChatManger::ChatType type) {
    PlayerData* player = NetData::playerData.get();
    if (!player) return false;
    if (type == ChatManger::ChatType::Team && !player->teamData) {
        DevozazTools::ShowHead(20131, false);
        return false;
    }
    // Absent guild data is no guild.
    if (type == ChatManger::ChatType::Guild && (!player->meetData || player->meetData->meetId == 0)) {
        DevozazTools::ShowHead(20038, false);
        return false;
    }
    // The minimum is passed on to the message as its argument. With a minimum of 10, level 9 is
    // refused and told 10, while level 10 passes.
    const int32_t minimum = MinimumLevel();
    if (player->level < minimum) {
        DevozazTools::ShowHead(20040, true, {minimum});
        return false;
    }
    return true;
}

void GameUIChat::ButtonSend() {
    ChatManger* store = ChatManger::instance.get();
    if (!input || !store) return;
    // Filtering comes before the empty test, so a line that the two calls reduce to nothing is
    // dropped here, with no packet and no message.
    const std::string text = store->FixStr(store->CheckNoSayStr(input->value()));
    if (text.empty()) return;
    const ChatManger::ChatType channel = Channel();
    if (!CheckSend(channel)) return;
    SaveManager::AnalyticsDayEvent("chat");
    // A team line is counted twice, once under "chat" and once under "teamChat".
    if (channel == ChatManger::ChatType::Team) SaveManager::AnalyticsDayEvent("teamChat");
    SendPackage sp(CM_CHAT);
    // The channel byte goes before the text. This order is the packet's layout and must stay as it
    // is.
    sp.addByte(static_cast<uint8_t>(channel));
    sp.addString(text);
    sp.Send();
    // The input is cleared after the packet has gone. A line refused by CheckSend returns earlier
    // and stays in the box, so the player can send it again later.
    input->SetValue("", false);
    QuestControl::SetQuest(QuestionFinishType::CHAT_TYPE, {std::any(static_cast<int32_t>(channel))});
}

void GameUIChat::ButtonSecondOpen() { Show(rootSecond, true); }
void GameUIChat::ButtonSecondClose() { Show(rootSecond, false); }

// The emoticon panel, the share bag and the second menu exclude each other: this method and
// ButtonUp each hide the other two before showing their own.
void GameUIChat::ButtonSmile() {
    Show(rootBag, false);
    Show(rootSecond, false);
    Show(rootFeel, true);
    if (feelScroll) feelScroll->SetDragAmount(0, 0);
    if (rootFeel) DevozazToolsUi::PlayAnimator_Position_RightLeft(rootFeel.Get());
}

void GameUIChat::ButtonFeelClose() { Show(rootFeel, false); }

// Appends the emoticon's text to what is already typed. The panel stays open, so several can be
// picked in a row, whereas ButtonChooseBag closes the bag after one pick.
void GameUIChat::ButtonChooseFeel(const std::string& str) {
    if (input) input->SetValue(input->value() + str);
    DevozazTools::ShowHead(20151, false);
}

void GameUIChat::ButtonUp() {
    Show(rootSecond, false);
    Show(rootFeel, false);
    Show(rootBag, true);
    // The bag opens on tab 0. When that toggle is already on there is no change of state to react
    // to, so the list is refreshed directly; otherwise switching the toggle on is left to bring
    // the refresh.
    if (bagToggleList[0] && bagToggleList[0]->value())
        ButtonBagChooseToggle(true);
    else if (bagToggleList[0])
        bagToggleList[0]->Set(true);
    if (rootBag) DevozazToolsUi::PlayAnimator_Position_RightLeft(rootBag.Get());
}

void GameUIChat::ButtonBagClose() { Show(rootBag, false); }

void GameUIChat::ButtonBagChooseToggle(bool value) {
    // Ignoring the off state keeps a tab change from refreshing the list for the tab being left.
    if (!value) return;
    RefreshBag();
    if (bagScroll) bagScroll->SetDragAmount(0, 0);
}

// With no toggle on, the answer is 0, so RefreshBag falls back to the hero list.
int32_t GameUIChat::GetBagFocusToggle() const {
    for (int32_t i = 0; i < BagTabs; ++i)
        if (bagToggleList[i] && bagToggleList[i]->value()) return i;
    return 0;
}

void GameUIChat::ButtonChooseBag(const std::string& str) {
    if (input) input->SetValue(input->value() + str);
    DevozazTools::ShowHead(20151, false);
    Show(rootBag, false);
}

// Fills the bag from a pool of cells that grows on demand and does not shrink here. With 5 cells
// and 3 entries, cells 0 to 2 are filled and shown and cells 3 and 4 are hidden for later use.
void GameUIChat::RefreshBag() {
    PlayerData* player = NetData::playerData.get();
    if (!player || !bagGrid) return;
    const int32_t tab = GetBagFocusToggle();
    std::vector<std::shared_ptr<HeroData>> heroes;
    std::vector<std::shared_ptr<ItemData>> items;
    if (tab == 0) {
        for (int32_t id : player->GetHaveHeroList(player->unitNormal, 0, true))
            if (std::shared_ptr<HeroData> hero = player->GetHero(id)) heroes.push_back(hero);
    } else {
        for (int32_t id : player->itemList)
            if (std::shared_ptr<ItemData> item = player->GetItemByFid(id); item && OnTab(*item, tab)) items.push_back(item);
        // Higher quality comes first, then higher gs, then lower rid. Quality 5 with gs 10
        // therefore precedes quality 4 with gs 900. Items equal in all three keep their order from
        // itemList.
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            if (a->quality != b->quality) return a->quality > b->quality;
            if (a->gs != b->gs) return a->gs > b->gs;
            return a->rid < b->rid;
        });
    }
    const size_t count = tab == 0 ? heroes.size() : items.size();
    for (size_t i = 0; i < count; ++i) {
        if (i >= bagList.size()) {
            eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(BagTemplate, bagGrid->gameObject()->Self());
            if (!cell) break;
            cell->SetName(std::to_string(i));
            cell->transform().SetLocalPosition(eng::Vec3{});
            cell->transform().SetLocalScale(eng::Vec3::One());
            // The reference is stored even when the cell has no One_ChatBag, so that list
            // positions keep matching entry indexes. The null test below then skips that position.
            bagList.emplace_back(cell->GetComponent<One_ChatBag>());
        }
        One_ChatBag* bag = bagList[i].Get();
        if (!bag) continue;
        bag->gameObject()->SetActive(true);
        if (tab == 0)
            bag->Init(heroes[i]);
        else
            bag->Init(items[i]);
    }
    for (size_t i = count; i < bagList.size(); ++i)
        if (bagList[i]) bagList[i]->gameObject()->SetActive(false);
    // Must follow the show and hide steps, so that the grid is laid out with the final set of
    // active cells.
    bagGrid->Reposition();
}

void GameUIChat::ButtonYYPress() {
    // Permission is tested before recording starts, so a refused player gets the reason at once
    // and no recording is made.
    if (!CheckSend(Channel())) return;
    SaveManager::AnalyticsDayEvent("voiceChat");
    Show(rootYYInfo, true);
    if (RecordManager* rm = RecordManager::instance())
        rm->StartRecord(eng::Handler(this, &GameUIChat::RecordCallBack), RecordManager::ChannelPayloadMax);
}

// Stops the recording but sends nothing itself; the packet is built in RecordCallBack, which was
// handed to StartRecord.
void GameUIChat::ButtonYYRelease() {
    Show(rootYYInfo, false);
    if (RecordManager* rm = RecordManager::instance()) rm->StopRecord();
}

void GameUIChat::RecordCallBack(const eng::Objs& objs) {
    Show(rootYYInfo, false);
    // The pointer form of any_cast yields null on a wrong type instead of throwing, so missing or
    // mistyped arguments end in the same refusal as a time below 1.
    const int32_t* time = objs.size() > 0 ? std::any_cast<int32_t>(&objs[0]) : nullptr;
    const auto* data = objs.size() > 1 ? std::any_cast<std::vector<uint8_t>>(&objs[1]) : nullptr;
    if (!time || *time < 1 || !data) {
        DevozazTools::ShowHead(20132, false);
        return;
    }
    SendPackage sp(CM_YY);
    sp.addByte(static_cast<uint8_t>(Channel()));
    sp.addByte(static_cast<uint8_t>(*time));
    // The byte count precedes the data so the reader knows where it ends: 300 bytes are announced
    // as 300, then added one by one.
    sp.addInt(static_cast<int32_t>(data->size()));
    for (uint8_t b : *data) sp.addByte(b);
    sp.Send();
}

// One and a half screen widths to the left, with the half taken as an integer: a width of 1280
// gives -640 - 1280 = -1920.
float GameUIChat::SlideOut() {
    const int w = eng::Screen::width();
    return static_cast<float>(-(w / 2) - w);
}

// Jumps to fromX at once and then eases to toX. Only x changes; y and z are taken from the current
// position, so the window keeps its height and depth.
void GameUIChat::Slide(float fromX, float toX) {
    if (!rootMax) return;
    eng::Vec3 at = rootMax->transform().localPosition();
    at.x = fromX;
    rootMax->transform().SetLocalPosition(at);
    at.x = toX;
    eng::Tween::MoveTo(rootMax.Get(), at, SlideSeconds).Local().Ease(eng::EaseType::OutExpo);
}

void GameUIChat::ButtonMin() {
    Show(rootMin, true);
    // The full window stays active while it slides away, since hiding it here would cut the
    // movement off.
    Show(rootMax, true);
    Slide(0, SlideOut());
}

void GameUIChat::ButtonMax() {
    Show(rootMin, false);
    Show(rootMax, true);
    Slide(SlideOut(), 0);
}

// With ibase the window is shown at maxDepth. Otherwise it drops to minDepth and is shown only
// while the UI manager exists, its camera toggle is on and the boss window is not active.
void GameUIChat::AutoSetDepth(bool ibase) {
    int32_t d = maxDepth;
    if (ibase) {
        gameObject()->SetActive(true);
    } else {
        d = minDepth;
        UIManager* ui = UIManager::instance();
        const UIEntry* boss = UIManager::FindWindow("BossPanel");
        const bool bossShown = boss && boss->object && boss->object->activeSelf();
        gameObject()->SetActive(ui && ui->IsCameraToggle() && !bossShown);
    }
    // Position, panel depth and render queue all derive from d and must move together. For d = 5,
    // z is -2000, panel gets depth 5 and queue 500, and panel1 gets depth 6 and queue 600, one
    // step in front.
    gameObject()->transform().SetLocalPosition(eng::Vec3{0, 0, static_cast<float>(d) * -400.0f});
    for (auto [p, depth] : {std::pair{panel, d}, std::pair{panel1, d + 1}}) {
        if (!p) continue;
        p->SetDepth(depth);
        p->SetStartingRenderQueue(depth * 100);
    }
}

} // namespace Devozaz
