#pragma once
// Bundle fetches that end at once, for tests that run the real bundle loader: a bundle put on the
// shelf loads, any other fails as a missing file would; a held name's fetch runs until the test
// ends it. Every fetch started is recorded by name.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/res/Bundle.h"
#include "engine/res/BundleFile.h"
#include "engine/util/Text.h"
#include "src/update/BundleFetch.h"
#include "src/update/DownloadData.h"

namespace Devozaz::testsupport {

class InstantBundles {
public:
    InstantBundles() {
        SetBundleFetchFactory([this](const std::string& address, int32_t, const eng::res::FetchCheck&) {
            std::string name = NameOf(address);
            fetched.push_back(name);
            auto state = std::make_shared<State>();
            if (auto it = shelf.find(name); it != shelf.end())
                state->bundle = eng::res::Bundle::Load(eng::res::BundleFile::Write(it->second));
            state->done = !held.contains(name);
            if (!state->done) running[name] = state;
            return std::unique_ptr<BundleFetch>(new Fetch(std::move(state)));
        });
    }
    ~InstantBundles() { SetBundleFetchFactory(nullptr); }
    InstantBundles(const InstantBundles&) = delete;
    InstantBundles& operator=(const InstantBundles&) = delete;

    void Put(eng::res::BundleContent content) {
        std::string key = eng::ToLower(content.name);
        shelf[key] = std::move(content);
    }
    // A bundle that provides the template named like it (a model).
    void PutModel(const std::string& name) { Put({name, {name}, {}}); }
    // Fetches of that name started from now on run until End(name).
    void Hold(const std::string& name) { held.insert(eng::ToLower(name)); }
    void End(const std::string& name) {
        held.erase(eng::ToLower(name));
        if (auto it = running.find(eng::ToLower(name)); it != running.end()) {
            it->second->done = true;
            running.erase(it);
        }
    }

    // The file name of an address, lower case, without the bundle extension.
    static std::string NameOf(const std::string& address) {
        std::string file = address.substr(address.find_last_of('/') + 1);
        if (eng::EndsWith(file, DownloadData::PACKAGE)) file.resize(file.size() - DownloadData::PACKAGE.size());
        return eng::ToLower(file);
    }

    std::vector<std::string> fetched;

private:
    struct State {
        bool done = false;
        std::shared_ptr<eng::res::Bundle> bundle;
    };
    class Fetch final : public BundleFetch {
    public:
        explicit Fetch(std::shared_ptr<State> s) : s(std::move(s)) {}
        bool IsDone() override { return s->done; }
        float Progress() override { return s->done && s->bundle ? 1.0f : 0.0f; }
        std::string Error() const override { return !s->done || s->bundle ? std::string() : "no such file"; }
        std::shared_ptr<eng::res::Bundle> Bundle() const override { return s->done ? s->bundle : nullptr; }

    private:
        std::shared_ptr<State> s;
    };

    std::map<std::string, eng::res::BundleContent> shelf;
    std::set<std::string> held;
    std::map<std::string, std::shared_ptr<State>> running;
};

} // namespace Devozaz::testsupport
