/*
 * Builds a strip of tab buttons above a stack of screens and keeps the two in step by index. The
 * constructor takes one screen per tab, viewDidLoad creates the buttons and the stack in the same
 * order, and every tab change runs through seleteTabAtIndex. The onItemChange methods then hand
 * codes or broker details to the callbacks of the environment. Tab widths are worked out again by
 * layoutTabs each time the strip is resized.
 */
#include "features/navigation/ui/VQSepcialtyTabViewController.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace kq {
namespace {

// The strip's width shared equally among the tabs, except that no tab is narrower than `least` asks: the
// tabs that need more take it, and the others share what is left equally. When even the least widths do
// not fit, every tab keeps its least width.
std::vector<int> shareStrip(const std::vector<int>& least, int stripWidth) {
    std::vector<int> widths = least;
    std::vector<int> sorted = least;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    int room = stripWidth;
    size_t sharing = sorted.size();
    // Widest first, each tab that needs more than an equal share is taken out with its full width.
    // With least widths 90, 90, 200 and a strip of 400: 200 * 3 exceeds 400, so 200 goes and 200
    // remains for two; 90 * 2 fits, the loop ends, and the result is 100, 100, 200.
    for (const int width : sorted) {
        if (sharing == 0 || width * static_cast<int>(sharing) <= room) break;
        room -= width;
        --sharing;
    }
    // With nobody left to share or no room, the least widths stand. This also covers an empty tab
    // list and keeps the division below from dividing by zero.
    if (sharing == 0 || room <= 0) return widths;
    const int share = room / static_cast<int>(sharing);
    for (int& width : widths) {
        width = std::max(width, share);
    }
    return widths;
}

}  // namespace

// The edition is read from m_environment because the parameter has already been moved from. This
// relies on m_environment being declared before m_tabs, since members are initialised in
// declaration order.
VQSepcialtyTabViewController::VQSepcialtyTabViewController(Environment environment)
    : m_environment(std::move(environment)), m_tabs(m_environment.publicEdition) {
    for (const auto& tab : m_tabs.tabs()) {
        auto found = m_environment.screens.find(tab.identifier);
        std::unique_ptr<ViewController> screen;
        if (found != m_environment.screens.end() && found->second) {
            screen = std::move(found->second);
        } else {
            // A plain controller fills the gap of a missing or null screen, so m_screens stays
            // index for index with the tabs. Skipping the entry would shift every later tab onto
            // the wrong screen.
            screen = std::make_unique<ViewController>();
        }
        // Ownership moves to the parent controller here; m_screens keeps plain pointers only.
        m_screens.push_back(addChildViewController(std::move(screen)));
    }
}

VQSepcialtyTabViewController::~VQSepcialtyTabViewController() = default;

void VQSepcialtyTabViewController::viewDidLoad() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background2"));
    auto* column = adoptByParent(std::make_unique<QVBoxLayout>(), view());
    view()->setLayout(column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto strip = std::make_unique<QWidget>();
    strip->setFixedHeight(kStripHeight);
    auto* row = adoptByParent(std::make_unique<QHBoxLayout>(), strip.get());
    strip->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const TextAttributes titleAttributes{Fonts::systemFontOfSize(12),
                                         ThemeColors::colorWithName("g-appColor")};
    for (size_t i = 0; i < m_tabs.tabs().size(); ++i) {
        const auto& tab = m_tabs.tabs()[i];
        auto button = XQButton::selectedButtonWithTitle(
            QString::fromStdString(LocalizedString(tab.title)), ThemeColors::colorWithName("g-background2"),
            ThemeColors::colorWithName("main-tabSelection"), titleAttributes,
            ThemeColors::colorWithName("main-tabSelectionTitle"));
        XQButton* made = adoptByParent(std::move(button), strip.get());
        row->addWidget(made);
        // The index is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        QObject::connect(made, &QAbstractButton::clicked, this,
                         [this, i] { seleteTabAtIndex(static_cast<int64_t>(i)); });
        m_buttons.emplace_back(made);
    }
    // The stretch takes the pixels that whole-number shares leave over: seven equal tabs in 1000
    // get 142 each, and 6 remain at the end.
    row->addStretch(1);
    m_strip = adoptByParent(std::move(strip), view());
    // The filter lets this controller follow the strip's width without a widget subclass; the
    // layoutTabs call further down sets the first widths.
    m_strip->installEventFilter(this);
    column->addWidget(m_strip);
    m_stack = adoptByParent(std::make_unique<QStackedWidget>(), view());
    for (auto* screen : m_screens) {
        m_stack->addWidget(screen->view());
    }
    column->addWidget(m_stack, 1);
    layoutTabs();
    seleteTabAtIndex(0);
}

// Only watches: the event goes on to the base class in every case, so the strip still handles its
// own resize.
bool VQSepcialtyTabViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_strip && event->type() == QEvent::Resize) layoutTabs();
    return ViewController::eventFilter(watched, event);
}

void VQSepcialtyTabViewController::layoutTabs() {
    // Every title shows whole with room on both sides, also in English, where some need more than a share.
    std::vector<int> least;
    for (const auto& button : m_buttons) {
        // A title 100 wide asks for 100 + 2 * 8 = 116, while one of 60 asks for 76 and is raised
        // to 90. A button that no longer exists counts as an empty title, so the widths keep the
        // indexes of m_buttons.
        const int title = button ? button->fontMetrics().horizontalAdvance(button->text()) : 0;
        least.push_back(std::max(kTabWidth, title + 2 * kTitlePadding));
    }
    const std::vector<int> widths = shareStrip(least, m_strip ? m_strip->width() : 0);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]) m_buttons[i]->setFixedWidth(widths[i]);
    }
}

void VQSepcialtyTabViewController::seleteTabAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(m_screens.size())) {
        return;
    }
    m_selectedIndex = index;
    // Before the view is loaded there are no buttons or stack to update, so only the index
    // changes.
    if (!isViewLoaded()) {
        return;
    }
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]) {
            // setChecked does not emit clicked, so this loop cannot call back into the method.
            m_buttons[i]->setChecked(static_cast<int64_t>(i) == index);
        }
    }
    if (m_stack) {
        m_stack->setCurrentIndex(static_cast<int>(index));
    }
}

// An unknown identifier leaves the current tab as it is.
void VQSepcialtyTabViewController::selectTabWithIdentifier(std::string_view identifier) {
    const int64_t index = indexOfIdentifier(identifier);
    if (index != SpecialtyTabs::kNotFound) {
        seleteTabAtIndex(index);
    }
}

ViewController* VQSepcialtyTabViewController::viewControllerAtIndex(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(m_screens.size())) {
        return nullptr;
    }
    return m_screens[static_cast<size_t>(index)];
}

bool VQSepcialtyTabViewController::allowSearch() const {
    // None of the other specialty screens takes a search pick.
    return m_selectedIndex <= 1;
}

// Goes by the tab now selected and never switches; on any tab but the first two the code is
// dropped.
void VQSepcialtyTabViewController::onItemChangeWithStockCode(const std::string& code) {
    if (m_selectedIndex == 0 && m_environment.warrantStockCode) {
        m_environment.warrantStockCode(code);
    } else if (m_selectedIndex == 1 && m_environment.bullbearStockCode) {
        m_environment.bullbearStockCode(code);
    }
}

// Goes by the index asked for and switches to it first. The literal positions here, in the other
// onItemChange methods and in allowSearch must follow the order of m_tabs, so reordering the tabs
// means changing them too.
void VQSepcialtyTabViewController::onItemChangeWithStockCode(const std::string& text, int64_t index) {
    seleteTabAtIndex(index);
    if (index == 0 && m_environment.warrantStockCode) {
        m_environment.warrantStockCode(text);
    } else if (index == 1 && m_environment.bullbearStockCode) {
        m_environment.bullbearStockCode(text);
    } else if (index == 4 && m_environment.brokerSeatNo) {
        m_environment.brokerSeatNo(text);
    }
}

void VQSepcialtyTabViewController::onItemChangeWithUserInfo(const nlohmann::json& userInfo, int64_t index) {
    if (!userInfo.is_object()) {
        return;
    }
    const auto broker = userInfo.find("broker");
    const auto seat = userInfo.find("seat");
    // Checked before the tab changes, so incomplete details leave the screen untouched. The string
    // checks also keep the get calls below from throwing.
    if (broker == userInfo.end() || seat == userInfo.end() || !broker->is_string() || !seat->is_string()) {
        return;
    }
    seleteTabAtIndex(index);
    // For any other index the tab has been switched, but the details go nowhere.
    if (index != 3 || !m_environment.brokerSearch) {
        return;
    }
    std::optional<std::string> stockCode;
    // A stock code of another JSON type counts as absent and is passed on as an empty optional.
    if (const auto code = userInfo.find("stockCode"); code != userInfo.end() && code->is_string()) {
        stockCode = code->get<std::string>();
    }
    m_environment.brokerSearch(broker->get<std::string>(), seat->get<std::string>(), stockCode);
}

QAbstractButton* VQSepcialtyTabViewController::tabButton(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(m_buttons.size())) {
        return nullptr;
    }
    return m_buttons[static_cast<size_t>(index)];
}

}  // namespace kq
