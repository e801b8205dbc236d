/*
 * Builds the title bar's controls and turns clicks, hovers and menu picks into calls on the
 * delegate, each callback being tested before use. Both kinds of search field end in
 * getChooseStockBaseInfor, which shows the new name at once where it can and then hands the code
 * on. Data comes the other way through the setters, which update labels, icons and the venue menu.
 * Positions are computed by hand in layoutSubViews, so a change of text width or of the delay
 * button's visibility must be followed by a call to it.
 */
#include "features/brokerqueue/ui/KQDalishiTitleView.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "ui/AnpanBadge.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace kq {

namespace {

// An empty name, or a picture that fails to load, leaves the button without an icon but at its
// full size, so the layout does not depend on the images.
QToolButton* titleButton(QWidget* parent, std::string_view image) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(KQDalishiTitleView::kButtonSide, KQDalishiTitleView::kButtonSide);
    button->setIconSize(button->size());
    if (!image.empty()) {
        const QImage picture = ImageUtils::imageWithName(image);
        if (!picture.isNull()) button->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
    return button;
}

void colourTitleLabel(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

KQDalishiTitleView::KQDalishiTitleView(const StockBaseInfroManager& securities, const AppUser& user,
                                       const SearchFieldMaker& searchField, QWidget* parent)
    : QWidget(parent), m_securities(securities) {
    auto chosen = [this](const std::string& code, const std::string& name) {
        getChooseStockBaseInfor(code, name);
    };
    if (searchField) {
        m_search = searchField(chosen);
    }
    if (!m_search.view) {
        // Without the shell's field a typed code is taken as it stands.
        auto* field = new QLineEdit();
        field->setMaxLength(32);
        // The text is copied into a string before `chosen` runs, so clearing the field there does
        // not touch the code. The empty name makes getChooseStockBaseInfor skip its renaming step.
        QObject::connect(field, &QLineEdit::returnPressed, this,
                         [field, chosen] { chosen(field->text().trimmed().toStdString(), std::string()); });
        m_search = {field, [field] { field->clear(); }};
    }
    m_search.view->setParent(this);
    m_search.view->setFixedSize(kSearchWidth, kSearchHeight);

    m_name = new QLabel(this);
    m_name->setFont(Fonts::boldSystemFontOfSize(13));
    m_name->setTextFormat(Qt::PlainText);
    colourTitleLabel(m_name, ThemeColors::colorWithName("g-appColor"));
    m_price = new QLabel(this);
    m_price->setFont(Fonts::labelFontOfSize(12));
    m_price->setTextFormat(Qt::PlainText);
    // Stays hidden until showPriceView(true); text, colour and position are kept current
    // meanwhile.
    m_price->hide();

    m_delay = titleButton(this, "delay");
    m_delay->setToolTip(localizedText("HKDelayInfo"));
    m_delay->hide();
    QObject::connect(m_delay, &QToolButton::clicked, this, [this] {
        if (m_delegate.openLV2) m_delegate.openLV2();
    });
    m_venue = titleButton(this, {});
    m_venue->setFixedSize(kVenueIconSide, kVenueIconSide);
    m_venue->hide();
    QObject::connect(m_venue, &QToolButton::clicked, this, [this] {
        // 4 points below the button, no item under the pointer.
        if (m_menu) m_menu->popup(mapToGlobal(QPoint(m_venue->x(), m_venue->y() + m_venue->height() + 4)));
    });
    m_kline = titleButton(this, "DaliCity_chart");
    m_kline->setCheckable(true);
    // Enter and Leave go to the button, not to the bar, so the bar has to filter them to open and
    // close the chart on hover.
    m_kline->installEventFilter(this);
    QObject::connect(m_kline, &QToolButton::clicked, this, [this] {
        // The panel owns the pin's state: the press is undone here and settled there.
        m_kline->setChecked(!m_kline->isChecked());
        if (m_delegate.dingKline) m_delegate.dingKline(m_kline);
    });
    // The edition is decided once, here; a broker's own edition keeps the button's place empty.
    QImage shareImage = ImageUtils::imageWithName(kShareImage);
    if (shareImage.isNull()) shareImage = KQShareButton::defaultShareImage();
    // release() gives up ownership here and setParent on the next line gives it to the bar.
    m_share = KQShareButton::shareButtonWithImage(shareImage).release();
    m_share->setParent(this);
    m_share->setFixedSize(kButtonSide, kButtonSide);
    m_share->setVisible(user.isLedrinox());
    setFixedHeight(kHeight);
}

QAbstractButton* KQDalishiTitleView::delayButton() const {
    return m_delay;
}

QAbstractButton* KQDalishiTitleView::klineButton() const {
    return m_kline;
}

// The price label sits right after the name, so a name of another width moves it too.
void KQDalishiTitleView::onItemChangeWithStockCode(const std::string& code) {
    m_name->setText(QString::fromStdString(DalishiPanelFeed::nameAndDisplayCode(m_securities, code)));
    layoutSubViews();
}

void KQDalishiTitleView::setReportData(const DalishiQuote& quote) {
    const auto text = DalishiBlockTexts::titlePrice(quote);
    m_price->setText(QString::fromStdString(text.text));
    colourTitleLabel(m_price, ThemeColors::colorWithValue(text.tone));
    layoutSubViews();
}

void KQDalishiTitleView::showPriceView(bool show) {
    m_price->setVisible(show);
}

// Without a venue only the button's visibility changes; icon, tooltip and menu keep their last
// contents.
void KQDalishiTitleView::showAnPanInfo(const DalishiPanelFeed::Anpan& anpan, const std::string& code) {
    m_venue->setVisible(anpan.on);
    if (!anpan.venue) return;
    const std::string& name = anpan.venue->name;
    // The first character is cut from the QString because a Chinese character takes three bytes in
    // UTF-8, and cutting the std::string by bytes would split it.
    const std::string first =
        name.empty() ? std::string() : QString::fromStdString(name).left(1).toStdString();
    m_venue->setIcon(QIcon(QPixmap::fromImage(
        AnpanBadge::drawAnPanMarketIcon(first, QSizeF(kVenueIconSide, kVenueIconSide), 2))));
    m_venue->setToolTip(localizedText("当前交易：") + QString::fromStdString(name));
    // Assigning a new menu deletes the previous one together with its actions and their
    // connections.
    m_menu = std::make_unique<QMenu>();
    const auto add = [this](const std::string& title, const std::string& value, bool on) {
        QAction* item = m_menu->addAction(QString::fromStdString(title));
        item->setCheckable(on);
        item->setChecked(on);
        // `value` is captured by copy, since the reference parameter is gone long before the item
        // is triggered.
        QObject::connect(item, &QAction::triggered, this, [this, value] {
            if (m_delegate.didSelectStockCode) m_delegate.didSelectStockCode(value);
        });
    };
    // The current venue comes first and is the one ticked item; its entry carries the code passed
    // in, the others their own.
    add(name, code, true);
    for (const auto& other : anpan.otherVenues) {
        add(other.name, other.value, false);
    }
}

void KQDalishiTitleView::authorityChanged(bool delayed) {
    // Visibility has to be set before the layout, which reads it to place the venue button.
    m_delay->setVisible(delayed);
    layoutSubViews();
}

void KQDalishiTitleView::getChooseStockBaseInfor(const std::string& code, const std::string& name) {
    if (m_search.clear) m_search.clear();
    m_search.view->clearFocus();
    // The new name appears before the delegate has reacted to the code. A pick without a name
    // leaves the bar and window title as they are, and the code still goes to the delegate.
    if (ReportBase::isHK(code) && !name.empty()) {
        m_name->setText(QString::fromStdString(name + " " + ReportBase::getStockTypeWithCode(code)));
        window()->setWindowTitle(QString::fromStdString(name));
        layoutSubViews();
    }
    if (m_delegate.didSelectStockCode) m_delegate.didSelectStockCode(code);
}

bool KQDalishiTitleView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_kline) {
        if (event->type() == QEvent::Enter) {
            // The tooltip is chosen on each entry because the pin may have changed since the last
            // one: it offers release when pinned, pinning otherwise.
            m_kline->setToolTip(localizedText(m_kline->isChecked() ? "点击释放K线" : "点击钉住K线"));
            if (m_delegate.showKline) m_delegate.showKline();
        } else if (event->type() == QEvent::Leave) {
            if (m_delegate.hideKline) m_delegate.hideKline();
        }
    }
    // The event is passed on, so the button still does its own hover handling.
    return QWidget::eventFilter(watched, event);
}

void KQDalishiTitleView::contextMenuEvent(QContextMenuEvent* event) {
    // There is no menu until showAnPanInfo has first received a venue; until then a right click
    // opens nothing.
    if (m_menu) m_menu->popup(event->globalPos());
}

void KQDalishiTitleView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

// Places the buttons from the right edge inwards, `right` being the right edge of the next one. At
// width 600 the search field starts at 468, the pin at 445, share at 422 and delay at 399; the
// venue button starts at 375, or at 398 when delay is hidden.
void KQDalishiTitleView::layoutSubViews() {
    // Integer division rounds down: in the 25-high bar a 15-high button sits at y = 5 and the
    // 20-high search field at y = 2.
    const auto centreY = [this](QWidget* view) { return (height() - view->height()) / 2; };
    int right = width() - kSpacing;
    m_search.view->move(right - kSearchWidth, centreY(m_search.view));
    right -= kSearchWidth + kSpacing;
    m_kline->move(right - kButtonSide, centreY(m_kline));
    right -= kButtonSide + kSpacing;
    m_share->move(right - kButtonSide, centreY(m_share));
    right -= kButtonSide + kSpacing;
    m_delay->move(right - kButtonSide, centreY(m_delay));
    // isHidden() reports the button's own state; isVisible() would also be false while the window
    // is not yet shown, and the layout would come out wrong.
    if (!m_delay->isHidden()) right -= kButtonSide + kSpacing;
    m_venue->move(right - m_venue->width(), centreY(m_venue));
    // The name must be sized before the price is placed: a name 100 wide puts the price at 28 +
    // 100 + 8 = 136.
    m_name->adjustSize();
    m_name->move(kNameLeft, centreY(m_name));
    m_price->adjustSize();
    m_price->move(m_name->x() + m_name->width() + kSpacing, centreY(m_price));
}

void KQDalishiTitleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("dalishiWindowFrameColor"));
    // Drawn after the background, which would otherwise cover it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), ThemeColors::colorWithName("g-seperator"));
}

}  // namespace kq
