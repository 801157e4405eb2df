// The mail window over the cache: the sorted rows in a recycling list, the focused mail's detail
// with its attachment, the take, delete and take-all requests, and the layout.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/data/RewardData.h"
#include "src/items/ItemControl.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/MailPanel.h"

namespace Devozaz {
namespace {

// A null object is ignored, so callers can pass the result of a FindChild or a Ref lookup straight
// in.
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Each missing link in the chain (parent, child or label component) ends the call quietly. A path
// may step down through children, as "Panel/Text" does for the plain detail form.
void SetLabel(eng::GameObject* parent, std::string_view path, const std::string& text) {
    eng::GameObject* o = parent ? parent->FindChild(path) : nullptr;
    if (auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

// Removes the reply's handler and applies its items.
void TakeItems(void (MailPanel::*handler)(const eng::Objs&), MailPanel* w) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // The handler is identified by this window and the method, so the pair must match the one
    // given to Send. Both take requests answer with SM_ITEM_RESULT, and one left registered would
    // also run on the other's reply.
    net->RemoveEvent(MailPanel::SM_ITEM_RESULT, eng::Handler(w, handler));
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
}

// A row click focuses the mail the row is named by.
class MailRowClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        MailPanel* w = MailPanel::instance();
        if (name != "OnClick" || !w) return;
        try {
            // RefreshOneMail writes the mail id into the row's name, and this reads it back.
            // std::stoi throws when the name does not begin with a number or the number overflows,
            // which is how a row that was never filled ends up in the warning.
            w->FocusOne(std::stoi(gameObject()->name()));
        } catch (const std::exception&) {
            eng::Log::Warning("a mail row without a mail id was clicked: " + gameObject()->name());
        }
    }
};

} // namespace

// Turns the plain grid into a recycling list whose rows are filled through OnWrapUpdated. The
// callback holds a Ref instead of a bare this, so a call that comes after the window is gone finds
// null and does nothing.
void MailPanel::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
    eng::GameObject* rows = mailList.Get();
    if (auto* layout = rows ? rows->GetComponent<eng::ui::Grid>() : nullptr)
        wrapContent = eng::Ref<eng::ui::WrapContent>(DevozazToolsUi::UpGradeGridToWrapContent(
            layout, [self = eng::Ref<MailPanel>(this)](eng::GameObject* row, int wrap, int real) {
                if (MailPanel* w = self.Get()) w->OnWrapUpdated(row, wrap, real);
            }));
}

void MailPanel::Start() { ButtonClose(); }

bool MailPanel::IsShow() {
    MailPanel* w = instance();
    return w && w->gameObject() && w->gameObject()->activeSelf();
}

// Three cases: with newEmail set the mails are requested again and the window opens without
// rebuilding rows here; with only cached mails it opens and rebuilds from the cache; with an empty
// cache it stays closed and a message is shown instead.
void MailPanel::ButtonOpen() {
    MailPanel* w = instance();
    if (!w) {
        eng::Log::Warning("no mail window to open");
        return;
    }
    if (newEmail) {
        GetMail(false);
        w->Open();
    } else if (!allMail.empty()) {
        w->Open();
        w->RefreshMailList();
    } else {
        DevozazTools::ShowHead(-40960, false);
    }
}

void MailPanel::Open() {
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    window::Xuhua(false);
    RootShow(true);
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

// Reverses the Xuhua and RootShow calls of Open. Besides the close button it is called by Start,
// so the window begins hidden, and by RefreshMailList once the last mail is gone.
void MailPanel::ButtonClose() {
    window::Xuhua(true);
    RootShow(false);
}

// Reduces the list to its first row. That row must survive, because RefreshMailList adds rows only
// when there is already one child to start from.
void MailPanel::ClearData() {
    eng::GameObject* rows = mailList.Get();
    if (!rows) return;
    // The marker stays with the first row, which is kept.
    if (focus && rows->ChildCount() > 0) focus->SetParent(rows->GetChild(0)->Self(), false);
    // Runs from the last child down to index 1, since DestroyImmediate removes the child at once
    // and a forward loop would skip its neighbour.
    for (int i = rows->ChildCount() - 1; i >= 1; --i) eng::Object::DestroyImmediate(rows->GetChild(i)->Self());
    focusList = {};
}

// Unread mails come first, and within each group the higher id comes first. With 3 and 9 read, 4
// and 5 unread, the result is 5, 4, 9, 3. Ids are map keys and so never equal, which gives one
// definite order.
std::vector<int32_t> MailPanel::SortMailList() {
    std::vector<int32_t> ids;
    ids.reserve(allMail.size());
    for (const auto& [fid, mail] : allMail) ids.push_back(fid);
    std::sort(ids.begin(), ids.end(), [](int32_t a, int32_t b) {
        const bool ra = allMail.at(a).read, rb = allMail.at(b).read;
        if (ra != rb) return !ra;
        return a > b;
    });
    return ids;
}

// Rebuilds everything shown from allMail: the order, the focus, the number of row objects, the
// detail and the take-all button. It is run after each removal, and an empty cache closes the
// window before any step that needs a first mail.
void MailPanel::RefreshMailList() {
    RefreshRed();
    if (allMail.empty()) {
        ButtonClose();
        return;
    }
    eng::GameObject* rows = mailList.Get();
    eng::ui::WrapContent* wrap = wrapContent.Get();
    // The index is inclusive and counts from zero, so 12 mails give 11.
    if (wrap) wrap->maxIndex = static_cast<int>(allMail.size()) - 1;
    // The recycling list alone places the rows.
    if (auto* layout = rows ? rows->GetComponent<eng::ui::Grid>() : nullptr) layout->SetEnabled(false);
    // OnWrapUpdated translates list positions into mail ids through fids, so it has to be current
    // before the scroll is reset below.
    fids = SortMailList();
    // A focusID of 0 means no mail is chosen. That, or an id no longer in the cache, falls back to
    // the first sorted mail; front() is valid because the empty cache returned above.
    if (focusID == 0 || std::find(fids.begin(), fids.end(), focusID) == fids.end()) focusID = fids.front();
    if (rows && rows->ChildCount() > 0) {
        // Only as many row objects as the recycling list uses are needed: with 40 mails and an
        // item count of 8 it is 8, with 3 mails it is 3. Without the recycling list each mail
        // needs a row of its own.
        const int need = std::min(static_cast<int>(fids.size()), wrap ? wrap->GetItemCount() : static_cast<int>(fids.size()));
        const eng::GameObject* first = rows->GetChild(0);
        // Existing rows are reused and only the shortfall is created. The name given here is
        // provisional and becomes the mail id once RefreshOneMail fills the row.
        for (int i = rows->ChildCount(); i < need; ++i) {
            eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(RowTemplate, rows->Self());
            if (!copy) break;
            copy->SetName(first->name() + "+" + std::to_string(i));
            copy->transform().SetLocalScale(eng::Vec3::One());
        }
        // Rows left over from a longer list are hidden, not destroyed, so they can serve again.
        for (int i = 0; i < rows->ChildCount(); ++i) Show(rows->GetChild(i), i < need);
    }
    // The detail goes before the scroll reset because it may mark the focused mail read, and rows
    // filled afterwards then show it so. The order in fids was fixed earlier, so that mail keeps
    // its place among the unread until the next refresh.
    RefreshMailDetail();
    if (wrap) wrap->ResetScroll();
    bool anyReward = false;
    for (const auto& [fid, mail] : allMail) anyReward = anyReward || static_cast<bool>(mail.reward);
    if (auto* b = getAll ? getAll->GetComponent<eng::ui::Button>() : nullptr) b->SetIsEnabled(anyReward);
}

// Fills a recycled row for list position realIndex. A position outside fids hides the row; an id
// that has left the cache since the last sort passes a null mail, which leaves the row as it was.
void MailPanel::OnWrapUpdated(eng::GameObject* row, int32_t, int32_t realIndex) {
    if (!row) return;
    if (realIndex < 0 || static_cast<size_t>(realIndex) >= fids.size()) {
        row->SetActive(false);
        return;
    }
    auto it = allMail.find(fids[static_cast<size_t>(realIndex)]);
    RefreshOneMail(row, it == allMail.end() ? nullptr : &it->second);
}

void MailPanel::RefreshOneMail(eng::GameObject* row, const MailData* mail) {
    if (!row || !mail) return;
    row->SetActive(true);
    // The name is the link back to the mail: MailRowClick parses it, and RefreshMailDetail
    // searches for the row by it.
    row->SetName(std::to_string(mail->fid));
    SetLabel(row, "name", mail->title);
    SetLabel(row, "time", mail->time);
    const bool has = static_cast<bool>(mail->reward);
    // Of these four icons exactly one is on, picked by read state and reward. An unread mail with
    // a reward shows noRead2, together with the back2 background.
    Show(row->FindChild("read"), mail->read && !has);
    Show(row->FindChild("noRead"), !mail->read && !has);
    Show(row->FindChild("read2"), mail->read && has);
    Show(row->FindChild("noRead2"), !mail->read && has);
    Show(row->FindChild("back1"), mail->read);
    Show(row->FindChild("back2"), !mail->read);
    // Rows change mails while scrolling, so the marker is attached again whenever the focused mail
    // is put into a row.
    if (mail->fid == focusID) {
        if (focus) focus->SetParent(row->Self(), false);
        focusList = row->Self();
    }
}

void MailPanel::FocusOne(int32_t fid) {
    focusID = fid;
    RefreshMailDetail();
}

// Shows the focused mail and marks it read on first view. An id that is not in the cache changes
// nothing, so the previous detail stays.
void MailPanel::RefreshMailDetail() {
    auto it = allMail.find(focusID);
    if (it == allMail.end()) return;
    MailData& mail = it->second;
    eng::GameObject* rows = mailList.Get();
    // This is null when no row currently carries the focused mail, for example when it is scrolled
    // out of view. The detail is still filled, and RefreshOneMail accepts the null row below.
    eng::GameObject* row = rows ? rows->FindChild(std::to_string(focusID)) : nullptr;
    if (row && focus) {
        focus->SetParent(row->Self(), false);
        focusList = row->Self();
    }
    if (auto* l = detailName ? detailName->GetComponent<eng::ui::Label>() : nullptr) l->SetText(mail.title);
    const bool has = static_cast<bool>(mail.reward);
    Show(form1.Get(), has);
    Show(form2.Get(), !has);
    if (has) {
        SetLabel(form1.Get(), "Text", mail.content);
        std::vector<One_Item*> cells;
        for (eng::Ref<One_Item>& c : items) cells.push_back(c.Get());
        mail.reward->SetRewardItem<One_Item>(true, cells);
        // Counted only after SetRewardItem has filled the cells, since the count relies on which
        // of them are active then.
        int visible = 0;
        for (One_Item* c : cells) visible += c && c->gameObject()->activeSelf() ? 1 : 0;
        if (itemGrid) {
            // The spacing narrows as more cells are visible: 2 cells give 160, 5 cells give 100.
            itemGrid->cellWidth = static_cast<float>(200 - 20 * visible);
            itemGrid->Reposition();
        }
    } else {
        SetLabel(form2.Get(), "Panel/Text", mail.content);
        if (eng::GameObject* panel = form2 ? form2->FindChild("Panel") : nullptr) {
            // Puts the text panel back to the position and clip offset it starts with, so a new
            // mail does not open at the scroll position of the last one. The position repeats the
            // one in Build, and the two must change together.
            panel->transform().SetLocalPosition(eng::Vec3{0, 15, 0});
            if (auto* p = panel->GetComponent<eng::ui::Panel>()) p->SetClipOffset({0, 0});
        }
    }
    if (!mail.read) {
        // The flag is set before the row and the red mark are refreshed, because both are drawn
        // from it. It also keeps the read message from being sent again when the same mail is
        // focused later.
        mail.read = true;
        SendPackage p(CM_EMAIL_READ);
        p.addInt(mail.fid);
        p.Send();
        RefreshOneMail(row, &mail);
        RefreshRed();
    }
}

// One button serves both actions: a mail with a reward is taken, one without is deleted. The
// analytics event is counted on every press, even if no mail is focused.
void MailPanel::GetMailReward() {
    SaveManager::AnalyticsDayEvent("receiveMail");
    auto it = allMail.find(focusID);
    if (it == allMail.end()) return;
    if (it->second.reward) {
        SendPackage p(CM_EMAIL_ITEM);
        p.addInt(focusID);
        p.Send(SM_ITEM_RESULT, eng::Handler(this, &MailPanel::GetReward), true);
    } else {
        SendPackage p(CM_EMAIL_DELETE);
        p.addInt(focusID);
        p.Send(NetData::SM_RIGHT, eng::Handler(this, &MailPanel::DeleteMail), true);
    }
}

void MailPanel::GetAllMailReward() {
    SendPackage p(CM_EMAIL_ITEM);
    // Zero goes where GetMailReward sends a mail id, and the reply handler treats it as covering
    // all mails with a reward.
    p.addInt(0);
    p.Send(SM_ITEM_RESULT, eng::Handler(this, &MailPanel::GetRewardAll), true);
}

// Clearing focusID makes RefreshMailList choose the first remaining mail. An fid that is not in
// the cache erases nothing.
void MailPanel::Drop(int32_t fid) {
    allMail.erase(fid);
    focusID = 0;
    RefreshMailList();
}

void MailPanel::GetReward(const eng::Objs&) {
    TakeItems(&MailPanel::GetReward, this);
    Drop(focusID);
}

// Mails without a reward stay in the cache. focusID is left alone, since RefreshMailList picks a
// new one if its mail was among those erased.
void MailPanel::GetRewardAll(const eng::Objs&) {
    TakeItems(&MailPanel::GetRewardAll, this);
    std::erase_if(allMail, [](const auto& entry) { return static_cast<bool>(entry.second.reward); });
    RefreshMailList();
}

void MailPanel::DeleteMail(const eng::Objs&) {
    // SM_RIGHT also answers other requests, such as those of the friend rows, so a handler left
    // registered would drop a mail on an unrelated confirmation.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(NetData::SM_RIGHT, eng::Handler(this, &MailPanel::DeleteMail));
    Drop(focusID);
}

// ---- layout

namespace {

using Node = eng::ui::Node;

eng::GameObject* Text(Node parent, const char* name, float x, float y, int size, int width, int height = 30) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(width, height);
    return n.go();
}

// The child names here are the ones RefreshOneMail looks up. Renaming one would leave its text or
// icon unset without an error.
void BuildRow(eng::GameObject& o) {
    Node row(&o);
    row.Widget(360, 90).Touchable().Add<MailRowClick>();
    row.Child("back1").Sprite("box_back").Size(360, 90);
    row.Child("back2").Sprite("box_back").Size(360, 90);
    // The two arrays run in parallel, so entry i of one belongs to entry i of the other.
    const char* marks[] = {"read", "noRead", "read2", "noRead2"};
    const char* sprites[] = {"mail_read", "mail_unread", "mail_read_item", "mail_unread_item"};
    for (int i = 0; i < 4; ++i) row.Child(marks[i]).Pos(-140, 0).Sprite(sprites[i]).Size(56, 56).Active(false);
    Text(row, "name", 30, 14, 20, 240);
    Text(row, "time", 30, -20, 16, 240);
}

} // namespace

void MailPanel::Build(eng::GameObject& root) {
    Node r(&root);
    // The root stays inactive until the tree is complete and the fields are assigned, because
    // Awake reads mailList, which is set only further down.
    r.Active(false);
    r.Panel(75).Widget(1280, 720);
    auto* w = r.Add<MailPanel>();
    Node window = r.Child("EmailWindow");
    window.Sprite("box_back").Size(1000, 620).Touchable();
    window.Child("Title").Pos(0, 280).Label("Mail", 30).Outline();
    Node view = window.Child("List");
    view.Pos(-290, -20).Panel(76).Clip({0, 0}, {380, 500});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    Node rows = view.Child("Grid");
    rows.Pos(0, 200).Grid(360, 96, 0, eng::ui::Arrangement::Vertical);
    // This one row is the seed from which RefreshMailList grows the list, and it carries the focus
    // marker at first.
    eng::Ref<eng::GameObject> first = eng::Templates::Instantiate(RowTemplate, rows.ref());
    w->mailList = rows.ref();
    if (first) w->focus = Node(first.Get()).Child("Focus").Sprite("cell_focus").Size(370, 96).ref();
    Node detail = window.Child("Detail");
    detail.Pos(200, 0);
    w->detailName = detail.Child("name").Pos(0, 220).Label("", 24).Size(520, 34).Outline().ref();
    Node form1 = detail.Child("form1");
    Text(form1, "Text", 0, 80, 20, 520, 200);
    Node cells = form1.Child("Items");
    cells.Pos(-200, -100).Grid(100, 100);
    // The cells are stored in index order, the same order in which RefreshMailDetail hands them to
    // SetRewardItem.
    for (int i = 0; i < ItemCells; ++i) w->items.emplace_back(cells.Child(std::to_string(i)).Add<One_Item>());
    w->itemGrid = eng::Ref<eng::ui::Grid>(cells.Get<eng::ui::Grid>());
    w->form1 = form1.ref();
    Node form2 = detail.Child("form2");
    Node panel = form2.Child("Panel");
    panel.Pos(0, 15).Panel(77).Clip({0, 0}, {520, 300});
    Text(panel, "Text", 0, 60, 20, 500, 280);
    form2.Active(false);
    w->form2 = form2.ref();
    Node action = detail.Child("ButtonGet");
    action.Pos(0, -230).Sprite("btn").Size(260, 60).Button(eng::ui::Callback(w, &MailPanel::GetMailReward));
    action.Child("Label").Label("Take / Delete", 20).Outline();
    Node all = window.Child("Get");
    all.Pos(-290, -290).Sprite("btn").Size(200, 56).Button(eng::ui::Callback(w, &MailPanel::GetAllMailReward));
    all.Child("Label").Label("Take all", 20).Outline();
    w->getAll = all.ref();
    Node close = window.Child("ButtonClose");
    close.Pos(470, 280).Sprite("btn").Size(56, 56).Button(eng::ui::Callback(w, &MailPanel::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

// Each name is registered only if absent, so calling this again changes nothing. Build
// instantiates the row template, so both must be registered before a window is created.
void MailPanel::RegisterTemplate() {
    if (!eng::Templates::Has(RowTemplate)) eng::Templates::Register(RowTemplate, &BuildRow);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MailPanel::Build);
}

} // namespace Devozaz
