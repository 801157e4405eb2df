/*
 * Shows the servers in pages and hands the chosen one to the login window. Opening stores the
 * server list, builds one button per page with the last page on top, and fills the server cells
 * from the page picked. Two extra cells offer the newest open server and the one used last. A
 * click on a server cell closes the window and passes its index and data to the login window's own
 * cell. Page and server cells are reused between openings, and while the login reply carries an
 * opening time, a routine keeps a countdown running.
 */
#include "src/login/GameUIServerList.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/login/GameUILogin.h"

namespace Devozaz {
namespace {

// Used both to register the page button and to instantiate it in RefreshLeft, so the two cannot
// drift apart.
constexpr const char* PageCellTemplate = "ServerPageCell";

void Show(eng::GameObject* parent, const char* child, bool on) {
    if (!parent) return;
    if (eng::GameObject* o = parent->FindChild(child)) o->SetActive(on);
}

} // namespace

// ---- One_ServerList

void One_ServerList::Awake() {
    eng::GameObject* o = gameObject();
    // A reference that is already set is kept. Only the empty ones are looked up, under the child
    // names that BuildServerCell gives.
    if (!nameLabel) nameLabel = eng::ComponentAt<eng::ui::Label>(o, "Name");
    if (!state) state = eng::ComponentAt<eng::ui::Sprite>(o, "State");
    if (!stateLabel) stateLabel = eng::ComponentAt<eng::ui::Label>(o, "StateLabel");
}

// Null data hides the cell, which is how unused cells of a page disappear. Otherwise exactly one
// of the three badges is shown, and New wins: a new server that is closed shows New and not Close.
void One_ServerList::Init(int32_t i, std::shared_ptr<ServerData> d) {
    index = i;
    data = std::move(d);
    eng::GameObject* o = gameObject();
    if (!data) {
        o->SetActive(false);
        return;
    }
    if (state) state->gameObject()->SetActive(false);
    if (nameLabel) nameLabel->SetText(data->name);
    const bool closed = data->state == ServerData::StateClose;
    Show(o, "Hot", !data->isNew && !closed);
    Show(o, "New", data->isNew);
    Show(o, "Close", !data->isNew && closed);
    o->SetActive(true);
}

// The component is added last, when the children that its Awake looks up exist.
One_ServerList* BuildServerCell(eng::GameObject& cell) {
    eng::ui::Node n(&cell);
    n.Widget(360, 64).Touchable();
    n.Child("Name").Label("", 22);
    n.Child("State").Sprite("server_state");
    n.Child("StateLabel").Label("", 18);
    n.Child("Hot").Pos(150, 0).Sprite("server_hot").Active(false);
    n.Child("New").Pos(150, 0).Sprite("server_new").Active(false);
    n.Child("Close").Pos(150, 0).Sprite("server_close").Active(false);
    return n.Add<One_ServerList>();
}

// ---- GameUIServerList

void GameUIServerList::Awake() { UIBase::Awake(); }

void GameUIServerList::ButtonOpen() {
    // Tested before RootShow, since afterwards the window would count as shown. Opening it again
    // while it is visible refreshes it without replaying the movement.
    if (!IsShow()) DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
    RootShow(true);
    RefreshLeft();
    Refresh();
}

void GameUIServerList::ButtonOpen(std::vector<std::shared_ptr<ServerData>> servers) {
    serverList = std::move(servers);
    ButtonOpen();
}

void GameUIServerList::ButtonClose() { RootShow(false); }

void GameUIServerList::ClearData() {
    // Destroys the page buttons only. Clearing the list makes the next RefreshLeft create them
    // afresh, while the server cells belong to the layout and stay.
    for (auto& cell : list)
        if (cell) eng::GameObject::Destroy(cell.Get());
    list.clear();
}

void GameUIServerList::Init() {
    RefreshLeft();
    Refresh();
}

// The division rounds up: with a PageSize of 10, 23 servers give 2 full pages and 1 more for the
// remaining 3. No servers give no pages.
void GameUIServerList::RefreshLeft() {
    const int32_t n = static_cast<int32_t>(serverList.size());
    const int32_t pages = n / PageSize + (n % PageSize != 0 ? 1 : 0);
    eng::Ref<eng::GameObject> column = grid ? grid->gameObject()->Self() : gameObject()->Self();
    for (int32_t a = 0; a < pages; ++a) {
        const size_t at = static_cast<size_t>(a);
        // A cell is created only where the list is too short or its object is gone. A lost one is
        // replaced at its old position, so the list order stays the order of the pages.
        if (at >= list.size() || !list[at]) {
            eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(PageCellTemplate, column);
            if (!cell) break;
            cell->transform().SetLocalPosition(eng::Vec3{});
            cell->transform().SetLocalScale(eng::Vec3::One());
            cell->transform().SetLocalEulerAngles(eng::Vec3{});
            // Bound only on creation. Doing it for reused cells too would add the callback again
            // at every refresh.
            if (auto* b = cell->GetComponent<eng::ui::Button>())
                b->onClick.Add(eng::ui::Callback(this, &GameUIServerList::OnPageCell));
            if (at < list.size())
                list[at] = cell;
            else
                list.push_back(cell);
        }
        eng::GameObject* cell = list[at].Get();
        cell->SetActive(true);
        // Pages run backwards: with 3 pages the top cell gets p = 2 and reads 21 to 30, the bottom
        // one p = 0 and reads 1 to 10. The object's name carries p, and ButtonChooseLeft reads the
        // page back from it. The tens in the caption match the contents only while PageSize is 10.
        const int32_t p = pages - 1 - a;
        cell->SetName(std::to_string(p));
        if (eng::GameObject* label = cell->FindChild("Label"))
            if (auto* l = label->GetComponent<eng::ui::Label>())
                l->SetText(DevozazTools::GetLanguage(-40652, {std::to_string(10 * p + 1)}) + "-" +
                           DevozazTools::GetLanguage(-40652, {std::to_string(10 * p + 10)}));
    }
    // Cells left from a longer list are hidden, not destroyed, and serve again when the list
    // grows.
    for (size_t i = static_cast<size_t>(pages); i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    if (grid) grid->Reposition();
    // Selects the top cell, which is the last page. Without servers that cell is missing or
    // hidden, and page 0 then clears the server cells.
    if (!list.empty() && list[0] && list[0]->activeSelf())
        ButtonChooseLeft(list[0].Get());
    else
        RefreshRightList(0);

    GameUILogin* login = GameUILogin::instance();
    std::shared_ptr<LoginData> reply = login ? login->loginData : nullptr;
    // Stopped before a new one may start, otherwise each refresh would leave another loop writing
    // to the same label.
    StopRoutine("TimeCountDown");
    if (reply && reply->serverOpenTime != 0) {
        if (serverOpenTimeDesc) serverOpenTimeDesc->gameObject()->SetActive(true);
        StartRoutine(TimeCountDown(), "TimeCountDown");
    } else if (serverOpenTimeDesc) {
        serverOpenTimeDesc->gameObject()->SetActive(false);
    }
}

void GameUIServerList::RefreshRightList(int32_t page) {
    const int32_t n = static_cast<int32_t>(serverList.size());
    for (size_t i = 0; i < rightList.size(); ++i) {
        if (!rightList[i]) continue;
        // Turns a page and a cell into a server index. With a PageSize of 10, page 2 of 23 servers
        // gives cells 0 to 2 the indexes 20 to 22. From 23 on, the index is past the end, so Init
        // gets null and hides the cell.
        const int32_t k = PageSize * page + static_cast<int32_t>(i);
        rightList[i]->Init(k, k >= 0 && k < n ? serverList[static_cast<size_t>(k)] : nullptr);
    }
}

void GameUIServerList::Refresh() {
    if (left) {
        if (serverList.empty()) {
            left->Init(0, nullptr);
        } else {
            size_t pick = 0;
            // Walks from the end, testing i before lowering it, so the unsigned counter does not
            // wrap. For open, open, closed it picks index 1. If all are closed it falls back to
            // index 0.
            for (size_t i = serverList.size(); i-- > 0;) {
                if (serverList[i]->state != ServerData::StateClose || i == 0) {
                    pick = i;
                    break;
                }
            }
            // The mark is set on the shared record, not on a copy, so a page cell filled from it
            // later shows New as well.
            serverList[pick]->isNew = true;
            left->Init(static_cast<int32_t>(pick), serverList[pick]);
        }
    }
    if (!right) return;
    if (SaveManager::ContainString(GameUILogin::KeyLastServer)) {
        // The last server is stored as text, so ids are compared as text. If the stored id is not
        // in the current list, the loop finds nothing and the cell is hidden below.
        const std::string last = SaveManager::LoadString(GameUILogin::KeyLastServer);
        for (size_t i = 0; i < serverList.size(); ++i)
            if (std::to_string(serverList[i]->id) == last) {
                right->Init(static_cast<int32_t>(i), serverList[i]);
                return;
            }
    }
    right->Init(0, nullptr);
}

void GameUIServerList::ButtonChooseLeft(eng::GameObject* obj) {
    if (!obj) return;
    // A name that is not a number leaves the page as it is.
    if (std::optional<int32_t> page = eng::ParseInt(obj->name())) RefreshRightList(*page);
}

void GameUIServerList::ButtonChoose(One_ServerList* cell) {
    if (!cell) return;
    // Index and data are copied before the window closes, so the hand-over no longer depends on
    // the cell.
    const int32_t index = cell->index;
    std::shared_ptr<ServerData> data = cell->data;
    ButtonClose();
    if (GameUILogin* login = GameUILogin::instance())
        if (login->one) login->one->Init(index, data);
}

void GameUIServerList::OnPageCell() {
    if (eng::ui::Button* b = eng::ui::Button::current()) ButtonChooseLeft(b->gameObject());
}

void GameUIServerList::OnServerCell() {
    if (eng::ui::Button* b = eng::ui::Button::current()) ButtonChoose(b->gameObject()->GetComponent<One_ServerList>());
}

eng::Routine GameUIServerList::TimeCountDown() {
    for (;;) {
        // Fetched anew on each pass, so a newer login reply takes effect within a second, and the
        // routine ends once there is none.
        GameUILogin* login = GameUILogin::instance();
        std::shared_ptr<LoginData> d = login ? login->loginData : nullptr;
        if (!d) co_return;
        TimeManager* time = TimeManager::instance();
        std::string left = time ? time->GetTimeHHMMSS(d->serverOpenTime) : std::string();
        if (serverOpenTimeDesc)
            serverOpenTimeDesc->SetText(eng::Format(d->serverOpenCountDownDesc, d->serverOpenName, left));
        // Checked after the text is written, so the label also gets its update for the moment the
        // opening time is reached.
        if (TimeManager::GetEpochSyn() >= d->serverOpenTime) break;
        co_await eng::WaitSeconds(1.0f);
    }
    co_await eng::WaitSeconds(1.0f);
}

void GameUIServerList::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(20).Widget(1280, 720);
    // The list stands on a backdrop of its own, which hides the login window and takes its clicks.
    r.Child("Back").Sprite("panel_back").Size(1280, 720).Touchable();
    r.Child("ServerOpenTime").Pos(0, 300).Label("", 20).Active(false);
    // The page column starts below the top row, where the login window keeps its back button.
    r.Child("Pages").Pos(-480, 160).Grid(220, 64, 1, eng::ui::Arrangement::Vertical);
    eng::ui::Node servers = r.Child("Servers").Pos(120, 240);
    for (int i = 0; i < PageSize; ++i) {
        eng::ui::Node cell =
            servers.Child(std::to_string(i)).Pos(static_cast<float>((i % 2) * 380), static_cast<float>(-(i / 2) * 72));
        cell.Button();
        BuildServerCell(*cell.go());
    }
    for (const char* side : {"Left", "Right"}) {
        eng::ui::Node cell = r.Child(side).Pos(side[0] == 'L' ? -120.0f : 300.0f, 300);
        cell.Button();
        BuildServerCell(*cell.go());
    }
    r.Child("ButtonClose").Pos(560, 320).Sprite("btn_close").Size(64, 64).Button();

    auto* w = r.Add<GameUIServerList>();
    w->serverOpenTimeDesc = eng::ComponentAt<eng::ui::Label>(&root, "ServerOpenTime");
    w->grid = eng::ComponentAt<eng::ui::Grid>(&root, "Pages");
    for (int i = 0; i < PageSize; ++i) {
        eng::GameObject* cell = root.FindChild("Servers/" + std::to_string(i));
        // Added in index order, because RefreshRightList takes the position in rightList as the
        // offset within the page.
        w->rightList.push_back(eng::Ref<One_ServerList>(cell->GetComponent<One_ServerList>()));
        cell->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &GameUIServerList::OnServerCell));
    }
    w->left = eng::ComponentAt<One_ServerList>(&root, "Left");
    w->right = eng::ComponentAt<One_ServerList>(&root, "Right");
    for (const char* c : {"Left", "Right"})
        root.FindChild(c)->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &GameUIServerList::OnServerCell));
    root.FindChild("ButtonClose")->GetComponent<eng::ui::Button>()->onClick.Add(
        eng::ui::Callback(w, &GameUIServerList::ButtonClose));
    // Hidden only after the references and callbacks are in place, so the window stays out of
    // sight until ButtonOpen.
    root.SetActive(false);
}

void RegisterServerListTemplate() {
    eng::Templates::Register(GameUIServerList::TemplateName, &GameUIServerList::Build);
    // RefreshLeft relies on this shape: it binds the Button on the cell itself and writes the
    // caption to the child called Label.
    eng::ui::RegisterTemplate(PageCellTemplate, [](eng::ui::Node& cell) {
        cell.Sprite("server_page").Size(200, 56).Button();
        cell.Child("Label").Label("", 20);
    });
}

} // namespace Devozaz
