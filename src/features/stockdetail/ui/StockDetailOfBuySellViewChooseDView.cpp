/*
 * Draws three flat depth buttons on a plain background and turns a click into a notification that
 * carries the level count. The constructor sizes the widget, builds the children, wires the clicks
 * and lays the buttons out. A click runs through choosebutton1, choosebutton5 or choosebutton10
 * into choose, which posts and remembers nothing, so a second click on the same level posts again.
 */
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDView.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

#include <QIcon>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <string>

namespace kq {

namespace {

struct ChooserChoice {
    const char* label;
    const char* title;
    const char* image;
};

// The order is shared with m_labels, m_buttons and the connects below: entry 0 is one level, 1 is
// five, 2 is ten. Moving a row here without the connects would make a title post another level's
// number.
constexpr ChooserChoice kChooserChoices[] = {
    {"1", "一档", "button_dangwei1"},
    {"5", "五档", "button_dangwei5"},
    {"10", "十档", "button_dangwei10"},
};

}  // namespace

StockDetailOfBuySellViewChooseDView::StockDetailOfBuySellViewChooseDView(const QRect& frame, QWidget* parent)
    : QWidget(parent) {
    // Must come first: the layout at the end of initViewsWithframe reads width() and height(), not
    // the frame argument.
    setGeometry(frame);
    initViewsWithframe(frame);
}

void StockDetailOfBuySellViewChooseDView::initViewsWithframe(const QRect&) {
    for (size_t i = 0; i < m_labels.size(); ++i) {
        auto label = std::make_unique<NSLabel>();
        label->setText(QString::fromLatin1(kChooserChoices[i].label));
        // Added without a frame: the badges take no room and do not show.
        label->setGeometry(0, 0, 0, 0);
        m_labels[i] = adoptByParent(std::move(label), this);
    }
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto button =
            std::make_unique<QPushButton>(QString::fromStdString(LocalizedString(kChooserChoices[i].title)));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(Fonts::systemFontOfSize(12));
        // The button's own image file, not a themed key.
        const QImage image = ImageUtils::imageNamed(kChooserChoices[i].image);
        // Without its image a button still works and shows its title alone.
        if (!image.isNull()) {
            button->setIcon(QIcon(QPixmap::fromImage(image)));
        }
        m_buttons[i] = adoptByParent(std::move(button), this);
    }
    QObject::connect(m_buttons[0], &QPushButton::clicked, this, [this] { choosebutton1(); });
    QObject::connect(m_buttons[1], &QPushButton::clicked, this, [this] { choosebutton5(); });
    QObject::connect(m_buttons[2], &QPushButton::clicked, this, [this] { choosebutton10(); });
    // Called by hand so the buttons have their places before Qt delivers a resize event; this null
    // event is why resizeEvent tests its argument.
    resizeEvent(nullptr);
}

void StockDetailOfBuySellViewChooseDView::resizeEvent(QResizeEvent* event) {
    if (event) {
        QWidget::resizeEvent(event);
    }
    // Thirds of the height, the first raised by a point and the third lowered by two, as the chooser was
    // always drawn.
    const double third = height() / 3.0;
    const double tops[] = {-1, -1 + third, 1 + 2 * third};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // Both edges are rounded rather than the height. At height 50 a third is 16.67, so the
        // buttons span -1 to 16, 16 to 32 and 34 to 51.
        const int top = static_cast<int>(std::lround(tops[i]));
        const int bottom = static_cast<int>(std::lround(tops[i] + third));
        m_buttons[i]->setGeometry(0, top, width(), bottom - top);
    }
}

void StockDetailOfBuySellViewChooseDView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
}

void StockDetailOfBuySellViewChooseDView::choosebutton1() {
    choose("1");
}

void StockDetailOfBuySellViewChooseDView::choosebutton5() {
    choose("5");
}

void StockDetailOfBuySellViewChooseDView::choosebutton10() {
    choose("10");
}

void StockDetailOfBuySellViewChooseDView::choose(std::string_view levels) {
    // The count travels as text, so an observer reads "10" as a string and not as a number.
    NotificationCenter::defaultCenter().post(std::string(kCloseChoosePopoverNotification), this,
                                             nlohmann::json{{"object", std::string(levels)}});
}

}  // namespace kq
