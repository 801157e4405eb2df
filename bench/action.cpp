// The action strings of 5,000 skill rows (four forms of the sample table's scripts, in turn), read into a
// skill's presentation and composed again by the one codec; beside it, a bare split of the same
// strings at their separators, which gives the codec's cost over walking the text (the ratio of
// the two times).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "src/battle/ActionCodec.h"
#include "src/battle/SkillData.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"

namespace {

using namespace Devozaz;

constexpr size_t kRows = 5000;

const std::vector<std::string>& Actions() {
    static const std::vector<std::string> all = [] {
        const char* forms[] = {
            "Effect_big01|4|3|0.2|0.4|1|Effect_big01b|4|0.3@3|0.2#0.2#0.3||Effect_bigarea01@Effect_bighit01|0.6|1|1@"
            "6#0#1.2#5#0.5#0.2@1#1#0#0.8#0.6#1#3#0.8#0.4#0.5#2#5#0#1#0.5@big01|0|bighit01|0.3|bigend01|0.8",
            "Effect_big02|4|0|0.5@0||Effect_bigheal02|0.8@Effect_heal02|0.5|0|2@3#0#0.6@1#7#0#0.5#0.5@big02|0|heal02|0.2||0",
            "E1|2|1|0.2|0.3|1|E2|3|0.5@2|0.1#0.2||E3@E4#E5|1|1|1@1#0#0.3@1#2#0#0.5#0.5@A1|0||0||0",
            "|0|0|0@0|||0@|0@@@",
        };
        std::vector<std::string> out;
        for (size_t i = 0; i < kRows; ++i) {
            out.emplace_back(forms[i % 4]);
        }
        return out;
    }();
    return all;
}

SkillData& Scratch() {
    static SkillData* sd = [] {
        XmlManager::ParseXml(XmlType::skillTemplate, "<root><skillTemplate id=\"1\" icon=\"s1\"/></root>");
        return new SkillData(1, 1);
    }();
    return *sd;
}

void BM_ReadAndCompose(benchmark::State& state) {
    const std::vector<std::string>& actions = Actions();
    SkillData& sd = Scratch();
    for (auto _ : state) {
        size_t chars = 0;
        for (const std::string& a : actions) {
            ActionCodec::Read(a, sd);
            chars += ActionCodec::Compose(sd).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(actions.size()));
}
BENCHMARK(BM_ReadAndCompose)->Unit(benchmark::kMillisecond);

// The floor: every field found at its separator, nothing converted or built.
void BM_BareSplit(benchmark::State& state) {
    const std::vector<std::string>& actions = Actions();
    for (auto _ : state) {
        size_t fields = 0;
        for (const std::string& a : actions) {
            std::string_view rest = a;
            for (size_t at = rest.find_first_of("@|#"); at != std::string_view::npos; at = rest.find_first_of("@|#")) {
                benchmark::DoNotOptimize(rest.substr(0, at));
                rest.remove_prefix(at + 1);
                ++fields;
            }
        }
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(actions.size()));
}
BENCHMARK(BM_BareSplit)->Unit(benchmark::kMillisecond);

} // namespace
