// The bundle build: sources of every asset kind become bundles that load back; bad sources and
// bad dependency graphs are refused; a whole build writes the platform's manifest.
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/res/Bundle.h"
#include "engine/res/BundleManifest.h"
#include "engine/res/Atlas.h"
#include "engine/res/Templates.h"
#include "src/app/ModelStandIns.h"
#include "src/devtools/BundleBuild.h"
#include "src/devtools/VersionBuild.h"
#include "tests/devtools/DevtoolsFixtures.h"

#include <algorithm>
#include <sstream>

using namespace Devozaz;
namespace fs = std::filesystem;

namespace {

// Builds a whole 16-bit stereo PCM clip in memory, 8000 frames a second and two frames long. Sizes
// are taken from the parts already joined, so the samples can change without touching the header:
// with 8 data bytes the body comes to 44 and the file to 52. The byte rate is fixed text, though,
// and must stay rate times channels times bytes per sample, 8000 * 2 * 2 = 32000.
std::string Wav() {
    // Writes the lowest byte first whatever the machine's own byte order, as RIFF wants: 8000 is
    // 0x1F40 and becomes 40 1F 00 00.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The length is given because the samples hold zero bytes; read as a C string the data would
    // end after its first byte. The values take in both ends of the 16-bit range, so a wrong sign
    // or swapped bytes would show.
    std::string data = std::string{"\x01\x00\xFF\xFF\x00\x80\xFF\x7F", 8}; // 1, -1, -32768, 32767
    std::string fmt = le32(16) + std::string("\x01\x00\x02\x00", 4) + le32(8000) + le32(32000) +
                      std::string("\x04\x00\x10\x00", 4);
    std::string body = "WAVE" + std::string("fmt ") + fmt + "data" + le32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

class BundleBuildTest : public devtest::TempDirTest {
protected:
    // Fills folder with seven assets beside its bundle.json and one hidden file. An asset is later
    // loaded by its file name without the extension, so each of these must differ in that part.
    // The bundle's name differs from the folder's on purpose, to show which of the two wins.
    void MakeFullSource(const fs::path& folder) {
        Write(folder / "bundle.json",
              R"({"name": "Map_Create", "templates": ["Map_Create"], "dependencies": ["Atlas_Login"]})");
        Write(folder / "Ground.ppm", "P3\n# comment\n2 1\n255\n255 0 0  0 0 255\n");
        std::string p6 = "P6 1 1 15\n";
        // With a maximum of 15 these bytes mean 15/15, 0/15 and 5/15, so red should load as 1 and
        // blue as a third. The explicit length keeps the zero in the middle.
        p6 += std::string("\x0F\x00\x05", 3);
        Write(folder / "Dim.ppm", p6);
        Write(folder / "Clouds.pam", "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\n# a cloud and clear sky\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" +
                                         std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 8));
        Write(folder / "Login.atlas",
              R"({"name": "LoginAtlas", "sprites": [{"name": "btn", "width": 120, "height": 48, "border": [1, 2, 3, 4]}]})");
        Write(folder / "click.wav", Wav());
        Write(folder / "notes.txt", "hello");
        Write(folder / "table.xml", "<root/>");
        // Its kind is not one a source may hold, so it has to be skipped before kinds are checked;
        // otherwise the whole folder would be refused.
        Write(folder / ".editor-swap", "ignored");
    }
};

TEST_F(BundleBuildTest, ASourceOfEveryKindPacksIntoABundleThatLoadsBack) {
    MakeFullSource(dir / "src" / "MapFolder");
    std::string error;
    auto source = BundleBuild::ReadSource(dir / "src" / "MapFolder", &error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->name, "Map_Create") << "bundle.json names the bundle";
    EXPECT_EQ(source->dependencies, (std::vector<std::string>{"Atlas_Login"}));

    fs::create_directories(dir / "out");
    // The dependencies go in as bundle file names, already worked out by the caller, and not as
    // the names bundle.json gives; they turn up in the readable manifest checked below.
    auto built = BundleBuild::Write(*source, dir / "out", {"atlas_login.bundle"}, &error);
    ASSERT_TRUE(built) << error;
    EXPECT_EQ(built->file, dir / "out" / "map_create.bundle") << "file names are lower case";
    std::string manifest = Read(built->manifestFile);
    EXPECT_NE(manifest.find("- atlas_login.bundle"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("- Ground (Texture)"), std::string::npos) << manifest;

    auto bundle = eng::res::Bundle::LoadFromFile(built->file, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(bundle->HasTemplate("Map_Create"));
    auto ground = bundle->LoadTexture("Ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->GetPixel(0, 0), eng::Color(1, 0, 0, 1));
    EXPECT_EQ(ground->GetPixel(1, 0), eng::Color(0, 0, 1, 1));
    eng::Color dim = bundle->LoadTexture("Dim")->GetPixel(0, 0);
    EXPECT_FLOAT_EQ(dim.r, 1.0f) << "scaled to its maximum";
    // A third is 85 of 255; the tolerance allows one step of an 8-bit channel.
    EXPECT_NEAR(dim.b, 1.0f / 3.0f, 1.0f / 255.0f);
    auto clouds = bundle->LoadTexture("Clouds");
    ASSERT_TRUE(clouds);
    EXPECT_EQ(clouds->GetPixel(0, 0), eng::Color(1, 1, 1, 1));
    EXPECT_EQ(clouds->GetPixel(1, 0), eng::Color(0, 0, 0, 0)) << "the alpha is kept";
    // The four border numbers all differ, so a mixed-up order would be caught: top is the third in
    // the list.
    EXPECT_EQ(bundle->LoadAtlas("Login")->GetSprite("btn")->borderTop, 3);
    auto clip = bundle->LoadClip("click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, -1, -32768, 32767}));
    EXPECT_EQ(bundle->LoadText("notes")->text(), "hello");
    EXPECT_EQ(bundle->LoadText("table")->text(), "<root/>");
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 7u) << "hidden files are not assets";

    // The same sources always give the same bytes, so digests tell changed bundles apart.
    auto again = BundleBuild::Write(*BundleBuild::ReadSource(dir / "src" / "MapFolder", &error), dir / "out", {}, &error);
    ASSERT_TRUE(again);
    EXPECT_EQ(eng::Files::ReadAll(built->file), eng::Files::ReadAll(again->file));
}

TEST_F(BundleBuildTest, BadSourcesAreRefusedWithAReason) {
    // Each file is meant to break a single rule. The picture without alpha, for one, has all 3
    // bytes its header promises, so its depth is what gets it refused, while the one cut short has
    // 4 bytes where 2 * 2 * 4 = 16 are due.
    struct Case {
        const char* what;
        const char* file;
        std::string content;
    } cases[] = {
        {"unknown kind of file", "model.fbx", "x"},
        {"broken picture", "bad.ppm", "P6 4 4 255\nshort"},
        {"picture over 255 per channel", "deep.ppm", "P3 1 1 65535 1 2 3"},
        {"picture value above its maximum", "over.ppm", "P3 1 1 10 1 2 11"},
        {"see-through picture cut short", "cut.pam", "P7\nWIDTH 2\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n1234"},
        {"see-through picture without alpha", "rgb.pam", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\nabc"},
        {"see-through picture without its end", "open.pam", "P7\nWIDTH 1\nHEIGHT 1\n"},
        {"broken atlas", "a.atlas", "{\"sprites\": [{\"name\": \"x\"}]}"},
        {"broken clip", "c.wav", "RIFF....WAVEdata"},
        {"broken bundle.json", "bundle.json", "{\"templates\": 3}"},
        {"unsafe bundle name", "bundle.json", "{\"name\": \"../escape\"}"},
        {"same asset name twice", "Notes.xml", "<a/>"},
    };
    for (const Case& c : cases) {
        fs::path folder = dir / "case";
        // Without this a bad file from the round before would stay and cause the refusal in place
        // of the one under test.
        fs::remove_all(folder);
        // A good asset in every round, so an empty folder can't be the reason for a refusal. It is
        // also the other half of the last case: "notes" and "Notes" count as the same asset name.
        Write(folder / "notes.txt", "fine");
        Write(folder / c.file, c.content);
        std::string error;
        EXPECT_FALSE(BundleBuild::ReadSource(folder, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The last round left two clashing names here; they must go so that the nested folder alone is
    // refused.
    fs::remove_all(dir / "case");
    Write(dir / "case" / "nested" / "a.txt", "x");
    std::string error;
    EXPECT_FALSE(BundleBuild::ReadSource(dir / "case", &error)) << "a source holds no folders";
}

// The sources form a chain, Map_Create to Atlas_Login to Atlas_Common, and the manifest must list
// both levels for the first. Folders whose bundle.json gives no name, or that have none, are named
// after the folder.
TEST_F(BundleBuildTest, AWholeBuildWritesThePlatformManifestWithEveryLevel) {
    fs::path src = dir / "src";
    Write(src / "Map_Create" / "bundle.json", R"({"dependencies": ["Atlas_Login"]})");
    Write(src / "Atlas_Login" / "bundle.json", R"({"dependencies": ["Atlas_Common"]})");
    Write(src / "Atlas_Common" / "a.txt", "common");
    Write(src / "Xml" / "language.xml", "<language/>");
    Write(src / "stray.txt", "files beside the folders are no bundles");
    fs::path out = dir / "out";
    // The output folder starts with a stale bundle, its manifest and a foreign file, to show that
    // clearing out touches only bundles and their manifests.
    Write(out / "gone.bundle", "from an earlier build");
    Write(out / "gone.bundle.manifest", "from an earlier build");
    Write(out / "keep.txt", "not ours");

    std::string error;
    auto built = BundleBuild::BuildAll(src, out, DownloadData::PlatformType::Android, &error);
    ASSERT_TRUE(built) << error;
    EXPECT_EQ(List(out), (std::vector<std::string>{"Xml.bundle", "Xml.bundle.manifest", "android.bundle",
                                                   "android.bundle.manifest", "atlas_common.bundle",
                                                   "atlas_common.bundle.manifest", "atlas_login.bundle",
                                                   "atlas_login.bundle.manifest", "keep.txt", "map_create.bundle",
                                                   "map_create.bundle.manifest"}))
        << "the table bundle keeps its exact name; stale bundles are gone";

    auto platform = eng::res::Bundle::LoadFromFile(out / "android.bundle", &error);
    ASSERT_TRUE(platform) << error;
    EXPECT_EQ(platform->name(), "Android");
    auto manifest = platform->LoadManifest();
    ASSERT_TRUE(manifest);
    // Map_Create itself asks only for Atlas_Login; atlas_common.bundle comes in through that one.
    EXPECT_EQ(manifest->GetAllDependencies("map_create.bundle"),
              (std::vector<std::string>{"atlas_common.bundle", "atlas_login.bundle"}));
    // The four source folders; the platform's own bundle is not counted among them.
    EXPECT_EQ(manifest->Count(), 4u);
    EXPECT_NE(Read(out / "map_create.bundle.manifest").find("- atlas_common.bundle"), std::string::npos)
        << "a bundle's readable manifest names every level";
}

// Names are compared as the files they would become: "Same" and "same" both give same.bundle, and
// "Android" would take the place of the platform's android.bundle.
TEST_F(BundleBuildTest, BrokenDependencyGraphsAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> sources; // folder, bundle.json
    } cases[] = {
        {"unknown dependency", {{"A", R"({"dependencies": ["Nowhere"]})"}}},
        {"cycle", {{"A", R"({"dependencies": ["B"]})"}, {"B", R"({"dependencies": ["C"]})"}, {"C", R"({"dependencies": ["A"]})"}}},
        {"one name twice", {{"A", R"({"name": "Same"})"}, {"B", R"({"name": "same"})"}}},
        {"the platform's own name", {{"A", R"({"name": "Android"})"}}},
    };
    for (const Case& c : cases) {
        // The cases reuse folder names. After the cycle, folder C would still ask for A and could
        // fail the next case for the wrong reason.
        fs::remove_all(dir / "src");
        for (const auto& [folder, json] : c.sources)
            Write(dir / "src" / folder / "bundle.json", json);
        std::string error;
        EXPECT_FALSE(BundleBuild::BuildAll(dir / "src", dir / "out", DownloadData::PlatformType::Android, &error))
            << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Pins the command's exit codes: 0 when the bundle is written, 2 for a wrong number of arguments,
// 1 when the arguments are fine but the source can't be read. The file name is lower case while
// the asset inside keeps its capital.
TEST_F(BundleBuildTest, TheBundleCommandPacksOneFolder) {
    std::ostringstream out, err;
    std::vector<std::string> args{(devtest::SourceDir() / "assets/bundles/Icon_l1").string(), (dir / "one").string()};
    ASSERT_EQ(BundleCommand(args, out, err), 0) << err.str();
    auto bundle = eng::res::Bundle::LoadFromFile(dir / "one" / "icon_l1.bundle");
    ASSERT_TRUE(bundle);
    auto picture = bundle->LoadTexture("Icon_l1");
    ASSERT_TRUE(picture) << "the start screen finds the picture named like its bundle";
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->height(), 9);

    std::vector<std::string> wrong{"only-one"};
    EXPECT_EQ(BundleCommand(wrong, out, err), 2);
    std::vector<std::string> missing{(dir / "nowhere").string(), (dir / "one").string()};
    EXPECT_EQ(BundleCommand(missing, out, err), 1);
}

// The loader makes a model of a bundle whose name begins with "role_", "Pet_" or "Effect_" from the
// template named like it, and then releases the bundle; without that template it keeps the bundle
// and its cache record held, and a battle's effects alone run the bundle cache over its limit.
TEST_F(BundleBuildTest, EverySampleModelBundleNamesItsTemplateAndTheClientBuildsIt) {
    // Must come before the loop, which asks the template registry for each model's name.
    RegisterModelStandIns();
    int models = 0;
    for (const auto& e : fs::directory_iterator(devtest::SourceDir() / "assets/bundles")) {
        if (!e.is_directory()) continue;
        std::string error;
        // Runs before the name is looked at, because bundle.json may rename the folder; so every
        // sample folder has to be readable, models or not.
        auto source = BundleBuild::ReadSource(e.path(), &error);
        ASSERT_TRUE(source) << e.path() << ": " << error;
        const std::string& name = source->name;
        // The prefixes are matched with their exact case, so a bundle named "Role_..." would be
        // passed over here unchecked.
        if (!name.starts_with("role_") && !name.starts_with("Pet_") && !name.starts_with("Effect_")) continue;
        ++models;
        SCOPED_TRACE(name);
        const std::vector<std::string>& templates = source->content.templates;
        // Both halves are needed: the bundle has to list the template, and the client has to have
        // one registered under that same name.
        EXPECT_NE(std::find(templates.begin(), templates.end(), name), templates.end());
        EXPECT_TRUE(eng::Templates::Has(name));
    }
    // Were no sample to match a prefix, the loop would check nothing and still pass; the count
    // rules that out.
    EXPECT_GT(models, 0) << "the battle's effects are among the samples";
}

} // namespace
