/*
 * Shows one row of an A-share IPO's details, choosing its form from the row: three text columns, a
 * link button, a list of name links, a heading or plain text. showData sets the visible widgets
 * together with the state that the click, resize and paint handlers read later, so a cell can be
 * given row after row. The key width comes from outside, and keyWidthFor computes one for a whole
 * set of rows so that their values line up. Clicks lead to the industry panel, the prospectus
 * opener or a panel for the clicked name, depending on the row's key and type.
 */
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"

#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/ui/IpoLinkButton.h"
#include "features/ipo/ui/IpoPanelWindows.h"
#include "features/ipo/ui/KQIPO_BaoBitchDetailViewController.h"
#include "marketdata/port/ReferencePort.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {
namespace {

// The keys and values are the server's texts: shown as they stand, never as markup.
QLabel* cellLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

void setTextColour(QLabel* label, std::string_view key) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(key));
    label->setPalette(palette);
}

QString shown(const std::optional<std::string>& text) {
    return QString::fromStdString(IpoDetailRowKinds::shownValue(text));
}

// The key column keeps its fixed width: a longer key (a section title in English) ends cut there, whole in
// the label's tooltip.
void showKey(QLabel& label, const QString& key, int width) {
    const QFontMetrics metrics(label.font());
    // A key exactly as wide as the column still fits. A key of 130 pixels in a width of 120 is
    // elided and gets the tooltip; one that fits clears any tooltip left by an earlier row.
    const bool cut = metrics.horizontalAdvance(key) > width;
    label.setText(cut ? metrics.elidedText(key, Qt::ElideRight, width) : key);
    label.setToolTip(cut ? plainToolTip(key) : QString());
}

}  // namespace

KQIPO_A_MarketContentViewCell::KQIPO_A_MarketContentViewCell(const ReferencePort& reference,
                                                             BlockStocksTableMaker blockStocks,
                                                             QWidget* parent)
    : QWidget(parent), m_reference(reference), m_blockStocks(std::move(blockStocks)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSideMargin, 3, kSideMargin, 0);
    layout->setSpacing(0);
    m_keyLabel = cellLabel(this);
    m_volueLabel = cellLabel(this);
    m_chgLabel = cellLabel(this);
    // The value takes the room the cell leaves it: a long one wraps or is cut at its end, and never widens
    // the cell past the table it stands in.
    m_volueLabel->setMinimumWidth(1);
    m_sycsButton = IpoLinkButton::withTitle(localizedText("NewStock_ckqw"), this, true);
    m_sycsButton->hide();
    m_verticalButton = new QWidget(this);
    m_verticalLayout = new QVBoxLayout(m_verticalButton);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_verticalLayout->setSpacing(2);
    m_verticalButton->hide();
    layout->addWidget(m_keyLabel);
    layout->addWidget(m_volueLabel, 1);
    layout->addWidget(m_sycsButton, 1, Qt::AlignVCenter | Qt::AlignLeft);
    layout->addWidget(m_verticalButton, 1, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(m_chgLabel);
    m_chgLabel->setFixedWidth(kThirdColumnWidth);
    m_chgLabel->hide();
    setTextColour(m_volueLabel, "g-appColor");
    setTextColour(m_chgLabel, "g-appColor");
    connect(m_sycsButton, &QPushButton::clicked, this, [this] { sycsButtonAction(); });
}

void KQIPO_A_MarketContentViewCell::setLinks(const std::vector<std::string>& names) {
    // takeAt hands over the layout item but not its widget, so both are deleted here. The closing
    // stretch has no widget, and deleting its null pointer does nothing.
    while (auto* item = m_verticalLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (size_t index = 0; index < names.size(); ++index) {
        auto* button = IpoLinkButton::withTitle(QString::fromStdString(names[index]), m_verticalButton, true);
        button->setFixedHeight(18);
        // The click carries a position, not a name, so m_baojianrenArray must hold the same names
        // in the same order as the buttons; showData assigns it just before calling setLinks.
        connect(button, &QPushButton::clicked, this, [this, index] { verticalButtonAction(index); });
        m_verticalLayout->addWidget(button);
    }
    m_verticalLayout->addStretch(1);
}

void KQIPO_A_MarketContentViewCell::showData(const ANewStockInstitutioninfoModel& row, int keyWidth) {
    // The raw key is kept because sycsButtonAction decides by it, while the label may show a
    // shortened form.
    m_key = row.name.value_or(std::string());
    m_heading = false;
    // State from the previous row is dropped first. Otherwise an old address could open from a new
    // row, an old heading could still be painted, or a resize could bring back an old one-line
    // value.
    m_url.clear();
    m_titlePanel.clear();
    m_volueLabel->setToolTip({});
    m_volueLabel->setWordWrap(true);
    m_oneLineValue.clear();
    // Three-column rows use their own fixed key width instead of keyWidth and return early, so
    // their values are never tested for addresses, buttons or headings.
    if (row.isJiShi) {
        setTextColour(m_keyLabel,
                      row.value && QString::fromStdString(*row.value) == localizedText("NewStock_rengushu")
                          ? "stocks-StockDetailOfBuySellView-TXT"
                          : "g-appThirdColor");
        m_keyLabel->setFixedWidth(kKeyWidthThreeColumns);
        showKey(*m_keyLabel, shown(row.name), kKeyWidthThreeColumns);
        m_volueLabel->setText(shown(row.value));
        m_chgLabel->setText(shown(row.three));
        m_volueLabel->show();
        m_chgLabel->show();
        m_sycsButton->hide();
        m_verticalButton->hide();
        update();
        return;
    }
    m_keyLabel->setFixedWidth(keyWidth);
    m_chgLabel->hide();
    showKey(*m_keyLabel, shown(row.name), keyWidth);
    setTextColour(m_keyLabel, "g-appThirdColor");
    const QString value = shown(row.value);
    // Tested before isButton, so a button row whose value is a web address becomes the fixed-title
    // link and its address comes from value, not from three.
    if (IpoDetailRowKinds::isWebAddress(row.value)) {
        m_volueLabel->hide();
        m_verticalButton->hide();
        m_sycsButton->setText(localizedText("NewStock_ckqw"));
        m_sycsButton->show();
        m_url = *row.value;
    } else if (row.isButton) {
        m_volueLabel->hide();
        const auto type = IpoDetailRowKinds::listType(row.name);
        // A known list type turns the value into one link per name; any other button row shows the
        // value as the title of a single button.
        if (type) {
            m_type = *type;
            m_baojianrenArray = IpoDetailRowKinds::linkNames(value.toStdString());
            setLinks(m_baojianrenArray);
            m_verticalButton->show();
            m_sycsButton->hide();
        } else {
            m_sycsButton->setText(value);
            m_sycsButton->show();
            m_verticalButton->hide();
        }
        // For button rows the third field carries the target that sycsButtonAction uses, and it
        // becomes empty when absent.
        m_url = row.three.value_or(std::string());
        // The industry panel's title; a link list's names each open a panel of their own title.
        m_titlePanel = value.toStdString();
    } else if (row.isHeading()) {
        m_heading = true;
        m_volueLabel->hide();
        m_sycsButton->hide();
        m_verticalButton->hide();
        setTextColour(m_keyLabel, "stocks-StockDetailOfBuySellView-TXT");
    } else {
        m_volueLabel->setText(value);
        m_volueLabel->show();
        m_sycsButton->hide();
        m_verticalButton->hide();
    }
    // Runs after the branches above and replaces the wrapped text they set with a single elided
    // line, the full value staying in the tooltip and in m_oneLineValue.
    if (IpoDetailRowKinds::isUseOfProceeds(row.name)) {
        m_volueLabel->setWordWrap(false);
        m_oneLineValue = value;
        m_volueLabel->setText(m_volueLabel->fontMetrics().elidedText(
            value, Qt::ElideRight,
            m_volueLabel->width() > 1 ? m_volueLabel->width() : IpoDetailRowKinds::kMeasureWidth));
        m_volueLabel->setToolTip(plainToolTip(value));
    }
    update();
}

int KQIPO_A_MarketContentViewCell::keyWidthFor(const std::vector<ANewStockInstitutioninfoModel>& rows) {
    // Must be the same 12-pixel font that cellLabel sets, or the measured widths would not fit the
    // labels.
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    int width = kKeyWidth;
    for (const auto& row : rows) {
        // Three-column rows have their own key width, and a long heading should not push every
        // value to the right.
        if (row.isJiShi || row.isHeading()) continue;
        width = std::max(width, metrics.horizontalAdvance(shown(row.name)) + kKeyGap);
    }
    // The widest key plus its gap wins, but never below kKeyWidth or above kMaxKeyWidth; keys
    // beyond the cap are elided by showKey.
    return std::min(width, kMaxKeyWidth);
}

int KQIPO_A_MarketContentViewCell::valueWidth(const ANewStockInstitutioninfoModel& row, int cellWidth,
                                              int keyWidth) {
    // For a three-column row the fixed third column is taken off as well, since it stands beside
    // the value.
    const int key = row.isJiShi ? kKeyWidthThreeColumns + kThirdColumnWidth : keyWidth;
    // Kept at 1 or more, so a cell narrower than its margins and key does not give a zero or
    // negative width.
    return std::max(1, cellWidth - 2 * kSideMargin - key);
}

void KQIPO_A_MarketContentViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout has placed the labels by now: the one-line value is cut anew at its label's width.
    if (!m_oneLineValue.isEmpty()) {
        // Cut from the full stored value, not from the label's text, so that a cell made wider
        // again regains the words it had lost.
        m_volueLabel->setText(
            m_volueLabel->fontMetrics().elidedText(m_oneLineValue, Qt::ElideRight, m_volueLabel->width()));
    }
}

void KQIPO_A_MarketContentViewCell::sycsButtonAction() {
    // One button serves several kinds of row, so the key decides. It is compared with localized
    // titles and therefore matches only when the row's name is in the interface language.
    const QString key = QString::fromStdString(m_key);
    if (key == localizedText("NewStock_hangye")) {
        IpoPanelWindows::runIndustry(m_reference, m_blockStocks, m_url, m_titlePanel);
        return;
    }
    // Only the prospectus row opens its address, and only an http or https one: a reply's "javascript:"
    // or "file:" link opens nothing.
    if (key != localizedText("NewStock_zgsms")) return;
    // Without an opener set, the click does nothing.
    if (!IpoDetailRowKinds::isOpenableAddress(m_url) || !m_openDocument) return;
    m_openDocument(m_url);
}

void KQIPO_A_MarketContentViewCell::verticalButtonAction(size_t index) {
    if (index < m_baojianrenArray.size()) baoJianRenWithBaojianren(m_baojianrenArray[index]);
}

void KQIPO_A_MarketContentViewCell::baoJianRenWithBaojianren(const std::string& name) {
    // m_type was stored by showData along with the names, so it belongs to the list on show.
    KQIPO_BaoBitchDetailViewController::runPanel(m_reference.securities(), name, m_type);
}

void KQIPO_A_MarketContentViewCell::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_heading) return;
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background3"));
    painter.setPen(ThemeColors::colorWithName("g-seperator"));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced: a cell of 100 by 20 is drawn as 99 by 19, and its right and bottom edges stay
    // inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kq
