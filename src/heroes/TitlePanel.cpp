/*
 * Runs the title window from the server's list to the worn title. Opening only sends a request;
 * the reply replaces the player's held titles, shows the window and fills the cells. Each cell is
 * named by its title id, and that name links a tap, the focus marker and the worn marker back to
 * the title. Wearing and taking off both note the wanted result in nowUse and change the player
 * only when the acknowledgement comes. Refresh rebuilds the cells and ends in RefreshInfo, which
 * can also run alone when just the focus moves.
 */
#include "src/heroes/TitlePanel.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/PetPanelParts.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// A title without a row or an icon gives an empty name and no failure.
std::string TitleIcon(int32_t title) { return std::string(XmlManager::GetValue(XmlType::titleTemplate, title, "icon", false).value_or("")); }

// The title's icon at the sprite's own size, scaled by s.
void SetIcon(eng::GameObject* root, const char* path, const std::string& icon, float s) {
    // A missing root, child or sprite makes the call do nothing, so callers need not check the
    // layout first.
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    auto* sprite = o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
    if (!sprite) return;
    sprite->SetSpriteName(icon);
    // The size is taken from the sprite now set, so this has to follow SetSpriteName; the other
    // way round the new icon would get the old one's size.
    sprite->MakePixelPerfect();
    o->transform().SetLocalScale({s, s, 1});
}

} // namespace

// The window begins hidden, and in this code InitData is the one place that shows it.
void TitlePanel::Start() { ButtonClose(); }

void TitlePanel::ButtonOpen() {
    TitlePanel* w = instance();
    if (!w) {
        eng::Log::Warning("no title window to open");
        return;
    }
    SendPackage p(CM_TITLE_LIST);
    p.Send(SM_TITLE_LIST, eng::Handler(w, &TitlePanel::InitData), true);
    // The title mark is cleared as soon as the request is sent, without waiting for the list.
    GameUIHero::RefreshTitleRed(false);
}

void TitlePanel::ButtonClose() { RootShow(false); }

void TitlePanel::InitData(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = NetData::playerData.get();
    if (!net || !player) return;
    // The handler is taken off with the same object and method it was added with. Left in place,
    // it would run again on a later list, and each opening adds it anew.
    net->RemoveEvent(SM_TITLE_LIST, eng::Handler(this, &TitlePanel::InitData));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // An entry is two ints, 8 bytes, so a count of 5 needs 40 bytes in the body. The check comes
    // before anything of the player's is touched.
    const int32_t n = rp->CheckCount(rp->getByte(), 8);
    std::vector<std::pair<int32_t, int32_t>> held(static_cast<size_t>(n));
    // The entries are read into a local list first and copied to the player only after the last
    // one, so a read that fails midway leaves hasTitle as it was.
    for (auto& [id, value] : held) {
        id = rp->getInt();
        value = rp->getInt();
    }
    player->hasTitle.clear();
    for (const auto& [id, value] : held) player->hasTitle.Set(id, value);
    RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
    Refresh();
}

void TitlePanel::Refresh() {
    const PlayerData* player = NetData::playerData.get();
    const Table* titles = XmlManager::GetTable(XmlType::titleTemplate);
    if (!player || !titles || !grid) return;
    // The number of cells comes from the table, not from the held titles.
    ShowCells(grid.Get(), CellTemplate, static_cast<int32_t>(titles->size()));
    int32_t i = 0;
    auto fill = [&](int32_t id, bool back) {
        // Stops when the cells run out. A held title that the table lacks takes a cell too: with
        // ten titles in the table and one such extra, eleven fills would meet ten cells.
        if (i >= grid->ChildCount()) return;
        eng::GameObject* cell = grid->GetChild(i++);
        cell->SetName(std::to_string(id));
        SetIcon(cell, "Icon", TitleIcon(id), 0.8f);
        pets::Show(cell, "Back", back);
    };
    // A held title stays darkened while its value is under 100: 99 keeps the cover, 100 removes
    // it. Titles not held, filled next, are darkened regardless.
    for (const auto& [id, value] : player->hasTitle) fill(id, value < 100);
    for (const auto& [id, row] : *titles)
        if (!player->hasTitle.Find(id)) fill(id, true);
    // Zero means nothing is focused yet, so the first cell is taken, which is a held title if
    // there is one. Later refreshes keep the player's choice.
    if (nowFocus == 0 && grid->ChildCount() > 0) nowFocus = pets::ParseId(grid->GetChild(0)->name()).value_or(0);
    RefreshInfo();
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void TitlePanel::RefreshInfo() {
    const PlayerData* player = NetData::playerData.get();
    if (!player || !grid) return;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::titleTemplate, nowFocus, false);
    auto into = [](const eng::Ref<eng::GameObject>& marker, eng::GameObject* cell, eng::Vec3 at) {
        // When no cell carries the id, the marker stays where it was.
        if (!marker || !cell) return;
        marker->SetParent(cell);
        // Position and scale are local, so they are set after the new parent is in place; as a
        // child of the cell the marker then moves along with it.
        marker->transform().SetLocalPosition(at);
        marker->transform().SetLocalScale(eng::Vec3::One());
    };
    into(focus, grid->FindChild(std::to_string(nowFocus)), {});
    if (use) use->SetActive(player->title != 0);
    if (player->title != 0) into(use, grid->FindChild(std::to_string(player->title)), {-87, 11, 0});
    eng::GameObject* self = gameObject();
    const int32_t* held = player->hasTitle.Find(nowFocus);
    // Just one of the two buttons shows: wear for a title that is not the worn one, take off for
    // the worn one. Wear is shown but disabled when the title is not held.
    pets::Show(self, "Button1", nowFocus != player->title);
    pets::Show(self, "Button2", nowFocus == player->title);
    pets::Enable(self, "Button1", held != nullptr);
    SetIcon(self, "Icon", TableRead::TextOr(row, "icon"), 1.0f);
    pets::SetText(self, "About", DevozazTools::GetLanguage(TableRead::IntOr(row, "info_i18n", 0)));
    const int32_t skill = TableRead::IntOr(row, "triggerSkillId", 0);
    const std::optional<Row> skillRow = XmlManager::GetRow(XmlType::skillTriggerTemplate, skill, false);
    pets::SetSprite(self, "SkillIcon", TableRead::TextOr(skillRow, "icon"));
    pets::SetText(self, "SkillName", DevozazTools::GetLanguage(TableRead::IntOr(skillRow, "name_i18n", 0)));
    pets::SetText(self, "SkillAbout", DevozazTools::ChangeSkillAbout(skill, 1, player->name));
    // The text takes the held value as its argument, or 0 when the title is not held.
    pets::SetText(self, "Pre", DevozazTools::GetLanguage(-40630, {held ? *held : 0}));
}

void TitlePanel::FocusIt(eng::GameObject* cell) {
    if (!cell) return;
    // A name that does not parse as an id keeps the present focus.
    nowFocus = pets::ParseId(cell->name()).value_or(nowFocus);
    RefreshInfo();
}

void TitlePanel::EquipTitle() {
    // Noted before sending because SetTitle does not read the title from the reply.
    nowUse = nowFocus;
    SendPackage p(CM_TITLE_SELECT);
    p.addInt(nowFocus);
    p.Send(SM_ACK, eng::Handler(this, &TitlePanel::SetTitle), true);
}

// Sends the same message as EquipTitle, with the focused title, which is the worn one whenever
// this button shows. Only the zero in nowUse makes the reply count as a removal.
void TitlePanel::CanelTitle() {
    nowUse = 0;
    SendPackage p(CM_TITLE_SELECT);
    p.addInt(nowFocus);
    p.Send(SM_ACK, eng::Handler(this, &TitlePanel::SetTitle), true);
}

void TitlePanel::SetTitle(const eng::Objs&) {
    // Removed first, or the handler would run again on the next SM_ACK and apply nowUse once more.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &TitlePanel::SetTitle));
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    player->title = nowUse;
    Refresh();
    // The name plate follows only where the player's city model stands (not in a battle).
    eng::GameObject* model = player->mod.Get();
    eng::GameObject* holder = model ? model->parent() : nullptr;
    if (!holder) return;
    eng::GameObject* life = holder->FindChild("life");
    // The arguments go by position and exact type, since a std::any gives its value back only as
    // the type it was made with; hence int32_t{0} and a std::string for the icon. The icon is
    // empty when no title is worn.
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(UIManager::MessageInfo::ShowName, {std::any(life ? life->Self() : eng::Ref<eng::GameObject>()), std::any(player->name),
                                                       std::any(int32_t{0}), std::any(player->title != 0 ? TitleIcon(player->title) : std::string())});
}

} // namespace Devozaz
