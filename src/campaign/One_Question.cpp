/*
 * Draws a quest as a list cell in two forms, a full row and a compact entry, both fed from a
 * shared QuestionData. Init stores the pointer and calls Refresh, which reads the quest as it then
 * stands, so a quest changed in place needs just another Refresh. Cells are reused from one quest
 * to the next, so each pass also hides those it doesn't need. The row gets its widgets from Build
 * and passes its button clicks to GameUIQuestion; the compact entry makes further reward cells
 * itself when it runs short.
 */
#include "src/campaign/One_Question.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

// Not clamped: a count of 7 towards 5 reads "7/5".
std::string Progress(const QuestionData& q) { return std::to_string(q.curNum) + "/" + std::to_string(q.AllNum); }

// An unset reference is skipped here and in the two helpers below, so Refresh can run on a layout
// that lacks some of the widgets.
void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (eng::GameObject* g = o.Get()) g->SetActive(on);
}

void Text(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (eng::ui::Label* label = l.Get()) label->SetText(text);
}

// A target of 0 counts as full, which also avoids dividing by zero. Otherwise 3 of 4 fills 0.75 of
// the bar.
void Fill(const eng::Ref<eng::ui::Sprite>& bar, const QuestionData& q) {
    if (eng::ui::Sprite* s = bar.Get())
        s->SetFillAmount(q.AllNum == 0 ? 1.0f : static_cast<float>(q.curNum) / static_cast<float>(q.AllNum));
}

// A row's reward cells are small: their count reads, a name under them would cover it.
void HideName(One_Item& cell) {
    if (eng::ui::Label* name = cell.nameLabel.Get()) name->gameObject()->SetActive(false);
}

} // namespace

void One_Question::Init(std::shared_ptr<QuestionData> data) {
    qb = std::move(data);
    Refresh();
}

void One_Question::Refresh() {
    // Without a quest the cell keeps whatever it showed before.
    if (!qb) return;
    const QuestionData& q = *qb;
    const bool achievement = q.type == QuestionType::Achievement;
    // Exactly one half is on. Only that half is filled below; the hidden one keeps its old
    // contents until it is needed.
    Shown(rootNormal, !achievement);
    Shown(rootGet, achievement);
    eng::ui::Label* value = nullptr;
    if (achievement) {
        Text(getName, q.name);
        const std::vector<std::string> args = eng::Split(q.finishArgs, ',');
        // Runs over the cells, not the ids. With five cells, "12,15" fills cells 0 and 1 and hides
        // 2 to 4, while a sixth id would not be shown.
        for (size_t i = 0; i < getList.size(); ++i) {
            One_Head* cell = getList[i].Get();
            if (!cell) continue;
            cell->gameObject()->SetActive(i < args.size());
            if (i >= args.size()) continue;
            // A part that is not a number becomes id 0.
            const int32_t id = eng::ParseInt(args[i]).value_or(0);
            if (q.finishType == QuestionFinishType::GetPetMore) cell->InitPetTempID(id, 1, 1);
            else if (q.finishType == QuestionFinishType::GetItemMore) cell->InitItemTempID(id);
            else if (q.finishType == QuestionFinishType::GetHeroMore) cell->InitHero(id, 1, 0);
        }
        Text(getSliderValue, Progress(q));
        Fill(getSlider, q);
        value = getSliderValue.Get();
    } else {
        if (eng::ui::Sprite* icon = normalIcon.Get()) {
            icon->SetSpriteName(GameUIQuestion::GetQuestionIcon(q));
            icon->MakePixelPerfect();
        }
        Text(normalName, q.name);
        Text(normalInfo, q.about);
        Text(normalSliderValue, Progress(q));
        Fill(normalSlider, q);
        value = normalSliderValue.Get();
    }
    // value is the progress label of the half now shown. Reaching the target exactly already turns
    // it green.
    if (value) value->SetColor(q.curNum < q.AllNum ? eng::Color::Red() : eng::Color::Green());

    // Buttons by type and state: claim, go-to, in progress, claimed.
    bool get = false, toDo = false, doing = false, finished = false;
    // At most one flag becomes true. State 1 offers the claim whatever the type. State 2 shows the
    // finished marker, except on a main quest, which then shows no button at all. In other states
    // main and daily quests get the go-to button, and the rest show as in progress.
    if (q.state == 1) get = true;
    else if (q.state == 2) finished = q.type != QuestionType::Main;
    else if (q.type == QuestionType::Main || q.type == QuestionType::EveryDay) toDo = true;
    else doing = true;
    Shown(buttonGet, get);
    Shown(buttonToDo, toDo);
    Shown(buttonDoing, doing);
    Shown(buttonFinished, finished);

    // Rewards: the items, then the resources, while cells last.
    size_t cell = 0;
    // With four cells, three items and two resources, the items take cells 0 to 2, the first
    // resource takes cell 3 and the second is left out.
    for (const auto& item : q.itemList) {
        if (cell >= rewardList.size()) break;
        // The index moves on even when the reference is unset, so an unset cell still uses up its
        // place.
        if (One_Item* c = rewardList[cell++].Get()) {
            c->gameObject()->SetActive(true);
            c->InitFromItemData(item);
            HideName(*c);
        }
    }
    for (const auto& [type, amount] : q.resList) {
        if (cell >= rewardList.size()) break;
        if (One_Item* c = rewardList[cell++].Get()) {
            c->gameObject()->SetActive(true);
            c->InitFromRes(type, amount);
            HideName(*c);
        }
    }
    // Starts where the rewards ended, so cells filled for an earlier quest don't stay visible.
    for (; cell < rewardList.size(); ++cell)
        if (One_Item* c = rewardList[cell].Get()) c->gameObject()->SetActive(false);
}

void One_Question::ButtonGo() {
    if (qb) GameUIQuestion::ButtonGoQuestion(*qb);
}

void One_Question::ButtonFinish() {
    if (qb) GameUIQuestion::ButtonFinishQuestion(*qb);
}

void One_Question::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // Added before the widgets, because the references are stored in it and the button callbacks
    // are bound to it.
    auto* row = r.Add<One_Question>();
    r.Child("Back").Sprite("list_back").Size(880, 120).Depth(1);
    Node normal = r.Child("RootNormal");
    row->rootNormal = normal.ref();
    row->normalIcon = eng::Ref<eng::ui::Sprite>(normal.Child("Icon").Pos(-380, 0).Sprite("").Size(80, 80).Depth(3).Get<eng::ui::Sprite>());
    row->normalName = eng::Ref<eng::ui::Label>(normal.Child("Name").Pos(-320, 34).Label("", 24).Pivot(eng::ui::Pivot::Left)
                                                    .Size(330, 30).Outline().Depth(4).Get<eng::ui::Label>());
    row->normalInfo = eng::Ref<eng::ui::Label>(normal.Child("Info").Pos(-320, 2).Label("", 20).Pivot(eng::ui::Pivot::Left)
                                                    .Size(330, 26).Outline().Depth(4).Get<eng::ui::Label>());
    normal.Child("SliderBack").Pos(-320, -34).Sprite("bar_back").Pivot(eng::ui::Pivot::Left).Size(200, 18).Depth(2);
    Node bar = normal.Child("Slider").Pos(-320, -34).Sprite("bar").Pivot(eng::ui::Pivot::Left).Size(200, 18).Depth(3);
    row->normalSlider = eng::Ref<eng::ui::Sprite>(bar.Get<eng::ui::Sprite>());
    // Refresh drives the bar through its fill amount, so the sprite has to be of the Filled type.
    row->normalSlider->SetType(eng::ui::SpriteType::Filled);
    // The bar starts at -320 and is 200 wide, so it ends at -120; the text begins 15 further on.
    row->normalSliderValue = eng::Ref<eng::ui::Label>(normal.Child("SliderValue").Pos(-105, -34).Label("", 22)
                                                          .Pivot(eng::ui::Pivot::Left).Size(110, 26).Depth(4).Get<eng::ui::Label>());
    Node get = r.Child("RootGet").Active(false);
    row->rootGet = get.ref();
    row->getName = eng::Ref<eng::ui::Label>(get.Child("Name").Pos(-400, 36).Label("", 24).Pivot(eng::ui::Pivot::Left)
                                                .Size(420, 30).Outline().Depth(4).Get<eng::ui::Label>());
    Node wanted = get.Child("List");
    for (int i = 0; i < 5; ++i) {
        // The cells stand at -370, -300, -230, -160 and -90, left of the bar that starts at -30.
        Node head = wanted.Child(std::to_string(i)).Pos(-370.0f + 70.0f * static_cast<float>(i), -14).Scale(0.6f);
        row->getList.emplace_back(head.Add<One_Head>());
    }
    get.Child("SliderBack").Pos(-30, -14).Sprite("bar_back").Pivot(eng::ui::Pivot::Left).Size(120, 18).Depth(2);
    Node getBar = get.Child("Slider").Pos(-30, -14).Sprite("bar").Pivot(eng::ui::Pivot::Left).Size(120, 18).Depth(3);
    row->getSlider = eng::Ref<eng::ui::Sprite>(getBar.Get<eng::ui::Sprite>());
    row->getSlider->SetType(eng::ui::SpriteType::Filled);
    row->getSliderValue = eng::Ref<eng::ui::Label>(get.Child("SliderValue").Pos(100, -14).Label("", 22)
                                                       .Pivot(eng::ui::Pivot::Left).Size(110, 26).Depth(4).Get<eng::ui::Label>());
    Node rewards = r.Child("Rewards").Pos(40, 0);
    for (int i = 0; i < 4; ++i) {
        // Relative to the row the cells stand at 40, 110, 180 and 250, short of the buttons at
        // 360.
        Node cell = rewards.Child(std::to_string(i)).Pos(70.0f * static_cast<float>(i), 0).Scale(0.6f);
        row->rewardList.emplace_back(cell.Add<One_Item>());
    }
    // All four buttons share one spot and are left active here, so Refresh has to run to leave at
    // most one visible. A null click makes a plain sign without a handler.
    auto button = [&](const char* name, const char* text, void (One_Question::*click)()) {
        Node b = r.Child(name).Pos(360, 0).Sprite("btn").Size(140, 60).Depth(3);
        if (click) b.Button(eng::ui::Callback(row, click));
        b.Child("Label").Label(text, 20).Outline().Depth(4);
        return b.ref();
    };
    row->buttonDoing = button("ButtonDoing", "In progress", nullptr);
    row->buttonToDo = button("ButtonToDo", "Go", &One_Question::ButtonGo);
    row->buttonGet = button("ButtonGet", "Claim", &One_Question::ButtonFinish);
    row->buttonFinished = button("ButtonFinished", "Done", nullptr);
}

// ---- the compact entry

void One_GetQuestion::Init(std::shared_ptr<QuestionData> data) {
    qb = std::move(data);
    Refresh();
}

// Returns null if the list is too short and there is no template or table to extend it with; cells
// that already exist are returned even then. Callers must therefore test the result.
eng::GameObject* One_GetQuestion::Cell(std::vector<eng::Ref<eng::GameObject>>& list, eng::GameObject* templ, size_t k,
                                       bool unitScale) {
    // Fills every gap up to k: with two cells and k = 4 it adds cells named "2", "3" and "4".
    while (list.size() <= k) {
        if (!templ || !table) return nullptr;
        // A template is a widget object of the layout; a cell is a fresh one of its kind.
        eng::Ref<eng::GameObject> cell = eng::GameObject::Create(std::to_string(list.size()), table);
        // Only what is listed here carries over: name and size from a sprite, font size from a
        // label. A template with neither gives a bare object.
        if (auto* s = templ->GetComponent<eng::ui::Sprite>()) {
            auto* copy = cell->AddComponent<eng::ui::Sprite>();
            copy->SetSpriteName(s->spriteName());
            copy->SetSize(s->width(), s->height());
        } else if (auto* l = templ->GetComponent<eng::ui::Label>()) {
            auto* copy = cell->AddComponent<eng::ui::Label>();
            copy->SetFontSize(l->fontSize());
        }
        cell->transform().SetLocalPosition({});
        if (unitScale) cell->transform().SetLocalScale(eng::Vec3::One());
        list.push_back(cell);
    }
    eng::GameObject* cell = list[k].Get();
    // An earlier Refresh may have hidden this cell.
    if (cell) cell->SetActive(true);
    return cell;
}

void One_GetQuestion::Refresh() {
    if (!qb) return;
    const QuestionData& q = *qb;
    Text(nameLabel, q.name);
    Text(numLabel, Progress(q));
    if (eng::ui::Label* l = numLabel.Get()) l->SetColor(q.curNum < q.AllNum ? eng::Color::White() : eng::Color::Green());
    // Goes by the count alone, not by the quest's state as the row does; a target of 0 is met at
    // once.
    Shown(buttonFinish, q.curNum >= q.AllNum);
    Shown(buttonDoing, q.curNum < q.AllNum);
    // One index serves both lists, so icon k and label k belong to the same reward. It runs on
    // from the items into the resources: after two items the first resource uses pair 2.
    size_t k = 0;
    // Captures k by reference, so it has to be called before k is advanced.
    auto count = [&](int64_t n) {
        if (eng::GameObject* c = Cell(labelList, one_label.Get(), k, true))
            if (auto* l = c->GetComponent<eng::ui::Label>()) l->SetText("x" + std::to_string(n));
    };
    for (const auto& item : q.itemList) {
        if (eng::GameObject* c = Cell(spriteList, one_sprite.Get(), k, true))
            if (auto* s = c->GetComponent<eng::ui::Sprite>()) {
                s->SetSpriteName(item ? item->icon : std::string());
                s->SetSize(40, 40);
            }
        // A null item still takes up a pair, with the count "x0".
        count(item ? item->num : 0);
        ++k;
    }
    for (const auto& [type, amount] : q.resList) {
        if (eng::GameObject* c = Cell(spriteList, one_sprite.Get(), k, false))
            if (auto* s = c->GetComponent<eng::ui::Sprite>()) {
                s->SetSpriteName(DevozazTools::GetResString(type));
                s->MakePixelPerfect();
                // An icon 50 wide at its natural size is drawn 40 wide.
                c->transform().SetLocalScale({0.8f, 0.8f, 1});
            }
        count(amount);
        ++k;
    }
    // The lists are trimmed separately because their lengths can differ if one template is unset.
    for (size_t i = k; i < spriteList.size(); ++i)
        if (eng::GameObject* c = spriteList[i].Get()) c->SetActive(false);
    for (size_t i = k; i < labelList.size(); ++i)
        if (eng::GameObject* c = labelList[i].Get()) c->SetActive(false);
    // Laid out after the surplus is hidden, so the grid works on the final set of cells.
    if (eng::GameObject* t = table.Get())
        if (auto* grid = t->GetComponent<eng::ui::Grid>()) grid->Reposition();
    const std::vector<std::string> args = eng::Split(q.finishArgs, ',');
    for (size_t i = 0; i < getList.size(); ++i) {
        eng::GameObject* o = getList[i].Get();
        if (!o) continue;
        o->SetActive(i < args.size());
        if (i >= args.size()) continue;
        const int32_t id = eng::ParseInt(args[i]).value_or(0);
        // These cells are plain objects whose parts are found by child name; renaming "Icon" or
        // "Sprite" in the layout would leave them unfilled.
        auto* icon = o->FindChild("Icon") ? o->FindChild("Icon")->GetComponent<eng::ui::Sprite>() : nullptr;
        auto* frame = o->FindChild("Sprite") ? o->FindChild("Sprite")->GetComponent<eng::ui::Sprite>() : nullptr;
        auto set = [&](const std::string& i1, const std::string& f1) {
            if (icon) icon->SetSpriteName(i1);
            if (frame) frame->SetSpriteName(f1);
        };
        if (q.finishType == QuestionFinishType::GetPetMore) {
            // A temporary built just to learn the icon that goes with the id; the item below
            // serves the same way for icon and quality.
            PetData pet(id, 1, 1, QualityType::White);
            set(pet.icon, "ikuang");
        } else if (q.finishType == QuestionFinishType::GetItemMore) {
            ItemData item(1, id, 1);
            set(item.icon, DevozazTools::GetQualitySpriteName(item.quality, 0));
        } else if (q.finishType == QuestionFinishType::GetHeroMore) {
            // The lookup gives a pointer to the stored pointer, hence the two tests below: the
            // hero must be in the player's list and the entry itself must be set.
            const auto* hero = NetData::playerData ? NetData::playerData->heroList.Find(id) : nullptr;
            if (hero && *hero) set((*hero)->icon, DevozazTools::GetQualitySpriteName((*hero)->quality, (*hero)->wakeLv));
        }
    }
}

} // namespace Devozaz
