#include "ui/controls/SystemSounds.h"

#include "platform/Bundle.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <map>
#include <string>

namespace kq {

namespace {

// One effect per recording, loaded at its first use and owned by the application object, so that none
// outlives the audio back end at exit.
QSoundEffect* effectNamed(std::string_view name) {
    static std::map<std::string, QPointer<QSoundEffect>, std::less<>> effects;
    if (const auto found = effects.find(name); found != effects.end()) return found->second.data();
    QSoundEffect* effect = nullptr;
    const auto file = Bundle::pathForResource(name, SystemSounds::kType, SystemSounds::kFolder);
    if (file && QCoreApplication::instance() && !QMediaDevices::audioOutputs().isEmpty()) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file->string())));
    }
    effects.emplace(std::string(name), effect);
    return effect;
}

}  // namespace

void SystemSounds::play(std::string_view name, const SystemBeep::Player& beep) {
    QSoundEffect* effect = effectNamed(name);
    if (!effect || effect->status() == QSoundEffect::Error) {
        if (beep) beep();
        return;
    }
    effect->play();
}

}  // namespace kq
