/*
 * Builds a confirmation page of captioned values and runs it as a modal panel. The constructor
 * lays out title, rows, stretch and buttons from top to bottom, and a note is later inserted at a
 * fixed place in that order. The buttons end the modal loop with a code, which runPanel turns into
 * confirmed or not. Captions and values are kept in two parallel lists, so one index names the
 * same row in both.
 */
#include "features/trade/ipo/ui/IpoConfirmPanelView.h"

#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

IpoConfirmPanelView::IpoConfirmPanelView(const std::vector<const char*>& captions, const QString& value,
                                         QSize size, QWidget* parent)
    : QWidget(parent) {
    resize(size);
    // A plain child widget does not paint its own background. Without this the palette colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    m_layout = new QVBoxLayout(this);
    m_title = new QLabel(localizedText("用户公开招股申请"), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_title);
    auto* grid = new QGridLayout();
    int row = 0;
    for (const char* caption : captions) {
        auto* name = new QLabel(localizedText(caption), this);
        auto* shown = new QLabel(value, this);
        // The broker's texts are shown as they came, never read as markup.
        shown->setTextFormat(Qt::PlainText);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(name, row, 0);
        grid->addWidget(shown, row, 1);
        m_captions.push_back(name);
        m_values.push_back(shown);
        ++row;
    }
    m_layout->addLayout(grid);
    m_layout->addStretch(1);
    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(localizedText("取消"), this);
    m_confirm = new QPushButton(localizedText("确定"), this);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    m_layout->addLayout(buttons);
    // The loop is stopped only when one is running, so a click on a page shown outside runPanel
    // does nothing.
    QObject::connect(m_confirm, &QPushButton::clicked, this, [] {
        if (ModalLoop::isRunning()) ModalLoop::stop(1);
    });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [] {
        if (ModalLoop::isRunning()) ModalLoop::stop(0);
    });
}

void IpoConfirmPanelView::addNote(const QString& note) {
    auto* label = new QLabel(note, this);
    label->setWordWrap(true);
    // Under the rows, above the stretch and the buttons.
    m_layout->insertWidget(2, label);
}

// An index past the last row gives an empty string instead of reading outside the list.
QString IpoConfirmPanelView::valueText(size_t index) const {
    return index < m_values.size() ? m_values[index]->text() : QString();
}

QString IpoConfirmPanelView::captionText(size_t index) const {
    return index < m_captions.size() ? m_captions[index]->text() : QString();
}

// The panel takes the content over, so `content` is empty after the move and must be resized
// before it. The call blocks until the loop ends. Only code 1 counts as confirmed, so 0 and other
// codes give false.
bool IpoConfirmPanelView::runPanel(std::unique_ptr<IpoConfirmPanelView> content, QSize size) {
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    content->resize(size);
    panel->resize(size);
    panel->setContentView(std::move(content));
    const int code = ModalLoop::run(panel.get());
    panel->close();
    return code == 1;
}

}  // namespace kq
