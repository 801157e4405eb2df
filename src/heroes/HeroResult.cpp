/*
 * Presents one result at a time: Show fills the labels, the stars and the model's name, then hands
 * over to ButtonOpen, which asks for the background picture and waits for the loader to finish.
 * DownComplete then makes the window visible and ShowModel stands the model on it. Update watches
 * for a release of the pointer, closes the window and runs the stored callback. The fields prefab,
 * volume and callBack_Ok carry the result from one step to the next, so a later Show replaces what
 * an earlier one left in them.
 */
#include "src/heroes/HeroResult.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Local positions of the five star slots, left to right; slot 2 is the middle one.
struct StarLayout {
    std::array<eng::Vec3, 5> at;
};

// An even count leaves the middle slot empty, so Two and Four set the used slots symmetrically
// around it: two stars stand at x -35 and 35, four at -110, -40, 40 and 110. The positions of
// slots not shown have no effect.
constexpr StarLayout Two{{{{-150, -50, 0}, {-35, -13, 0}, {0, 0, 0}, {35, -13, 0}, {150, -50, 0}}}};
constexpr StarLayout Four{{{{-110, -35, 0}, {-40, -13, 0}, {0, 0, 0}, {40, -13, 0}, {110, -35, 0}}}};
constexpr StarLayout Odd{{{{-183.4f, -31.6f, 0}, {-97.4f, -6.4f, 0}, {0, 0, 0}, {93.5f, -12.3f, 0}, {176.2f, -36.9f, 0}}}};

// The slots shown for n stars.
std::vector<size_t> Shown(int32_t n) {
    // The numbers are indices into StarLayout::at and starList. A count outside 1 to 5 shows no
    // star.
    switch (n) {
    case 1: return {2};
    case 2: return {1, 3};
    case 3: return {1, 2, 3};
    case 4: return {0, 1, 3, 4};
    case 5: return {0, 1, 2, 3, 4};
    default: return {};
    }
}

// A release of the pointer on the popup reaches it through the widgets.
class ReleaseOnPopup : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any& arg) override {
        // OnPress carries true for the press and false for the release; an argument of another
        // type gives a null pointer and is ignored.
        const auto* down = std::any_cast<bool>(&arg);
        if (name == "OnPress" && down && !*down)
            if (HeroResult* w = HeroResult::instance()) w->PointerReleased();
    }
};

} // namespace

void HeroResult::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void HeroResult::Start() { RootShow(false); }

void HeroResult::Show(int32_t heroTemplateId, bool isPiece, int32_t pieceCount, CallBack callBack) {
    HeroResult* w = instance();
    if (!w) {
        eng::Log::Warning("no new-hero display to show hero " + std::to_string(heroTemplateId));
        return;
    }
    w->callBack_Ok = std::move(callBack);
    // Without a row the fallbacks below apply: no stars, no model, and a size factor of 1.
    const std::optional<Row> row = XmlManager::GetRow(XmlType::heroBaseTemplate, heroTemplateId, true);
    const auto quality = static_cast<QualityType>(TableRead::IntOr(row, "quality", 0));
    if (w->heroName) w->heroName->SetText(DevozazTools::GetQualityColor(quality) + DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    w->setHeroStar(TableRead::IntOr(row, "initStarLv", 0));
    w->prefab = TableRead::TextOr(row, "prefab");
    w->volume = TableRead::FloatOr(row, "radiusValue", 1.0f);
    // The model is queued before ButtonOpen adds its finish event, so that ShowModel can find it
    // loaded.
    if (DownloadManager* loader = DownloadManager::instance(); loader && !w->prefab.empty()) loader->AddDown(w->prefab);
    if (w->isConvert) w->isConvert->SetActive(isPiece);
    if (isPiece) {
        if (w->heroNumLabel) w->heroNumLabel->SetText(DevozazTools::GetLanguage(-40555, {pieceCount}));
    } else {
        if (w->heroNumLabel) w->heroNumLabel->SetText("");
        // A whole hero changes the player's list, so the combinations, attributes and power that
        // depend on it are worked out again; fragments skip this.
        if (PlayerData* player = NetData::playerData.get()) {
            player->RefreshCombination();
            player->RefreshHeroListAttr();
            player->RefreshPower();
        }
        if (GameUIHero* screen = GameUIHero::instance(); screen && screen->IsShow()) screen->RefreshCombination();
    }
    w->ButtonOpen();
}

// Reuses Show with the first hero of the suit's '@'-separated list as the model: "101@102" shows
// hero 101. Show writes that hero's own name and stars, so the suit's must be written after it.
void HeroResult::ShowSuit(int32_t suitId, int32_t suitStar, CallBack callBack) {
    const std::string heroIds(XmlManager::GetValue(XmlType::suitTemplate, suitId, "heroId").value_or(""));
    const std::string names(XmlManager::GetValue(XmlType::suitTemplate, suitId, "name_i18n").value_or(""));
    const int32_t hero = TableRead::TryInt(TableRead::Element(heroIds, '@', 0).value_or("")).value_or(0);
    Show(hero, false, 0, std::move(callBack));
    HeroResult* w = instance();
    if (!w) return;
    if (w->heroName) w->heroName->SetText(DevozazTools::GetLanguage(TableRead::TryInt(TableRead::Element(names, '@', 0).value_or("")).value_or(0)));
    w->setHeroStar(suitStar);
}

void HeroResult::setHeroStar(int32_t n) {
    // The slots are looked up once, in child order, which is the order Build makes them in and the
    // order the layouts count on.
    if (!starList[0] && star)
        for (int32_t k = 0; k < 5 && k < star->ChildCount(); ++k) starList[static_cast<size_t>(k)] = star->GetChild(k)->Self();
    const StarLayout& layout = n == 2 ? Two : n == 4 ? Four : Odd;
    // The slots keep their state between results, so all are hidden and moved before the ones for
    // n are shown.
    for (size_t k = 0; k < starList.size(); ++k) {
        if (!starList[k]) continue;
        starList[k]->SetActive(false);
        starList[k]->transform().SetLocalPosition(layout.at[k]);
    }
    for (size_t k : Shown(n))
        if (starList[k]) starList[k]->SetActive(true);
}

void HeroResult::ButtonOpen() {
    // The second during which Update ignores releases runs from here, before the loads are
    // finished.
    saveTime = eng::Time::realtimeSinceStartup();
    gameObject()->transform().SetLocalPosition({});
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) {
        DownComplete();
        return;
    }
    loader->AddDown(BACK);
    // One finish event is enough for several openings: it reads the fields when it runs and so
    // shows the latest result.
    if (waiting) return;
    waiting = true;
    // The window may be destroyed before the loads end, hence the reference that is checked in the
    // event.
    eng::Ref<HeroResult> self(this);
    loader->AddFinishEvent([self] {
        if (HeroResult* w = self.Get()) w->DownComplete();
    });
}

void HeroResult::DownComplete() {
    waiting = false;
    eng::GameObject* texture = gameObject()->FindChild("Texture");
    if (DownloadManager* loader = DownloadManager::existing(); loader && texture)
        if (auto* t = texture->GetComponent<eng::ui::Texture>()) {
            std::any got = loader->GetDownloadedTexture(BACK);
            const auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got);
            t->SetMainTexture(tex ? *tex : nullptr);
        }
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::NewHero);
    // Must be read before RootShow(true), after which it could no longer tell a new opening from a
    // replacement.
    const bool wasShown = IsShow();
    RootShow(true);
    CameraToggle(false);
    // A result replacing one still shown keeps the windows that one hid.
    if (!wasShown)
        if (UIManager* ui = UIManager::existing()) ui->UIHide({TemplateName, "GuidePanel", "ConnectPanel", "MessageJump"});
    // The fade has already run to its end on an earlier opening, so it is rewound before it plays.
    if (texture)
        for (eng::ui::Tweener* t : texture->GetComponents<eng::ui::Tweener>()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    // Ends a shake still running from the previous result before the next one starts on the same
    // object.
    eng::Tween::Stop(gameObject());
    eng::Tween::ShakePosition(gameObject(), {0.1f, 0.1f, 0.1f}, 1.0f);
    pointerWasDown = eng::Input::GetMouseButton(0) || eng::Touches::count() > 0;
    widgetReleased = false;
    ShowModel();
}

void HeroResult::ShowModel() {
    if (!avatar) return;
    // The previous model goes first, even when the new result turns out to have none to show.
    DevozazToolsUi::ReleaseModels(avatar.Get());
    avatar->transform().SetLocalEulerAngles({});
    DownloadManager* loader = DownloadManager::existing();
    if (prefab.empty() || !loader) return;
    // One more reference on the cached model, given back when the copy is destroyed.
    const bool cached = static_cast<bool>(loader->GetDownloadedTransform(prefab));
    if (!cached && !eng::Templates::Has(prefab)) return;
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(prefab, avatar);
    if (!copy) return;
    DevozazToolsUi::SetLayer(copy.Get(), 5);
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalEulerAngles({0, -180, 0});
    // The table's radiusValue scales the base size: 1.5 gives 360 on each axis.
    copy->transform().SetLocalScale(eng::Vec3{240, 240, 240} * volume);
    copy->SetName(prefab);
    DevozazToolsUi::ModCheck(prefab, copy.Get());
    if (auto* ani = copy->GetComponentInChildren<eng::Animator>())
        if (AniManager* am = AniManager::instance()) am->DoAct(ani, Act::show);
}

// Gathers a release from three sources: the popup's widgets, the first finger, and the mouse
// button going from down to up between two frames.
void HeroResult::Update() {
    bool released = widgetReleased;
    widgetReleased = false;
    for (const eng::Touch& t : eng::Touches::All())
        if (t.fingerId == 0) released = released || t.phase == eng::TouchPhase::Ended;
    const bool down = eng::Input::GetMouseButton(0);
    if (pointerWasDown && !down) released = true;
    pointerWasDown = down;
    // A release that comes too early is dropped, not kept for later: after an opening at 10.0 s,
    // one at 10.6 s does nothing and one at 11.2 s closes.
    if (!released || eng::Time::realtimeSinceStartup() - saveTime < 1.0f) return;
    ButtonClose();
    // The callback is taken out of the field before it runs because it may call Show, which stores
    // the next callback there; clearing the field afterwards would lose that one. The explicit
    // null is needed since a moved-from std::function has no defined content.
    CallBack taken = std::move(callBack_Ok);
    callBack_Ok = nullptr;
    if (taken) taken();
}

// Undoes what DownComplete did: frees the model and the background picture, gives the camera back
// and shows the hidden windows again. ButtonOpen asks for the picture anew on the next opening.
void HeroResult::ButtonClose() {
    if (avatar) DevozazToolsUi::ReleaseModels(avatar.Get());
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    RootShow(false);
    CameraToggle(true);
    if (UIManager* ui = UIManager::existing()) ui->UIShow();
}

void HeroResult::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // The root stays inactive until its parts exist and the component's references are set; the
    // last line switches it on.
    r.Active(false);
    r.Panel(48).Widget(1280, 720);
    auto* w = r.Add<HeroResult>();
    // DownComplete finds this child by the name "Texture" to set the picture and to replay its
    // tweens.
    Node back = r.Child("Texture").Texture(1280, 720).Touchable().With([](Node& n) { n.Add<ReleaseOnPopup>(); });
    auto* fade = back.Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    w->avatar = r.Child("Avatar").Pos(0, -180).ref();
    w->heroName = eng::Ref<eng::ui::Label>(r.Child("Name").Pos(0, 250).Label("", 32).Size(520, 44).Outline().Get<eng::ui::Label>());
    Node stars = r.Child("Star").Pos(0, 190);
    for (int k = 0; k < 5; ++k) stars.Child(std::to_string(k)).Sprite("xingxing").Size(48, 48);
    w->star = stars.ref();
    Node convert = r.Child("Convert").Pos(0, -270).Active(false);
    convert.Child("Back").Sprite("box_back").Size(420, 56);
    w->heroNumLabel = eng::Ref<eng::ui::Label>(convert.Child("Num").Label("", 24).Size(400, 34).Outline().Get<eng::ui::Label>());
    w->isConvert = convert.ref();
    r.Active(true);
}

void HeroResult::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &HeroResult::Build);
}

} // namespace Devozaz
