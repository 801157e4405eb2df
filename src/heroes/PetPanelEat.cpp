// The pet screen's feeding tab and the three ways to raise a pet: unlock and star-up with
// fragments, feeding food one item at a time (repeated while a food is held), and quality-up with
// materials at the level cap. Each is answered by the bare acknowledgement, on which the client
// applies the step to its copy of the pet and deducts what was spent.
#include "src/heroes/PetPanel.h"
#include "src/heroes/PetPanelParts.h"

#include <algorithm>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/GuidePanel.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Redraws the feeding tab from the chosen pet's level and quality, and runs each upgrade as a
// request and an answer handler that share state on the panel. RefreshEat shows either the level
// area, the quality area or the full notice. A press goes through EatPress, EatClick and Eat;
// Update then repeats Eat while isAuto is set, and isWait holds it back until EatSuccess. eatItem
// carries the food id from request to answer, and eatUpItems carries the material prices from the
// last drawing of the quality area to UpQualitySuccess.
constexpr int32_t MaterialRow = 47, FoodRow = 48, LevelCapRow = 46;

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// Missing player data and a missing item both count as 0, so callers can compare the result with a
// price directly.
int32_t BagCount(int32_t templateId) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> item = player ? player->GetItemByRid(templateId) : nullptr;
    return item ? item->num : 0;
}

void Reposition(eng::GameObject* grid) {
    if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
}

// The bound hero's attributes and the power follow a change of its pet.
void RefreshBoundHero(const PetData& pet) {
    // bindHero is a weak reference: a pet bound to no hero, or to one that is gone, leaves
    // attributes and power as they are.
    if (const std::shared_ptr<HeroData> hero = pet.bindHero.lock()) {
        hero->RefreshAttr();
        if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
    }
}

// The normal line-up's pet counts in every hero's attributes.
void RefreshIfLineUpPet(const PetData& pet) {
    PlayerData* player = NetData::playerData.get();
    if (!player || player->unitPetNormal != pet.rid) return;
    player->RefreshHeroListAttr();
    player->RefreshPower();
}

void PlaySound(UIAudioType type) {
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(type);
}

} // namespace

// Below the level cap the level area and the food list show; at the cap either the quality area
// or, at top quality, only the full notice. A pet at level 20 of 20 with a quality step left
// therefore gets UpQ and no food list.
void PetPanel::RefreshEat() {
    showRoot(attrShow, false);
    showRoot(soulShow, false);
    showRoot(eatShow, true);
    RefrehGuard();
    RefreshHead();
    eng::GameObject* up = upRoot.Get();
    if (!up || !choosePet) return;
    const int32_t L = choosePet->level(), Lmax = choosePet->levelMax;
    const bool topQuality = choosePet->quality() == choosePet->qualityMax;
    pets::Show(up, "LevelUp", L != Lmax);
    pets::Show(up, "EXP", L != Lmax);
    pets::Show(up, "LevelFull", L == Lmax && topQuality);
    pets::Show(up, "UpQ", L == Lmax && !topQuality);
    if (downRoot) downRoot->SetActive(L != Lmax);
    if (L == Lmax && topQuality) return;
    if (L != Lmax) RefreshLevelArea();
    else RefreshQualityArea();
}

// Relies on RefreshEat having checked upRoot and choosePet, since neither is tested again here.
void PetPanel::RefreshLevelArea() {
    eng::GameObject* up = upRoot.Get();
    pets::SetText(up, "LevelUp/lv2", std::to_string(choosePet->level() + 1));
    pets::SetText(up, "EXP/Exp", std::to_string(choosePet->exp()) + "/" + std::to_string(choosePet->expMax));
    // The bar is filled by the share of the level's experience, so 30 of 120 gives 0.25. A cap of
    // 0 gives an empty bar instead of a division by zero.
    if (eng::GameObject* bar = up->FindChild("EXP/Value"))
        if (auto* s = bar->GetComponent<eng::ui::Sprite>())
            s->SetFillAmount(choosePet->expMax == 0 ? 0.0f : static_cast<float>(choosePet->exp()) / static_cast<float>(choosePet->expMax));
    eng::GameObject* grid = downRoot ? downRoot->FindChild("1/Grid") : nullptr;
    if (!grid) return;
    const std::vector<int32_t> ids = TableRead::ConstantList(FoodRow);
    ShowCells(grid, FoodCellTemplate, static_cast<int32_t>(ids.size()));
    // ASCII and full-width colons both become a plus, so the gain can be appended directly to this
    // text.
    const std::string plus = Replace(Replace(DevozazTools::GetLanguage(-40833), ":", "+"), "：", "+");
    const PlayerData* player = NetData::playerData.get();
    for (size_t i = 0; i < ids.size() && static_cast<int32_t>(i) < grid->ChildCount(); ++i) {
        eng::GameObject* cell = grid->GetChild(static_cast<int32_t>(i));
        // The cell's name is its food id, and EatClick parses it back from there; renaming cells
        // would break feeding.
        cell->SetName(std::to_string(ids[i]));
        std::shared_ptr<ItemData> item = player ? player->GetItemByRid(ids[i]) : nullptr;
        // The shade is decided before the next line fills in a zero-count item, after which owned
        // and missing food could no longer be told apart.
        pets::Show(cell, "Black", !item);
        if (!item) item = std::make_shared<ItemData>(0, ids[i], 0);
        if (auto* c = cell->GetComponent<One_Item>()) c->InitFromItemData(item);
        // This is the same column EatSuccess adds to the experience, so the label and the real
        // gain agree.
        const std::string gain(XmlManager::GetValue(XmlType::itemTemplate, ids[i], "effectArg", false).value_or(""));
        pets::SetText(cell, "addExp", plus + gain);
    }
    Reposition(grid);
}

// Besides drawing, this records the price of the step in eatUpItems, which UpQualitySuccess later
// deducts. It must therefore have run for the current pet and quality before the step is
// requested.
void PetPanel::RefreshQualityArea() {
    eng::GameObject* up = upRoot.Get();
    const auto Q = static_cast<int32_t>(choosePet->quality());
    const std::vector<int32_t> caps = TableRead::ConstantList(LevelCapRow);
    const int32_t cap = Q >= 0 && static_cast<size_t>(Q) < caps.size() ? caps[static_cast<size_t>(Q)] : 0;
    pets::SetText(up, "UpQ/LevelUp", DevozazTools::GetLanguage(-40534, {cap}));
    pets::SetText(up, "UpQ/Name", choosePet->guardName);
    // A temporary pet with the same level and star but the next quality, built only to read the
    // guard attributes the step would give.
    const PetData next(choosePet->rid, choosePet->level(), choosePet->star(), static_cast<QualityType>(Q + 1));
    pets::SetText(up, "UpQ/Attr", pets::GuardLines(next.guardAttr));
    const std::vector<int32_t> ids = TableRead::ConstantList(MaterialRow);
    const std::string upNum(XmlManager::GetValue(XmlType::petAttributeTemplate, choosePet->rid, "upNum", false).value_or(""));
    // upNum holds one entry per quality step, split by '@', each with comma-separated counts in
    // the order of the material ids. With "5,2@10,4" and Q = 2, index 1 gives "10,4": 10 of the
    // first material and 4 of the second. Q = 0 and Q = 1 both read the first entry.
    const std::string entry(TableRead::Element(upNum, '@', static_cast<size_t>(std::max(0, Q - 1))).value_or(""));
    const std::vector<std::string_view> counts = entry.empty() ? std::vector<std::string_view>{} : TableRead::Split(entry, ',');
    eng::GameObject* grid = up->FindChild("UpQ/Grid");
    ShowCells(grid, MaterialCellTemplate, static_cast<int32_t>(counts.size()));
    // Emptied first, so materials recorded for an earlier pet or quality are not deducted with
    // this one.
    eatUpItems.clear();
    bool enough = true;
    for (size_t i = 0; i < counts.size() && grid && static_cast<int32_t>(i) < grid->ChildCount(); ++i) {
        // A count without a matching material id has nothing to show or charge, so the rest is
        // dropped.
        if (i >= ids.size()) break;
        const int32_t id = ids[i], need = TableRead::TryInt(counts[i]).value_or(0), have = BagCount(id);
        eng::GameObject* cell = grid->GetChild(static_cast<int32_t>(i));
        if (auto* c = cell->GetComponent<One_Item>()) c->InitFromItemTempID(id, 0);
        eatUpItems[id] = need;
        // Only the owned number is coloured: 12 of 10 gives "[00F000]12[-]/10", while 3 of 5
        // starts with [F00000].
        pets::SetText(cell, "Num", std::string(have >= need ? "[00F000]" : "[F00000]") + std::to_string(have) + "[-]/" + std::to_string(need));
        enough = enough && have >= need;
    }
    pets::Enable(up, "UpQ/Up", enough);
    Reposition(grid);
}

// The effect is switched off, its tweens are rewound and started, and it is switched on again, so
// a second success in quick succession plays from the beginning.
void PetPanel::PlayUpEffect(const char* sprite) {
    if (!upEffect) return;
    upEffect->SetActive(false);
    if (eng::GameObject* label = upEffect->FindChild("Label")) {
        if (auto* s = label->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(sprite);
        for (eng::ui::Tweener* t : label->GetComponents<eng::ui::Tweener>()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    }
    upEffect->SetActive(true);
}

void PetPanel::UpPet() {
    if (!choosePet) return;
    SendPackage p(CM_PET_STAR_LEVELUP);
    p.addInt(choosePet->rid);
    p.Send(SM_ACK, eng::Handler(this, &PetPanel::UpPetSuccess), true);
}

void PetPanel::UpPetSuccess(const eng::Objs&) {
    // Star-up, feeding and quality-up all wait on SM_ACK. If this handler stayed registered, the
    // answer to a later feeding would also add a star.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &PetPanel::UpPetSuccess));
    if (!choosePet) return;
    PlaySound(UIAudioType::GetReward);
    PlayUpEffect("tupochenggong");
    // The price is read before the star changes, so what is deducted belongs to the step just
    // made.
    DevozazTools::DeleteItemNumByTempID(choosePet->partID, choosePet->needPartNum);
    // An owned pet gains one star, for example 3 to 4; a pet not yet owned is unlocked and begins
    // at star 1.
    if (choosePet->have) {
        choosePet->SetStar(choosePet->star() + 1);
    } else {
        choosePet->have = true;
        choosePet->SetStar(1);
    }
    RefreshAttr();
    RefreshPet();
    CheckRed();
    QuestControl::SetQuest(QuestionFinishType::PetStar);
    RefreshBoundHero(*choosePet);
}

void PetPanel::EatPress(eng::GameObject* cell) {
    // EatClick makes the same test, but returning here also keeps a too early press from starting
    // the repeat.
    if (eng::Time::realtimeSinceStartup() - clickTime < EatGuard) return;
    if (!choosePet || !choosePet->have) {
        DevozazTools::ShowHead(-10110, false);
        return;
    }
    EatClick(cell);
    GuidePanel* guide = GuidePanel::instance();
    // While the guide is showing, a held press feeds only once.
    isAuto = !(guide && guide->IsShow());
    count = 10;
}

void PetPanel::EatClick(eng::GameObject* cell) {
    if (eng::Time::realtimeSinceStartup() - clickTime < EatGuard) return;
    if (!choosePet || !choosePet->have) {
        DevozazTools::ShowHead(-10110, false);
        return;
    }
    // Starts the guard time that blocks further clicks and also delays the first automatic repeat.
    clickTime = eng::Time::realtimeSinceStartup();
    eatItem = cell ? pets::ParseId(cell->name()).value_or(0) : 0;
    Eat();
}

// Ownership is checked again because Update calls this directly, without going through EatClick.
// Setting isWait keeps Update from sending another request before the answer arrives.
void PetPanel::Eat() {
    if (!choosePet || !choosePet->have) {
        DevozazTools::ShowHead(-10110, true);
        isAuto = false;
        return;
    }
    if (BagCount(eatItem) > 0) {
        isWait = true;
        SendPackage p(CM_PET_LEVELUP);
        p.addInt(choosePet->rid);
        p.addInt(eatItem);
        p.Send(SM_ACK, eng::Handler(this, &PetPanel::EatSuccess), true);
        return;
    }
    DevozazTools::ShowHead(-20123, false, {ItemData(0, eatItem, 0).name});
}

// Feeds on frames divisible by count, which falls from 10 by one per feeding down to 2, so holding
// speeds up. With the guard over and no answer pending, a count of 10 at frame 1203 fires at 1210,
// then 9 fires at 1215. The test for count <= 0 also protects the modulo.
void PetPanel::Update() {
    if (!isAuto || isWait || eng::Time::realtimeSinceStartup() - clickTime <= EatGuard) return;
    if (count <= 0 || eng::Time::frameCount() % count != 0) return;
    count = std::max(count - 1, 2);
    Eat();
}

// Stops further repeats only; a request already sent is still answered and applied by EatSuccess.
void PetPanel::EatRelease() { isAuto = false; }

void PetPanel::EatSuccess(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &PetPanel::EatSuccess));
    PlaySound(UIAudioType::GetReward);
    // Cleared before the pet is checked, so an answer that finds no chosen pet cannot leave the
    // repeat blocked.
    isWait = false;
    if (eatEffect) {
        eatEffect->SetActive(false);
        eatEffect->SetActive(true);
    }
    if (!choosePet) return;
    const int32_t gain = TableRead::TryInt(XmlManager::GetValue(XmlType::itemTemplate, eatItem, "effectArg", false).value_or("")).value_or(0);
    DevozazTools::DeleteItemNumByTempID(eatItem, 1);
    // SetExp may raise the level, so the old one is kept for comparison. Each feeding counts
    // towards PetLvNum, but PetLv, the effect and the line-up refresh need a changed level.
    const int32_t before = choosePet->level();
    choosePet->SetExp(choosePet->exp() + gain);
    QuestControl::SetQuest(QuestionFinishType::PetLvNum, {1});
    if (choosePet->level() != before) {
        QuestControl::SetQuest(QuestionFinishType::PetLv);
        PlayUpEffect("shengjichenggong");
        RefreshIfLineUpPet(*choosePet);
    }
    // Redraws the food counts, and moves to the quality area or the full notice when this feeding
    // reached the cap.
    RefreshEat();
    RefreshPet();
    RefreshBoundHero(*choosePet);
}

void PetPanel::UpQuality() {
    if (!choosePet) return;
    SendPackage p(CM_PET_QUALITY_LEVELUP);
    p.addInt(choosePet->rid);
    p.Send(SM_ACK, eng::Handler(this, &PetPanel::UpQualitySuccess), true);
}

void PetPanel::UpQualitySuccess(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &PetPanel::UpQualitySuccess));
    if (!choosePet) return;
    PlaySound(UIAudioType::GetReward);
    PlayUpEffect("tupochenggong");
    choosePet->SetQuality(static_cast<QualityType>(static_cast<int32_t>(choosePet->quality()) + 1));
    // Must come before RefreshEat, which can clear eatUpItems and refill it with the price of the
    // next quality.
    for (const auto& [id, need] : eatUpItems) DevozazTools::DeleteItemNumByTempID(id, need);
    RefreshEat();
    RefreshPet();
    RefreshBoundHero(*choosePet);
    RefreshIfLineUpPet(*choosePet);
    QuestControl::SetQuest(QuestionFinishType::PetQuality);
}

} // namespace Devozaz
