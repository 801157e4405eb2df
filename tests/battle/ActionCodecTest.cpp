// The action string of a skill's presentation: composed from a presentation and read back, the
// empty one and a full one, and texts the reader refuses, which leave the skill as it was.
#include "tests/battle/BattleFixture.h"

#include "src/battle/ActionCodec.h"
#include "src/data/TableRead.h"

#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

class ActionCodecTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadTable(XmlType::skillTemplate, {{29001, {{"icon", "s29001"}}}});
    }
    SkillData Skill() { return SkillData(29001, 1); }

    // The full example: a move to the front, three hits without a flying effect, a camera way
    // that is waited for with a black background, a shake and a release sound.
    static ActionCodec::Parts Full() {
        ActionCodec::Parts p;
        p.release = {"E1", Act::attack, SkillMoveType::Front, true, 0.2f, 0.3f, 0.5f, "E2", Act::skill};
        p.function.combo = 2;
        p.function.deltaTime = std::vector<float>{0.1f, 0.2f};
        p.function.effectAll = "E3";
        p.effect = {{"E4", "E5"}, 1.0f, true, CameraBack::Black};
        p.special = {std::vector<SkillShowType>{SkillShowType::shake}, std::vector<float>{0}, std::vector<float>{0.3f}};
        p.camera = {std::vector<int32_t>{1}, std::vector<CameraType>{CameraType::BMR_W_SB}, std::vector<float>{0},
                    std::vector<float>{0.5f}, std::vector<float>{0.5f}};
        p.audio.releaseAudio = "A1";
        return p;
    }
};

TEST_F(ActionCodecTest, AnEmptyPresentationComposesItsEighteenCharactersAndReadsBackEmpty) {
    SkillData sd = Skill();
    const std::string text = ActionCodec::Compose(sd);
    EXPECT_EQ(text, "|0|0|0@0|||0@|0@@@");
    EXPECT_EQ(text.size(), 18u);
    ActionCodec::Read(text, sd);
    EXPECT_EQ(ActionCodec::Compose(sd), text);
    EXPECT_EQ(sd.releasePart.moveType, SkillMoveType::None);
    EXPECT_TRUE(sd.effectPart.effectName.empty());
    EXPECT_FALSE(sd.cameraPart.index);
    EXPECT_FALSE(sd.specialPart.type);
    EXPECT_TRUE(sd.audioPart.releaseAudio.empty());
}

TEST_F(ActionCodecTest, AFullPresentationComposesExactlyAndReadsBackItsValues) {
    const std::string text = ActionCodec::Compose(Full());
    EXPECT_EQ(text, "E1|2|1|0.2|0.3|1|E2|3|0.5@2|0.1#0.2||E3@E4#E5|1|1|1@1#0#0.3@1#2#0#0.5#0.5@A1|0||0||0");
    EXPECT_EQ(text.size(), 84u);
    SkillData sd = Skill();
    ActionCodec::Read(text, sd);
    EXPECT_FLOAT_EQ(sd.releasePart.moveTime, 0.3f);
    EXPECT_TRUE(sd.releasePart.moveAct);
    EXPECT_EQ(sd.releasePart.actB, Act::skill);
    ASSERT_TRUE(sd.functionPart.deltaTime);
    EXPECT_EQ(*sd.functionPart.deltaTime, (std::vector<float>{0.1f, 0.2f}));
    EXPECT_TRUE(sd.effectPart.waitCamera);
    EXPECT_EQ(sd.effectPart.cameraBack, CameraBack::Black);
    EXPECT_EQ(ActionCodec::Compose(sd), text) << "read and composed again, nothing changes";
}

TEST_F(ActionCodecTest, WithoutACameraWayTheWaitFlagAndBackgroundAreNotWritten) {
    ActionCodec::Parts p = Full();
    p.camera = {};
    EXPECT_EQ(ActionCodec::Compose(p), "E1|2|1|0.2|0.3|1|E2|3|0.5@2|0.1#0.2||E3@E4#E5|1@1#0#0.3@@A1|0||0||0");
    SkillData sd = Skill();
    ActionCodec::Read(ActionCodec::Compose(p), sd);
    EXPECT_FALSE(sd.effectPart.waitCamera);
    EXPECT_EQ(sd.effectPart.cameraBack, CameraBack::none);
}

TEST_F(ActionCodecTest, ATextTheReaderRefusesLeavesTheSkillAsItWas) {
    const std::string good = "E1|2|1|0.2|0.3|1|E2|3|0.5@2|0.1#0.2||E3@E4#E5|1|1|1@1#0#0.3@1#2#0#0.5#0.5@A1|0||0||0";
    const std::vector<std::string> bad = {
        "|0|0|0@0|||0@|0@@",                 // five parts
        "E1|2|1|0.2@0|||0@|0@@@",            // a move without its fields
        "E1|x|0|0@0|||0@|0@@@",              // an act that is not a number
        "E1|2|0|soon@0|||0@|0@@@",           // an end time that is not a number
        "E1|2|0|0@2|0.1#x||E3@|0@@@",        // an interval that is not a number
        "E1|2|0|0@0|||0@|0@@@A1||B|0|C|0",   // an empty audio delay
        "E1|2|0|0@0|||0@|0@@1#2#0#0.5#0.5@", // a camera way, and the effect part without its flag
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        SkillData sd = Skill();
        ActionCodec::Read(good, sd);
        EXPECT_THROW(ActionCodec::Read(text, sd), TableDataError);
        EXPECT_EQ(ActionCodec::Compose(sd), good);
    }
}

} // namespace
} // namespace Devozaz::test
