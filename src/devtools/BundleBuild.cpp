/*
 * Packs folders of plain source files (images, sounds, atlas descriptions, texts) into bundle
 * files, each with a text manifest beside it. BuildAll has ReadSource load every folder, resolves
 * the dependencies and checks them for cycles, and then calls Write for each bundle and for one
 * more that holds the manifest of them all. Nothing is written until all sources have been read
 * and checked, so a bad source leaves the output of an earlier build as it was. Failures are
 * returned as an empty result with the reason in the optional error text, and the first one ends
 * the build.
 */
#include "src/devtools/BundleBuild.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "engine/platform/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/res/BundleManifest.h"
#include "engine/res/Atlas.h"
#include "engine/util/Md5.h"
#include "engine/util/Text.h"

namespace fs = std::filesystem;

namespace Devozaz {

namespace {

// Optional in a source folder. It steers the build and is not packed, although other .json files
// are.
constexpr const char* kConfigFile = "bundle.json";
// 64 MiB, or 67,108,864 bytes, as the limit for each single file and not for a bundle.
constexpr uint64_t kMaxSourceFile = 64ull << 20;

// The fixed false lets a bool function fail in one return statement. Functions with other result
// types call it for the message and return their own empty value. A null error means the caller
// does not want the reason.
bool Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

// ---- PPM -------------------------------------------------------------------------------------

struct PpmReader {
    std::span<const uint8_t> bytes;
    // The next unread byte. After Number it stands directly behind the last digit, and ReadPpm
    // relies on that to find the start of binary pixel data.
    size_t pos = 0;

    void SkipSpace() {
        while (pos < bytes.size()) {
            if (bytes[pos] == '#') {
                // Stops on the line end without consuming it. The outer loop then takes it as
                // white space and goes on, so several comments in a row are skipped too.
                while (pos < bytes.size() && bytes[pos] != '\n')
                    ++pos;
            } else if (bytes[pos] == ' ' || bytes[pos] == '\t' || bytes[pos] == '\r' || bytes[pos] == '\n') {
                ++pos;
            } else {
                return;
            }
        }
    }
    std::optional<int32_t> Number() {
        SkipSpace();
        int64_t v = 0;
        size_t start = pos;
        // The bound on v ends the loop long before the sum could overflow: the largest value it
        // can reach is 100000 * 10 + 9 = 1000009, which is refused below. 100000 itself is still
        // accepted.
        while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' && v <= 100000)
            v = v * 10 + (bytes[pos++] - '0');
        if (pos == start || v > 100000)
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
};

std::shared_ptr<eng::Texture2D> ReadPpm(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    // Returns nullptr, which turns into the empty shared_ptr that tells the caller of the failure.
    auto fail = [&](const std::string& why) {
        Fail(error, "texture " + name + ": " + why);
        return nullptr;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '6' && bytes[1] != '3'))
        return fail("not a P6 or P3 image");
    bool binary = bytes[1] == '6';
    PpmReader r{bytes, 2};
    // The three are read from left to right in the order the format has them, so the declarators
    // must not be swapped.
    auto width = r.Number(), height = r.Number(), maxValue = r.Number();
    if (!width || !height || !maxValue || *width < 1 || *height < 1 ||
        *width > eng::res::BundleFile::kMaxTextureSide || *height > eng::res::BundleFile::kMaxTextureSide)
        return fail("bad size");
    if (*maxValue < 1 || *maxValue > 255)
        return fail("only up to 255 per channel");
    // Three values for each pixel: a 4 by 2 image has 24. The side limits tested above keep the
    // product, and the memory reserved for it, bounded.
    size_t count = static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3;
    std::vector<uint8_t> values;
    values.reserve(count);
    if (binary) {
        if (r.pos >= bytes.size())
            return fail("no pixel data");
        ++r.pos; // the one white space after the maximum value
        // Must match exactly, so both a cut-off file and one with extra bytes are refused. The
        // test above makes sure that the subtraction cannot wrap.
        if (bytes.size() - r.pos != count)
            return fail("pixel data does not match the size");
        values.assign(bytes.begin() + static_cast<ptrdiff_t>(r.pos), bytes.end());
    } else {
        for (size_t i = 0; i < count; ++i) {
            auto v = r.Number();
            if (!v || *v > *maxValue)
                return fail("bad or missing pixel value");
            values.push_back(static_cast<uint8_t>(*v));
        }
        // White space and comments may follow the last value, anything else may not.
        r.SkipSpace();
        if (r.pos != bytes.size())
            return fail("data after the pixels");
    }
    auto texture = std::make_shared<eng::Texture2D>(*width, *height, name);
    // Stretches the file's range to 0 to 1: with a maximum of 100, a value of 50 becomes 0.5.
    float scale = 1.0f / static_cast<float>(*maxValue);
    for (int32_t y = 0; y < *height; ++y)
        for (int32_t x = 0; x < *width; ++x) {
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(*width) + static_cast<size_t>(x)) * 3;
            // Needed for the binary form, whose bytes were copied without a look at their values.
            // The text form was checked while it was read.
            if (values[i] > *maxValue || values[i + 1] > *maxValue || values[i + 2] > *maxValue)
                return fail("pixel value above the maximum");
            texture->SetPixel(x, y, eng::Color(values[i] * scale, values[i + 1] * scale, values[i + 2] * scale, 1));
        }
    return texture;
}

// A PAM image (P7) of red, green, blue and alpha, 255 per channel: a texture with see-through
// parts (clouds over a map).
std::shared_ptr<eng::Texture2D> ReadPam(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) {
        Fail(error, "texture " + name + ": " + why);
        return nullptr;
    };
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t end = text.find("ENDHDR\n");
    if (!text.starts_with("P7\n") || end == std::string_view::npos) return fail("not a P7 image");
    int32_t width = 0, height = 0, depth = 0, maxValue = 0;
    std::string_view type;
    // Walks the lines between the 3 bytes of "P7\n" and the end marker. Each pass cuts one line
    // off the front, which is why the loop has no step expression.
    for (std::string_view header = text.substr(3, end - 3); !header.empty();) {
        const size_t eol = header.find('\n');
        std::string_view line = header.substr(0, eol);
        header = eol == std::string_view::npos ? std::string_view{} : header.substr(eol + 1);
        if (line.empty() || line[0] == '#') continue;
        const size_t gap = line.find(' ');
        // A line without a space is all key and has an empty value. Number finds no digit in that,
        // so for a numeric key it ends as a bad header line.
        const std::string_view key = line.substr(0, gap), value = gap == std::string_view::npos ? "" : line.substr(gap + 1);
        if (key == "TUPLTYPE") {
            type = value;
            continue;
        }
        PpmReader number{std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size())};
        const std::optional<int32_t> v = number.Number();
        if (!v) return fail("bad header line");
        if (key == "WIDTH") width = *v;
        else if (key == "HEIGHT") height = *v;
        else if (key == "DEPTH") depth = *v;
        else if (key == "MAXVAL") maxValue = *v;
        else return fail("unknown header line");
    }
    if (width < 1 || height < 1 || width > eng::res::BundleFile::kMaxTextureSide || height > eng::res::BundleFile::kMaxTextureSide)
        return fail("bad size");
    // Header values start at 0 or empty, so a line that is missing altogether is caught here or by
    // the size test above.
    if (depth != 4 || maxValue != 255 || type != "RGB_ALPHA") return fail("only RGB_ALPHA, 255 per channel");
    // 7 is the length of "ENDHDR\n", so at is the first pixel byte. With four bytes for each
    // pixel, a 2 by 2 image needs 16.
    const size_t at = end + 7, count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // The marker was found inside the data, so at is at most the size and the subtraction cannot
    // wrap.
    if (bytes.size() - at != count) return fail("pixel data does not match the size");
    auto texture = std::make_shared<eng::Texture2D>(width, height, name);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = &bytes[at + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            texture->SetPixel(x, y, eng::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
        }
    return texture;
}

// ---- WAV -------------------------------------------------------------------------------------

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    // Lowest byte first: 01 02 00 00 gives 0x0201, which is 513. Each byte is widened before its
    // shift so that the top one cannot run into a sign bit. The caller must make sure that four
    // bytes are there.
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

std::shared_ptr<eng::res::AudioClip> ReadWav(std::span<const uint8_t> b, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) {
        Fail(error, "clip " + name + ": " + why);
        return nullptr;
    };
    // The 12 bytes are the RIFF tag, a length and the WAVE tag. The length is not used: the chunk
    // walk goes by the real size of the data.
    if (b.size() < 12 || std::string_view(reinterpret_cast<const char*>(b.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(b.data()) + 8, 4) != "WAVE")
        return fail("not a WAVE file");
    auto clip = std::make_shared<eng::res::AudioClip>();
    clip->name = name;
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    // Chunks may come in any order and unknown ones are stepped over, so whether both needed
    // chunks were present is decided only after the loop.
    while (pos + 8 <= b.size()) {
        std::string_view id(reinterpret_cast<const char*>(b.data()) + pos, 4);
        uint32_t size = Le32(b, pos + 4);
        pos += 8;
        // The room left is compared, not pos + size. pos is at most b.size() here, so the
        // difference cannot wrap.
        if (size > b.size() - pos)
            return fail("chunk reaches past the end");
        if (id == "fmt ") {
            // The offsets are those of the format chunk: the format code at 0, where 1 is PCM, and
            // the bits per sample at 14. The size test comes first so that these reads stay inside
            // the chunk.
            if (size < 16 || Le16(b, pos) != 1 || Le16(b, pos + 14) != 16)
                return fail("only 16-bit PCM");
            clip->channels = Le16(b, pos + 2);
            // Capped before the cast, so a huge rate cannot turn negative. The cap is still above
            // 384000, and the test at the end refuses it.
            clip->frequency = static_cast<int32_t>(std::min<uint32_t>(Le32(b, pos + 4), 1u << 30));
            haveFormat = true;
        } else if (id == "data") {
            clip->samples.resize(size / 2);
            for (size_t i = 0; i < size / 2; ++i)
                clip->samples[i] = static_cast<int16_t>(Le16(b, pos + 2 * i));
            haveData = true;
        }
        // Chunks are padded to an even length: one of 5 bytes moves pos by 6. After the last chunk
        // this may go one past the end, which simply ends the loop.
        pos += size + (size & 1);
    }
    // The sample count must divide by the channels, so that the last frame is complete: 7 samples
    // in 2 channels are refused.
    if (!haveFormat || !haveData || clip->channels < 1 || clip->channels > 8 || clip->frequency < 1 ||
        clip->frequency > 384000 || clip->samples.size() % static_cast<size_t>(clip->channels) != 0)
        return fail("missing or bad format or data");
    return clip;
}

// ---- Atlas -----------------------------------------------------------------------------------

std::shared_ptr<eng::ui::Atlas> ReadAtlas(std::string_view text, const std::string& name, std::string* error) {
    // The at and get calls throw on a missing member or a wrong type, so the one catch below
    // covers every malformed description.
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        // A name in the description goes before the one taken from the file.
        auto atlas = std::make_shared<eng::ui::Atlas>(j.value("name", name));
        for (const auto& s : j.at("sprites")) {
            eng::ui::SpriteData d;
            d.name = s.at("name").get<std::string>();
            d.width = s.at("width").get<int>();
            d.height = s.at("height").get<int>();
            if (s.contains("border")) {
                auto border = s.at("border").get<std::vector<int>>();
                if (border.size() != 4)
                    throw std::runtime_error("border needs four numbers");
                // The order in the file is left, right, top, bottom. Without "border" the values
                // stay as SpriteData sets them.
                d.borderLeft = border[0];
                d.borderRight = border[1];
                d.borderTop = border[2];
                d.borderBottom = border[3];
            }
            // Each sprite is looked up by name before it is added, so names are unique within an
            // atlas.
            if (d.name.empty() || atlas->GetSprite(d.name))
                throw std::runtime_error("sprite name empty or used twice");
            atlas->AddSprite(std::move(d));
        }
        return atlas;
    } catch (const std::exception& e) {
        Fail(error, "atlas " + name + ": " + e.what());
        return nullptr;
    }
}

// A missing key is an empty list, but a value that is not a list of strings throws. ReadSource
// therefore calls this inside its try block.
std::vector<std::string> StringList(const nlohmann::json& j, const char* key) {
    if (!j.contains(key))
        return {};
    return j.at(key).get<std::vector<std::string>>();
}

// ---- Whole builds ----------------------------------------------------------------------------

std::string ManifestText(const BundleSource& source, std::span<const uint8_t> file,
                         const std::vector<std::string>& dependencyFiles) {
    // The checksum and the hash are taken over the finished bundle bytes, the same ones that go to
    // disk, so Write must encode the bundle before it calls this.
    std::string text = "ManifestFileVersion: 1\n";
    text += "Bundle: " + BundleBuild::FileName(source.name) + "\n";
    text += "CRC: " + std::to_string(eng::res::Crc32(file)) + "\n";
    text += "Hash: " + eng::Md5::Of(file) + "\n";
    text += "Assets:\n";
    for (const auto& a : source.content.assets)
        text += "- " + a.name + " (" + std::string(eng::res::AssetKindName(a.kind)) + ")\n";
    text += "Templates:\n";
    for (const auto& t : source.content.templates)
        text += "- " + t + "\n";
    text += "Dependencies:\n";
    for (const auto& d : dependencyFiles)
        text += "- " + d + "\n";
    return text;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Dependencies of every level of one bundle, checking for cycles.
bool Closure(const std::string& key, const std::map<std::string, std::vector<std::string>>& deps,
             std::vector<std::string>& path, std::string* error) {
    // path holds the bundles from the starting point down to here, so meeting a key again means a
    // cycle. With a needing b and b needing a, the path is a, b when a comes up the second time.
    if (std::find(path.begin(), path.end(), key) != path.end())
        return Fail(error, "bundles depend on each other in a cycle through " + key);
    path.push_back(key);
    // at() needs an entry for every key. BuildAll provides for that by refusing dependencies that
    // name no source.
    for (const std::string& d : deps.at(key))
        if (!Closure(d, deps, path, error))
            return false;
    // Taken off again so that only the current branch counts. A bundle that two others share is
    // then reached twice without being taken for a cycle.
    path.pop_back();
    return true;
}

} // namespace

// Only "Xml" keeps its capital letter in the file name. Because of it BuildAll lowers file names
// once more before it compares them.
std::string BundleBuild::FileStem(std::string_view bundleName) {
    if (bundleName == "Xml")
        return "Xml";
    return eng::ToLower(bundleName);
}

std::optional<BundleSource> BundleBuild::ReadSource(const fs::path& folder, std::string* error) {
    if (!eng::Files::IsDirectory(folder)) {
        Fail(error, folder.string() + " is not a folder");
        return std::nullopt;
    }
    BundleSource source;
    // The folder's name is the default, and "name" in the configuration can replace it.
    source.name = folder.filename().string();
    nlohmann::json config = nlohmann::json::object();
    if (eng::Files::IsFile(folder / kConfigFile)) {
        std::string why;
        auto text = eng::Files::ReadText(folder / kConfigFile, &why, kMaxSourceFile);
        try {
            // Thrown so that a file that cannot be read is reported through the same catch as one
            // that does not parse, with its path in front.
            if (!text)
                throw std::runtime_error(why);
            config = nlohmann::json::parse(*text);
            source.name = config.value("name", source.name);
            source.content.templates = StringList(config, "templates");
            source.dependencies = StringList(config, "dependencies");
        } catch (const std::exception& e) {
            Fail(error, (folder / kConfigFile).string() + ": " + e.what());
            return std::nullopt;
        }
    }
    // Tested after the configuration has been read, since that may have changed the name. The name
    // becomes part of the output path.
    if (!DownloadData::IsSafeName(source.name)) {
        Fail(error, "bundle name \"" + source.name + "\" is not a plain file name");
        return std::nullopt;
    }
    source.content.name = source.name;
    for (const std::string& file : eng::Files::List(folder)) {
        if (file.starts_with(".") || file == kConfigFile)
            continue;
        fs::path path = folder / file;
        // A subfolder is an error and is not skipped, so its contents cannot be left out of the
        // bundle unnoticed.
        if (!eng::Files::IsFile(path)) {
            Fail(error, path.string() + ": a bundle source holds files only");
            return std::nullopt;
        }
        std::string ext = eng::ToLower(path.extension().string());
        std::string name = path.stem().string();
        std::string why;
        auto bytes = eng::Files::ReadAll(path, &why, kMaxSourceFile);
        if (!bytes) {
            Fail(error, why);
            return std::nullopt;
        }
        // Names are compared without extension and without regard to case, so Map.ppm and map.txt
        // in one folder clash.
        for (const auto& a : source.content.assets)
            if (eng::EqualsIgnoreCase(a.name, name)) {
                Fail(error, path.string() + ": asset name \"" + name + "\" is used twice");
                return std::nullopt;
            }
        eng::res::BundleEntry entry;
        entry.name = name;
        if (ext == ".ppm" || ext == ".pam") {
            // A reader that fails returns null and fills why. The entry then has no payload, but
            // the test below returns before it could be added.
            auto t = ext == ".ppm" ? ReadPpm(*bytes, name, &why) : ReadPam(*bytes, name, &why);
            entry.kind = eng::res::AssetKind::Texture;
            if (t)
                entry.payload = eng::res::BundleFile::EncodeTexture(*t);
        } else if (ext == ".atlas") {
            auto a = ReadAtlas(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name, &why);
            entry.kind = eng::res::AssetKind::Atlas;
            if (a)
                entry.payload = eng::res::BundleFile::EncodeAtlas(*a);
        } else if (ext == ".wav") {
            auto c = ReadWav(*bytes, name, &why);
            entry.kind = eng::res::AssetKind::Clip;
            if (c)
                entry.payload = eng::res::BundleFile::EncodeClip(*c);
        } else if (ext == ".txt" || ext == ".xml" || ext == ".json" || ext == ".bytes") {
            entry.kind = eng::res::AssetKind::Text;
            entry.payload = std::move(*bytes);
        } else {
            why = "unknown kind of asset file";
        }
        // The single exit for every kind of file. It relies on why being empty unless a step has
        // failed.
        if (!why.empty()) {
            Fail(error, path.string() + ": " + why);
            return std::nullopt;
        }
        source.content.assets.push_back(std::move(entry));
    }
    return source;
}

// Writes the bundle first and its manifest second, both from the same bytes. If the manifest
// fails, the call fails although the new bundle file is already in place.
std::optional<BuiltBundle> BundleBuild::Write(const BundleSource& source, const fs::path& outFolder,
                                              const std::vector<std::string>& dependencyFiles, std::string* error) {
    std::vector<uint8_t> bytes = eng::res::BundleFile::Write(source.content);
    BuiltBundle built{source.name, outFolder / FileName(source.name), {}};
    built.manifestFile = built.file;
    // Appends to the file name itself. The / operator would have made it an entry in a folder of
    // that name.
    built.manifestFile += ".manifest";
    if (!eng::Files::WriteAtomic(built.file, bytes, error) ||
        !eng::Files::WriteAtomic(built.manifestFile, ManifestText(source, bytes, dependencyFiles), error))
        return std::nullopt;
    return built;
}

std::optional<std::vector<BuiltBundle>> BundleBuild::BuildAll(const fs::path& sourceRoot, const fs::path& outFolder,
                                                              DownloadData::PlatformType platform, std::string* error) {
    using R = std::optional<std::vector<BuiltBundle>>;
    if (!eng::Files::IsDirectory(sourceRoot)) {
        Fail(error, sourceRoot.string() + " is not a folder");
        return std::nullopt;
    }
    std::string platformName(DownloadData::PlatformName(platform));
    std::vector<BundleSource> sources;
    std::map<std::string, size_t> byFile; // file name -> source
    for (const std::string& name : eng::Files::List(sourceRoot)) {
        if (name.starts_with(".") || !eng::Files::IsDirectory(sourceRoot / name))
            continue;
        auto source = ReadSource(sourceRoot / name, error);
        if (!source)
            return R{};
        // Names that differ only in case count as the same bundle, as their files would be one on
        // a file system that ignores case.
        std::string file = eng::ToLower(FileName(source->name));
        // The platform's name is reserved because a bundle of that name is written at the end of
        // the build.
        if (byFile.contains(file) || eng::EqualsIgnoreCase(source->name, platformName)) {
            Fail(error, "bundle name \"" + source->name + "\" is used twice (or is the platform's manifest)");
            return R{};
        }
        byFile[file] = sources.size();
        sources.push_back(std::move(*source));
    }

    eng::res::BundleManifest manifest;
    std::map<std::string, std::vector<std::string>> deps;
    // A second pass, made when all sources are known, so a bundle may depend on one that was read
    // after it.
    for (const BundleSource& s : sources) {
        std::vector<std::string> files;
        for (const std::string& d : s.dependencies) {
            std::string file = eng::ToLower(FileName(d));
            if (!DownloadData::IsSafeName(d) || !byFile.contains(file)) {
                Fail(error, "bundle " + s.name + " depends on \"" + d + "\", which is no bundle source");
                return R{};
            }
            files.push_back(file);
        }
        std::string self = eng::ToLower(FileName(s.name));
        deps[self] = files;
        manifest.Add(FileName(s.name), files);
    }
    // Starts once from every bundle, so a cycle is found wherever it lies. This has to pass before
    // the dependencies of all levels are asked for below.
    for (const auto& [file, list] : deps) {
        std::vector<std::string> path;
        if (!Closure(file, deps, path, error))
            return R{};
    }

    if (!eng::Files::MakeDirs(outFolder)) {
        Fail(error, "cannot create " + outFolder.string());
        return R{};
    }
    std::vector<BuiltBundle> built;
    // The names of all files this build writes. The clean-up at the end keeps these and removes
    // other bundle files.
    std::set<std::string> made;
    for (const BundleSource& s : sources) {
        // The text manifest lists the dependencies of every level, not just the direct ones the
        // source names.
        auto b = Write(s, outFolder, manifest.GetAllDependencies(FileName(s.name)), error);
        if (!b)
            return R{};
        made.insert(b->file.filename().string());
        made.insert(b->manifestFile.filename().string());
        built.push_back(std::move(*b));
    }
    // Carries the manifest of all bundles as its only asset. It is built after them, has no
    // dependencies and is not listed in that manifest itself.
    BundleSource platformBundle;
    platformBundle.name = platformName;
    platformBundle.content.name = platformName;
    platformBundle.content.assets.push_back({eng::res::AssetKind::Manifest, std::string(eng::res::kManifestAssetName),
                                             eng::res::BundleFile::EncodeManifest(manifest)});
    auto p = Write(platformBundle, outFolder, {}, error);
    if (!p)
        return R{};
    made.insert(p->file.filename().string());
    made.insert(p->manifestFile.filename().string());
    built.push_back(std::move(*p));

    // What an earlier build made and this one did not would otherwise be published again.
    std::string ext(DownloadData::PACKAGE);
    // Runs only after every write has succeeded. Files with neither the package extension nor that
    // extension plus ".manifest" are left alone.
    for (const std::string& name : eng::Files::List(outFolder))
        if ((EndsWith(name, ext) || EndsWith(name, ext + ".manifest")) && !made.contains(name))
            eng::Files::Remove(outFolder / name);
    return built;
}

} // namespace Devozaz
