/*
 * Turns coded strings such as "-250" or "Power-30" into floating numbers over one fighter. Init
 * binds the emitter and moves an anchor on the fighter's frame for the follow component to track.
 * Show then passes each string through StyleOf, which strips the code words and picks font,
 * spacing and size, and hands the result to the FloatingText component. If the font is not
 * packaged, Show falls back to a larger plain text whose colour replaces the font's.
 */
#include "src/battle_view/overlay/One_PopInfo_LifeNum.h"

#include "src/app/DragWidgets.h"
#include "src/app/GameData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/GameUIPopInfo.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/res/Packaged.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Font.h"

#include <memory>
#include <optional>
#include <string>

namespace Devozaz {
namespace {

// The search resumes at the same position, since the rest of the text has moved up: "-1-2" becomes
// "12". The piece to erase must not be empty, or the loop would not end.
void EraseAll(std::string& s, std::string_view what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
        s.erase(at, what.size());
}

// The packaged bitmap font of a path; a missing one is said once and leaves the font unchanged.
std::shared_ptr<eng::ui::Font> PackagedFont(const std::string& path) {
    if (std::optional<std::string> name = eng::res::Packaged::FontName(path))
        return std::make_shared<eng::ui::Font>(*name);
    if (One_PopInfo_LifeNum::missingFonts.insert(path).second)
        eng::Log::Warning("number emitter: no packaged font " + path);
    return nullptr;
}

// Without its packaged bitmap font a number is drawn in the toolkit's face: it carries the meaning
// the fonts' colours would (a heal green, power gold, a hurt of our side red and of the enemy's
// yellow), at a size that reads over the battle.
constexpr int PlainSizeOf(int bitmapSize) { return bitmapSize * 9 / 5; }

// Matches part of the font path, so both power fonts give gold. Normal and critical damage fall
// through to the last line, where only the side decides.
eng::Color PlainColour(std::string_view font, bool ours) {
    if (font.find("AddNum") != std::string_view::npos) return {0.45f, 1.0f, 0.45f, 1};
    if (font.find("PowerNum") != std::string_view::npos) return {1.0f, 0.85f, 0.3f, 1};
    return ours ? eng::Color{1.0f, 0.32f, 0.28f, 1} : eng::Color{1.0f, 0.92f, 0.35f, 1};
}

} // namespace

// Power is tested first because its texts may carry a minus too. "Power-30" gives "30" in the
// PowerNumFontD font, "120" counts as a heal, "-250" as damage, and "-baoji250" gives "250" with
// tighter spacing, size 22 and a back picture.
One_PopInfo_LifeNum::Style One_PopInfo_LifeNum::StyleOf(std::string str) {
    // Read before the minus is erased, since the choice of power font still depends on it below.
    const bool minus = str.find('-') != std::string::npos;
    if (str.find("Power") != std::string::npos) {
        EraseAll(str, "Power");
        EraseAll(str, "-");
        return {std::move(str), minus ? "Atlas/PowerNumFontD" : "Atlas/PowerNumFont", -8, 20, false};
    }
    if (!minus)
        return {std::move(str), "Atlas/AddNumFont", -8, 20, false};
    const bool crit = str.find("baoji") != std::string::npos;
    EraseAll(str, "-");
    if (crit) {
        EraseAll(str, "baoji");
        return {std::move(str), "Atlas/DoubleNumFont", -16, 22, true};
    }
    return {std::move(str), "Atlas/DeleteNumFont", -8, 20, false};
}

void One_PopInfo_LifeNum::Init(FighterData* fd) {
    Hold(fd);
    if (!fd)
        return;
    eng::GameObject* frame = fd->frame.Get();
    eng::GameObject* anchor = frame ? frame->FindChild("lifePosition") : nullptr;
    if (!anchor) {
        eng::Log::Error("number emitter: fighter " + std::to_string(fd->fid) + " has no site node anchor");
        return;
    }
    // One_PopInfo_Life::Init falls back to this same child when a fighter has no head point, so
    // moving it also moves a bar that follows it.
    anchor->transform().SetLocalScale(eng::Vec3::One());
    anchor->transform().SetLocalEulerAngles({});
    const eng::Vec3 low = frame->transform().position();
    // Without a head point both ends are the frame's position, and the anchor stays there.
    // Otherwise it lands midway: heights 0 and 2 give 1.
    const eng::Vec3 high = fd->lifePosition ? fd->lifePosition->transform().position() : low;
    anchor->transform().SetPosition((low + high) * 0.5f);
    if (MyFollow* f = target.Get()) {
        f->target = anchor->Self();
        if (eng::Camera* c = CameraManager::MainCamera())
            f->gameCamera = eng::Ref<eng::Camera>(c);
        // Placed in the overlay's own space, which fills the screen.
        f->viewHeight = static_cast<float>(eng::ui::EventSystem::manualHeight());
        f->SetEnabled(true);
    }
}

void One_PopInfo_LifeNum::Show(const std::string& str) {
    eng::ui::FloatingText* text = hudText.Get();
    if (!text)
        return;
    Style style = StyleOf(str);
    std::shared_ptr<eng::ui::Font> font = PackagedFont(style.font);
    const bool packaged = font != nullptr;
    if (font)
        text->bitmapFont = std::move(font);
    text->spacingX = style.spacingX;
    // The plain size is nine fifths of the bitmap size, rounded down: 20 becomes 36 and 22 becomes
    // 39.
    text->fontSize = packaged ? style.size : PlainSizeOf(style.size);
    const FighterData* fighter = Alive();
    // White leaves a bitmap font's own colours unchanged. For plain text, an emitter without a
    // live fighter uses the enemy's colour.
    const eng::Color colour = packaged ? eng::Color::White() : PlainColour(style.font, fighter && fighter->we);
    text->Add(std::move(style.text), colour, 0.0f, style.back);
}

void One_PopInfo_LifeNum::CallBack_DEAD(const eng::Objs& objs) {
    if (FighterData* dead = HideOnDeath(objs, HideSeconds))
        if (GameUIPopInfo* overlay = GameUIPopInfo::instance())
            overlay->RemoveInfo(dead);
}

void One_PopInfo_LifeNum::OnEnable() {
    if (BattleManager* bm = BattleManager::instance())
        bm->AddEvent(BattleManager::EVENT_DEAD, eng::Handler(this, &One_PopInfo_LifeNum::CallBack_DEAD));
}

// The handler is built again here, so it must name the same object and method as in OnEnable for
// the removal to find it.
void One_PopInfo_LifeNum::OnDisable() {
    if (BattleManager* bm = BattleManager::existing())
        bm->RemoveEvent(BattleManager::EVENT_DEAD, eng::Handler(this, &One_PopInfo_LifeNum::CallBack_DEAD));
    StopHiding();
    // A hidden emitter's texts vanish, so a pooled one never shows the last fighter's.
    if (hudText)
        hudText->Clear();
}

void One_PopInfo_LifeNum::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Layer(GameData::LAYER_UI);
    auto* text = r.Add<eng::ui::FloatingText>();
    // Keep this below HideSeconds, which is 2: disabling the emitter clears texts that are still
    // rising.
    text->riseTime = 1.5f;
    text->riseHeight = 60;
    text->backPicture = "num_back";
    auto* follow = r.Add<MyFollow>();
    follow->hideChildren = true; // out of view the texts hide; the emitter stays bound
    auto* emitter = r.Add<One_PopInfo_LifeNum>();
    emitter->hudText = eng::Ref<eng::ui::FloatingText>(text);
    emitter->target = eng::Ref<MyFollow>(follow);
    // Starts hidden, like the life bar's template.
    root.SetActive(false);
}

} // namespace Devozaz
