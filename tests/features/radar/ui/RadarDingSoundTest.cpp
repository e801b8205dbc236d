#include "features/radar/ui/RadarDingSound.h"

#include "ui/controls/SystemBeep.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

class RadarDingSoundTest : public ::testing::Test {
protected:
    int m_beeps = 0;
    const SystemBeep::Player m_beep = [this] { ++m_beeps; };
};

TEST_F(RadarDingSoundTest, AMissingToneOrNoAudioOutputBeepsInstead) {
    RadarDingSound missing("/nonexistent/ding.wav", m_beep);
    EXPECT_FALSE(missing.playsTone());
    missing.play();
    EXPECT_EQ(m_beeps, 1);

    RadarDingSound bundled(m_beep);
    bundled.play();
    // Under the test runner there is most often no audio output: then the beep, never an error.
    EXPECT_EQ(m_beeps, bundled.playsTone() ? 1 : 2);
}

}  // namespace
}  // namespace kq
