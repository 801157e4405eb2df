// Resource addresses and versions: the address builders, refusal of names that could leave their
// folder, and which lists a device needs to reach the server's version.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "src/app/GameData.h"
#include "src/update/DownloadData.h"
#include "src/update/ResourceVersion.h"
#include "tests/support/ResetClient.h"

using namespace Devozaz;

namespace {

// Points the engine's data, package and temp folders into a fresh temporary folder, so that
// addresses can be compared as whole strings.
class DownloadDataTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        // mkdtemp writes the chosen name over the six X in place, so it needs a writable buffer,
        // and dir is taken from it afterwards.
        std::string pattern = testing::TempDir() + "downXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        eng::Paths::Init(eng::PathSet{dir / "data", dir / "package", dir / "temp"});
        DownloadData::DownServer = "http://res.example/";
    }
    void TearDown() override {
        testsupport::ResetClient();
        // With an error code remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Package() const { return eng::Paths::PackageDir().string(); }

    std::filesystem::path dir;
};

TEST_F(DownloadDataTest, AddressesAreJoinedFromRootVersionPlatformAndName) {
    // GetDownPath lower-cases the name. With the flag set the address has the server root and the
    // version folder; without it the package folder is used and the version plays no part.
    EXPECT_EQ(DownloadData::GetDownPath("Icon_b7", true, "1900005"), "http://res.example/1900005/Android/icon_b7.bundle");
    EXPECT_EQ(DownloadData::GetDownPath("Icon_b7", false, ""), Package() + "/Android/icon_b7.bundle");
    EXPECT_EQ(DownloadData::GetXmlPath("language", false), Package() + "/XML/language.xml");
    EXPECT_EQ(DownloadData::GetXmlPath("language", true), "http://res.example/XML/language.xml");
    EXPECT_EQ(DownloadData::GetVersionLogPath(1900000), "http://res.example/1900000/Android/Version");
    EXPECT_EQ(DownloadData::GetUpdateLogPath(1900003), "http://res.example/1900003/Android/Update");
    // The update joins bundle addresses with the name as its list gives it.
    EXPECT_EQ(DownloadData::GetListedBundlePath("Xml", 1900003), "http://res.example/1900003/Android/Xml.bundle");

    // The platform is static state shared by the later checks, so it is put back right after this
    // one.
    DownloadData::nowPlatform = DownloadData::PlatformType::IOS;
    EXPECT_EQ(DownloadData::GetVersionLogPath(7), "http://res.example/7/IOS/Version");
    DownloadData::nowPlatform = DownloadData::PlatformType::Android;

    std::string savedVersion = GameData::version;
    // The notice lies in the folder numbered from the client's version: 1 * 1000000 + 9 * 100000 +
    // 2 = 1900002.
    GameData::version = "1.9.2";
    EXPECT_EQ(DownloadData::GetNoticePath(), "http://res.example/1900002/Android/Notice.txt");
    GameData::version = savedVersion;

    // Without a version the address is that of the version list, with one it is that version's
    // zip.
    EXPECT_EQ(DownloadData::GetXmlUpPath(std::nullopt), DownloadData::UpdateServer + "XML/Version");
    EXPECT_EQ(DownloadData::GetXmlUpPath("12"), DownloadData::UpdateServer + "XML/12.zip");
    EXPECT_EQ(DownloadData::GetUpPath(DownloadData::PlatformType::PC, "Map_Create"),
              DownloadData::UpdateServer + "PC/Map_Create.bundle");
    // From here GetUpPath gives a path in the package folder and, as a side effect, creates the
    // platform folder there.
    DownloadData::isLocal = true;
    EXPECT_EQ(DownloadData::GetUpPath(DownloadData::PlatformType::IOS, "Map_Create"), Package() + "/IOS/Map_Create.bundle");
    EXPECT_TRUE(std::filesystem::is_directory(Package() + "/IOS")) << "the local platform folder is made";
}

// Refusal shows as an empty string, so callers can test for it before they fetch or open anything.
// The same names go through the server and the package forms, since a name such as "../Version"
// would climb out of a folder as well as an address.
TEST_F(DownloadDataTest, NamesThatCouldLeaveTheirFolderGiveNoAddress) {
    eng::LogCapture log;
    // Besides path separators and leading dots, the list has characters with a meaning in
    // addresses: "?" and "#" would end the path early, and "%2e%2e" is ".." once decoded.
    const char* refused[] = {"", "../Version", "..", "a/b", "/etc/passwd", "a\\b", ".hidden", "x?y=1", "x#y",
                             "name with space", "%2e%2e"};
    for (const char* name : refused) {
        EXPECT_EQ(DownloadData::GetDownPath(name, true, "1900000"), "") << name;
        EXPECT_EQ(DownloadData::GetDownPath(name, false, ""), "") << name;
        EXPECT_EQ(DownloadData::GetXmlPath(name, false), "") << name;
        EXPECT_EQ(DownloadData::GetListedBundlePath(name, 1), "") << name;
        EXPECT_EQ(DownloadData::BundleFileName(name), "") << name;
    }
    EXPECT_EQ(DownloadData::GetDownPath("Icon_l1", true, "../1"), "") << "the version part is a number";
    EXPECT_TRUE(log.Contains("refused"));
    // A dot inside a name is allowed, as in "a.b"; at the start it is refused, as in ".hidden".
    for (const char* name : {"Icon_l1", "role_101", "Effect_hit-2", "a.b"})
        EXPECT_TRUE(DownloadData::IsSafeName(name)) << name;
}

TEST(ResourceVersionTest, ParsesExactlyThreeNumbers) {
    EXPECT_EQ(ResourceVersion::Parse("1.9.0"), (ResourceVersion{1, 9, 0}));
    EXPECT_EQ(ResourceVersion::Parse("0.0.12"), (ResourceVersion{0, 0, 12}));
    // Nothing is trimmed or filled in: missing, extra or empty parts, a space, a sign and a number
    // too large for 32 bits all give no version.
    for (const char* bad : {"", "1.9", "1.9.0.1", "1..0", "1.9.x", " 1.9.0", "1.9.-1", "1.9.99999999999", "1.9.0."})
        EXPECT_FALSE(ResourceVersion::Parse(bad)) << bad;
    // 1 * 1000000 + 9 * 100000 + 5 = 1900005.
    EXPECT_EQ(ResourceVersion::Parse("1.9.5")->CacheVersion(), 1900005);
    EXPECT_EQ(ResourceVersion::Parse("1.9.5")->ToString(), "1.9.5");
}

TEST(ResourceVersionTest, FolderNumbersCollideBeyondTheirDigits) {
    // The folder arithmetic stays as the servers use it; such versions are simply not unique.
    EXPECT_EQ(ResourceVersion::Parse("1.10.0")->CacheVersion(), ResourceVersion::Parse("2.0.0")->CacheVersion());
    // 1.10.0 gives 1000000 + 10 * 100000 = 2000000, the number of 2.0.0. A second number above 9
    // therefore runs into the first.
    EXPECT_FALSE(ResourceVersion::Parse("1.10.0")->HasUniqueFolder());
    // The third number has five digits to itself: 1900000 + 100000 is 2000000 again, while 99999
    // gives 1999999 and still fits.
    EXPECT_FALSE(ResourceVersion::Parse("1.9.100000")->HasUniqueFolder());
    EXPECT_FALSE(ResourceVersion::Parse("2147.0.0")->HasUniqueFolder());
    EXPECT_TRUE(ResourceVersion::Parse("1.9.99999")->HasUniqueFolder());
    // As text "1.10.0" would sort before "1.9.0".
    EXPECT_TRUE((ResourceVersion{1, 9, 0} < ResourceVersion{1, 10, 0})) << "compared by their numbers";
}

// Within one line, meaning equal first and second numbers, the device takes each list after its
// own version up to the server's. From 1.9.2 to 1.9.5 that is 1900003, 1900004 and 1900005, in
// this order. A server that is behind in the same line asks for nothing, but a change of line
// needs the full list even when it leads to a lower version.
TEST(ResourceVersionTest, APatchWalksTheThirdNumberAndAnotherLineNeedsTheFullList) {
    using K = UpdateKind;
    struct Case {
        const char* device;
        const char* server;
        K kind;
        std::vector<int32_t> lists;
        // Stays 0 unless the plan is Full.
        int32_t full;
    } cases[] = {
        {"1.9.2", "1.9.5", K::Patch, {1900003, 1900004, 1900005}, 0},
        {"1.9.0", "1.9.1", K::Patch, {1900001}, 0},
        {"1.9.5", "1.9.5", K::None, {}, 0},
        {"1.9.5", "1.9.3", K::None, {}, 0},
        // Another first or second number: the server's full list, not nothing.
        {"1.9.5", "1.10.0", K::Full, {}, 2000000},
        {"1.9.5", "2.0.0", K::Full, {}, 2000000},
        {"1.9.5", "2.0.3", K::Full, {}, 2000003},
        {"2.0.0", "1.9.9", K::Full, {}, 1900009},
    };
    for (const Case& c : cases) {
        // Parse gives an optional that is dereferenced unchecked here, so the table may hold only
        // well-formed versions.
        UpdatePlan plan = PlanResourceUpdate(*ResourceVersion::Parse(c.device), *ResourceVersion::Parse(c.server));
        EXPECT_EQ(plan.kind, c.kind) << c.device << " -> " << c.server;
        EXPECT_EQ(plan.listVersions, c.lists) << c.device << " -> " << c.server;
        EXPECT_EQ(plan.fullListVersion, c.full) << c.device << " -> " << c.server;
    }
}

} // namespace
