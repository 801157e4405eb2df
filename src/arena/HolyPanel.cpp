/*
 * Runs the relic window: which fragments the player holds, which relic is in focus, combining a
 * full set, and a timed protection bought with money. The fragment counts and the end of the
 * protection are static, so a server reply is stored and the red dots are set even while the
 * window is closed. Opening fills the two grids first and then asks for the information, whose
 * reply draws the relic in focus. Combining asks for the same information again on success and on
 * refusal, while a purchase of protection is worked out locally and counted down by the second
 * tick.
 */
#include "src/arena/HolyPanel.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/arena/ArenaCells.h"
#include "src/battle/BattleManager.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

using arena_cells::SetText;
using arena_cells::Show;

// Bytes of one fragment entry: item template id, count.
constexpr int32_t PartBytes = 4 + 2;
constexpr int32_t TextAbout = -40607, TextShortTitle = -20129, TextShort = -40884, TextProtectTitle = -40609,
                  TextUnprotected = -40604, TextProtected = -40608;

// The id of fragment i of relic: "2", the relic id, then i, read as a number.
std::optional<int32_t> FragmentId(int32_t relic, int32_t i) {
    // Relic 5010 and i = 3 give "250103", so 250103. Text that does not read as a number gives no
    // id, and callers have to test for that.
    return TableRead::TryInt("2" + std::to_string(relic) + std::to_string(i));
}

// Whole seconds since the program started, not the time of day; times kept on this clock mean
// nothing after a restart.
int32_t Now() { return static_cast<int32_t>(eng::Time::realtimeSinceStartup()); }

// A fragment's slot in the relic picture: the second field of its "effectArg".
int32_t SlotOf(int32_t fragment) {
    // An effectArg of "7,2" gives slot 2. A missing row, a single field or an unreadable one gives
    // -1, which RefreshCombin passes over.
    const std::optional<std::string_view> arg = XmlManager::GetValue(XmlType::itemTemplate, fragment, "effectArg", false);
    const std::vector<std::string_view> fields = arg ? TableRead::Split(*arg, ',') : std::vector<std::string_view>{};
    return fields.size() > 1 ? TableRead::TryInt(fields[1]).value_or(-1) : -1;
}

} // namespace

// ---- the relics and their fragments

std::vector<int32_t> HolyPanel::Relics(std::string_view kind) {
    // An empty kind asks for both sorts, "5" and "6"; otherwise the column must equal kind. A row
    // without the column matches neither way.
    std::vector<int32_t> out;
    const Table* equipment = XmlManager::GetTable(XmlType::equipmentBaseTemplate);
    if (!equipment) return out;
    for (const auto& [id, row] : *equipment) {
        if (id < FirstRelic) continue;
        const std::optional<std::string_view> k = row.Get("equip_eType");
        if (kind.empty() ? (k == "5" || k == "6") : k == kind) out.push_back(id);
    }
    return out;
}

// Collects the fragments that have an item row and stops at the first number that has none, so
// numbers must run on from 1. A relic may have fewer than six.
std::vector<int32_t> HolyPanel::Fragments(int32_t relic) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= 6; ++i) {
        const std::optional<int32_t> id = FragmentId(relic, i);
        if (!id || !XmlManager::GetRow(XmlType::itemTemplate, *id, false)) break;
        out.push_back(*id);
    }
    return out;
}

// ---- the information and the red dots

void HolyPanel::SetRed(bool show) {
    // Sets the same state on the two dots of the main screen and on the one in this window.
    // Whatever is not there is skipped, so it works with the window closed.
    if (GameUIMain* m = GameUIMain::instance(); m && m->gameObject()) {
        for (const char* path :
             {"RootBottomRight/Grid/peiyang/peiyang/Red", "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/shengwu/Red"})
            if (eng::GameObject* dot = m->gameObject()->FindChild(path)) dot->SetActive(show);
    }
    if (HolyPanel* w = instance()) Show(w->gameObject(), "Function/Record/Red", show);
    GameUIMain::RefreshPeyYangRed();
}

// The handler is a static method, so the reply can be taken without a window object.
void HolyPanel::GetInfo() {
    SendPackage p(CM_SACRED_INFO);
    p.Send(SM_SACRED_INFO, eng::Handler(&HolyPanel::GetInfoRefresh), true);
}

void HolyPanel::GetInfoRefresh(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SACRED_INFO, eng::Handler(&HolyPanel::GetInfoRefresh));
    if (!rp) return;
    // The reply is read into locals and reaches the shared state when all of it has been read. A
    // reply that breaks off leaves the earlier counts and protection in force.
    int32_t protection = 0;
    std::map<int32_t, int32_t> parts;
    try {
        protection = rp->getInt();
        const int16_t n = rp->getShort();
        // A count of zero or less is read as no fragments, and the map is then replaced by an
        // empty one.
        const int32_t count = n > 0 ? rp->CheckCount(n, PartBytes) : 0;
        for (int32_t k = 0; k < count; ++k) {
            const int32_t id = rp->getInt();
            parts[id] = rp->getShort();
        }
        // Running past the end may show in this flag and not as an exception, so it is turned into
        // the same refusal before anything is stored.
        if (rp->ReadPastBody()) throw FrameReadError("the information runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("relic information refused, the relics are as they were: ") + e.what());
        return;
    }
    // The server sends seconds left; they are kept as an end on the local clock. With 600 left at
    // second 50 the end is 650, and later ticks just subtract the clock.
    saveLastTime = protection + Now();
    allPartData = std::move(parts);
    HolyPanel* w = instance();
    // With the window hidden there is nothing to draw, but the dots on the main screen still have
    // to follow the new counts.
    if (!w || !w->IsShow()) {
        CheckRed();
        return;
    }
    w->RefreshRed();
    w->RefreshCombin();
    // RefreshTime works out lastTime, which RefreshProject then tests, so the two keep this order.
    w->RefreshTime({});
    w->RefreshProject();
}

// Works out whether a relic has all of its fragments and whether it has at least one, and marks
// the cell if one is given. Holding is decided by the id being in the map, not by the count stored
// there.
void HolyPanel::FullShow(int32_t relic, eng::GameObject* child) {
    bool all = true, some = false;
    // Stops once a held and a missing fragment have both been seen, as neither answer can change
    // after that. If fragment 1 is held and 2 is missing, 3 is not looked at.
    for (int32_t i = 1; i <= 6 && (all || !some); ++i) {
        const std::optional<int32_t> id = FragmentId(relic, i);
        if (!id || !XmlManager::GetRow(XmlType::itemTemplate, *id, false)) continue;
        if (allPartData.contains(*id)) some = true;
        else all = false;
    }
    // The flag gathers over the relics: one full set keeps it on. Callers have to clear it before
    // the first relic, as CheckRed and RefreshRed do.
    if (!isRed) isRed = all;
    if (child) {
        Show(child, "Red", all);
        Show(child, "Black", !some);
    }
    SetRed(isRed);
}

// Goes through the relics in the table, since the cells may not exist when the window has not been
// opened.
void HolyPanel::CheckRed() {
    isRed = false;
    for (int32_t id : Relics("")) FullShow(id, nullptr);
}

// Goes through the cells instead, taking the relic id from the name Init gave them. Inactive cells
// are left over from a longer list and are skipped.
void HolyPanel::RefreshRed() {
    isRed = false;
    for (eng::GameObject* grid : {gridHZ.Get(), gridQY.Get()}) {
        if (!grid) continue;
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            eng::GameObject* cell = grid->GetChild(i);
            if (!cell->activeSelf()) continue;
            if (std::optional<int32_t> id = TableRead::TryInt(cell->name())) FullShow(*id, cell);
        }
    }
}

// ---- the window object

void HolyPanel::Awake() {
    StaticWindow<HolyPanel>::Awake();
    window::HasUIBlack(gameObject(), true);
}

void HolyPanel::OnDestroy() {
    Listen(false);
    // Cleared just when it points to this object, so the end of an old window does not drop a
    // newer one.
    if (_instance.Get() == this) _instance = {};
}

// Removes the handler before adding it, so opening the window twice does not leave it registered
// twice and called twice a second.
void HolyPanel::Listen(bool on) {
    if (UIManager* m = on ? UIManager::instance() : UIManager::existing()) {
        const eng::Handler h(this, &HolyPanel::RefreshRes);
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, h);
        if (on) m->AddEvent(UIManager::MessageInfo::UpdateRes, h);
    }
    if (TimeManager* clock = on ? TimeManager::instance() : TimeManager::existing()) {
        const eng::Handler h(this, &HolyPanel::RefreshTime);
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, h);
        if (on) clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, h, false);
    }
}

void HolyPanel::ButtonOpen() {
    HolyPanel* w = instance();
    if (!w) {
        eng::Log::Error("no relic window: it cannot open");
        return;
    }
    w->CameraToggle(false);
    w->RootShow(true);
    if (DownloadManager* loader = DownloadManager::existing()) {
        eng::Ref<HolyPanel> self(w);
        // The background arrives later. By then the window or the loader may be gone, so both are
        // looked up again, and the fade starts after the texture is in place.
        loader->AddDown(BACK, [self](const std::any&) {
            HolyPanel* h = self.Get();
            DownloadManager* l = DownloadManager::existing();
            auto* t = h ? arena_cells::Get<eng::ui::Texture>(h->gameObject(), "Texture") : nullptr;
            if (!l || !t) return;
            std::any got = l->GetDownloadedTexture(BACK);
            if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) t->SetMainTexture(*tex);
            if (auto* fade = arena_cells::Get<eng::ui::TweenAlpha>(h->gameObject(), "Texture")) {
                fade->ResetToBeginning();
                fade->PlayForward();
            }
        });
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    w->Listen(true);
    w->RefreshRes({});
    // Init names the cells and picks the focus, and the reply to GetInfo draws from both, so it
    // has to come first.
    w->Init();
    GetInfo();
    w->CloseFight();
    w->CloseRecord();
    w->ShowEffect(false);
}

void HolyPanel::ButtonClose() {
    CameraToggle(true);
    RootShow(false);
    // Lets go of the background that ButtonOpen loads again next time.
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(std::string(BACK), true);
    Listen(false);
}

void HolyPanel::ButtonExit() {
    // In a battle the same button ends the fight instead of closing the window.
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
}

// Leaves one cell in each grid, because Init skips a grid without children. The cells must go at
// once, as the loop waits for ChildCount to fall.
void HolyPanel::ClearData() {
    for (eng::GameObject* grid : {gridHZ.Get(), gridQY.Get(), recordGrid.Get(), fighterGrid.Get()})
        while (grid && grid->ChildCount() > 1) eng::Object::DestroyImmediate(grid->GetChild(grid->ChildCount() - 1));
}

void HolyPanel::RefreshRes(const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (energyLabel) energyLabel->SetText(std::to_string(DevozazTools::GetRes(ResType::Energy)) + "/" + std::to_string(p ? p->energyFull : 0));
    if (moneyLabel) moneyLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
}

// Fits the cells to the relics of each sort. With three cells and five relics two more are made;
// with seven cells the last two are hidden and kept.
void HolyPanel::Init() {
    for (auto [grid, kind] : {std::pair{gridHZ.Get(), "5"}, std::pair{gridQY.Get(), "6"}}) {
        if (!grid || grid->ChildCount() == 0) continue;
        const std::vector<int32_t> relics = Relics(kind);
        while (grid->ChildCount() < static_cast<int32_t>(relics.size()))
            if (!eng::Templates::Instantiate("HolyRelicCell", eng::Ref<eng::GameObject>(grid))) break;
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            eng::GameObject* cell = grid->GetChild(i);
            const bool used = i < static_cast<int32_t>(relics.size());
            cell->SetActive(used);
            if (!used) continue;
            const int32_t id = relics[static_cast<size_t>(i)];
            // The name carries the relic id; RefreshRed and RefreshCombin read it back as a
            // number.
            cell->SetName(std::to_string(id));
            if (auto* item = cell->GetComponent<One_Item>()) item->InitFromItemTempID(id, 1);
        }
        if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
    }
    // The row holds the hours of protection and then its price; a missing value counts as 0.
    const std::vector<int32_t> protect = TableRead::ConstantList(ProtectRow);
    protectTime = protect.size() > 0 ? protect[0] : 0;
    protectPay = protect.size() > 1 ? protect[1] : 0;
    if (about) about->SetText(DevozazTools::GetLanguage(TextAbout, {protectTime}));
    if (cost) cost->SetText(std::to_string(protectPay));
    // The focus starts on the first cell of gridHZ. If that cell is unused there is no focus, and
    // RefreshCombin returns without drawing.
    eng::GameObject* first = gridHZ && gridHZ->ChildCount() > 0 ? gridHZ->GetChild(0) : nullptr;
    nowFocus = eng::Ref<eng::GameObject>(first && first->activeSelf() ? first : nullptr);
}

// ---- the relic in focus

void HolyPanel::RefreshCombin() {
    eng::GameObject* cell = nowFocus.Get();
    const std::optional<int32_t> id = cell ? TableRead::TryInt(cell->name()) : std::nullopt;
    if (!id) return;
    if (focus) {
        // The marker stays outside the cells, which closing the window destroys.
        focus->transform().SetPosition(cell->transform().position());
        focus->SetActive(true);
    }
    // A stand-alone item built from the relic id, used for its name and attributes here and for
    // the id that Combin sends.
    nowHoly = std::make_shared<ItemData>(0, *id, 0);
    if (holyName) holyName->SetText(nowHoly->name);
    std::string attrs;
    // The two lists run in parallel, an attribute and its value, and the shorter one sets the end.
    for (size_t k = 0; k < nowHoly->attributeBaseList.size() && k < nowHoly->attributeBaseValueList.size(); ++k) {
        if (!attrs.empty()) attrs += "\n";
        attrs += DevozazTools::GetAttrName(nowHoly->attributeBaseList[k]) +
                 DevozazTools::GetAttrValue(nowHoly->attributeBaseList[k], nowHoly->attributeBaseValueList[k]);
    }
    if (holyAttr) holyAttr->SetText(attrs);
    // The slots are hidden first because the relic shown before may have used some that this one
    // does not.
    for (const eng::Ref<One_Item>& slot : allPart)
        if (slot) slot->gameObject()->SetActive(false);
    const std::vector<int32_t> fragments = Fragments(*id);
    int32_t owned = 0;
    for (int32_t fragment : fragments) {
        const auto it = allPartData.find(fragment);
        const bool have = it != allPartData.end();
        // Counted before the slot is tested, so a fragment that has no place in the picture still
        // counts towards the full set.
        owned += have ? 1 : 0;
        const int32_t slot = SlotOf(fragment);
        if (slot < 0 || slot >= static_cast<int32_t>(allPart.size()) || !allPart[static_cast<size_t>(slot)]) continue;
        One_Item* part = allPart[static_cast<size_t>(slot)].Get();
        part->gameObject()->SetActive(true);
        // A missing fragment keeps its place, darkened and with the number 0.
        Show(part->gameObject(), "Black", !have);
        Show(part->gameObject(), "Num", true);
        part->InitFromItemTempID(fragment, have ? it->second : 0);
        SetText(part->gameObject(), "Num", std::to_string(have ? it->second : 0));
    }
    const int32_t k = static_cast<int32_t>(fragments.size());
    // A full set swaps the attribute text for the combine button. Fighting is open in between:
    // with five fragments, at 1 to 4 held, but not at 0 or 5.
    if (combinButton) combinButton->SetActive(owned == k);
    if (holyAttr) holyAttr->gameObject()->SetActive(owned != k);
    if (auto* b = fightButton ? fightButton->GetComponent<eng::ui::Button>() : nullptr) b->SetIsEnabled(owned > 0 && owned != k);
}

// Takes the pressed cell as the focus. Presses are ignored during the combining effect, so the
// relic cannot change before its id is sent.
void HolyPanel::ClickOne() {
    eng::ui::Button* pressed = eng::ui::Button::current();
    if (!pressed || isPlay) return;
    nowFocus = eng::Ref<eng::GameObject>(pressed->gameObject());
    RefreshCombin();
}

void HolyPanel::ShowEffect(bool b) {
    for (const eng::Ref<One_Item>& slot : allPart)
        if (slot && slot->gameObject()->activeSelf()) Show(slot->gameObject(), "Effect", b);
    if (combinEffect) combinEffect->SetActive(b);
}

// ---- combining

void HolyPanel::Combin() {
    // isPlay also holds back a second press, which would otherwise start the effect and send the
    // request twice.
    if (isPlay || !nowHoly) return;
    StartRoutine(CombinRoutine(eng::Ref<HolyPanel>(this)), "Combin");
}

eng::Routine HolyPanel::CombinRoutine(eng::Ref<HolyPanel> self) {
    self->isPlay = true;
    // Off and then on, so the effect starts afresh if it was still showing.
    self->ShowEffect(false);
    self->ShowEffect(true);
    co_await eng::WaitSeconds(CombineSeconds);
    // The window may have been destroyed during the wait; in that case no request is sent.
    if (!self) co_return;
    self->isPlay = false;
    self->ShowEffect(false);
    SendPackage sp(CM_SACRED_GET);
    sp.addInt(self->nowHoly->rid);
    // The request names its own result and refusal handlers, so that the new relic reaches the bag
    // whatever the later requests wait for.
    sp.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(self.Get(), &HolyPanel::CombinSuccess),
            eng::Handler(self.Get(), &HolyPanel::CombinFail), true);
}

// Puts the new relic into the bag and then asks for the fragments again, as their counts are not
// changed here. The question goes out even when there was no reply to read.
void HolyPanel::CombinSuccess(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &HolyPanel::CombinSuccess));
    if (rp) ItemControl::NetGetItem(*rp, {});
    GetInfo();
}

void HolyPanel::CombinFail(const eng::Objs&) { GetInfo(); }

// ---- protection

void HolyPanel::Protect() {
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    eng::Ref<HolyPanel> self(this);
    // Exactly the price is enough. With 30 held and a price of 50 the box names the missing 20,
    // and a yes opens the shop.
    if (money < protectPay) {
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextShortTitle), DevozazTools::GetLanguage(TextShort, {protectPay - money}),
                                       [self](bool yes) {
                                           if (self && yes) self->BuyOpen(true);
                                       });
        return;
    }
    eng::Analytics::CustomEvent("OpenHolyProtect");
    GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(TextProtectTitle), about ? about->text() : std::string(), ResType::Money,
                                      protectPay, [self](bool yes) {
                                          if (self) self->ProtectResult(yes);
                                      });
}

void HolyPanel::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

void HolyPanel::ProtectResult(bool value) {
    if (!value) return;
    // The time is added and the money taken off in AddProtect, once the answer is there, not when
    // the box is confirmed.
    SendPackage(CM_SACRED_PROTECT).Send(NetData::SM_RIGHT, eng::Handler(this, &HolyPanel::AddProtect), true);
}

// Works out the new end from what is left. With 1800 seconds left and 8 hours bought it lies 1800
// + 28800 = 30600 seconds from now; with no protection running lastTime is 0 and the hours count
// from now.
void HolyPanel::AddProtect(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &HolyPanel::AddProtect));
    // A purchase during a protection extends it.
    saveLastTime = lastTime + Now() + protectTime * 3600;
    // The reply's contents are not read here, so the price is taken off the local amount.
    DevozazTools::ChangeRes(ResType::Money, -protectPay, true);
    RefreshTime({});
    RefreshProject();
}

// Called by the second tick and directly after a change. It derives lastTime from the stored end
// and keeps it from going below 0, because RefreshProject tests for exactly 0.
void HolyPanel::RefreshTime(const eng::Objs&) {
    lastTime = saveLastTime - Now();
    if (lastTime > 0) {
        SetText(timeTF.Get(), "Label", ValueTool::GetFormatTimeBig(lastTime));
        return;
    }
    lastTime = 0;
    // Clearing the stored end makes the change to unprotected happen once; later ticks find 0 here
    // and redraw nothing.
    if (saveLastTime > 0) {
        saveLastTime = 0;
        RefreshProject();
    }
}

// Shows the price or the time left, never both, going by lastTime as RefreshTime last set it.
void HolyPanel::RefreshProject() {
    if (costTF) costTF->SetActive(lastTime == 0);
    if (timeTF) timeTF->SetActive(lastTime != 0);
    if (protectLabel) protectLabel->SetText(DevozazTools::GetLanguage(lastTime == 0 ? TextUnprotected : TextProtected));
}

void HolyPanel::OpenEquip() {
    ButtonClose();
    GameUIEquipMake::ButtonOpen(0);
}

void HolyPanel::OpenCompose() {
    ButtonClose();
    GameUICompose::ButtonOpen();
}

} // namespace Devozaz
