// The main screen's layout: the objects and child paths the screen and its callers rely on.
#include "engine/anim/Animator.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/shop/PayPanel.h"

namespace Devozaz {

namespace {

using eng::ui::Node;
using Click = void (GameUIMain::*)();

// A red dot in the button's top-right corner, off until its rule says otherwise.
eng::Ref<eng::GameObject> Red(Node button) {
    // The name is part of the contract: EventRed and RefreshPeyYangRed find dots as a child called
    // "Red".
    Node red = button.Child("Red");
    // On a 96-pixel button the half width is 48 and the dot's half is 12, so an offset of 36 puts
    // its edges flush with the corner. On an 80-pixel button it sticks out by 8.
    red.Pos(36, 36).Sprite("main_red").Size(24, 24).Color(eng::Color::Red()).Depth(5).Active(false);
    return red.ref();
}

// Fetches a component from a node for a window field. The call that adds the component must come
// first, as in the chains that end in Label or Sprite before they are passed here.
template <class T>
eng::Ref<T> Ref(Node n) {
    return eng::Ref<T>(n.Get<T>());
}

// Builds the head, level and VIP block, the row of event buttons below it and the four resources
// at the top right, and stores in the window what later refreshes change.
void BuildTopBar(Node r, GameUIMain* m) {
    Node tl = r.Child("RootTopLeft");
    // The first pair picks the screen corner and the second is the offset from it, with y growing
    // upwards: 120 in from the left and 60 down from the top.
    tl.Anchor({-1, 1}, {120, -60});
    Node head = tl.Child("Head");
    head.Sprite("").Size(96, 96).Button(eng::ui::Callback(m, &GameUIMain::ButtonBackLogin));
    m->icon = Ref<eng::ui::Sprite>(head);
    m->iconButton = Ref<eng::ui::Button>(head);
    m->lv = Ref<eng::ui::Label>(tl.Child("Lv").Pos(-30, -40).Label("", 20).Outline());
    Node exp = tl.Child("Exp");
    exp.Pos(110, -40).Sprite("main_exp").Size(160, 12);
    m->exp = Ref<eng::ui::Sprite>(exp);
    // A filled sprite can be drawn in part, which lets the bar show progress without changing its
    // size.
    m->exp->SetType(eng::ui::SpriteType::Filled);
    m->fightNum = Ref<eng::ui::Label>(tl.Child("FightNum").Pos(110, 10).Label("", 22).Outline());
    Node vip = tl.Child("Vip");
    vip.Pos(110, 40);
    m->vip = vip.ref();
    Red(vip.Child("Button").Sprite("main_vip").Size(64, 32).Button(eng::ui::Callback(m, &GameUIMain::ButtonVip)));
    m->vipLabel = Ref<eng::ui::Label>(vip.Child("Label").Pos(40, 0).Label("", 20).Outline());
    Node grid2 = tl.Child("Grid2");
    // One line for all nine: a second line would lie under the left column's quest button.
    grid2.Pos(0, -120).Grid(90, 90, 9);
    m->msgGrid2 = Ref<eng::ui::Grid>(grid2);
    Red(grid2.Child("fuli").Sprite("main_fuli").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonActivity)));
    // Kept in a variable because both the dot and the window's field need the finished button.
    Node seven = grid2.Child("kaifuhuodong");
    seven.Sprite("main_kaifu").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonSevenActivity));
    Red(seven);
    m->kaiFuHuoDong = seven.ref();
    Red(grid2.Child("Email").Sprite("main_email").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonEmail)));
    Red(grid2.Child("laba").Sprite("main_laba").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonLB)));
    // The recharge-events window opens on its first shown tab.
    Red(grid2.Child("xianshihuodong").Sprite("main_huodong").Size(80, 80).Button(eng::ui::Callback([] {
        // The panel is looked up at the moment of the tap, so the button does nothing while there
        // is no panel.
        if (PayPanel* pay = PayPanel::instance()) pay->ButtonOpen();
    })));
    // Each entry joins a node name, the field that receives the button and its handler. These are
    // the buttons whose dots HuodongRed refreshes.
    for (auto [name, field, click] : {std::tuple{"shouChong", &m->shouChong, &GameUIMain::ButtonFirstCost},
                                      std::tuple{"someDay", &m->someDayButton, &GameUIMain::ButtonSomeDay},
                                      std::tuple{"limitTime", &m->limitTimeButton, &GameUIMain::ButtonOpenActivity}}) {
        Node b = grid2.Child(name);
        // The node name also picks the sprite, so "someDay" needs a sprite called "main_someDay".
        // The buttons start switched off.
        b.Sprite(std::string("main_") + name).Size(80, 80).Button(eng::ui::Callback(m, click)).Active(false);
        Red(b);
        *field = b.ref();
    }
    // Button and dot both start off, and RefreshFBState decides each of them separately.
    Node fb = grid2.Child("fb");
    fb.Sprite("main_fb").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::OpenGift)).Active(false);
    m->fbBtn = fb.ref();
    m->fbTips = Red(fb);
    // Deliberately findable by name: SetFiveStarState looks for "haoping1" under this grid.
    grid2.Child("haoping1").Sprite("main_haoping").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonGood)).Active(false);
    // The gift button starts off. Its reward cell is 100 wide at a scale of 0.45, so it covers
    // about 45 of the button's 80 pixels.
    Node online = grid2.Child("zaixianlibao");
    online.Sprite("main_online").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonOnline)).Active(false);
    Red(online);
    // The next step's reward, small on the gift.
    online.Child("Item").Scale(0.45f).Widget(100, 100, 2).Add<One_Item>();
    // Centred 46 below the middle and 24 high, the strip runs from 34 to 58 down and so overlaps
    // the button's lower edge at 40.
    Node back = online.Child("Back");
    back.Pos(0, -46).Sprite("main_tip_back").Size(90, 24);
    back.Child("Time").Label("", 16).Outline();
    m->zaixianlibao = online.ref();

    Node tr = r.Child("RootTopRight");
    // The four resources end short of the right edge on any screen.
    tr.Anchor({1, 1}, {-595, -40});
    // Slots are 150 wide and 170 apart, which leaves a gap of 20. Their centres are at 0, 170, 340
    // and 510 from the anchor.
    float x = 0;
    for (auto [name, label, add] : {std::tuple{"Gold", &m->gold, &m->jinbiAddButton}, std::tuple{"Money", &m->money, &m->zuanshiAddButton},
                                    std::tuple{"Phy", &m->phy, &m->tiliAddButton}, std::tuple{"Energy", &m->energyLabel, &m->jingliAddButton}}) {
        Node slot = tr.Child(name);
        // Made touchable so that the slot itself can receive presses, which open the hints for Phy
        // and Energy.
        slot.Pos(x, 0).Sprite("main_res_back").Size(150, 36).Touchable();
        *label = Ref<eng::ui::Label>(slot.Child("Label").Label("", 20).Outline());
        Node plus = slot.Child("Add");
        // Created without a handler. The lines after the loop add handlers by path.
        plus.Pos(70, 0).Sprite("main_add").Size(32, 32).Button();
        *add = plus.ref();
        x += 170;
    }
    // These paths repeat the slot names from the table above and the child name "Add", so they
    // must be renamed together.
    tr.go()->FindChild("Money/Add")->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(m, &GameUIMain::ButtonAddMoney));
    tr.go()->FindChild("Phy/Add")->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(m, &GameUIMain::ButtonAddPhy));
    tr.go()->FindChild("Energy/Add")->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(m, &GameUIMain::ButtonAddEnergy));
    // Makes one handler out of a pair of methods: the first runs when the finger goes down, the
    // second when it lifts.
    auto press = [](GameUIMain* w, void (GameUIMain::*down)(), void (GameUIMain::*up)()) {
        // The handler holds a reference instead of the raw pointer, so a press that arrives after
        // the window is gone finds null and is dropped.
        eng::Ref<GameUIMain> ref(w);
        return eng::ui::Slot<eng::GameObject*, bool>([ref, down, up](eng::GameObject*, bool pressed) {
            if (GameUIMain* s = ref.Get()) (s->*(pressed ? down : up))();
        });
    };
    eng::ui::EventListener::Get(tr.go()->FindChild("Phy"))->onPress = press(m, &GameUIMain::ButtonPhyPress, &GameUIMain::ButtonPhyPressed);
    eng::ui::EventListener::Get(tr.go()->FindChild("Energy"))->onPress = press(m, &GameUIMain::ButtonEneryPress, &GameUIMain::ButtonEneryPressed);
    // The Phy hint is centred on its slot at 340. The Energy slot is at 510, but its hint, 260
    // wide, stands at 455 and ends at 585, inside the 595 left to the screen's edge. Centred on
    // the slot it would end at 640.
    for (auto [name, root, label, px] : {std::tuple{"PhyTips", &m->rootPhyTips, &m->phyTips, 340.0f},
                                         std::tuple{"EneryTips", &m->rootEneryTips, &m->eneryTips, 455.0f}}) {
        Node tip = tr.Child(name);
        tip.Pos(px, -60).Sprite("main_tip_back").Size(260, 50).Active(false);
        *root = tip.ref();
        *label = Ref<eng::ui::Label>(tip.Child("Label").Label("", 18));
    }
}

// Builds the bottom row, the training sub-menu, the right column, the shop buttons and the
// challenges. Names in its tables serve as node names, sprite names and lookup paths at once.
void BuildMenus(Node r, GameUIMain* m) {
    Node br = r.Child("RootBottomRight");
    br.Anchor({1, -1}, {-160, 60});
    Node grid = br.Child("Grid");
    // One button of a table. A null click marks an entry without a handler of its own.
    struct H {
        const char* name;
        Click click;
    };
    // Slot order; element 5 is the hero button, whose dot the hero screen sets.
    const H hButtons[] = {{"beibao", &GameUIMain::ButtonBag},     {"zhaohuan", &GameUIMain::ButtonStone},
                          {"renwu", &GameUIMain::ButtonQuestion}, {"huodong", &GameUIMain::ButtonEveryEvent},
                          {"peiyang", nullptr},                   {"yingxiong", &GameUIMain::ButtonHero}};
    // The row grows to the left from the corner: 0, -110, -220 and so on to -550 for the sixth
    // button.
    float x = 0;
    for (const H& h : hButtons) {
        Node b = grid.Child(h.name);
        b.Pos(x, 0);
        // "peiyang" has no handler and stays a bare node here, since it becomes the group that
        // holds the training button and its sub-menu.
        if (h.click) b.Sprite(std::string("main_") + h.name).Size(96, 96).Button(eng::ui::Callback(m, h.click));
        // Bare or not, each node is added, so that an index in hMenu equals the place in the
        // table.
        m->hMenu.push_back(b.ref());
        x -= 110;
    }
    // Dots are added after the loop because only some buttons of the row have one.
    m->bagRed = Red(Node(grid.go()->FindChild("beibao")));
    m->zhaoHuangRed = Red(Node(grid.go()->FindChild("zhaohuan")));
    m->huodongzhiyingRed = Red(Node(grid.go()->FindChild("huodong")));
    Red(Node(grid.go()->FindChild("yingxiong")));
    // The training group: its button, its dot and the sub-menu above it.
    Node training = Node(grid.go()->FindChild("peiyang"));
    // Same name as its parent, which is what gives TrainingDot its doubled step.
    Node tButton = training.Child("peiyang");
    tButton.Sprite("main_peiyang").Size(96, 96).Button(eng::ui::Callback(m, &GameUIMain::ButtonSecond1Open));
    Red(tButton);
    // The outer node carries the animator and stays active, while the inner "Root" starts switched
    // off. Both names are part of TrainingGrid.
    Node second = training.Child("RootSecond1");
    second.Pos(0, 120);
    second.Add<eng::Animator>();
    m->menuDownAni = second.ref();
    Node sub = second.Child("Root");
    // Three rows above the training button, which stays free to close the sub-menu. Its own
    // panel keeps it above the challenge buttons it overlaps, so each of its buttons takes taps.
    sub.Pos(-240, 230).Panel(3).Active(false);
    sub.Child("black").Sprite("main_second_back").Size(120, 110);
    Node subGrid = sub.Child("Grid");
    // Five to a row, so that every training button stays on the screen.
    subGrid.Grid(120, 110, 5);
    // Fourteen buttons at five to a row give rows of 5, 5 and 4. The names are also looked up by
    // path: RefreshPeyYangRed reads "huanshou", "shengwu" and "mobai", and two more are fetched
    // below.
    const H trainingButtons[] = {{"huanshou", &GameUIMain::ButtonPet},   {"shengwu", &GameUIMain::ButtonHoly},
                          {"mobai", &GameUIMain::ButtonMobai},           {"jiuguan", &GameUIMain::ButtonBoiling},
                          {"jiayuan", &GameUIMain::ButtonHome},          {"zhuangbei", &GameUIMain::ButtonEquipCreat},
                          {"fuwen", &GameUIMain::ButtonRunes},           {"ronglian", &GameUIMain::ButtonCompose},
                          {"xingshi", &GameUIMain::ButtonStar},          {"chongsheng", &GameUIMain::ButtonRebirth},
                          {"zhuzhan", &GameUIMain::OpenAssistantHero},   {"yingxiongshilian", &GameUIMain::ButtonTrial},
                          {"mofa", &GameUIMain::ButtonMagic},            {"lianjin", &GameUIMain::ButtonAlchemy}};
    for (const H& t : trainingButtons) {
        Node b = subGrid.Child(t.name);
        b.Sprite(std::string("main_") + t.name).Size(96, 96).Button(eng::ui::Callback(m, t.click));
        // Each training button gets a dot, so path lookups such as "mobai/Red" find one, even
        // where no field keeps it.
        Red(b);
    }
    // Can only be fetched once the loop has made the dots. CallBack_BoilingChanged switches this
    // one and RefreshPeyYangRed reads it.
    m->boilingRed = subGrid.go()->FindChild("jiuguan/Red")->Self();
    m->buildRed = subGrid.go()->FindChild("jiayuan/Red")->Self();

    Node vgrid = br.Child("VGrid");
    vgrid.Pos(0, 120);
    const H vButtons[] = {{"shezhi", &GameUIMain::ButtonBackLogin}, {"haoyou", &GameUIMain::ButtonFriend},
                          {"gonghui", &GameUIMain::ButtonMeet},      {"shilian", &GameUIMain::ButtonDailyLevel},
                          {"shangdian", &GameUIMain::ButtonShopSecond}};
    // This column grows upwards from 120 above the bottom row, 110 for each button, in table
    // order. vMenu keeps the same order.
    float y = 0;
    for (const H& v : vButtons) {
        Node b = vgrid.Child(v.name);
        b.Pos(0, y).Sprite(std::string("main_") + v.name).Size(96, 96).Button(v.click ? eng::ui::Callback(m, v.click) : eng::ui::Callback());
        m->vMenu.push_back(b.ref());
        y += 110;
    }
    m->shangDian = vgrid.go()->FindChild("shangdian")->Self();
    // The field holds the dot's sprite, unlike the other dot fields, which hold the object. That
    // is why FriendTip goes through gameObject().
    m->friendRed = eng::Ref<eng::ui::Sprite>(Red(Node(vgrid.go()->FindChild("haoyou")))->GetComponent<eng::ui::Sprite>());
    m->redPoint_meet = Red(Node(vgrid.go()->FindChild("gonghui")));
    // This dot belongs to a button of the right column, not of the training grid, though the
    // training dot counts it too.
    m->shilianRed = Red(Node(vgrid.go()->FindChild("shilian")));
    m->targetHMenu = br.Child("TargetH").Pos(110, 0).ref();
    m->targetVMenu = br.Child("TargetV").Pos(0, -10).ref();
    Node toggle = br.Child("MenuButton");
    // The corner root is 160 in from the right edge, so the toggle's centre is 50 from the edge
    // and its 80-pixel sprite ends 10 short of it.
    toggle.Pos(110, 0).Sprite("main_menu").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::SetMenu));
    m->buttonMenuOpen = toggle.ref();
    Node shop = br.Child("ShopSecond");
    // With the corner root 160 inside the screen, an offset of 400 puts this group 240 beyond the
    // right edge at first. The window reaches it through rootShopSecond.
    shop.Pos(400, 10);
    Node shopGrid = shop.Child("Grid");
    shopGrid.Grid(110, 110);
    const H shops[] = {{"choujiang", &GameUIMain::ButtonShop},
                       {"yingxiongshangdian", &GameUIMain::ButtonHeroShop},
                       {"shangpu", &GameUIMain::ButtonSteryShop},
                       {"shangcheng", &GameUIMain::ButtonMall}};
    // Nothing keeps these buttons singly: they carry only their handlers and are handled as a
    // group.
    for (const H& s : shops) shopGrid.Child(s.name).Sprite(std::string("main_") + s.name).Size(96, 96).Button(eng::ui::Callback(m, s.click));
    m->rootShopSecond = shop.ref();

    // The challenges, two to a row down the right side.
    Node challenges = r.Child("RootRight");
    challenges.Anchor({1, 0}, {-334, 200});
    Node cGrid = challenges.Child("Grid");
    // Ten challenges at two to a row make five rows. Cells of 80 around 72-pixel buttons leave
    // gaps of 8.
    cGrid.Grid(80, 80, 2);
    const H cButtons[] = {{"pata", &GameUIMain::ButtonTower},           {"paihang", &GameUIMain::ButtonTopTen},
                          {"dianfeng", &GameUIMain::OpenTopArena},      {"shijieboss", &GameUIMain::ButtonWorldBoss},
                          {"zudui", &GameUIMain::ButtonPeoplePass},     {"ludi", &GameUIMain::ButtonLandCity},
                          {"haidao", &GameUIMain::ButtonIsland},        {"gonghuizhan", &GameUIMain::ButtonGuildFight},
                          {"tianfu", &GameUIMain::ButtonTianFu},        {"xunbao", &GameUIMain::ButtonTriggerMiJing}};
    for (const H& c : cButtons) cGrid.Child(c.name).Sprite(std::string("main_") + c.name).Size(72, 72).Button(eng::ui::Callback(m, c.click));
    // The expedition and the daily trials, beside the challenges.
    challenges.Child("Expedition").Pos(-90, 0).Sprite("main_yuanzheng").Size(72, 72).Button(eng::ui::Callback([] { GameUIFarFight::ButtonOpen(); }));
    // Placed 80 below the expedition button, the same step as a grid row. Both open through static
    // calls, so the handlers need no window pointer.
    challenges.Child("DailyTrial").Pos(-90, -80).Sprite("main_richangshilian").Size(72, 72).Button(eng::ui::Callback([] { DailyTrialPanel::ButtonOpen(1); }));
}

// Builds the quest button, the left-hand message grids, the event slots and the target display.
// Most of what it switches off is turned on later by the refresh methods.
void BuildSide(Node r, GameUIMain* m) {
    Node left = r.Child("RootLeft");
    left.Anchor({-1, 0}, {80, 0});
    Node quest = left.Child("Quest");
    quest.Sprite("main_quest_back").Size(200, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonChoosePass));
    Node qIcon = quest.Child("Icon");
    qIcon.Pos(-70, 0).Sprite("").Size(64, 64);
    // RefreshQuestionScreen changes this sprite's picture, type and depth, so the empty name here
    // is only the starting state.
    m->questionIcon = Ref<eng::ui::Sprite>(qIcon);
    m->questionLabel = Ref<eng::ui::Label>(quest.Child("Label").Pos(30, 0).Label("", 20).Outline());
    Node questList = left.Child("QuestList");
    questList.Pos(0, 90).Sprite("main_renwu").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonQuestion));
    // QuestTip switches this dot on while a finished quest is waiting.
    m->questRead = Red(questList);
    // The campaign's door on the main screen: the map at the player's progress.
    left.Child("ChoosePass").Pos(90, 90).Sprite("main_fuben").Size(80, 80).Button(eng::ui::Callback([] { GameUIChoosePass::ButtonOpen(0); }));
    Node msg = left.Child("MsgGrid");
    // Holds the function hint and the trigger button. Both start off, and the grid is laid out
    // again whenever a refresh may have changed one of them.
    msg.Pos(0, -120).Grid(100, 100);
    m->msgGrid = Ref<eng::ui::Grid>(msg);
    Node fun = msg.Child("NewFun");
    // RefreshMsgInfo fills this node by path, through "Icon", "Bg/Label" and "Bg/Label2", so those
    // child names must not change alone.
    fun.Sprite("").Size(96, 96).Button(eng::ui::Callback(m, &GameUIMain::ButtonNewFun)).Active(false);
    fun.Child("Icon").Sprite("").Size(64, 64);
    fun.Child("Bg").Pos(120, 0).Sprite("main_tip_back").Size(200, 60);
    Node bg(fun.go()->FindChild("Bg"));
    // The upper line takes the text about the function, the lower one the note on the level it
    // needs.
    bg.Child("Label").Pos(0, 12).Label("", 18);
    bg.Child("Label2").Pos(0, -12).Label("", 16);
    m->newFunObj = fun.ref();
    Node mijing = msg.Child("MiJing");
    mijing.Sprite("main_mijing").Size(96, 96).Button(eng::ui::Callback(m, &GameUIMain::ButtonMiJing)).Active(false);
    // Follows function id 0 in the player's trigger list, through RefreshTrigger and
    // RemoveTrigger.
    m->miJingObj = mijing.ref();
    Node msg3 = left.Child("MsgGrid3");
    msg3.Pos(0, -230).Grid(100, 100);
    m->msgGrid3 = Ref<eng::ui::Grid>(msg3);
    msg3.Child("HeroList").Sprite("main_herolist").Size(96, 96).Button(eng::ui::Callback(m, &GameUIMain::ButtonHeroList));
    msg3.Child("yueka").Sprite("main_yueka").Size(96, 96).Button(eng::ui::Callback(m, &GameUIMain::ButtonYueka));
    Node events = r.Child("EventGrid");
    events.Pos(-300, 220).Grid(110, 110);
    m->grid3 = Ref<eng::ui::Grid>(events);
    // Slots are added in order, so the number in the name equals the index in EventObj.
    // EventShowCheck depends on that for slots 0 to 2.
    for (int i = 0; i < 4; ++i) {
        Node slot = events.Child("Event" + std::to_string(i));
        slot.Sprite("main_event").Size(96, 96).Button().Active(false);
        slot.Child("Icon").Sprite("").Size(64, 64);
        // EventShowCheck finds this label by the name "About" to write the event's text.
        slot.Child("About").Pos(0, -56).Label("", 16);
        m->EventObj.push_back(slot.ref());
    }
    // Hidden until RefreshMoFang finds the player's VIP level high enough.
    m->buttonMofang = r.Child("Mofang").Pos(-300, 100).Sprite("main_mofang").Size(96, 96).Button().Active(false).ref();
    r.Child("CrossButton").Pos(-180, 100).Sprite("main_cross").Size(96, 96).Button(eng::ui::Callback(m, &GameUIMain::ClickCrossBtn));
    m->hand = r.Child("Hand").Pos(-440, 60).Sprite("main_hand").Size(64, 64).Active(false).ref();
    Node target = r.Child("RootTarget");
    // The whole group starts off, and rootTarget switches head and name together.
    target.Pos(-300, 300).Active(false);
    Node tHead = target.Child("Head");
    tHead.Sprite("").Size(80, 80).Button(eng::ui::Callback(m, &GameUIMain::ButtonTargetHead));
    m->targetIcon = Ref<eng::ui::Sprite>(tHead);
    m->targetName = Ref<eng::ui::Label>(target.Child("Name").Pos(100, 0).Label("", 20).Outline());
    m->rootTarget = target.ref();
}

void BuildPicture(Node r, GameUIMain* m) {
    Node picture = r.Child("Picture");
    // Panel 12 lies above the window's 2 and the sub-menu's 3. The touchable area is as large as
    // the window, so taps beside the picture do not reach the buttons underneath.
    picture.Panel(12).Widget(1280, 720).Touchable().Active(false);
    picture.Child("Texture").Texture(800, 450);
    picture.Child("Go").Pos(0, -260).Sprite("btn").Size(200, 64).Button().Child("Label").Label("Go", 22).Outline();
    Node show = picture.Child("Show");
    show.Pos(-300, -260).Sprite("main_check").Size(48, 48).Toggle();
    show.Child("Label").Pos(120, 0).Label("", 18);
    // Half of the 800 by 450 texture is 400 by 225, so the button is centred exactly on the
    // picture's top-right corner.
    picture.Child("Close").Pos(400, 225).Sprite("btn_close").Size(64, 64).Button(eng::ui::Callback(m, &GameUIMain::ClosePicture));
}

} // namespace

void GameUIMain::Build(eng::GameObject& root) {
    Node r(&root);
    // Fields are set before the window wakes, so that the menu slots are recorded from them.
    r.Active(false);
    // The window's base panel. The sub-menu at 3 and the picture at 12 are ordered against this
    // number.
    r.Panel(2).Widget(1280, 720);
    // The component is added first because the four builders write into its fields.
    auto* m = r.Add<GameUIMain>();
    BuildTopBar(r, m);
    BuildMenus(r, m);
    BuildSide(r, m);
    BuildPicture(r, m);
    // Must stay last: by now hMenu, vMenu and the other fields are filled for the code that runs
    // on waking.
    r.Active(true);
}

void GameUIMain::RegisterTemplate() {
    // The check makes a repeated call leave the first registration in place.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIMain::Build);
}

} // namespace Devozaz
