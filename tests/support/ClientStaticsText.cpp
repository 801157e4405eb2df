/*
 * Writes the client's global state as text, one "name value" line for each listed static, grouped
 * under folder headings. DescribeClientStatics makes one Text, hands it to ten section functions
 * in a fixed order and returns what has gathered in it. The form of a value is chosen at compile
 * time from its type: numbers and strings are written out, containers as a size, pointers and
 * callbacks only as set or none. No address gets into the output, so two snapshots can be compared
 * as text. The user name and password appear as lengths.
 */
#include "tests/support/ClientStaticsText.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/AudioManager.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/main/city/InputControl.h"
#include "src/app/Load.h"
#include "src/app/Logo.h"
#include "src/main/city/MainCity.h"
#include "src/app/Movie.h"
#include "src/app/NotBuilt.h"
#include "src/app/ScreenFade.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/GameUITower.h"
#include "src/arena/HolyPanel.h"
#include "src/arena/TopArenaPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/ShowRandom.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/PauseManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/battle_view/overlay/One_PopInfo_LifeNum.h"
#include "src/battle_view/skillview/SkillView.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPassField.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/GuideManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/UserDataManager.h"
#include "src/devtools/VersionViewScreen.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUILookHero.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/ItemControl.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/LoginHttp.h"
#include "src/login/RoleListManager.h"
#include "src/main/FunctionPanel.h"
#include "src/main/PhyManager.h"
#include "src/main/city/PlayerManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/social/ChatManger.h"
#include "src/net/IPv6SupportMidleware.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkPlatform.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/MainStore.h"
#include "src/shop/PayPanel.h"
#include "src/shop/SevenPanel.h"
#include "src/shop/VIPPanel.h"
#include "src/social/FriendControl.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/social/GameUIInviteFriend.h"
#include "src/social/MailPanel.h"
#include "src/update/CustomBundle.h"
#include "src/update/DownloadData.h"
#include "src/update/ServerConfig.h"
#include "src/world/GameUILandCity.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShipInfo.h"
#include "src/world/GuildSmallCity.h"

namespace testsupport {
namespace {

using namespace Devozaz;

// Marks the standard holders that can be empty and convert to bool, which Put writes as "set" or
// "none". Without this they would reach Put's last branch, which calls Get(), a method the
// standard types lack, and the build would stop. A new holder type needs a specialisation of its
// own.
template <class T>
struct IsHeld : std::false_type {};
template <class T>
struct IsHeld<std::shared_ptr<T>> : std::true_type {};
// Matches the default deleter only; a unique_ptr with another deleter is a different type and is
// not caught here.
template <class T>
struct IsHeld<std::unique_ptr<T>> : std::true_type {};
// Only presence is reported, so an optional<bool> holding false still reads "set".
template <class T>
struct IsHeld<std::optional<T>> : std::true_type {};
template <class T>
struct IsHeld<std::function<T>> : std::true_type {};

// Collects the snapshot in one stream that is never reset, so an object serves for a single
// snapshot. The call operator and Secret each add one entry, Folder a heading; Put decides the
// form of the value and is private, so no value is written without its name.
class Text {
public:
    // Deduction from a const reference strips const, so a const std::string static arrives as
    // plain std::string and matches the is_same tests in Put. The reference also lets holders that
    // cannot be copied, such as a unique_ptr, pass. A string containing a line break would spread
    // its entry over several lines, since nothing is escaped.
    template <class T>
    void operator()(const char* name, const T& value) {
        out << name << ' ';
        Put(value);
        out << '\n';
    }
    // Writes the length only: a value of "abcd" gives "length 4". A change to another value of
    // equal length does not show.
    void Secret(const char* name, const std::string& value) { out << name << " length " << value.size() << '\n'; }
    void Folder(const char* name) { out << "-- " << name << '\n'; }
    std::string str() const { return out.str(); }

private:
    // Only the branch that fits T is compiled, so a type needs just the operations of its own
    // branch. A type that fits none falls to the last one and must offer Get(), as the engine's
    // handles do; otherwise the build fails until a branch is added. No branch goes through a
    // container's elements or follows a pointer.
    template <class T>
    void Put(const T& v) {
        // The order matters. bool and uint8_t are arithmetic too and have to be caught first: a
        // bool would print as 1, and a uint8_t of 65 as the letter A. std::string has a size(), so
        // it must come before the container test or only its length would appear. Enums are cast
        // to a number because a scoped enum has no stream operator, so the text shows 2 and not
        // the enumerator's name.
        if constexpr (std::is_same_v<T, bool>)
            out << (v ? "true" : "false");
        else if constexpr (std::is_enum_v<T>)
            out << static_cast<int64_t>(v);
        else if constexpr (std::is_same_v<T, uint8_t>)
            out << static_cast<int>(v);
        else if constexpr (std::is_arithmetic_v<T>)
            out << v;
        else if constexpr (std::is_same_v<T, std::string>)
            out << '"' << v << '"';
        else if constexpr (requires { v.size(); })
            out << "size " << v.size();
        else if constexpr (IsHeld<T>::value)
            out << (v ? "set" : "none");
        else if constexpr (std::is_pointer_v<T>)
            out << (v ? "set" : "none");
        else if constexpr (std::is_same_v<T, eng::Handler>)
            out << (v.IsFreeFunction() || v.TargetType() != typeid(void) ? "set" : "none");
        else if constexpr (std::is_same_v<T, std::chrono::milliseconds>)
            out << v.count() << "ms";
        else if constexpr (std::is_same_v<T, eng::Color>)
            out << v.r << ',' << v.g << ',' << v.b << ',' << v.a;
        else
            out << (v.Get() ? "live" : "null"); // a handle
    }
    // Keeps the stream's default precision of six significant digits: a float of 1234567 reads
    // 1.23457e+06, so small changes in large floats are not visible.
    std::ostringstream out;
};

// Values are read at the moment of the call, so the text tells the state at that point and not
// what the statics began with. The label is typed by hand beside each expression; it has to be
// kept in step when a static is renamed, because a reader finds the entry by it.
void App(Text& t) {
    t.Folder("app");
    t("AudioManager::AudioOpen", AudioManager::AudioOpen);
    t("Debuger::EnableLog", Debuger::EnableLog);
    t("GameData::VERSION_PACKAGE", GameData::VERSION_PACKAGE);
    t("GameData::version", GameData::version);
    t("GameData::cacheVersion", GameData::cacheVersion);
    t("GameData::platformType", GameData::platformType);
    t("GameData::gameState", GameData::gameState);
    t("GameData::gameNextState", GameData::gameNextState);
    t("GameData::gameLastState", GameData::gameLastState);
    t("GameData::saveQuility", GameData::saveQuility);
    t("GameData::showPlayer", GameData::showPlayer);
    t("GameData::isCheck", GameData::isCheck);
    t("Load::nowBack", Load::nowBack);
    t("Logo::sdkInitOK", Logo::sdkInitOK);
    t("Logo::manifestLoadOK", Logo::manifestLoadOK);
    t("Logo::isCheckUpdate", Logo::isCheckUpdate);
    t("ScreenBehaviour::runInBackground", ScreenBehaviour::runInBackground);
    t("ScreenBehaviour::orientation", ScreenBehaviour::orientation);
    t("ScreenBehaviour::autorotateToPortrait", ScreenBehaviour::autorotateToPortrait);
    t("ScreenBehaviour::autorotateToPortraitUpsideDown", ScreenBehaviour::autorotateToPortraitUpsideDown);
    t("ScreenBehaviour::autorotateToLandscapeLeft", ScreenBehaviour::autorotateToLandscapeLeft);
    t("ScreenBehaviour::autorotateToLandscapeRight", ScreenBehaviour::autorotateToLandscapeRight);
    // A label ending in "()" marks a function call, run while the snapshot is taken; the value is
    // what it returns then.
    t("NotBuiltMet()", NotBuiltMet());
    t("ScreenFade::fadeType", ScreenFade::fadeType);
    t("ScreenFade::fadeTime1", ScreenFade::fadeTime1);
    t("ScreenFade::fadeTime2", ScreenFade::fadeTime2);
    t("ScreenFade::fadeTime3", ScreenFade::fadeTime3);
    t("ScreenFade::Black", ScreenFade::Black);
    t("ScreenFade::fadeColor", ScreenFade::fadeColor);
    t("TimeManager::gapTimeWithServer", TimeManager::gapTimeWithServer);
    t("TimeManager::gapTimeWithServerNowJump", TimeManager::gapTimeWithServerNowJump);
    t("UIManager::allUI()", UIManager::allUI());
    t("UIManager::allBlack()", UIManager::allBlack());
    t("UIManager::questContol", UIManager::questContol);
    t("GameControl::managerList()", GameControl::managerList());
}

// One function may cover several headings. Each Folder call holds until the next one, so an entry
// must stand below its own heading.
void ConfigAndData(Text& t) {
    t.Folder("config");
    t("XmlManager::loadFinish", XmlManager::loadFinish);
    t("XmlManager::xmlData().Count()", XmlManager::xmlData().Count());
    t("ValueTool::correctValue", ValueTool::correctValue);
    t("ValueToolAttr::AttrCoefficient", ValueToolAttr::AttrCoefficient);
    t("ValueToolAttr::unlockStar", ValueToolAttr::unlockStar);
    t.Folder("data");
    t("HeroBase::mainHero", HeroBase::mainHero);
    t("HeroBase::needPart", HeroBase::needPart);
    t("HeroBase::suitHeroId", HeroBase::suitHeroId);
    // The managers below are reached through pointers without a check, so they must exist when the
    // snapshot is taken. The labels name the class that owns the member and leave out the way to
    // it through UserDataManager.
    const UserDataManager& u = UserDataManager::Instance();
    // Passes the size itself, so three entries print as "3"; a container handed over whole would
    // print "size 3".
    t("PlayerDataManager::clientSaveInfo", u.mPlayerDataManager->clientSaveInfo.size());
    t("PlayerDataManager::isCreateRole", u.mPlayerDataManager->isCreateRole);
    t("SuitDataManager::mSuitDataList", u.mSuitDataManager->mSuitDataList);
    t("BuildDataManager::mBuildPointList", u.mBuildDataManager->mBuildPointList);
    t("CelebrithDataManager::mCelebrithList", u.mCelebrithDataManager->mCelebrithList);
}

// Everything here but the two Secret entries goes through Put, which writes a string in full, in
// quotes. A new entry that holds a credential therefore belongs in Secret.
void NetUpdateSdk(Text& t) {
    t.Folder("net");
    t("NetData::Connected", NetData::Connected);
    t("NetData::playerData", NetData::playerData);
    t("NetData::basicUrl", NetData::basicUrl);
    t("NetData::payUrl", NetData::payUrl);
    t("NetData::noticeUrl", NetData::noticeUrl);
    t("NetData::table_version_id", NetData::table_version_id);
    t("NetData::server_notice_desc", NetData::server_notice_desc);
    t("NetData::server_announe_is_can_close", NetData::server_announe_is_can_close);
    t.Secret("NetData::username", NetData::username);
    t.Secret("NetData::password", NetData::password);
    t("SendPackage::AccountID", SendPackage::AccountID);
    t("SendPackage::saveSend", SendPackage::saveSend);
    t("SendPackage::saveID", SendPackage::saveID);
    t("SendPackage::saveEvent", SendPackage::saveEvent);
    t("SendPackage::saveRefused", SendPackage::saveRefused);
    // Listed under net although its header lies in src/social. The instance is a shared_ptr, so
    // the line says only whether a ChatManger exists, nothing about its messages or pending link.
    t("ChatManger::instance", ChatManger::instance);
    t("NetWorkManager::connectTimeout", NetWorkManager::connectTimeout);
    t("IPv6SupportMidleware::platform", IPv6SupportMidleware::platform);
    t.Folder("update");
    t("CustomBundle::sharedBundleList()", CustomBundle::sharedBundleList());
    t("CustomBundle::bundleNameList()", CustomBundle::bundleNameList());
    t("CustomBundle::CACHEMAX", CustomBundle::CACHEMAX);
    t("DownloadData::UpdateServer", DownloadData::UpdateServer);
    t("DownloadData::DownServer", DownloadData::DownServer);
    t("DownloadData::nowPlatform", DownloadData::nowPlatform);
    t("DownloadData::isLocal", DownloadData::isLocal);
    t("ServerConfig::directoryBase", ServerConfig::directoryBase);
    t.Folder("sdk");
    t("QvSDKData::loginUrl", QvSDKData::loginUrl);
    t("QvMutiLanguage::language", QvMutiLanguage::language);
    t("QvMutiLanguage::isLoad", QvMutiLanguage::isLoad);
    t("Attribution::Records()", Attribution::Records());
    t("SDKLog::isLog", SDKLog::isLog);
    t("SdkPlatform::quitRequests", SdkPlatform::quitRequests);
    t("SdkPlatform::deviceModel", SdkPlatform::deviceModel);
    t("SdkPlatform::operatingSystemOverride", SdkPlatform::operatingSystemOverride);
    t("SdkPlatform::graphicsDeviceName", SdkPlatform::graphicsDeviceName);
    t("SdkPlatform::systemLanguageOverride", SdkPlatform::systemLanguageOverride);
}

// Where a static here is a pointer or handle, the line tells that something is held and not what,
// so replacing one object by another leaves the text unchanged.
void BattleAndLogin(Text& t) {
    t.Folder("battle");
    t("BattleManager::battleData", BattleManager::battleData);
    t("BattleManager::boss", BattleManager::boss);
    t("BattleManager::buffControl", BattleManager::buffControl);
    t("BattleManager::battleSite", BattleManager::battleSite);
    t("BattleManager::battleSpeed", BattleManager::battleSpeed);
    t("BattleManager::battleMaxSpeed", BattleManager::battleMaxSpeed);
    t("BattleManager::battleAuto", BattleManager::battleAuto);
    t("BattleData::BattleMaxPower", BattleData::BattleMaxPower);
    t("BattleData::BattleMaxTurn", BattleData::BattleMaxTurn);
    t("BattleData::BattleEndHp", BattleData::BattleEndHp);
    t("BattleData::BattleEndPower", BattleData::BattleEndPower);
    t("BattleData::BattleKillPower", BattleData::BattleKillPower);
    t("BattleRandom::UsesDraws()", BattleRandom::UsesDraws());
    t("BattleRandom::Count()", BattleRandom::Count());
    t("ShowRandom::Count()", ShowRandom::Count());
    t.Folder("login");
    t("LoginHttp::Busy()", LoginHttp::Busy());
    t("GameUILogin::saveServer", GameUILogin::saveServer);
    t("GameUIRoleList::CREATE_MAX", GameUIRoleList::CREATE_MAX);
    // list and nickName belong to the object behind Instance(), though their labels read like
    // statics of the class.
    t("RoleListManager::list", RoleListManager::Instance().list);
    t("RoleListManager::nickName", RoleListManager::Instance().nickName);
}

// These headings take the first folder under src, subfolders included: GameUIMain from
// src/main/hud and InputControl from src/main/city both stand under main.
void BattleViewAndMain(Text& t) {
    t.Folder("battle_view");
    t("PauseManager::isPause", PauseManager::isPause);
    t("PauseManager::isSlow", PauseManager::isSlow);
    t("PauseManager::allAni", PauseManager::allAni);
    t("PauseManager::allPar", PauseManager::allPar);
    t("GameUIFightChange::type", GameUIFightChange::type);
    t("GameUIFightChange::camera3d", GameUIFightChange::camera3d);
    t("GameUIFightChange::lineUpsDone", GameUIFightChange::lineUpsDone);
    t("GameUIPopInfo::allHurt", GameUIPopInfo::allHurt);
    t("GameUIPopInfo::BigEffect", GameUIPopInfo::BigEffect);
    t("AutoFightMan::isAutoFight", AutoFightMan::isAutoFight);
    t("AutoFightMan::currentPassData", AutoFightMan::currentPassData);
    t("AutoFightMan::chapterData", AutoFightMan::chapterData);
    t("AutoFightMan::JumpTime", AutoFightMan::JumpTime);
    t("One_PopInfo_LifeNum::missingFonts", One_PopInfo_LifeNum::missingFonts);
    t("SkillView::loadMap", SkillView::loadMap);
    t.Folder("main");
    t("InputControl::instance", InputControl::instance);
    t("Main::Npc", Main::Npc);
    t("PhyManager::PhyTime", PhyManager::PhyTime);
    t("PhyManager::EnergyTime", PhyManager::EnergyTime);
    t("GameUIPhysical::lastOpened", GameUIPhysical::lastOpened);
    t("FunctionPanel::fid", FunctionPanel::fid);
    t("GameUIMain::lastBattleType", GameUIMain::lastBattleType);
    t("MessageJumpPanel::awardList", MessageJumpPanel::awardList);
    t("MessageJumpPanel::isAdd", MessageJumpPanel::isAdd);
}

// Several classes here have a member called data or state, so the label must carry the class:
// GameUIPassField::data and GameUIPassInfo::data would otherwise read the same.
void CampaignHeroesItems(Text& t) {
    t.Folder("campaign");
    t("AutoFindBox::iAuto", AutoFindBox::iAuto);
    t("GameUIFindBox::state", GameUIFindBox::state);
    t("GameUIFindBox::item", GameUIFindBox::item);
    t("GameUIFindBox::bossID", GameUIFindBox::bossID);
    t("GameUIFindBox::fightRewardData", GameUIFindBox::fightRewardData);
    t("GameUIPassField::data", GameUIPassField::data);
    t("GameUIPassField::state", GameUIPassField::state);
    t("GameUIPassInfo::data", GameUIPassInfo::data);
    t("GameUIPassInfo::difficult", GameUIPassInfo::difficult);
    t("GameUIQuestion::needClear", GameUIQuestion::needClear);
    t("GuideManager::isGuide", GuideManager::isGuide);
    t.Folder("heroes");
    t("FasionPanel::pieceRed", FasionPanel::pieceRed);
    t("GameUIHero::titleRed", GameUIHero::titleRed);
    t("GameUIHero::fasionRed", GameUIHero::fasionRed);
    t("GameUILookHero::data", GameUILookHero::data);
    t.Folder("items");
    t("GameUIBag::focus", GameUIBag::focus);
    t("GameUIStoneBox::saveData", GameUIStoneBox::saveData);
    t("ItemControl::getItemList", ItemControl::getItemList);
    t("ItemControl::chooseItem", ItemControl::chooseItem);
    t("ItemControl::useCount", ItemControl::useCount);
}

// BossPanel fills the first 29 entries by itself. Text has no form for a whole class, so each
// static needs its own line, and one added to the panel stays out of the snapshot until a line is
// written for it.
void Arena(Text& t) {
    t.Folder("arena");
    t("BossPanel::beginTime", BossPanel::beginTime);
    t("BossPanel::endTime", BossPanel::endTime);
    t("BossPanel::indexTime", BossPanel::indexTime);
    // Named without parentheses, so the stored object is passed and described; nothing is called.
    t("BossPanel::GetInfo", BossPanel::GetInfo);
    t("BossPanel::bossID", BossPanel::bossID);
    t("BossPanel::bossLevel", BossPanel::bossLevel);
    t("BossPanel::heroID", BossPanel::heroID);
    t("BossPanel::heroAbout", BossPanel::heroAbout);
    t("BossPanel::bossHp", BossPanel::bossHp);
    t("BossPanel::bossMaxHp", BossPanel::bossMaxHp);
    t("BossPanel::refreshCount", BossPanel::refreshCount);
    t("BossPanel::addPowerCount", BossPanel::addPowerCount);
    t("BossPanel::cd", BossPanel::cd);
    t("BossPanel::lastTime", BossPanel::lastTime);
    t("BossPanel::myRank", BossPanel::myRank);
    t("BossPanel::myHurt", BossPanel::myHurt);
    t("BossPanel::addPowerValue", BossPanel::addPowerValue);
    t("BossPanel::iAuto", BossPanel::iAuto);
    t("BossPanel::mod", BossPanel::mod);
    t("BossPanel::rid", BossPanel::rid);
    t("BossPanel::vol", BossPanel::vol);
    t("BossPanel::isBossShow", BossPanel::isBossShow);
    t("BossPanel::lastGetHurtTime", BossPanel::lastGetHurtTime);
    t("BossPanel::killer", BossPanel::killer);
    // Put does not list elements, so these two can hold other entries in the same number and still
    // print the same text.
    t("BossPanel::idList", BossPanel::idList);
    t("BossPanel::hurtList", BossPanel::hurtList);
    t("BossPanel::cdTimeUseCost", BossPanel::cdTimeUseCost);
    t("BossPanel::addPowerUseCost", BossPanel::addPowerUseCost);
    t("BossPanel::fightAsked", BossPanel::fightAsked);
    t("GameUITower::isShowAnimator", GameUITower::isShowAnimator);
    t("HolyPanel::allPartData", HolyPanel::allPartData);
    t("HolyPanel::isRed", HolyPanel::isRed);
    t("HolyPanel::saveLastTime", HolyPanel::saveLastTime);
    t("TopArenaPanel::iOpen", TopArenaPanel::iOpen);
    t("TopArenaPanel::nowState", TopArenaPanel::nowState);
    t("TopArenaPanel::fightNum", TopArenaPanel::fightNum);
    t("TopArenaPanel::weedState", TopArenaPanel::weedState);
    t("TopArenaPanel::allTeamCount", TopArenaPanel::allTeamCount);
    t("TopArenaPanel::voteNum", TopArenaPanel::voteNum);
    t("TopArenaPanel::isJoin", TopArenaPanel::isJoin);
}

// Entries print in the order of these calls and are not sorted, which is why MeetPet appears in
// two places. Moving a line moves it in the text and shows up as a difference against an older
// snapshot.
void GuildAndWorld(Text& t) {
    t.Folder("guild");
    t("GameUIGrp_Meet::callBack_getInfo", GameUIGrp_Meet::callBack_getInfo);
    t("GuildArenaPanel::nowState", GuildArenaPanel::nowState);
    t("GuildArenaPanel::chooseType", GuildArenaPanel::chooseType);
    t("MeetManager::PetFight", MeetManager::PetFight);
    t("MeetManager::IslandFight", MeetManager::IslandFight);
    t("MeetManager::SeaMove", MeetManager::SeaMove);
    t("MeetManager::RedPoint", MeetManager::RedPoint);
    t("MeetPet::CallBackGetInfo", MeetPet::CallBackGetInfo);
    t("MeetPetTaskReward::killRed", MeetPetTaskReward::killRed);
    t("MeetPetTaskReward::hitRed", MeetPetTaskReward::hitRed);
    t("MeetPetTaskReward::refreshCalls", MeetPetTaskReward::refreshCalls);
    t("RootMeetMain::petRed", RootMeetMain::petRed);
    t("RootMeetMain::spec", RootMeetMain::spec);
    t("MeetPet::isFight", MeetPet::isFight);
    t("MeetPet::petReward", MeetPet::petReward);
    t.Folder("world");
    t("GameUILandCity::addLandCityStar", GameUILandCity::addLandCityStar);
    t("GameUIShipInfo::data", GameUIShipInfo::data);
    t("GameUIMyShip::dataList", GameUIMyShip::dataList);
    t("GuildSmallCity::iFighting", GuildSmallCity::iFighting);
}

void Shop(Text& t) {
    t.Folder("shop");
    t("ActivityPanel::lastIndex", ActivityPanel::lastIndex);
    t("ActivityPanel::awardIndex", ActivityPanel::awardIndex);
    t("ActivityPanel::hasDay", ActivityPanel::hasDay);
    t("ActivityPanel::getDay", ActivityPanel::getDay);
    t("ActivityPanel::indexDay", ActivityPanel::indexDay);
    t("ActivityPanel::hasLogin", ActivityPanel::hasLogin);
    t("ActivityPanel::getLogin", ActivityPanel::getLogin);
    t("ActivityPanel::indexLogin", ActivityPanel::indexLogin);
    t("ActivityPanel::hasOnline", ActivityPanel::hasOnline);
    t("ActivityPanel::indexOnline", ActivityPanel::indexOnline);
    t("ActivityPanel::timeOnline", ActivityPanel::timeOnline);
    t("ActivityPanel::nowIndexOnline", ActivityPanel::nowIndexOnline);
    t("ActivityPanel::hasEat", ActivityPanel::hasEat);
    t("ActivityPanel::eatLast", ActivityPanel::eatLast);
    t("ActivityPanel::beginEatTime", ActivityPanel::beginEatTime);
    t("ActivityPanel::endEatTime", ActivityPanel::endEatTime);
    t("ActivityPanel::hasBuy", ActivityPanel::hasBuy);
    t("ActivityPanel::getMoney", ActivityPanel::getMoney);
    t("ActivityPanel::fundReceiveLevelList", ActivityPanel::fundReceiveLevelList);
    t("ActivityPanel::wishPoolItem", ActivityPanel::wishPoolItem);
    t("ActivityPanel::wishPoolNum", ActivityPanel::wishPoolNum);
    t("ActivityPanel::canGetWish", ActivityPanel::canGetWish);
    t("ActivityPanel::wishGet", ActivityPanel::wishGet);
    t("MainStore::lastIndex", MainStore::lastIndex);
    t("PayPanel::allMode", PayPanel::allMode);
    t("PayPanel::nowMode", PayPanel::nowMode);
    t("SevenPanel::nowDay", SevenPanel::nowDay);
    t("SevenPanel::focusDay", SevenPanel::focusDay);
    t("SevenPanel::canBuyNum", SevenPanel::canBuyNum);
    t("SevenPanel::canReceiveNum", SevenPanel::canReceiveNum);
    t("SevenPanel::saveTime", SevenPanel::saveTime);
    // dayRed is written one line per entry, as "SevenPanel::dayRed[0]" and so on; handed over
    // whole it would print only its size and hide which day changed. The label is a temporary
    // string, and its c_str() stays valid until the call ends, which is enough because Text writes
    // the name at once and keeps no pointer.
    for (size_t d = 0; d < SevenPanel::dayRed.size(); ++d)
        t(("SevenPanel::dayRed[" + std::to_string(d) + "]").c_str(), SevenPanel::dayRed[d]);
    t("VIPPanel::opened", VIPPanel::opened);
    t("VIPPanel::lastOpened", VIPPanel::lastOpened);
}

// These entries close the text. Describing GameUIInviteFriend::callBack does not run it, since
// Text only looks at the stored object.
void SocialAndDevtools(Text& t) {
    t.Folder("social");
    t("FriendControl::oldTalklist", FriendControl::oldTalklist);
    t("FriendControl::removeID", FriendControl::removeID);
    t("FriendControl::isAll", FriendControl::isAll);
    t("GameUIInviteFriend::callBack", GameUIInviteFriend::callBack);
    t("MailPanel::newEmail", MailPanel::newEmail);
    t("MailPanel::allMail", MailPanel::allMail);
    t.Folder("devtools");
    t("VersionViewScreen::defaultSearchPath", VersionViewScreen::defaultSearchPath);
    t("VersionViewScreen::defaultCRCPath", VersionViewScreen::defaultCRCPath);
}

} // namespace

// The order of these calls is the order of the text, so two snapshots line up and the first
// differing line names a static that changed. A new section has to be called here as well as
// written, or its entries never appear. Each call starts from a fresh Text, so calling it again
// gives the whole state anew and not an addition to the earlier text.
std::string DescribeClientStatics() {
    Text t;
    App(t);
    ConfigAndData(t);
    NetUpdateSdk(t);
    BattleAndLogin(t);
    BattleViewAndMain(t);
    CampaignHeroesItems(t);
    Arena(t);
    GuildAndWorld(t);
    Shop(t);
    SocialAndDevtools(t);
    return t.str();
}

} // namespace testsupport
