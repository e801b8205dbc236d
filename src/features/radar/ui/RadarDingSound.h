#pragma once

#include "features/radar/core/SystemSound.h"
#include "ui/controls/SystemBeep.h"

#include <filesystem>
#include <memory>

class QSoundEffect;

namespace kq {

// The radar's alert tone: the bundled "ding.wav", played without waiting. Where the tone cannot play (no
// audio output, a missing or unreadable file) the beep stands in (the desktop's unless given); nothing is
// reported. Main thread.
class RadarDingSound : public SystemSound {
public:
    static constexpr const char* kResourceName = "ding";
    static constexpr const char* kResourceType = "wav";
    static constexpr const char* kResourceFolder = "sounds";

    // The bundled tone.
    explicit RadarDingSound(SystemBeep::Player beep = SystemBeep::beep);
    explicit RadarDingSound(const std::filesystem::path& file, SystemBeep::Player beep = SystemBeep::beep);
    ~RadarDingSound() override;

    void play() override;
    // Whether the tone itself plays, rather than the beep.
    bool playsTone() const;

private:
    std::unique_ptr<QSoundEffect> m_effect;
    SystemBeep::Player m_beep;
};

}  // namespace kq
