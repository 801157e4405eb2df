/*
 * Fills the co-op stage window from tables and runs its match, stop and exit requests. Opening
 * goes through Init, which binds a pool of entries to the table's rows, then ButtonChoose, Refresh
 * and RefreshButtons. What is drawn follows focusPass, while isAuto and oldTime in an entry say
 * whether and since when that stage is matching. A quick match or a stop stores its entry in asked
 * before sending, and the reply handler changes that entry, whichever stage is focused by then.
 * Code that changes focusPass or a mark has to redraw afterwards, since nothing watches these
 * fields.
 */
#include "src/campaign/GameUIPeoplePass.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/TeamControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

// Seconds between two updates of the matching clock and its dots.
constexpr float Tick = 1.0f;

std::optional<Row> StageRow(int32_t passID) { return XmlManager::GetRow(XmlType::teamDuplicateTemplate, passID, true); }

// Follows the stage row's BossID into monsterTemplate. A missing stage row or cell gives boss id
// 0, and callers must cope with an empty result.
std::optional<Row> BossRow(int32_t passID) {
    const int32_t boss = TableRead::IntOr(StageRow(passID), "BossID", 0);
    return XmlManager::GetRow(XmlType::monsterTemplate, boss, false);
}

// A missing row or name cell asks for language text 0.
std::string Language(const std::optional<Row>& row) { return DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)); }

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Both requests of this window wait on the same message, so each reply handler takes itself off
// first. Left on, it could run again for the answer to the other request.
void Unlisten(const eng::Handler& h) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(NetData::SM_RIGHT, h);
}

} // namespace

// ---- one stage

void One_PeoplePass::Init(int32_t id) {
    // Entries are reused from one opening to the next and may get another stage here. The matching
    // mark is not touched, so Init of the window clears the marks before it rebinds entries.
    passID = id;
    Refresh();
}

void One_PeoplePass::Refresh() {
    const std::optional<Row> row = StageRow(passID);
    if (passLabel) passLabel->SetText(Language(row));
    // Kept in the entry because ButtonCreat tests the player's level against it later.
    lv = TableRead::IntOr(row, "limit", 0);
    const PlayerData* p = NetData::playerData.get();
    // A level equal to the limit is enough: with limit 30, level 29 is shown in red and level 30
    // in green. Without player data the stage counts as out of reach.
    const bool low = !p || p->level < lv;
    if (enterLabel) {
        enterLabel->SetText(DevozazTools::GetLanguage(-41018, {std::to_string(lv)}));
        enterLabel->SetColor(low ? eng::Color{1, 0.2f, 0.2f, 1} : eng::Color{0.2f, 1, 0.2f, 1});
    }
    if (icon) icon->SetSpriteName(TableRead::TextOr(BossRow(passID), "headImg"));
    GameUIPeoplePass* w = GameUIPeoplePass::instance();
    // The highlight is derived from the window's focusPass, so an entry must be refreshed after
    // the focus moves to it or away from it.
    if (focus) focus->SetActive(w && w->focusPass.Get() == this);
}

void One_PeoplePass::Click() {
    if (GameUIPeoplePass* w = GameUIPeoplePass::instance()) w->ButtonChoose(this);
}

// ---- the window

void GameUIPeoplePass::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

// Build leaves the root active, so the window hides itself here until it is opened.
void GameUIPeoplePass::Start() { RootShow(false); }

void GameUIPeoplePass::Open() {
    if (GameUIPeoplePass* w = instance()) w->ButtonOpen();
    else eng::Log::Warning("no co-op stage window to open");
}

void GameUIPeoplePass::ButtonOpen() {
    RootShow(true);
    // Paired with the CameraToggle(true) in ButtonClose, as is the loader's hold on BACK taken
    // below.
    CameraToggle(false);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    Init();
    if (DownloadManager* loader = DownloadManager::instance()) loader->AddDown(BACK);
}

void GameUIPeoplePass::ButtonClose() {
    // Stops the clock but leaves the entries' marks as they are; the next opening clears them.
    StopRoutine("Matching");
    if (DownloadManager* loader = DownloadManager::existing()) loader->RemoveRef(BACK);
    // The window can stand over a finished battle, in which case leaving it is also what ends that
    // battle.
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    RootShow(false);
    CameraToggle(true);
}

void GameUIPeoplePass::ClearData() {
    for (const auto& entry : list)
        if (entry && entry->gameObject()) eng::Object::Destroy(entry->gameObject());
    list.clear();
    // The focus pointed at one of the entries just destroyed; emptied, it lets the next Init pick
    // the first entry anew.
    focusPass = {};
}

void GameUIPeoplePass::Init() {
    // Has to come before the rows are handed out: an entry may be bound to a different stage below
    // and must not bring along the mark of the old one.
    CloseAllAuto();
    const PlayerData* p = NetData::playerData.get();
    if (haveLabel) haveLabel->SetText(std::to_string(p ? p->teamRewardCount : 0));
    size_t i = 0;
    if (const Table* table = XmlManager::GetTable(XmlType::teamDuplicateTemplate))
        for (const auto& [id, row] : *table) {
            // The pool grows only when the rows outnumber it. With 3 entries and 5 rows, the first
            // 3 are rebound and 2 are made.
            if (i == list.size()) {
                eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(EntryTemplate, grid);
                One_PeoplePass* entry = copy ? copy->GetComponent<One_PeoplePass>() : nullptr;
                // Without a usable template the loop ends, and i counts the entries really filled.
                if (!entry) break;
                copy->transform().SetLocalPosition(eng::Vec3{});
                copy->transform().SetLocalScale(eng::Vec3::One());
                list.emplace_back(entry);
            }
            list[i]->gameObject()->SetActive(true);
            list[i]->Init(id);
            ++i;
        }
    // Entries beyond the table's rows are hidden, not destroyed, so that a later opening can use
    // them again.
    for (size_t k = i; k < list.size(); ++k) list[k]->gameObject()->SetActive(false);
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    // A focus from an earlier opening is kept; otherwise the first stage gets it.
    if (!focusPass && i > 0) focusPass = list.front();
    // ButtonChoose redraws the entry as well as the window. With no focus Refresh returns at once,
    // and the buttons stand as CloseAllAuto left them.
    if (focusPass) ButtonChoose(focusPass.Get());
    else Refresh();
}

void GameUIPeoplePass::ButtonChoose(One_PeoplePass* pass) {
    if (!pass) return;
    eng::Ref<One_PeoplePass> old = focusPass;
    // The focus moves before either entry is redrawn, because both compare themselves with
    // focusPass; in the other order the old highlight would stay lit.
    focusPass = eng::Ref<One_PeoplePass>(pass);
    if (old && old.Get() != pass) old->Refresh();
    pass->Refresh();
    Refresh();
}

void GameUIPeoplePass::Refresh() {
    if (!focusPass) return;
    const int32_t passID = focusPass->passID;
    std::optional<std::string_view> drops = TableRead::Cell(StageRow(passID), "dropBag1");
    std::vector<std::string_view> ids = drops ? TableRead::Split(*drops, ',') : std::vector<std::string_view>{};
    // Ids fill the cells from the left and the remaining cells are hidden: "101,102" uses cells 0
    // and 1 and hides 2 to 4. Ids beyond the fifth are not shown, and one that is not a number is
    // passed on as 0.
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (!itemList[i]) continue;
        const bool used = i < ids.size();
        itemList[i]->gameObject()->SetActive(used);
        if (used) itemList[i]->InitFromItemTempID(TableRead::TryInt(ids[i]).value_or(0), 1);
    }
    const std::optional<Row> boss = BossRow(passID);
    if (avataNamel) avataNamel->SetText(Language(boss));
    if (avata) {
        DownloadManager* loader = DownloadManager::instance();
        // Done even when the new boss has no prefab, so that the previous boss does not stay on
        // show.
        DevozazToolsUi::ReleaseModels(avata.Get());
        const std::string prefab = TableRead::TextOr(boss, "prefab");
        if (loader && !prefab.empty()) {
            // The load may finish after the window is destroyed, so the callback holds a checked
            // reference instead of a bare pointer, and tests the avatar node and the template as
            // well.
            eng::Ref<GameUIPeoplePass> self(this);
            loader->AddDown(prefab, [self, prefab](const std::any&) {
                if (!self || !self->avata || !eng::Templates::Has(prefab)) return;
                self->avata->transform().SetLocalEulerAngles(eng::Vec3{});
                eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(prefab, self->avata);
                if (!model) return;
                model->SetName(prefab);
                model->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
                model->transform().SetLocalScale(eng::Vec3{200, 200, 200});
                DevozazToolsUi::SetLayer(model.Get(), 5);
                DevozazToolsUi::SetRenderQ(model.Get(), 8250);
            });
        }
    }
    RefreshButtons();
}

void GameUIPeoplePass::RefreshButtons() {
    const bool matching = focusPass && focusPass->isAuto;
    Show(buttonCreat, !matching);
    Show(buttonQuick, !matching);
    Show(buttonStop, matching);
    // Any running clock is stopped before another may start, so repeated redraws do not stack
    // routines.
    StopRoutine("Matching");
    if (timeLabel) timeLabel->gameObject()->SetActive(matching);
    if (pipeizhong) pipeizhong->gameObject()->SetActive(matching);
    if (matching) {
        dian = 0;
        // The routine reads the start time from the focused entry, so changing between matching
        // stages shows each one's own waiting time. Its first text comes after one Tick.
        StartRoutine(Matching(eng::Ref<GameUIPeoplePass>(this)), "Matching");
    }
}

void GameUIPeoplePass::SetDots() {
    // dian is the number of dots, 0 to 3, appended to the text.
    if (pipeizhong) pipeizhong->SetText(DevozazTools::GetLanguage(-40230) + std::string(static_cast<size_t>(dian), '.'));
}

// Static and holding a reference, because the window may be destroyed while the routine waits.
// Both the window and the focus are tested again after the wait, before they are used.
eng::Routine GameUIPeoplePass::Matching(eng::Ref<GameUIPeoplePass> self) {
    while (self) {
        co_await eng::WaitRealtime(Tick);
        if (!self || !self->focusPass) co_return;
        // The dots run 1, 2, 3, 0 and start over.
        if (++self->dian >= 4) self->dian = 0;
        // Computed from the stored start instead of counting ticks, so late ticks add no error: a
        // start at 100.0 and a present time of 165.4 show 65 seconds.
        const float elapsed = eng::Time::realtimeSinceStartup() - self->focusPass->oldTime;
        if (self->timeLabel) self->timeLabel->SetText(ValueTool::GetFormatTime(static_cast<int32_t>(elapsed)));
        self->SetDots();
    }
}

void GameUIPeoplePass::CloseAllAuto() {
    for (const auto& entry : list)
        if (entry && entry->gameObject()->activeSelf()) entry->isAuto = false;
    // Needed even if no mark changed: it also stops the clock and brings back the create and quick
    // match buttons.
    RefreshButtons();
}

void GameUIPeoplePass::ButtonCreat() {
    const PlayerData* p = NetData::playerData.get();
    if (!focusPass || !p) return;
    if (p->level >= focusPass->lv) TeamControl::Create(focusPass->passID);
    else DevozazTools::ShowHead(-10010, false);
}

void GameUIPeoplePass::ButtonQuick() {
    if (!focusPass) return;
    SaveManager::AnalyticsDayEvent("manyMatching");
    // Remembers the stage asked for, since the player may choose another one before the reply
    // comes.
    asked = focusPass;
    SendPackage p(CM_QUICK);
    p.addInt(focusPass->passID);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIPeoplePass::Net30001_Quick), true);
}

void GameUIPeoplePass::Net30001_Quick(const eng::Objs&) {
    // Comes before the test of asked, so the handler is removed even if the entry has been
    // destroyed meanwhile.
    Unlisten(eng::Handler(this, &GameUIPeoplePass::Net30001_Quick));
    if (!asked) return;
    asked->isAuto = true;
    // Waiting time counts from the server's reply, not from the click.
    asked->oldTime = eng::Time::realtimeSinceStartup();
    // Draws the focused stage. If the focus has moved, the marked entry shows its clock when it is
    // chosen again.
    RefreshButtons();
}

void GameUIPeoplePass::ButtonStop() {
    if (!focusPass) return;
    // Shares asked with the quick match, so the latest request decides which entry a reply
    // changes.
    asked = focusPass;
    SendPackage p(CM_STOP);
    p.addInt(focusPass->passID);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIPeoplePass::Net30001_Stop), true);
}

void GameUIPeoplePass::Net30001_Stop(const eng::Objs&) {
    Unlisten(eng::Handler(this, &GameUIPeoplePass::Net30001_Stop));
    if (asked) asked->isAuto = false;
    RefreshButtons();
}

void GameUIPeoplePass::ButtonAddCount() { DevozazTools::ShowHead(-20028, false); }

void GameUIPeoplePass::ButtonExit() {
    // Looks at every visible entry, not just the focused one, because a stage out of focus may
    // still be matching.
    const bool matching = std::any_of(list.begin(), list.end(), [](const auto& e) {
        return e && e->gameObject()->activeSelf() && e->isAuto;
    });
    if (!matching) {
        ButtonClose();
        return;
    }
    eng::Ref<GameUIPeoplePass> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40814), [self](bool yes) {
        // Answering no leaves the window and all matches as they are. The window may also be gone
        // by the time the box is answered.
        if (!self || !yes) return;
        for (const auto& e : self->list) {
            if (!e || !e->gameObject()->activeSelf() || !e->isAuto) continue;
            e->isAuto = false;
            // One stop per matching stage, sent without a reply handler, because the marks are
            // already cleared and the window closes right after.
            SendPackage p(CM_STOP);
            p.addInt(e->passID);
            p.Send();
        }
        self->ButtonClose();
    });
}

// ---- the template

void GameUIPeoplePass::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(30).Widget(1280, 720);
    auto* w = r.Add<GameUIPeoplePass>();
    r.Child("Texture").Sprite("mask_black").Size(1280, 720);
    r.Child("Back").Sprite("box_back").Size(1180, 640).Touchable();
    auto button = [w](Node parent, const char* name, float x, float y, const std::string& text, void (GameUIPeoplePass::*click)()) {
        Node b = parent.Child(name);
        b.Pos(x, y).Sprite("btn").Size(180, 64).Button(eng::ui::Callback(w, click));
        b.Child("Label").Label(text, 22).Outline();
        return b.ref();
    };
    auto label = [](Node parent, const char* name, float x, float y, int size = 22) {
        Node n = parent.Child(name);
        n.Pos(x, y).Label("", size).Outline();
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    Node scroll = r.Child("Scroll");
    scroll.Pos(-400, 0).Widget(300, 560);
    Node g = scroll.Child("Grid");
    g.Pos(0, 220).Grid(300, 100, 1, eng::ui::Arrangement::Horizontal);
    w->grid = g.ref();
    w->avataNamel = label(r, "BossName", 50, 250, 26);
    w->avata = r.Child("Avata").Pos(50, 20).ref();
    for (size_t i = 0; i < w->itemList.size(); ++i) {
        Node cell = r.Child("Drop" + std::to_string(i));
        // Cells stand 110 apart, at x = -110, 0, 110, 220 and 330.
        cell.Pos(-110.0f + 110.0f * static_cast<float>(i), -170);
        w->itemList[i] = eng::Ref<One_Item>(cell.Add<One_Item>());
    }
    w->haveLabel = label(r, "Have", 400, 200);
    w->timeLabel = label(r, "Time", 50, -75);
    w->pipeizhong = label(r, "Matching", 50, -35);
    w->buttonCreat = button(r, "ButtonCreat", -50, -270, "Create", &GameUIPeoplePass::ButtonCreat);
    w->buttonQuick = button(r, "ButtonQuick", 150, -270, "Quick match", &GameUIPeoplePass::ButtonQuick);
    // Shares its place with the quick match button; RefreshButtons shows one of the two at a time.
    w->buttonStop = button(r, "ButtonStop", 150, -270, "Stop", &GameUIPeoplePass::ButtonStop);
    button(r, "ButtonAddCount", 520, 200, "+", &GameUIPeoplePass::ButtonAddCount);
    button(r, "ButtonExit", 520, 290, "X", &GameUIPeoplePass::ButtonExit);
    root.SetActive(true);
}

void GameUIPeoplePass::RegisterTemplate() {
    // The Has tests make a repeated call harmless. Init of the window needs this entry template to
    // fill its list.
    if (!eng::Templates::Has(EntryTemplate))
        eng::Templates::Register(EntryTemplate, [](eng::GameObject& o) {
            eng::ui::Node r(&o);
            r.Widget(280, 90).Sprite("cell_back").Size(280, 90);
            auto* e = r.Add<One_PeoplePass>();
            // First child, so the highlight lies under the entry's texts rather than over them.
            e->focus = r.Child("Focus").Sprite("cell_focus").Size(284, 94).Active(false).ref();
            eng::ui::Node icon = r.Child("Icon");
            icon.Pos(-95, 0).Sprite("").Size(70, 70);
            e->icon = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
            eng::ui::Node name = r.Child("Name");
            name.Pos(30, 15).Label("", 22).Outline();
            e->passLabel = eng::Ref<eng::ui::Label>(name.Get<eng::ui::Label>());
            eng::ui::Node enter = r.Child("Enter");
            enter.Pos(30, -20).Label("", 18).Outline();
            e->enterLabel = eng::Ref<eng::ui::Label>(enter.Get<eng::ui::Label>());
            r.Button(eng::ui::Callback(e, &One_PeoplePass::Click));
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIPeoplePass::Build);
}

} // namespace Devozaz
