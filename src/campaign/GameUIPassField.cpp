/*
 * Shows one production field of the campaign map and sends the player's requests to build, upgrade
 * and collect. The stage in data is the shared state: server replies write its level, store and
 * remaining time, and the per-second tick carries the store and time forward between replies.
 * Opening an unlocked stage asks the server first, and the reply then shows the window. Init
 * redraws everything from data, and GameUIChoosePass is told to refresh after changes. The tick
 * and the collect-all request work on all the player's fields, not just the one in the window.
 */
#include "src/campaign/GameUIPassField.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIBase.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ChapterData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

namespace {

using B = eng::ui::Node;

// The look of a field kind. Kinds run from 1 to 4, so kind 1 is found at index 0.
struct Kind {
    const char* title;
    const char* icon;
    float scale;
};
constexpr Kind Kinds[4] = {{"fuben_jingkuang", "jingbi", 0.8f},
                           {"fuben_shenmixiaowo", "baoxiang5", 0.4f},
                           {"fuben_tiejiangpu", "qianghuabi", 0.7f},
                           {"fuben_huansoucaoxue", "ui_button_icon1_huanshou", 0.5f}};

// Reads one number from an '@' list of a mineTemplate row. The element is the level minus one: in
// "10@20@40", level 2 reads element 1 and gets 20. Level 0 gives element -1 and so no value, as
// does a missing or unreadable entry; each caller chooses its own fallback.
std::optional<int32_t> Mine(int32_t row, std::string_view column, int32_t element) {
    if (element < 0) return std::nullopt;
    auto cell = XmlManager::GetValue(XmlType::mineTemplate, row, column, true);
    auto e = cell ? TableRead::Element(*cell, '@', static_cast<size_t>(element)) : std::nullopt;
    return e ? TableRead::TryInt(*e) : std::nullopt;
}

// The length of the level list is the highest level. A missing cell gives 0, so no further level
// is offered.
int32_t Levels(int32_t row) {
    auto cell = XmlManager::GetValue(XmlType::mineTemplate, row, "level", true);
    return cell ? static_cast<int32_t>(TableRead::Count(*cell, '@')) : 0;
}

// The clamp keeps a table value outside 1 to 4 from indexing beyond Kinds; a missing one counts as
// kind 1.
int32_t KindOf(int32_t row, int32_t element) { return std::clamp(Mine(row, "type_mine", element).value_or(1), 1, 4); }

// Produced per cycle at a level element: one for the drop and pet kinds, else "output".
int32_t PerCycle(int32_t row, int32_t element, int32_t kind) {
    return kind == 2 || kind == 4 ? 1 : Mine(row, "output", element).value_or(0);
}

// The table gives hours, so 2 becomes 7200 seconds.
int32_t CycleSeconds(int32_t row, int32_t element) { return Mine(row, "time", element).value_or(0) * 3600; }

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (l) l->SetText(t);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Every field slot's stage of the normal chapters, in chapter and map order.
template <class F>
void EachField(F&& f) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    for (const auto& c : p->chapterList)
        if (c)
            for (const auto& e : c->passList)
                if (e && e->type == 3 && e->boxPassData) f(*e->boxPassData);
}

// A full store that was emptied starts a whole cycle: the map never shows output the server has not made.
void Collected(PassData& f) {
    const int32_t cap = Mine(f.otherId, "maxOuput", f.otherLv - 1).value_or(0);
    // Must be tested before the store is zeroed. With a cap of 20, collecting 20 starts a new
    // cycle, while collecting 12 leaves the running otherTime alone.
    if (f.otherNum >= cap) f.otherTime = CycleSeconds(f.otherId, f.otherLv - 1);
    f.otherNum = 0;
}

} // namespace

void GameUIPassField::Build(eng::GameObject& object) {
    B r(&object);
    r.Panel(30).Widget(1280, 720).Touchable();
    object.SetActive(false);
    auto* w = r.Add<GameUIPassField>();
    B n = r.Child("RootNormal");
    w->rootNormal = n.ref();
    n.Child("Back").Sprite("popup_back").Size(720, 480);
    w->titleIcon = eng::Ref<eng::ui::Sprite>(n.Child("TitleIcon").Pos(-220, 100).Sprite(Kinds[0].title).Size(160, 160).Get<eng::ui::Sprite>());
    auto label = [](B parent, const char* name, float x, float y) {
        return eng::Ref<eng::ui::Label>(parent.Child(name).Pos(x, y).Label("", 20).Outline().Get<eng::ui::Label>());
    };
    B open = n.Child("RootOpen").Pos(89, 0);
    w->rootOpen = open.ref();
    w->noOpenLabel = label(open, "Label", 0, 100);
    w->noOpenProduct = label(open, "Product", 0, 50);
    w->noOpenUse = label(open, "Use", 40, 0);
    B cur = n.Child("RootCur").Pos(89, 0);
    w->rootCur = cur.ref();
    w->openLabel = label(cur, "Label", 0, 140);
    w->openCurProduct = label(cur, "Product", 0, 100);
    w->openCurSave = label(cur, "Save", 0, 60);
    B next = n.Child("RootNext").Pos(89, -80);
    w->rootNext = next.ref();
    w->openNextProduct = label(next, "Product", 0, 20);
    w->openNextUse = label(next, "Use", 40, -20);
    // A step of 50 down from 100 puts the third icon at height 0. The sprite set here is a
    // placeholder that InitIcons replaces.
    for (size_t i = 0; i < w->icon.size(); ++i)
        w->icon[i] = eng::Ref<eng::ui::Sprite>(n.Child("Icon" + std::to_string(i)).Pos(40, 100.0f - 50.0f * static_cast<float>(i)).Sprite(Kinds[0].icon).Size(40, 40).Get<eng::ui::Sprite>());
    w->timeLabel = label(n, "Time", -220, -60);
    w->effect = n.Child("Effect").Pos(-220, 100).Sprite("glow").Size(180, 180).Active(false).ref();
    // Returns the outer node and not the clickable child, so hiding it hides the sprite and the
    // text together.
    auto button = [](B parent, const char* name, float x, const char* text, eng::ui::Callback cb) {
        B b = parent.Child(name).Pos(x, -190);
        b.Child("Button").Sprite("btn").Size(150, 56).Button(std::move(cb)).Child("Label").Label(text).Outline();
        return b.ref();
    };
    w->rootButtonGet = button(n, "RootButtonGet", -120, "Collect", eng::ui::Callback(&GameUIPassField::ButtonGet));
    w->rootButtonLvUp = button(n, "RootButtonLvUp", 120, "Level up", eng::ui::Callback(&GameUIPassField::ButtonLvUp));
    // Building is the step from level 0 to level 1, so it shares the handler of the upgrade
    // button.
    w->rootButtonOpen = button(n, "RootButtonOpen", 0, "Build", eng::ui::Callback(&GameUIPassField::ButtonLvUp));
    n.Child("ButtonExit").Pos(330, 210).Sprite("btn").Size(60, 56).Button(eng::ui::Callback(&GameUIPassField::ButtonExit)).Child("Label").Label("X").Outline();
    n.Child("ButtonHelp").Pos(-330, 210).Sprite("btn").Size(60, 56).Button(eng::ui::Callback(&GameUIPassField::ButtonHelp)).Child("Label").Label("?").Outline();
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

void GameUIPassField::Awake() {
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
    // The production timer runs from the window's making on, shown or not.
    if (TimeManager* clock = TimeManager::instance())
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(&GameUIPassField::EVENT_TIMEFLOW_CallBack), false);
}

// Also false before the window has been made.
bool GameUIPassField::IsShow() {
    GameUIPassField* w = instance();
    return w && w->gameObject()->activeSelf();
}

// A negative difficulty marks a locked stage, which is drawn at once from local data. For any
// other stage the server is asked, and Net22030_CallBack opens the window when the answer comes.
void GameUIPassField::ButtonOpen(const std::shared_ptr<PassData>& stage) {
    if (!stage) return;
    data = stage;
    if (stage->difficulty < 0) ButtonOpen();
    else {
        // Marks the coming reply as a plain query, so that no stars are taken off for it.
        state = 0;
        GetInfo(stage->otherId);
    }
    if (GameUIPassField* w = instance()) DevozazToolsUi::PlayAnimator_Scale(w->rootNormal.Get());
}

// Shows the window and redraws it from the current data. The server reply calls it too, so it may
// run while the window is already open.
void GameUIPassField::ButtonOpen() {
    GameUIPassField* w = instance();
    if (!w) {
        eng::Log::Error("field window: opened before it was made");
        return;
    }
    window::RootShowObject(w->gameObject(), true);
    window::ReportOpened(w->gameObject());
    Show(w->rootNormal, true);
    Init();
}

void GameUIPassField::ButtonClose() {
    if (GameUIPassField* w = instance(); w && IsShow()) window::RootShowObject(w->gameObject(), false);
}

// Unlike ButtonClose, this also refreshes the fields on the map behind the window.
void GameUIPassField::ButtonExit() {
    ButtonClose();
    GameUIChoosePass::RefreshField();
}

void GameUIPassField::ButtonHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41109), DevozazTools::GetLanguage(-41110), nullptr);
}

// The text ids run downwards from the type: type 1 gives -40200 and type 4 gives -40203.
std::string GameUIPassField::GetResString(FieldType type) { return DevozazTools::GetLanguage(-(40199 + static_cast<int32_t>(type))); }

void GameUIPassField::GetInfo(int32_t id) {
    SendPackage p(CM_FIELD_INFO);
    p.addInt(id);
    // The upgrade request is answered through the same message and callback; state tells the two
    // apart.
    p.Send(SM_FIELD, eng::Handler(&GameUIPassField::Net22030_CallBack), true);
}

// Takes the server's level, store and elapsed time into data. The fields must be read in the order
// they were sent, so the values that are not used are still read.
void GameUIPassField::Net22030_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_FIELD, eng::Handler(&GameUIPassField::Net22030_CallBack));
    if (!rp || !data) return;
    PassData& f = *data;
    rp->getByte();
    rp->getInt();
    const uint8_t level = rp->getByte();
    // The reply carries the new level, so level - 1 is the element ButtonLvUp priced. Going from
    // level 2 to 3, both read element 2.
    if (state == 1 && level >= 1)
        DevozazTools::ChangeRes(ResType::Star, -Mine(f.otherId, "consumeStar", level - 1).value_or(0), false);
    // The store and the elapsed time are read only when this byte is 1; otherwise the field is
    // reset to unbuilt.
    if (rp->getByte() == 1) {
        const int32_t stored = rp->getInt();
        const int32_t elapsed = rp->getInt();
        f.otherLv = level;
        f.otherNum = stored;
        // Three seconds of the elapsed time are not counted: with a one-hour cycle and 603
        // elapsed, 3600 - 600 leaves 3000. An elapsed time below 3 gives the full cycle. The
        // 64-bit sum and the clamp keep extreme values from overflowing.
        const int64_t left = int64_t{CycleSeconds(f.otherId, level - 1)} - std::max<int64_t>(int64_t{elapsed} - 3, 0);
        f.otherTime = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    } else {
        f.otherLv = f.otherNum = f.otherTime = 0;
    }
    ButtonOpen();
    GameUIChoosePass::RefreshField();
}

void GameUIPassField::ButtonLvUp() {
    if (!data) return;
    // The next level's price sits at index otherLv, as the list starts at 0. Where there is no
    // price, INT32_MAX turns down any smaller holding.
    const int32_t price = Mine(data->otherId, "consumeStar", data->otherLv).value_or(INT32_MAX);
    if (DevozazTools::GetRes(ResType::Star) < price) {
        DevozazTools::ShowHead(-20117, false);
        return;
    }
    // Lets the reply handler know that the price is to be taken off.
    state = 1;
    SendPackage p(CM_FIELD_LEVEL);
    p.addInt(data->otherId);
    p.Send(SM_FIELD, eng::Handler(&GameUIPassField::Net22030_CallBack), true);
}

void GameUIPassField::ButtonGet() {
    // An empty store is turned down here, without a request.
    if (!data || data->otherNum < 1) {
        DevozazTools::ShowHead(-20116, false);
        return;
    }
    SaveManager::AnalyticsDayEvent("getCollect");
    SendPackage p(CM_FIELD_COLLECT);
    // Names the one field to collect; ButtonAutoGetAll sends 0 in its place.
    p.addInt(data->otherId);
    p.Send(SM_COLLECT, eng::Handler(&GameUIPassField::Net22420_Get_CallBack), true);
}

void GameUIPassField::Net22420_Get_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_COLLECT, eng::Handler(&GameUIPassField::Net22420_Get_CallBack));
    if (!rp) return;
    // Read and dropped so that the reward is parsed from the right position.
    rp->getByte();
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisNewDrop(*rp);
    MessageJumpPanel::ShowAward(reward, true);
    // The store is emptied locally here rather than read from the reply.
    if (data) Collected(*data);
    // The window may have been closed while the request was under way.
    if (IsShow()) Init();
    GameUIChoosePass::RefreshField();
}

void GameUIPassField::ButtonAutoGetAll() {
    SaveManager::AnalyticsDayEvent("getCollect");
    bool any = false;
    // Looks for at least one unlocked, built field with something stored, so that a pointless
    // request is not sent.
    EachField([&](const PassData& f) { any = any || (f.difficulty >= 0 && f.otherLv >= 1 && f.otherNum > 0); });
    if (!any) {
        DevozazTools::ShowHead(-20116, false);
        return;
    }
    SendPackage p(CM_FIELD_COLLECT);
    p.addInt(0);
    p.Send(SM_COLLECT, eng::Handler(&GameUIPassField::Net22420_Auto_CallBack), true);
}

void GameUIPassField::Net22420_Auto_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_COLLECT, eng::Handler(&GameUIPassField::Net22420_Auto_CallBack));
    if (!rp) return;
    const int32_t n = rp->CheckCount(rp->getByte(), 3);
    auto reward = std::make_shared<RewardData>();
    // All entries go into one reward object, so the player sees a single award window.
    for (int32_t i = 0; i < n; ++i) reward->AnalysisAddDrop(*rp);
    MessageJumpPanel::ShowAward(reward, true);
    EachField([](PassData& f) {
        // Fields with an empty store pass this test too; while their cap is above 0, Collected
        // leaves their timers as they are.
        if (f.difficulty >= 0 && f.otherLv >= 1) Collected(f);
    });
    GameUIChoosePass::RefreshField();
}

// Moves every unlocked, built field on by one second, then redraws the map and, if it is open, the
// window.
void GameUIPassField::EVENT_TIMEFLOW_CallBack(const eng::Objs&) {
    if (!NetData::playerData) return;
    EachField([](PassData& f) {
        if (f.difficulty < 0 || f.otherLv < 1) return;
        const int32_t element = f.otherLv - 1;
        const int32_t cap = Mine(f.otherId, "maxOuput", element).value_or(0);
        // A full store stands still until Collected empties it and starts a new cycle.
        if (f.otherNum >= cap) return;
        // The cycle ends on the tick that brings the time to 0. A time already at or below 0, as a
        // late server reply can leave, ends it on the next tick.
        if (--f.otherTime > 0) return;
        // With a cap of 20 and an output of 8, a store of 8 becomes 16 and starts another cycle,
        // while 16 would become 24, is cut to 20 and stops.
        f.otherNum += PerCycle(f.otherId, element, KindOf(f.otherId, element));
        if (f.otherNum >= cap) {
            f.otherNum = cap;
            f.otherTime = 0;
        } else {
            f.otherTime = CycleSeconds(f.otherId, element);
        }
    });
    if (GameUIChoosePass::IsShow()) GameUIChoosePass::RefreshField();
    GameUIPassField* w = instance();
    if (!w || !IsShow() || !data || data->otherLv < 1) return;
    if (data->otherNum >= Mine(data->otherId, "maxOuput", data->otherLv - 1).value_or(0)) return;
    // Replaces the dashes InitStatus put there with the real countdown.
    SetText(w->timeLabel, "[FFFF00]" + DevozazTools::GetLanguage(-40196) + "[-]\n" + ValueTool::GetFormatTimeBig(data->otherTime));
    w->InitBuilt();
}

void GameUIPassField::Init() {
    GameUIPassField* w = instance();
    // The steps below use data without testing it, so this check is their precondition.
    if (!w || !data) return;
    w->InitState();
    w->InitIcons();
    w->InitNotBuilt();
    w->InitBuilt();
    w->InitStatus();
}

void GameUIPassField::InitState() {
    const PassData& f = *data;
    const bool built = f.otherLv >= 1;
    // A locked field shows its details but no build button.
    Show(rootButtonOpen, !built && f.difficulty >= 0);
    Show(rootOpen, !built);
    Show(rootCur, built);
    Show(rootButtonGet, built);
    const bool more = built && f.otherLv < Levels(f.otherId);
    Show(rootNext, more);
    Show(rootButtonLvUp, more);
    // At the highest level the next-level block is hidden, and the current block moves down 80
    // into its place.
    if (rootCur) rootCur->transform().SetLocalPosition({89, more ? 0.0f : -80.0f, 0});
    Show(effect, built && f.otherNum > 0);
}

void GameUIPassField::InitIcons() {
    // The kind is taken from the first level, so an unbuilt field has an icon too.
    const Kind& k = Kinds[KindOf(data->otherId, 0) - 1];
    if (titleIcon) {
        titleIcon->SetSpriteName(k.title);
        titleIcon->MakePixelPerfect();
    }
    for (const auto& i : icon)
        if (i) {
            i->SetSpriteName(k.icon);
            i->MakePixelPerfect();
            i->gameObject()->transform().SetLocalScale({k.scale, k.scale, 1});
        }
}

void GameUIPassField::InitNotBuilt() {
    const PassData& f = *data;
    // Element 0 in the lines below is level 1, so the player sees what building would yield and
    // cost.
    if (f.otherLv >= 1) return;
    const int32_t kind = KindOf(f.otherId, 0);
    SetText(noOpenLabel, GetResString(static_cast<FieldType>(kind)) + "[FF0000](" + DevozazTools::GetLanguage(-40210) + ")");
    SetText(noOpenProduct, std::to_string(PerCycle(f.otherId, 0, kind)) + "/" + DevozazTools::GetLanguage(-40211));
    SetText(noOpenUse, "x" + std::to_string(Mine(f.otherId, "consumeStar", 0).value_or(0)));
}

void GameUIPassField::InitBuilt() {
    const PassData& f = *data;
    if (f.otherLv < 1) return;
    // The current level sits at otherLv - 1 and the next one at otherLv: at level 2 these are
    // elements 1 and 2.
    const int32_t cur = f.otherLv - 1;
    const int32_t kind = KindOf(f.otherId, cur);
    const std::string hour = DevozazTools::GetLanguage(-40211);
    SetText(openLabel, GetResString(static_cast<FieldType>(kind)) + " Lv." + std::to_string(f.otherLv));
    SetText(openCurProduct, std::to_string(PerCycle(f.otherId, cur, kind)) + "/" + std::to_string(Mine(f.otherId, "time", cur).value_or(0)) + hour);
    // The store is red when empty and green otherwise, for example 12/20 in green.
    SetText(openCurSave, std::string(f.otherNum < 1 ? "[FF0000]" : "[00FF00]") + std::to_string(f.otherNum) + "[-]/" +
                             std::to_string(Mine(f.otherId, "maxOuput", cur).value_or(0)));
    // The last level has no next element to read. The labels then keep their old text, which
    // InitState has hidden.
    if (f.otherLv < Levels(f.otherId)) {
        SetText(openNextProduct, std::to_string(PerCycle(f.otherId, f.otherLv, kind)) + "/" + std::to_string(Mine(f.otherId, "time", f.otherLv).value_or(0)) + hour);
        SetText(openNextUse, "x" + std::to_string(Mine(f.otherId, "consumeStar", f.otherLv).value_or(0)));
    }
}

// Red stands for locked, yellow for unbuilt or producing, green for full. While producing, dashes
// hold the place of the time until the next tick.
void GameUIPassField::InitStatus() {
    const PassData& f = *data;
    std::string text;
    if (f.otherLv < 1) text = f.difficulty < 0 ? "[FF0000]" + DevozazTools::GetLanguage(-40199) + "[-]" : "[FFFF00]" + DevozazTools::GetLanguage(-40198) + "[-]";
    else if (f.otherNum < Mine(f.otherId, "maxOuput", f.otherLv - 1).value_or(0)) text = "[FFFF00]" + DevozazTools::GetLanguage(-40196) + "[-]\n--:--:--";
    else text = "[00FF00]" + DevozazTools::GetLanguage(-40197) + "[-]";
    SetText(timeLabel, text);
}

} // namespace Devozaz
