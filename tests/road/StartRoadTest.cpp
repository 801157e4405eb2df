// The start of the road as the programs run it, where it goes wrong: a table load that cannot
// finish, a directory that refuses, addresses that are no web addresses, an application update the
// SDK asks for, and a package that names no SDK server. What the player sees is read from the
// widget trees the client dumps on its way (script step dump-tree), what it did from its log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

// A text id where a text should be: a language lookup that found nothing shows its number.
bool IsTextId(const std::string& text) {
    const size_t digits = text.starts_with('-') ? text.size() - 1 : text.size();
    return digits >= 4 && text.find_first_not_of("0123456789", text.size() - digits) == std::string::npos;
}

// The labels under root that show a text id.
std::vector<std::string> TextIds(const std::string& dump, const std::string& root) {
    std::vector<std::string> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> d = FieldsOfLine(line);
        const std::string text = d.size() > 3 ? d[3] : std::string();
        if (d.size() > 2 && d[2] == "Label" && d[0].rfind(root, 0) == 0 && IsTextId(text)) out.push_back(d[0] + " = " + text);
    }
    return out;
}

// A text of the package's language table (the sample's language 3).
std::string LanguageText(int id) {
    const std::string table = ReadFile(Source("assets/tables/language_zh-hk.xml"));
    const std::string row = "<language id=\"" + std::to_string(id) + "\" name=\"";
    const size_t at = table.find(row);
    EXPECT_NE(at, std::string::npos) << id << " is not in the sample language table";
    if (at == std::string::npos) return {};
    const size_t start = at + row.size();
    return table.substr(start, table.find('"', start) - start);
}

constexpr const char* kPanel = "UI Root/Camera/LogoPanel";

class StartRoadTest : public ProgramRoadTest {
protected:
    // Runs the client with a script (its lines) and extra options on a fresh data folder.
    int Run(const std::vector<std::string>& lines, std::vector<std::string> options, std::chrono::seconds limit = 120s) {
        fs::remove_all(work / "data");
        std::ofstream script(work / "start.txt");
        for (const std::string& l : lines) script << l << "\n";
        script.close();
        options.insert(options.end(), {"--script", (work / "start.txt").string()});
        StartClient(options, "client.err");
        return client->Wait(limit);
    }
    std::string Log() const { return ReadFile(work / "client.err"); }
    std::string Dump(const std::string& name) const { return "dump-tree " + (work / name).string(); }
};

// ---- a table load that cannot finish ------------------------------------------------------------

struct TableFailure {
    const char* title;
    json fault; // on the archive of table version 1
    int text;   // what the box says
    const char* logged; // what the client's log says of it
};

void PrintTo(const TableFailure& c, std::ostream* os) { *os << c.title; }

class TableLoadFailureTest : public StartRoadTest, public ::testing::WithParamInterface<TableFailure> {};

TEST_P(TableLoadFailureTest, TheBoxOffersToTryAgainAndTryingAgainReachesMain) {
    const TableFailure& c = GetParam();
    // An archive of the sample tables without one of them, for the fault that serves it.
    fs::create_directories(work / "short");
    for (const auto& e : fs::directory_iterator(Source("assets/tables")))
        if (e.path().filename() != "heroShopTemplate.xml") fs::copy_file(e.path(), work / "short" / e.path().filename());
    ASSERT_EQ(RunProgram(Binary("apps/devozaz-tools"),
                         {"tables", "pack", (work / "short").string(), (work / "resources" / "XML" / "short.zip").string()},
                         work / "pack.err"),
              0);
    json scenario = roadScenario;
    json fault = c.fault;
    fault["path"] = "XML/1.zip";
    scenario["resources"]["faults"] = json::array({fault});
    ASSERT_NO_FATAL_FAILURE(StartSandbox(scenario));

    const int code = Run({"wait-window QvAccountManager/Root/Login/GuestBtn", "click QvAccountManager/Root/Login/GuestBtn",
                          "wait-window LoginPanel/Enter", "click LoginPanel/Enter/ButtonEnter",
                          std::string("wait-window ") + kPanel + "/ErrorBox/Retry", Dump("failure.txt"),
                          // Long enough for a server that went away to come back.
                          "frames 300", Dump("before-retry.txt"), std::string("click \"") + kPanel + "/ErrorBox/Retry\"",
                          "wait-window RoleListPanel/Creat/RootButtonRandom",
                          "click RoleListPanel/Creat/RootButtonRandom/ButtonRandom",
                          "wait-window RoleListPanel/Creat/RootButtonCreat", "frames 30",
                          "click RoleListPanel/Creat/RootButtonCreat/ButtonCreat", "wait-state Battle",
                          "wait-window BattleTalkPanel", "frames 30", "click BattleTalkPanel", "wait-state Main"},
                         {"--frames", "9000", "--until", "Main"}, 200s);
    EXPECT_EQ(code, 0) << "Main reached after trying again\n" << Log();
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();

    for (const char* dump : {"failure.txt", "before-retry.txt"}) {
        SCOPED_TRACE(dump);
        const std::string tree = Tree(dump);
        ASSERT_FALSE(tree.empty());
        EXPECT_TRUE(ActiveInHierarchy(tree, std::string(kPanel) + "/ErrorBox"));
        EXPECT_EQ(Text(tree, std::string(kPanel) + "/ErrorBox/Label"), LanguageText(c.text));
        EXPECT_EQ(Text(tree, std::string(kPanel) + "/ErrorBox/Retry/Label"), LanguageText(-40874));
        // No stage display stays behind the box ("parsing tables 98.89 %").
        EXPECT_EQ(Text(tree, std::string(kPanel) + "/About"), "");
        EXPECT_EQ(Text(tree, std::string(kPanel) + "/Update/Percent"), "");
        EXPECT_EQ(TextIds(tree, kPanel), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoadFailureTest,
    ::testing::Values(TableFailure{"OneTableMissing", {{"kind", "serve"}, {"file", "XML/short.zip"}, {"times", 1}}, -40873,
                                   "表格数量不一致"},
                      TableFailure{"ABrokenArchive", {{"kind", "serve"}, {"hex", "789c0102030405"}, {"times", 1}}, -40873,
                                   "compressed stream"},
                      TableFailure{"ThreeFailedDownloads", {{"kind", "status"}, {"status", 500}, {"times", 3}}, -40872,
                                   "HTTP status 500"},
                      TableFailure{"TheServerGone", {{"kind", "gone"}, {"goneMs", 8000}, {"times", 1}}, -40872,
                                   "Couldn't connect"}),
    [](const ::testing::TestParamInfo<TableFailure>& info) { return std::string(info.param.title); });

// ---- the start screen's texts -------------------------------------------------------------------

TEST_F(StartRoadTest, TheStartScreenNeverShowsATextIdWhileTheDirectoryRefuses) {
    json scenario = roadScenario;
    scenario["directory"] = {{"status", 500}};
    ASSERT_NO_FATAL_FAILURE(StartSandbox(scenario));
    std::vector<std::string> lines;
    // From the first frames of the start scene to the stop after the last refused attempt.
    const int waits[] = {0, 1, 1, 2, 5, 20, 60, 200, 400, 400};
    for (size_t i = 0; i < std::size(waits); ++i) {
        if (i == 2) lines.push_back(std::string("wait-window ") + kPanel);
        if (waits[i] > 0) lines.push_back("frames " + std::to_string(waits[i]));
        lines.push_back(Dump("tree-" + std::to_string(i) + ".txt"));
    }
    EXPECT_EQ(Run(lines, {"--frames", "3000"}), 0) << Log();
    for (size_t i = 0; i < std::size(waits); ++i) {
        SCOPED_TRACE("tree " + std::to_string(i));
        const std::string tree = Tree("tree-" + std::to_string(i) + ".txt");
        ASSERT_FALSE(tree.empty());
        EXPECT_EQ(TextIds(tree, kPanel), std::vector<std::string>{});
    }
    // The last shows why the start stopped, in the package's language.
    EXPECT_NE(Log().find("start-up stopped"), std::string::npos) << Log();
    const std::string last = Tree("tree-" + std::to_string(std::size(waits) - 1) + ".txt");
    EXPECT_EQ(Text(last, std::string(kPanel) + "/About"), LanguageText(-20144));
}

TEST_F(StartRoadTest, AddressesThatAreNoWebAddressesAreRefusedAndAskedAgain) {
    struct Case {
        const char* title;
        const char* section;
        json reply;
    };
    const Case cases[] = {
        {"a directory naming an ftp server", "directory", {{"url", "ftp://login.example/qoro"}}},
        {"a version reply naming a file", "version", {{"url", "file:///etc/"}, {"table_version_id", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        json scenario = roadScenario;
        scenario[c.section] = c.reply;
        ASSERT_NO_FATAL_FAILURE(StartSandbox(scenario));
        // At least two attempts: the second comes 3 seconds after the first was refused.
        EXPECT_EQ(Run({}, {"--frames", "420", "--until", "Login"}), 1) << Log();
        const std::string log = Log();
        size_t refused = 0;
        for (size_t at = log.find("is not an http or https address"); at != std::string::npos;
             at = log.find("is not an http or https address", at + 1))
            ++refused;
        EXPECT_GE(refused, 2u) << log;
    }
}

// ---- the account SDK at the start ---------------------------------------------------------------

TEST_F(StartRoadTest, AnUpdateTheSdkAsksForOpensItsAddressAndAForcedOneKeepsTheGateShut) {
    struct Case {
        const char* title;
        const char* force;
        bool close; // the player closes the box
        int code;   // the run's end: 0 in the login scene, 1 never there
    };
    const Case cases[] = {{"forced", "1", false, 1}, {"optional, closed", "0", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        json scenario = roadScenario;
        scenario["sdk"]["Init.php"] = {{"errCode", 0},
                                       {"appFlyer", {{"tAppFlyerKey", ""}, {"tAppFlyerId", ""}}},
                                       {"bugReportUrl", ""},
                                       {"tUpdateUrl", "https://store.example/devozaz"},
                                       {"tIsForceUpdate", c.force},
                                       {"tIsNeedUpdate", "1"},
                                       {"tUpdateTitle", "Update"},
                                       {"tUpdateDesc", "A new version"}};
        ASSERT_NO_FATAL_FAILURE(StartSandbox(scenario));
        std::vector<std::string> lines{std::string("wait-window ") + kPanel + "/NeedDown/Go",
                                       std::string("click \"") + kPanel + "/NeedDown/Go\"", "frames 240",
                                       Dump("prompt.txt")};
        if (c.close) lines.push_back(std::string("click \"") + kPanel + "/NeedDown/Close\"");
        EXPECT_EQ(Run(lines, {"--frames", "1200", "--until", "Login"}), c.code) << Log();
        EXPECT_NE(Log().find("address kept: https://store.example/devozaz"), std::string::npos) << Log();
        const std::string tree = Tree("prompt.txt");
        EXPECT_TRUE(ActiveInHierarchy(tree, std::string(kPanel) + "/NeedDown")) << "the box stays after the button";
        EXPECT_EQ(Active(tree, std::string(kPanel) + "/NeedDown/Close"), std::string(c.force) == "0" ? "1" : "0");
        EXPECT_EQ(Text(tree, std::string(kPanel) + "/NeedDown/Scroll/Label"), "A new version");
    }
}

TEST_F(StartRoadTest, APackageThatNamesNoSdkServerSaysTheSdkIsOffline) {
    // The package as shipped: its sdkConfig.json leaves the SDK server to the build, which names none.
    fs::copy_file(Source("assets/sdkConfig.json"), work / "package" / "sdkConfig.json", fs::copy_options::overwrite_existing);
    EXPECT_EQ(Run({"frames 600", Dump("offline.txt")}, {"--frames", "700", "--until", "Login"}), 1) << Log();
    EXPECT_NE(Log().find("the account SDK is offline"), std::string::npos) << Log();
    const std::string tree = Tree("offline.txt");
    EXPECT_TRUE(ActiveInHierarchy(tree, std::string(kPanel) + "/ErrorBox"));
    EXPECT_EQ(Text(tree, std::string(kPanel) + "/ErrorBox/Label"), LanguageText(-40879));
    EXPECT_EQ(Active(tree, std::string(kPanel) + "/ErrorBox/Retry"), "0");
    EXPECT_EQ(TextIds(tree, kPanel), std::vector<std::string>{});
}

} // namespace
