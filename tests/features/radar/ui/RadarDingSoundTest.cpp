#include "features/radar/ui/RadarDingSound.h"

#include "ui/controls/SystemBeep.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

class RadarDingSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        SystemBeep::setPlayer([this] { ++m_beeps; });
    }
    void TearDown() override { SystemBeep::setPlayer({}); }
    int m_beeps = 0;
};

TEST_F(RadarDingSoundTest, AMissingToneOrNoAudioOutputBeepsInstead) {
    RadarDingSound missing("/nonexistent/ding.wav");
    EXPECT_FALSE(missing.playsTone());
    missing.play();
    EXPECT_EQ(m_beeps, 1);

    RadarDingSound bundled;
    bundled.play();
    // Under the test runner there is most often no audio output: then the beep, never an error.
    EXPECT_EQ(m_beeps, bundled.playsTone() ? 1 : 2);
}

}  // namespace
}  // namespace kq
