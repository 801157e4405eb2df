#pragma once
// A folder of its own per test with a copy of the sample tables (so a case may add rows), and the
// headless battle program run with its arguments, keeping what it printed as an error.
#include <gtest/gtest.h>

#include "src/devtools/BattleRunCommand.h"
#include "tests/support/ResetClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Devozaz::test {

class BattleToolTest : public ::testing::Test {
protected:
    using path = std::filesystem::path;

    void SetUp() override {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("battle-tool-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "tables");
        for (const auto& e : fs::directory_iterator(path(DEVOZAZ_SOURCE_DIR) / "assets/tables"))
            fs::copy_file(e.path(), dir / "tables" / e.path().filename());
    }
    void TearDown() override {
        testsupport::ResetClient();
        std::filesystem::remove_all(dir);
    }

    static std::string Read(const path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // The program with args; what it wrote to its error stream is left in errText.
    int Command(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int rc = BattleRunCommand(args, out, err);
        errText = err.str();
        return rc;
    }
    nlohmann::json Trace() const { return nlohmann::json::parse(Read(dir / "trace.json")); }

    path dir;
    std::string errText;
};

} // namespace Devozaz::test
