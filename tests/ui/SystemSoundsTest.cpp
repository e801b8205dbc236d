/*
 * Checks that a named recording is found in the bundle, and that playing an unknown name calls the
 * given beep once for each attempt.
 */
#include "ui/controls/SystemSounds.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(SystemSoundsTest, SubmarineIsBundledAndAMissingRecordingBeeps) {
    EXPECT_TRUE(
        Bundle::pathForResource(SystemSounds::kSubmarine, SystemSounds::kType, SystemSounds::kFolder));
    int beeps = 0;
    const SystemBeep::Player beep = [&beeps] { ++beeps; };
    SystemSounds::play("NoSuchRecording", beep);
    SystemSounds::play("NoSuchRecording", beep);
    EXPECT_EQ(beeps, 2);
}

}  // namespace
}  // namespace kq
