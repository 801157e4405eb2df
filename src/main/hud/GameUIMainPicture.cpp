// The advert pictures shown after entering the main city.
#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {
// The day the pictures were turned off and for which player: two keys, so that no day and
// player pair can be mistaken for another.
constexpr const char* DayKey = "ShowPictureDay";
// Only one pair is stored, so a second player who turns the pictures off replaces the first one's
// choice.
constexpr const char* PlayerKey = "ShowPictureDayPlayer";
} // namespace

int32_t GameUIMain::PictureDay() {
    // The time is cut down to whole days before it is split into a calendar date. Year * 10000 +
    // month * 100 + day keeps the fields apart: month 3 and day 7 add 307. The result is never 0
    // for a real server date, which lets ClosePicture use 0 for "not turned off".
    const auto ymd = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(DevozazTools::ServerNow()));
    return static_cast<int32_t>(ymd.year()) * 10000 + static_cast<int32_t>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
}

void GameUIMain::ShowPicture() {
    GameUIMain* m = instance();
    PlayerData* p = NetData::playerData.get();
    if (!m || !p || m->isPicture) return;
    if (p->level < TableRead::ConstantInt(169, 1)) return;
    // Raised before the request is sent, so a second call made while the reply is on its way does
    // not ask again.
    m->isPicture = true;
    SendPackage(CM_ICON_INFO).Send(SM_ICON_INFO, eng::Handler(m, &GameUIMain::ShowPictureBack), true);
}

void GameUIMain::ShowPictureBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    // The whole list is read before any id is kept: a list cut short keeps nothing.
    rp->CheckCount(1, 1);
    const int32_t n = rp->CheckCount(rp->getByte(), 4);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < n; ++i) ids.push_back(rp->getInt());
    // Ids already held are not added twice, so a repeated reply does not show a picture twice. The
    // order received is the order of showing.
    for (int32_t id : ids)
        if (std::find(showPic.begin(), showPic.end(), id) == showPic.end()) showPic.push_back(id);
    EventShowCheck();
    PlayerData* p = NetData::playerData.get();
    // Both keys must match: another player on the same device still sees the pictures on that day.
    const bool offToday = p && SaveManager::LoadInt(DayKey) == PictureDay() && SaveManager::LoadInt(PlayerKey) == p->id;
    if (!offToday && !showPic.empty()) {
        pictureIndex = 0;
        PictureShow();
    }
}

void GameUIMain::PictureShow() {
    eng::GameObject* picture = Find("Picture");
    // Hidden until the new texture has arrived; PictureDown turns it on again. Otherwise the
    // previous picture would stay up with the new button actions.
    if (picture) picture->SetActive(false);
    // Entries with no row, no picture or a bad path are skipped.
    while (pictureIndex < static_cast<int32_t>(showPic.size())) {
        std::optional<std::string_view> drop =
            XmlManager::GetValue(XmlType::rechargeTemplate, showPic[static_cast<size_t>(pictureIndex)], "dropBag", true);
        // The first part is the picture's name; each further part is the path of a control below
        // the UI camera. "a,b/c" gives picture a and one control, b/c, while "a" alone has no Go
        // button.
        std::vector<std::string_view> parts = drop ? TableRead::Split(*drop, ',') : std::vector<std::string_view>{};
        if (parts.empty() || parts[0].empty()) {
            eng::Log::Warning("advert picture " + std::to_string(showPic[static_cast<size_t>(pictureIndex)]) + " has no picture: skipped");
            ++pictureIndex;
            continue;
        }
        eng::GameObject* go = Find("Picture/Go");
        auto* goButton = go ? go->GetComponent<eng::ui::Button>() : nullptr;
        if (go) go->SetActive(parts.size() > 1);
        if (goButton && parts.size() > 1) {
            // The button is reused for every picture, so the previous one's actions have to go
            // first or they would run as well.
            goButton->onClick.Clear();
            for (size_t i = 1; i < parts.size(); ++i) {
                eng::Ref<eng::GameObject> camera = eng::GameObject::Find("UI Root/Camera");
                eng::GameObject* control = camera ? camera->FindChild(std::string(parts[i])) : nullptr;
                if (!control) {
                    eng::Log::Warning("advert picture path \"" + std::string(parts[i]) + "\" names no control: skipped");
                    continue;
                }
                // The control's own click actions are copied on to the Go button, so pressing it
                // does what pressing that control would do.
                if (auto* b = control->GetComponent<eng::ui::Button>())
                    for (const eng::ui::Callback& c : b->onClick.Items()) goButton->onClick.Add(c);
                if (auto* listener = control->GetComponent<eng::ui::EventListener>(); listener && listener->onClick) {
                    eng::Ref<eng::GameObject> target = control->Self();
                    auto click = listener->onClick;
                    // The control may be destroyed before the press, so the reference is tested at
                    // click time.
                    goButton->onClick.Add(eng::ui::Callback([click, target] {
                        if (target) click(target.Get());
                    }));
                }
                if (auto* toggle = control->GetComponent<eng::ui::Toggle>()) toggle->Set(true);
            }
            // Added after the copied actions, so closing the pictures comes last in the list.
            goButton->onClick.Add(eng::ui::Callback(this, &GameUIMain::PictureGo));
        }
        downPic = std::string(parts[0]);
        DownloadManager* loader = DownloadManager::instance();
        if (!loader) return;
        eng::Ref<GameUIMain> self(this);
        const std::string name = downPic;
        loader->AddDown(name, [self, name](const std::any& obj) {
            // A download can finish late. The result is used only if the screen still exists and
            // this picture is still the one awaited; ClosePicture clears downPic, so a closed
            // picture's result is dropped.
            if (self && self->downPic == name) self->PictureDown(obj);
        });
        // One picture is handled at a time; the next starts from ClosePicture.
        return;
    }
}

void GameUIMain::PictureDown(const std::any& obj) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so an
    // unexpected result is treated as a failed load.
    const auto* texture = std::any_cast<std::shared_ptr<eng::Texture2D>>(&obj);
    if (!texture || !*texture) {
        // A failed picture: the next one is shown, or the panel closes.
        eng::Log::Warning("advert picture " + downPic + " did not load: skipped");
        ClosePicture();
        return;
    }
    eng::GameObject* picture = Find("Picture");
    if (eng::GameObject* t = Find("Picture/Texture"))
        if (auto* w = t->GetComponent<eng::ui::Texture>()) w->SetMainTexture(*texture);
    if (picture) {
        picture->SetActive(true);
        DevozazToolsUi::PlayAnimator_Scale(picture);
    }
}

void GameUIMain::ClosePicture() {
    // Has to run before downPic is cleared, because the name tells the loader what to release.
    if (DownloadManager* loader = DownloadManager::existing(); loader && !downPic.empty()) loader->Clear(downPic, true);
    downPic.clear();
    ++pictureIndex;
    if (pictureIndex < static_cast<int32_t>(showPic.size())) {
        PictureShow();
        // PictureShow moves the index past entries it cannot show. With three ids, the first
        // closed and the other two without a picture, the index reaches 3 and the panel closes
        // below instead of waiting.
        if (pictureIndex < static_cast<int32_t>(showPic.size())) return;
    }
    eng::GameObject* show = Find("Picture/Show");
    auto* toggle = show ? show->GetComponent<eng::ui::Toggle>() : nullptr;
    PlayerData* p = NetData::playerData.get();
    // The "do not show" toggle is read once, when the last picture closes. Left unticked, the
    // stored day becomes 0, which matches no date.
    if (toggle && toggle->value() && p) {
        SaveManager::Save(DayKey, PictureDay());
        SaveManager::Save(PlayerKey, p->id);
    } else {
        SaveManager::Save(DayKey, 0);
    }
    if (eng::GameObject* picture = Find("Picture")) picture->SetActive(false);
}

void GameUIMain::PictureGo() {
    // ClosePicture adds one, so starting from the last index lands on the end of the list and the
    // remaining pictures are dropped. With an empty list, -1 becomes 0, which also ends it.
    pictureIndex = static_cast<int32_t>(showPic.size()) - 1;
    ClosePicture();
}

} // namespace Devozaz
