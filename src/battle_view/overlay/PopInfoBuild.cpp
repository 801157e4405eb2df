// The battle overlay's templates: the window, a life bar, a buff icon and a number emitter.
#include "src/battle_view/GameUIPopInfo.h"

#include "src/app/GameData.h"
#include "src/battle_view/overlay/LiansuoEffectControl.h"
#include "src/battle_view/overlay/One_PopInfo_Life.h"
#include "src/battle_view/overlay/One_PopInfo_LifeNum.h"

#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <memory>

namespace Devozaz {
namespace {

// Wraps a component the builder has already put on the node; it adds nothing itself, unlike Fade
// and Pop.
template <class T>
eng::Ref<T> Of(eng::ui::Node n) {
    return eng::Ref<T>(n.Get<T>());
}

// Adds a fade from opaque to invisible that stays disabled until played. It follows game time, so
// it slows down with the battle.
eng::ui::TweenAlpha* Fade(eng::ui::Node n, float seconds) {
    auto* t = n.Add<eng::ui::TweenAlpha>();
    t->from = 1;
    t->to = 0;
    t->duration = seconds;
    t->ignoreTimeScale = false;
    t->SetEnabled(false);
    return t;
}

// Adds a tween that starts at 1.6 times the size and settles to normal in 0.2 seconds, a short
// punch for a changed number. The speech bubbles of the life bar grow from zero instead.
eng::ui::TweenScale* Pop(eng::ui::Node n) {
    auto* t = n.Add<eng::ui::TweenScale>();
    t->from = eng::Vec3::One() * 1.6f;
    t->to = eng::Vec3::One();
    t->duration = 0.2f;
    t->ignoreTimeScale = false;
    t->SetEnabled(false);
    return t;
}

// An effect mesh of the banner: a picture with the material its class tints.
void Mesh(eng::ui::Node n, const char* sprite, int w, int h) {
    n.Layer(GameData::LAYER_UI).Sprite(sprite).Size(w, h);
    // Each call makes its own material, so the banner and its glow can be tinted separately.
    n.Add<eng::Renderer>()->SetSharedMaterial(std::make_shared<eng::Material>());
}

} // namespace

// Creates the whole node tree first and then fills the window component's references from it. The
// life and number roots are made before the hurt, combo and effect nodes.
void GameUIPopInfo::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Layer(GameData::LAYER_UI).Panel(6).Widget(1280, 720);
    eng::ui::Node lifeRoot = r.Child("LifeRoot").Layer(GameData::LAYER_UI);
    eng::ui::Node popRoot = r.Child("PopRoot").Layer(GameData::LAYER_UI);
    eng::ui::Node hurt = r.Child("Hurt").Layer(GameData::LAYER_UI).Pos(420, 150);
    // The hurt and combo pictures and labels are active from the start but fully transparent, so
    // they stay unseen until their alpha is raised.
    eng::ui::Node hurtSprite = hurt.Child("Sprite").Layer(GameData::LAYER_UI).Pos(-90, 0).Sprite("hurt_all").Size(90, 40).Alpha(0);
    eng::ui::Node hurtLabel = hurt.Child("Label").Layer(GameData::LAYER_UI).Pos(40, 0).Label("", 36).Outline().Alpha(0);
    eng::ui::Node combo = r.Child("Combo").Layer(GameData::LAYER_UI).Pos(-420, 150);
    eng::ui::Node comboSprite = combo.Child("Sprite").Layer(GameData::LAYER_UI).Pos(70, 0).Sprite("combo_hit").Size(90, 40).Alpha(0);
    eng::ui::Node comboLabel = combo.Child("Label").Layer(GameData::LAYER_UI).Label("", 40).Outline().Alpha(0);
    eng::ui::Node big = r.Child("BigEffect").Layer(GameData::LAYER_UI).Pos(0, 60);
    eng::ui::Node chuzhao = big.Child("Effect_ui_chuzhao").Layer(GameData::LAYER_UI);
    eng::ui::Node skill01 = chuzhao.Child("Effect_skill01").Layer(GameData::LAYER_UI);
    Mesh(skill01.Child("Effect_skill001"), "skill_banner", 1280, 140);
    Mesh(skill01.Child("Effect_skill003"), "skill_banner_glow", 1280, 160);
    chuzhao.Child("Effect_skill03").Layer(GameData::LAYER_UI).Pos(200, 0).Child("Label").Layer(GameData::LAYER_UI).Label("", 40).Size(600, 56).Outline();
    eng::ui::Node avatar = big.Child("Avatar").Layer(GameData::LAYER_UI).Pos(-300, 0);
    eng::ui::Node cut = r.Child("CutEffect").Layer(GameData::LAYER_UI).Sprite("cut_hint").Size(120, 120);
    eng::ui::Node chain = r.Child("ChainEffect").Layer(GameData::LAYER_UI).Pos(0, -120);
    // The strip is as wide as the 1280 of the window's own widget.
    chain.Child("Back").Layer(GameData::LAYER_UI).Sprite("chain_back").Size(1280, 120);
    eng::ui::Node chainAvatar = chain.Child("Avatar").Layer(GameData::LAYER_UI).Pos(-300, 0);
    eng::ui::Node chainName = chain.Child("SkillName").Layer(GameData::LAYER_UI).Pos(100, 0).Label("", 36).Outline();
    // The control sits on the chain node itself, so when its routine deactivates its object, the
    // strip, the model and the skill name vanish together.
    auto* effect = chain.Add<LiansuoEffectControl>();
    effect->avatarParent = chainAvatar.ref();
    effect->skillNameLabel = Of<eng::ui::Label>(chainName);

    auto* w = r.Add<GameUIPopInfo>();
    // Set without w because it is a static member: building the window again redirects it for all
    // users.
    BigEffect = big.ref();
    w->CutEffect = cut.ref();
    w->ChainEffect = eng::Ref<LiansuoEffectControl>(effect);
    w->rootPopInfo = popRoot.ref();
    w->rootLifePool = lifeRoot.ref();
    w->hurtLabel = Of<eng::ui::Label>(hurtLabel);
    // Pop and Fade add a new component at each call, so call them once per node; a second call
    // would leave two tweens working on the same scale or alpha.
    w->hurtTS = eng::Ref<eng::ui::TweenScale>(Pop(hurtLabel));
    w->hurtTA = eng::Ref<eng::ui::TweenAlpha>(Fade(hurtLabel, 0.5f));
    w->sprite = Of<eng::ui::Sprite>(hurtSprite);
    w->spriteTA = eng::Ref<eng::ui::TweenAlpha>(Fade(hurtSprite, 0.5f));
    w->comboLabel = Of<eng::ui::Label>(comboLabel);
    w->comboTS = eng::Ref<eng::ui::TweenScale>(Pop(comboLabel));
    w->comboTA = eng::Ref<eng::ui::TweenAlpha>(Fade(comboLabel, 0.5f));
    w->comboSprite = Of<eng::ui::Sprite>(comboSprite);
    // The combo picture pops and fades, while the hurt picture above only fades.
    w->comboSpriteTS = eng::Ref<eng::ui::TweenScale>(Pop(comboSprite));
    w->comboSpriteTA = eng::Ref<eng::ui::TweenAlpha>(Fade(comboSprite, 0.5f));
    w->avatarParent = avatar.ref();
    // Awake publishes the window; it stays hidden (its emitters gone) until the battle opens it.
    root.SetActive(true);
    // Comes last, when the component's references are filled in and the window has been activated.
    w->RootShow(false);
}

// Ties each template name to the function that builds it, and has to run before the first
// instantiation by name.
void GameUIPopInfo::RegisterTemplates() {
    eng::Templates::Register(TemplateName, &GameUIPopInfo::Build);
    eng::Templates::Register(LifeTemplate, &One_PopInfo_Life::Build);
    eng::Templates::Register(NumTemplate, &One_PopInfo_LifeNum::Build);
    // This name must match the default of One_PopInfo_Life::one. If they differ, RefreshBuff finds
    // no template, logs an error and shows no buff icons.
    eng::Templates::Register("BattlePopInfoBuff", &One_PopInfo_Life::BuildBuff);
}

} // namespace Devozaz
