/*
 * Turns what is typed and picked in the search bar into a broker-tracking query. Text in the seat
 * field is looked up in the broker names and may set the pop-up's title, while Return in the stock
 * field turns digits into a full code kept in m_stockCode. searchAction() gathers these with the
 * language and the user's hkAuthority(), lets resolveQuery() decide, and then calls onSearch or
 * shows the delayed-quotes label as the outcome says. searchWithBroker() fills the same fields
 * from outside and ends in the same action.
 */
#include "features/brokertrack/ui/KQBrokerTrackSearchView.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/AttributedString.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSMyPopUpButton.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kq {
namespace {

constexpr int kFieldHeight = 22;
constexpr int kStockFieldWidth = 140;
constexpr int kSeatFieldWidth = 124;
constexpr int kPopUpWidth = 150;
constexpr int kPopUpHeight = 16;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 20;
constexpr int kDelayedWidth = 200;
constexpr int kDelayedGap = 10;
constexpr size_t kHongKongDigits = 5;

std::unique_ptr<QLabel> caption(const QString& text) {
    auto label = std::make_unique<QLabel>(text);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, brokertrackui::appColor());
    label->setPalette(palette);
    return label;
}

}  // namespace

KQBrokerTrackSearchView::KQBrokerTrackSearchView(std::shared_ptr<const ReferencePort> reference,
                                                 QWidget* parent)
    : QWidget(parent), m_reference(requirePort(std::move(reference), "KQBrokerTrackSearchView")) {
    m_stockCodeLabel = adoptByParent(
        caption(brokertrackui::isEnglish() ? QStringLiteral("Stock Code") : brokertrackui::text("证券代码")),
        this);
    m_stockField = adoptByParent(std::make_unique<NSBackgroundTextField>(), this);
    m_stockField->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    m_codeNameLabel = adoptByParent(caption(brokertrackui::text("席位/简拼/名称")), this);
    m_seatField = adoptByParent(std::make_unique<NSBackgroundTextField>(), this);
    m_seatField->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    m_brokerNameLabel = adoptByParent(caption(brokertrackui::text("券商名称")), this);
    m_popUp = adoptByParent(
        NSMyPopUpButton::popUpButtonWithTitleColor(
            brokertrackui::appColor(), ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"),
            ThemeColors::colorWithName("specialty-controlSelection"),
            ImageUtils::imageWithName("down_arrow")),
        this);
    m_popUp->setEditable(true);
    m_popUp->setLetterOrder(true);
    m_searchButton = adoptByParent(
        XQButton::highlightButtonWithTitle(brokertrackui::text("查询"),
                                           ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"),
                                           TextAttributes{std::nullopt, brokertrackui::appColor()}),
        this);
    m_searchButton->addTarget([this] { searchAction(); });
    m_delayed = adoptByParent(std::make_unique<QLabel>(brokertrackui::text("延时行情，暂无数据1")), this);
    QPalette palette = m_delayed->palette();
    palette.setColor(QPalette::WindowText, brokertrackui::noteColor());
    m_delayed->setPalette(palette);
    m_delayed->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_delayed->setVisible(brokertrackui::hasDelayedHongKongQuotes());

    // Filling first records m_brokerTables, so the check in seatFieldEdited() below does not fill
    // again while the tables are the same.
    initializePopUpButton();
    // textEdited is sent for the user's typing but not for setText(), so searchWithBroker() can
    // write the seat without this lookup replacing the broker it has chosen.
    connect(m_seatField->textField(), &QLineEdit::textEdited, this,
            [this](const QString& text) { seatFieldEdited(text); });
    connect(m_seatField->textField(), &QLineEdit::returnPressed, this, [this] { searchAction(); });
    // Return here only settles the code, whereas in the seat field it starts the search.
    connect(m_stockField->textField(), &QLineEdit::returnPressed, this, [this] { stockFieldReturn(); });
    // The seat field's stream starts with its current, empty text: all brokers.
    seatFieldEdited(QString());
    BrokerTrackResize::watch(this, [this] { relayout(); });
}

KQBrokerTrackSearchView::~KQBrokerTrackSearchView() = default;

QLineEdit* KQBrokerTrackSearchView::stockCodeTextField() const {
    return m_stockField->textField();
}

QLineEdit* KQBrokerTrackSearchView::codeNameTextField() const {
    return m_seatField->textField();
}

// Repeats the gaps and widths that relayout() adds up, so a change there has to be made here too.
// Without the three captions they come to 512: 2 + 140 + 12 + 2 + 124 + 12 + 4 + 150 + 16 + 50.
int KQBrokerTrackSearchView::searchButtonRight() const {
    return m_stockCodeLabel->sizeHint().width() + 2 + kStockFieldWidth + 12 +
           m_codeNameLabel->sizeHint().width() + 2 + kSeatFieldWidth + 12 +
           m_brokerNameLabel->sizeHint().width() + 4 + kPopUpWidth + 16 + kButtonWidth;
}

int KQBrokerTrackSearchView::neededWidth() const {
    // isHidden() tells whether the label itself was hidden, where isVisible() would also be false
    // as long as the bar is not on screen.
    if (m_delayed->isHidden()) return searchButtonRight();
    return searchButtonRight() + kDelayedGap + m_delayed->sizeHint().width();
}

void KQBrokerTrackSearchView::relayout() {
    int x = 0;
    const int mid = height() / 2;
    // Moves x past each widget it places, so the order of the calls is the order on screen. Each
    // widget is centred on mid: in a bar 30 high, a field of 22 starts at 4 and the pop-up of 16
    // at 7.
    auto place = [&](QWidget* widget, int gap, int width, int heightOf) {
        x += gap;
        widget->setGeometry(x, mid - heightOf / 2, width, heightOf);
        x += width;
    };
    auto placeCaption = [&](QLabel* label, int gap) {
        label->adjustSize();
        place(label, gap, label->width(), label->height());
    };
    placeCaption(m_stockCodeLabel, 0);
    place(m_stockField, 2, kStockFieldWidth, kFieldHeight);
    placeCaption(m_codeNameLabel, 12);
    place(m_seatField, 2, kSeatFieldWidth, kFieldHeight);
    placeCaption(m_brokerNameLabel, 12);
    place(m_popUp, 4, kPopUpWidth, kPopUpHeight);
    place(m_searchButton, 16, kButtonWidth, kButtonHeight);
    // The label keeps its usual width where the bar has it, and never less than its text.
    const int delayedWidth =
        std::max(m_delayed->sizeHint().width(), std::min(kDelayedWidth, width() - x - kDelayedGap));
    // With a text 120 wide and x at 700, a bar of 1000 gives the label 200 and one of 860 gives it
    // 150; one of 800 has only 90 left, but the text still gets its 120.
    place(m_delayed, kDelayedGap, delayedWidth, kButtonHeight);
}

// Names that several entries share are listed once, so a position in the pop-up is not a position
// in the tables. Without tables the name list is empty and only the entry for all brokers is
// handed over.
void KQBrokerTrackSearchView::initializePopUpButton() {
    const auto tables = m_reference->brokerNames().tables();
    m_brokerTables = tables;
    QStringList items;
    if (tables) {
        const auto& names = brokertrackui::isEnglish() ? tables->m_ArrayEName : tables->m_ArrayCNShortName;
        for (const auto& name : names) {
            const QString item = QString::fromStdString(name);
            if (!items.contains(item)) items << item;
        }
    }
    m_popUp->addItems(items, QStringList{brokertrackui::text("所有券商")});
}

// Does nothing while the port still returns the tables the list was built from. Otherwise the
// title is read before the refill and put back after it, so that new names do not cost the user
// the choice already made.
void KQBrokerTrackSearchView::refillIfBrokersReloaded() {
    if (m_reference->brokerNames().tables() == m_brokerTables) return;
    const QString shown = m_popUp->textField()->text();
    initializePopUpButton();
    if (!shown.isEmpty()) m_popUp->setTitle(shown);
}

void KQBrokerTrackSearchView::showEvent(QShowEvent* event) {
    refillIfBrokersReloaded();
    QWidget::showEvent(event);
}

// A result of any other kind than the two handled here leaves the pop-up's title as it is.
void KQBrokerTrackSearchView::seatFieldEdited(const QString& text) {
    refillIfBrokersReloaded();
    const SeatFieldResult result =
        BrokerTrackSearch::lookUpSeatField(text.toStdString(), m_reference->brokerNames());
    if (result.kind == SeatFieldResult::Kind::AllBrokers) {
        m_popUp->setTitle(brokertrackui::text("所有券商"));
    } else if (result.kind == SeatFieldResult::Kind::Broker) {
        // The file answers with the Chinese name; the English pop-up lists English names.
        std::string broker = result.broker;
        if (brokertrackui::isEnglish()) {
            broker = BrokerTrackSearch::englishBrokerName(broker, m_reference->brokerNames());
        }
        m_popUp->setTitle(QString::fromStdString(broker));
    }
}

void KQBrokerTrackSearchView::stockFieldReturn() {
    // The typed digits stand for the Hong Kong code they name in the security master.
    std::string digits = m_stockField->textField()->text().trimmed().toStdString();
    // More than five digits must stop here: the subtraction below is unsigned and would wrap to a
    // huge number of zeros.
    if (digits.empty() || digits.size() > kHongKongDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return;
    }
    // Pads to five digits: 700 has three, gets two zeros and becomes E00700.
    const std::string code = "E" + std::string(kHongKongDigits - digits.size(), '0') + digits;
    // A code the securities do not contain leaves both the typed text and the earlier m_stockCode
    // unchanged.
    if (m_reference->securities().searchStockByCode(code)) chooseStock(code);
}

// The field shows the code without its prefix while m_stockCode keeps the full one. Typing alone
// does not change m_stockCode, so the two may differ, and searchAction() passes both.
void KQBrokerTrackSearchView::chooseStock(const std::string& fullCode) {
    m_stockField->textField()->setText(
        QString::fromStdString(ReportBase::getRemovePrefixStockCode(fullCode)));
    m_stockCode = fullCode;
}

void KQBrokerTrackSearchView::searchAction() {
    BrokerTrackSearch::BarState bar;
    bar.hkAuthority = AppUser::defaultUser().hkAuthority();
    bar.lang = AppSetting::defaultSetting().lang();
    bar.stockFieldText = m_stockField->textField()->text().toStdString();
    bar.stockCode = m_stockCode;
    bar.selectedTitle = m_popUp->selectedTitle().value_or(QString()).toStdString();
    bar.selectedIndex = m_popUp->selectedItemIndex();
    const auto result =
        BrokerTrackSearch::resolveQuery(bar, OBCConvertor::getInstance(), m_reference->brokerNames());
    const bool delayed = result.outcome == BrokerTrackSearch::Outcome::Delayed;
    // True just when the label has to change: hidden although the outcome is Delayed, or shown
    // although it is not. Only then is the bar laid out again and the change in neededWidth()
    // announced.
    if (m_delayed->isHidden() == delayed) {
        m_delayed->setVisible(delayed);
        relayout();
        if (onNeededWidthChanged) onNeededWidthChanged();
    }
    if (result.outcome == BrokerTrackSearch::Outcome::Search && onSearch) onSearch(result.query);
}

// An absent stock empties the field and the kept code, and an absent broker selects the first
// entry, but an absent seat leaves the seat field's text standing.
void KQBrokerTrackSearchView::searchWithBroker(const std::optional<std::string>& broker,
                                               const std::optional<std::string>& seat,
                                               const std::optional<std::string>& stockCode) {
    refillIfBrokersReloaded();
    if (stockCode) {
        chooseStock(*stockCode);
    } else {
        m_stockCode.reset();
        m_stockField->textField()->clear();
    }
    if (broker) {
        const uint64_t lang = AppSetting::defaultSetting().lang();
        m_popUp->setTitle(QString::fromStdString(BrokerTrackSearch::brokerForDisplay(
            *broker, lang, OBCConvertor::getInstance(), m_reference->brokerNames())));
    } else {
        m_popUp->selectAtIndex(0);
    }
    if (seat) m_seatField->textField()->setText(QString::fromStdString(*seat));
    searchAction();
}

}  // namespace kq
