#pragma once

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace kq {

// A four-digit code made on the device and drawn distorted: outlined slanted digits at random places on a
// random translucent background, crossed by ten faint lines. A click makes a new code.
class KQVerifyCodeView : public QWidget {
public:
    static constexpr int kCodeLength = 4;
    static constexpr int kNoiseLines = 10;
    static constexpr double kBackgroundAlpha = 0.5;
    static constexpr double kLineAlpha = 0.2;
    static constexpr double kObliqueness = 0.5;

    using Random = std::function<uint32_t()>;

    explicit KQVerifyCodeView(QWidget* parent = nullptr);

    const QStringList& changeArray() const { return m_changeArray; }
    const QString& changeString() const { return m_changeString; }
    void setChangeString(QString code) { m_changeString = std::move(code); }
    QLabel* codeLabel() const { return m_codeLabel; }
    void setCodeLabel(QLabel* label) { m_codeLabel = label; }
    // Tests give a fixed sequence; the platform's uniform source otherwise.
    void setRandom(Random random) { m_random = std::move(random); }

    // A new code, shown at the next redraw.
    void change();
    // A new code, drawn now.
    void changeCode();

    // 24 points; 16 above 65 up to 80 wide; 14 up to 65.
    static double fontSizeForWidth(double width);
    // A red or green component below 0.3 is raised by 0.3; blue is taken as drawn.
    static double backgroundComponent(uint32_t random, bool raise);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    uint32_t next();

    QStringList m_changeArray;
    QString m_changeString;
    QPointer<QLabel> m_codeLabel;
    Random m_random;
};

}  // namespace kq
