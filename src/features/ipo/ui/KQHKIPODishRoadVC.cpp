/*
 * Stacks a title bar and three fold headers in one vertical layout and slips a panel in under its
 * header when that is opened. The three tap methods share tapFoldControl, and the selected flag of
 * a header's button is the record of whether its panel is open. The names in the stock's brief go
 * to the sponsor and bookrunner panels, while the past-year panel fetches its own data. The
 * panels' controllers live as long as this one, so folding a panel keeps its contents.
 */
#include "features/ipo/ui/KQHKIPODishRoadVC.h"

#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/core/HKNSDishRoadRequest.h"
#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {

KQHKIPODishRoadVC::KQHKIPODishRoadVC(const AppSetting& setting)
    : m_oneYearVC(std::make_unique<KQHKDishRoadOneYearVC>(setting)),
      m_sponserVC(std::make_unique<KQHKDishRoadCompanyVC>(setting)),
      m_bookrunerVC(std::make_unique<KQHKDishRoadCompanyVC>(setting)) {
    // The two company panels are the same class and differ by this type, which goes into each
    // request; it must be set before the first setCompanies.
    m_sponserVC->setType(HKNSDishRoadRequest::kTypeSponsor);
    m_bookrunerVC->setType(HKNSDishRoadRequest::kTypeBookrunner);
}

// The panels' views live in this section's view: they go first, while it still stands.
KQHKIPODishRoadVC::~KQHKIPODishRoadVC() {
    m_oneYearVC.reset();
    m_sponserVC.reset();
    m_bookrunerVC.reset();
}

HKNSDishRoadFoldControl* KQHKIPODishRoadVC::makeFoldControl(const char* titleKey) {
    auto* fold = new HKNSDishRoadFoldControl(view());
    fold->label()->setText(localizedText(titleKey));
    fold->setFixedHeight(HKNSDishRoadFoldControl::kHeight);
    return fold;
}

void KQHKIPODishRoadVC::addSubViews() {
    QWidget* root = view();
    m_header = new QWidget(root);
    ViewHelpers::setBackgroundColor(m_header, ThemeColors::colorWithName("g-background2"));
    m_titleLabel = dishroadkit::plainLabel(m_header, Fonts::systemFontOfSize(12), "g-appSecondColor");
    m_titleLabel->setText(localizedText("新股盘路"));
    // release() gives up the owning pointer, and setParent on the next line makes the title bar
    // the button's owner.
    m_helpButton = XQButton::highlightButtonWithImage(ImageUtils::imageNamed("wenhao")).release();
    m_helpButton->setParent(m_header);
    m_helpButton->setToolTip(localizedText("ipo_dishroad_tooltips"));
    m_oneYearFoldControl = makeFoldControl("近一年新股表现");
    m_oneYearFoldControl->topLine()->hide();
    m_sponserFoldControl = makeFoldControl("保荐人项目表现");
    m_bookrunerFoldControl = makeFoldControl("账簿管理人项目表现");
    m_oneYearFoldControl->foldBtn()->addTarget([this] { tapOneYearFoldControl(); });
    m_sponserFoldControl->foldBtn()->addTarget([this] { tapSponserFoldControl(); });
    m_bookrunerFoldControl->foldBtn()->addTarget([this] { tapBookrunerFoldControl(); });
    m_stackView = new QVBoxLayout(root);
    // Without margins or spacing the height of the section is the plain sum of its headers and
    // open panels.
    m_stackView->setContentsMargins(0, 0, 0, 0);
    m_stackView->setSpacing(0);
    // The layout starts with these four at positions 0 to 3; panels join it on opening.
    for (QWidget* part : {m_header.data(), static_cast<QWidget*>(m_oneYearFoldControl.data()),
                          static_cast<QWidget*>(m_sponserFoldControl.data()),
                          static_cast<QWidget*>(m_bookrunerFoldControl.data())})
        m_stackView->addWidget(part);
}

void KQHKIPODishRoadVC::layoutSubViews() {
    m_header->setFixedHeight(kTitleBarHeight);
    m_helpButton->setFixedSize(kHelpSide, kHelpSide);
    // The title is localized, so its width is measured and the help button placed after it.
    const QSize title = m_titleLabel->sizeHint();
    m_titleLabel->setGeometry(kTitleLeft, (kTitleBarHeight - title.height()) / 2, title.width(),
                              title.height());
    m_helpButton->move(kTitleLeft + title.width() + kHelpGap, (kTitleBarHeight - kHelpSide) / 2);
}

void KQHKIPODishRoadVC::viewDidLoad() {
    // The base class's part runs before the click that opens the first panel. That click is also
    // what first creates the past-year panel's view, and with it sends its request.
    KQBaseViewController::viewDidLoad();
    // The past year opens as a click on its header would open it.
    m_oneYearFoldControl->foldBtn()->click();
}

std::vector<std::string> KQHKIPODishRoadVC::dealWithSponsersStr(const std::optional<std::string>& text) {
    return DishRoadTexts::dealWithSponsersStr(text);
}

void KQHKIPODishRoadVC::onBrifeResponseHandle(const std::shared_ptr<ResponseNewStockBrief>& reply) {
    std::optional<std::string> sponsors;
    std::optional<std::string> bookrunners;
    // A reply lacking any of these levels leaves both texts unset, yet both panels still get a new
    // list, so names of the stock before do not stay in the pop-ups. A panel given names asks for
    // the first one even while folded.
    if (reply && reply->data() && reply->data()->issuanceinfo) {
        sponsors = reply->data()->issuanceinfo->sponsors;
        bookrunners = reply->data()->issuanceinfo->bookrunners;
    }
    m_sponserVC->setCompanies(dealWithSponsersStr(sponsors));
    m_bookrunerVC->setCompanies(dealWithSponsersStr(bookrunners));
}

// The past-year panel is left alone: its request names no stock or company, so its figures hold
// for the next stock too.
void KQHKIPODishRoadVC::clean() {
    m_sponserVC->clean();
    m_bookrunerVC->clean();
}

void KQHKIPODishRoadVC::tapOneYearFoldControl() {
    tapFoldControl(m_oneYearFoldControl, *m_oneYearVC, KQHKDishRoadOneYearVC::kHeight);
}

void KQHKIPODishRoadVC::tapSponserFoldControl() {
    tapFoldControl(m_sponserFoldControl, *m_sponserVC, KQHKDishRoadCompanyVC::kHeight);
}

void KQHKIPODishRoadVC::tapBookrunerFoldControl() {
    tapFoldControl(m_bookrunerFoldControl, *m_bookrunerVC, KQHKDishRoadCompanyVC::kHeight);
}

void KQHKIPODishRoadVC::tapFoldControl(HKNSDishRoadFoldControl* fold, KQBaseViewController& controller,
                                       int height) {
    view();
    XQButton* button = fold->foldBtn();
    // The first call builds the panel's view, later ones return it with its state.
    QWidget* panel = controller.view();
    if (button->isSelected()) {
        // removeWidget takes the panel out of the layout but neither hides nor deletes it, so it
        // must be hidden as well.
        m_stackView->removeWidget(panel);
        panel->hide();
    } else {
        // The position is looked up at each opening because open panels shift the headers: the
        // sponsor header is at 2 with the past year folded and its panel goes to 3; with the past
        // year open these are 3 and 4.
        m_stackView->insertWidget(m_stackView->indexOf(fold) + 1, panel);
        panel->setFixedHeight(height);
        panel->show();
    }
    // Flipped last, since the branch above reads the state before the tap.
    button->setSelected(!button->isSelected());
}

}  // namespace kq
