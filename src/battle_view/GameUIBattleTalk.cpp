/*
 * Plays a battle dialogue by turning one npcTalkTemplate row into a list of lines and stepping
 * through it with index. The battle's event stores the row id and opens the window, Init fills the
 * list, and ButtonNext shows a line or closes the window past the end. Texts appear at once, while
 * models are requested from the DownloadManager and reach DownHandler later, so modelName and
 * index decide whether an arrival still belongs to the line on screen.
 */
#include "src/battle_view/GameUIBattleTalk.h"

#include "src/app/DevozazTools.h"
#include "src/battle/BattleManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Devozaz {
namespace {

// A name cell whose text equals this leaves roleName empty. It does not choose the side that
// speaks; the model cell does.
constexpr const char* kSelf = "{SELF}";

// An id that does not parse as a number is looked up as language id 0.
std::string Text(std::string_view languageId) {
    return DevozazTools::GetLanguage(TableRead::TryInt(languageId).value_or(0));
}

void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text) {
    if (eng::ui::Label* l = label.Get())
        l->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o)
        o->SetActive(on);
}

} // namespace

void GameUIBattleTalk::Awake() {
    UIBase::Awake();
    // Listening from the moment it exists: a wave's first talk may come in the frame the battle
    // scene starts.
    if (BattleManager* bm = BattleManager::instance())
        bm->AddEvent(BattleManager::EVENT_TASKTALK, eng::Handler(this, &GameUIBattleTalk::OnTaskTalk));
}

void GameUIBattleTalk::OnDestroy() {
    if (BattleManager* bm = BattleManager::existing())
        bm->RemoveEvent(BattleManager::EVENT_TASKTALK, eng::Handler(this, &GameUIBattleTalk::OnTaskTalk));
}

void GameUIBattleTalk::OnTaskTalk(const eng::Objs& args) {
    // The type is tested first because any_cast by value throws on a mismatch; such an event
    // leaves the window as it was.
    if (args.empty() || args[0].type() != typeid(int32_t))
        return;
    id = std::any_cast<int32_t>(args[0]);
    ButtonOpen();
}

void GameUIBattleTalk::ButtonOpen() {
    // Shown before Init, because Init closes the window again when the dialogue has no lines; the
    // other order would leave an empty window open.
    RootShow(true);
    Init();
}

void GameUIBattleTalk::Init() {
    // One before the first line, since ButtonNext increments before it reads.
    index = -1;
    list.clear();
    constexpr XmlType kTalk = XmlType::npcTalkTemplate;
    std::optional<Row> row = XmlManager::GetRow(kTalk, id, true);
    // The pieces are views, not copies, so row has to stay alive until the loop below has turned
    // them into strings.
    auto cell = [&](std::string_view column) {
        std::optional<std::string_view> v = TableRead::Cell(row, column);
        return v ? TableRead::Split(*v, '@') : std::vector<std::string_view>{};
    };
    const std::vector<std::string_view> names = cell("name_i18n"), models = cell("npcprefab"), lines = cell("talk_i18n");
    for (size_t i = 0; i < lines.size(); ++i) {
        SayData d;
        if (i < names.size())
            if (std::string n = Text(names[i]); n != kSelf)
                d.roleName = n;
        if (i < models.size() && models[i] != "0")
            d.sprite = std::string(models[i]);
        d.say = Text(lines[i]);
        list.push_back(std::move(d));
    }
    Show(rootButtonJump, true);
    // With an empty list index goes from -1 to 0, which already equals the size, so the window
    // closes at once.
    ButtonNext();
}

void GameUIBattleTalk::ButtonNext() {
    index += 1;
    if (index >= static_cast<int32_t>(list.size())) {
        ButtonClose();
        return;
    }
    const SayData& line = list[static_cast<size_t>(index)];
    // The presence of a model alone decides the side: with one the non-player speaker talks,
    // without one the player's hero.
    if (line.sprite) {
        Show(rootNpcSay, true);
        Show(rootMySay, false);
        // Hidden until DownHandler has the new model, so the previous speaker's figure does not
        // stand beside this line.
        Show(npcIcon, false);
        SetText(npcName, line.roleName.value_or(""));
        SetText(npcSay, line.say);
        RequestModel(*line.sprite);
        return;
    }
    Show(rootMySay, true);
    Show(rootNpcSay, false);
    Show(myIcon, false);
    PlayerData* player = NetData::playerData.get();
    std::optional<std::string_view> prefab =
        player ? XmlManager::GetValue(XmlType::heroBaseTemplate, player->rid(), "prefab", true) : std::nullopt;
    SetText(myName, player ? player->name : std::string());
    SetText(mySay, line.say);
    // A missing player or prefab still passes an empty name, which makes a late model of an
    // earlier line fail the check in DownHandler.
    RequestModel(prefab ? std::string(*prefab) : std::string());
}

void GameUIBattleTalk::RequestModel(const std::string& name) {
    // Recorded before the early return, so even a line without a model cancels the request before
    // it.
    modelName = name;
    DownloadManager* loader = DownloadManager::existing();
    if (name.empty() || !loader)
        return;
    // The answer may come after the window is gone, so the callback holds a Ref and asks it again,
    // and keeps its own copy of name.
    eng::Ref<GameUIBattleTalk> self(this);
    loader->AddDown(name, [self, name](const std::any& obj) {
        if (GameUIBattleTalk* w = self.Get())
            w->DownHandler(name, obj);
    });
}

void GameUIBattleTalk::DownHandler(const std::string& name, const std::any& obj) {
    if (name != modelName || !IsShow() || index < 0 || index >= static_cast<int32_t>(list.size()))
        return; // a model for an earlier line
    const bool npc = list[static_cast<size_t>(index)].sprite.has_value();
    Node slot = npc ? npcIcon : myIcon;
    Node& shown = npc ? npcMod : myMod;
    // The pointer form of any_cast gives null for an empty or different content instead of
    // throwing.
    const auto* model = std::any_cast<eng::Ref<eng::GameObject>>(&obj);
    if (!slot || !model || !*model)
        return; // no model: the line stands without one
    slot->SetActive(true);
    slot->transform().SetLocalEulerAngles({0, 0, 0});
    // Consecutive lines with the same model keep the figure already made. This relies on the copy
    // being given the loaded model's name below.
    if (!shown || shown->name() != (*model)->name()) {
        if (shown)
            eng::Object::Destroy(shown.Get());
        shown = eng::Templates::Instantiate((*model)->name(), slot);
        if (shown)
            shown->SetName((*model)->name());
    }
    if (!shown)
        return;
    shown->SetParent(slot, false);
    shown->transform().SetLocalEulerAngles({0, 180, 0});
    shown->transform().SetLocalPosition({0, 0, 0});
    shown->transform().SetLocalScale({180, 180, 180});
    shown->SetLayer(5);
    Node& other = npc ? myMod : npcMod;
    // The silent side's figure is moved to depth 300; it returns to zero when its own model is
    // next placed.
    if (other)
        other->transform().SetLocalPosition({0, 0, 300});
}

void GameUIBattleTalk::ButtonJump() {
    // Past the end on purpose: with three lines index becomes 3, ButtonNext makes it 4, and the
    // window closes by the usual path.
    index = static_cast<int32_t>(list.size());
    ButtonNext();
}

void GameUIBattleTalk::ButtonClose() {
    // The last line, the skip button and an empty dialogue all end here, so the battle's talk flag
    // is cleared on each of them.
    if (BattleManager* bm = BattleManager::existing())
        bm->SetTaskTalk(false);
    RootShow(false);
}

void GameUIBattleTalk::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(40).Widget(1280, 720).Touchable();
    eng::ui::Node npc = r.Child("NpcSay");
    npc.Pos(0, -220).Sprite("talk_back").Size(1100, 200);
    eng::ui::Node npcIcon = npc.Child("NpcIcon").Pos(-420, 120);
    npc.Child("NpcName").Pos(-300, 70).Label("", 24).Outline();
    npc.Child("NpcSayText").Pos(60, -10).Label("", 22).Size(860, 120);
    eng::ui::Node me = r.Child("MySay");
    me.Pos(0, -220).Sprite("talk_back").Size(1100, 200);
    eng::ui::Node myIcon = me.Child("MyIcon").Pos(420, 120);
    me.Child("MyName").Pos(300, 70).Label("", 24).Outline();
    me.Child("MySayText").Pos(-60, -10).Label("", 22).Size(860, 120);
    eng::ui::Node jump = r.Child("ButtonJump");
    jump.Pos(560, 320).Sprite("btn").Size(140, 56).Button().Child("Label").Label("Skip").Outline();
    // Inactive while the component is added and its references are filled, so Awake waits for the
    // activation at the end.
    root.SetActive(false);
    auto* w = r.Add<GameUIBattleTalk>();
    w->rootNpcSay = npc.ref();
    w->rootMySay = me.ref();
    w->rootButtonJump = jump.ref();
    w->npcIcon = npcIcon.ref();
    w->myIcon = myIcon.ref();
    // The names looked up here must match those given to the children above.
    w->npcName = eng::Ref<eng::ui::Label>(npc.go()->FindChild("NpcName")->GetComponent<eng::ui::Label>());
    w->npcSay = eng::Ref<eng::ui::Label>(npc.go()->FindChild("NpcSayText")->GetComponent<eng::ui::Label>());
    w->myName = eng::Ref<eng::ui::Label>(me.go()->FindChild("MyName")->GetComponent<eng::ui::Label>());
    w->mySay = eng::Ref<eng::ui::Label>(me.go()->FindChild("MySayText")->GetComponent<eng::ui::Label>());
    // The whole window reads as "next"; the skip button skips.
    if (auto* b = jump.go()->GetComponent<eng::ui::Button>())
        b->onClick.Add(eng::ui::Callback(w, &GameUIBattleTalk::ButtonJump));
    r.Button(eng::ui::Callback(w, &GameUIBattleTalk::ButtonNext));
    // Awake (registration, the talk listener), then hidden until a talk comes.
    root.SetActive(true);
    root.SetActive(false);
}

void RegisterBattleTalkTemplate() { eng::Templates::Register(GameUIBattleTalk::TemplateName, &GameUIBattleTalk::Build); }

} // namespace Devozaz
