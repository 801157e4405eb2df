#pragma once
// OtherReward: the little show that reveals a reward bundle: the chest effect plays for 2 s, up
// to five cards fly out of the centre into a fixed pattern (the last filled first), flip one after
// another to show their faces, and half a second later the show hides and calls its end handler.
// It only displays; the caller stores the reward. RewardIcon is one card.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/data/Fwd.h"
#include "src/net/ResType.h"

namespace Devozaz {

class RewardIcon : public eng::Component {
public:
    static constexpr float FlipTime = 0.2f;

    std::shared_ptr<ItemData> itemData;
    std::string ItemName;
    bool isPiece = false;
    int32_t heroTemplateId = 0;
    int32_t pieceCount = 0;
    eng::Ref<eng::GameObject> front;  // the face shown before the flip
    eng::Ref<eng::GameObject> face;   // the reward's face, shown by the flip
    eng::Ref<eng::ui::Sprite> picture;
    eng::Ref<eng::ui::Sprite> qualityFrame;
    eng::Ref<eng::GameObject> pieceMark;
    eng::Ref<eng::ui::Label> countLabel;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::GameObject> effect1, effect2;
    float flipDuration = FlipTime;

    void SetMoney(ResType type, int32_t value);
    void SetItemData(const std::shared_ptr<ItemData>& item);
    void SetHero(int32_t hid);
    void SetHeroPiece(int32_t hid, int32_t count);
    void ShowEffect(bool value);
    // Rewinds the flip: the front face shown.
    void ResetFlip();
    // Turns the front face away in flipDuration, then the reward's face in.
    void PlayFlip();
    void Clear();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;

private:
    // The hero setters' common part; false (card left cleared) when the row is missing.
    bool FillHero(int32_t hid);
};

class OtherReward : public eng::Component {
public:
    static constexpr const char* TemplateName = "OtherReward";
    static constexpr const char* CardTemplate = "RewardIconCard";
    static constexpr float EffectTime = 2.0f;
    static constexpr float FlyTime = 0.3f;
    static constexpr float FlipWait = 0.4f;
    static constexpr float EndWait = 0.5f;

    eng::Ref<eng::GameObject> Effect_baoxiang01;
    eng::Ref<eng::GameObject> item;
    eng::Ref<eng::GameObject> list;
    std::vector<eng::Vec3> curList;
    std::vector<eng::Ref<eng::GameObject>> goList;
    int32_t index = 0;
    eng::Handler Event_PlayEnd;

    // Reveals rewardData and calls event_PlayEnd with no arguments when the show is over.
    void StartPlaying(std::shared_ptr<RewardData> rewardData, eng::Handler event_PlayEnd);
    // The pattern of num cards (none for 0 or more than five).
    static std::vector<eng::Vec3> GetPosList(int32_t num);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

private:
    // The chest effect placed and hidden, the card template hidden.
    void Prepare();
    RewardIcon* Card(int32_t k);
    static eng::Routine Play(eng::Ref<OtherReward> self, std::shared_ptr<RewardData> rd);
};

} // namespace Devozaz
