// The go button of an event entry: the feature the entry names opens (or the avatar walks to it),
// then the event window that hosts the cell closes. A feature not yet open to the player keeps
// the event window open with a tip.
#include "src/shop/SomeDayCells.h"

#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/arena/BossPanel.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/GameUITower.h"
#include "src/arena/HolyPanel.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManager.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/PetPanel.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIRunes.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/MainAlchemy.h"
#include "src/items/StarStone.h"
#include "src/main/city/InputControl.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/FirstPayPanel.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/OAData.h"
#include "src/shop/SomeDayPanel.h"
#include "src/shop/VIPPanel.h"
#include "src/social/GameUIChat.h"
#include "src/world/GameUILandCity.h"

namespace Devozaz {
namespace {

// A precondition: whether it holds, else its tip is shown and the jump ends there.
bool Open(bool holds, int32_t tip) {
    // The condition is handed back unchanged, so a case in JumpTo can show the tip and leave in
    // one expression.
    if (!holds) DevozazTools::ShowHead(tip, false);
    return holds;
}

// Absent guild data counts as no guild.
bool InGuild() {
    // The order of the tests matters: each pointer is checked before the next read goes through
    // it, and a meetId of 0 counts as no guild too.
    const PlayerData* p = NetData::playerData.get();
    return p && p->meetData && p->meetData->meetId != 0;
}

// Without an InputControl nothing walks, yet JumpTo still reports success and the host window
// closes.
void FindNpc(int32_t npc) {
    if (InputControl* walker = InputControl::instance) walker->FindNpc(npc);
}

// For windows opened through a live object rather than a static ButtonOpen. A null instance is
// skipped quietly, and the jump still counts as made.
template <class W>
void OpenInstance() {
    if (W* w = W::instance()) w->ButtonOpen();
}

// Opens the feature of a jump; false when its precondition failed and the host stays.
bool JumpTo(OAJumpEnum jump) {
    // Gated cases return false before anything opens, while the others break down to the final
    // return true. With Pet and isSystemOpen(3) false, Open shows tip -10003, JumpTo returns false
    // and ClickGoBtn leaves before it closes the host. A value without a case also ends in true.
    switch (jump) {
    case OAJumpEnum::Pay: VIPPanel::ButtonOpen(false); break;
    case OAJumpEnum::Pet: if (!Open(DevozazTools::isSystemOpen(3), -10003)) return false; PetPanel::ButtonOpen(); break;
    case OAJumpEnum::StoneBox: if (!Open(DevozazTools::isSystemOpen(2), -10003)) return false; GameUIStoneBox::ButtonOpen(); break;
    case OAJumpEnum::PeoplePass: if (!Open(DevozazTools::IsDayEventOpen(101), -10003)) return false; OpenInstance<GameUIPeoplePass>(); break;
    case OAJumpEnum::Treasure: if (!Open(DevozazTools::IsDayEventOpen(102), -10003)) return false; GameUIFindBox::ButtonOpen(1, nullptr, 0); break;
    case OAJumpEnum::MonthCard: ActivityPanel::ButtonOpen(4); break;
    case OAJumpEnum::Equip: if (!Open(DevozazTools::isSystemOpen(4), -10003)) return false; OpenInstance<GameUIEquipMake>(); break;
    case OAJumpEnum::Hero: OpenInstance<GameUIHero>(); break;
    case OAJumpEnum::Gold: MainAlchemy::ButtonOpen(); break;
    // Energy and Physical share one window and differ only in the argument, 0 or 1.
    case OAJumpEnum::Energy: GameUIPhysical::ButtonOpen(0); break;
    case OAJumpEnum::Physical: GameUIPhysical::ButtonOpen(1); break;
    case OAJumpEnum::Compose: if (!Open(DevozazTools::isSystemOpen(9), 20111)) return false; GameUICompose::ButtonOpen(); break;
    case OAJumpEnum::Bag: GameUIBag::ButtonOpen(); break;
    case OAJumpEnum::Stone: if (!Open(DevozazTools::isSystemOpen(8), 20111)) return false; StarStone::ButtonOpen(); break;
    // The gate is BossPanel's own flag rather than a system or day-event query, and no window is
    // opened here: the avatar is only sent to the npc.
    case OAJumpEnum::WorldBoss: if (!Open(BossPanel::isBossShow, 10061)) return false; FindNpc(3000); break;
    case OAJumpEnum::Daily: if (!Open(DevozazTools::isSystemOpen(21), 20111)) return false; DailyPanel::ButtonOpen(); break;
    case OAJumpEnum::Arena: if (!Open(DevozazTools::isSystemOpen(28), 20111)) return false; GameUIPvpArena::ButtonOpen(); break;
    case OAJumpEnum::Tower: if (!Open(DevozazTools::IsDayEventOpen(5), 20111)) return false; GameUITower::ButtonOpen(); break;
    case OAJumpEnum::Vip: VIPPanel::ButtonOpen(true); break;
    case OAJumpEnum::AllHero: GameUIHeroList::ButtonOpen(); break;
    case OAJumpEnum::Pass:
        // The walk is ordered only when the main scene is already the current state. From any
        // other state this click just asks for the scene, and no walk is queued to follow the
        // load.
        if (GameData::gameState == GameState::Main) FindNpc(2006);
        else if (GameControl* control = GameControl::instance()) control->LoadScene(GameState::Main);
        break;
    case OAJumpEnum::Horse:
    case OAJumpEnum::Meet:
        // Without a guild the tip shows and the host still closes.
        if (!InGuild()) {
            DevozazTools::ShowHead(-20119, false);
            break;
        }
        // Raised before the window opens, so it is already set while ButtonOpen runs. Apart from
        // this flag, Horse and Meet make the same calls.
        if (jump == OAJumpEnum::Horse) MeetManager::IslandFight = true;
        GameUIGrp_Meet::ButtonOpen();
        break;
    case OAJumpEnum::LandCity: GameUILandCity::ButtonOpen(); break;
    case OAJumpEnum::Holy: HolyPanel::ButtonOpen(); break;
    case OAJumpEnum::Rune: GameUIRunes::ButtonOpen(); break;
    case OAJumpEnum::RuneLvUp: GameUIEquipMake::ButtonOpen(2); break;
    case OAJumpEnum::Chat: GameUIChat::ButtonOpen(); break;
    case OAJumpEnum::Far: GameUIFarFight::ButtonOpen(); break;
    // Opens nothing but still reaches return true, so the go button of such an entry simply closes
    // its host.
    case OAJumpEnum::NoJump: break;
    }
    return true;
}

} // namespace

// A cell that has no entry yet ignores the click. The host is closed only after JumpTo has run,
// because its result decides whether closing happens at all.
void SomeDayOne::ClickGoBtn() {
    if (!oaData) return;
    // Copied: closing the host may drop the cell's entry.
    const int32_t host = oaData->tEnterPannel;
    if (!JumpTo(oaData->tJump)) return;
    // The entry, not the cell, says which window hosts it, so the same cell class works in all
    // three. A host value outside these cases closes nothing, and a window without an instance is
    // skipped.
    switch (static_cast<EnterPannel>(host)) {
    case EnterPannel::EnterPannelNormal:
        if (LimitTimeReward* w = LimitTimeReward::instance()) w->ButtonClose();
        break;
    case EnterPannel::EnterPannelDay7:
        if (SomeDayPanel* w = SomeDayPanel::instance()) w->ButtonClose();
        break;
    case EnterPannel::EnterPannelFirstPay:
        if (FirstPayPanel* w = FirstPayPanel::instance()) w->ButtonClose();
        break;
    default: break;
    }
}

} // namespace Devozaz
