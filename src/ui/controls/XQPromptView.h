#pragma once

#include <QSizeF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string_view>

class QLabel;

namespace kq {

class KQSuggestionWindow;

// What the prompt asks of the application: which window it belongs over and how to notify while the user
// works elsewhere. The shell installs one; without it the active window is taken as the main window.
class PromptHost {
public:
    virtual ~PromptHost() = default;
    virtual bool isMainWindowVisible() = 0;
    // The main window's content, or the log-in window's while the main window is not shown.
    virtual QWidget* mainWindowContentView() = 0;
    virtual QWidget* loginWindowContentView() = 0;
    // The main window is shown and is the active window.
    virtual bool isMainWindowKey() = 0;
    // A silent desktop notification.
    virtual void deliverNotification(const QString& title, const QString& message) = 0;
};

// Tells the user that something succeeded or failed, asking nothing back: a rounded, dark, translucent box
// with a large icon ("yeah" or "oops") over a centred white message, in a borderless child window centred
// over the main window (or a given view's window), gone by itself after 1 to 3 seconds by the message's
// length. The titled forms notify on the desktop instead while the main window is not the active one.
// Prompts never queue: each call makes its own window. Main thread only.
class XQPromptView : public QWidget {
public:
    static constexpr double kMessageFontSize = 16;
    static constexpr double kBoxWidth = 150;
    static constexpr double kBoxBaseHeight = 90;
    static constexpr double kTallBoxWidth = 260;
    static constexpr double kTallBoxHeight = 160.68;
    static constexpr double kMeasureHeight = 1000;
    static constexpr double kLineSpace = 1;
    static constexpr int kCornerRadius = 10;
    static constexpr int kMaximumLines = 5;
    static constexpr float kBackgroundAlpha = 0.6f;
    static constexpr std::string_view kSuccessImage = "yeah";
    static constexpr std::string_view kFailureImage = "oops";
    static constexpr std::string_view kNotificationTitleKey = "提示";

    static void setHost(PromptHost* host);

    static void showSuccess(const QString& message);
    static void showError(const QString& message);
    static void showSuccess(const QString& message, QWidget* view);
    static void showError(const QString& message, QWidget* view);
    // Message first, title second; the title is printed first ("title，message").
    static void showSuccess(const QString& message, const QString& title);
    static void showError(const QString& message, const QString& title);
    static void showNotificationWithString(const QString& message);
    static void showNotificationWithString(const QString& message, const QString& title);
    static bool isPushByNotification();
    static void createViewWithString(const QString& message, bool success);
    // The window shown, or null when nothing was (an empty message). The window removes itself on schedule;
    // the pointer is for looking only.
    static KQSuggestionWindow* createViewWithString(const QString& message, QWidget* view, bool success);
    // Ends every prompt window still waiting for its removal, at once: before the application object goes,
    // so that none outlives it.
    static void dismissAll();

    // How long a message stays: 1, 2 or 3 seconds (up to 10, 11 to 17, 18 or more UTF-16 units).
    static int64_t durationForMessage(const QString& message);
    // The box a message gets.
    static QSizeF boxSizeForMessage(const QString& message);

    explicit XQPromptView(int16_t type = 0, QWidget* parent = nullptr);

    QLabel* imageView() const { return m_imageView; }
    QLabel* contentTextField() const { return m_contentTextField; }
    QWidget* visualView() const { return m_visualView; }
    int64_t timeout() const { return m_timeout; }
    void setTimeout(int64_t seconds) { m_timeout = seconds; }
    int16_t type() const { return m_type; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutSubViews();

    int16_t m_type;
    int64_t m_timeout = 1;
    QColor m_background;
    QLabel* m_imageView = nullptr;         // owned as a child
    QLabel* m_contentTextField = nullptr;  // owned as a child
    QWidget* m_visualView = nullptr;       // owned as a child
};

}  // namespace kq
