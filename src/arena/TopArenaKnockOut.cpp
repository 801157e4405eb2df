// The knock-out page of the top arena: the round's pairs on pages, the bet summary, bets on a
// side of a pair, the watch panel with the pair's line-ups and game results, and replays.
#include "src/arena/TopArenaPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/arena/ArenaCells.h"
#include "src/battle/BattleManager.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

using arena_cells::SetText;
using arena_cells::Show;

constexpr const char* PairTemplate = "TopArenaPair";
constexpr int32_t TextFinal = -41070, TextSemi = -41069, TextPlayers = -41054, TextFinalDone = -41037, TextBetting = -41056,
                  TextFighting = -41055, TextCorrect = -41062, TextJoined = -41071, TextNotJoined = -41072,
                  TextBets = -41061, TextVotes = -41073, TextStake = -41093, TextWaiting = -41074, TextBetOpen = -41068,
                  TextShortTitle = -20129, TextShort = -40884;
// Bytes of one line-up entry, and of the smallest line-up (its power, no hero, the pet); of a game.
constexpr int32_t EntryBytes = 4 + 2 + 1 + 1, LineUpBytes = 4 + 1 + EntryBytes, GameBytes = 1 + 4;

// One size of knock-out round: how many pairs it has, how many cells a page shows, which element
// of the bet price list applies and how many page tabs it needs.
struct Round {
    int32_t pairs, perPage, priceIndex, tabs;
};
// In each row perPage times tabs equals pairs, so the tabs cover the whole round: 16 pairs make 4
// pages of 4, 32 pairs make 4 pages of 8. A changed row has to keep this, or some pairs get no
// page or some tabs open an empty one.
constexpr Round Rounds[] = {{1, 1, 5, 1}, {2, 2, 4, 1}, {4, 4, 3, 1}, {8, 4, 2, 2}, {16, 4, 1, 4}, {32, 8, 0, 4}};

// Only the listed sizes match. An empty round or, say, 3 pairs gives null, which the callers turn
// into no cells and no tabs.
const Round* RoundOf(size_t pairs) {
    for (const Round& r : Rounds)
        if (static_cast<size_t>(r.pairs) == pairs) return &r;
    return nullptr;
}

// One hero or pet of a line-up. The meaning of last depends on the entry: FillLineUps passes it on
// as the quality of a pet, but as the final argument of a hero's data.
struct Entry {
    int32_t id = 0, level = 0;
    uint8_t star = 0, last = 0;
};

// Consumes 4 + 2 + 1 + 1 bytes, the sum in EntryBytes, so a field added here has to be added there
// too.
Entry ReadEntry(ReceiveParse& rp) {
    Entry e;
    e.id = rp.getInt();
    e.level = rp.getShort();
    e.star = rp.getByte();
    e.last = rp.getByte();
    return e;
}

// Does nothing for a null cell or one without a One_Head, so callers can pass the result of
// FindChild unchecked.
void FillHead(eng::GameObject* cell, const std::shared_ptr<HeroData>& hero) {
    if (auto* head = cell ? cell->GetComponent<One_Head>() : nullptr) head->InitHeroData(hero);
}

std::shared_ptr<HeroData> SideHero(const TopArenaPanel::TeamData& t, int side) {
    return side == 1 ? std::make_shared<HeroData>(t.rid1, t.level1, t.star1, 0, 0) : std::make_shared<HeroData>(t.rid2, t.level2, t.star2, 0, 0);
}

std::string OneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

} // namespace

// ---- showing the knock-out body

void TopArenaPanel::ShowKnockOut() {
    eng::GameObject* page = Page("1");
    if (!page) return;
    page->SetActive(true);
    Show(gameObject(), "0", false);
    const Round* round = RoundOf(allTeam.size());
    if (round) {
        // Set before RefreshArena runs, which multiplies by it to find the first pair of a page.
        // With an unlisted pair count it keeps its former value, as voteCost does.
        areaBaseNum = round->perPage;
        const std::vector<int32_t> prices = TableRead::ConstantList(BetPriceRow);
        // A price list too short for the round gives a cost of 0 instead of a read past its end. A
        // round of 16 pairs takes element 1.
        voteCost = static_cast<size_t>(round->priceIndex) < prices.size() ? prices[static_cast<size_t>(round->priceIndex)] : 0;
    }
    areaIndex = 0;
    if (eng::GameObject* tabs = arenaGrid.Get())
        for (int32_t i = 0; i < tabs->ChildCount(); ++i) tabs->GetChild(i)->SetActive(round && i < round->tabs);
    RefreshArena("0");
    if (auto* bar = teamGrid ? teamGrid->GetComponent<eng::ui::ProgressBar>() : nullptr) bar->SetValue(0, false);
    RefreshVote();
    const size_t pairs = allTeam.size();
    const std::string name = pairs == 1 ? DevozazTools::GetLanguage(TextFinal)
                             : pairs == 2 ? DevozazTools::GetLanguage(TextSemi)
                                          : DevozazTools::GetLanguage(TextPlayers, {static_cast<int32_t>(2 * pairs)});
    // The finished final is tested first. After that weedState 2 gives the betting text, and every
    // other state, 0 and 1 included, the fighting text.
    const int32_t phase = pairs == 1 && weedState == 3 ? TextFinalDone : weedState == 2 ? TextBetting : TextFighting;
    SetText(page, "State", "[E00000]" + name + "\n[FFFF00]" + DevozazTools::GetLanguage(phase));
    if (auto* array = arena_cells::Get<eng::ui::Button>(gameObject(), "Down/Array")) array->SetIsEnabled(isJoin);
    if (eng::GameObject* tabs = arenaGrid.Get(); tabs && round && tabs->ChildCount() > 0)
        if (auto* first = tabs->GetChild(0)->GetComponent<eng::ui::Toggle>()) first->Set(true);
}

// Takes the page number as text; anything that is not a number opens page 0. Cells are reused from
// page to page: missing ones are created, spare ones only switched off.
void TopArenaPanel::RefreshArena(const std::string& n) {
    eng::GameObject* grid = teamGrid.Get();
    if (!grid) return;
    areaIndex = TableRead::TryInt(n).value_or(0);
    // A pair count outside the round sizes shows no cell.
    const int32_t shown = RoundOf(allTeam.size()) ? areaBaseNum : 0;
    // The break matters when no cell can be made: the child count would stay below shown and the
    // loop would not end.
    while (grid->ChildCount() < shown)
        if (!eng::Templates::Instantiate(PairTemplate, eng::Ref<eng::GameObject>(grid))) break;
    // The table value is in ten-thousandths and becomes the percentage one vote is worth: 50 gives
    // 0.5, so FillPairCell shows 15.0% for 30 votes. An empty row counts as 0.
    const float share = static_cast<float>(TableRead::ConstantList(BetShareRow).empty() ? 0 : TableRead::ConstantList(BetShareRow)[0]) *
                        0.0001f * 100.0f;
    for (int32_t i = 0; i < grid->ChildCount(); ++i) {
        eng::GameObject* cell = grid->GetChild(i);
        // With 4 cells a page, page 2 starts at pair 8, so its cell 1 shows pair 1 + 2 * 4 = 9.
        const int32_t p = i + areaIndex * areaBaseNum;
        const bool used = i < shown && p >= 0 && p < static_cast<int32_t>(allTeam.size());
        cell->SetActive(used);
        if (used) FillPairCell(*cell, p, share);
    }
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void TopArenaPanel::FillPairCell(eng::GameObject& cell, int32_t index, float share) {
    const TeamData& t = allTeam[static_cast<size_t>(index)];
    for (int side = 1; side <= 2; ++side) {
        const std::string s = std::to_string(side);
        const bool first = side == 1;
        FillHead(cell.FindChild("Head" + s), SideHero(t, side));
        SetText(&cell, "Name" + s, (first ? t.name1 : t.name2) + " [FFD000]S." + std::to_string(first ? t.serverID1 : t.serverID2));
        SetText(&cell, "Power" + s, std::to_string(first ? t.power1 : t.power2));
        const int32_t votes = first ? t.voteNum1 : t.voteNum2;
        SetText(&cell, "VoteN" + s, DevozazTools::GetLanguage(TextVotes, {votes}));
        SetText(&cell, "VoteN" + s + "/Sprite/Label", OneDecimal(share * static_cast<float>(votes)) + "%");
        SetText(&cell, "VoteA" + s, DevozazTools::GetLanguage(TextStake, {voteCost, first ? t.money1 : t.money2}));
        // The mark for a placed bet shows in every state but 0. The bet button needs both state 2
        // and no bet yet, so one bet removes the buttons of both sides.
        Show(&cell, "Voted" + s, t.voteType == side && weedState != 0);
        Show(&cell, "Vote" + s, t.voteType == 0 && weedState == 2);
    }
    // The two marks name the winning side: "true" is a win of side 1, "false" one of side 2. In
    // states 0 and 2 both stay hidden, whatever winType holds.
    const bool decided = weedState == 1 || weedState == 3;
    Show(&cell, "true", t.winType == 1 && decided);
    Show(&cell, "false", t.winType == 2 && decided);
    // The name carries the pair's index to Vote and Look, which parse it back from a parent of the
    // pressed button. It is the index in allTeam, not the place on the page.
    cell.SetName(std::to_string(index));
}

void TopArenaPanel::ChangeArea(bool on, eng::GameObject* tab) {
    if (on && tab) RefreshArena(tab->name());
}

void TopArenaPanel::RefreshVote() {
    int32_t bets = 0, correct = 0;
    for (const TeamData& t : allTeam) {
        bets += t.voteType != 0 ? 1 : 0;
        // Without the test for 0, an undecided pair without a bet would count as a correct guess,
        // since both fields are 0 there.
        correct += t.winType != 0 && t.winType == t.voteType ? 1 : 0;
    }
    voteNum = static_cast<float>(bets);
    std::string text;
    if (weedState == 1 || weedState == 3) {
        // Rounded down: 2 correct of 3 bets show 66. With no bets the division is skipped, as
        // voteNum would be 0.
        const std::string part = bets == 0 ? "0" : std::to_string(static_cast<int32_t>(std::floor(static_cast<float>(correct) / voteNum * 100.0f)));
        text = DevozazTools::GetLanguage(TextCorrect, {part});
    } else if (weedState == 0) {
        text = DevozazTools::GetLanguage(isJoin ? TextJoined : TextNotJoined);
    } else if (weedState == 2) {
        text = DevozazTools::GetLanguage(TextBets, {bets, static_cast<int32_t>(allTeam.size()) - bets});
    }
    SetText(Page("1"), "State2", text);
}

// ---- betting

void TopArenaPanel::Vote() {
    // The pressed button tells the whole bet: its own name gives the side, its parent's name the
    // pair. This also holds in the watch panel, because OpenLook names lookTime after the pair.
    eng::ui::Button* pressed = eng::ui::Button::current();
    eng::GameObject* button = pressed ? pressed->gameObject() : nullptr;
    if (!button || !button->parent()) return;
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    // Too little money ends here without a request. With a cost of 500 and 320 in hand, the box is
    // given the missing 180.
    if (voteCost > money) {
        // The lambda can outlive this call, so it keeps a Ref and tests it before use.
        eng::Ref<TopArenaPanel> self(this);
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextShortTitle), DevozazTools::GetLanguage(TextShort, {voteCost - money}),
                                       [self](bool yes) {
                                           if (self) self->BuyOpen(yes);
                                       });
        return;
    }
    // VoteSuccess takes the pair and the side from these two fields, not from the reply.
    saveIndex = static_cast<uint8_t>(TableRead::TryInt(button->parent()->name()).value_or(0));
    saveType = button->name() == "Vote1" ? 1 : 2;
    SendPackage sp(CM_SINGLEGAME_BET);
    sp.addByte(saveIndex);
    sp.addByte(saveType);
    sp.Send(NetData::SM_RIGHT, eng::Handler(this, &TopArenaPanel::VoteSuccess), true);
}

void TopArenaPanel::VoteSuccess(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &TopArenaPanel::VoteSuccess));
    // The list may have been replaced by a shorter one since the bet was sent.
    if (saveIndex >= allTeam.size()) return;
    TeamData& t = allTeam[saveIndex];
    // Books the bet locally instead of asking for the state again. The pair is changed first,
    // because the redraws below read its voteType and vote count.
    t.voteType = saveType;
    (saveType == 1 ? t.voteNum1 : t.voteNum2) += 1;
    DevozazTools::ChangeRes(ResType::Money, -voteCost, true);
    RefreshVote();
    RefreshArena(std::to_string(areaIndex));
    if (eng::GameObject* look = Page("VsInfo"); look && look->activeSelf()) RefreshLookVote();
}

// ---- watching a pair

void TopArenaPanel::Look() {
    eng::ui::Button* pressed = eng::ui::Button::current();
    eng::GameObject* button = pressed ? pressed->gameObject() : nullptr;
    // This button lies one level deeper in the cell than the bet buttons, so the cell is its
    // grandparent.
    eng::GameObject* cell = button && button->parent() ? button->parent()->parent() : nullptr;
    if (!cell) return;
    saveLook = static_cast<uint8_t>(TableRead::TryInt(cell->name()).value_or(0));
    SendPackage sp(CM_SINGLEGAME_VIEW);
    sp.addByte(saveLook);
    sp.Send(SM_SINGLEGAME_VIEW, eng::Handler(this, &TopArenaPanel::OpenLook), true);
}

// The reply holds the line-ups and then the games, and one reader goes through both, so
// FillLineUps has to run before FillGames.
void TopArenaPanel::OpenLook(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SINGLEGAME_VIEW, eng::Handler(this, &TopArenaPanel::OpenLook));
    if (!rp || saveLook >= allTeam.size()) return;
    Show(gameObject(), "VsInfo", true);
    if (lookTime) lookTime->SetName(std::to_string(saveLook));
    RefreshLookVote();
    // Line-ups filled before a read error stay on view. The error ends here, so the panel still
    // switches to its waiting or its result part.
    try {
        FillLineUps(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("top arena line-ups cut short, the rest skipped: " + std::string(e.what()));
    }
    const bool decided = weedState != 0 && weedState != 2;
    if (lookTime) lookTime->SetActive(!decided);
    if (lookResult) lookResult->SetActive(decided);
    if (!decided) {
        SetText(lookTime.Get(), "Label", DevozazTools::GetLanguage(weedState == 0 ? TextWaiting : TextBetOpen));
        return;
    }
    FillGames(*rp);
    FillLookHeads();
}

// Line-ups 0 to 2 go to Team1, later ones to Team2. Numbering runs on across the teams, so line-up
// 3 fills Unit3 and Power3 under Team2.
void TopArenaPanel::FillLineUps(ReceiveParse& rp) {
    eng::GameObject* look = Page("VsInfo");
    const int32_t lineUps = rp.CheckCount(rp.getByte(), LineUpBytes);
    for (int32_t c = 0; c < lineUps; ++c) {
        const std::string side = "Team" + std::to_string(c <= 2 ? 1 : 2);
        eng::GameObject* team = look ? look->FindChild(side) : nullptr;
        const std::string cs = std::to_string(c);
        // The read is an argument, so its bytes are consumed even when the widget is missing and
        // the next read still starts in the right place.
        SetText(team, "Power" + cs, std::to_string(rp.getInt()));
        const int32_t heroes = rp.CheckCount(rp.getByte(), EntryBytes);
        eng::GameObject* unit = team ? team->FindChild("Unit" + cs) : nullptr;
        // One turn more than there are heroes, because the pet's entry follows them: with 4
        // heroes, turn 4 is the pet and goes to cell 6. An id of 0 switches the cell off.
        for (int32_t h = 0; h <= heroes; ++h) {
            const Entry e = ReadEntry(rp);
            const bool pet = h == heroes;
            eng::GameObject* cell = unit ? unit->FindChild(std::to_string(pet ? 6 : h)) : nullptr;
            // Skipping is possible only after ReadEntry has consumed the entry. A hero at place 6
            // or beyond is dropped, as cell 6 belongs to the pet.
            if (!cell || (!pet && h >= 6)) continue;
            cell->SetActive(e.id != 0);
            auto* head = cell->GetComponent<One_Head>();
            if (e.id == 0 || !head) continue;
            if (pet) head->InitPetData(std::make_shared<PetData>(e.id, e.level, e.star, static_cast<QualityType>(e.last)));
            else head->InitHeroData(std::make_shared<HeroData>(e.id, e.level, e.star, 0, e.last));
        }
        // Removes what an earlier pair left in the reused panel: with 4 heroes, cells 4 and 5 are
        // switched off.
        for (int32_t h = heroes; h < 6; ++h) Show(unit, std::to_string(h), false);
    }
}

void TopArenaPanel::FillGames(ReceiveParse& rp) {
    eng::GameObject* result = lookResult.Get();
    if (!result) return;
    int32_t games = 0, wins = 0;
    std::vector<std::pair<bool, int32_t>> list;
    try {
        games = rp.CheckCount(rp.getByte(), GameBytes);
        for (int32_t g = 0; g < games; ++g) {
            // Read in its own statement, since two reads as arguments of one call would have no
            // fixed order.
            const bool won = rp.getByte() == 1;
            list.emplace_back(won, rp.getInt());
        }
    } catch (const FrameReadError& e) {
        // A game list the body lacks reads as none.
        eng::Log::Error("top arena games do not read, none shown: " + std::string(e.what()));
        list.clear();
    }
    int32_t cellIndex = 0;
    for (int32_t i = 0; i < result->ChildCount(); ++i) {
        eng::GameObject* cell = result->GetChild(i);
        // The score label sits among the game cells but takes no game, which is why cellIndex runs
        // apart from i. Game cells are renamed to numbers, so they cannot be mistaken for it.
        if (cell->name() == "Score") continue;
        const bool used = cellIndex < static_cast<int32_t>(list.size());
        cell->SetActive(used);
        if (used) {
            const auto& [won, record] = list[static_cast<size_t>(cellIndex)];
            Show(cell, "true", won);
            Show(cell, "false", !won);
            cell->SetName(std::to_string(record));
            wins += won ? 1 : 0;
        }
        ++cellIndex;
    }
    // Three games with two wins give 2:1.
    SetText(result, "Score", std::to_string(wins) + ":" + std::to_string(static_cast<int32_t>(list.size()) - wins));
}

void TopArenaPanel::FillLookHeads() {
    eng::GameObject* look = Page("VsInfo");
    if (!look || saveLook >= allTeam.size()) return;
    const TeamData& t = allTeam[saveLook];
    FillHead(look->FindChild("Head1"), SideHero(t, 1));
    FillHead(look->FindChild("Head2"), SideHero(t, 2));
    SetText(look, "Name1", t.name1 + "\n[FFD000]S." + std::to_string(t.serverID1));
    SetText(look, "Name2", t.name2 + "\n[FFD000]S." + std::to_string(t.serverID2));
}

void TopArenaPanel::RefreshLookVote() {
    // Outside the betting state the marks stay as they were. Within it, voteType 0 offers both
    // buttons, while 1 or 2 hides them and marks the chosen side.
    if (weedState != 2 || saveLook >= allTeam.size() || !lookTime) return;
    const int32_t bet = allTeam[saveLook].voteType;
    eng::GameObject* time = lookTime.Get();
    Show(time, "Voted1", bet == 1);
    Show(time, "Voted2", bet == 2);
    Show(time, "Vote1", bet == 0);
    Show(time, "Vote2", bet == 0);
}

void TopArenaPanel::LookRecord(const std::string& n) {
    // Parsed before closing, so a text that is not a number leaves the window open.
    const std::optional<int32_t> id = TableRead::TryInt(n);
    if (!id) return;
    ButtonClose();
    if (BattleManager* bm = BattleManager::instance()) bm->GoFight(*id, BattleType::TopArena, nullptr);
}

} // namespace Devozaz
