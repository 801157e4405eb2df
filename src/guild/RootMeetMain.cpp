/*
 * Runs the guild hall: its characters, the panels they open, the guild's notice texts and the red
 * points. Opening shows the window, loads the picture and the models, serves a pending jump and
 * asks the server for fresh state; closing releases the models, so the next opening builds them
 * again. A click on a character hides the hall's own parts and opens a panel, and Back undoes
 * that. The guild data is read anew from the player's record at each use and may be absent. Red
 * points are computed in one pass that also feeds the main screen while the hall is closed.
 */
#include "src/guild/RootMeetMain.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "engine/util/Text.h"
#include "src/app/AniManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleManager.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/Assistant.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/MeetTask.h"
#include "src/guild/Pray.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/shop/MainStore.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIShip.h"
#include "src/world/GuildSmallCity.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }

// Null before the player is loaded as well as without guild data, so callers need one test for
// both.
MeetData* Meet() {
    PlayerData* p = Player();
    return p && p->meetData ? p->meetData.get() : nullptr;
}

// Touches the object only when its state differs, so repeated refreshes do not toggle it
// needlessly.
void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

void ShownChild(eng::GameObject* parent, std::string_view path, bool on) {
    if (eng::GameObject* c = parent ? parent->FindChild(path) : nullptr) c->SetActive(on);
}

eng::ui::Label* LabelOf(eng::GameObject* parent, std::string_view path) {
    eng::GameObject* c = parent ? parent->FindChild(path) : nullptr;
    return c ? c->GetComponent<eng::ui::Label>() : nullptr;
}

// The post may raise buildings and the funds cover one that may still rise: the main building
// below its highest level, the shop or the task hall below both the main building and theirs.
bool BuildingToRaise(const MeetData& meet) {
    if (!GameUIGrp_Meet::GetCanLevelUpBuilding()) return false;
    const int32_t funds = DevozazTools::GetRes(ResType::MeetZiJin);
    const int32_t top = MeetManager::MaxLevel();
    // With the main building at 3 and the shop at 3, the shop does not count however large the
    // funds are; it does once the main building reaches 4. The price is looked up only after the
    // level tests pass.
    auto covered = [&](int32_t type) { return funds >= MeetManager::LevelUpPay(type); };
    return (meet.meetBuildLevel < top && covered(MeetManager::MEET_TYPE_BUILDING)) ||
           (meet.shopBuildLevel < meet.meetBuildLevel && meet.shopBuildLevel < top && covered(MeetManager::MEET_TYPE_SHOP)) ||
           (meet.taskBuildLevel < meet.meetBuildLevel && meet.taskBuildLevel < top && covered(MeetManager::MEET_TYPE_TASK));
}

bool ShopUnseen(const PlayerData& p) {
    // Compares the day kept at the last visit with today: a visit on the 14th silences the dot for
    // that day, and on the 15th it is back.
    return SaveManager::LoadInt(RootMeetMain::ShopSeenKey(p.id)) != eng::WallClock::LocalDayOfMonth();
}

} // namespace

// ---- the characters

MeetNpc::MeetNpc(int32_t id, eng::GameObject* slot) : npcId(id), container(slot ? slot->Self() : eng::Ref<eng::GameObject>()) {
    const std::optional<Row> row = XmlManager::GetRow(XmlType::NPCTemplate, id, true);
    showName = DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0));
    modelName = TableRead::TextOr(row, "prefab");
}

void MeetNpc::DownLoad() {
    // A character without a prefab gets a bare object, so its slot is still labelled and mod is
    // set. No download reference is taken for it.
    if (modelName.empty()) {
        PlaceModel(eng::GameObject::Create(std::to_string(npcId)));
        return;
    }
    DownloadManager* loader = DownloadManager::existing();
    if (!loader) return;
    // The callback captures copies and not this, because closing the hall destroys the list, and
    // this object with it, while a load may still be running.
    eng::Ref<eng::GameObject> slot = container;
    const int32_t id = npcId;
    const std::string name = modelName;
    loader->AddDown(name, [slot, id, name](const std::any&) {
        // The record is looked up again when the load ends. If the hall was closed meanwhile,
        // nothing is placed and no reference is taken.
        RootMeetMain* hall = RootMeetMain::instance();
        if (!hall || !hall->_npcInfoList || !slot) return;
        for (MeetNpc& npc : *hall->_npcInfoList)
            if (npc.npcId == id && npc.container == slot && !npc.mod) {
                // Taken only for a model that is really placed, and given back in Clear. The test
                // for an empty mod above keeps a second answer from placing a second model and
                // counting twice.
                if (DownloadManager* l = DownloadManager::existing()) l->AddRef(name);
                npc.PlaceModel(eng::Templates::Has(name) ? eng::Templates::Instantiate(name, slot)
                                                         : eng::GameObject::Create(name, slot));
            }
    });
}

void MeetNpc::PlaceModel(eng::Ref<eng::GameObject> model) {
    if (!model || !container) return;
    // Named by the character's id, as the slot is, which is the form OnClickNpc reads its id from.
    model->SetName(std::to_string(npcId));
    model->SetLayer(GameData::LAYER_UI);
    model->SetParent(container, false);
    // Position, scale and turn are reset after the parent is set, so the model stands at the
    // slot's origin whatever its prefab carried.
    model->transform().SetLocalPosition({});
    model->transform().SetLocalScale({1, 1, 1});
    model->transform().SetLocalEulerAngles({0, 180, 0});
    model->SetActive(true);
    // From here on the character counts as loaded: DownLoad's callback passes it over and Clear
    // has something to release.
    mod = model;
    if (auto* ani = model->GetComponent<eng::Animator>()) ani->SetLayerWeight(1, 1);
    if (eng::ui::Label* l = LabelOf(container.Get(), "Label")) l->SetText(showName);
}

void MeetNpc::Clear() {
    // No model means no reference was taken, so there is nothing to give back. This also makes a
    // second call harmless.
    if (!mod) return;
    eng::Object::Destroy(mod.Get());
    mod = {};
    if (!modelName.empty())
        if (DownloadManager* loader = DownloadManager::existing()) loader->RemoveRef(modelName);
}

// The names are the slots' labels; the hall hangs no floating name plates.
void MeetNpc::ShowName() { ShownChild(container.Get(), "Label", true); }
void MeetNpc::HideName() { ShownChild(container.Get(), "Label", false); }

// ---- the window

void RootMeetMain::Awake() { StaticWindow::Awake(); }

// The window starts closed and shows only through ButtonOpen.
void RootMeetMain::Start() { ButtonClose(); }

bool RootMeetMain::IsShow() {
    RootMeetMain* w = instance();
    return w && w->gameObject()->activeSelf();
}

void RootMeetMain::ButtonOpen() {
    RootMeetMain* w = instance();
    if (!w) return;
    // Must come before RefreshRed below, which updates the hall's dots only while the window is
    // active.
    w->RootShow(true);
    w->CameraToggle(false);
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<RootMeetMain> self(w);
        // The picture arrives later, so the callback holds a reference and drops the result if the
        // window is gone.
        loader->AddDown(BACK, [self](const std::any& obj) {
            if (RootMeetMain* h = self.Get()) h->BackReady(obj);
        });
    }
    if (w->meetPet) w->meetPet->gameObject()->SetActive(false);
    if (!w->_npcInfoList) w->BuildCharacters();
    UpdateView();
    // The hall opens on the first tab. The handler is called directly after it, so isPlacard and
    // the text box follow even if the toggle was already on.
    if (!w->toggleList.empty() && w->toggleList[0]) w->toggleList[0]->Set(true, false);
    w->OnToggleClickHandle();
    MeetPet::GetInfo({});
    // Before the test for open windows, as a jump may itself open the pet panel or the sea map,
    // and the characters must then stay hidden.
    w->ApplyJumps();
    if (w->AnyWindowOpen())
        w->HideExcept(0);
    else
        w->ShowAllNpc();
    // Set before the request goes out, so that it is in place when the reply is handled.
    MeetManager::taskType = MeetIni::TaskType::InitData;
    SendPackage(SM_SEND_14030_PROTOCOL).Send(SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack), true);
    Shown(w->guildArena, XmlManager::GetRow(XmlType::duplicateTypeTemplate, ArenaRow, false).has_value());
    RefreshRed();
    GuildSmallCity::IfStartFight();
    Shown(w->gyEffect, GuildSmallCity::iFighting);
}

void RootMeetMain::BackReady(const std::any& obj) {
    // Fails both for another type in the any and for a null texture. The picture in place is then
    // kept and a warning logged.
    const auto* texture = std::any_cast<std::shared_ptr<eng::Texture2D>>(&obj);
    if (!texture || !*texture) {
        eng::Log::Warning(std::string("the guild hall's picture ") + BACK + " did not load");
        return;
    }
    if (eng::GameObject* t = gameObject()->FindChild("Texture"))
        if (auto* tex = t->GetComponent<eng::ui::Texture>()) tex->SetMainTexture(*texture);
}

void RootMeetMain::BuildCharacters() {
    _npcInfoList = std::make_unique<std::vector<MeetNpc>>();
    for (int i = 0; Npc && i < Npc->ChildCount() && i < NpcCount; ++i) {
        eng::GameObject* slot = Npc->GetChild(i);
        // The slot's name is the character's id. A name that is not a number gives 0.
        _npcInfoList->emplace_back(eng::ParseInt(slot->name()).value_or(0), slot);
    }
    // A second pass on purpose: a load that answers at once searches this list, and adding further
    // records could move those already in it.
    for (MeetNpc& npc : *_npcInfoList) npc.DownLoad();
}

// The first set flag only, cleared: after a pet fight the pet panel with its reward first, the
// sea map for an island quest, the ship lane for a ship quest.
void RootMeetMain::ApplyJumps() {
    // Only the flag served is cleared. With PetFight and SeaMove both set, this opening shows the
    // pet and a later one the ship lane.
    if (MeetManager::PetFight) {
        MeetManager::PetFight = false;
        // The exchange empties petReward, so the same reward is not displayed again at the next
        // jump.
        if (std::shared_ptr<RewardData> reward = std::exchange(MeetPet::petReward, nullptr)) MessageJumpPanel::ShowAward(reward, false);
        if (meetPet) meetPet->Open();
    } else if (MeetManager::IslandFight) {
        MeetManager::IslandFight = false;
        GameUIIsland::ButtonOpen();
    } else if (MeetManager::SeaMove) {
        MeetManager::SeaMove = false;
        GameUIShip::ButtonOpen();
    }
}

void RootMeetMain::ButtonClose() {
    // The picture is dropped at each close, and ButtonOpen asks for it again.
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    RootShow(false);
    CameraToggle(true);
    if (_npcInfoList)
        for (MeetNpc& npc : *_npcInfoList) npc.Clear();
    // Goes after the loop, since Clear needs the records to destroy the models and return their
    // references. The empty pointer tells ButtonOpen to build the characters anew and tells late
    // downloads to stop.
    _npcInfoList.reset();
}

void RootMeetMain::onBackHandle() {
    if (RootMeetMain* w = instance()) w->ButtonExit();
    if (GameUIGrp_Meet* m = GameUIGrp_Meet::instance()) m->ButtonClose();
    if (GameUIMain* m = GameUIMain::instance()) m->ButtonOpen();
}

void RootMeetMain::ButtonExit() {
    // During a battle, leaving the hall means ending the battle; the window is not closed here in
    // that case.
    if (GameData::gameState == GameState::Battle)
        BattleManager::BattleEnd();
    else
        ButtonClose();
}

void RootMeetMain::onOtherMeet() { GameUIGrp_Meet::Open(MeetIni::WinType::list); }
void RootMeetMain::onManagerMeet() { GameUIGrp_Meet::Open(MeetIni::WinType::manager); }

void RootMeetMain::OpenGuildArena() {
    ButtonClose();
    GuildArenaPanel::ButtonOpen();
}

bool RootMeetMain::AnyWindowOpen() const {
    // A panel that was never built counts as closed.
    auto up = [](const auto& panel) { return panel && panel->gameObject()->activeSelf(); };
    return up(assistant) || up(meetPet) || up(pray) || up(meetTask) || GameUIIsland::IsShow();
}

eng::GameObject* RootMeetMain::Slot(int32_t id) const { return Npc ? Npc->FindChild(std::to_string(id)) : nullptr; }

void RootMeetMain::OnClickNpc(eng::GameObject* go) {
    if (!go) return;
    const int32_t id = eng::ParseInt(go->name()).value_or(0);
    // The sea map is opened over the hall as it stands: curNpcId, the corners and the characters
    // are left alone, unlike for the panels below.
    if (id == MeetIni::AVATAR_NPC_SOLDIER) {
        GameUIIsland::ButtonOpen();
        return;
    }
    // An unknown id must be turned away before anything is hidden, because only Back brings the
    // hidden parts back.
    bool ours = false;
    if (_npcInfoList)
        for (const MeetNpc& npc : *_npcInfoList) ours = ours || npc.npcId == id;
    if (!ours) return;
    curNpcId = id;
    for (const auto& g : {Top, TopLeft, TopRight, BottomLeft, BottomRight}) Shown(g, false);
    // No character has the id 0, so both calls hide them all and leave the screen to the panel.
    HideExcept(0);
    HideNameExcept(0);
    switch (id) {
    case MeetIni::AVATAR_NPC_HELP:
        if (assistant) assistant->Open();
        break;
    case MeetIni::AVATAR_NPC_PET:
        if (meetPet) meetPet->Open();
        break;
    case MeetIni::AVATAR_NPC_BUSINESS:
        MainStore::ButtonOpen(2);
        // The visit itself marks the shop as seen for today. The dot goes out at the next refresh,
        // such as the one in Back.
        if (const PlayerData* p = Player()) SaveManager::Save(ShopSeenKey(p->id), eng::WallClock::LocalDayOfMonth());
        break;
    case MeetIni::AVATAR_NPC_EFFIGY:
        if (pray) pray->Open();
        break;
    case MeetIni::AVATAR_NPC_TASK:
        if (meetTask) meetTask->Open();
        break;
    default: break;
    }
}

void RootMeetMain::Back() {
    RootMeetMain* w = instance();
    if (!w) return;
    // Reverses OnClickNpc: the corners, the characters and their names return. The red points come
    // last, since what was done in the panel may have changed them.
    w->curNpcId = 0;
    for (const auto& g : {w->Top, w->TopLeft, w->TopRight, w->BottomLeft, w->BottomRight}) Shown(g, true);
    w->ShowAllNpc();
    w->ShowAllName();
    RefreshRed();
}

void RootMeetMain::HideExcept(int32_t id) {
    for (int i = 0; Npc && i < Npc->ChildCount(); ++i) {
        eng::GameObject* slot = Npc->GetChild(i);
        // The slot kept is also switched on if needed and its model plays the show action. A slot
        // whose name is not a number reads as 0 and so stays when id is 0.
        if (eng::ParseInt(slot->name()).value_or(0) == id) {
            if (!slot->activeSelf()) slot->SetActive(true);
            if (auto* ani = slot->GetComponentInChildren<eng::Animator>())
                if (AniManager* am = AniManager::instance()) am->DoAct(ani, Act::show);
        } else if (slot->activeSelf()) {
            slot->SetActive(false);
        }
    }
}

void RootMeetMain::ShowAllNpc() {
    // Unlike HideExcept, this plays no action.
    for (int i = 0; Npc && i < Npc->ChildCount(); ++i) Npc->GetChild(i)->SetActive(true);
}

void RootMeetMain::HideNameExcept(int32_t id) {
    if (!_npcInfoList) return;
    for (MeetNpc& npc : *_npcInfoList) npc.npcId == id ? npc.ShowName() : npc.HideName();
}

void RootMeetMain::ShowAllName() {
    if (!_npcInfoList) return;
    for (MeetNpc& npc : *_npcInfoList) npc.ShowName();
}

// ---- the guild's texts

void RootMeetMain::UpdateView() {
    RootMeetMain* w = instance();
    const MeetData* meet = Meet();
    // Without the window or guild data everything stays as it was, the box's right to be edited
    // included.
    if (!w || !meet) return;
    if (w->titleLabel) w->titleLabel->SetText(meet->name.value_or(""));
    w->UpdateLevel();
    w->UpdateHead();
    // The right is checked for the tab shown, at every switch and again at the submit.
    const bool may = GameUIGrp_Meet::HaveFunction(w->isPlacard ? MeetIni::WatchType::ModNotice : MeetIni::WatchType::ModShow);
    if (w->input)
        if (auto* box = w->input->gameObject()->GetComponent<eng::ui::Widget>()) box->SetRaycastTarget(may);
}

void RootMeetMain::UpdateLevel() {
    if (const MeetData* meet = Meet(); meet && levelLabel) levelLabel->SetText(std::to_string(meet->meetBuildLevel));
}

void RootMeetMain::UpdateHead() {
    const MeetData* meet = Meet();
    if (!meet) return;
    // Replaces whatever stands in the box, so text typed but not submitted is lost when the tab
    // changes or the view is updated.
    if (input) input->SetValue(isPlacard ? meet->GongGao : meet->Xuanyan, false);
    if (TabLabel) TabLabel->SetText(DevozazTools::GetLanguage(isPlacard ? -40146 : -40147));
}

void RootMeetMain::OnToggleClickHandle() {
    // With no toggle on, the first tab counts as chosen.
    int32_t selected = 0;
    for (size_t i = 0; i < toggleList.size(); ++i)
        if (toggleList[i] && toggleList[i]->value()) {
            selected = static_cast<int32_t>(i);
            break;
        }
    // Set before UpdateView, which picks the text, the caption and the right to check by it.
    isPlacard = selected == 0;
    UpdateView();
}

// Counts display width and not bytes: 1 for an ASCII character, 2 for any other and for a question
// mark. "Hi?" gives 1 + 1 + 2 = 4, and one accented letter gives 2.
int32_t RootMeetMain::MeasureText(const std::string& text) {
    int32_t n = 0;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = eng::Utf8Next(text, pos);
        n += c < 0x80 && c != U'?' ? 1 : 2;
    }
    return n;
}

void RootMeetMain::OnSubmitNotice() {
    const std::string text = input ? input->value() : std::string();
    // Checked first, and the text stays in the box so the player can shorten it. A text of exactly
    // the limit passes.
    if (MeasureText(text) > MeetIni::MAX_BYTE_COUNT) {
        DevozazTools::ShowHead(-40945, false);
        return;
    }
    if (!GameUIGrp_Meet::HaveFunction(isPlacard ? MeetIni::WatchType::ModNotice : MeetIni::WatchType::ModShow)) {
        UpdateHead(); // a text typed without the right goes back to the guild's
        return;
    }
    // The kind of action is fixed here from the current tab. It goes into the request and, as a
    // copy, to the routine that awaits the reply.
    clientActionType = isPlacard ? MeetIni::ClientActionType::ModNotice : MeetIni::ClientActionType::ModShow;
    MeetManager::tmpStr = text;
    SendPackage request(MeetIni::SM_SEND_14004_PROTOCOL);
    request.addInt(static_cast<int32_t>(clientActionType));
    request.addString(text);
    // The routine runs on the network manager and owns the request, so closing the hall does not
    // cut off the wait. Without a manager nothing is sent.
    if (NetWorkManager* net = NetWorkManager::existing()) net->StartRoutine(AwaitNotice(std::move(request), static_cast<int32_t>(clientActionType)));
}

eng::Routine RootMeetMain::AwaitNotice(SendPackage request, int32_t fnc) {
    RequestResult r = co_await request.Request(MeetIni::SM_REC_30001_PROTOCOL, true);
    // fnc was handed over at the start, so a tab switched during the wait does not change which
    // action the reply is read for. An unanswered request is not parsed at all.
    if (r.answered()) GameUIGrp_Meet::ClientParse30001(MeetIni::SM_SEND_14004_PROTOCOL, fnc, -1, 0);
}

// ---- red points

void RootMeetMain::RefreshRed() {
    // The pet's verdict also feeds the main screen's dot while the hall is closed.
    petRed = PetWantsPlayer();
    // Needs petRed from the step before, because the pet's slot shows that stored verdict.
    if (RootMeetMain* w = instance(); w && IsShow()) w->RefreshHallRed();
    GameUIMain::MeetRed();
}

void RootMeetMain::RefreshHallRed() {
    Shown(managerRed, MeetManager::RedPoint);
    const PlayerData* p = Player();
    const MeetData* meet = Meet();
    // A character without a slot, or a slot without a "Red" child, is passed over.
    auto red = [&](int32_t id, bool on) { ShownChild(Slot(id), "Red", on); };
    red(MeetIni::AVATAR_NPC_EFFIGY, meet && !meet->isPray);
    red(MeetIni::AVATAR_NPC_BUSINESS, p && ShopUnseen(*p));
    // The inner check runs only with guild data and the right to raise buildings, as the
    // conditions before it stop the evaluation.
    red(MeetIni::AVATAR_NPC_HELP, meet && GameUIGrp_Meet::GetCanLevelUpBuilding() && [&] {
        const int32_t funds = DevozazTools::GetRes(ResType::MeetZiJin);
        for (int32_t kind : {MeetManager::MEET_TYPE_BUILDING, MeetManager::MEET_TYPE_SHOP, MeetManager::MEET_TYPE_TASK})
            if (MeetManager::BuildingLevel(kind) < MeetManager::MaxLevel() && funds >= MeetManager::LevelUpPay(kind)) return true;
        return false;
    }());
    RefreshPetSlot();
    red(MeetIni::AVATAR_NPC_SOLDIER, false);
    red(MeetIni::AVATAR_NPC_TASK, MeetTask::passGet());
}

// Food to give while the pet is still being fed; once fed, a fight left today while it may be
// fought; a pet task reward to claim in either phase. A guild whose pet is gone wants nothing.
bool RootMeetMain::PetWantsPlayer() {
    const PlayerData* p = Player();
    const MeetData* meet = Meet();
    if (!p || !meet || meet->petId == 0) return false;
    const std::optional<Row> pet = XmlManager::GetRow(XmlType::guildBossTemplate, meet->petId, false);
    bool red = false;
    // The two phases exclude each other. At 60 of 100 feedings only the food in the bag counts and
    // the fights are not looked at; at 100 the food no longer matters.
    if (meet->currentFeedValue < TableRead::IntOr(pet, "maxFeedCount", 0)) {
        const std::shared_ptr<ItemData> food = p->GetItemByRid(TableRead::IntOr(pet, "needItemId", 0));
        red = food && food->num > 0;
    } else if (meet->isCanFight) {
        // With a daily limit of 2, one fight done still lights the dot and two do not.
        red = meet->myFightCount < TableRead::ConstantInt(MeetPet::EveryDayRow);
    }
    return red || MeetPetTaskReward::killRed || MeetPetTaskReward::hitRed;
}

// The pet's slot: its food badge while it is fed, its fight bar once it may be fought.
void RootMeetMain::RefreshPetSlot() {
    eng::GameObject* slot = Slot(MeetIni::AVATAR_NPC_PET);
    const PlayerData* p = Player();
    const MeetData* meet = Meet();
    // Both badges go off first, so a guild without a pet, or a pet that changed phase, keeps
    // neither from the last refresh.
    ShownChild(slot, "Food", false);
    ShownChild(slot, "Fight", false);
    if (p && meet && meet->petId != 0) {
        const std::optional<Row> pet = XmlManager::GetRow(XmlType::guildBossTemplate, meet->petId, false);
        if (meet->currentFeedValue < TableRead::IntOr(pet, "maxFeedCount", 0)) {
            const int32_t foodId = TableRead::IntOr(pet, "needItemId", 0);
            const std::shared_ptr<ItemData> food = p->GetItemByRid(foodId);
            const bool held = food && food->num > 0;
            // Without food in the bag the badge stays hidden, even though the pet can still be
            // fed.
            ShownChild(slot, "Food", held);
            if (held) {
                if (eng::GameObject* icon = slot ? slot->FindChild("Food") : nullptr)
                    if (auto* s = icon->GetComponent<eng::ui::Sprite>())
                        s->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::itemTemplate, foodId, false), "icon"));
                if (eng::ui::Label* l = LabelOf(slot, "Food/Count")) l->SetText("x" + std::to_string(food->num));
            }
        } else {
            // The pet's id doubles as the level shown.
            if (eng::ui::Label* l = LabelOf(slot, "Fight/Level")) l->SetText("[ffff00]Lv.[-]" + std::to_string(meet->petId));
            ShownChild(slot, "Fight", meet->isCanFight);
            if (meet->isCanFight) {
                const int32_t maxHp = TableRead::IntOr(pet, "maxHP", 0);
                // A "maxHP" of 0 shows 0.00 % rather than dividing by it.
                const float ratio = maxHp > 0 ? static_cast<float>(meet->currentHP) / static_cast<float>(maxHp) : 0.0f;
                // The text and the bar share one ratio: 250 of 1000 hit points give 0.25 for both.
                if (eng::ui::Label* l = LabelOf(slot, "Fight/Percent")) l->SetText(MeetPet::Percent(ratio));
                if (eng::GameObject* bar = slot ? slot->FindChild("Fight") : nullptr)
                    if (auto* pb = bar->GetComponent<eng::ui::ProgressBar>()) pb->SetValue(ratio, false);
            }
        }
    }
    const bool reward = meet && meet->petId != 0 && (MeetPetTaskReward::killRed || MeetPetTaskReward::hitRed);
    // The two title objects take turns: the second shows while a pet task reward waits, the first
    // otherwise, also without a pet.
    Shown(tittleObj1, !reward);
    Shown(tittleObj2, reward);
    // Uses the stored verdict and does not compute it, so this method relies on RefreshRed having
    // run PetWantsPlayer first.
    ShownChild(slot, "Red", petRed);
}

bool RootMeetMain::MeetMainRedPoint() {
    // These two are asked before the guild data is tested, so either can light the dot by itself.
    if (MeetManager::RedPoint || MeetTask::passGet()) return true;
    const PlayerData* p = Player();
    const MeetData* meet = Meet();
    if (!p || !meet) return false;
    // petRed is the value of the last RefreshRed, which is why that method computes it even with
    // the hall closed. The other conditions are evaluated on the spot.
    return !meet->isPray || ShopUnseen(*p) || BuildingToRaise(*meet) || petRed || GuildArenaPanel::CanShowRed();
}

void RootMeetMain::RequestData() {
    // The same request as in ButtonOpen, so task, pet and arena state can be fetched without
    // opening the hall. Here taskType is left as it is.
    SendPackage(SM_SEND_14030_PROTOCOL).Send(SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack), true);
    MeetPet::GetInfo({});
    GuildArenaPanel::AskInfo();
}

void RootMeetMain::BuyOpen(bool b) {
    // Takes the answer to a question: false does nothing.
    if (b) VIPPanel::ButtonOpen(false);
}

// Player 17 gets "17_MeetShopRedDay", so players sharing a device keep separate marks. The save in
// OnClickNpc and the check in ShopUnseen must both build the key here.
std::string RootMeetMain::ShopSeenKey(int32_t playerId) { return std::to_string(playerId) + "_MeetShopRedDay"; }

} // namespace Devozaz
