/*
 * Shows short success or failure messages, either as a notification through the host or as a
 * prompt window over a view. The static calls narrow down step by step: choose notification or
 * prompt, choose the target view, then build, show and schedule removal of a KQSuggestionWindow
 * whose content is an XQPromptView. The host pointer and the list of pending windows are shared by
 * all calls. The view itself places an icon above its text and lays both out again on each resize.
 */
#include "ui/controls/XQPromptView.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/controls/KQSuggestionWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kq {

namespace {

// Stored but not owned, so the host must stay alive while it is set. When null, prompts go to the
// active window and notifications are dropped.
PromptHost* g_host = nullptr;

// The prompt windows shown and not yet gone; main thread only.
std::vector<KQSuggestionWindow*>& pendingWindows() {
    static std::vector<KQSuggestionWindow*> windows;
    return windows;
}

constexpr int kTextInset = 6;
constexpr int kCompactTextOffset = 16;
constexpr int kLargeTextOffset = 26;
constexpr int kCompactIconSide = 28;
constexpr int kLargeIconSide = 52;
constexpr int kIconGap = 8;
const QColor kMessageGrey = QColor::fromRgbF(0.2f, 0.2f, 0.2f);

QString joined(const QString& title, const QString& message) {
    return title + QStringLiteral("，") + message;
}

}  // namespace

void XQPromptView::setHost(PromptHost* host) {
    g_host = host;
}

void XQPromptView::showSuccess(const QString& message) {
    createViewWithString(message, true);
}

void XQPromptView::showError(const QString& message) {
    createViewWithString(message, false);
}

void XQPromptView::showSuccess(const QString& message, QWidget* view) {
    createViewWithString(message, view, true);
}

void XQPromptView::showError(const QString& message, QWidget* view) {
    createViewWithString(message, view, false);
}

// The second argument selects the overload: a QWidget is the view to cover, a QString is a title.
// A prompt has no separate title line, so the title is joined in front of the message.
void XQPromptView::showSuccess(const QString& message, const QString& title) {
    if (isPushByNotification()) {
        showNotificationWithString(message, title);
    } else {
        createViewWithString(joined(title, message), true);
    }
}

void XQPromptView::showError(const QString& message, const QString& title) {
    if (isPushByNotification()) {
        showNotificationWithString(message, title);
    } else {
        createViewWithString(joined(title, message), false);
    }
}

void XQPromptView::showNotificationWithString(const QString& message) {
    showNotificationWithString(message,
                               QString::fromStdString(Bundle::localizedString(kNotificationTitleKey)));
}

void XQPromptView::showNotificationWithString(const QString& message, const QString& title) {
    if (g_host) {
        g_host->deliverNotification(title, message);
    }
}

bool XQPromptView::isPushByNotification() {
    if (!g_host) {
        // Without a shell there is no notification to send: the prompt shows over whatever is active.
        return false;
    }
    // Both conditions must hold for an in-window prompt: a main window that is visible but not key
    // still leads to a notification.
    return !(g_host->isMainWindowVisible() && g_host->isMainWindowKey());
}

// With a host, a hidden main window sends the prompt to the login window's view. If no target is
// found, the message is dropped without a prompt.
void XQPromptView::createViewWithString(const QString& message, bool success) {
    if (message.isEmpty()) {
        return;
    }
    QWidget* target = nullptr;
    if (g_host) {
        target = g_host->isMainWindowVisible() ? g_host->mainWindowContentView()
                                               : g_host->loginWindowContentView();
    } else {
        target = QApplication::activeWindow();
    }
    if (target) {
        createViewWithString(message, target, success);
    }
}

// Length is counted in UTF-16 units, so a character outside the basic plane counts as two. Lengths
// 10, 11, 17 and 18 give 1, 2, 2 and 3.
int64_t XQPromptView::durationForMessage(const QString& message) {
    const qsizetype length = message.size();
    return length <= 10 ? 1 : length <= 17 ? 2 : 3;
}

// The box grows by the measured text height at a fixed width. Once it would be taller than wide,
// the fixed tall size replaces it; a height equal to the width still keeps the normal box.
QSizeF XQPromptView::boxSizeForMessage(const QString& message) {
    const QSizeF measured =
        TextMeasure::sizeOfFontSize(message, kMessageFontSize, QSizeF(kBoxWidth, kMeasureHeight), kLineSpace);
    const float height = std::max(static_cast<float>(kBoxBaseHeight),
                                  static_cast<float>(kBoxBaseHeight) + static_cast<float>(measured.height()));
    if (height / kBoxWidth > 1) {
        return QSizeF(kTallBoxWidth, kTallBoxHeight);
    }
    return QSizeF(kBoxWidth, height);
}

// Returns null for an empty message. Otherwise the returned window is on a schedule that deletes
// it, so a caller must not delete it through an owning pointer or hold the raw pointer beyond
// that.
KQSuggestionWindow* XQPromptView::createViewWithString(const QString& message, QWidget* view, bool success) {
    if (message.isEmpty()) {
        return nullptr;
    }
    const QSizeF box = boxSizeForMessage(message);
    const QSize size(static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height())));
    const int64_t duration = durationForMessage(message);

    // Type 1 selects the large icon and text offset in layoutSubViews.
    auto prompt = std::make_unique<XQPromptView>(1);
    prompt->setTimeout(duration);
    // The backing widget is hidden because paintEvent fills the rounded background itself from
    // m_background.
    prompt->visualView()->hide();
    QPalette palette = prompt->contentTextField()->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    prompt->contentTextField()->setPalette(palette);
    prompt->m_background = QColor::fromRgbF(0, 0, 0, kBackgroundAlpha);
    const QImage icon = ImageUtils::imageNamed(success ? kSuccessImage : kFailureImage);
    if (!icon.isNull()) {
        prompt->imageView()->setPixmap(QPixmap::fromImage(icon));
    }
    // Setting the text does not move the label; layoutSubViews takes the new height into account
    // at the next resize.
    prompt->contentTextField()->setText(message);

    std::unique_ptr<KQSuggestionWindow> made = KQSuggestionWindow::windowWithSize(size);
    // It asks nothing: a click meant for the window under it goes there.
    made->setLetsClicksThrough(true);
    // Moving the prompt empties the local pointer, so its set-up has to be finished before this
    // line.
    made->setContentView(adoptByParent(std::move(prompt), made.get()));
    made->showInParentView(view);
    // Nobody keeps a prompt: its window goes by itself once removed on schedule. Removal is never cancelled,
    // but a window that something else ended takes its removal with it.
    KQSuggestionWindow* window = made.release();
    pendingWindows().push_back(window);
    // Whichever way the window ends, its entry leaves the list here. The handler compares pointer
    // values and does not touch the dying window.
    QObject::connect(window, &QObject::destroyed, [window] { std::erase(pendingWindows(), window); });
    OwnerTimers::after(static_cast<double>(duration), window, [window] {
        window->remove();
        // Deletion waits for the event loop, so the window is not destroyed inside its own timer's
        // callback. Until then it is still in the pending list.
        window->deleteLater();
    });
    return window;
}

void XQPromptView::dismissAll() {
    // Iterates over a copy: each delete fires destroyed, which erases from the pending list and
    // would invalidate iterators into it.
    const std::vector<KQSuggestionWindow*> windows = pendingWindows();
    for (KQSuggestionWindow* window : windows) {
        window->remove();
        delete window;
    }
}

XQPromptView::XQPromptView(int16_t type, QWidget* parent) : QWidget(parent), m_type(type) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_visualView = adoptByParent(std::make_unique<QWidget>(), this);
    m_imageView = adoptByParent(std::make_unique<QLabel>(), this);
    // The icon is stretched to the label's square, whatever the pixmap's own size.
    m_imageView->setScaledContents(true);
    m_contentTextField = adoptByParent(std::make_unique<QLabel>(), this);
    // Prompts often carry a server's message: shown as it stands.
    m_contentTextField->setTextFormat(Qt::PlainText);
    QPalette palette = m_contentTextField->palette();
    palette.setColor(QPalette::WindowText, kMessageGrey);
    m_contentTextField->setPalette(palette);
    m_contentTextField->setFont(Fonts::boldSystemFontOfSize(kMessageFontSize));
    m_contentTextField->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_contentTextField->setWordWrap(true);
    // Must come last, since the layout uses all three children and the text label's font.
    layoutSubViews();
}

void XQPromptView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

// Text is centred on a line below the middle and the icon sits above it, so longer text pushes the
// icon up. For type 1 in a view of 160 by 160 with text 20 high, the centre is 80 + 26 = 106, the
// text starts at 96 and the icon at 96 - 8 - 52 = 36; with text 60 high they start at 76 and 16.
void XQPromptView::layoutSubViews() {
    const int w = width();
    const int h = height();
    m_visualView->setGeometry(rect());
    const int textWidth = std::max(0, w - 2 * kTextInset);
    const QFontMetrics metrics(m_contentTextField->font());
    // At most five lines show.
    const int textHeight =
        std::min(m_contentTextField->heightForWidth(textWidth), kMaximumLines * metrics.lineSpacing());
    const int centreY = h / 2 + (m_type == 0 ? kCompactTextOffset : kLargeTextOffset);
    const int textTop = centreY - textHeight / 2;
    // A label that has no text yet answers -1 to heightForWidth, so the height is clamped to 0.
    m_contentTextField->setGeometry(kTextInset, textTop, textWidth, std::max(textHeight, 0));
    const int side = m_type == 0 ? kCompactIconSide : kLargeIconSide;
    m_imageView->setGeometry(w / 2 - side / 2, textTop - kIconGap - side, side, side);
}

void XQPromptView::paintEvent(QPaintEvent*) {
    // Without a background colour the view stays transparent and just its children show.
    if (!m_background.isValid()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(rounded, m_background);
}

}  // namespace kq
