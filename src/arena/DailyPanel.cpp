/*
 * Runs the daily challenge hub from the login request for the day's counters to the tap that opens
 * a mode. The counters land in the shared player data, and drawing reads them back to show the
 * attempts left on each card. Each card carries its challenge id, or its lock text, as its object
 * name, and a tap reads that name, checks the timetable and only then routes to the mode's window.
 * Opening subscribes the window to the two resource events, and both closing and destruction
 * unsubscribe it. Each full redraw reuses the prebuilt cards and returns to the first page.
 */
#include "src/arena/DailyPanel.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIBase.h"
#include "src/app/UIInterface.h"
#include "src/app/UIManager.h"
#include "src/arena/ArenaBack.h"
#include "src/arena/BossPanel.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/GameUITower.h"
#include "src/arena/TopArenaPanel.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/heroes/HeroTrialPanel.h"
#include "src/main/city/InputControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUILandCity.h"

namespace Devozaz {

DailyPanel::DailyPanel() = default;
DailyPanel::~DailyPanel() = default;

namespace {

// The reply id is used twice, when the request registers its handler and when that handler fetches
// the reply, so both must keep using this constant.
constexpr int16_t CountersRequest = 12010, CountersReply = 22010;
// Bytes of one challenge's counters: id, entries used, purchases made.
constexpr int32_t CounterBytes = 3;
constexpr int32_t TextWeekday = -20036, TextHours = -10061, TextNoGuild = -20119;
constexpr int32_t BossNpc = 3000;

// Can be null, so callers test the pointer before reading from it.
PlayerData* Player() { return NetData::playerData.get(); }

// Replaces only the first occurrence, and leaves the text as it is when the placeholder is absent.
void Replace(std::string& text, std::string_view what, const std::string& with) {
    if (const size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

// The column holds a language id rather than the text itself. A missing or non-numeric cell gives
// an empty string, which blanks the label instead of leaving an earlier text on a reused card.
std::string Text(const Row& row, std::string_view column) {
    const std::optional<std::string_view> id = row.Get(column);
    const std::optional<int32_t> n = id ? TableRead::TryInt(*id) : std::nullopt;
    return n ? DevozazTools::GetLanguage(*n) : std::string();
}

// The count text: "[B]" the attempts a day, "[A]" those left (red at none), unchanged without "[B]".
std::string CountText(const Row& row, int32_t id) {
    std::string t = Text(row, "info3_i18n");
    if (t.find("[B]") == std::string::npos) return t;
    const std::string count = std::string(row.Get("count").value_or("0"));
    // The "[-]" ends the colour that the "[A]" replacement opens, so "[A]" has to stand before
    // "[B]" in the language text. With a count of 3 and 1 used, "[A]/[B]" becomes
    // "[00ff00]2/3[-]".
    Replace(t, "[B]", count + "[-]");
    PlayerData* p = Player();
    // A challenge with no entry in the counters is shown with its full count.
    if (p && p->dailyCount.Contains(id)) {
        const int32_t r = TableRead::TryInt(count).value_or(0) - p->dailyCount[id];
        Replace(t, "[A]", (r == 0 ? "[ff0000]" : "[00ff00]") + std::to_string(r));
    } else {
        Replace(t, "[A]", "[00ff00]" + count);
    }
    return t;
}

// Null when either the child or the component is missing, so a card lacking a part is still drawn
// with the rest. The path may go deeper than one level, as "Lock/lv" does.
template <class T>
T* Part(eng::GameObject* card, const char* path) {
    eng::GameObject* o = card->FindChild(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Hours and minutes of "HH:MM" as HHMM.
int32_t Clock(std::string_view hm) {
    // "09:30" gives 930 and a bare "9" gives 900; a part that is not a number counts as 0.
    const std::vector<std::string_view> parts = TableRead::Split(hm, ':');
    const int32_t h = TableRead::TryInt(parts[0]).value_or(0);
    const int32_t m = parts.size() > 1 ? TableRead::TryInt(parts[1]).value_or(0) : 0;
    return h * 100 + m;
}

// Modes played in a guild: the guild window opens them once it is open.
void OpenGuildMode(bool sea) {
    PlayerData* p = Player();
    // Absent guild data and a guild id of 0 both mean no guild. The hub then stays open behind the
    // tip.
    if (!p || !p->meetData || p->meetData->meetId == 0) {
        DevozazTools::ShowHead(TextNoGuild, false);
        return;
    }
    DailyPanel::ButtonClose();
    SaveManager::AnalyticsDayEvent("entryGuid");
    // The flag is set before the guild window is opened, so it is already in place when that
    // window looks for the mode to start.
    if (sea) MeetManager::SeaMove = true;
    else MeetManager::PetFight = true;
    GameUIGrp_Meet::ButtonOpen();
}

// Opens the mode's window, closing the hub first for the modes that leave it.
void Route(int32_t id) {
    // Closes the hub before running the opener, so the hub's event handlers are gone by the time
    // the new window appears.
    auto closing = [](auto open) {
        DailyPanel::ButtonClose();
        open();
    };
    // Ids 1 to 3 share one window and are told apart by the id passed on. Those three, 101 and 102
    // open with the hub left in place, and an id without a case does nothing.
    switch (id) {
    case 1: case 2: case 3: DailyTrialPanel::ButtonOpen(id); break;
    case 4:
        // The boss has a live flag of its own besides the table's hours. While it is off the hub
        // stays open and only the tip appears; otherwise the hub closes and the player is directed
        // to the boss's NPC.
        if (!BossPanel::isBossShow) {
            DevozazTools::ShowHead(TextHours, false);
            break;
        }
        DailyPanel::ButtonClose();
        if (InputControl::instance) InputControl::instance->FindNpc(BossNpc);
        break;
    case 5: closing([] { GameUITower::ButtonOpen(); }); break;
    case 6: closing([] { GameUIFarFight::ButtonOpen(); }); break;
    case 7: OpenGuildMode(false); break;
    case 11: closing([] { GuildArenaPanel::ButtonOpen(); }); break;
    case 12: closing([] { TopArenaPanel::ButtonOpen(); }); break;
    case 100: closing([] { GameUIPvpArena::ButtonOpen(); }); break;
    case 101: GameUIPeoplePass::Open(); break;
    case 102: GameUIFindBox::ButtonOpen(1, nullptr, 0); break;
    case 103: OpenGuildMode(true); break;
    case 104: closing([] { GameUILandCity::ButtonOpen(); }); break;
    case 105: closing([] { HeroTrialPanel::ButtonOpen(); }); break;
    default: break;
    }
}

} // namespace

// ---- the counters

void DailyPanel::GetInfo() {
    SendPackage p(CountersRequest);
    p.Send(CountersReply, eng::Handler(&DailyPanel::Net22010_CallBack), true);
}

// The day's counters replace what the player held: one entry per challenge in each map (an id
// given twice keeps its last counters); a reply that does not read leaves them as they were.
void DailyPanel::Net22010_CallBack(const eng::Objs&) {
    // Takes the reply with the same id and handler that GetInfo registered. Without a reply or a
    // player the counters are not touched.
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(CountersReply, eng::Handler(&DailyPanel::Net22010_CallBack));
    PlayerData* player = Player();
    if (!rp || !player) return;
    // Filled separately and moved into the player only after the last entry has been read. A read
    // error halfway through therefore cannot leave one map new and the other old.
    OrderedMap<int32_t, uint8_t> used, bought;
    try {
        // The leading count byte is checked against the entry size before the loop, so a count of
        // 4 stands for 12 bytes.
        const int32_t n = rp->CheckCount(rp->getByte(), CounterBytes);
        for (int32_t k = 0; k < n; ++k) {
            const int32_t id = rp->getByte();
            used[id] = rp->getByte();
            bought[id] = rp->getByte();
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error("daily counters do not read, the counters are as they were: " + std::string(e.what()));
        return;
    }
    player->dailyCount = std::move(used);
    player->dailyResetCount = std::move(bought);
}

// ---- the window object

void DailyPanel::Awake() {
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
}

void DailyPanel::OnDestroy() {
    // A window destroyed while open has not gone through Shut, so its handlers, which point at
    // this object, must be removed here or a later event would call into a dead window.
    if (UIManager* m = UIManager::existing()) {
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &DailyPanel::RefeshMoney));
        m->RemoveEvent(UIManager::MessageInfo::UpdatePhy, eng::Handler(this, &DailyPanel::RefreshPower));
    }
    // Cleared only when it still refers to this object, so destroying one window does not
    // unregister another.
    if (_instance.Get() == this) _instance = {};
}

void DailyPanel::ButtonOpen() { OpenMade(&DailyPanel::Open, "daily challenge"); }

void DailyPanel::ButtonClose() { CloseShown(&DailyPanel::Shut); }

// Does nothing while the hub is hidden, which is why Open shows the root object before calling it.
// The two label handlers ignore their arguments, so empty ones will do.
void DailyPanel::Refresh() {
    DailyPanel* w = instance();
    if (!w || !IsShow()) return;
    w->RefeshMoney({});
    w->RefreshPower({});
    w->DrawCards();
}

// Leaves the money and power labels alone, but like a full refresh it brings the hub back to its
// first page.
void DailyPanel::RefreshDaily() {
    if (DailyPanel* w = instance(); w && IsShow()) w->DrawCards();
}

void DailyPanel::Open() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    window::CameraToggle(gameObject(), false);
    // Each handler added here is removed in Shut with the same event, object and method; a change
    // to one side needs the same change on the other.
    if (UIManager* m = UIManager::instance()) {
        m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &DailyPanel::RefeshMoney));
        m->AddEvent(UIManager::MessageInfo::UpdatePhy, eng::Handler(this, &DailyPanel::RefreshPower));
    }
    Refresh();
    arena::LoadBack(this, BACK, "Texture");
    if (eng::GameObject* back = gameObject()->FindChild("Texture"))
        if (auto* fade = back->GetComponent<eng::ui::TweenAlpha>()) {
            // Build leaves the tween disabled, so it is started here, and rewound first because an
            // earlier opening has left it at its end.
            fade->ResetToBeginning();
            fade->PlayForward();
        }
}

void DailyPanel::Shut() {
    window::RootShowObject(gameObject(), false);
    // Uses the same name that Open loaded the backdrop under, so the two must stay in step.
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(std::string(BACK), true);
    window::CameraToggle(gameObject(), true);
    if (UIManager* m = UIManager::existing()) {
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &DailyPanel::RefeshMoney));
        m->RemoveEvent(UIManager::MessageInfo::UpdatePhy, eng::Handler(this, &DailyPanel::RefreshPower));
    }
}

void DailyPanel::RefeshMoney(const eng::Objs&) {
    if (money) money->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
}

void DailyPanel::RefreshPower(const eng::Objs&) {
    PlayerData* p = Player();
    // With 35 in hand and a full value of 120 the label reads "35/120".
    if (power && p) power->SetText(std::to_string(DevozazTools::GetRes(ResType::Physical)) + "/" + std::to_string(p->physicalFull));
}

// ---- the cards

eng::GameObject* DailyPanel::Page(int32_t index) const {
    // Returns null for an index outside the grid, so callers can ask for a page past the end
    // without checking first.
    eng::GameObject* g = grid.Get();
    return g && index >= 0 && index < g->ChildCount() ? g->GetChild(index) : nullptr;
}

void DailyPanel::DrawCards() {
    eng::GameObject* g = grid.Get();
    PlayerData* p = Player();
    if (!g || !p) return;
    // Everything is hidden first because the cards are reused: a slot that gets no row this time
    // would otherwise keep its old content, and a page without cards would stay reachable by the
    // right arrow.
    for (int32_t i = 0; i < g->ChildCount(); ++i) {
        eng::GameObject* page = g->GetChild(i);
        page->SetActive(false);
        if (eng::GameObject* cards = page->ChildCount() > 0 ? page->GetChild(0) : nullptr)
            for (int32_t c = 0; c < cards->ChildCount(); ++c) cards->GetChild(c)->SetActive(false);
    }
    int32_t k = 0;
    if (const Table* table = XmlManager::GetTable(XmlType::duplicateTypeTemplate)) {
        for (const auto& [id, row] : *table) {
            // Rows fill the pages in table order. The eighth row has k = 7, which gives page 1,
            // slot 1.
            eng::GameObject* page = Page(k / CardsPerPage);
            eng::GameObject* cards = page && page->ChildCount() > 0 ? page->GetChild(0) : nullptr;
            const int32_t at = k % CardsPerPage;
            // Advanced before the check below, so a row that finds no slot still uses up its
            // position and later rows do not shift.
            ++k;
            // The pages bound the challenges shown.
            if (!cards || at >= cards->ChildCount()) continue;
            eng::GameObject* card = cards->GetChild(at);
            page->SetActive(true);
            card->SetActive(true);
            if (auto* l = Part<eng::ui::Label>(card, "titleLabel")) l->SetText(Text(row, "name_i18n"));
            auto* picture = Part<eng::ui::Sprite>(card, "Texture");
            if (picture) picture->SetSpriteName(std::string(row.Get("img").value_or("")));
            if (auto* l = Part<eng::ui::Label>(card, "aboutLabel")) l->SetText(Text(row, "info2_i18n"));
            if (auto* s = Part<eng::ui::Sprite>(card, "award")) {
                s->SetSpriteName(std::string(row.Get("icon").value_or("")));
                // Called after the sprite name is set, since the size is taken from the sprite now
                // shown.
                s->MakePixelPerfect();
            }
            if (auto* l = Part<eng::ui::Label>(card, "simpleLabel")) l->SetText(CountText(row, id));
            const int32_t level = TableRead::TryInt(row.Get("lvLimit").value_or("0")).value_or(0);
            eng::GameObject* lock = card->FindChild("Lock");
            // A player exactly at the limit gets in; a missing or unreadable limit counts as 0 and
            // locks nobody out.
            const bool locked = level > p->level;
            if (lock) lock->SetActive(locked);
            if (locked) {
                const std::string text = DevozazTools::GetLanguage(TIP, {level});
                if (auto* l = Part<eng::ui::Label>(card, "Lock/lv")) l->SetText(text);
                if (picture) picture->SetColor({0.5f, 0.5f, 0.5f, 1});
                // The name is what ChooseDaily reads on a tap, so lock text here turns the tap
                // into a tip. Renaming is harmless to drawing, which finds cards by index.
                card->SetName(text);
            } else {
                // White is set explicitly because the same card may have been greyed by an earlier
                // draw, before the player reached the level.
                if (picture) picture->SetColor({1, 1, 1, 1});
                card->SetName(std::to_string(id));
            }
        }
    }
    Centre(0);
}

void DailyPanel::ChooseDaily(eng::GameObject* card) {
    if (!card) return;
    const std::optional<int32_t> id = TableRead::TryInt(card->name());
    // Lock text does not parse as a number, so it is shown as the tip and no mode is opened.
    if (!id || *id == 0) {
        DevozazTools::ShowHead(card->name(), false);
        return;
    }
    if (!CanJoin(*id)) return;
    Route(*id);
}

// On the server's clock, as the day events and the boss hours are, so that a device in another
// time zone gates no mode wrongly.
bool DailyPanel::CanJoin(int32_t id) {
    // This mode skips the timetable and needs no table row; its guild condition is tested later,
    // in Route.
    if (id == 103) return true;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::duplicateTypeTemplate, id, true);
    if (!row) return false;
    const DateTime now = DevozazTools::ServerNow();
    const auto day = std::chrono::floor<std::chrono::days>(now);
    if (const std::optional<std::string_view> week = row->Get("openWeekTime")) {
        // The column lists the open days as single digits, so a plain search is enough: "135"
        // opens on Monday, Wednesday and Friday. A missing column leaves every weekday open.
        const std::string digit = std::to_string(std::chrono::weekday(day).iso_encoding()); // Sunday is 7
        if (week->find(digit) == std::string_view::npos) {
            DevozazTools::ShowHead(TextWeekday, false);
            return false;
        }
    }
    const std::optional<std::string_view> times = row->Get("openDayTime");
    if (!times) return true;
    const std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::minutes>(now - day));
    // Same HHMM form as Clock, so 19:45 becomes 1945 and the two compare as plain integers.
    const int32_t at = static_cast<int32_t>(clock.hours().count() * 100 + clock.minutes().count());
    const std::vector<std::string_view> parts = TableRead::Split(*times, ',');
    // The times are start and end pairs, so "12:00,14:00,19:00,21:00" is open from 1200 to 1359
    // and from 1900 to 2059. The end minute is excluded, a start without an end is ignored, and a
    // range has to begin and end on the same day.
    for (size_t j = 0; j + 1 < parts.size(); j += 2)
        if (Clock(parts[j]) <= at && at < Clock(parts[j + 1])) return true;
    DevozazTools::ShowHead(TextHours, false);
    return false;
}

// ---- pages

void DailyPanel::Centre(int32_t page) {
    eng::GameObject* g = grid.Get();
    eng::GameObject* target = Page(page);
    if (!g || !target) return;
    centred = page;
    eng::Vec3 at = g->transform().localPosition();
    // The grid moves opposite to the page's own offset, so a page at x = 1400 puts the grid at
    // -1400. Height and depth are kept, and an invalid page has already returned with the centred
    // index unchanged.
    at.x = -target->transform().localPosition().x;
    g->transform().SetLocalPosition(at);
    RefreshLeftRight(target);
}

void DailyPanel::ButtonLeft() { Centre(centred > 0 ? centred - 1 : 0); }

void DailyPanel::ButtonRight() {
    eng::GameObject* next = Page(centred + 1);
    // DrawCards leaves pages without cards inactive, so the hub does not scroll onto an empty one.
    if (next && next->activeSelf()) Centre(centred + 1);
}

void DailyPanel::RefreshLeftRight(eng::GameObject* page) {
    eng::GameObject* g = grid.Get();
    if (!page || !g) return;
    // Build names each page by its index, and the arrows rely on that. Of three pages, "0" hides
    // the left arrow and "2" the right.
    const int32_t index = TableRead::TryInt(page->name()).value_or(0);
    if (buttonLeft) buttonLeft->SetActive(index != 0);
    if (buttonRight) buttonRight->SetActive(index != g->ChildCount() - 1);
}

} // namespace Devozaz
