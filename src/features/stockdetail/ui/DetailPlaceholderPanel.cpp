#include "features/stockdetail/ui/DetailPlaceholderPanel.h"

#include "ui/ThemeColors.h"

#include <QLabel>
#include <QPalette>

namespace kq {

DetailPlaceholderPanel::DetailPlaceholderPanel(std::string name, double high)
    : m_name(std::move(name)), m_high(high) {}

std::unique_ptr<QWidget> DetailPlaceholderPanel::loadView() {
    auto view = std::make_unique<QWidget>();
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    view->setPalette(palette);
    m_titleLabel = new QLabel(view.get());  // owned by the view
    m_titleLabel->setGeometry(8, 4, 240, 18);
    m_titleLabel->setText(QString::fromStdString(m_title.empty() ? m_name : m_title));
    return view;
}

void DetailPlaceholderPanel::setHigh(double high) {
    if (high == m_high) {
        return;
    }
    m_high = high;
    highDidChange();
}

void DetailPlaceholderPanel::onItemChangeWithStockCode(const std::string& code) {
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
    if (m_titleLabel) {
        m_titleLabel->setText(QString::fromStdString(title));
    }
}

void DetailPlaceholderPanel::note(const std::string& entry) {
    if (m_journal) {
        m_journal(entry);
    }
}

}  // namespace kq
