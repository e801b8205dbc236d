// The preferences window opened the first time (window, toolbar and the three panes made, laid out and
// shown) and again (the window made once, hidden and shown, its pane laid out again). Offscreen, with its
// own main for the application object; the settings live in a temporary file.

#include "features/account/ui/KQPreferencesWindow.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "platform/UserDefaults.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace kq;

class PreferencesBenchSettings {
public:
    PreferencesBenchSettings()
        : m_file(std::filesystem::temp_directory_path() /
                 ("kq-preferences-bench-" + std::to_string(QApplication::applicationPid()) + ".plist")),
          m_defaults(m_file) {
        AppSetting::resetForTesting(&m_defaults);
    }
    ~PreferencesBenchSettings() {
        AppSetting::resetForTesting(nullptr);
        std::filesystem::remove(m_file);
    }

private:
    std::filesystem::path m_file;
    UserDefaults m_defaults;
};

// The panes read the signed-in user and the settings; the other services stay empty.
PreferenceServices benchServices() {
    PreferenceServices services;
    services.user = &AppUser::defaultUser();
    services.setting = &AppSetting::defaultSetting();
    return services;
}

void BM_PreferencesWindowFirstOpening(benchmark::State& state) {
    const PreferencesBenchSettings settings;
    for (auto _ : state) {
        auto window = std::make_unique<KQPreferencesWindow>(benchServices());
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->window()->isVisible());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreferencesWindowFirstOpening)->Unit(benchmark::kMillisecond);

void BM_PreferencesWindowOpenedAgain(benchmark::State& state) {
    const PreferencesBenchSettings settings;
    KQPreferencesWindow window{benchServices()};
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        window.window()->hide();
        QApplication::processEvents();
        state.ResumeTiming();
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.window()->isVisible());
    }
}
BENCHMARK(BM_PreferencesWindowOpenedAgain)->Unit(benchmark::kMillisecond);

}  // namespace
