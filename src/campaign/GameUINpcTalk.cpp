/*
 * Runs the meeting with a city character, from arrival to farewell. The arrival event sets
 * focusNPCID, and ButtonOpen then lets CheckNpc pick a quest and Init turn its dialogue row into
 * the line list, or fall back to Greeting. ButtonNext advances index through that list and acts on
 * the quest once the list is used up. Models arrive later through download callbacks, and
 * prefabName, the latest model requested, decides which arrival is shown. ButtonClose gives back
 * the models and brings the main screen back, so an opening should end there.
 */
#include "src/campaign/GameUINpcTalk.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"
#include "src/arena/BossPanel.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GuidePanel.h"
#include "src/campaign/MobaiUI.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/social/GameUIChat.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

// The cell holds a language id, not the text itself. A missing row, a missing column or a cell
// that is no number gives an empty string, which blanks the label it is set on.
std::string Text(const std::optional<Row>& row, std::string_view column) {
    if (!row) return {};
    std::optional<std::string_view> cell = row->Get(column);
    std::optional<int32_t> id = cell ? TableRead::TryInt(*cell) : std::nullopt;
    return id ? DevozazTools::GetLanguage(*id) : std::string();
}

void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text) {
    if (eng::ui::Label* l = label.Get()) l->SetText(text);
}

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (eng::GameObject* g = o.Get()) g->SetActive(on);
}

// A null quest is reported as "0".
std::string TalkId(const QuestionData* q) { return std::to_string(q ? q->talkID : 0); }

} // namespace

void GameUINpcTalk::Awake() { UIBase::Awake(); }

void GameUINpcTalk::Start() {
    // OnDestroy removes this handler by building it again from the same object and method, so the
    // two must be changed together.
    if (UIManager* ui = UIManager::instance())
        ui->AddEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(this, &GameUINpcTalk::CallBack_FindWayOver));
    // Hidden without the close's steps: the main screen is not this window's to show at start.
    RootShow(false);
}

void GameUINpcTalk::OnDestroy() {
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(this, &GameUINpcTalk::CallBack_FindWayOver));
}

// ---- arrival

void GameUINpcTalk::CallBack_FindWayOver(const eng::Objs& objs) {
    // The event carries the character's object first, then optionally a bool and a nested list.
    // Only the first is required.
    if (objs.empty()) return;
    const auto* npc = std::any_cast<eng::Ref<eng::GameObject>>(&objs[0]);
    if (!npc || !*npc) return;
    // The object's name is the character's id in digits. With any other name the arrival is
    // dropped and focusNPCID keeps its earlier value.
    const std::optional<int32_t> id = eng::ParseInt((*npc)->name());
    if (!id) return;
    focusNPCID = *id;
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a badly
    // typed argument counts as an absent one.
    const bool* flag = objs.size() > 1 ? std::any_cast<bool>(&objs[1]) : nullptr;
    const eng::Objs* target = objs.size() > 2 ? std::any_cast<eng::Objs>(&objs[2]) : nullptr;
    switch (focusNPCID) {
    // The feature cases return before ButtonOpen, so this window's quest, lines and models stay
    // untouched.
    case NpcWorldBoss: BossPanel::ButtonOpen(); return;
    case NpcWorship: MobaiUI::ButtonOpen(); return;
    case NpcCampaign: Campaign(flag && *flag, target); return;
    default:
        // While the guide is on screen, an ordinary character opens no dialogue.
        if (GuidePanel* guide = GuidePanel::instance(); guide && guide->IsShow()) return;
        ButtonOpen();
    }
}

// Without the flag the pass window simply opens at 0. With it, the target must hold three int32_t
// values: {2, 5, 1} opens chapter 2, pass 5, difficulty 1. A shorter list or another type falls
// through to ButtonOpenByQuestion.
void GameUINpcTalk::Campaign(bool flag, const eng::Objs* target) {
    if (!flag) {
        GameUIChoosePass::ButtonOpen(0);
        return;
    }
    UIManager* ui = UIManager::existing();
    // The windows that may stand open over the city while the campaign opens from its character;
    // the chat may, but not in its enlarged view.
    const std::vector<std::string> passing = {std::string(TemplateName), "MainPanel", "MainNamePanel", "MessageJump",
                                              "MessageRun", "BagPanel", "MainChatPanel", "QuestPanel", "GuidePanel"};
    if ((ui && ui->IsUIOpen(passing)) || GameUIChat::IsBigShown()) return;
    if (target && target->size() >= 3) {
        const auto* chapter = std::any_cast<int32_t>(&(*target)[0]);
        const auto* pass = std::any_cast<int32_t>(&(*target)[1]);
        const auto* difficult = std::any_cast<int32_t>(&(*target)[2]);
        if (chapter && pass && difficult) {
            GameUIChoosePass::ButtonOpen(*chapter, *pass, *difficult);
            return;
        }
    }
    GameUIChoosePass::ButtonOpenByQuestion();
}

// ---- the window

void GameUINpcTalk::ButtonOpen() {
    // After a close at 12.0 s an arrival at 12.3 s is ignored and one at 12.5 s opens. The initial
    // saveTime of -1000 lets the very first opening through even at time 0.
    if (eng::Time::realtimeSinceStartupAsDouble() - saveTime < ReopenGap) return;
    SetMainShown(false);
    // The content is chosen and filled in before RootShow, so the window does not appear with the
    // previous character's text.
    CheckNpc();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    RootShow(true);
}

void GameUINpcTalk::SetMainShown(bool on) {
    // This switches the two windows' objects directly. A window that is not found, or has no
    // object yet, is skipped.
    for (std::string_view name : {UIManager::MAIN_PANEL, UIManager::CHAT_PANEL})
        if (const UIEntry* w = UIManager::FindWindow(name); w && w->object) w->object->SetActive(on);
}

// Ties a main-line quest to the character. A quest in state 1 is matched by npcID, the character
// who takes it back; a talk quest in state 0 is matched by finishArgs, the character to be spoken
// to. The first match in questionList order wins.
void GameUINpcTalk::CheckNpc() {
    // Cleared first, so that a quest found for an earlier character cannot be played or handed in
    // here.
    focus = nullptr;
    if (PlayerData* p = NetData::playerData.get())
        for (const auto& [id, q] : p->questionList) {
            if (!q || q->type != QuestionType::Main || q->isSmall) continue;
            const bool handIn = q->state == 1 && q->npcID == focusNPCID;
            // Arguments that are no number parse to an empty optional, which never equals the
            // wrapped id, so such a quest does not match.
            const bool talk = q->state == 0 && q->finishType == QuestionFinishType::Talk &&
                              eng::ParseInt(q->finishArgs) == std::optional<int32_t>(focusNPCID);
            if (handIn || talk) {
                focus = q;
                break;
            }
        }
    Init();
}

void GameUINpcTalk::Init() {
    list.clear();
    index = -1;
    if (focus && focus->talkID == 0)
        eng::Log::Error(std::to_string(focus->id) + "任务，对话ID为0");
    std::optional<Row> talk = focus ? XmlManager::GetRow(XmlType::npcTalkTemplate, focus->talkID, false) : std::nullopt;
    if (focus && focus->talkID != 0 && !talk)
        eng::Log::Error(std::to_string(focus->id) + "任务的对话ID=" + std::to_string(focus->talkID) + "在对话表里没找到");
    std::optional<std::string_view> names = talk ? talk->Get("name_i18n") : std::nullopt;
    if (!focus || !talk || !names) {
        // A tied quest whose dialogue cannot be played still gets the character's greeting.
        if (focus && talk && !names) eng::Log::Error("talk " + std::to_string(focus->talkID) + " has no name_i18n");
        // Keeps focus only if the dialogue can be played, which is not so on this path. With focus
        // null, ButtonNext merely closes the window, so a greeting never finishes a quest.
        focus = focus && talk && names ? focus : nullptr;
        Greeting();
        return;
    }
    const std::vector<std::string> nameIds = eng::Split(*names, '@');
    const std::vector<std::string> models = eng::Split(talk->Get("npcprefab").value_or(""), '@');
    const std::vector<std::string> lines = eng::Split(talk->Get("talk_i18n").value_or(""), '@');
    for (size_t i = 0; i < lines.size(); ++i) {
        SayData line;
        const std::optional<int32_t> nameId = i < nameIds.size() ? eng::ParseInt(nameIds[i]) : std::nullopt;
        const std::string name = nameId ? DevozazTools::GetLanguage(*nameId) : std::string();
        // The comparison is with the translated text, not with the id. A missing or unreadable
        // name id gives an empty roleName rather than none.
        if (name != "{SELF}") line.roleName = name;
        // A model of "0" leaves sprite unset, and that alone makes ButtonNext treat the line as
        // the player's.
        if (i < models.size() && models[i] != "0") line.sprite = models[i];
        const std::optional<int32_t> sayId = eng::ParseInt(lines[i]);
        line.say = sayId ? DevozazTools::GetLanguage(*sayId) : std::string();
        list.push_back(std::move(line));
    }
    Shown(rootButtonJump, true);
    Shown(rootButtonFun, false);
    eng::Analytics::CustomEvent("NPCTalk_Begin", {{"NPCTalk_Begin", TalkId(focus.get())}});
    ButtonNext();
}

// Swaps the skip button for the farewell one. The dialogue box still calls ButtonNext, which
// closes the window because focus is null here.
void GameUINpcTalk::Greeting() {
    Shown(rootButtonJump, false);
    Shown(rootButtonFun, true);
    Shown(rootNpcSay, true);
    Shown(rootMySay, false);
    // The anchor stays hidden until CallBack_DownNpc shows it together with the arriving model.
    Shown(npcIcon, false);
    std::optional<Row> npc = XmlManager::GetRow(XmlType::NPCTemplate, focusNPCID, false);
    if (npc)
        if (std::optional<std::string_view> prefab = npc->Get("prefab")) LoadModel(std::string(*prefab), true);
    SetText(npcName, Text(npc, "name_i18n"));
    SetText(npcSay, Text(npc, "dialogue_i18n"));
}

// Shows the next line, or ends the dialogue when none is left. Without a quest there is nothing to
// step through, so a press closes the window.
void GameUINpcTalk::ButtonNext() {
    if (!focus) {
        ButtonClose();
        return;
    }
    ++index;
    if (index >= static_cast<int32_t>(list.size())) {
        // This copy keeps the quest alive to the last analytics event, even if the request or the
        // close changes focus.
        const std::shared_ptr<QuestionData> quest = focus;
        // State 1 asks for the hand-in and state 0 reports the talk with this character. In any
        // other state nothing is sent and the window just closes.
        if (quest->state == 1) QuestControl::AskFinishQuest(quest->id);
        else if (quest->state == 0) QuestControl::SetQuest(QuestionFinishType::Talk, {focusNPCID});
        ButtonClose();
        eng::Analytics::CustomEvent("NPCTalk_End", {{"NPCTalk_End", TalkId(quest.get())}});
        return;
    }
    const SayData& line = list[static_cast<size_t>(index)];
    const bool npcLine = line.sprite.has_value();
    Shown(rootNpcSay, npcLine);
    Shown(rootMySay, !npcLine);
    if (npcLine) {
        // Hidden before the request, because the download callback is what shows it again. Until
        // then the last speaker's model does not stand beside the new name.
        Shown(npcIcon, false);
        LoadModel(*line.sprite, true);
        SetText(npcName, line.roleName.value_or(""));
        SetText(npcSay, line.say);
        return;
    }
    Shown(myIcon, false);
    PlayerData* p = NetData::playerData.get();
    // The player's model comes from the hero table by rid, and the name below from the player
    // data; the dialogue row supplies only the text.
    std::optional<Row> look = p ? XmlManager::GetRow(XmlType::heroBaseTemplate, p->rid(), false) : std::nullopt;
    if (look)
        if (std::optional<std::string_view> prefab = look->Get("prefab")) LoadModel(std::string(*prefab), false);
    SetText(myName, p ? p->name : std::string());
    SetText(mySay, line.say);
}

// Puts index on the last line so that the increment in ButtonNext runs past the end: with five
// lines, 4 becomes 5. Skipping therefore hands in or reports the quest just as reading to the end
// does.
void GameUINpcTalk::ButtonJump() {
    index = static_cast<int32_t>(list.size()) - 1;
    ButtonNext();
}

// ---- the speakers' models

void GameUINpcTalk::LoadModel(const std::string& name, bool npc) {
    // Set before the request, since DownHandler compares each arrival with it.
    prefabName = name;
    // Each name is kept once, so ButtonClose clears it once however many lines use the same model.
    if (std::find(DownPic.begin(), DownPic.end(), name) == DownPic.end()) DownPic.push_back(name);
    DownloadManager* loader = DownloadManager::existing();
    if (!loader) return;
    // The callbacks hold a reference instead of a bare pointer, because a download may finish
    // after the window is gone; they then do nothing.
    eng::Ref<GameUINpcTalk> self(this);
    if (npc)
        loader->AddDown(name, [self](const std::any& obj) {
            if (GameUINpcTalk* w = self.Get()) w->CallBack_DownNpc(obj);
        });
    else
        loader->AddDown(name, [self](const std::any& obj) {
            if (GameUINpcTalk* w = self.Get()) w->CallBack_DownMy(obj);
        });
}

void GameUINpcTalk::CallBack_DownNpc(const std::any& obj) {
    Shown(npcIcon, true);
    DownHandler(obj, npcIcon.Get(), true);
}

void GameUINpcTalk::CallBack_DownMy(const std::any& obj) {
    Shown(myIcon, true);
    DownHandler(obj, myIcon.Get(), false);
}

// Puts the arrived model on its speaker's side. An existing instance is reused if its name
// matches, otherwise it is released and a new one made; then the speaker is moved to the front and
// the other side to the back.
void GameUINpcTalk::DownHandler(const std::any& obj, eng::GameObject* anchor, bool npc) {
    const auto* model = std::any_cast<eng::Ref<eng::GameObject>>(&obj);
    if (!anchor || !model || !*model) return;
    // A model of an earlier line that arrives late is not shown.
    if ((*model)->name() != prefabName) return;
    anchor->transform().SetLocalEulerAngles({});
    eng::Ref<eng::GameObject>& held = npc ? npcMod : myMod;
    DownloadManager* loader = DownloadManager::existing();
    // What arrives is the loader's own copy of the model, kept for every later request: the
    // window shows an instance of its own and leaves that copy alone.
    if (!held || held->name() != prefabName) {
        if (held) {
            // The reference is given back by name, so this must come before the instance is
            // destroyed.
            if (loader) loader->RemoveRef(held->name());
            eng::Object::Destroy(held.Get());
        }
        held = eng::Templates::Instantiate(prefabName, anchor->Self());
        if (!held) {
            eng::Log::Error("talk model " + prefabName + " has no template");
            return;
        }
    }
    held->SetParent(anchor->Self(), false);
    held->transform().SetLocalEulerAngles({0, 180, 0});
    held->transform().SetLocalPosition({});
    held->transform().SetLocalScale({180, 180, 180});
    // The name is more than a label: the reuse test above and the RemoveRef calls here and in
    // ButtonClose all read it back.
    held->SetName(prefabName);
    DevozazToolsUi::ModCheck(prefabName, held.Get());
    // The speaker stands in front on the interface layer; the other side's model steps behind.
    auto draw = [](auto&& self, eng::GameObject* o, int32_t layer, int queue) -> void {
        // The lambda receives itself as a parameter because it has no name to recurse by. A
        // negative layer leaves the objects' layers as they are and changes only the render queue.
        if (layer >= 0) o->SetLayer(layer);
        if (auto* r = o->GetComponent<eng::Renderer>(); r && r->material()) r->material()->renderQueue = queue;
        for (int i = 0; i < o->ChildCount(); ++i) self(self, o->GetChild(i), layer, queue);
    };
    draw(draw, held.Get(), GameData::LAYER_UI, 5299);
    // The other model is moved back but not destroyed, so it can be reused when its side speaks
    // again. The placement above then resets its position and queue.
    if (eng::GameObject* other = (npc ? myMod : npcMod).Get()) {
        other->SetActive(false);
        other->transform().SetLocalPosition({0, 0, 300});
        draw(draw, other, -1, 3001);
        other->SetActive(true);
    }
}

void GameUINpcTalk::ButtonClose() {
    // Starts the ReopenGap that ButtonOpen checks.
    saveTime = eng::Time::realtimeSinceStartupAsDouble();
    SetMainShown(true);
    RootShow(false);
    DownloadManager* loader = DownloadManager::existing();
    for (const std::string& name : DownPic)
        if (loader) loader->Clear(name, true);
    // Both sides are released and their references emptied, so the next opening makes new
    // instances.
    for (eng::Ref<eng::GameObject>* mod : {&npcMod, &myMod}) {
        if (*mod) {
            if (loader) loader->RemoveRef((*mod)->name());
            eng::Object::Destroy(mod->Get());
        }
        *mod = {};
    }
    DownPic.clear();
}

void GameUINpcTalk::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // The root stays inactive while the tree is built and is switched on at the end, when the
    // references the methods use are set.
    r.Active(false);
    r.Panel(32).Widget(1280, 720);
    auto* w = r.Add<GameUINpcTalk>();
    r.Child("Back").Sprite("talk_shade").Size(1280, 720).Color(eng::Color{0, 0, 0, 0.4f}).Touchable();
    // Builds one speaker's half. The sign of x picks the side: -420 puts the model left and the
    // name at -380, 420 puts them right and at 380. Pressing either box goes on to the next line.
    auto side = [&](const char* name, float x, eng::Ref<eng::GameObject>& group, eng::Ref<eng::GameObject>& anchor,
                    eng::Ref<eng::ui::Label>& who, eng::Ref<eng::ui::Label>& say) {
        Node g = r.Child(name);
        group = g.ref();
        anchor = g.Child("Icon").Pos(x, -60).ref();
        Node box = g.Child("Box").Pos(0, -250).Sprite("talk_box").Size(1100, 180).Button(eng::ui::Callback(w, &GameUINpcTalk::ButtonNext));
        who = eng::Ref<eng::ui::Label>(box.Child("Name").Pos(x > 0 ? 380 : -380, 60).Label("", 26).Outline().Depth(3).Get<eng::ui::Label>());
        say = eng::Ref<eng::ui::Label>(box.Child("Say").Pos(0, -10).Label("", 24).Outline().Size(1000, 100).Depth(3).Get<eng::ui::Label>());
    };
    side("RootNpcSay", -420, w->rootNpcSay, w->npcIcon, w->npcName, w->npcSay);
    side("RootMySay", 420, w->rootMySay, w->myIcon, w->myName, w->mySay);
    Node skip = r.Child("RootButtonJump").Pos(560, 320).Sprite("btn").Size(120, 56).Button(eng::ui::Callback(w, &GameUINpcTalk::ButtonJump));
    skip.Child("Label").Label("Skip", 20).Outline();
    w->rootButtonJump = skip.ref();
    Node fun = r.Child("RootButtonFun").Pos(380, -60);
    Node bye = fun.Child("ButtonClose").Sprite("btn").Size(160, 56).Button(eng::ui::Callback(w, &GameUINpcTalk::ButtonClose));
    bye.Child("Label").Label("Farewell", 20).Outline();
    w->rootButtonFun = fun.ref();
    r.Active(true);
}

void GameUINpcTalk::RegisterTemplate() {
    // A second call finds the name taken and changes nothing.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(std::string(TemplateName), &GameUINpcTalk::Build);
}

} // namespace Devozaz
