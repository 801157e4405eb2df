// The version tool on a platform folder of a stand-in share: history, scan, save, and the folders
// it refuses to write into.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/config/Config.h"
#include "src/devtools/VersionView.h"
#include "src/devtools/VersionViewCommand.h"

#include <sstream>
#include "tests/devtools/DevtoolsFixtures.h"
#include "tests/support/ResetClient.h"

namespace Devozaz {
namespace {

// Drives VersionView without a screen. The normal order is GetNowInfo for the history, GetNewInfo
// for the scan and Save for the writing, and the argument 0 selects the Android folder. Each of
// the three returns false when it refuses or fails.
class VersionViewTest : public devtest::TempDirTest {
protected:
    void SetUp() override {
        // Reset before and after each test, because version, paths and config are static and
        // shared by the tests of a run.
        testsupport::ResetClient();
        TempDirTest::SetUp();
        // A test build's package.
        ASSERT_TRUE(eng::Paths::Init(eng::PathSet{dir / "data", dir / "package", dir / "temp"}));
        // The developer switch comes from this file. It is written before Config::Reset, so that
        // the config read afterwards has the switch on.
        Write(dir / "package" / "Config.txt", R"({"isTest": true})");
        Config::Reset();
        GameData::version = "1.9.0";
        view.SearchPath = (dir / "share").string().substr(1) + "/";
        view.CRCPath = (dir / "crc").string() + "/";
        folder = dir / "share" / "Android";
        // big sits exactly on the full list's limit of 205824 bytes, which is 201 KiB, and small
        // one byte under it. The icon is well over the limit, so only its being an icon can keep
        // it out.
        Write(folder / "big.unity3d", std::string(205824, 'b'));
        Write(folder / "small.unity3d", std::string(205823, 's'));
        Write(folder / "Icon_l_hero.unity3d", std::string(300000, 'i'));
        // The XML file is found by a scan but kept out of the written lists; the zip below is not
        // found at all.
        Write(folder / "cfg.xml", "<x/>");
        Write(folder / "Xml_tables.zip", "skipped");
        // The last line has no comma, and it must not stop a save.
        Write(dir / "crc" / "Android" / "CRC", "big,11\nsmall,22\nIcon_l_hero,33\nodd line\n");
    }
    void TearDown() override {
        testsupport::ResetClient();
        TempDirTest::TearDown();
    }
    std::vector<std::string> HistoryLines() { return eng::Split(Read(folder / "Android"), '\n', true); }

    VersionView view;
    std::filesystem::path folder;
};

TEST_F(VersionViewTest, FirstSaveWritesHistoryAndFullListAndASecondScanFindsNothing) {
    // A folder without a history is no error: the load succeeds with an empty set, and the scan
    // then counts each file it accepts as new.
    ASSERT_TRUE(view.GetNowInfo(0));
    EXPECT_TRUE(view.nowHash.empty()) << "no history yet";
    ASSERT_TRUE(view.GetNewInfo());
    EXPECT_TRUE(view.Add);
    EXPECT_EQ(view.newText, "Icon_l_hero.unity3d\nbig.unity3d\ncfg.xml\nsmall.unity3d\n");
    for (const auto& [name, record] : view.newHash) {
        SCOPED_TRACE(name);
        EXPECT_EQ(record.type, HashDataType::Add);
        EXPECT_EQ(record.version, 19) << "1.9.0 stamps version 19";
    }
    ASSERT_TRUE(view.Save());

    std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]) << "first save: the changed files are the whole set";
    EXPECT_EQ(lines[1].find("cfg.xml"), std::string::npos) << "XML files stay out of the history lines";
    EXPECT_NE(lines[1].find("small.unity3d,"), std::string::npos) << "a small file is in the history";
    // Only files of 205,824 bytes and more, no icons, no XML; sizes in KiB.
    EXPECT_EQ(Read(folder / "Version"), "big,201,19,11\n");
    EXPECT_FALSE(view.Add) << "the history is shown again";
    EXPECT_EQ(view.nowHash.size(), 3u);
    // The three sizes add up to 711647 bytes, less than one MiB, so the total shows 0.
    EXPECT_TRUE(eng::StartsWith(view.Info, "当前版本 文件总数:3 总大小:0    xml数量:0"));

    // XML files never enter the history, so a scan keeps finding one as new; without it the
    // share is unchanged.
    ASSERT_TRUE(view.GetNewInfo());
    EXPECT_EQ(view.newText, "cfg.xml\n");
    std::filesystem::remove(folder / "cfg.xml");
    ASSERT_TRUE(view.GetNewInfo());
    EXPECT_EQ(view.newText, VersionView::kNothingNew);
    EXPECT_FALSE(view.Add);
    // Save needs a scan with findings, and the last scan left Add false.
    EXPECT_FALSE(view.Save()) << "nothing to save";
}

TEST_F(VersionViewTest, ChangedFileIsStampedCorrectAndAppendsTwoLines) {
    // The && chain runs the three calls in the order they need and stops at the first that fails.
    ASSERT_TRUE(view.GetNowInfo(0) && view.GetNewInfo() && view.Save());
    // Without this the scan would list the XML file as new again, and newHash would hold two
    // entries instead of one.
    std::filesystem::remove(folder / "cfg.xml");
    // Six bytes over the limit, so small now enters the full list; 205830 / 1024 gives 201 in
    // whole KiB.
    Write(folder / "small.unity3d", std::string(205830, 'S'));
    // This version stamps 21: the first two numbers make the stamp and the third does not count.
    GameData::version = "2.1.4";
    ASSERT_TRUE(view.GetNowInfo(0));
    ASSERT_TRUE(view.GetNewInfo());
    ASSERT_EQ(view.newHash.size(), 1u);
    EXPECT_EQ(view.newHash.at("small.unity3d").type, HashDataType::Correct);
    EXPECT_EQ(view.newHash.at("small.unity3d").version, 21);
    ASSERT_TRUE(view.Save());

    std::vector<std::string> lines = HistoryLines();
    // A save appends and leaves the two older lines in place: the third line holds the changed
    // file, the fourth the merged set.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(eng::StartsWith(lines[2], "small.unity3d,")) << lines[2];
    EXPECT_EQ(Read(folder / "Version"), "big,201,19,11,small,201,21,22\n");
    // The history keeps exact bytes, unlike the full list.
    EXPECT_EQ(view.nowHash.at("small.unity3d").size, 205830);
}

TEST_F(VersionViewTest, SaveStopsBeforeWritingOnBadInput) {
    struct Case {
        const char* name;
        const char* crcList;     // null: no CRC list
        const char* oldFullList; // placed where the full list goes
    };
    // In the first case small is the missing bundle. It is below the full list's limit, yet its
    // history record still needs a CRC. cfg.xml is in none of these lists and does not need to be.
    const Case cases[] = {
        {"a bundle missing from the CRC list", "big,11\nIcon_l_hero,33\n", "old"},
        {"a name listed twice in the CRC list", "big,11\nbig,12\nsmall,22\nIcon_l_hero,33\n", "old"},
        {"no CRC list", nullptr, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a file that is not there is no error, so each round starts without a list
        // whatever the last one left.
        std::filesystem::remove(dir / "crc" / "Android" / "CRC");
        if (c.crcList)
            Write(dir / "crc" / "Android" / "CRC", c.crcList);
        Write(folder / "Version", c.oldFullList);
        // The scan works without a usable CRC list; it is Save that depends on it.
        ASSERT_TRUE(view.GetNowInfo(0) && view.GetNewInfo());
        EXPECT_FALSE(view.Save());
        // The next round counts on this too, as it scans again as if for the first time.
        EXPECT_FALSE(std::filesystem::exists(folder / "Android")) << "no history written";
        EXPECT_EQ(Read(folder / "Version"), c.oldFullList);
    }
}

TEST_F(VersionViewTest, BrokenHistoryStopsTheLoad) {
    const char* histories[] = {
        "big.unity3d,abc,12x,19,11",             // malformed size
        "big,abc,12,19,11",                      // name without extension
        "big.unity3d,abc,12,19",                 // four fields
    };
    for (const char* history : histories) {
        SCOPED_TRACE(history);
        Write(folder / "Android", history);
        eng::LogCapture log;
        EXPECT_FALSE(view.GetNowInfo(0));
        // One bad record rejects the whole history, and the failure is logged once.
        EXPECT_EQ(log.Count("VersionView:"), 1u);
    }
}

// The tool's full list counts sizes in KiB; the client's resource update reads the builder's lists
// (bytes) from BUILD_ROOT/CACHE_VERSION/PLATFORM. Pointing the tool at such a folder must not
// replace the published list.
TEST_F(VersionViewTest, NeverWritesIntoAPublishedVersionFolder) {
    struct Case {
        const char* name;
        std::string search; // relative to dir
        const char* marker; // made inside the platform folder; null: none
    };
    // The first case is told by its path alone, without a marker; the other two by what lies in
    // the platform folder.
    const Case cases[] = {
        {"a cache-version folder", "server/1900000/", nullptr},
        {"a folder holding a package sub-folder", "other/", "Package/Version"},
        {"a folder holding a patch list", "third/", "Update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path published = dir / c.search / "Android";
        Write(published / "big.unity3d", std::string(205824, 'b'));
        Write(published / "Version", "big,205824,1900000,0");
        if (c.marker)
            Write(published / c.marker, "");
        view.SearchPath = (dir / c.search).string().substr(1) + "/";
        ASSERT_TRUE(view.GetNowInfo(0) && view.GetNewInfo());
        // With findings to save and big in the CRC list, the published folder is what is left to
        // make Save refuse.
        ASSERT_TRUE(view.Add);
        eng::LogCapture log;
        EXPECT_FALSE(view.Save());
        EXPECT_TRUE(log.Contains("published version folder"));
        EXPECT_EQ(Read(published / "Version"), "big,205824,1900000,0");
        // The history file bears the platform's name, like the folder it lies in.
        EXPECT_FALSE(std::filesystem::exists(published / "Android"));
    }
}

TEST_F(VersionViewTest, WithoutTheDeveloperSwitchNothingIsReadOrWritten) {
    Write(dir / "package" / "Config.txt", R"({"isTest": false})");
    Config::Reset();
    eng::LogCapture log;
    EXPECT_FALSE(view.GetNowInfo(0));
    EXPECT_FALSE(view.GetNewInfo());
    // Set by hand because no scan has run. Otherwise Save could return false for want of findings,
    // and the switch would go unproven.
    view.Add = true;
    EXPECT_FALSE(view.Save());
    EXPECT_TRUE(view.newHash.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "Version"));
    EXPECT_TRUE(log.Contains("developer tools are off"));
}

} // namespace
} // namespace Devozaz

namespace Devozaz {
namespace {

TEST_F(VersionViewTest, CommandLineScansAndSaves) {
    std::ostringstream out, err;
    // Only the paths of view are used. The command does the load, scan and save itself and must
    // give the same full list as the direct calls.
    std::vector<std::string> args{"save", view.SearchPath, "--crc", view.CRCPath, "--version", "1.9.0"};
    ASSERT_EQ(VersionViewCommand(args, out, err), 0) << err.str();
    EXPECT_EQ(Read(folder / "Version"), "big,201,19,11\n");
    EXPECT_NE(out.str().find("当前版本 文件总数:3"), std::string::npos) << out.str();

    // In order: no arguments, no search path, an unknown command, an option without its value, an
    // unknown platform and an unknown option. Each gives exit code 2, while success gives 0.
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"save"}, {"drop", "x/"}, {"scan", "x/", "--platform"}, {"scan", "x/", "--platform", "Linux"},
        {"scan", "x/", "--colour", "red"}};
    for (const auto& line : wrong) {
        SCOPED_TRACE(testing::PrintToString(line));
        EXPECT_EQ(VersionViewCommand(line, out, err), 2);
    }
}

} // namespace
} // namespace Devozaz
