#include "ui/controls/SystemSounds.h"

#include "platform/Bundle.h"
#include "ui/controls/SystemBeep.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(SystemSoundsTest, SubmarineIsBundledAndAMissingRecordingBeeps) {
    EXPECT_TRUE(
        Bundle::pathForResource(SystemSounds::kSubmarine, SystemSounds::kType, SystemSounds::kFolder));
    int beeps = 0;
    SystemBeep::setPlayer([&beeps] { ++beeps; });
    SystemSounds::play("NoSuchRecording");
    SystemSounds::play("NoSuchRecording");
    EXPECT_EQ(beeps, 2);
    SystemBeep::setPlayer({});
}

}  // namespace
}  // namespace kq
