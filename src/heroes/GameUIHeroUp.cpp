/*
 * Shows a hero before and after a star-up or an awakening, side by side, with five values each, a
 * turning point that may also announce a skill. The caller passes the value row taken before the
 * change, and for an awakening the new row as well. Opening stores these, fills the popup through
 * Init, restarts the entrance tweens and plays the model's show animation half a second later.
 * Init picks the mode by whether the awakening panel is showing. Releasing a press closes the
 * popup and destroys its model copy.
 */
#include "src/heroes/GameUIHeroUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroAwakening.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

// Cuts the fraction off toward zero, so 12.9 is shown as 12.
int32_t Whole(float v) { return static_cast<int32_t>(std::trunc(v)); }

eng::GameObject* Child(eng::GameObject* o, const char* path) { return o ? o->FindChild(path) : nullptr; }

// Puts the group's tweens back to their start and plays them, since they must run at every opening
// and not just the first.
void Restart(const eng::Ref<eng::GameObject>& group) {
    if (!group) return;
    for (eng::ui::Tweener* t : group->GetComponents<eng::ui::Tweener>()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// A pointer released on the popup itself reaches it through the widgets.
class ReleaseCloses : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any& arg) override {
        const auto* down = std::any_cast<bool>(&arg);
        // OnPress carries true for the press and false for the release; only the release closes.
        // The IsShow test keeps it from closing a popup that is already hidden.
        if (name == "OnPress" && down && !*down)
            if (GameUIHeroUp* w = GameUIHeroUp::instance(); w && w->IsShow()) w->ButtonClose();
    }
};

} // namespace

// The order is fixed: power, life, attack, physical defence, magic defence. Build creates the
// labels in the same order, and ShowRow pairs them by index.
GameUIHeroUp::ValueRowType GameUIHeroUp::ValueRow(const HeroData& hd) {
    return {hd.fightNum, Whole(hd.attr.Get(AttributeType::hp)), Whole(hd.attr.Get(AttributeType::attack)),
            Whole(hd.attr.Get(AttributeType::phyDefense)), Whole(hd.attr.Get(AttributeType::magicDefense))};
}

void GameUIHeroUp::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIHeroUp::Start() { RootShow(false); }

void GameUIHeroUp::ButtonOpen(const std::shared_ptr<HeroData>& h, const ValueRowType& oldRow) {
    GameUIHeroUp* w = instance();
    if (!w) {
        eng::Log::Warning("no star-up popup to open");
        return;
    }
    w->hero = h;
    w->oldValue = oldRow;
    w->ButtonOpen();
}

// The new row has to be stored before the other overload runs, because that one fills the popup at
// once. Only the awakening mode reads it.
void GameUIHeroUp::ButtonOpen(const std::shared_ptr<HeroData>& h, const ValueRowType& oldRow, const ValueRowType& newRow) {
    if (GameUIHeroUp* w = instance()) w->newValue = newRow;
    ButtonOpen(h, oldRow);
}

void GameUIHeroUp::ButtonOpen() {
    QuestControl::SetQuest(QuestionFinishType::QUALITY_HERO_STAR);
    RootShow(true);
    // The press that raised the star is still down: only a release after this one closes.
    pointerWasDown = eng::Input::GetMouseButton(0) || eng::Touches::count() > 0;
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::HeroAdvance);
    Init();
    Restart(rootArray);
    Restart(rootRight);
    eng::Ref<GameUIHeroUp> self(this);
    // The reference is checked when the delay ends, as the popup may have been destroyed by then.
    // If it was merely closed, its model is gone and PlayAvata finds no animator.
    Invoke("PlayAvata", [self] {
        if (GameUIHeroUp* w = self.Get()) w->PlayAvata();
    }, 0.5f);
}

void GameUIHeroUp::ButtonClose() {
    ClearModel();
    RootShow(false);
}

// A release is a touch in its Ended phase or the mouse button going from down to up between two
// frames, which is why the last state is kept.
void GameUIHeroUp::Update() {
    bool released = false;
    for (const eng::Touch& t : eng::Touches::All())
        released = released || t.phase == eng::TouchPhase::Ended;
    const bool down = eng::Input::GetMouseButton(0);
    if (pointerWasDown && !down) released = true;
    pointerWasDown = down;
    if (released) ButtonClose();
}

void GameUIHeroUp::ClearModel() {
    // Goes backwards because each destroyed child shifts the ones behind it.
    if (eng::GameObject* holder = avataPostion.Get())
        for (int32_t k = holder->ChildCount() - 1; k >= 0; --k) eng::Object::DestroyImmediate(holder->GetChild(k));
}

// Puts a fresh copy of the hero's model in the popup and leaves the hero screen's own model where
// it is. Without a loaded model the holder stays empty, and the values are still shown.
void GameUIHeroUp::ShowModel() {
    ClearModel();
    if (!hero || !hero->mod || !avataPostion || !eng::Templates::Has(hero->prefab)) return;
    avataPostion->transform().SetLocalEulerAngles({});
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(hero->prefab, avataPostion);
    if (!copy) return;
    copy->transform().SetLocalEulerAngles({0, 180, 0});
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalScale({240, 240, 240});
    copy->SetName(hero->prefab);
    DevozazToolsUi::ModCheck(hero->prefab, copy.Get());
    DevozazToolsUi::SetLayer(copy.Get(), 5);
    DevozazToolsUi::SetRenderQ(copy.Get(), ModelQueue);
}

void GameUIHeroUp::ShowRow(const std::array<eng::Ref<eng::ui::Label>, 5>& labels, const ValueRowType& row) {
    for (size_t k = 0; k < labels.size(); ++k)
        if (labels[k]) labels[k]->SetText(std::to_string(row[k]));
}

// The model comes first and tolerates a missing hero; both modes use the hero without testing it
// and rely on the check here.
void GameUIHeroUp::Init() {
    ShowModel();
    if (!hero) return;
    if (HeroAwakening* awake = HeroAwakening::instance(); awake && awake->IsShow()) AwakeMode();
    else StarMode();
}

// Lowers the hero's awakening level by one just while the left head is drawn, then restores it for
// the right one. At level 3 the left head is drawn with 2 and the right with 3. An early return
// between the two steps would leave the hero one level short.
void GameUIHeroUp::AwakeMode() {
    hero->wakeLv = static_cast<uint8_t>(hero->wakeLv - 1);
    if (leftHead) leftHead->InitHeroData(hero);
    if (leftStar) leftStar->Init(hero->star);
    ShowRow(leftLabels, oldValue);
    hero->wakeLv = static_cast<uint8_t>(hero->wakeLv + 1);
    if (rightHead) rightHead->InitHeroData(hero);
    if (rightStar) rightStar->Init(hero->star);
    ShowRow(rightLabels, newValue);
    if (auto* title = Child(gameObject(), "Title/Label")) title->GetComponent<eng::ui::Label>()->SetText(DevozazTools::GetLanguage(-41156));
    AnnounceSkill(hero->awakeSkillID);
}

void GameUIHeroUp::StarMode() {
    // Hidden first, as most of the returns below mean there is no skill to announce; AnnounceSkill
    // shows it again.
    if (eng::GameObject* skill = Child(gameObject(), "Skill")) skill->SetActive(false);
    if (auto* title = Child(gameObject(), "Title/Label")) title->GetComponent<eng::ui::Label>()->SetText(DevozazTools::GetLanguage(-40793));
    // The subtraction is done in int, so 0 stars gives -1 and is raised to 0 before the cast. A
    // hero now at 4 stars shows 3 on the left.
    const uint8_t before = static_cast<uint8_t>(std::max(0, hero->star - 1));
    // The earlier state is a separate object that differs in its star, so the real hero is not
    // touched. The player's own name is copied over because the constructor is not given it.
    auto old = std::make_shared<HeroData>(hero->rid, hero->level, before, hero->exp, hero->wakeLv);
    if (hero->IsPlayerHero()) old->name = hero->name;
    if (leftHead) leftHead->InitHeroData(old);
    if (leftStar) leftStar->Init(before);
    ShowRow(leftLabels, oldValue);
    if (rightHead) rightHead->InitHeroData(hero);
    if (rightStar) rightStar->Init(hero->star);
    ShowRow(rightLabels, ValueRow(*hero));
    // The position of the new star in the unlock list selects the skill, shifted by one: position
    // 2 announces skillID[1], and position 0 announces nothing. A star not in the list unlocks no
    // skill.
    const std::vector<int32_t>& unlock = ValueToolAttr::unlockStar;
    const auto at = std::find(unlock.begin(), unlock.end(), static_cast<int32_t>(hero->star));
    if (at == unlock.end()) return;
    const auto k = static_cast<int32_t>(at - unlock.begin());
    // A star whose unlock entry points past the hero's skills (a hero of one general skill)
    // announces nothing.
    if (k < 1 || static_cast<size_t>(k - 1) >= hero->skillID.size()) return;
    AnnounceSkill(hero->skillID[static_cast<size_t>(k - 1)]);
}

void GameUIHeroUp::AnnounceSkill(int32_t skillId) {
    eng::GameObject* skill = Child(gameObject(), "Skill");
    if (!skill) return;
    skill->SetActive(true);
    if (eng::GameObject* up = Child(gameObject(), "Up")) up->transform().SetLocalPosition({180, 28, 0});
    const std::string digits = std::to_string(skillId);
    // The first digit of the id selects the table: 2 for skills, 3 for triggered skills.
    const XmlType table = digits[0] == '2' ? XmlType::skillTemplate : XmlType::skillTriggerTemplate;
    if (digits[0] != '2' && digits[0] != '3') return;
    const std::optional<Row> row = XmlManager::GetRow(table, skillId, true);
    if (auto* name = Child(skill, "Name")) name->GetComponent<eng::ui::Label>()->SetText(DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    if (auto* icon = Child(skill, "Icon")) icon->GetComponent<eng::ui::Sprite>()->SetSpriteName(TableRead::TextOr(row, "icon"));
    if (auto* about = Child(skill, "About")) about->GetComponent<eng::ui::Label>()->SetText(DevozazTools::ChangeSkillAbout(skillId, 1, hero->name));
}

void GameUIHeroUp::PlayAvata() {
    eng::GameObject* holder = avataPostion.Get();
    auto* ani = holder ? holder->GetComponentInChildren<eng::Animator>() : nullptr;
    if (ani)
        if (AniManager* am = AniManager::instance()) am->DoAct(ani, Act::show);
}

// Builds the popup under an inactive root. Both the mask and the box carry ReleaseCloses, so a
// release on either one closes it.
void GameUIHeroUp::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    r.Active(false);
    r.Panel(45).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable().With([](Node& n) { n.Add<ReleaseCloses>(); });
    auto* w = r.Add<GameUIHeroUp>();
    r.Child("Back").Sprite("box_back").Size(900, 560).Touchable().With([](Node& n) { n.Add<ReleaseCloses>(); });
    r.Child("Title").Pos(0, 240).Child("Label").Label("", 30).Size(500, 40).Outline();
    w->avataPostion = r.Child("Avata").Pos(-300, -200).ref();
    Node up = r.Child("Up").Pos(80, 28);
    // Builds one side, and is used for both so that left and right have the same parts. Rows go
    // down in steps of 36, from y 10 to y -134.
    auto side = [&](const char* name, float x, std::array<eng::Ref<eng::ui::Label>, 5>& labels, eng::Ref<One_Head>& head,
                    eng::Ref<One_Star>& stars) {
        Node s = up.Child(name).Pos(x, 0);
        head = eng::Ref<One_Head>(s.Child("Head").Pos(0, 120).Widget(100, 100).Add<One_Head>());
        stars = eng::Ref<One_Star>(s.Child("Star").Pos(0, 55).Add<One_Star>());
        const char* rows[] = {"Fight", "Life", "Att", "Def", "MDef"};
        for (size_t k = 0; k < labels.size(); ++k) {
            Node l = s.Child(rows[k]).Pos(0, 10.0f - 36.0f * static_cast<float>(k)).Label("", 22).Size(180, 30).Outline();
            labels[k] = eng::Ref<eng::ui::Label>(l.Get<eng::ui::Label>());
        }
        return s;
    };
    Node left = side("Left", -120, w->leftLabels, w->leftHead, w->leftStar);
    Node right = side("Right", 120, w->rightLabels, w->rightHead, w->rightStar);
    w->rootArray = up.Child("Array").Pos(0, -60).Label(">>", 28).ref();
    w->rootRight = right.ref();
    // Each group fades in while sliding 40 units left to its place in 0.3 seconds. The right side,
    // resting at x 120, starts at 160. The positions are read here, so a group moved later would
    // still slide to the old place.
    for (const eng::Ref<eng::GameObject>& group : {w->rootArray, w->rootRight}) {
        auto* fade = group->AddComponent<eng::ui::TweenAlpha>();
        fade->from = 0;
        fade->to = 1;
        fade->duration = 0.3f;
        auto* slide = group->AddComponent<eng::ui::TweenPosition>();
        slide->from = group->transform().localPosition() + eng::Vec3{40, 0, 0};
        slide->to = group->transform().localPosition();
        slide->duration = 0.3f;
    }
    (void)left;
    // Starts hidden; AnnounceSkill finds these children by name.
    Node skill = r.Child("Skill").Pos(-120, -190).Active(false);
    skill.Child("Icon").Pos(-200, 0).Sprite("ikuang").Size(80, 80);
    skill.Child("Name").Pos(-40, 24).Label("", 22).Size(220, 30).Outline();
    skill.Child("About").Pos(120, -16).Label("", 18).Size(480, 60);
    r.Active(true);
}

// Registers the popup under its name unless that is already taken.
void GameUIHeroUp::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIHeroUp::Build);
}

} // namespace Devozaz
