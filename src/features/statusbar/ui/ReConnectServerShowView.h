#pragma once

#include "features/statusbar/core/ReconnectDots.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>

class QVariantAnimation;

namespace kq {

// The floating banner over the right end of the status bar while the market-data link is re-established:
// an icon and the message with one, two, three and then no full stops, a step a second. removeView() (also a
// click) stops it and fades it out; it then leaves its parent and ends. Main thread only.
class ReConnectServerShowView : public QWidget {
public:
    static constexpr int kTickMs = 1000;
    static constexpr int kFadeMs = 250;
    static constexpr int kImageLeft = 8;
    static constexpr QSize kImageSize{20, 14};
    static constexpr int kTextGap = 7;
    // Of the label font.
    static constexpr double kFontSize = 12;
    static constexpr int kCornerRadius = 4;
    static inline const QColor kBackground{253, 223, 223};
    static inline const QColor kTextColor{51, 51, 51};

    explicit ReConnectServerShowView(const QRect& frame, QWidget* parent = nullptr);
    ~ReConnectServerShowView() override;

    void setContentString(std::optional<std::string> message);
    const std::optional<std::string>& contentString() const { return m_dots.contentString(); }
    QString shownText() const { return QString::fromStdString(m_dots.text()); }
    void setImage(const QImage& image);
    int count() const { return m_dots.count(); }
    bool isTicking() const { return m_timer.isActive(); }

    void onTimer();
    // Stops the dots and fades out; harmless when already fading or gone.
    void removeView();
    // Stops the dots and leaves the window at once, without the fade (a banner replaced by a new one).
    void removeAtOnce();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ReconnectDots m_dots;
    QImage m_image;
    QTimer m_timer;
    QVariantAnimation* m_fade = nullptr;
    double m_alpha = 1;
};

}  // namespace kq
