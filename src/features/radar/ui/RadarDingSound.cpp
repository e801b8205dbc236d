/*
 * Chooses between a sound effect and a beep. The constructor creates the effect only when the file
 * and an audio output are there, and play asks playsTone each time which of the two to use.
 */
#include "features/radar/ui/RadarDingSound.h"

#include "platform/Bundle.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace kq {

namespace {

std::filesystem::path bundledDing() {
    // A missing resource becomes an empty path, which the other constructor takes as no tone.
    return Bundle::pathForResource(RadarDingSound::kResourceName, RadarDingSound::kResourceType,
                                   RadarDingSound::kResourceFolder)
        .value_or(std::filesystem::path());
}

}  // namespace

RadarDingSound::RadarDingSound(SystemBeep::Player beep) : RadarDingSound(bundledDing(), std::move(beep)) {}

RadarDingSound::RadarDingSound(const std::filesystem::path& file, SystemBeep::Player beep)
    : m_beep(std::move(beep)) {
    std::error_code ec;
    // The error code overload keeps a file system failure from throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec) ||
        QMediaDevices::audioOutputs().isEmpty()) {
        return;
    }
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

// Defined here because the header only declares QSoundEffect, and deleting it needs the full type.
RadarDingSound::~RadarDingSound() = default;

bool RadarDingSound::playsTone() const {
    // An effect still loading counts as playing; only a reported error switches to the beep.
    return m_effect && m_effect->status() != QSoundEffect::Error;
}

void RadarDingSound::play() {
    if (!playsTone()) {
        if (m_beep) m_beep();
        return;
    }
    m_effect->play();
}

}  // namespace kq
