/*
 * Builds a row of tagged buttons, keeps their selection state and passes clicks on to up to two
 * owners. The constructor creates the children in stacking order, and a table indexed by tag then
 * finds the buttons again for every later call. A body click runs through buttonClicked, which
 * settles the selection before it calls the first owner; an arrow click on the time-sharing or
 * 60-minute tab goes through iconAction to the second. Positions are worked out in layoutSubViews
 * alone, so whatever changes the code's width, a control's visibility or the bar's size ends by
 * calling it.
 */
#include "features/chart/ui/KlineToolView.h"

#include "foundation/AppSetting.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/ViewTags.h"

#include <QLabel>

#include <algorithm>

namespace kq {

namespace {

// The title is a UTF-8 text that also serves as the LocalizedString key, except for the tick tab,
// whose title is used as it stands.
struct Tab {
    int tag;
    const char* title;
};

// Left to right; "Tick" is the same text in every language.
constexpr std::array<Tab, 9> kTabs = {{
    {KlineToolView::kTagFS, "分时"},
    {KlineToolView::kTagDay, "日K"},
    {KlineToolView::kTagWeek, "周K"},
    {KlineToolView::kTagMonth, "月K"},
    {KlineToolView::kTagYear, "年K"},
    {KlineToolView::kTagFifteen, "15分"},
    {KlineToolView::kTagThirty, "30分"},
    {KlineToolView::kTagSixty, "60分"},
    {KlineToolView::kTagTick, "Tick"},
}};

// Side of the drop-down arrow when the bar borrows the program's common one.
constexpr int kFallbackArrowSide = 12;

// The view comes back without a parent; the constructor hands it to the bar, which then owns it.
std::unique_ptr<QWidget> plainView(std::string_view colorKey) {
    auto view = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(view.get(), ThemeColors::colorWithName(colorKey));
    return view;
}

// Relies on the period tags being consecutive, 1001 to 1009; the adjustment button, 1010, is
// outside.
bool isPeriodTab(int tag) {
    return tag >= KlineToolView::kTagFS && tag <= KlineToolView::kTagTick;
}

}  // namespace

QImage KlineToolView::arrowImage(std::string_view key) {
    QImage image = ImageUtils::imageWithName(key);
    if (image.isNull()) {
        // Without an arrow the button has no arrow area, and the day-count and minute menus could not be
        // opened at all: the common drop-down arrow stands in, shrunk to fit an 18-point tab.
        image = ImageUtils::imageWithName("down_arrow");
        // With the common arrow missing as well, the null image is returned as it is.
        if (!image.isNull()) {
            image = ImageUtils::resizeImage(image, QSize(kFallbackArrowSide, kFallbackArrowSide));
        }
    }
    return image;
}

KlineToolView::KlineToolView(const StockBaseInfroManager& securities, const AppSetting& setting,
                             QWidget* parent)
    : QWidget(parent), m_securities(securities), m_english(setting.lang() == AppSetting::kLangEnglish) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName(kBackgroundKey));
    // Added in stacking order, lowest first: the masks cover period tabs that run under the right-hand group
    // in a narrow window, and the separator line lies over everything.
    const QImage left = ImageUtils::imageWithName("ck_l");
    addButton(NSSelectedButton::buttonWithNormalBackgroundImage(left, left), kTagHiddenLeft)->hide();

    m_stockCodeTextfield = adoptByParent(std::make_unique<QLabel>(), this);
    m_stockCodeTextfield->setTextFormat(Qt::PlainText);
    m_stockCodeTextfield->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stockCodeTextfield->setAlignment(Qt::AlignCenter);
    m_stockCodeTextfield->setFont(Fonts::boldSystemFontOfSize(kCodeFontSize));
    QPalette palette = m_stockCodeTextfield->palette();
    palette.setColor(QPalette::WindowText, kCodeColor);
    m_stockCodeTextfield->setPalette(palette);

    // Loaded once and shared by the three buttons that carry an arrow: 1001, 1008 and 1010.
    const QImage arrow = arrowImage("nav3_jt");
    const QImage arrowSelected = arrowImage("pc_xl");
    const QImage arrowPressed = arrowImage("jiantou_highlight");
    for (const Tab& tab : kTabs) {
        const QString title = tab.tag == kTagTick ? QString::fromUtf8(tab.title)
                                                  : QString::fromStdString(LocalizedString(tab.title));
        NSSelectedButton* button = addButton(buttonOfTitle(title, tab.tag), tab.tag);
        // The arrow has its own handler here, so a click on it can open a menu without going
        // through the radio logic of buttonClicked.
        if (tab.tag == kTagFS || tab.tag == kTagSixty) {
            button->setNormalIcon(arrow, arrowSelected, arrowPressed, NSSelectedButton::kImageRight, this,
                                  [this, button] { iconAction(button); });
        }
    }

    // Both masks reach the bar's right edge, so the right-hand buttons must be created after them;
    // made earlier, they would lie underneath and be covered.
    m_backgroundView = adoptByParent(plainView(kBackgroundKey), this);
    m_backgroundView2 = adoptByParent(plainView(kBackgroundKey), this);
    m_backgroundView2->hide();

    NSSelectedButton* fuquan =
        addButton(buttonOfTitle(QString::fromStdString(LocalizedString("不复权")), kTagFuquan), kTagFuquan);
    // Its arrow does what its body does.
    fuquan->setNormalIcon(arrow, arrowSelected, arrowPressed, NSSelectedButton::kImageRight, this,
                          [this, fuquan] { buttonClicked(fuquan); });
    fuquan->hide();

    QImage zoom = ImageUtils::imageWithName("Full_screen");
    QImage zoomSelected = ImageUtils::imageWithName("Close_fullscreen");
    const QSize side(kSmallButtonSide, kSmallButtonSide);
    // Stretched to the button on both axes.
    zoom = zoom.isNull() ? zoom : ImageUtils::resizeImage(zoom, side);
    // A missing image stays null and is not passed to the resize.
    zoomSelected = zoomSelected.isNull() ? zoomSelected : ImageUtils::resizeImage(zoomSelected, side);
    addButton(NSSelectedButton::buttonWithNormalImage(zoom, zoomSelected), kTagZoom)->hide();

    const QImage right = ImageUtils::imageWithName("ck_r");
    addButton(NSSelectedButton::buttonWithNormalBackgroundImage(right, right), kTagHiddenRight)->hide();

    m_horizontalLine = adoptByParent(plainView(kSeparatorKey), this);
    // Must come last: the layout uses all thirteen buttons, the code field, both masks and the
    // line without checking for null.
    layoutSubViews();
}

KlineToolView::~KlineToolView() = default;

// Hands the button to the bar as its Qt parent; the table and the click handler hold only plain
// pointers to it. The tag must lie within 1000 to 1012, since it is turned into a table index
// unchecked: 1010 goes to slot 10.
NSSelectedButton* KlineToolView::addButton(std::unique_ptr<NSSelectedButton> button, int tag) {
    NSSelectedButton* raw = adoptByParent(std::move(button), this);
    ViewTags::setTag(raw, tag);
    raw->setSelected(false);
    raw->addTarget([this, raw] { buttonClicked(raw); });
    m_buttons[static_cast<size_t>(tag - kFirstTag)] = raw;
    return raw;
}

// Gives the look and the tag only. The button reacts to clicks and can be found by tag once
// addButton has taken it.
std::unique_ptr<NSSelectedButton> KlineToolView::buttonOfTitle(const QString& title, int tag) {
    auto button = std::make_unique<NSSelectedButton>();
    button->setNormalBackgroundColor(ThemeColors::colorWithName(kBackgroundKey));
    button->setSelectedBackgroundColor(ThemeColors::colorWithName(kSelectedKey));
    button->setLayerCornerRadius(kCornerRadius);
    setButtonTitle(title, button.get());
    button->setSelected(false);
    ViewTags::setTag(button.get(), tag);
    return button;
}

// Stores one title per state. On a button already in use, the callers set its selected state again
// afterwards so that the new text appears.
void KlineToolView::setButtonTitle(const QString& title, NSSelectedButton* button) {
    const QFont font = Fonts::labelFontOfSize(kTitleFontSize);
    button->setNormalAttributedTitle(
        AttributedString(title, TextAttributes{font, ThemeColors::colorWithName(kTitleKey)}));
    button->setSelectedAttributedTitle(AttributedString(title, TextAttributes{font, QColor(Qt::white)}));
}

// The target only guards the action: it is held through a QPointer, which turns null when the
// object is destroyed, and a null target silences the clicks.
void KlineToolView::addTarget(QObject* target, Action action) {
    m_target = target;
    m_selector = std::move(action);
}

void KlineToolView::addIconTarget(QObject* target, Action action) {
    m_iconTarget = target;
    m_iconSelector = std::move(action);
}

NSSelectedButton* KlineToolView::buttonWithTag(int tag) const {
    if (tag < kFirstTag || tag > kLastTag) {
        return nullptr;
    }
    return m_buttons[static_cast<size_t>(tag - kFirstTag)];
}

// Three cases by tag. The pane and full-screen buttons (1000, 1011, 1012) flip their state; a
// period tab becomes the only selected one, so a click on 1003 while 1002 is selected turns 1002
// off; the adjustment button (1010) keeps its state and leaves any change to the owner. Clicking
// the tab already selected keeps it selected and still notifies the owner.
void KlineToolView::buttonClicked(NSSelectedButton* sender) {
    if (!sender) {
        return;
    }
    const int tag = static_cast<int>(ViewTags::tag(sender));
    if (tag == kTagHiddenLeft || tag > kTagFuquan) {
        sender->setSelected(!sender->isSelected());
    } else if (tag != kTagFuquan) {
        for (int t = kTagFS; t <= kTagTick; ++t) {
            NSSelectedButton* button = buttonWithTag(t);
            if (t == tag) {
                button->setSelected(true);
            } else if (button->isSelected()) {
                button->setSelected(false);
            }
        }
    }
    // Called after the selection has changed, so the owner reads the new state from the button.
    if (m_target && m_selector) {
        m_selector(sender);
    }
}

// Leaves the selection as it is; if choosing from the menu should select the tab, the receiver has
// to do that.
void KlineToolView::iconAction(NSSelectedButton* sender) {
    if (m_iconTarget && m_iconSelector) {
        m_iconSelector(sender);
    }
}

// A code the security table lacks gives no row: the tool tip is then cleared, so the previous
// security's exchange does not linger, and a US code shows its colon with no market after it.
void KlineToolView::setStockCode(const std::string& code, const std::string& /*name*/) {
    const auto row = m_securities.searchStockByCode(code);
    std::string text = ReportBase::getStockTypeWithCode(code);
    if (ReportBase::isUS(code)) {
        text += ":" + (row ? row->strMarketType() : std::string());
    }
    m_stockCodeTextfield->setText(QString::fromStdString(text));
    m_stockCodeTextfield->setToolTip(row ? plainToolTip(QString::fromStdString(row->strMarketTypeToolTips()))
                                         : QString());
    layoutSubViews();  // the tabs follow the field's width
}

void KlineToolView::setDefaultTab(int tag) {
    if (NSSelectedButton* button = buttonWithTag(tag)) {
        button->setSelected(true);
    }
}

// Does not go through buttonClicked, so the owner's action is not called and the other tabs are
// not cleared.
void KlineToolView::setButtonSelected(bool selected, int tag) {
    if (NSSelectedButton* button = buttonWithTag(tag)) {
        button->setSelected(selected);
    }
}

// Unlike a click, this covers the adjustment button too. With true for 1004 while 1002 is
// selected, 1004 goes on and 1002 off. With false for 1004, 1004 goes off and another selected
// button stays on; an unselected one is never turned on. True with a tag outside the range clears
// them all.
void KlineToolView::setButtonReverseSelected(bool selected, int tag) {
    for (int t = kTagFS; t <= kTagFuquan; ++t) {
        NSSelectedButton* button = buttonWithTag(t);
        if (t == tag) {
            button->setSelected(selected);
        } else if (button->isSelected()) {
            button->setSelected(!selected);
        }
    }
}

// The tab's width depends on its tag and the language only, so a longer title does not widen it.
void KlineToolView::setButtonTitle(const QString& title, int tag) {
    if (!isPeriodTab(tag)) {
        return;
    }
    NSSelectedButton* button = buttonWithTag(tag);
    setButtonTitle(title, button);
    button->setSelected(button->isSelected());  // shows the title of its state
}

void KlineToolView::setButtonHidden(bool hidden, int tag) {
    NSSelectedButton* button = buttonWithTag(tag);
    if (!button) {
        return;
    }
    // For a period tab this is provisional: the layout below decides again, and a tab the owner
    // shows stays hidden while there is no room for it.
    button->setHidden(hidden);
    if (isPeriodTab(tag)) {
        if (hidden) {
            // Remembered apart from the widget's own hidden state, because the layout also hides
            // tabs for lack of room and would otherwise bring this one back when the bar widens.
            m_hiddenTabs.insert(tag);
        } else {
            m_hiddenTabs.erase(tag);
        }
    }
    if (tag == kTagFuquan) {
        // The mask starts 2 left of the leftmost button shown in the right-hand group.
        m_backgroundView->setHidden(hidden);
        m_backgroundView2->setHidden(!hidden);
    }
    layoutSubViews();
}

// Needed beside setButtonTitle, which turns away every tag but the period tabs.
void KlineToolView::setDefaultFuqanTitle(const QString& title) {
    NSSelectedButton* fuquan = buttonWithTag(kTagFuquan);
    setButtonTitle(title, fuquan);
    fuquan->setSelected(fuquan->isSelected());
}

void KlineToolView::resizeEvent(QResizeEvent*) {
    layoutSubViews();
}

// Fixed widths, with more room for the two tabs that carry an arrow. With the gaps, the nine tabs
// take 468 points in English and 424 otherwise.
int KlineToolView::tabWidth(int tag) const {
    if (m_english) {
        return tag == kTagFS || tag == kTagSixty || tag == kTagMonth ? 52 : 46;
    }
    switch (tag) {
    case kTagFS:
        return 46;
    case kTagSixty:
        return 48;
    default:
        return 42;
    }
}

// Places the left button and the code from the left edge, the right-hand group from the right
// edge, and then the tabs after the code until they meet the shown mask. It never resizes the bar
// itself, so calling it from resizeEvent does not loop.
void KlineToolView::layoutSubViews() {
    const int w = width();
    const int h = height();
    const auto centredY = [h](int side) { return (h - side) / 2; };
    const auto place = [&](int tag, int x, int width, int height) {
        buttonWithTag(tag)->setGeometry(x, centredY(height), width, height);
    };
    // Hidden controls keep their place, so the row never shifts when they come and go.
    place(kTagHiddenLeft, kEdgeInset, kSmallButtonSide, kSmallButtonSide);
    const int codeX = kEdgeInset + kSmallButtonSide + kGap;
    const QSize codeSize = m_stockCodeTextfield->sizeHint();
    // The code takes its natural width up to 120 points; the tabs start right after it, so a short
    // code leaves them more room.
    const int codeWidth = std::min(codeSize.width(), kCodeMaxWidth);
    m_stockCodeTextfield->setGeometry(codeX, centredY(codeSize.height()), codeWidth, codeSize.height());
    const int rightX = w - kEdgeInset - kSmallButtonSide;
    place(kTagHiddenRight, rightX, kSmallButtonSide, kSmallButtonSide);
    const int zoomX = rightX - kEdgeInset - kSmallButtonSide;
    place(kTagZoom, zoomX, kSmallButtonSide, kSmallButtonSide);
    const int fuquanX = zoomX - kFuquanZoomGap - kFuquanWidth;
    place(kTagFuquan, fuquanX, kFuquanWidth, kTabHeight);
    // Where the shown mask begins. A tab it would cover in part shows as a sliver of its title beside the
    // right-hand group (a quote "'" of a minute tab at 1024 points): such a tab goes until there is room for
    // the whole of it.
    const int maskLeft = !m_backgroundView->isHidden()    ? fuquanX - kMaskOverhang
                         : !m_backgroundView2->isHidden() ? zoomX - kMaskOverhang
                                                          : w;
    // Example, not in English: the bar is 500 wide, the code 60 and the adjustment mask shown. The
    // adjustment button starts at 388, the mask at 386 and the first tab at 92. The 15-minute tab
    // ends at 368 and shows; the 30-minute tab would end at 414, so it and the two after it are
    // hidden.
    int x = codeX + codeWidth;
    for (const Tab& tab : kTabs) {
        x += kGap;
        place(tab.tag, x, tabWidth(tab.tag), kTabHeight);
        x += tabWidth(tab.tag);
        // Here x is the tab's right edge; a tab that ends exactly where the mask begins still
        // shows. A tab the owner hid has already moved x on, so its place stays empty.
        buttonWithTag(tab.tag)->setHidden(x > maskLeft || m_hiddenTabs.count(tab.tag) > 0);
    }
    // Both masks are placed whichever is shown, each from 2 points left of its button to the right
    // edge.
    m_backgroundView->setGeometry(fuquanX - kMaskOverhang, 0, w - (fuquanX - kMaskOverhang), h);
    m_backgroundView2->setGeometry(zoomX - kMaskOverhang, 0, w - (zoomX - kMaskOverhang), h);
    m_horizontalLine->setGeometry(0, h - 1, w, 1);
}

}  // namespace kq
