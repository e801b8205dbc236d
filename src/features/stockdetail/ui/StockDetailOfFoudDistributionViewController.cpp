/*
 * Joins the data side of the fund-distribution card to its widgets and remembers the user's period
 * and view. A period button passes its tag to m_card, and records come back through the show
 * handler, which gives them to the panel. The selected period lives in m_card and the ring flag in
 * the panel; the buttons and the saved choice are derived from those two. The widgets exist only
 * once viewDidLoad has run, so code that may run earlier calls view() first.
 */
#include "features/stockdetail/ui/StockDetailOfFoudDistributionViewController.h"

#include "features/stockdetail/core/FoudDistributionChoice.h"
#include "features/stockdetail/ui/DetailCardTitleView.h"
#include "features/stockdetail/ui/StockDetailOfFoudDistributionView.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QPushButton>

namespace kq {

namespace {

// The order is tied to the tags: entry i labels the button of tag kToday + i.
constexpr const char* kTitleKeys[] = {"当日", "3天", "5天", "20天"};

std::string distributionUser(const AppUser& user) {
    return user.uid().value_or("");
}

// The button offers the other view.
QString localizedRingTitle(bool showsRing) {
    return QString::fromStdString(
        LocalizedString(std::string(showsRing ? StockDetailOfFoudDistributionViewController::kPieTitle
                                              : StockDetailOfFoudDistributionViewController::kRingTitle)));
}

}  // namespace

StockDetailOfFoudDistributionViewController::StockDetailOfFoudDistributionViewController(
    std::shared_ptr<MarketDataPort> port, UserDefaults& defaults, const AppUser& user,
    const AppSetting& setting)
    : DetailCardViewController(kHigh),
      m_defaults(defaults),
      m_user(user),
      m_setting(setting),
      m_card(FoudDistributionCard::create(cardEnvironment(std::move(port), user))) {
    // The period the user left the card on, chosen before any stock is shown, so that the first one already
    // asks for that period's records.
    m_card->setSelection(FoudDistributionChoice::load(m_defaults, distributionUser(m_user)).period);
    // m_panel is null until the view is loaded, and a record may arrive before anyone has asked
    // for the view, so view() comes first.
    m_card->setShowHandler([this](const FoudDistributionCard::Record& record) {
        view();
        m_panel->showData(record);
    });
}

// The handler captures this, and m_card is shared, so it may live on in other hands; clearing the
// handler keeps a late record from reaching a destroyed controller.
StockDetailOfFoudDistributionViewController::~StockDetailOfFoudDistributionViewController() {
    m_card->setShowHandler(nullptr);
}

// Tags outside the four give null: with kToday at 101, tag 103 gives index 2, while 100 gives -1
// and 105 gives 4, both refused.
QPushButton* StockDetailOfFoudDistributionViewController::timeButton(int tag) const {
    const int index = tag - FoudDistributionCard::kToday;
    return index >= 0 && index < 4 ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

// Background and title are chosen separately because the first display selects one without the
// other. The colours are written into the style sheet as they are at the call, so a button shows a
// changed colour only once it is styled again.
void StockDetailOfFoudDistributionViewController::styleButton(QPushButton* button, bool selected,
                                                              bool titleSelected) {
    const QString background =
        ThemeColors::colorWithName(selected ? "g-background3" : "g-background2").name();
    const QString title =
        ThemeColors::colorWithName(titleSelected ? "g-appColor" : "g-appSecondColor").name();
    const QString border = ThemeColors::colorWithName("g-seperator").name();
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; }")
                              .arg(background, title, border));
}

void StockDetailOfFoudDistributionViewController::viewDidLoad() {
    DetailCardViewController::viewDidLoad();
    auto* cardView = static_cast<DetailCardView*>(view());
    m_title = adoptByParent(
        std::make_unique<DetailCardTitleView>(QString::fromStdString(LocalizedString("资金分布"))), cardView);
    m_panel = adoptByParent(std::make_unique<StockDetailOfFoudDistributionView>(m_setting), cardView);
    const auto choice = FoudDistributionChoice::load(m_defaults, distributionUser(m_user));
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const int tag = FoudDistributionCard::kToday + static_cast<int>(i);
        auto* button = adoptByParent(
            std::make_unique<QPushButton>(QString::fromStdString(LocalizedString(kTitleKeys[i]))), cardView);
        button->setFont(Fonts::systemFontOfSize(12));
        button->setFocusPolicy(Qt::NoFocus);
        // Until the first press the selected button has the selected background but the plain title colour.
        styleButton(button, tag == m_card->isSelectButton(), false);
        QObject::connect(button, &QPushButton::clicked, this, [this, tag] { timeButton1Action(tag); });
        m_buttons[i] = button;
    }
    m_ringButton = adoptByParent(std::make_unique<QPushButton>(), cardView);
    m_ringButton->setFont(Fonts::systemFontOfSize(11));
    m_ringButton->setFocusPolicy(Qt::NoFocus);
    styleButton(m_ringButton, false, true);
    QObject::connect(m_ringButton, &QPushButton::clicked, this,
                     [this] { setShowsRing(!m_panel->showsRing()); });
    // Set on the panel directly: this class's own setShowsRing would ask for the view while it is
    // still loading and would save a choice that has only just been read.
    m_panel->setShowsRing(choice.showsRing);
    m_ringButton->setText(localizedRingTitle(choice.showsRing));
    // Title across the top, the panel below it, the period buttons over the panel's top band; neighbouring
    // button borders overlap and the outer ones fall outside the view.
    cardView->setLayoutRule([this](QWidget& card) {
        m_title->setGeometry(-1, 0, card.width() + 2, kTitleHeight);
        m_panel->setGeometry(0, kTitleHeight, card.width(), card.height() - kTitleHeight);
        // Each button starts on the last pixel column of the one before. At a card width of 300
        // the first three are 76 wide and start at -1, 74 and 149; the last is 77 wide, starts at
        // 224 and puts its right border at 300, just outside the card.
        int left = -1;
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            const int buttonWidth = card.width() / 4 + (i == 3 ? 2 : 1);
            m_buttons[i]->setGeometry(left, kTitleHeight - 1, buttonWidth, kButtonHeight);
            left += buttonWidth - 1;
        }
        m_ringButton->setGeometry(card.width() - kRingButtonWidth - 2, 1, kRingButtonWidth, kTitleHeight - 2);
        m_ringButton->raise();
    });
    cardView->resize(cardView->width(), static_cast<int>(kHigh));
    addNotification();
}

// The card must take the new tag first, because both the restyling and saveChoice read the
// selection back from it. Needs the view loaded, as the buttons and the panel are used directly.
void StockDetailOfFoudDistributionViewController::timeButton1Action(int tag) {
    m_card->timeButton1Action(tag);
    reSetButtonBackgroundColor_AND_reflushData();
    m_panel->regrowRing();
    saveChoice();
}

// The panel is switched before saving, since saveChoice takes the flag from the panel and not from
// the argument.
void StockDetailOfFoudDistributionViewController::setShowsRing(bool ring) {
    view();
    m_panel->setShowsRing(ring);
    m_ringButton->setText(localizedRingTitle(ring));
    saveChoice();
}

// Period and view are saved together, so a change of one writes the other back with its current
// value. The user is looked up at each save, not remembered from construction.
void StockDetailOfFoudDistributionViewController::saveChoice() const {
    FoudDistributionChoice choice;
    choice.showsRing = m_panel->showsRing();
    choice.period = m_card->isSelectButton();
    choice.save(m_defaults, distributionUser(m_user));
}

// Only restyles the buttons; records reach the panel through the show handler. From here on the
// selected button also gets the selected title colour.
void StockDetailOfFoudDistributionViewController::reSetButtonBackgroundColor_AND_reflushData() {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const bool selected = FoudDistributionCard::kToday + static_cast<int>(i) == m_card->isSelectButton();
        styleButton(m_buttons[i], selected, selected);
    }
}

}  // namespace kq
