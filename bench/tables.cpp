// The table load, on two sets: the sample tables we ship (assets/tables) and a synthetic 20 MB set
// of 90 tables shaped like them (fixed seed), each packed like the real archive. The whole load
// (inflate, split, parse, intern, index) is compared, alternating in one process, with
// references that call the libraries directly: libdeflate's inflate into a buffer of the known
// size plus pugixml's bare in-place parse of every table, and zlib plus a bare expat pass (when
// expat is built in). Reported: median times and ratios (CPU time of the process, so the
// background inflate counts) with the range of the rounds' ratios, the largest table against its
// bare parse (several alternating passes of each a round, both warm: median and range), the
// store's heap bytes against the XML's size, the load run as the client runs it (one step a frame,
// paced at the client's frame rate and unpaced: its frames, its wall time from the first table
// step to the last, and its longest frame), and the teardown time.
//
// Goals: whole load within 2x of libdeflate+pugixml; the largest table within 2x of its bare
// parse; store heap at most the XML size; no frame of the load at 16 ms or more; the paced load
// no more frames than one a table and those its large tables' rows need.
#include "src/config/TableArchive.h"
#include "src/config/TableLoadPass.h"
#include "src/config/XmlManager.h"

#include "engine/core/Log.h"
#include "engine/util/Zlib.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <malloc.h>
#include <pugixml.hpp>
#if DEVOZAZ_HAVE_EXPAT
#include <expat.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace Devozaz;

struct TableSet {
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<uint8_t> archive;
    size_t xmlBytes = 0;
    size_t rawBytes = 0; // the inflated archive
    size_t largest = 0;  // index into entries
};

void Finish(TableSet& s) {
    s.xmlBytes = 0;
    s.rawBytes = 1;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        const auto& [name, text] = s.entries[i];
        s.xmlBytes += text.size();
        s.rawBytes += name.size() + text.size() + 2 * (1 + (text.size() >= 128) + (text.size() >= 16384) +
                                                         (text.size() >= 2097152));
        if (text.size() > s.entries[s.largest].second.size()) {
            s.largest = i;
        }
    }
    s.archive = TableArchive::Pack(s.entries, 6);
}

// Column kinds of the synthetic tables, in proportions like those of real game data.
enum class Col { Small, Level, Id, I18n, Decimal, PairList, AtList, Name };

std::string Cjk(std::mt19937& rng, int chars) {
    std::string s;
    for (int i = 0; i < chars; ++i) {
        uint32_t cp = 0x4E00 + rng() % 0x2000;
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Value(Col c, std::mt19937& rng) {
    switch (c) {
    case Col::Small: return std::to_string(rng() % 7);
    case Col::Level: return std::to_string(1 + rng() % 100);
    case Col::Id: return std::to_string(10000 + rng() % 3000);
    case Col::I18n: return "-" + std::to_string(50000 + rng() % 60000);
    case Col::Decimal: return std::to_string(rng() % 10) + "." + std::to_string(rng() % 100);
    case Col::PairList: {
        std::string s;
        for (int i = 0, n = 1 + rng() % 4; i < n; ++i) {
            s += (i ? "|" : "") + std::to_string(1 + rng() % 28) + "|" + std::to_string((rng() % 50) * 10);
        }
        return s;
    }
    case Col::AtList: {
        std::string s;
        int base = static_cast<int>(rng() % 500);
        for (int i = 0; i < 5; ++i) {
            s += (i ? "@" : "") + std::to_string(base * (i + 1));
        }
        return s;
    }
    case Col::Name: return "res_" + std::to_string(rng() % 2000);
    }
    return {};
}

std::string MakeTable(std::string_view kind, size_t targetBytes, std::mt19937& rng) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    if (kind == "language") {
        for (int id = -40000; xml.size() < targetBytes; --id) {
            std::string text = Cjk(rng, 4 + static_cast<int>(rng() % 40));
            if (rng() % 4 == 0) {
                text += "{0}";
            }
            xml += "  <language id=\"" + std::to_string(id) + "\" name=\"" + text + "\"/>\n";
        }
        return xml + "</root>\n";
    }
    static const Col kinds[] = {Col::Small, Col::Small, Col::Level, Col::Level, Col::Id,      Col::Id,
                                Col::I18n,  Col::Decimal, Col::PairList, Col::AtList, Col::Name, Col::Small};
    int columns = 8 + static_cast<int>(rng() % 22);
    std::vector<std::pair<std::string, Col>> schema;
    for (int i = 0; i < columns; ++i) {
        Col c = kinds[rng() % std::size(kinds)];
        schema.emplace_back("column" + std::to_string(i) + (c == Col::I18n ? "_i18n" : ""), c);
    }
    for (int id = 1; xml.size() < targetBytes; ++id) {
        xml += "  <" + std::string(kind) + " id=\"" + std::to_string(id) + "\"";
        for (const auto& [name, c] : schema) {
            // Optional columns: some rows leave a few out, as real tables do.
            if (c == Col::Decimal && rng() % 3 == 0) {
                continue;
            }
            xml += " " + name + "=\"" + Value(c, rng) + "\"";
        }
        xml += "/>\n";
    }
    return xml + "</root>\n";
}

const TableSet& Generated() {
    static TableSet set = [] {
        TableSet s;
        std::mt19937 rng(20240501);
        // A large language table, a few large tables, the rest small: about 20 MB in all.
        for (size_t i = 0; i < kXmlTypeNames.size(); ++i) {
            std::string_view name = kXmlTypeNames[i];
            size_t bytes = name == "language" ? (4u << 20) : (i % 17 == 3) ? (2u << 20) : 60000 + rng() % 60000;
            std::string entry = name == "language" ? "language_zh-hk" : std::string(name);
            s.entries.emplace_back(entry, MakeTable(name, bytes, rng));
        }
        Finish(s);
        return s;
    }();
    return set;
}

// The tables we ship, as the developer tool packs them.
const TableSet& Samples() {
    static TableSet set = [] {
        TableSet s;
        std::map<std::string, std::string> files;
        for (const auto& f : std::filesystem::directory_iterator(std::string(DEVOZAZ_SOURCE_DIR) + "/assets/tables")) {
            if (f.path().extension() == ".xml") {
                std::ifstream in(f.path(), std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                files[f.path().stem().string()] = text.str();
            }
        }
        for (auto& [name, text] : files) {
            s.entries.emplace_back(name, std::move(text));
        }
        Finish(s);
        return s;
    }();
    return set;
}

// ---- the three passes -------------------------------------------------------------------

// The passes are kept out of line so that a profiler can count each on its own
// (valgrind --tool=callgrind --toggle-collect='(anonymous namespace)::WholeLoad(*').
[[gnu::noinline]] void WholeLoad(const TableSet& s) {
    TableLoadPass pass("language_zh-hk");
    pass.OpenInBackground(s.archive);
    while (pass.Step()) {
    }
    if (!pass.Complete()) {
        std::fprintf(stderr, "load incomplete: %d %s\n", pass.StoredCount(), pass.Error().c_str());
        std::abort();
    }
}

// The load as the client's routine runs it: the file read and the inflate started in one frame,
// the inflate waited for in later ones (a small archive inflates with the read), then one table a
// frame, each step filling what its frame leaves free (a large table over as many frames as its
// rows need, its parse beside them). Paced, frames come at the client's rate (45 a second) and
// the time of each frame's share of the load is what a player would feel; unpaced, they follow
// each other at once, as with the client's --unpaced, which leaves the load's own time.
struct Frames {
    double cpu = 0;  // the frame thread's time: the load's own share of the frame
    double wall = 0; // with whatever else the machine ran meanwhile
};
double ThreadCpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
constexpr auto kFrame = std::chrono::microseconds(22222); // 45 frames a second
struct ClientLoad {
    Frames longest;
    int frames = 0;      // from the first table step to the last
    double tablesMs = 0; // wall time from the first table step to the end of the last
};
ClientLoad RunAsClient(const TableSet& s, bool paced) {
    using Clock = std::chrono::steady_clock;
    ClientLoad load;
    Clock::time_point began;
    auto frame = [&](auto work) {
        began = Clock::now();
        double c0 = ThreadCpuMs();
        bool more = work();
        load.longest.cpu = std::max(load.longest.cpu, ThreadCpuMs() - c0);
        load.longest.wall =
            std::max(load.longest.wall, std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        if (paced) {
            std::this_thread::sleep_until(began + kFrame);
        }
        return more;
    };
    TableLoadPass pass("language_zh-hk");
    bool more = true;
    Clock::time_point first;
    Clock::time_point last;
    auto step = [&] {
        if (load.frames++ == 0) {
            first = Clock::now();
        }
        more = pass.Step(nullptr, TableLoadPass::StepDeadline(began, kFrame));
        last = Clock::now();
        return more;
    };
    frame([&] {
        pass.OpenInBackground(std::vector<uint8_t>(s.archive.begin(), s.archive.end()));
        return pass.Ready() ? step() : true;
    });
    for (int f = 0; load.frames == 0 && f < XmlManager::MaxInflateFrames && !pass.Ready(); ++f) {
        frame([] { return true; });
    }
    while (more && frame(step)) {
    }
    load.tablesMs = std::chrono::duration<double, std::milli>(last - first).count();
    if (!pass.Complete()) {
        std::abort();
    }
    return load;
}

// Splits the inflated archive and hands each text to parse.
template <class Parse>
size_t ForEachText(std::span<uint8_t> raw, Parse parse) {
    size_t pos = 0;
    size_t n = 0;
    auto read = [&](std::span<char>& out) {
        uint64_t len = 0;
        for (int sh = 0;; sh += 7) {
            uint8_t b = raw[pos++];
            len |= uint64_t(b & 0x7F) << sh;
            if (!(b & 0x80)) {
                break;
            }
        }
        out = {reinterpret_cast<char*>(raw.data()) + pos, static_cast<size_t>(len)};
        pos += len;
    };
    for (;;) {
        std::span<char> name, text;
        read(name);
        if (name.empty()) {
            return n;
        }
        read(text);
        n += parse(text);
    }
}

// libdeflate and pugixml called directly, the output sized exactly: the least any load can do.
[[gnu::noinline]] size_t ReferencePugixml(const TableSet& s) {
    static libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::unique_ptr<uint8_t[]> raw = std::make_unique_for_overwrite<uint8_t[]>(s.rawBytes);
    size_t produced = 0;
    if (libdeflate_zlib_decompress(d, s.archive.data(), s.archive.size(), raw.get(), s.rawBytes, &produced) !=
        LIBDEFLATE_SUCCESS) {
        std::abort();
    }
    return ForEachText(std::span<uint8_t>(raw.get(), produced), [](std::span<char> text) {
        pugi::xml_document doc;
        doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        return static_cast<size_t>(doc.first_child() ? 1 : 0);
    });
}

#if DEVOZAZ_HAVE_EXPAT
size_t ReferenceExpat(const TableSet& s) {
    eng::InflateResult r = eng::Zlib::InflateStreaming(s.archive);
    return ForEachText(r.bytes.span(), [](std::span<char> text) {
        size_t elements = 0;
        XML_Parser p = XML_ParserCreate("UTF-8");
        XML_SetUserData(p, &elements);
        XML_SetStartElementHandler(p, [](void* user, const XML_Char*, const XML_Char**) {
            ++*static_cast<size_t*>(user);
        });
        XML_Parse(p, text.data(), static_cast<int>(text.size()), 1);
        XML_ParserFree(p);
        return elements;
    });
}
#endif


double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// CPU time of the process, every thread (page faults included): on a shared machine wall time
// mostly measures the neighbours, and the load's inflate runs on a thread of its own.
double CpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class F>
double Time(F f) {
    double t0 = CpuMs();
    f();
    return CpuMs() - t0;
}

// The largest table: the store's parse against pugixml's bare one. A table of a few tens of
// microseconds timed once a side is mostly noise, so each round runs both sides several times,
// alternating (ours, bare, bare, ours, ...) so that drift and the neighbours hit both alike, after
// an untimed pass of each so that both run warm (the text, the allocator, the code). Every pass
// parses a fresh copy of the text, ours into an emptied store (no texts of an earlier pass to
// find, no table to free); the thread's own CPU time is taken, the parse running on it alone.
[[gnu::noinline]] void ParseLargest(XmlType type, std::vector<char>& copy) { XmlManager::ParseXmlInPlace(type, copy); }
[[gnu::noinline]] void ParseLargestBare(std::vector<char>& copy) {
    pugi::xml_document doc;
    doc.load_buffer_inplace(copy.data(), copy.size(), pugi::parse_default, pugi::encoding_utf8);
    benchmark::DoNotOptimize(doc.first_child());
}
struct LargestTimes {
    std::vector<double> ours, bare; // every timed pass
    std::vector<double> ratio;      // per round, of the medians of its passes
};
void LargestTable(const TableSet& s, int passes, LargestTimes& out) {
    const auto& [name, xml] = s.entries[s.largest];
    XmlType type = name.find("language") != std::string::npos ? XmlType::language : *XmlTypeFromName(name);
    std::vector<char> copy;
    auto timed = [](auto f) {
        double t0 = ThreadCpuMs();
        f();
        return ThreadCpuMs() - t0;
    };
    auto ours = [&] {
        XmlManager::xmlData().Clear();
        copy.assign(xml.begin(), xml.end());
        return timed([&] { ParseLargest(type, copy); });
    };
    auto bare = [&] {
        copy.assign(xml.begin(), xml.end());
        return timed([&] { ParseLargestBare(copy); });
    };
    ours();
    bare();
    std::vector<double> o, b;
    for (int i = 0; i < passes; ++i) {
        if (i % 2 == 0) {
            o.push_back(ours());
            b.push_back(bare());
        } else {
            b.push_back(bare());
            o.push_back(ours());
        }
    }
    out.ours.insert(out.ours.end(), o.begin(), o.end());
    out.bare.insert(out.bare.end(), b.begin(), b.end());
    out.ratio.push_back(Median(o) / Median(b));
}

// ---- benchmarks -------------------------------------------------------------------------

// The comparison: the passes alternate round by round so that drift hits all alike.
void BM_TableLoadAgainstReferences(benchmark::State& state) {
    const TableSet& s = state.range(0) ? Generated() : Samples();
    eng::Log::SetConsole(false);
    const int rounds = state.range(0) ? 15 : 60;
    std::vector<double> load, pugi, expat, teardown;
    LargestTimes largest;
    size_t storeBytes = 0;
    size_t mallocBytes = 0;
    Frames longestFrame;
    std::vector<double> paced, unpaced;
    int pacedFrames = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            size_t before = mallinfo2().uordblks;
            load.push_back(Time([&] { WholeLoad(s); }));
            mallocBytes = mallinfo2().uordblks - before;
            storeBytes = XmlManager::xmlData().HeapBytes();
            teardown.push_back(Time([] { XmlManager::xmlData().Clear(); }));
            pugi.push_back(Time([&] { benchmark::DoNotOptimize(ReferencePugixml(s)); }));
#if DEVOZAZ_HAVE_EXPAT
            expat.push_back(Time([&] { benchmark::DoNotOptimize(ReferenceExpat(s)); }));
#endif
            LargestTable(s, state.range(0) ? 4 : 8, largest);
            XmlManager::xmlData().Clear();
        }
        for (int round = 0; round < 3; ++round) {
            ClientLoad p = RunAsClient(s, true);
            longestFrame.cpu = std::max(longestFrame.cpu, p.longest.cpu);
            longestFrame.wall = std::max(longestFrame.wall, p.longest.wall);
            paced.push_back(p.tablesMs);
            pacedFrames = std::max(pacedFrames, p.frames);
            XmlManager::xmlData().Clear();
            unpaced.push_back(RunAsClient(s, false).tablesMs);
            XmlManager::xmlData().Clear();
        }
    }
    double l = Median(load);
    double p = Median(pugi);
    state.SetLabel(std::string(state.range(0) ? "generated set" : "sample tables") + ", largest " +
                   s.entries[s.largest].first);
    state.counters["xml_MB"] = double(s.xmlBytes) / (1 << 20);
    state.counters["archive_MB"] = double(s.archive.size()) / (1 << 20);
    state.counters["load_ms"] = l;
    state.counters["ref_libdeflate_pugixml_ms"] = p;
    state.counters["ratio_load_vs_pugixml"] = l / p;
    std::vector<double> roundRatios;
    for (size_t i = 0; i < load.size(); ++i) {
        roundRatios.push_back(load[i] / pugi[i]);
    }
    state.counters["ratio_load_min"] = *std::min_element(roundRatios.begin(), roundRatios.end());
    state.counters["ratio_load_max"] = *std::max_element(roundRatios.begin(), roundRatios.end());
#if DEVOZAZ_HAVE_EXPAT
    double e = Median(expat);
    state.counters["ref_zlib_expat_ms"] = e;
    state.counters["ratio_load_vs_expat"] = l / e;
#endif
    state.counters["largest_ms"] = Median(largest.ours);
    state.counters["largest_bare_ms"] = Median(largest.bare);
    state.counters["ratio_largest_vs_bare"] = Median(largest.ours) / Median(largest.bare);
    state.counters["ratio_largest_min"] = *std::min_element(largest.ratio.begin(), largest.ratio.end());
    state.counters["ratio_largest_max"] = *std::max_element(largest.ratio.begin(), largest.ratio.end());
    // One table a frame is the least a paced load takes: a frame period for every entry after
    // the first, and one for the end marker, read in the frame after the last table. What the
    // paced load takes beyond it is what its large tables add.
    const double floor = double(s.entries.size()) * std::chrono::duration<double, std::milli>(kFrame).count();
    state.counters["paced_frames"] = pacedFrames;
    state.counters["paced_tables_ms"] = Median(paced);
    state.counters["ratio_paced_vs_pugixml"] = Median(paced) / p;
    state.counters["one_table_a_frame_ms"] = floor;
    state.counters["ratio_paced_beyond_one_a_frame_vs_pugixml"] = std::max(0.0, Median(paced) - floor) / p;
    state.counters["unpaced_tables_ms"] = Median(unpaced);
    state.counters["ratio_unpaced_vs_pugixml"] = Median(unpaced) / p;
    state.counters["longest_frame_ms"] = longestFrame.cpu;
    state.counters["longest_frame_wall_ms"] = longestFrame.wall;
    state.counters["teardown_ms"] = Median(teardown);
    state.counters["store_heap_MB"] = double(storeBytes) / (1 << 20);
    state.counters["store_malloc_MB"] = double(mallocBytes) / (1 << 20);
    state.counters["store_vs_xml"] = double(storeBytes) / double(s.xmlBytes);
}
BENCHMARK(BM_TableLoadAgainstReferences)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WholeLoad(benchmark::State& state) {
    const TableSet& s = Generated();
    eng::Log::SetConsole(false);
    for (auto _ : state) {
        WholeLoad(s);
        state.PauseTiming();
        XmlManager::xmlData().Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.xmlBytes));
}
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond);

void BM_ReferenceLibdeflatePugixml(benchmark::State& state) {
    const TableSet& s = Generated();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReferencePugixml(s));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.xmlBytes));
}
BENCHMARK(BM_ReferenceLibdeflatePugixml)->Unit(benchmark::kMillisecond);

#if DEVOZAZ_HAVE_EXPAT
void BM_ReferenceZlibExpat(benchmark::State& state) {
    const TableSet& s = Generated();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReferenceExpat(s));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.xmlBytes));
}
BENCHMARK(BM_ReferenceZlibExpat)->Unit(benchmark::kMillisecond);
#endif

// One frame's work at worst: parsing the largest table.
void BM_LargestTable(benchmark::State& state) {
    const TableSet& s = Generated();
    eng::Log::SetConsole(false);
    const auto& [name, xml] = s.entries[s.largest];
    XmlType type = name.find("language") != std::string::npos ? XmlType::language : *XmlTypeFromName(name);
    std::vector<char> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy.assign(xml.begin(), xml.end());
        state.ResumeTiming();
        XmlManager::ParseXmlInPlace(type, copy);
    }
    state.SetLabel(name + ", " + std::to_string(xml.size() >> 10) + " KB");
    XmlManager::xmlData().Clear();
}
BENCHMARK(BM_LargestTable)->Unit(benchmark::kMillisecond);

// Its bare parse, the same way: with BM_LargestTable, what a profiler compares
// (--toggle-collect='Devozaz::XmlManager::ParseXmlInPlace(*' and '(anonymous namespace)::ParseLargestBare(*').
void BM_LargestTableBare(benchmark::State& state) {
    const TableSet& s = Generated();
    const auto& [name, xml] = s.entries[s.largest];
    std::vector<char> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy.assign(xml.begin(), xml.end());
        state.ResumeTiming();
        ParseLargestBare(copy);
    }
    state.SetLabel(name + ", " + std::to_string(xml.size() >> 10) + " KB");
}
BENCHMARK(BM_LargestTableBare)->Unit(benchmark::kMillisecond);

void BM_Teardown(benchmark::State& state) {
    const TableSet& s = Generated();
    eng::Log::SetConsole(false);
    for (auto _ : state) {
        state.PauseTiming();
        WholeLoad(s);
        state.ResumeTiming();
        XmlManager::xmlData().DropAllExcept(XmlType::language);
        state.PauseTiming();
        XmlManager::xmlData().Clear();
        state.ResumeTiming();
    }
}
// Fixed iterations: the timed part is tiny next to the load each iteration needs first.
BENCHMARK(BM_Teardown)->Iterations(20)->Unit(benchmark::kMicrosecond);

} // namespace
