#pragma once

#include <QLabel>

#include <optional>
#include <string>

#include "ui/FlashAnimation.h"
#include "ui/MotionBeat.h"

namespace kq {

class AppUser;

// The account panels' caption and value fields. A value shows a figure text in the user's locale with
// grouping and at least `minDecimals` decimals (any other text as it is), takes the colour of its sign or
// the plain value colour, and flashes its background towards the rise or fall colour and back.
class AccountFigureLabel : public QLabel {
public:
    AccountFigureLabel(QWidget* parent, int minDecimals);

    // `text` as the model holds it; `sign`: the figure that colours it, nothing for the plain colour.
    void setFigure(const std::string& text, std::optional<float> sign = std::nullopt);
    const std::string& figure() const { return m_figure; }
    // A flash replaces one still running.
    void flash(bool rise);
    bool isFlashing() const;
    QColor flashColorNow() const;

    static QString displayText(const std::string& text, int minDecimals);
    // The flash colours of the user's up/down convention and skin.
    static QColor riseColor();
    static QColor fallColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_minDecimals;
    std::string m_figure;
    FlashAnimation m_flash;
    // The flash's frames come on the views' shared beat while it runs, in the pass the other motion takes.
    MotionBeat::Id m_frames = 0;
};

// The organisation code of the broker of `user` the trading screens work on; empty when none.
std::string currentTradeOrg(const AppUser& user);
// Seconds of the steady clock, for the queries' throttles and cache windows.
double steadySeconds();

// A caption in the trade title colour and the label font.
QLabel* makeAccountCaption(QWidget* parent, const QString& text = {}, double size = 12);

}  // namespace kq
