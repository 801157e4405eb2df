/*
 * Sets the client's static state back to its start values, so that tests sharing a process do not
 * depend on the order they run in. ResetClient puts the engine back first and then runs the
 * file-local groups, each of which covers some of the subsystems. A group assigns the start values
 * itself or calls a class's own Reset. Nothing here finds statics by itself, so one added to the
 * game keeps what a test left in it until a line is added to its group.
 */
#include "tests/support/ResetClient.h"

#include <chrono>

#include "src/app/AudioManager.h"
#include "src/app/DevozazToolsUi.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/ShowRandom.h"
#include "src/battle_view/PauseManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/main/FunctionPanel.h"
#include "src/main/PhyManager.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/main/city/PlayerManager.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/InputControl.h"
#include "src/app/Load.h"
#include "src/app/Logo.h"
#include "src/app/MainCity.h"
#include "src/app/Movie.h"
#include "src/app/NotBuilt.h"
#include "src/app/ScreenFade.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/config/Config.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/UserDataManager.h"
#include "src/devtools/Check.h"
#include "src/devtools/VersionViewScreen.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUILookHero.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"
#include "src/shop/SevenPanel.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/ItemControl.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/LoginHttp.h"
#include "src/login/RoleListManager.h"
#include "src/net/ChatManger.h"
#include "src/net/IPv6SupportMidleware.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/sdk/SdkBridge.h"
#include "src/sdk/SdkPlatform.h"
#include "src/update/BundleFetch.h"
#include "src/update/CustomBundle.h"
#include "src/update/DownloadData.h"
#include "src/update/ServerConfig.h"
#include "tests/support/engine/ResetEngine.h"

namespace testsupport {
namespace {

using namespace Devozaz;

// The tables of calls between subsystems, empty as at start.
void ResetHookTables() {
    // The bundle-fetch seam stays: a test's own fetch stand-in holds it for its lifetime, from
    // before the fixture is set up until after it is torn down.
    SetCachedQuery({});
    // Null again, so that a platform a test put here is not used after that test has ended.
    IPv6SupportMidleware::platform = nullptr;
}

void ResetShell() {
    Config::Reset();
    GameControl::managerList().clear();
    // The chain assigns from right to left: version takes the build's package version and
    // VERSION_PACKAGE then takes the same, so the two agree even if a test changed one.
    GameData::VERSION_PACKAGE = GameData::version = DEVOZAZ_VERSION_PACKAGE;
    GameData::cacheVersion = 0;
    GameData::platformType = 0;
    // GameState is an enum, so the zero needs the cast; current, next and last state all end up on
    // the same value.
    GameData::gameState = GameData::gameNextState = GameData::gameLastState = static_cast<GameState>(0);
    GameData::saveQuility = false;
    // Not every flag starts at false: showPlayer here and AudioOpen below start at true, so
    // clearing everything to zero would not give the start state.
    GameData::showPlayer = true;
    GameData::isCheck = false;
    Load::nowBack.clear();
    TimeManager::gapTimeWithServer = TimeManager::gapTimeWithServerNowJump = 0;
    Debuger::EnableLog = false;
    AudioManager::AudioOpen = true;
    ScreenFade::fadeType = ScreenFade::FadeType::In;
    ScreenFade::fadeTime1 = ScreenFade::fadeTime2 = ScreenFade::fadeTime3 = 0.0f;
    ScreenFade::Black.reset();
    ScreenFade::fadeColor = eng::Color::Black();
    ScreenBehaviour::runInBackground = false;
    ScreenBehaviour::orientation = ScreenBehaviour::Orientation::Portrait;
    ScreenBehaviour::autorotateToPortrait = ScreenBehaviour::autorotateToPortraitUpsideDown = true;
    ScreenBehaviour::autorotateToLandscapeLeft = ScreenBehaviour::autorotateToLandscapeRight = true;
    Logo::sdkInitOK = Logo::manifestLoadOK = Logo::isCheckUpdate = false;
    InputControl::instance = nullptr;
    PlayerManager::ResetWayPoint();
    // Only the lists are emptied here; the objects they name belong to the world, which the test
    // driver resets.
    UIManager::allUI().clear();
    UIManager::allBlack().clear();
    ResetNotBuilt();
    // Stand-ins of the subsystems not built yet.
    BattleManager::battleData.reset();
    BattleManager::boss.reset();
    BattleManager::buffControl.reset();
    BattleManager::battleSite = {};
    // The speed starts at 1.5, not 1, so a test that counts battle frames has to reckon with it or
    // set its own.
    BattleManager::battleSpeed = 1.5f;
    BattleManager::battleMaxSpeed = BattleManager::battleAuto = false;
    PauseManager::isPause = false;
    // A fixed seed makes the draws of a test repeat, however many numbers earlier tests took.
    ShowRandom::Seed(1);
    // These five limits are written out as numbers, so a changed default in BattleData has to be
    // changed here as well, or tests will run with the old one.
    BattleData::BattleMaxPower = 100;
    BattleData::BattleMaxTurn = 20;
    BattleData::BattleEndHp = 20;
    BattleData::BattleEndPower = 10;
    BattleData::BattleKillPower = 60;
    // Detaches the trace a test may have attached, so that later battles do not report to it.
    BattleTrace::Attach(nullptr);
    BattleRandom::UseEngine();
    GameUIFightChange::type = 0;
    GameUIFightChange::camera3d = nullptr;
    PhyManager::PhyTime = PhyManager::EnergyTime = 0;
    // Starts at -1, unlike the zeros around it, so 0 here would not be the start state.
    GameUIPhysical::lastOpened = -1;
    FunctionPanel::fid = 0;
    AutoFightMan::isAutoFight = false;
    AutoFightMan::chapterData.reset();
    AutoFightMan::currentPassData.reset();
    GameUILookHero::heroData.reset();
    GameUIBag::focus.reset();
    ItemControl::getItemList.clear();
    GameUIStoneBox::saveData.clear();
    MeetPet::CallBackGetInfo = {};
    RootMeetMain::task = {};
    RootMeetMain::petRed = false;
    MeetManager::RedPoint = false;
    MeetPetTaskReward::killRed = MeetPetTaskReward::hitRed = false;
    GuildArenaPanel::nowState = 0;
    SevenPanel::dayRed = {};
    FasionPanel::pieceRed.clear();
    GameUIHero::fasionRed = false;
}

void ResetNetAndData() {
    NetData::Connected = false;
    // Drops this holder's reference only: a fixture that kept the pointer returned by NewPlayer
    // still has its record, but it is no longer the logged-in one.
    NetData::playerData.reset();
    NetData::basicUrl.clear();
    NetData::payUrl.clear();
    NetData::noticeUrl.clear();
    // The start value is the text "0", so this one is assigned where the strings around it are
    // cleared.
    NetData::table_version_id = "0";
    NetData::server_notice_desc.clear();
    NetData::server_announe_is_can_close = 0;
    NetData::username.clear();
    NetData::password.clear();
    SendPackage::AccountID = 0;
    // The four save fields go back together, so that none is left beside a value from another
    // test.
    SendPackage::saveSend.reset();
    SendPackage::saveID = 0;
    SendPackage::saveEvent = {};
    SendPackage::saveRefused = {};
    ChatManger::instance.reset();
    // Ten seconds again, in case a test shortened the limit to see a connection fail quickly.
    NetWorkManager::connectTimeout = std::chrono::milliseconds(10000);

    // The flag goes back along with the table store cleared below; left true over an empty store,
    // it would report tables that are gone.
    XmlManager::loadFinish = false;
    XmlManager::SetLoadScreen(nullptr);
    XmlManager::SetDownloadFactory({});
    XmlManager::xmlData().Clear();
    // These containers stand outside the store, so its Clear does not empty them, and entries from
    // one test's tables would mix with the next test's.
    ValueToolAttr::AttrCoefficient.clear();
    ValueToolAttr::unlockStar.clear();
    HeroBase::mainHero.clear();
    HeroBase::needPart.clear();
    HeroBase::suitHeroId.clear();
    // The holders live for the whole process; these are the parts a run fills.
    UserDataManager& u = UserDataManager::Instance();
    // The managers are emptied in place, so pointers to them stay good from test to test; a
    // further field that a run fills needs its own line here.
    u.mSuitDataManager->suitList.clear();
    u.mBuildDataManager->mBuildPointList.clear();
    u.mPlayerDataManager->isCreateRole = false;
    u.mCelebrithDataManager->mCelebrithList.clear();
}

void ResetLoginAndUpdate() {
    LoginHttp::Reset();
    GameUILogin::saveServer.reset();
    GameUIRoleList::CREATE_MAX = 0;
    // Overwrites the one instance with a newly made manager, so references to it stay valid.
    RoleListManager::Instance() = RoleListManager{};
    CustomBundle::UnloadAll(false);
    CustomBundle::CACHEMAX = 10;
    // Both addresses come from the build's definitions, which undoes a test's change to a server
    // of its own.
    DownloadData::UpdateServer = DEVOZAZ_UPDATE_SERVER;
    DownloadData::DownServer = DEVOZAZ_DOWN_SERVER;
    DownloadData::nowPlatform = DownloadData::PlatformType::Android;
    DownloadData::isLocal = false;
    ServerConfig::directoryBase.clear();
}

void ResetSdkAndTools() {
    QvSDKData::Reset();
    QvMutiLanguage::Reset();
    Attribution::Clear();
    // Logging through SDKLog starts on, whereas Debuger::EnableLog in ResetShell starts off.
    SDKLog::isLog = true;
    SdkPlatform::quitRequests = 0;
    // Fixed texts rather than the machine's own names, so what a test reads here is the same on
    // every machine.
    SdkPlatform::deviceModel = "Desktop";
    SdkPlatform::operatingSystemOverride.clear();
    SdkPlatform::graphicsDeviceName = "Headless";
    SdkPlatform::systemLanguageOverride.clear();
    VersionViewScreen::defaultSearchPath = DEVOZAZ_VERSION_SEARCH_PATH;
    VersionViewScreen::defaultCRCPath = DEVOZAZ_CRC_PATH;
}

} // namespace

// Handles to the objects of a world (each class's `instance`, `_instance`) read as null once the
// test driver resets the world, so they need nothing here.
void ResetClient() {
    // With the engine first, any settings or credentials the steps below touch are in the fresh
    // in-memory stores, not in ones a test installed.
    ResetEngine();
    ResetHookTables();
    ResetShell();
    ResetNetAndData();
    ResetLoginAndUpdate();
    ResetSdkAndTools();
}

} // namespace testsupport
