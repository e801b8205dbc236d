#include "features/boards/ui/KQMutipMarketDarkPoolVC.h"

#include "features/boards/ui/DarkPoolValueView.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/ElidedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace kq {
namespace {

// The venue's name: it gives way to the figures beside it, cut at its end with the whole name as its
// tooltip, and asks for the whole name's room so that it shows whole again once the pane grows.
class VenueNameLabel : public ElidedLabel {
public:
    explicit VenueNameLabel(QWidget* parent) : ElidedLabel(parent) {}

    void setName(const QString& name) {
        setWholeText(name);
        updateGeometry();
    }

    QSize sizeHint() const override {
        const QMargins margins = contentsMargins();
        // A point more than the whole name's advance: its glyphs may reach a fraction beyond it.
        return {fontMetrics().horizontalAdvance(wholeText()) + 1 + margins.left() + margins.right(),
                QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {1, QLabel::minimumSizeHint().height()}; }
};

}  // namespace

KQMutipMarketDarkPoolVC::KQMutipMarketDarkPoolVC(std::shared_ptr<QuotesPort> port, ShowCode showCode)
    : m_showCode(std::move(showCode)),
      m_feed(std::make_shared<DarkPoolVenueFeed>(
          std::move(port), [this](const DarkPoolVenueFeed::Display& display) { showDisplay(display); })) {}

KQMutipMarketDarkPoolVC::~KQMutipMarketDarkPoolVC() = default;

QLabel* KQMutipMarketDarkPoolVC::nameTextField() {
    view();
    return m_name;
}

QLabel* KQMutipMarketDarkPoolVC::valueTextField() {
    view();
    return m_value->label();
}

DarkPoolValueView* KQMutipMarketDarkPoolVC::valueView() {
    view();
    return m_value;
}

void KQMutipMarketDarkPoolVC::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background2"));
}

void KQMutipMarketDarkPoolVC::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    addNotification();
}

void KQMutipMarketDarkPoolVC::addSubViews() {
    auto* layout = new QHBoxLayout(view());
    layout->setContentsMargins(kMargin, 0, kMargin, 0);
    auto* name = new VenueNameLabel(view());
    name->setName(QStringLiteral("--"));
    m_name = name;
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::WindowText, ThemeColors::colorWithName(ThemeColor::kBlue));
    m_name->setPalette(namePalette);
    layout->addWidget(m_name, 0, Qt::AlignVCenter | Qt::AlignLeft);
    layout->addStretch(1);
    m_value = new DarkPoolValueView(view());
    layout->addWidget(m_value, 0, Qt::AlignVCenter | Qt::AlignRight);
    view()->setCursor(Qt::PointingHandCursor);
    view()->installEventFilter(this);
}

bool KQMutipMarketDarkPoolVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()) {
        switch (event->type()) {
        case QEvent::Enter:
            ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-bulingbuling"));
            break;
        case QEvent::Leave:
            setBackgroundColor();
            break;
        case QEvent::MouseButtonRelease:
            viewClicked();
            return true;
        case QEvent::Paint: {
            // Separator lines along the top and bottom edges, after the view's own drawing.
            QPainter painter(view());
            const QColor line = ThemeColors::colorWithName("g-seperator");
            painter.fillRect(0, 0, view()->width(), 1, line);
            painter.fillRect(0, view()->height() - 1, view()->width(), 1, line);
            break;
        }
        default:
            break;
        }
    }
    return KQBaseViewController::eventFilter(watched, event);
}

void KQMutipMarketDarkPoolVC::setBrokerName(const std::string& name) {
    static_cast<VenueNameLabel*>(nameTextField())
        ->setName(name.empty() ? QStringLiteral("--") : QString::fromStdString(name));
}

void KQMutipMarketDarkPoolVC::viewClicked() {
    if (m_showCode && !stockCode().empty()) m_showCode(stockCode());
}

void KQMutipMarketDarkPoolVC::showDisplay(const DarkPoolVenueFeed::Display& display) {
    QLabel* label = valueTextField();
    label->setText(QString::fromStdString(display.text));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::toQColor(display.color));
    label->setPalette(palette);
    // Only a move flashes; a display of the same price leaves a running flash to its end.
    if (display.flash != 0) m_value->startFlash(display.flash > 0);
}

}  // namespace kq
