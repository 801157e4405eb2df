// The sandbox's HTTP servers of the start-up road, as the client sees them: the directory names
// the version server, the version server names the resource server and its newest version, the
// resource server serves its tree and nothing outside it, and scenario faults hit as told.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "tools/sandbox/Sandbox.h"

namespace {

namespace fs = std::filesystem;

// A test's sandbox is a local of the test body, so it is destroyed before TearDown deletes the
// tree it serves. Every test builds the tree anew, so files added by one test never reach the
// next.
class SandboxHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests of one process share the path in turn, which is why it is wiped before it is
        // filled.
        dir = fs::temp_directory_path() / ("devozaz_sandbox_http_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "tree" / "1900000" / "Android");
        fs::create_directories(dir / "tree" / "1900003" / "Android");
        std::ofstream(dir / "tree" / "1900000" / "Android" / "Version") << "a,3,1900000,0";
        // The list of 1900003 is present but empty, and EachServerNamesTheNext still expects this
        // folder to be announced, as 1.9.3.
        std::ofstream(dir / "tree" / "1900003" / "Android" / "Version") << "";
        std::ofstream(dir / "tree" / "1900000" / "Android" / "a.bundle") << "abcdefgh";
        // Lies one level above the served tree, so a path that climbs out of the tree would find a
        // real file here.
        std::ofstream(dir / "secret.txt") << "outside";
    }
    void TearDown() override { fs::remove_all(dir); }

    // EXPECT_TRUE is used because the ASSERT macros need a void function; a failed start is
    // therefore reported with its error and the box is returned all the same. The caller owns the
    // box and must keep it while it uses its servers.
    std::unique_ptr<sandbox::Sandbox> Start(const std::string& scenario) {
        sandbox::SandboxOptions o;
        o.scenario = sandbox::Scenario::FromJson(nlohmann::json::parse(scenario));
        o.resourcesDir = (dir / "tree").string();
        auto box = std::make_unique<sandbox::Sandbox>(std::move(o));
        std::string error;
        EXPECT_TRUE(box->Start(&error)) << error;
        return box;
    }
    // Reads the port when called, so the sandbox must have been started first.
    static httplib::Client Client(sandbox::HttpService& s) { return httplib::Client("127.0.0.1", s.Port()); }

    fs::path dir;
};

TEST_F(SandboxHttpTest, EachServerNamesTheNext) {
    // With an empty scenario the version answer comes from the folders of the tree;
    // FaultsHitAsManyRequestsAsTold covers a version set by the scenario.
    auto box = Start("{}");
    auto directory = Client(box->Directory());
    auto reply = directory.Get("/qoro/plat/platSelfControl/GetLoginServer.php?ForceLoginServerEnum=1&platEnum=1&MyRunTime=2&versionCode=0");
    ASSERT_TRUE(reply);
    // The whole object is compared, so an extra field in the reply fails as well as a wrong
    // address.
    EXPECT_EQ(nlohmann::json::parse(reply->body), (nlohmann::json{{"url", box->Version().BaseUrl()}}));
    EXPECT_EQ(box->Directory().Requests().at(0).params.at("MyRunTime"), "2");

    auto version = Client(box->Version());
    // httplib sends Params as a form body, and the server's request log must show them under
    // params just as it does the directory's query string.
    auto answer = version.Post("/nextVersionNew", httplib::Params{{"type", "1"}, {"version", "1.9.0"}, {"packageName", "p"}});
    ASSERT_TRUE(answer);
    nlohmann::json v = nlohmann::json::parse(answer->body);
    EXPECT_EQ(v["version"], "1.9.3") << "the newest folder with a full list";
    EXPECT_EQ(v["url"], box->Resources().RootUrl());
    EXPECT_EQ(box->Version().Requests().at(0).params.at("version"), "1.9.0");
    nlohmann::json ready = box->ReadyJson();
    for (const char* name : {"directory", "version", "resources"}) EXPECT_TRUE(ready.contains(name)) << name;
}

TEST_F(SandboxHttpTest, TheResourceServerServesOnlyItsTree) {
    auto box = Start("{}");
    auto res = Client(box->Resources());
    auto ok = res.Get("/1900000/Android/a.bundle");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "abcdefgh");
    auto doubled = res.Get("//1900000/Android/a.bundle");
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->status, 200) << "a root joined with \"/...\" names the same file";
    // From the tree's root the first three paths lead to secret.txt, which exists, so their 404
    // can't come from an absent file. The second goes down one folder and up two; the third has
    // its dots percent-encoded, which a check made before decoding would miss. The last is an
    // ordinary missing file and gets the same status.
    for (const char* path : {"/../secret.txt", "/1900000/../../secret.txt", "/%2e%2e/secret.txt", "/missing"}) {
        auto refused = res.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
    }
}

// An update asks for hundreds of files in a row: they all come over the connection it opened.
TEST_F(SandboxHttpTest, TheResourceServerKeepsOneConnectionForAWholeUpdate) {
    auto box = Start("{}");
    // libcurl keeps open connections with the easy handle, so all requests must go through this
    // one; a new handle for each would connect 200 times whatever the server did.
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    std::string body;
    // The plus sign turns the lambda into a plain function pointer, which the variadic
    // curl_easy_setopt needs. Returning any number other than the bytes received would make curl
    // abort the transfer.
    auto keep = +[](char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    };
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // The path is joined without a slash, so RootUrl must end with one.
    const std::string url = box->Resources().RootUrl() + "1900000/Android/a.bundle";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    long connects = 0;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(curl_easy_perform(curl), CURLE_OK) << "request " << i;
        long opened = 0;
        // curl counts the new connections of the last transfer only, so they are summed: 1 for the
        // first request and 0 for each of the other 199 give 1.
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &opened);
        connects += opened;
    }
    curl_easy_cleanup(curl);
    // The bodies are appended to one string: 200 times the 8 bytes of a.bundle are 1600.
    EXPECT_EQ(body.size(), 200u * 8u);
    EXPECT_EQ(connects, 1);
}

TEST_F(SandboxHttpTest, FaultsHitAsManyRequestsAsTold) {
    // The fault is used up by the first two requests for a.bundle, so the third gets the file. The
    // version section replaces what the tree would give, 1.9.3.
    auto box = Start(R"({"resources": {"faults": [{"path": "a.bundle", "kind": "status", "status": 503, "times": 2}]},
                         "version": {"version": "2.0.0", "table_version_id": 12}})");
    auto res = Client(box->Resources());
    EXPECT_EQ(res.Get("/1900000/Android/a.bundle")->status, 503);
    EXPECT_EQ(res.Get("/1900000/Android/a.bundle")->status, 503);
    EXPECT_EQ(res.Get("/1900000/Android/a.bundle")->status, 200);
    nlohmann::json v = nlohmann::json::parse(Client(box->Version()).Post("/nextVersionNew", "", "text/plain")->body);
    EXPECT_EQ(v["version"], "2.0.0");
    EXPECT_EQ(v["table_version_id"], 12);

    // A dropped transfer ends short of its announced length.
    sandbox::ResourceFault drop;
    drop.path = "a.bundle";
    drop.afterBytes = 3;
    // Added while the sandbox runs, after the scenario's own fault is spent. The kind is left at
    // its default, which the outcome checked below shows to be a drop, here after 3 of the 8
    // bytes.
    box->Resources().AddFault(drop);
    auto cut = res.Get("/1900000/Android/a.bundle");
    // The client may report the cut as an error without a reply or hand over a short body; both
    // count, and the server's log then tells that the fault was the cause.
    EXPECT_TRUE(!cut || cut->body.size() < 8u);
    EXPECT_EQ(box->Resources().Requests().back().outcome, "dropped");
}

TEST_F(SandboxHttpTest, AServeFaultAnswersAnotherBodyAndAGoneServerRefusesThenComesBack) {
    std::ofstream(dir / "tree" / "1900000" / "Android" / "b.bundle") << "other";
    // Three faults on one path are taken in the order listed, one request each: the other file,
    // the two hex bytes, the disappearance. The request after the server's return gets the real
    // file.
    auto box = Start(R"({"resources": {"faults": [
        {"path": "a.bundle", "kind": "serve", "file": "1900000/Android/b.bundle", "times": 1},
        {"path": "a.bundle", "kind": "serve", "hex": "00ff", "times": 1},
        {"path": "a.bundle", "kind": "gone", "goneMs": 2000, "times": 1}]}})");
    auto res = Client(box->Resources());
    EXPECT_EQ(res.Get("/1900000/Android/a.bundle")->body, "other");
    // The length is given because the first byte is zero; without it the expected string would end
    // there and be empty.
    EXPECT_EQ(res.Get("/1900000/Android/a.bundle")->body, std::string("\x00\xff", 2));
    EXPECT_EQ(box->Resources().Requests().back().outcome, "substituted");
    auto cut = res.Get("/1900000/Android/a.bundle");
    EXPECT_TRUE(!cut || cut->body.empty());
    // While gone nothing listens on its port; then it serves again on the same one. The absence is
    // long enough that a loaded machine still tries its port in it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The server may go down slightly after the cut reply, so wait for it first. Both loops share
    // one deadline, so a server that never leaves or never returns fails the test instead of
    // hanging it.
    while (!box->Resources().Gone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool refused = false;
    while (box->Resources().Gone() && std::chrono::steady_clock::now() < until) {
        // A new client each round has to open a connection, which shows whether anything listens
        // on the port.
        httplib::Client fresh("127.0.0.1", box->Resources().Port());
        if (!fresh.Get("/1900000/Android/a.bundle")) refused = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(refused);
    httplib::Client back("127.0.0.1", box->Resources().Port());
    auto again = back.Get("/1900000/Android/a.bundle");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, "abcdefgh");
}

TEST_F(SandboxHttpTest, AMalformedFaultIsRefusedWhereItStands) {
    // One defect each: no path, an unknown kind, faults that are not a list, a serve fault with
    // neither file nor hex, and hex digits that are none.
    for (const char* scenario : {R"({"resources": {"faults": [{"kind": "drop"}]}})",
                                 R"({"resources": {"faults": [{"path": "a", "kind": "melt"}]}})",
                                 R"({"resources": {"faults": {"path": "a"}}})",
                                 R"({"resources": {"faults": [{"path": "a", "kind": "serve"}]}})",
                                 R"({"resources": {"faults": [{"path": "a", "kind": "serve", "hex": "zz"}]}})"}) {
        sandbox::SandboxOptions o;
        // Stands outside EXPECT_THROW, so reading the scenario must succeed and the refusal must
        // come from the Sandbox constructor, before any Start.
        o.scenario = sandbox::Scenario::FromJson(nlohmann::json::parse(scenario));
        EXPECT_THROW(sandbox::Sandbox box(std::move(o)), std::runtime_error) << scenario;
    }
}

} // namespace
