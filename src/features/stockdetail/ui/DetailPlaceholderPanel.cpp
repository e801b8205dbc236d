/*
 * Stands in for a panel with a bare titled card, while keeping the code, title, height and shown
 * state it is given. The view reads the title straight from the panel, so a change needs only a
 * repaint, and a new height goes out through highDidChange().
 */
#include "features/stockdetail/ui/DetailPlaceholderPanel.h"

#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

namespace {

// The placeholder's drawing: the page background, the card's title and the separator line under the card.
class PlaceholderView : public QWidget {
public:
    explicit PlaceholderView(const std::string* title) : m_title(title) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
        painter.setPen(ThemeColors::colorWithName("g-appColor"));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        // The title is centred in the top 22 pixels, or in the full height of a lower card.
        painter.drawText(QRect(8, 0, width() - 16, std::min(height(), 22)), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(*m_title));
        painter.fillRect(QRect(0, height() - 1, width(), 1), ThemeColors::colorWithName("g-seperator"));
    }

private:
    const std::string* m_title;  // the panel's, which outlives its view
};

}  // namespace

// m_title copies m_name, not the moved-from parameter; this relies on m_name being declared first
// in the class.
DetailPlaceholderPanel::DetailPlaceholderPanel(std::string name, double high)
    : m_name(std::move(name)), m_high(high), m_title(m_name) {}

std::unique_ptr<QWidget> DetailPlaceholderPanel::loadView() {
    return std::make_unique<PlaceholderView>(&m_title);
}

void DetailPlaceholderPanel::setHigh(double high) {
    // An unchanged height stays silent, so an observer that sets the same height again causes no
    // loop.
    if (high == m_high) {
        return;
    }
    m_high = high;
    highDidChange();
}

void DetailPlaceholderPanel::onItemChangeWithStockCode(const std::string& code) {
    // Noted before the check, so empty and repeated codes reach the journal too, though they leave
    // the stored code alone.
    note(m_name + " " + code);
    if (code.empty() || code == m_stockCode) {
        return;
    }
    m_stockCode = code;
}

void DetailPlaceholderPanel::_viewWillAppear() {
    note(m_name + " appear");
    m_appeared = true;
}

void DetailPlaceholderPanel::_viewWillDisappear() {
    note(m_name + " disappear");
    m_appeared = false;
}

void DetailPlaceholderPanel::setTitle(const std::string& title) {
    m_title = title;
    // Before the view is loaded there is nothing to repaint; its first paint reads the new title.
    if (isViewLoaded()) {
        view()->update();
    }
}

void DetailPlaceholderPanel::note(const std::string& entry) {
    if (m_journal) {
        m_journal(entry);
    }
}

}  // namespace kq
