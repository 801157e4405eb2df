/*
 * Shows the fighters of a combo as a column of cards, each with a half picture and a skill name.
 * Play stores the two lists from the combo event, blanks the cards, requests the pictures and
 * starts PutCard, which slides the cards in and closes the panel after a set time.
 * CallBack_DownCard fills in pictures and names when the loader has finished, or at once if there
 * is no loader. The two lists are matched by index, and the timing does not wait for the download.
 */
#include "src/battle_view/GameUICombo.h"

#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/update/DownloadManager.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"

namespace Devozaz {
namespace {

// The index must be below the grid's child count, as the child is used without a test; callers
// take their loop limit from that count.
eng::GameObject* Slot(const eng::Ref<eng::GameObject>& grid, int i) {
    return grid ? grid->transform().GetChild(i)->gameObject() : nullptr;
}

void RestartTweens(eng::GameObject* o) {
    if (!o)
        return;
    for (auto* t : o->GetComponents<eng::ui::Tweener>()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

} // namespace

// The panel listens from the moment it wakes: the battle state's window refresh closes it in the
// frame it is made, before a first Start, and a panel waiting for its Start would then wait for a
// combo it does not hear.
void GameUICombo::Awake() {
    UIBase::Awake();
    if (BattleManager* bm = BattleManager::instance())
        bm->AddEvent(BattleManager::EVENT_COMBO, eng::Handler(this, &GameUICombo::Play), false);
    // Hidden only after the listener is in place, so a later combo can still open the panel.
    RootShow(false);
}

void GameUICombo::ButtonOpen() { RootShow(true); }

void GameUICombo::ButtonClose() { RootShow(false); }

void GameUICombo::Play(const eng::Objs& objs) {
    const auto* fighters = !objs.empty() ? std::any_cast<std::vector<FighterData*>>(&objs[0]) : nullptr;
    const auto* names = objs.size() > 1 ? std::any_cast<std::vector<std::string>>(&objs[1]) : nullptr;
    heroList.clear();
    // A missing fighter is kept as a null entry; leaving it out would shift every later fighter
    // against skillName.
    if (fighters)
        for (FighterData* fd : *fighters)
            heroList.push_back(fd ? fd->weak_from_this().lock() : nullptr);
    skillName = names ? *names : std::vector<std::string>{};
    DownloadManager* loader = DownloadManager::existing();
    const int count = grid ? grid->transform().childCount() : 0;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* slot = Slot(grid, i);
        // Pictures and names of the previous combo are cleared, as they would otherwise show until
        // the new ones arrive.
        if (auto* tex = slot->FindChild("Texture") ? slot->FindChild("Texture")->GetComponent<eng::ui::Texture>() : nullptr)
            tex->SetMainTexture(nullptr);
        if (eng::GameObject* skill = slot->FindChild("Texture/Skill"))
            if (auto* l = skill->GetComponent<eng::ui::Label>())
                l->SetText("");
        // Only cards with a fighter and a picture name ask for a download.
        if (loader && static_cast<size_t>(i) < heroList.size() && heroList[static_cast<size_t>(i)] &&
            !heroList[static_cast<size_t>(i)]->half.empty())
            loader->AddDown(heroList[static_cast<size_t>(i)]->half);
        slot->SetActive(false);
    }
    // Registered after all the requests, so that the finish event covers the whole set.
    if (loader)
        loader->AddFinishEvent(eng::Handler(this, &GameUICombo::CallBack_DownCard));
    else
        CallBack_DownCard();
    ButtonOpen();
    StartRoutine(PutCard(), "PutCard");
}

void GameUICombo::CallBack_DownCard(const eng::Objs&) {
    DownloadManager* loader = DownloadManager::existing();
    // Taken off again so that later downloads by other parts of the game do not refill these
    // cards.
    if (loader)
        loader->RemoveEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &GameUICombo::CallBack_DownCard));
    const int count = grid ? grid->transform().childCount() : 0;
    // Stops at the shorter of the two, so fighters beyond the last card are not shown.
    for (size_t i = 0; i < heroList.size() && static_cast<int>(i) < count; ++i) {
        eng::GameObject* slot = Slot(grid, static_cast<int>(i));
        std::shared_ptr<eng::Texture2D> picture;
        if (loader && heroList[i]) {
            std::any got = loader->GetDownloadedTexture(heroList[i]->half);
            // If the loader returns something other than a texture, picture stays null and the
            // card has only its name.
            if (auto* t = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got))
                picture = *t;
        }
        if (eng::GameObject* t = slot->FindChild("Texture"))
            if (auto* tex = t->GetComponent<eng::ui::Texture>())
                tex->SetMainTexture(picture);
        // When there are fewer names than fighters the remaining labels are emptied.
        if (eng::GameObject* skill = slot->FindChild("Texture/Skill"))
            if (auto* l = skill->GetComponent<eng::ui::Label>())
                l->SetText(i < skillName.size() ? skillName[i] : std::string());
    }
}

// Switches on every card, also those without a fighter; Play has blanked them, so they show
// nothing. The cards appear one after another through the tween delays set in Build.
eng::Routine GameUICombo::PutCard() {
    const int count = grid ? grid->transform().childCount() : 0;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* slot = Slot(grid, i);
        slot->SetActive(true);
        RestartTweens(slot->FindChild("Texture"));
    }
    const auto n = static_cast<float>(heroList.size());
    // Three fighters give 2 * 0.3 + 1 = 1.6 seconds: the last card starts at 0.6, is in place at
    // 0.8 and stays for another 0.8.
    co_await eng::WaitSeconds((n - 1) * 0.3f + 1);
    ButtonClose();
}

void GameUICombo::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(12).Widget(1280, 720);
    eng::ui::Node g = r.Child("Grid").Pos(-420, 120);
    for (int32_t i = 0; i < Slots; ++i) {
        eng::ui::Node card = g.Child(std::to_string(i)).Pos(0, static_cast<float>(-130 * i));
        eng::ui::Node tex = card.Child("Texture").Texture(240, 120);
        auto* move = tex.go()->AddComponent<eng::ui::TweenPosition>();
        move->from = {-200, 0, 0};
        move->to = {0, 0, 0};
        move->duration = 0.2f;
        // Slide and fade share the delay so they run together. The 0.3 step is also used in
        // PutCard's wait, and the two have to agree or the panel closes too early or late.
        move->delay = 0.3f * static_cast<float>(i);
        auto* fade = tex.go()->AddComponent<eng::ui::TweenAlpha>();
        fade->from = 0;
        fade->to = 1;
        fade->duration = 0.2f;
        fade->delay = 0.3f * static_cast<float>(i);
        tex.Child("Skill").Pos(0, -40).Label("", 22).Outline();
    }
    auto* w = r.Add<GameUICombo>();
    w->grid = g.ref();
}

} // namespace Devozaz
