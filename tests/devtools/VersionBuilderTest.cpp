// The developer version builder: the resource-server tree made from the sample bundle sources,
// the packaging rule, new versions against a base, and the lists the client reads.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/res/BundleFile.h"
#include "engine/util/Md5.h"
#include "src/config/TableArchive.h"
#include "src/devtools/NewVersionView.h"
#include "src/devtools/VersionBuild.h"
#include "tests/devtools/DevtoolsFixtures.h"

using namespace Devozaz;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

// Builds resource-server trees in a temporary folder and reads them back as the client would,
// through the list files that name each bundle's size, version and CRC-32. The first tests run the
// whole builder on the sample sources or a copy of them. The layout tests skip the bundling: they
// write fake build output of chosen sizes and call the version view directly, base version first,
// then new versions compared with it. The names here are in character order, so icon_b29 comes
// before icon_b3, because the tests compare them with the lists in order.
const Names kSampleBundles = {"android", "atlas_common", "atlas_login", "audio_skill_10001-2", "audio_skill_atk01",
                              "audio_skill_big01", "audio_skill_big02", "audio_skill_bigend01",
                              "audio_skill_bighit01", "audio_skill_chain01", "audio_skill_chainhit01",
                              "audio_skill_end02", "audio_skill_heal02", "audio_skill_hit01", "audio_skill_hit02",
                              "audio_skill_skill02", "audio_ui_click", "audio_ui_equip", "audio_ui_equipintensify",
                              "audio_ui_getreward", "audio_ui_heroadvance", "audio_ui_openui", "effect_arrow05",
                              "effect_ball03", "effect_big01", "effect_big01b", "effect_big02", "effect_bigarea01",
                              "effect_bigheal02", "effect_bighit01", "effect_chenmo", "effect_chuchang01",
                              "effect_chuchang02", "effect_cut", "effect_cut_end", "effect_dongjie", "effect_dubao",
                              "effect_heal02", "effect_hit01", "effect_monsterdie01_b", "effect_ui_boli",
                              "effect_wudi", "effect_xuanyun", "effect_zhongdu", "effect_zhuoshao", "hero10001",
                              "hero10002", "hero10003", "hero10004", "icon_b1", "icon_b11", "icon_b12", "icon_b14",
                              "icon_b15", "icon_b16", "icon_b21", "icon_b22", "icon_b24", "icon_b25", "icon_b27",
                              "icon_b28", "icon_b29", "icon_b3", "icon_b30", "icon_b31", "icon_b32", "icon_b33",
                              "icon_b35", "icon_b36", "icon_b37", "icon_b38", "icon_b39", "icon_b40", "icon_b6",
                              "icon_b7", "icon_b8", "icon_b9", "icon_l1", "icon_l2", "icon_l3", "icon_l4", "icon_l5",
                              "icon_l6", "icon_l7", "icon_n101", "icon_o1", "icon_o10", "icon_o2", "icon_o3",
                              "icon_o4", "icon_o5", "icon_o6", "icon_o7", "icon_o8", "icon_o9", "icon_r210",
                              "icon_u1011", "icon_u211", "jybg", "macrea_42", "map01", "map02", "map_battle01",
                              "map_create", "map_farfight", "map_island", "map_landcity01", "map_maincity",
                              "map_ship", "map_team", "monster60001", "monster60002", "music_arena", "music_boss",
                              "music_elite", "music_login", "music_main", "music_normal", "npc1001", "npc1002",
                              "npc1018", "npc1019", "npc1020", "npc1021", "npc1022", "npc1023", "pet40001",
                              "picture_ad1"};

// The records of a list file, as the client splits it: at every "," in groups of four.
std::vector<HashData> ReadList(const fs::path& file) {
    auto text = eng::Files::ReadText(file);
    // An ASSERT macro returns without a value, which a function with a result cannot do, so a
    // failure is recorded here and the caller goes on with an empty list.
    EXPECT_TRUE(text) << file;
    std::string error;
    auto records = NewVersionView::ParseList(text.value_or(""), &error);
    EXPECT_TRUE(records) << file << ": " << error;
    return records.value_or(std::vector<HashData>{});
}

Names NamesOf(const std::vector<HashData>& records) {
    Names out;
    for (const auto& r : records)
        out.push_back(r.name);
    return out;
}

// name@version for each record.
Names Served(const std::vector<HashData>& records) {
    // The version in a record is that of the folder holding the file, not of the list it stands
    // in: icon_l2@1900001 in the 1.9.2 list means the file is fetched from the 1.9.1 folder.
    Names out;
    for (const auto& r : records)
        out.push_back(r.name + "@" + std::to_string(r.version));
    return out;
}

class VersionBuilderTest : public devtest::TempDirTest {
protected:
    fs::path Out() const { return dir / "out"; }
    // A version's number is first * 1000000 + second * 100000 + third, so 1.9.1 becomes 1900001.
    // No platform is given by Build, and the default one writes to Android.
    fs::path Folder(int32_t cacheVersion) const { return Out() / std::to_string(cacheVersion) / "Android"; }

    // Without a base this makes a base version; with one, a new version listed against it. The
    // base must already have been built into the same output folder.
    VersionBuildResult Build(const fs::path& sources, const std::string& version,
                             std::optional<std::string> base = std::nullopt, bool overwrite = false) {
        VersionBuildOptions o;
        o.sources = sources;
        o.out = Out();
        o.version = version;
        o.base = std::move(base);
        o.overwrite = overwrite;
        return BuildVersion(o);
    }

    // Every record names its file's true size and CRC-32 in the folder that serves it.
    void ExpectRecordsMatchFiles(const std::vector<HashData>& records) {
        for (const auto& r : records) {
            fs::path folder = Folder(r.version);
            fs::path file = folder / (r.name + ".bundle");
            // A record does not say whether its bundle is packaged or downloaded, so the download
            // folder is tried first and its Package folder second.
            if (!eng::Files::IsFile(file))
                file = folder / "Package" / (r.name + ".bundle");
            auto bytes = eng::Files::ReadAll(file);
            // This leaves only the helper: the remaining records go unchecked, and the calling
            // test continues as failed.
            ASSERT_TRUE(bytes) << r.name << " is served by no folder";
            EXPECT_EQ(r.size, static_cast<int64_t>(bytes->size())) << r.name;
            EXPECT_EQ(r.CRC, eng::res::Crc32(*bytes)) << r.name;
            EXPECT_TRUE(eng::Files::IsFile(file.string() + ".manifest")) << r.name;
        }
    }

    // Tests that edit sources work on a copy, so the repository's samples stay as they are for the
    // other tests.
    void CopySamples(const fs::path& to) {
        fs::copy(devtest::SourceDir() / "assets" / "bundles", to, fs::copy_options::recursive);
    }
    // Changes one pixel of a sample picture.
    void Repaint(const fs::path& src, const std::string& bundle, char value) {
        fs::path file = src / bundle / (bundle + ".ppm");
        std::string bytes = Read(file);
        // The last byte belongs to the pixel data behind the PPM header, so the picture stays
        // readable and keeps its size. The value must differ from the byte already there, or
        // nothing changes.
        bytes[bytes.size() - 1] = value;
        Write(file, bytes);
    }
};

TEST_F(VersionBuilderTest, TheSampleSourcesMakeTheTreeTheClientReads) {
    VersionBuildOptions o;
    o.sources = devtest::SourceDir() / "assets" / "bundles";
    o.out = Out();
    o.version = "1.9.0";
    o.tables = devtest::SourceDir() / "assets" / "tables";
    VersionBuildResult r = BuildVersion(o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.versionFolder, Folder(1900000));
    EXPECT_EQ(r.bundles, kSampleBundles.size());

    // Small bundles and the pictures are all packaged, so a device downloads nothing at first.
    fs::path base = Folder(1900000);
    // The outer list names downloads only; with every sample packaged it exists but is empty.
    EXPECT_EQ(Read(base / "Version"), "");
    Names packageFiles;
    for (const std::string& n : kSampleBundles) {
        packageFiles.push_back(n + ".bundle");
        packageFiles.push_back(n + ".bundle.manifest");
    }
    packageFiles.push_back("Version");
    // Listings are in character order, where capitals come before small letters, so "Version"
    // moves from the end to the front.
    std::sort(packageFiles.begin(), packageFiles.end());
    EXPECT_EQ(List(base / "Package"), packageFiles);

    // One line, four fields a record, no header, no trailing comma, no line break.
    std::string line = Read(base / "Package" / "Version");
    // Four fields a record joined by single commas: one record has 3 commas, two have 7, n have 4n
    // - 1. A trailing comma would make it 4n.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), static_cast<ptrdiff_t>(4 * kSampleBundles.size() - 1));
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_TRUE(line.starts_with("android,")) << line;
    auto records = ReadList(base / "Package" / "Version");
    EXPECT_EQ(NamesOf(records), kSampleBundles);
    for (const auto& rec : records)
        EXPECT_EQ(rec.version, 1900000) << rec.name;
    ExpectRecordsMatchFiles(records);

    // The build output beside the version folders, and the packed tables.
    EXPECT_TRUE(eng::Files::IsFile(Out() / "Android" / "map_create.bundle"));
    ASSERT_TRUE(r.tableArchive);
    EXPECT_EQ(*r.tableArchive, Out() / "XML" / "1900000.zip");
    auto archive = eng::Files::ReadAll(*r.tableArchive);
    ASSERT_TRUE(archive);
    TableArchive reader;
    ASSERT_TRUE(reader.Open(*archive)) << reader.Error();
    size_t entries = 0, tables = 0;
    TableArchive::Entry entry;
    // The loop also ends on a read error, which then shows up below as too few entries.
    while (reader.Next(entry) == TableArchive::ReadStatus::Entry)
        ++entries;
    // Adds 1 for each .xml file; other files in the tables folder are not expected in the archive.
    for (const std::string& f : List(devtest::SourceDir() / "assets" / "tables"))
        tables += f.ends_with(".xml");
    EXPECT_EQ(entries, tables);
}

TEST_F(VersionBuilderTest, PatchesListWhatChangedAgainstTheirBase) {
    fs::path src = dir / "src";
    CopySamples(src);
    ASSERT_TRUE(Build(src, "1.9.0").ok);
    const std::string basePackageList = Read(Folder(1900000) / "Package" / "Version");

    Repaint(src, "Icon_l2", 'A');
    VersionBuildResult r = Build(src, "1.9.1", "1.9.0");
    ASSERT_TRUE(r.ok) << r.error;
    // The complete listing proves that no unchanged bundle was copied. The source folder is
    // Icon_l2, but the bundle name is in small letters.
    EXPECT_EQ(List(Folder(1900001)), (Names{"Package", "Update", "Version", "icon_l2.bundle", "icon_l2.bundle.manifest"}));
    EXPECT_EQ(Served(ReadList(Folder(1900001) / "Update")), (Names{"icon_l2@1900001"}));
    // Unchanged packaged bundles are not downloaded; the changed one is, from the new folder.
    EXPECT_EQ(Served(ReadList(Folder(1900001) / "Version")), (Names{"icon_l2@1900001"}));
    ExpectRecordsMatchFiles(ReadList(Folder(1900001) / "Version"));
    // A patch cannot alter what an installed package holds, so the base's package list is carried
    // over byte for byte.
    EXPECT_EQ(Read(Folder(1900001) / "Package" / "Version"), basePackageList);

    // Built on the previous patch with nothing changed: nothing new to fetch, the changed bundle
    // still served from where it changed.
    r = Build(src, "1.9.2", "1.9.1");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Read(Folder(1900002) / "Update"), "");
    EXPECT_EQ(Served(ReadList(Folder(1900002) / "Version")), (Names{"icon_l2@1900001"}));

    // Changing it back is a change too: devices holding the patched picture must fetch it again.
    Repaint(src, "Icon_l2", *std::prev(Read(devtest::SourceDir() / "assets/bundles/Icon_l2/Icon_l2.ppm").end()));
    // The picture now equals the one packaged in 1.9.0, but the comparison is with 1.9.2, whose
    // list still serves the repainted copy from 1900001. It therefore counts as changed and gets a
    // record of its own.
    r = Build(src, "1.9.3", "1.9.2");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Served(ReadList(Folder(1900003) / "Update")), (Names{"icon_l2@1900003"}));

    // A new dependency changes only the platform's manifest bundle, which is then published.
    Write(src / "Map_Create" / "bundle.json", R"({"templates": ["Map_Create"], "dependencies": ["Atlas_Common"]})");
    // The base is 1.9.0 again, and the icon has its original bytes back, so it does not appear as
    // a change here; only the dependency does.
    r = Build(src, "1.9.4", "1.9.0");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Served(ReadList(Folder(1900004) / "Update")), (Names{"android@1900004"}));
}

TEST_F(VersionBuilderTest, VersionsThatCouldNotBeReachedOrTellApartAreRefused) {
    fs::path src = devtest::SourceDir() / "assets" / "bundles";
    // The cases need this version on disk, both as a base to patch and as the existing one that
    // must not be overwritten.
    ASSERT_TRUE(Build(src, "1.9.0").ok);
    struct Case {
        const char* what;
        const char* version;
        std::optional<std::string> base;
        bool overwrite;
        const char* errorPart;
    } cases[] = {
        {"not three numbers", "1.9", std::nullopt, false, "three"},
        {"second number 10 lands on 2.0.0", "1.10.0", std::nullopt, false, "unique"},
        {"third number too large", "1.9.100000", std::nullopt, false, "unique"},
        {"a patch across lines", "2.0.1", std::string("1.9.0"), false, "new base"},
        {"a base that is not older", "1.9.0", std::string("1.9.0"), false, "newer"},
        {"a base never built", "1.8.1", std::string("1.8.0"), false, "does not exist"},
        {"an existing base without --overwrite", "1.9.0", std::nullopt, false, "already exists"},
    };
    for (const Case& c : cases) {
        // Each refusal is recognised by a fragment of its message, so that a case refused for some
        // other reason fails the test.
        VersionBuildResult r = Build(src, c.version, c.base, c.overwrite);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.what << ": " << r.error;
    }
    // Both 1.10.0 (1000000 + 1000000) and 1.9.100000 (1900000 + 100000) would land on 2000000, the
    // number of 2.0.0, which is why they are refused.
    EXPECT_FALSE(fs::exists(Out() / "2000000")) << "nothing of a refused version is written";

    // Rebuilding a base over itself deletes nothing: what lies in its folders is listed again.
    Write(Folder(1900000) / "extra_big.bundle", std::string(300000, 'x'));
    Write(Folder(1900000) / "extra_big.bundle.manifest", "");
    VersionBuildResult again = Build(src, "1.9.0", std::nullopt, true);
    ASSERT_TRUE(again.ok) << again.error;
    // The extra file is in no source folder, yet it is listed because the list is made from what
    // the folder holds. At 300000 bytes it is too large for the package, and all the samples are
    // packaged, so it stands alone among the downloads.
    EXPECT_EQ(NamesOf(ReadList(Folder(1900000) / "Version")), (Names{"extra_big"}));
}

TEST_F(VersionBuilderTest, TheCommandLineReportsUsageAndResults) {
    std::ostringstream out, err;
    std::vector<std::string> good{"build", (devtest::SourceDir() / "assets/bundles").string(), Out().string(),
                                  "--version", "1.9.0", "--platform", "PC"};
    ASSERT_EQ(VersionCommand(good, out, err), 0) << err.str();
    EXPECT_NE(out.str().find(std::to_string(kSampleBundles.size()) + " packaged, 0 downloaded"), std::string::npos) << out.str();
    // The platform argument names the folder below the version number.
    EXPECT_TRUE(eng::Files::IsFile(Out() / "1900000" / "PC" / "Package" / "Version"));

    // Wrong arguments give exit code 2: no command, an unknown command, no version, a version
    // option without its value, an unknown platform and an unknown option.
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"pack", "a", "b"},
        {"build", "a", "b"},
        {"build", "a", "b", "--version"},
        {"build", "a", "b", "--version", "1.9.0", "--platform", "Moon"},
        {"build", "a", "b", "--version", "1.9.0", "--frobnicate"},
    };
    for (const auto& args : usage)
        EXPECT_EQ(VersionCommand(args, out, err), 2) << (args.empty() ? "" : args.back());
    std::vector<std::string> failing{"build", (dir / "no-sources").string(), Out().string(), "--version", "1.9.5"};
    // These arguments are well formed but the source folder does not exist, so the build itself
    // fails, with exit code 1 instead of 2.
    EXPECT_EQ(VersionCommand(failing, out, err), 1);
}

// ---- The builder on a build output of chosen sizes ----------------------------------------------

class LayoutTest : public VersionBuilderTest {
protected:
    NewVersionView view;

    void SetUp() override {
        // The base creates dir, from which Out() below is made.
        VersionBuilderTest::SetUp();
        view.pathInput = Out();
        // Both inputs stay set between calls. A test that makes several new versions changes only
        // newInput, so each is compared with 1.9.0 and not with the one made just before it.
        view.baseInput = "1.9.0";
        view.newInput = "1.9.1";
    }
    // A bundle file of the build output: size bytes of content picked by seed.
    void Bundle(const std::string& name, size_t size, unsigned seed = 1) {
        std::string bytes(size, '\0');
        // The generator's sequence is fixed by the standard, so the same size and seed give the
        // same bytes again. Tests rely on this to rewrite a bundle unchanged, or to change it by
        // picking another seed.
        std::mt19937 random(seed);
        // Only the first 4096 bytes are random and the rest stay zero, which keeps bundles of many
        // megabytes cheap while two seeds still give different content.
        for (size_t i = 0; i < size && i < 4096; ++i)
            bytes[i] = static_cast<char>(random());
        Write(Out() / "Android" / (name + ".bundle"), bytes);
        Write(Out() / "Android" / (name + ".bundle.manifest"), "manifest of " + name);
    }
    // Clears the build output only. The version folders beside it stay, since new versions are
    // compared with them.
    void RemoveOutput() { fs::remove_all(Out() / "Android"); }
    Names Packaged() { return NamesOf(ReadList(Folder(1900000) / "Package" / "Version")); }
    Names Downloaded() { return NamesOf(ReadList(Folder(1900000) / "Version")); }
};

TEST_F(LayoutTest, ABaseSplitsBundlesIntoPackagedAndDownloaded) {
    // Pictures go into the package whatever their size; other bundles while small; "CRC" never.
    Bundle("icon_l1", 5000000);
    for (int i = 0; i < 10; ++i)
        Bundle("small" + std::to_string(i), 100000, i + 2);
    Bundle("edge_255999", 255999);
    // The size limit is exclusive: 255999 bytes still go into the package, 256000 do not.
    Bundle("edge_256000", 256000);
    // Ten bytes would fit easily, so only the name can keep this one out of the package.
    Bundle("tiny_CRC", 10);
    std::string error;
    ASSERT_TRUE(view.CreateBaseVersion(&error)) << error;
    // Already in list order: "edge" before "icon" before "small", and the single digits 0 to 9
    // sort as they count.
    Names packaged = {"edge_255999", "icon_l1"};
    for (int i = 0; i < 10; ++i)
        packaged.push_back("small" + std::to_string(i));
    EXPECT_EQ(Packaged(), packaged);
    EXPECT_EQ(Downloaded(), (Names{"edge_256000", "tiny_CRC"}));
    EXPECT_FALSE(eng::Files::IsFile(Folder(1900000) / "icon_l1.bundle")) << "a packaged bundle is not copied twice";
    EXPECT_TRUE(eng::Files::IsFile(Folder(1900000) / "tiny_CRC.bundle.manifest"));
    ExpectRecordsMatchFiles(ReadList(Folder(1900000) / "Package" / "Version"));
    ExpectRecordsMatchFiles(ReadList(Folder(1900000) / "Version"));
}

TEST_F(LayoutTest, ThePackageStopsTakingSmallBundlesOnceItsBudgetIsReached) {
    // Listed in name order: 41,900,000 packaged bytes are below the budget, so the next small
    // bundle still goes in (ending above it), and the one after that is downloaded.
    Bundle("a_icon_l", 41900000);
    // Far above the size limit, it is packaged for its name alone, yet its bytes still count
    // towards the budget.
    Bundle("b_small", 200000);
    // The total is checked before a bundle is added: 41900000 lets b_small in, and the resulting
    // 42100000 keeps c_small out although it is only 1000 bytes.
    Bundle("c_small", 1000);
    std::string error;
    ASSERT_TRUE(view.CreateBaseVersion(&error)) << error;
    EXPECT_EQ(Packaged(), (Names{"a_icon_l", "b_small"}));
    EXPECT_EQ(Downloaded(), (Names{"c_small"}));
}

TEST_F(LayoutTest, ANewVersionListsEveryDownloadAndPatchesTheChanges) {
    // At 300000 bytes the big bundles become downloads of the base; the small ones, at 1000, go
    // into its package.
    Bundle("big_a", 300000, 1);
    Bundle("big_b", 300000, 2);
    Bundle("small_c", 1000, 3);
    Bundle("small_d", 1000, 4);
    std::string error;
    ASSERT_TRUE(view.CreateBaseVersion(&error)) << error;
    const std::string basePackageList = Read(Folder(1900000) / "Package" / "Version");

    // Identical to the base: the base's downloads under the base's folder, and no patch.
    ASSERT_TRUE(view.CreateNewVersion(&error)) << error;
    // The small bundles are missing because they are unchanged and packaged, so a device already
    // has them.
    EXPECT_EQ(Served(ReadList(Folder(1900001) / "Version")), (Names{"big_a@1900000", "big_b@1900000"}));
    EXPECT_EQ(Read(Folder(1900001) / "Update"), "");

    // The output is rewritten with the same seeds for big_b and small_d, which therefore count as
    // unchanged.
    RemoveOutput();
    Bundle("big_a", 300000, 11); // changed
    Bundle("big_b", 300000, 2);
    Bundle("big_e", 300000, 5); // new
    Bundle("small_c", 1000, 13); // changed, packaged
    Bundle("small_d", 1000, 4);
    view.newInput = "1.9.2";
    ASSERT_TRUE(view.CreateNewVersion(&error)) << error;
    auto list = ReadList(Folder(1900002) / "Version");
    // big_b keeps the base's folder number. small_c was packaged, but its new content can only
    // reach a device as a download, so it joins the list; small_d is still right in the package
    // and stays out.
    EXPECT_EQ(Served(list), (Names{"big_a@1900002", "big_b@1900000", "big_e@1900002", "small_c@1900002"}));
    // The patch list holds just the records under the new number, so big_b is left out.
    EXPECT_EQ(Served(ReadList(Folder(1900002) / "Update")), (Names{"big_a@1900002", "big_e@1900002", "small_c@1900002"}));
    ExpectRecordsMatchFiles(list);
    EXPECT_EQ(Read(Folder(1900002) / "Package" / "Version"), basePackageList);
    EXPECT_FALSE(eng::Files::IsFile(Folder(1900002) / "big_b.bundle")) << "unchanged bundles stay where they are";

    // A base file gone missing: logged, and the bundle published again rather than listed
    // under a folder that does not hold it.
    ASSERT_TRUE(eng::Files::Remove(Folder(1900000) / "big_b.bundle"));
    // The capture has to start before the version is made, or the message would be missed.
    eng::LogCapture log;
    view.newInput = "1.9.3";
    ASSERT_TRUE(view.CreateNewVersion(&error)) << error;
    EXPECT_TRUE(log.Contains("旧版本资源不存在！请检查资源完整性！"));
    auto mended = ReadList(Folder(1900003) / "Version");
    // Records are in name order, so index 1 is big_b, after big_a. Its content did not change;
    // only the loss of the base's file moves it to the new folder.
    EXPECT_EQ(Served(mended)[1], "big_b@1900003");
    ExpectRecordsMatchFiles(mended);
}

TEST_F(LayoutTest, ABaseWithoutPackagedBundlesHasEmptyPackageLists) {
    Bundle("big_a", 300000);
    std::string error;
    ASSERT_TRUE(view.CreateBaseVersion(&error)) << error;
    // An empty package list is still written as a file, so a new version can tell it from a
    // missing one.
    EXPECT_EQ(Read(Folder(1900000) / "Package" / "Version"), "");
    ASSERT_TRUE(view.CreateNewVersion(&error)) << error;
    EXPECT_EQ(Read(Folder(1900001) / "Package" / "Version"), "");
    EXPECT_EQ(Served(ReadList(Folder(1900001) / "Version")), (Names{"big_a@1900000"}));

    // A base whose lists are missing altogether: logged, and everything counts as new.
    fs::remove(Folder(1900000) / "Version");
    fs::remove(Folder(1900000) / "Package" / "Version");
    eng::LogCapture log;
    view.newInput = "1.9.2";
    ASSERT_TRUE(view.CreateNewVersion(&error)) << error;
    EXPECT_TRUE(log.Contains("Version 文件不存在："));
    // big_a.bundle still lies unchanged in the base folder, but with no record of it in either
    // list it is published again.
    EXPECT_EQ(Served(ReadList(Folder(1900002) / "Update")), (Names{"big_a@1900002"}));
}

TEST(VersionListTest, ListsAreReadStrictlyInGroupsOfFour) {
    std::string error;
    // The fields are name, size, version and CRC-32. Spaces around a field are dropped, and the
    // last value is the largest a 32-bit checksum can have, which a signed type of that width
    // could not hold.
    auto ok = NewVersionView::ParseList(" a ,1, 1900000 ,0,b,2,1900001,4294967295", &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(Served(*ok), (Names{"a@1900000", "b@1900001"}));
    EXPECT_EQ((*ok)[1].CRC, 4294967295u);
    // Empty text is a valid list without records, as written for a version with nothing to
    // download.
    EXPECT_TRUE(NewVersionView::ParseList("", &error)->empty());
    // In turn: three fields, five fields, a size that is no number, a negative checksum, a name
    // that leads out of the folder, a negative size and an empty name.
    for (const char* bad : {"a,1,2", "a,1,2,3,b", "a,x,2,3", "a,1,2,-3", "../up,1,2,3", "a,-1,2,3", ",1,2,3"})
        EXPECT_FALSE(NewVersionView::ParseList(bad, &error)) << bad;

    HashMap map;
    map.Set({"a", "", 1, HashDataType::None, 1, 0});
    map.Set({"b", "", 2, HashDataType::None, 1, 0});
    // Setting "a" again replaces its size and version but not its position, so it is still written
    // before "b".
    map.Set({"a", "", 3, HashDataType::None, 2, 0});
    EXPECT_EQ(NewVersionView::GetVersionString(map), "a,3,2,0,b,2,1,0") << "a record entered again keeps its place";
    EXPECT_EQ(NewVersionView::GetVersionString(HashMap{}), "");
}

// Covers the separate checksum list, which has one "name,checksum" pair per line instead of groups
// of four on a single line.
class CrcListTest : public devtest::TempDirTest {};

TEST_F(CrcListTest, ChecksumListsSkipOtherLinesAndRefuseRepeats) {
    Write(dir / "CRC", "icon_l1,123\nheader line\nmap_create, 4294967295\n\n");
    std::string error;
    auto crc = NewVersionView::LoadCRC(dir / "CRC", &error);
    ASSERT_TRUE(crc) << error;
    // Of the lines written, the one without a comma and the blank one are skipped, not treated as
    // errors.
    EXPECT_EQ(crc->size(), 2u);
    EXPECT_EQ(crc->at("map_create"), 4294967295u);
    // Two checksums for one name leave no way to tell which holds, so the whole list is refused.
    Write(dir / "CRC", "a,1\na,2\n");
    EXPECT_FALSE(NewVersionView::LoadCRC(dir / "CRC", &error));
    EXPECT_FALSE(NewVersionView::LoadCRC(dir / "missing", &error));
}

} // namespace
