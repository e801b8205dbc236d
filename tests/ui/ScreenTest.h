#pragma once

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "platform/StringsTable.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "ui/ClickShield.h"
#include "ui/ImageUtils.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace kq::test {

// The first child of `parent` of type T, found by its C++ type: findChild goes by the meta-object, and a
// class without one of its own would match any widget.
template <typename T>
T* findChildOfType(QWidget* parent) {
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// Runs the event loop, and with it the main queue, until `done` holds or `limit` has passed.
inline bool pumpEventsUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Saves a picture of `widget` in the test's temporary folder and, when KQ_SCREENSHOT_DIR names a folder,
// there.
inline void saveShot(QWidget& widget, const std::string& name) {
    const QImage shot = widget.grab().toImage();
    const auto out = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    EXPECT_TRUE(shot.save(QString::fromStdString(out.string()))) << out;
    if (const char* folder = std::getenv("KQ_SCREENSHOT_DIR")) {
        shot.save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
    }
}

// Steps run one after another from a timer, so that they also run inside the panels' modal loops.
class StepDriver {
public:
    using Step = std::function<bool()>;
    explicit StepDriver(std::deque<Step> steps) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            while (!m_steps.empty() && m_steps.front()()) {
                m_steps.pop_front();
            }
            if (m_steps.empty()) {
                m_timer.stop();
            }
        });
        m_timer.start(20);
    }
    bool finished() const { return m_steps.empty(); }
    size_t left() const { return m_steps.size(); }

private:
    std::deque<Step> m_steps;
    QTimer m_timer;
};

// Screen tests run against the test skin: the resources are the fixture's string tables (every colour key a
// colour of its own, see fixtures/make_test_skin.py) and solid-colour images drawn here, the font is pinned,
// and the settings and data folders live in a temporary folder. Skin 0 (white) to begin with.
class ScreenTest : public ::testing::Test {
protected:
    // The solid colours of the fixture's image assets.
    static inline const QColor kWhiteUpColor{0x20, 0xC0, 0x40};
    static inline const QColor kBlackUpColor{0x40, 0x20, 0xC0};
    static inline const QColor kDownArrowColor{0xC0, 0x40, 0x20};
    static inline const QColor kLogoColor{0xF0, 0x10, 0xE0};
    static constexpr const char* kPinnedFamily = "DejaVu Sans";

    static std::filesystem::path fixturesPath() {
        return kq::test::sourceFile(__FILE__).parent_path() / "fixtures";
    }

    void SetUp() override {
        const auto strings = m_dir / "resources" / "strings";
        std::filesystem::create_directories(strings);
        std::filesystem::create_directories(m_dir / "resources" / "images");
        for (const auto& entry :
             std::filesystem::directory_iterator(fixturesPath() / "resources" / "strings")) {
            std::filesystem::copy_file(entry.path(), strings / entry.path().filename());
        }
        writeImage("fixture_white_up", QSize(12, 12), kWhiteUpColor);
        writeImage("fixture_black_up", QSize(12, 12), kBlackUpColor);
        writeImage("down_arrow", QSize(10, 8), kDownArrowColor);
        writeImage("KTHShareSloganIcon", QSize(112, 112), kLogoColor);
        Bundle::setResourcesPath(m_dir / "resources");
        ImageUtils::clearImageCache();
        AppSetting::resetForTesting(m_defaults.get());
        settings().setSkinType(AppSetting::kSkinWhite);
        m_font = QApplication::font();
        QApplication::setFont(QFont(kPinnedFamily));
    }

    void TearDown() override {
        ClickShield::liftAll();
        QApplication::setFont(m_font);
        AppSetting::resetForTesting(nullptr);
        ImageUtils::clearImageCache();
        Bundle::setResourcesPath({});
    }

    static AppSetting& settings() { return AppSetting::defaultSetting(); }

    void writeImage(const std::string& asset, QSize size, const QColor& color) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(
            image.save(QString::fromStdString((m_dir / "resources" / "images" / (asset + ".png")).string())));
    }

    // The test skin's colour of `key` in `skin`, read from the fixture table itself.
    static QColor skinColor(std::string_view key, int64_t skin) {
        const char* table = skin == 1 ? "BlackSkin" : skin == 2 ? "DarkMode" : "WhiteSkin";
        const auto strings =
            StringsTable::load(fixturesPath() / "resources" / "strings" / (std::string(table) + ".strings"));
        const std::string* value = strings ? strings->find(key) : nullptr;
        return value ? QColor(QString::fromStdString("#" + *value)) : QColor();
    }

    static bool sameRgb(const QColor& a, const QColor& b, int tolerance = 0) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }

    static QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    // `a` laid over `b` at `coverage`: what an antialiased line that half covers a pixel leaves there.
    static QColor mix(const QColor& a, const QColor& b, double coverage) {
        const auto channel = [coverage](int x, int y) { return qRound(x * coverage + y * (1 - coverage)); };
        return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
    }

    // The text a QR code in `image` carries, read by zbarimg from a copy with a generous white margin.
    std::optional<std::string> decodeQR(const QImage& image, int scale = 4) {
        QImage framed(image.size() * scale + QSize(80, 80), QImage::Format_RGB32);
        framed.fill(Qt::white);
        {
            QPainter painter(&framed);
            painter.drawImage(QRect(QPoint(40, 40), image.size() * scale), image);
        }
        const auto file = m_dir / ("qr-" + std::to_string(++m_qrFiles) + ".png");
        if (!framed.save(QString::fromStdString(file.string()))) {
            return std::nullopt;
        }
        std::string output;
        if (runCommand("zbarimg --quiet --raw '" + file.string() + "' 2>/dev/null", &output) != 0) {
            return std::nullopt;
        }
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
            output.pop_back();
        }
        return output;
    }

    TempDir m_dir;
    ScopedVariable m_config{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    std::unique_ptr<UserDefaults> m_defaults = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
    QFont m_font;
    int m_qrFiles = 0;
};

}  // namespace kq::test
