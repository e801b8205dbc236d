/*
 * Builds the account panels' captions and value labels, and supplies the broker code and clock
 * reading their owners use. A value label keeps the model's raw text beside the localized one it
 * displays. A flash is a colour computed from the current time at each paint, while a shared beat
 * only requests the repaints.
 */
#include "features/trade/account/ui/AccountPanelWidgets.h"

#include <QLocale>
#include <QPainter>

#include <chrono>
#include <utility>

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "ui/Fonts.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

namespace kq {

namespace {

// A palette, not a style sheet: a sheet makes each label polish its own style at every figure.
void setTextColour(QLabel& label, const QColor& color) {
    // Starting from the label's own palette keeps its other colour roles.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

}  // namespace

std::string currentTradeOrg(const AppUser& user) {
    return user.currTradeOrg().value_or("");
}

double steadySeconds() {
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QLabel* makeAccountCaption(QWidget* parent, const QString& text, double size) {
    auto* label = new QLabel(text, parent);
    label->setFont(Fonts::labelFontOfSize(size));
    setTextColour(*label, ThemeColors::colorWithName("trade-title"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

AccountFigureLabel::AccountFigureLabel(QWidget* parent, int minDecimals)
    : QLabel(QStringLiteral("--"), parent), m_minDecimals(minDecimals), m_figure("--") {
    setFont(Fonts::boldSystemFontOfSize(12));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(*this, ThemeColors::colorWithName("g-appColor"));
}

QString AccountFigureLabel::displayText(const std::string& text, int minDecimals) {
    bool ok = false;
    const double value = QString::fromStdString(text).toDouble(&ok);
    // Text that is no number, such as "--", is shown unchanged.
    if (!ok || text.empty()) return QString::fromStdString(text);
    const auto dot = text.find('.');
    // The text's own precision is kept when it exceeds the minimum: with a minimum of 2, "1234.5"
    // shows two decimals and "1.2345" shows four.
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    return QLocale().toString(value, 'f', std::max(minDecimals, decimals));
}

void AccountFigureLabel::setFigure(const std::string& text, std::optional<float> sign) {
    m_figure = text;
    setText(displayText(text, m_minDecimals));
    setTextColour(*this,
                  sign ? ThemeColors::colorWithValue(*sign) : ThemeColors::colorWithName("g-appColor"));
}

QColor AccountFigureLabel::riseColor() {
    const bool white = AppSetting::defaultSetting().skinType() <= AppSetting::kSkinWhite;
    const QColor green = white ? QColor(180, 235, 179) : ThemeColors::colorWithName("g-green", 0.3f);
    const QColor red = white ? QColor(246, 202, 206) : ThemeColors::colorWithName("g-red", 0.3f);
    // The convention swaps the two colours here and in fallColor(), so the pair must be changed
    // together.
    return AppSetting::defaultSetting().isGreenUP() ? green : red;
}

QColor AccountFigureLabel::fallColor() {
    const bool white = AppSetting::defaultSetting().skinType() <= AppSetting::kSkinWhite;
    const QColor green = white ? QColor(180, 235, 179) : ThemeColors::colorWithName("g-green", 0.3f);
    const QColor red = white ? QColor(246, 202, 206) : ThemeColors::colorWithName("g-red", 0.3f);
    return AppSetting::defaultSetting().isGreenUP() ? red : green;
}

void AccountFigureLabel::flash(bool rise) {
    m_flash.start(Qt::transparent, rise ? riseColor() : fallColor(), OwnerTimers::clock()->now());
    update();
    // A label already on the beat only restarts its colours; joining again would lose the first id
    // and leave that subscription running.
    if (m_frames != 0) return;
    // Zeroing the id while leaving lets the next flash join anew.
    m_frames = MotionBeat::join(this, 1, [this] {
        // The frame after the flash's end draws the label without it, and is the last.
        if (!isFlashing()) MotionBeat::leave(std::exchange(m_frames, 0));
        update();
    });
}

bool AccountFigureLabel::isFlashing() const {
    return m_flash.isRunning(OwnerTimers::clock()->now());
}

QColor AccountFigureLabel::flashColorNow() const {
    return m_flash.colorAt(OwnerTimers::clock()->now());
}

void AccountFigureLabel::paintEvent(QPaintEvent* event) {
    const QColor background = flashColorNow();
    if (background.isValid()) {
        // The painter must end with this block, since QLabel opens its own on the same widget.
        // Filling first puts the text on top of the flash.
        QPainter painter(this);
        painter.fillRect(rect(), background);
    }
    QLabel::paintEvent(event);
}

}  // namespace kq
