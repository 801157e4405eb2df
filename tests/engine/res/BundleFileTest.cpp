// The bundle file format and loaded bundles: round trip of every asset kind, refusal of damaged
// or hostile files, unloading and templates.
#include <gtest/gtest.h>

#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Bundle.h"
#include "engine/res/BundleFile.h"
#include "engine/res/BundleManifest.h"
#include "engine/res/ByteStream.h"
#include "engine/res/Templates.h"
#include "engine/res/Atlas.h"
#include "tests/engine/res/ResFixtures.h"

using namespace eng;
using namespace eng::res;

namespace {

// Builds the same content on each call, which the determinism check relies on when it writes two
// separately built copies. The order of the pushes matters too: GetAllAssetNames is compared
// against it.
BundleContent FullContent() {
    BundleContent c;
    c.name = "Map_Create";
    c.templates = {"Map_Create", "LoginWindow"};

    Texture2D tex(3, 2, "Ground");
    tex.SetFilterMode(FilterMode::Point);
    tex.SetWrapMode(WrapMode::Clamp);
    // The channels are whole 255ths, so a channel kept as one byte can come back exactly. Pixel
    // (2, 1), which the round trip reads back, gets red 2 * 100 = 200, green 1 * 200 = 200 and
    // blue 51.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex.SetPixel(x, y, Color((x * 100) / 255.0f, (y * 200) / 255.0f, 51 / 255.0f, 1.0f));
    c.assets.push_back({AssetKind::Texture, "Ground", BundleFile::EncodeTexture(tex)});

    ui::Atlas atlas("LoginAtlas");
    // The numbers all differ except one pair, so most mix-ups of fields would show. The last one,
    // 8, is the borderBottom read back later.
    atlas.AddSprite(ui::SpriteData{"btn", 120, 48, 12, 12, 10, 8});
    atlas.AddSprite("logo", 256, 128);
    c.assets.push_back({AssetKind::Atlas, "LoginAtlas", BundleFile::EncodeAtlas(atlas)});

    // Six samples over 2 channels make 3 frames, and at 16000 a second a length of 3/16000 s. The
    // samples take in both ends of the int16_t range and -1, so a lost sign or a clipped value
    // would show.
    AudioClip clip{"click", 16000, 2, {0, 1, -1, 32767, -32768, 5}};
    c.assets.push_back({AssetKind::Clip, "click", BundleFile::EncodeClip(clip)});

    // The text holds a line break and bytes above 0x7F, which must come back untouched.
    c.assets.push_back({AssetKind::Text, "notes", BundleFile::EncodeText("line one\nzwei \xE4\xB8\x89")});

    BundleManifest m;
    m.Add("map_create.bundle", {"atlas_login.bundle"});
    c.assets.push_back({AssetKind::Manifest, std::string(kManifestAssetName), BundleFile::EncodeManifest(m)});
    return c;
}

// A bundle file around a raw (not deflated) body, with a correct header, so that only the body's
// own structure is under test.
std::vector<uint8_t> WrapBody(const std::vector<uint8_t>& body) {
    // The fields must stay in this order and width, as the damage cases below rely on the reader
    // accepting this header. The body's size is written twice because a raw body is as long stored
    // as it is unpacked, and the checksum is taken over the body alone.
    ByteWriter w;
    w.U32(0x4E425A44);
    w.U16(1);
    w.U16(0);
    w.U32(static_cast<uint32_t>(body.size()));
    w.U32(static_cast<uint32_t>(body.size()));
    w.U32(Crc32(body));
    w.Bytes(body);
    return w.Take();
}

TEST(BundleFileTest, EveryAssetKindSurvivesARoundTrip) {
    std::vector<uint8_t> file = BundleFile::Write(FullContent());
    // Two contents built apart must give equal bytes, so nothing that varies between calls, such
    // as a time or an address in memory, may get into the file.
    EXPECT_EQ(file, BundleFile::Write(FullContent())) << "writing must be deterministic";

    std::string error;
    std::shared_ptr<Bundle> b = Bundle::Load(file, &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->name(), "Map_Create");
    // Asset names keep their spelling and the order of writing. The template LoginWindow is
    // missing here because templates are listed apart from assets.
    EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"Ground", "LoginAtlas", "click", "notes", "BundleManifest"}));
    EXPECT_EQ(b->templateNames(), (std::vector<std::string>{"Map_Create", "LoginWindow"}));

    auto tex = b->LoadTexture("ground"); // names are looked up ignoring case
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), "Ground");
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->filterMode(), FilterMode::Point);
    EXPECT_EQ(tex->wrapMode(), WrapMode::Clamp);
    EXPECT_EQ(tex->GetPixel(2, 1), Color(200 / 255.0f, 200 / 255.0f, 51 / 255.0f, 1.0f));

    auto atlas = b->LoadAtlas("LoginAtlas");
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->GetSprite("btn"));
    // One sprite was added with borders and one by name and size alone, so both forms of AddSprite
    // are read back.
    EXPECT_EQ(atlas->GetSprite("btn")->borderBottom, 8);
    EXPECT_EQ(atlas->GetSprite("logo")->height, 128);

    auto clip = b->LoadClip("CLICK");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{0, 1, -1, 32767, -32768, 5}));
    EXPECT_EQ(clip->frames(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 16000.0f);

    EXPECT_EQ(b->LoadText("notes")->text(), "line one\nzwei \xE4\xB8\x89");
    ASSERT_TRUE(b->LoadManifest());
    EXPECT_EQ(b->LoadManifest()->GetDirectDependencies("MAP_CREATE.bundle"),
              (std::vector<std::string>{"atlas_login.bundle"}));

    // Typed loaders refuse another kind; the generic one tells the kind by what it holds.
    EXPECT_FALSE(b->LoadTexture("notes"));
    // LoadAsset returns a std::any, and any_cast on its address gives null for another type
    // instead of throwing. Ground must hold a shared texture, while loginwindow, which exists just
    // as a template name, must hold a Template by value.
    std::any ground = b->LoadAsset("Ground");
    std::any window = b->LoadAsset("loginwindow");
    EXPECT_TRUE(std::any_cast<std::shared_ptr<Texture2D>>(&ground) != nullptr);
    EXPECT_TRUE(std::any_cast<Template>(&window) != nullptr);
    EXPECT_FALSE(b->LoadAsset("nothing").has_value());
    EXPECT_TRUE(b->Contains("map_create"));
}

// Each damaged input must give a null bundle and a non-empty error. The first cases spoil a whole
// file that was good; the later ones build a body by hand behind a correct header, so that the
// refusal has to come from reading the body.
TEST(BundleFileTest, DamagedFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = BundleFile::Write(FullContent());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header only, cut", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
    cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    auto longer = good;
    longer.push_back(0);
    cases.push_back({"one byte too many", longer});
    auto magic = good;
    magic[0] = 'X';
    cases.push_back({"another magic", magic});
    auto flipped = good;
    // Flipping a bit changes the byte whatever it was, where a fixed value might happen to equal
    // it and leave the file intact.
    flipped[flipped.size() / 2] ^= 0x40;
    cases.push_back({"a body byte changed", flipped});
    auto format = good;
    // Offset 4 is the first byte after the four-byte magic, where WrapBody writes the format
    // number 1.
    format[4] = 9;
    cases.push_back({"unknown format", format});
    auto rawSize = good;
    rawSize[16] ^= 0x01; // the inflated size no longer matches
    cases.push_back({"inflated size lies", rawSize});

    // The parameter is auto so that a lambda can be passed in directly. Sizes and checksum are
    // worked out from whatever it wrote, so they match even a malformed body.
    auto body = [](auto fill) {
        ByteWriter w;
        fill(w);
        return WrapBody(w.Take());
    };
    // The body opens with the bundle's name, a zero and the asset count. Here the count is the
    // largest a U32 holds and no asset follows, so a reader must weigh a count against the bytes
    // left before it trusts it for an allocation or a loop.
    cases.push_back({"asset count beyond the data", body([](ByteWriter& w) {
                         w.String("b");
                         w.U32(0);
                         w.U32(0xFFFFFFFFu);
                     })});
    // A string is led by its length as a U32. This one announces 1000 bytes and the body ends
    // right there.
    cases.push_back({"string longer than the data", body([](ByteWriter& w) { w.U32(1000); })});
    cases.push_back({"unknown asset kind", body([](ByteWriter& w) {
                         w.String("b");
                         w.U32(0);
                         w.U32(1);
                         w.U8(77);
                         w.String("x");
                         w.U32(0);
                     })});
    // The asset's own length is true: two I32 sides, two single bytes and a U32 come to 8 + 2 + 4
    // = 14. So the refusal must come from inside the texture, where 8192 by 8192 pixels are
    // claimed and 0 bytes of them follow.
    cases.push_back({"texture claims more pixels than it has", body([](ByteWriter& w) {
                         w.String("b");
                         w.U32(0);
                         w.U32(1);
                         w.U8(static_cast<uint8_t>(AssetKind::Texture));
                         w.String("t");
                         w.U32(10 + 4);
                         w.I32(8192);
                         w.I32(8192);
                         w.U8(0);
                         w.U8(0);
                         w.U32(0);
                     })});
    // Lookups ignore case, so Same and same would be one key, and the second could not be told
    // from the first.
    cases.push_back({"same asset twice", body([](ByteWriter& w) {
                         w.String("b");
                         w.U32(0);
                         w.U32(2);
                         for (const char* n : {"Same", "same"}) {
                             w.U8(static_cast<uint8_t>(AssetKind::Text));
                             w.String(n);
                             w.U32(0);
                         }
                     })});
    cases.push_back({"trailing bytes in the body", body([](ByteWriter& w) {
                         w.String("b");
                         w.U32(0);
                         w.U32(0);
                         w.U8(1);
                     })});

    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Bundle::Load(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The raw-body wrapper itself makes loadable bundles, so the cases above fail for their fault.
    EXPECT_TRUE(Bundle::Load(body([](ByteWriter& w) {
        w.String("b");
        w.U32(0);
        w.U32(0);
    })));
}

TEST(BundleFileTest, UnloadingKeepsHeldObjectsAndFreesTheRestWhenAsked) {
    // The loaded and loose counts are shared by all bundles in the process. This sweep drops loose
    // objects that earlier tests may have left, so that the exact loose counts below belong to
    // this test alone.
    Bundle::UnloadUnusedAssets();
    int32_t before = Bundle::LoadedCount();
    auto shallow = Bundle::Load(BundleFile::Write(FullContent()));
    auto deep = Bundle::Load(BundleFile::Write(FullContent()));
    ASSERT_TRUE(shallow && deep);
    EXPECT_EQ(Bundle::LoadedCount(), before + 2);

    std::shared_ptr<Texture2D> held = shallow->LoadTexture("Ground");
    // The temporary shared pointer dies at the end of the line. From then on the weak one tells
    // whether the engine itself still keeps the atlas, while held keeps its texture alive from
    // outside.
    std::weak_ptr<ui::Atlas> atlas = shallow->LoadAtlas("LoginAtlas");
    std::weak_ptr<ui::Atlas> deepAtlas = deep->LoadAtlas("LoginAtlas");

    shallow->Unload(false);
    deep->Unload(true);
    EXPECT_EQ(Bundle::LoadedCount(), before);
    EXPECT_FALSE(shallow->isLoaded());
    EXPECT_FALSE(shallow->LoadTexture("Ground")) << "an unloaded bundle hands out nothing";
    EXPECT_TRUE(deepAtlas.expired()) << "a deep unload frees what nobody holds at once";
    EXPECT_FALSE(atlas.expired()) << "a shallow unload keeps the objects loaded";

    // The shallow unload left its objects behind without an owner, and this sweep is what frees
    // them. It must pass over the texture, which held still refers to.
    EXPECT_GT(Bundle::UnloadUnusedAssets(), 0u);
    EXPECT_TRUE(atlas.expired());
    EXPECT_EQ(held->width(), 3) << "a held object stays valid";
    EXPECT_EQ(Bundle::LooseAssetCount(), 1u) << "the held texture stays until its holder lets go";
    held.reset();
    EXPECT_EQ(Bundle::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Bundle::LooseAssetCount(), 0u);
}

TEST(BundleFileTest, TemplatesNamedByABundleAreMadeByTheirBuilders) {
    TestDriver driver;
    Templates::Register("LoginWindow", [](GameObject& root) {
        GameObject::Create("Panel", root.Self());
        GameObject::Create("Label", Ref<GameObject>(root.FindChild("Panel")));
    });
    // The throw comes after a child has been made, so there is a partly built tree to clear away.
    // The exception must not leave Instantiate, which logs its text and returns nothing.
    Templates::Register("Broken", [](GameObject& root) {
        GameObject::Create("Half", root.Self());
        throw std::runtime_error("no atlas");
    });
    auto b = Bundle::Load(BundleFile::Write(FullContent()));
    ASSERT_TRUE(b);

    // The lookup ignores case, but the object made carries the name as registered, LoginWindow.
    auto t = b->LoadTemplate("loginwindow");
    ASSERT_TRUE(t);
    Ref<GameObject> made = t->Instantiate();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "LoginWindow");
    EXPECT_TRUE(made->FindChild("Panel/Label"));
    EXPECT_TRUE(driver.Find("LoginWindow/Panel/Label"));

    // The capture has to exist before the failing calls, or their messages would be gone by the
    // time Contains looks for them.
    LogCapture log;
    EXPECT_FALSE(Templates::Instantiate("Nowhere")) << "an unknown template makes nothing";
    EXPECT_FALSE(Templates::Instantiate("Broken"));
    EXPECT_FALSE(driver.Find("Broken")) << "a failing builder leaves no half-built tree";
    EXPECT_TRUE(log.Contains("no atlas"));
    // Registrations are not tied to this test, so they are taken back here lest another test find
    // these builders.
    Templates::Unregister("LoginWindow");
    Templates::Unregister("Broken");
}

} // namespace
