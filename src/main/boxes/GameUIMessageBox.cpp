/*
 * Runs the modal boxes from one host window. A show operation finds the host, opens it, takes a
 * hidden or new box from the pool of its kind and passes the content and callback to that box's
 * Show. The box reads GetPanelMax to place itself, and on hiding calls the host's ButtonClose,
 * which acts only once IsClose finds nothing open. A box's active flag is the shared state behind
 * all of this: it decides reuse, stacking and closing alike. The rename and resource panels are
 * single objects made with the host, outside the pools.
 */
#include "src/main/boxes/GameUIMessageBox.h"

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/data/ItemData.h"
#include "src/main/boxes/BoxParts.h"

namespace Devozaz {
namespace {

template <class T>
bool AnyOpen(const std::vector<eng::Ref<T>>& pool) {
    // The handle is tested before its object is touched, so an entry whose box is gone counts as
    // closed.
    for (const auto& box : pool)
        if (box && box->gameObject()->activeSelf()) return true;
    return false;
}

// The depth maximum of m and the open boxes' panels of a pool.
template <class T>
int32_t MaxDepth(const std::vector<eng::Ref<T>>& pool, int32_t m) {
    // The result is never below the m passed in, so calls can be chained from pool to pool with a
    // running maximum.
    for (const auto& box : pool)
        if (box && box->gameObject()->activeSelf() && box->panel && box->panel->depth() > m) m = box->panel->depth();
    return m;
}

// The second panels of the open boxes that have one: the next box must lie above them too.
template <class T>
int32_t MaxDownDepth(const std::vector<eng::Ref<T>>& pool, int32_t m) {
    for (const auto& box : pool)
        if (box && box->gameObject()->activeSelf() && box->downPanel && box->downPanel->depth() > m)
            m = box->downPanel->depth();
    return m;
}

// Runs action on every box of the pool, open or not, by index while the index is in the pool
// (an answer may grow the pool).
template <class T>
void EachBox(std::vector<eng::Ref<T>>& pool, void (T::*action)()) {
    // The size is read again on each pass and the box fetched by index, since a push_back during
    // the action may move the vector's storage and would break an iterator.
    for (size_t i = 0; i < pool.size(); ++i)
        if (T* box = pool[i].Get()) (box->*action)();
}

} // namespace

void GameUIMessageBox::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIMessageBox::Start() {
    // The host is made hidden, so its first frame comes with the first box it shows: that box (or
    // the resource panel) keeps it up.
    if (IsClose() && !(resPanel && resPanel->activeSelf())) RootShow(false);
}

GameUIMessageBox* GameUIMessageBox::Host(const std::string& what) {
    GameUIMessageBox* host = instance();
    if (!host) eng::Log::Warning("no box host for \"" + what + "\"");
    return host;
}

template <class T>
T* GameUIMessageBox::Take(std::vector<eng::Ref<T>>& pool) {
    // Hidden means free. A box handed out stays free until its Show activates it, so each caller
    // shows it at once; a second Take before that could return the same box.
    for (const auto& box : pool)
        if (box && !box->gameObject()->activeSelf()) return box.Get();
    T* box = T::Build(eng::ui::Node(gameObject()));
    eng::GameObject* o = box->gameObject();
    // The name is read from the size before the push, so it equals the box's index: the first box
    // of a pool is "0", the next "1".
    o->SetName(std::to_string(pool.size()));
    o->transform().SetLocalPosition({0, 0, -1000});
    o->transform().SetLocalEulerAngles({0, 0, 0});
    o->transform().SetLocalScale(eng::Vec3::One());
    pool.push_back(eng::Ref<T>(box));
    return box;
}

void GameUIMessageBox::ButtonOpen() {
    RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
}

void GameUIMessageBox::ButtonClose() {
    // This is a request, not an order: closing one of two stacked boxes leaves the host up for the
    // other.
    if (IsClose()) RootShow(false);
}

bool GameUIMessageBox::IsClose() const {
    // The multi-buy boxes and the rename panel are counted here as well. The resource panel is
    // not, which is why Start asks about it separately.
    return !AnyOpen(messageBoxlist) && !AnyOpen(yesNoBoxlist) && !AnyOpen(sellBoxlist) && !AnyOpen(useBoxlist) &&
           !AnyOpen(helpBoxlist) && !AnyOpen(inviteBoxlist) && !AnyOpen(inviteChatBoxlist) && !AnyOpen(tipsBoxlist) &&
           !AnyOpen(payMoneylist) && !AnyOpen(mutiBuyBoxlist) &&
           !(changeNamePanel && changeNamePanel->gameObject()->activeSelf());
}

int32_t GameUIMessageBox::GetPanelMax() const {
    // The host's own depth is the floor, so a box lands above the host even when no other box is
    // open.
    const eng::ui::Panel* own = GetComponent<eng::ui::Panel>();
    int32_t m = own ? own->depth() : 0;
    m = MaxDepth(messageBoxlist, m);
    m = MaxDepth(yesNoBoxlist, m);
    m = MaxDepth(sellBoxlist, m);
    m = MaxDepth(helpBoxlist, m);
    m = MaxDownDepth(helpBoxlist, m);
    // The step lifts the result one above everything gathered so far, and the pools below raise it
    // only if they lie higher. With the host at 90 and a help box at 93 it becomes 94; a tips box
    // at 97 then makes it 97, while one at 92 leaves 94. With nothing open it is 91, and TakeDepth
    // puts the first box at 92.
    m = m + 1;
    m = MaxDepth(inviteBoxlist, m);
    m = MaxDepth(inviteChatBoxlist, m);
    m = MaxDepth(tipsBoxlist, m);
    m = MaxDownDepth(tipsBoxlist, m);
    m = MaxDepth(payMoneylist, m);
    m = MaxDepth(useBoxlist, m);
    return m;
}

// ---- show operations

One_YesNoBox* GameUIMessageBox::ShowYesNoBox(const std::string& title, const std::string& str, One_YesNoBox::CallBack cb) {
    GameUIMessageBox* host = Host(str);
    if (!host) return nullptr;
    // The host opens before the box is shown, as a box activated under a hidden host would not
    // appear. The other show operations keep the same order.
    host->ButtonOpen();
    One_YesNoBox* box = host->Take(host->yesNoBoxlist);
    box->Show(title, str, std::move(cb));
    // The box belongs to its pool and is reused after it hides, so the pointer stands for this
    // question only while the box is open.
    return box;
}

void GameUIMessageBox::ShowMessageBox(const std::string& str, One_MessageBox::CallBack cb) {
    GameUIMessageBox* host = Host(str);
    if (!host) return;
    host->ButtonOpen();
    host->Take(host->messageBoxlist)->Show(str, std::move(cb));
}

void GameUIMessageBox::ShowHelpBox(const std::string& title, const std::string& str, One_HelpBox::CallBack cb) {
    GameUIMessageBox* host = Host(title);
    if (!host) return;
    host->ButtonOpen();
    host->Take(host->helpBoxlist)->Show(title, str, std::move(cb));
}

One_PayMoneyBox* GameUIMessageBox::ShowPayMoneyBox(const std::string& title, const std::string& str, ResType resType,
                                                   int32_t pay, One_PayMoneyBox::CallBack cb) {
    GameUIMessageBox* host = Host(str);
    if (!host) return nullptr;
    host->ButtonOpen();
    One_PayMoneyBox* box = host->Take(host->payMoneylist);
    box->Show(title, str, resType, pay, std::move(cb));
    return box;
}

void GameUIMessageBox::ShowSellBox(std::shared_ptr<ItemData> item, int32_t num, One_SellBox::CallBack cb) {
    GameUIMessageBox* host = Host("sell");
    if (!host) return;
    host->ButtonOpen();
    host->Take(host->sellBoxlist)->Show(std::move(item), num, std::move(cb));
}

void GameUIMessageBox::ShowUseBox(std::shared_ptr<ItemData> item, int32_t num, eng::Handler cb) {
    GameUIMessageBox* host = Host("use");
    if (!host) return;
    host->ButtonOpen();
    host->Take(host->useBoxlist)->Show(std::move(item), num, std::move(cb));
}

void GameUIMessageBox::ShowMutiBuyBox(int32_t itemID, int32_t itemNum, int32_t limitCount, ResType resType, int32_t price,
                                      One_MutiBuyBox::CallBack cb) {
    GameUIMessageBox* host = Host("multi-buy");
    if (!host) return;
    host->ButtonOpen();
    // The goods are an ItemData made just for this box from the given id and count, not an entry
    // looked up in the player's data.
    auto goods = std::make_shared<ItemData>(0, itemID, itemNum);
    host->Take(host->mutiBuyBoxlist)->Show(std::move(goods), limitCount, resType, price, std::move(cb));
}

void GameUIMessageBox::ShowMutiBuyBox(int32_t itemID, int32_t costId, int32_t itemNum, int32_t limitCount, int32_t price,
                                      One_MutiBuyBox::CallBack cb) {
    GameUIMessageBox* host = Host("multi-buy");
    if (!host) return;
    host->ButtonOpen();
    auto goods = std::make_shared<ItemData>(0, itemID, itemNum);
    // The cost item has a count of 1 and only tells what is paid with; the amount travels
    // separately in price.
    auto cost = std::make_shared<ItemData>(0, costId, 1);
    host->Take(host->mutiBuyBoxlist)->Show(std::move(goods), limitCount, std::move(cost), price, std::move(cb));
}

void GameUIMessageBox::ShowTipsBox(std::shared_ptr<ItemData> item, ResType resType, int32_t resValue, bool isShowButton,
                                   One_TipsBox::CallBack cb) {
    GameUIMessageBox* host = Host("tips");
    if (!host) return;
    host->ButtonOpen();
    host->Take(host->tipsBoxlist)->Show(std::move(item), resType, resValue, isShowButton, std::move(cb));
}

void GameUIMessageBox::ShowInviteBox(int32_t friendID, int32_t passID, int32_t teamID, One_InviteBox::CallBack cb) {
    // A stranger's invitation shows no box: the host is not opened for it.
    const PlayerData* player = NetData::playerData.get();
    // Without player data nobody can be recognised as a friend, so the invitation is dropped then
    // too, and its callback is not called here.
    if (!player || !player->GetFriend(friendID)) return;
    GameUIMessageBox* host = Host("invitation");
    if (!host) return;
    host->ButtonOpen();
    host->Take(host->inviteBoxlist)->Show(friendID, passID, teamID, std::move(cb));
}

void GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType type, const std::string& info,
                                         One_InviteChatBox::CallBack cb) {
    GameUIMessageBox* host = Host(info);
    if (!host) return;
    host->ButtonOpen();
    host->Take(host->inviteChatBoxlist)->Show(type, info, std::move(cb));
}

void GameUIMessageBox::ShowChangeName(std::shared_ptr<ItemData> itemData) {
    GameUIMessageBox* host = Host("rename");
    // There is one rename panel, made in Build, so a second call shows the same panel with the new
    // item. The check stands before ButtonOpen so that the host is not opened with nothing to
    // show.
    if (!host || !host->changeNamePanel) return;
    host->ButtonOpen();
    host->changeNamePanel->Show(std::move(itemData));
}

void GameUIMessageBox::ShowResBox(ResType resType) {
    GameUIMessageBox* host = Host("resource");
    if (!host) return;
    host->ButtonOpen();
    if (host->resIcon) {
        host->resIcon->SetSpriteName(DevozazTools::GetResString(resType));
        // Has to follow the sprite name, because the size is taken from the sprite now set.
        host->resIcon->MakePixelPerfect();
    }
    boxes::SetText(host->resNameLabel, DevozazTools::GetResLanguage(resType));
    boxes::SetText(host->resSmLabel, DevozazTools::GetResSm(resType));
    if (host->resPanel) host->resPanel->SetActive(true);
}

void GameUIMessageBox::CloseResBox() {
    // The panel is hidden first; the host follows only if no counted box is open, so a box that
    // was up with it stays.
    if (resPanel) resPanel->SetActive(false);
    ButtonClose();
}

void GameUIMessageBox::CloseAll() {
    GameUIMessageBox* host = instance();
    if (!host) return;
    // Each pool is closed through the button that declines or merely confirms, so yes/no, sell,
    // invitation and pay boxes get a no and nothing is bought or sold by closing.
    EachBox(host->messageBoxlist, &One_MessageBox::ButtonOK);
    EachBox(host->yesNoBoxlist, &One_YesNoBox::ButtonNo);
    EachBox(host->sellBoxlist, &One_SellBox::ButtonNo);
    EachBox(host->helpBoxlist, &One_HelpBox::ButtonOK);
    EachBox(host->inviteBoxlist, &One_InviteBox::ButtonNo);
    EachBox(host->inviteChatBoxlist, &One_InviteChatBox::ButtonNo);
    EachBox(host->tipsBoxlist, &One_TipsBox::ButtonExit);
    EachBox(host->payMoneylist, &One_PayMoneyBox::ButtonNo);
    // The host still stays up if a use box, a multi-buy box or the rename panel is open, as none
    // of them is closed above.
    host->ButtonClose();
}

// ---- layout

void GameUIMessageBox::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    // Above every game window, below the account SDK's mask and screens.
    r.Panel(90).Widget(1280, 720);
    // Added before the layout below, since the close button's callback and the stored handles need
    // the component.
    auto* host = r.Add<GameUIMessageBox>();
    eng::ui::Node res = boxes::BoxRoot(r, "ResPanel", 480, 280);
    // The resource panel has a fixed place instead of taking a depth on each showing; its render
    // queue keeps the same ratio, 140 x 100 = 14000.
    res.Get<eng::ui::Panel>()->SetDepth(140);
    res.Get<eng::ui::Panel>()->SetStartingRenderQueue(14000);
    host->resPanel = res.ref();
    eng::ui::Node icon = res.Child("Icon");
    icon.Pos(-150, 60).Sprite("").Size(64, 64);
    host->resIcon = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
    host->resNameLabel = boxes::AddLabel(res, "Name", 40, 70, 24);
    host->resSmLabel = boxes::AddLabel(res, "Sm", 0, -20, 20, 420, 100);
    boxes::AddButton(res, "ButtonClose", "X", 210, 110, eng::ui::Callback(host, &GameUIMessageBox::CloseResBox), 64);
    host->changeNamePanel = eng::Ref<One_ChangeName>(One_ChangeName::Build(r));
    // The root is hidden only after the whole layout is made, and the first show operation brings
    // it up.
    root.SetActive(false);
}

void GameUIMessageBox::RegisterTemplate() { eng::Templates::Register(TemplateName, &GameUIMessageBox::Build); }

} // namespace Devozaz
