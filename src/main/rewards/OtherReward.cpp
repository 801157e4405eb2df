/*
 * Turns a reward bundle into cards that fly out and flip over. StartPlaying resets the cards kept
 * under list, activates the object and starts Play, which waits for the chest effect, fills one
 * RewardIcon per entry through Card, and then flies and flips them. A card's number is its child
 * index under list, so filling and flying meet on the same object. Play uses up curList and goList
 * as it advances, and tests its Ref to the show again after waits.
 */
#include "src/main/rewards/OtherReward.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"

namespace Devozaz {

namespace {

constexpr int32_t CardQueue = 7810;
constexpr int32_t ChestQueue = 11101;

// Walks the whole subtree, so an effect made of nested renderers ends up on one queue. An object
// without a renderer or material is passed over, but its children are still visited.
void SetQueue(eng::GameObject* o, int32_t queue) {
    if (!o) return;
    if (auto* r = o->GetComponent<eng::Renderer>(); r && r->material()) r->material()->renderQueue = queue;
    for (int i = 0; i < o->ChildCount(); ++i) SetQueue(o->GetChild(i), queue);
}

void Text(const eng::Ref<eng::ui::Label>& l, const std::string& s) {
    if (l) l->SetText(s);
}

} // namespace

// ---- a card

void RewardIcon::Awake() {
    Clear();
    for (const auto& e : {effect1, effect2}) {
        SetQueue(e.Get(), CardQueue);
        if (e) e->SetActive(false);
    }
}

// The setters run this first and fill in afterwards, so a value set before it is lost. pieceCount
// is not reset here: read it only while isPiece is true.
void RewardIcon::Clear() {
    itemData.reset();
    ItemName.clear();
    isPiece = false;
    heroTemplateId = 0;
    if (qualityFrame) qualityFrame->gameObject()->SetActive(false);
    ShowEffect(false);
    if (picture) picture->SetSize(65, 65);
    if (pieceMark) pieceMark->SetActive(false);
    Text(countLabel, "");
    Text(nameLabel, "");
}

void RewardIcon::ShowEffect(bool value) {
    if (effect1) effect1->SetActive(value);
    if (effect2) effect2->SetActive(value);
}

// Prints the amount whatever its size, so 1 gives "x1", unlike an item card. ItemName is still
// empty from Clear, which leaves the name label blank.
void RewardIcon::SetMoney(ResType type, int32_t value) {
    Clear();
    if (picture) picture->SetSpriteName(DevozazTools::GetResString(type));
    if (qualityFrame) {
        qualityFrame->SetSpriteName(DevozazTools::GetQualitySpriteName(QualityType::None, 0));
        qualityFrame->gameObject()->SetActive(true);
    }
    Text(countLabel, "x" + std::to_string(value));
    Text(nameLabel, ItemName);
}

void RewardIcon::SetItemData(const std::shared_ptr<ItemData>& item) {
    Clear();
    // Play has already counted this entry, so the empty card still takes its place in the pattern.
    if (!item) {
        eng::Log::Error("a reward card without its item: left empty");
        return;
    }
    itemData = item;
    ItemName = item->name;
    if (picture) picture->SetSpriteName(item->icon);
    if (qualityFrame) {
        qualityFrame->SetSpriteName(DevozazTools::GetQualitySpriteName(item->quality, 0));
        qualityFrame->gameObject()->SetActive(true);
    }
    if (pieceMark) pieceMark->SetActive(item->effectType == 6 || item->effectType == 9);
    // A num of 3 prints "x3", while 1 or less leaves the label empty.
    Text(countLabel, item->num >= 2 ? "x" + std::to_string(item->num) : std::string());
    Text(nameLabel, ItemName);
}

// Clears the card, then reads the hero's row. Absent columns have fallbacks: no headImg gives an
// empty sprite name, a missing or unreadable quality counts as 0, and a name_i18n that is no
// number leaves only the colour prefix in ItemName.
bool RewardIcon::FillHero(int32_t hid) {
    Clear();
    std::optional<Row> row = XmlManager::GetRow(XmlType::heroBaseTemplate, hid, true);
    if (!row) return false;
    std::optional<std::string_view> head = row->Get("headImg");
    std::optional<std::string_view> q = row->Get("quality");
    const auto quality = static_cast<QualityType>(q ? eng::ParseInt(*q).value_or(0) : 0);
    if (picture) picture->SetSpriteName(head ? std::string(*head) : std::string());
    if (qualityFrame) {
        qualityFrame->SetSpriteName(DevozazTools::GetQualitySpriteName(quality, 0));
        qualityFrame->gameObject()->SetActive(true);
    }
    std::optional<std::string_view> name = row->Get("name_i18n");
    std::optional<int32_t> nameId = name ? eng::ParseInt(*name) : std::nullopt;
    ItemName = DevozazTools::GetQualityColor(quality) + (nameId ? DevozazTools::GetLanguage(*nameId) : std::string());
    Text(nameLabel, ItemName);
    // Set only after the row was found, so 0 marks a card without a hero.
    heroTemplateId = hid;
    return true;
}

void RewardIcon::SetHero(int32_t hid) { FillHero(hid); }

void RewardIcon::SetHeroPiece(int32_t hid, int32_t count) {
    // isPiece has to be set after this call, because the Clear inside FillHero turns it off.
    if (!FillHero(hid)) return;
    pieceCount = count;
    isPiece = true;
}

void RewardIcon::ResetFlip() {
    eng::Tween::Stop(gameObject(), "Flip");
    if (front) {
        front->SetActive(true);
        front->transform().SetLocalScale(eng::Vec3::One());
    }
    // The face's scale can stay as it is: PlayFlip sets its width to 0 when it turns the face on.
    if (face) face->SetActive(false);
}

// Runs two tweens in a row, each flipDuration long. With 0.2 s the turn takes 0.4 s, equal to
// FlipWait, so Play starts the next card about when this one is done.
void RewardIcon::PlayFlip() {
    if (!front || !face) return;
    // The callbacks run after this method has returned, so they hold copies of the refs and test
    // them on each use, as the card may be gone by then.
    eng::Ref<eng::GameObject> f = front, b = face;
    const float d = flipDuration;
    // The front narrows to nothing, then the face widens from nothing: a card turned over.
    eng::Tween::ValueTo(gameObject(), 1.0f, 0.0f, d, [f, b](float x) {
        if (f) f->transform().SetLocalScale(eng::Vec3{x, 1, 1});
    }).OnComplete([f, b, d, self = gameObject()->Self()] {
        if (f) f->SetActive(false);
        if (!b || !self) return;
        b->SetActive(true);
        // Zero width from the start, or the face would show at its earlier width until the second
        // tween's first step.
        b->transform().SetLocalScale(eng::Vec3{0, 1, 1});
        eng::Tween::ValueTo(self.Get(), 0.0f, 1.0f, d, [b](float x) {
            if (b) b->transform().SetLocalScale(eng::Vec3{x, 1, 1});
        });
    });
}

void RewardIcon::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    auto* card = r.Add<RewardIcon>();
    card->front = r.Child("Front").Sprite("card_back").Size(120, 160).ref();
    Node face = r.Child("Face");
    card->face = face.Active(false).ref();
    card->qualityFrame = eng::Ref<eng::ui::Sprite>(face.Child("Quality").Sprite("").Size(100, 100).Depth(2).Get<eng::ui::Sprite>());
    card->picture = eng::Ref<eng::ui::Sprite>(face.Child("Icon").Sprite("").Size(65, 65).Depth(3).Get<eng::ui::Sprite>());
    card->pieceMark = face.Child("Sui").Pos(36, 36).Sprite("suipian").Size(28, 28).Depth(4).Active(false).ref();
    card->countLabel = eng::Ref<eng::ui::Label>(face.Child("Num").Pos(30, -40).Label("", 18).Size(70, 26).Outline().Depth(5).Get<eng::ui::Label>());
    card->nameLabel = eng::Ref<eng::ui::Label>(face.Child("Name").Pos(0, -70).Label("", 18).Size(130, 26).Outline().Get<eng::ui::Label>());
    card->effect1 = r.Child("Effect1").Active(false).ref();
    card->effect2 = r.Child("Effect2").Active(false).ref();
    // Comes last because it works through the refs set above.
    card->Clear();
}

// ---- the show

void OtherReward::Prepare() {
    if (Effect_baoxiang01) {
        Effect_baoxiang01->SetActive(false);
        Effect_baoxiang01->transform().SetLocalPosition(eng::Vec3{0, -250, -350});
        Effect_baoxiang01->transform().SetLocalEulerAngles(eng::Vec3{0, -180, 0});
        Effect_baoxiang01->transform().SetLocalScale(eng::Vec3{240, 240, 240});
        SetQueue(Effect_baoxiang01.Get(), ChestQueue);
    }
    if (item) item->SetActive(false);
}

// Offsets from the centre at twice the distance a card travels: Play halves them, so {0, 250, 0}
// ends at {0, 125, 0}. The triangle's lower corners, 216 across and 125 down, lie about 250 from
// the centre like its top.
std::vector<eng::Vec3> OtherReward::GetPosList(int32_t num) {
    switch (num) {
    case 1: return {{0, 250, 0}};
    case 2: return {{0, 250, 0}, {0, -250, 0}};
    case 3: return {{0, 250, 0}, {216, -125, 0}, {-216, -125, 0}};
    case 4: return {{250, 0, 0}, {0, -250, 0}, {-250, 0, 0}, {0, 250, 0}};
    case 5: return {{0, 250, 0}, {250, 100, 0}, {160, -170, 0}, {-160, -170, 0}, {-250, 100, 0}};
    default: return {};
    }
}

// Returns child k of list, making it when the list is too short. Play asks for 0, 1, 2 and so on,
// which keeps k and the child index in step. Cards stay under list for the next show. The result
// is null without a list, when the copy fails, or when the child has no RewardIcon.
RewardIcon* OtherReward::Card(int32_t k) {
    if (!list) return nullptr;
    if (k < list->ChildCount()) return list->GetChild(k)->GetComponent<RewardIcon>();
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(CardTemplate, list);
    if (!copy) return nullptr;
    copy->SetName(std::to_string(k));
    // Hidden like the reused cards until it flies, so a bundle that flies none shows none.
    copy->SetActive(false);
    copy->transform().SetLocalPosition(eng::Vec3{});
    copy->transform().SetLocalScale(eng::Vec3::One());
    return copy->GetComponent<RewardIcon>();
}

void OtherReward::StartPlaying(std::shared_ptr<RewardData> rewardData, eng::Handler event_PlayEnd) {
    Event_PlayEnd = std::move(event_PlayEnd);
    if (list)
        for (int i = 0; i < list->ChildCount(); ++i) {
            eng::GameObject* card = list->GetChild(i);
            if (auto* icon = card->GetComponent<RewardIcon>()) icon->ResetFlip();
            card->SetActive(false);
        }
    // Has to come before StartRoutine, since a routine does not run on with its object hidden.
    gameObject()->SetActive(true);
    StartRoutine(Play(eng::Ref<OtherReward>(this), std::move(rewardData)));
}

// Both parameters live in the coroutine's frame, so the bundle stays alive across the waits. Three
// cards take 2.0 + 3 * 0.3 + 3 * 0.4 + 0.5 = 4.6 s.
eng::Routine OtherReward::Play(eng::Ref<OtherReward> self, std::shared_ptr<RewardData> rd) {
    if (self->Effect_baoxiang01) {
        // Off and on again, so the effect restarts even if it was still active.
        self->Effect_baoxiang01->SetActive(false);
        self->Effect_baoxiang01->SetActive(true);
    }
    co_await eng::WaitSeconds(EffectTime);
    if (!self) co_return;
    self->index = 0;
    // index rises even when Card returns null, so it ends as the number of entries, and that
    // number picks the pattern.
    auto next = [&]() -> RewardIcon* { return self->Card(self->index++); };
    if (rd) {
        // The order of these loops fixes the child indices: resources, items, heroes, then hero
        // pieces.
        for (const auto& [type, amount] : rd->resultRes)
            if (RewardIcon* c = next()) c->SetMoney(type, amount);
        for (const auto& it : rd->resultItem)
            if (RewardIcon* c = next()) c->SetItemData(it);
        for (int32_t hid : rd->resultHero)
            if (RewardIcon* c = next()) c->SetHero(hid);
        for (const auto& piece : rd->resultPieceHero)
            if (RewardIcon* c = next()) c->SetHeroPiece(piece ? eng::ParseInt(piece->effectArg).value_or(0) : 0, piece ? piece->num : 0);
    }
    // With six entries the list is empty, so both loops below are skipped and the filled cards
    // stay hidden; the end handler is still called. A null or empty bundle takes the same path
    // without the warning.
    self->curList = GetPosList(self->index);
    if (self->curList.empty() && self->index > 0)
        eng::Log::Warning("a reveal of " + std::to_string(self->index) + " entries shows no card: the pattern holds five");
    self->goList.clear();
    while (self && !self->curList.empty()) {
        const eng::Vec3 p = self->curList.front();
        // Read before the erase, so it counts down to 0. With three entries, card 2 flies to {0,
        // 125, 0}, card 1 to {108, -62.5, 0} and card 0 to {-108, -62.5, 0}.
        const int32_t k = static_cast<int32_t>(self->curList.size()) - 1;
        self->curList.erase(self->curList.begin());
        if (k < self->list->ChildCount()) {
            eng::GameObject* card = self->list->GetChild(k);
            card->SetActive(true);
            // Kept in flight order, which is therefore the order of the flips.
            self->goList.push_back(card->Self());
            card->transform().SetLocalPosition(eng::Vec3{});
            card->transform().SetLocalScale(eng::Vec3{});
            eng::Tween::MoveTo(card, p * 0.5f, FlyTime).Local();
            eng::Tween::ScaleTo(card, eng::Vec3::One(), FlyTime).Local();
        }
        co_await eng::WaitSeconds(FlyTime);
    }
    while (self && !self->goList.empty()) {
        eng::Ref<eng::GameObject> card = self->goList.front();
        self->goList.erase(self->goList.begin());
        // A card that has gone meanwhile is skipped, but its FlipWait still passes.
        if (RewardIcon* icon = card ? card->GetComponent<RewardIcon>() : nullptr) {
            icon->flipDuration = RewardIcon::FlipTime;
            icon->PlayFlip();
        }
        co_await eng::WaitSeconds(FlipWait);
    }
    co_await eng::WaitSeconds(EndWait);
    if (!self) co_return;
    if (self->Effect_baoxiang01) self->Effect_baoxiang01->SetActive(false);
    // Taken out of the member first, so Event_PlayEnd is already empty while the handler runs.
    eng::Handler end = std::move(self->Event_PlayEnd);
    self->Event_PlayEnd = {};
    // Hidden last: hiding the object stops this routine.
    if (end.IsLive()) end({});
    self->gameObject()->SetActive(false);
}

void OtherReward::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    r.Active(false);
    r.Widget(1280, 720);
    Node chest = r.Child("Effect_baoxiang01");
    Node cards = r.Child("List");
    Node tpl = r.Child("Item");
    RewardIcon::Build(*tpl.go());
    auto* show = r.Add<OtherReward>();
    show->Effect_baoxiang01 = chest.ref();
    show->list = cards.ref();
    show->item = tpl.ref();
    // Needs the three refs above, so it stays at the end.
    show->Prepare();
}

void OtherReward::RegisterTemplate() {
    // Card instantiates this template by name, so it is registered together with the show. The Has
    // tests let a repeated call keep the first registration.
    if (!eng::Templates::Has(CardTemplate))
        eng::Templates::Register(CardTemplate, [](eng::GameObject& card) { RewardIcon::Build(card); });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &OtherReward::Build);
}

} // namespace Devozaz
