/*
 * Runs the treasure window's opening and closing, its dig view and the way from a dig's reward to
 * the boss view, and builds the template. Opening goes through Init, which picks the view from the
 * class-wide state. A dig plays the fill tween, whose end uses the map; ShowFind or ShowReward
 * then hooks Reward_CallBack to the reward, and that callback reads findBoxBossID from the player
 * data to choose between closing and offering the boss view. The ids are cleared by InitFindBox,
 * InitBoss and Reward_CallBack, so an old boss is not announced twice.
 */
#include "src/campaign/GameUIFindBox.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIBag.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/social/GameUIChat.h"

namespace Devozaz {

namespace {

// The windows beside which a map may be dug: the city's own overlays, the bag, the chat and the
// auto hunt's popup.
const std::vector<std::string>& DigExclusions() {
    static const std::vector<std::string> names = {GameUIFindBox::TemplateName, "MainPanel",  "MainNamePanel",
                                                   "MessageJump",               "MessageRun", "BagPanel",
                                                   "MainChatPanel",             AutoFindBox::TemplateName};
    return names;
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void GameUIFindBox::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIFindBox::Start() { ButtonClose(); }

void GameUIFindBox::OnEnable() {
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &GameUIFindBox::RefreshTime));
}

void GameUIFindBox::OnDisable() {
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &GameUIFindBox::RefreshTime));
    ButtonClose();
}

void GameUIFindBox::ButtonOpen(int32_t s, std::shared_ptr<ItemData> i, int32_t boss) {
    state = s;
    item = std::move(i);
    bossID = boss;
    if (GameUIFindBox* w = instance()) w->ButtonOpen();
    else eng::Log::Warning("no treasure window to open");
}

void GameUIFindBox::ButtonOpen() {
    RootShow(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    Init();
    // Init may close the window again when the dig view is not allowed, so the opening animation
    // depends on it still being shown.
    if (IsShow()) DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void GameUIFindBox::Init() {
    if (state == 0) {
        UIManager* ui = UIManager::existing();
        if ((ui && ui->IsUIOpen(DigExclusions())) || GameUIChat::IsBigShown()) {
            ButtonClose();
            return;
        }
        Show(rootFindBox, true);
        Show(rootFight, false);
        InitFindBox();
    } else if (state == 1) {
        // Both views stay hidden until the list arrives: Net22501_CallBack reads it and InitBoss
        // shows rootFight. ButtonFight uses the same message with a boss id in the place of this
        // 0.
        Show(rootFindBox, false);
        Show(rootFight, false);
        SendPackage p(CM_BOSS_LIST);
        p.addInt(0);
        p.Send(SM_BOSS_LIST, eng::Handler(this, &GameUIFindBox::Net22501_CallBack), true);
    }
}

void GameUIFindBox::InitFindBox() {
    Show(rootButtonStart, true);
    Show(rootIng, false);
    if (boxFocus) boxFocus->SetFillAmount(0);
    // Reward_CallBack takes a non-zero findBoxBossID as a boss brought by this dig, so ids left
    // from an earlier one must go.
    if (PlayerData* p = NetData::playerData.get()) p->findBoxBossID = p->findBoxBossTempID = 0;
    isPlay = false;
    // Comes after the resets, which would otherwise clear isPlay and the bar under a dig started
    // from here.
    AutoFindBox::ClickWakuan();
}

void GameUIFindBox::ButtonFindBox() {
    SaveManager::AnalyticsDayEvent("mining");
    Show(rootButtonStart, false);
    Show(rootIng, true);
    // A fill still running under this name is stopped first; two of them would both end in
    // OnPlayValueOver and use the map twice.
    eng::Tween::Stop(gameObject(), FillAnimation);
    // The tween can outlast the window, so its lambdas hold a Ref and test it before touching the
    // bar.
    eng::Ref<GameUIFindBox> self(this);
    eng::Tween::ValueTo(gameObject(), 0.0f, 1.0f, FillSeconds,
                        [self](float v) {
                            if (self && self->boxFocus) self->boxFocus->SetFillAmount(v);
                        })
        .Ease(eng::EaseType::Linear)
        .Name(FillAnimation)
        .OnComplete([self] {
            if (self) self->OnPlayValueOver();
        });
    isPlay = true;
}

void GameUIFindBox::OnPlayValueOver() {
    // ButtonClose clears isPlay, so a fill that ends after the window closed uses no map.
    if (!isPlay) return;
    if (!item) {
        eng::Log::Warning("the treasure window dug without a map");
        return;
    }
    ItemControl::UseItem(item->id, 0, 1, eng::Handler(this, &GameUIFindBox::OnUsedCallBack));
}

void GameUIFindBox::OnUsedCallBack(const eng::Objs& args) {
    if (AutoFindBox::iAuto || args.size() != 2) return;
    // The pointer form of any_cast yields null for another type instead of throwing, so unexpected
    // arguments end without effect. The auto hunt has already left above.
    const int32_t* kind = std::any_cast<int32_t>(&args[0]);
    const int32_t* result = std::any_cast<int32_t>(&args[1]);
    if (kind && result && *kind == 6 && *result == 1) GameUIBag::ButtonOpenFindBox();
}

void GameUIFindBox::ShowFind(const std::shared_ptr<RewardData>& data) {
    GameUIFindBox* w = instance();
    if (!w || !data) return;
    // The dig view is hidden but the window stays open, since Reward_CallBack still has to decide
    // how to go on once the reward is stored.
    Show(w->rootFindBox, false);
    data->Event_SaveBag += eng::Handler(w, &GameUIFindBox::Reward_CallBack);
}

void GameUIFindBox::ShowReward() {
    // Taking the reward out and clearing the field in one step keeps it from being shown twice: a
    // second call finds null and takes the CloseRewardBox branch.
    std::shared_ptr<RewardData> rd = std::exchange(fightRewardData, nullptr);
    if (!rd) {
        AutoFindBox::CloseRewardBox();
        return;
    }
    // Hooked up before ShowAward so that storing the reward cannot come before the listener.
    // Without a window the reward is still shown, with no follow-up here.
    if (GameUIFindBox* w = instance()) rd->Event_SaveBag += eng::Handler(w, &GameUIFindBox::Reward_CallBack);
    MessageJumpPanel::ShowAward(rd, true);
}

void GameUIFindBox::Reward_CallBack(const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    if (p->findBoxBossID != 0) {
        if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::TriggerFunction, {std::any(int32_t{0})});
        DevozazTools::ShowHead(-41551, false);
        if (AutoFindBox::iAuto) {
            ButtonClose();
        } else {
            // Looked up before findBoxBossTempID is cleared below; the yes/no box answers later,
            // when the id is already 0. A row or number that cannot be read gives name id 0.
            std::optional<std::string_view> name = XmlManager::GetValue(XmlType::treasureBossTemplate, p->findBoxBossTempID, "name_i18n");
            const int32_t nameId = name ? TableRead::TryInt(*name).value_or(0) : 0;
            eng::Ref<GameUIFindBox> self(this);
            GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-40781),
                                           DevozazTools::GetLanguage(-40782, {DevozazTools::GetLanguage(nameId)}),
                                           [self](bool value) {
                                               if (self) self->YesNo_CallBack(value);
                                           });
        }
    } else {
        ButtonClose();
    }
    p->findBoxBossTempID = 0;
    p->findBoxBossID = 0;
}

void GameUIFindBox::YesNo_CallBack(bool value) {
    if (!value) {
        ButtonClose();
        return;
    }
    // Yes reopens this window on the boss view. With bossID 0 InitBoss focuses the player's own
    // boss if listed, else the first.
    state = 1;
    item = nullptr;
    bossID = 0;
    ButtonOpen();
}

void GameUIFindBox::ButtonClose() {
    // Hiding the root can disable the object, and OnDisable calls ButtonClose again; the flag ends
    // that inner call at once.
    if (closing) return;
    closing = true;
    isPlay = false;
    eng::Tween::Stop(gameObject(), FillAnimation);
    if (IsShow()) RootShow(false);
    ClearAvatar();
    closing = false;
}

void GameUIFindBox::ClearAvatar() {
    DevozazToolsUi::ReleaseModels(bossAvatar.Get());
}

void GameUIFindBox::ButtonScreenHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40042), DevozazTools::GetLanguage(-40043), nullptr);
}

void GameUIFindBox::ButtonBack() {
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
}

// ---- the template

void GameUIFindBox::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(30).Widget(1280, 720);
    auto* w = r.Add<GameUIFindBox>();
    auto button = [w](Node parent, const char* name, float x, float y, int width, const char* text, void (GameUIFindBox::*click)()) {
        Node b = parent.Child(name);
        b.Pos(x, y).Sprite("btn").Size(width, 64).Button(eng::ui::Callback(w, click));
        b.Child("Label").Label(text, 22).Outline();
        return b;
    };
    r.Child("Back").Sprite("box_back").Size(900, 580).Touchable();
    r.Child("Title").Pos(0, 250).Label(DevozazTools::GetLanguage(-40042), 28).Outline();
    button(r, "ButtonBack", 410, 250, 64, "X", &GameUIFindBox::ButtonBack);
    button(r, "ButtonScreenHelp", -410, 250, 64, "?", &GameUIFindBox::ButtonScreenHelp);

    Node dig = r.Child("RootFindBox");
    w->rootFindBox = dig.ref();
    dig.Child("Map").Pos(0, 60).Sprite("treasure_map").Size(360, 240);
    Node start = dig.Child("RootButtonStart");
    w->rootButtonStart = start.ref();
    button(start, "ButtonFindBox", 0, -150, 220, "Dig", &GameUIFindBox::ButtonFindBox);
    // Starts hidden; ButtonFindBox swaps it with RootButtonStart and InitFindBox swaps them back.
    Node ing = dig.Child("RootIng").Active(false);
    w->rootIng = ing.ref();
    ing.Child("Frame").Pos(0, -150).Sprite("bar_back").Size(420, 36);
    Node fill = ing.Child("BoxFocus");
    fill.Pos(0, -150).Sprite("bar_fill").Size(410, 28);
    w->boxFocus = eng::Ref<eng::ui::Sprite>(fill.Get<eng::ui::Sprite>());
    if (w->boxFocus) {
        w->boxFocus->SetType(eng::ui::SpriteType::Filled);
        w->boxFocus->SetFillAmount(0);
    }
    ing.Child("Label").Pos(0, -200).Label("...", 22).Outline();

    BuildBossView(root, *w);
    // Set active last, when the refs of both views are filled, so code that runs on activation
    // finds them.
    root.SetActive(true);
}

void RegisterTreasureTemplates() {
    GameUIFindBox::RegisterTemplate();
    AutoFindBox::RegisterTemplate();
    GameUIPeoplePass::RegisterTemplate();
}

void GameUIFindBox::RegisterTemplate() {
    // The Has test lets this be called again without registering the template twice.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIFindBox::Build);
}

} // namespace Devozaz
