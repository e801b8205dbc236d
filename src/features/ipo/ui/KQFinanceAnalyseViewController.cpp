/*
 * Shows a stock's financial analysis as five folding sections, each with a chart, under a header
 * that names the industry. A change of stock clears everything and sends a request; acceptReply()
 * stores the records, and handleResponseData() rebuilds m_series from them. The folds' summaries
 * are written from that series, and the charts ask for theirs through the delegate methods, where
 * a chart's tag tells its metric. Whether a section is open is recorded only in its fold button's
 * selected state.
 */
#include "features/ipo/ui/KQFinanceAnalyseViewController.h"

#include "features/ipo/core/FinanceAnalyseDataReqeust.h"
#include "features/ipo/core/KQIPOAnalysisLogic.h"
#include "features/ipo/ui/DishRoadViewKit.h"
#include "features/ipo/ui/IpoPanelWindows.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {
namespace {

// The index is the section's tag and also its FinanceMetric value, so the order here must follow
// that enum. A title moved alone would stand over another metric's chart.
constexpr std::array<const char*, KQFinanceAnalyseViewController::kSectionCount> kFinanceTitleKeys{
    "ROE", "PE", "营业收入", "毛利率", "净利率"};

// The header line lays its labels out again at every width.
class FinanceHeaderView : public QWidget {
public:
    using QWidget::QWidget;
    // Empty until layoutSubViews() sets it; a resize before that places nothing.
    std::function<void()> place;

protected:
    void resizeEvent(QResizeEvent*) override {
        if (place) place();
    }
};

}  // namespace

// Binds the tables' source and the maker into one callback. `reference` is captured by reference
// and so must outlive this controller, while the maker is moved in.
KQFinanceAnalyseViewController::KQFinanceAnalyseViewController(const ReferencePort& reference,
                                                               BlockStocksTableMaker blockStocks)
    : m_showIndustry([&reference, blockStocks = std::move(blockStocks)](const std::string& industryCode,
                                                                        const std::string& title) {
          IpoPanelWindows::runIndustry(reference, blockStocks, industryCode, title);
      }) {}

KQFinanceAnalyseViewController::~KQFinanceAnalyseViewController() {
    *m_alive = false;
}

void KQFinanceAnalyseViewController::addSubViews() {
    QWidget* root = view();
    m_header = new FinanceHeaderView(root);
    ViewHelpers::setBackgroundColor(m_header, ThemeColors::colorWithName("g-background2"));
    m_titleLabel = dishroadkit::plainLabel(m_header, Fonts::systemFontOfSize(12), "g-appSecondColor");
    m_titleLabel->setText(localizedText("财务分析"));
    m_industryLabel = dishroadkit::plainLabel(m_header, Fonts::systemFontOfSize(10), "g-appSecondColor");
    m_industryButton = new QPushButton(localizedText("查看行业"), m_header);
    m_industryButton->setFlat(true);
    m_industryButton->setCursor(Qt::PointingHandCursor);
    m_industryButton->setFont(Fonts::systemFontOfSize(10));
    m_industryButton->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:0;color:%1;}")
                                        .arg(ThemeColors::colorWithName("g-blue").name()));
    // The button is also the connection's context, so the connection ends with it.
    connect(m_industryButton, &QPushButton::clicked, m_industryButton, [this] { industryButtonAction(); });
    m_stackView = new QVBoxLayout(root);
    m_stackView->setContentsMargins(0, 0, 0, 0);
    m_stackView->setSpacing(0);
    m_stackView->addWidget(m_header);
    for (size_t tag = 0; tag < kSectionCount; ++tag) {
        auto* fold = new HKNSDishRoadFoldControl(root);
        fold->label()->setText(localizedText(kFinanceTitleKeys[tag]));
        fold->setFixedHeight(HKNSDishRoadFoldControl::kHeight);
        fold->foldBtn()->addTarget([this, tag] { foldControlAction(tag); });
        // The first fold lies directly under the header and needs no line above it.
        if (tag == 0) fold->topLine()->hide();
        m_folds[tag] = fold;
        m_stackView->addWidget(fold);
        auto* chart = new FinanceAnalyseBaseView(root);
        chart->setDelegate(this);
        // metricOf() reads this tag to tell which section's chart is asking.
        chart->m_tag = static_cast<int64_t>(tag);
        // A chart starts hidden and outside the layout; tapFoldControl() puts it in when its
        // section opens.
        chart->hide();
        m_charts[tag] = chart;
    }
}

void KQFinanceAnalyseViewController::layoutSubViews() {
    m_header->setFixedHeight(kHeaderHeight);
    // Works inwards from both edges: the title from the left, then the button from the right and
    // the industry 8 left of it. If kInset were 10, a width of 320 and a button 40 wide would put
    // the button at 270, and an industry label 60 wide at 202.
    const auto place = [this] {
        const int width = m_header->width();
        const QSize title = m_titleLabel->sizeHint();
        m_titleLabel->setGeometry(kInset, (kHeaderHeight - title.height()) / 2, title.width(),
                                  title.height());
        const QSize button = m_industryButton->sizeHint();
        const int buttonLeft = width - kInset - button.width();
        m_industryButton->setGeometry(buttonLeft, (kHeaderHeight - button.height()) / 2, button.width(),
                                      button.height());
        const QSize industry = m_industryLabel->sizeHint();
        m_industryLabel->setGeometry(buttonLeft - 8 - industry.width(),
                                     (kHeaderHeight - industry.height()) / 2, industry.width(),
                                     industry.height());
    };
    // The header repeats the placing at every resize.
    if (auto* header = dynamic_cast<FinanceHeaderView*>(m_header.data())) header->place = place;
    // Also placed at once, because a new label text changes the size hints without any resize.
    place();
}

void KQFinanceAnalyseViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    // ROE opens as a click on its header would open it.
    m_folds[0]->foldBtn()->click();
    // Sends nothing while no stock has been set.
    requestFromServer();
}

HKNSDishRoadFoldControl* KQFinanceAnalyseViewController::foldControl(FinanceMetric metric) const {
    return m_folds[static_cast<size_t>(metric)];
}

FinanceAnalyseBaseView* KQFinanceAnalyseViewController::chart(FinanceMetric metric) const {
    return m_charts[static_cast<size_t>(metric)];
}

bool KQFinanceAnalyseViewController::isOpen(FinanceMetric metric) const {
    const auto* fold = foldControl(metric);
    // A section whose fold is missing counts as closed.
    return fold && fold->foldBtn()->isSelected();
}

int KQFinanceAnalyseViewController::contentHeight() const {
    // The header and the five folds are always there. Each open section adds one chart height, so
    // two open sections add it twice.
    int height = kHeaderHeight + static_cast<int>(kSectionCount) * HKNSDishRoadFoldControl::kHeight;
    for (size_t tag = 0; tag < kSectionCount; ++tag)
        if (isOpen(static_cast<FinanceMetric>(tag))) height += FinanceAnalyseBaseView::kHeight;
    return height;
}

void KQFinanceAnalyseViewController::onItemChangeWithStockCode(const std::string& code) {
    // The stock already shown is not asked for again. An empty code does pass: it clears the
    // panel, and requestFromServer() then sends nothing.
    if (!code.empty() && code == m_stockCode) return;
    // The widgets must exist before clean() writes to them. If this call loads the view, the code
    // is still the former one, so on a first load viewDidLoad() has no stock to ask for.
    view();
    clean();
    // From here acceptReply() drops replies still under way for the former stock.
    m_stockCode = code;
    requestFromServer();
}

void KQFinanceAnalyseViewController::onBrifeResponseHandle(
    const std::shared_ptr<ResponseNewStockBrief>& reply) {
    view();
    const IssuanceinfoModel* info =
        reply && reply->data() && reply->data()->issuanceinfo ? &*reply->data()->issuanceinfo : nullptr;
    m_industry = info && info->industry ? *info->industry : std::string("--");
    // An empty code switches the industry button off, see industryButtonAction().
    m_industrycode = info && info->industrycode ? *info->industrycode : std::string();
    m_industryLabel->setText(QString::fromStdString(m_industry));
    // The new text has another width, and no resize comes to place it.
    layoutSubViews();
}

void KQFinanceAnalyseViewController::clean() {
    view();
    m_industryLabel->setText(QString());
    m_industry.clear();
    m_industrycode.clear();
    // Unset means no answer yet, which acceptReply() tells apart from an answer without records.
    m_dataArray.reset();
    handleResponseData();
}

void KQFinanceAnalyseViewController::requestFromServer() {
    if (m_stockCode.empty()) return;
    auto request = std::make_shared<FinanceAnalyseDataReqeust>();
    request->setStockCode(m_stockCode);
    // The answer may come after the controller is gone; the token goes with it, and the callback
    // then does nothing.
    std::weak_ptr<bool> alive = m_alive;
    // The code is copied as it was when asked, because m_stockCode may have changed by the time of
    // the answer.
    KQIPOAnalysisLogic::GetStockAnalysisData(
        request, [this, alive, code = m_stockCode](const std::optional<nlohmann::json>& reply) {
            if (alive.lock()) acceptReply(code, reply);
        });
}

void KQFinanceAnalyseViewController::acceptReply(const std::string& code,
                                                 const std::optional<nlohmann::json>& reply) {
    // A reply for a stock no longer shown would put its charts under the new stock's name.
    if (code != m_stockCode) return;
    auto records = financeRecordsOf(reply);
    if (records) {
        m_dataArray = std::move(records);
    } else if (!m_dataArray) {
        // A first answer without usable records becomes an empty list, so the stock counts as
        // answered.
        m_dataArray.emplace();
    } else {
        // Records already shown stay when a later answer for the same stock brings none.
        return;
    }
    handleResponseData();
}

void KQFinanceAnalyseViewController::handleResponseData() {
    // Rebuilt first, since the titles and the charts below read from it.
    m_series = FinanceAnalyseSeries::build(m_dataArray);
    updateFoldControlTitle();
    for (auto& chart : m_charts) {
        if (!chart) continue;
        // An open detail would still show figures of the former series.
        chart->hiddenDetailValueView();
        chart->update();
    }
}

void KQFinanceAnalyseViewController::foldControlAction(size_t tag) {
    if (tag >= kSectionCount) return;
    tapFoldControl(m_folds[tag], m_charts[tag]);
    // The summary depends on whether the section is open, so it is written after the tap has
    // changed that.
    updateFoldControlTitle();
}

void KQFinanceAnalyseViewController::tapFoldControl(HKNSDishRoadFoldControl* fold,
                                                    FinanceAnalyseBaseView* chart) {
    view();
    XQButton* button = fold->foldBtn();
    if (button->isSelected()) {
        // Leaving the layout neither hides nor deletes the chart: it stays a child of the root, so
        // it is hidden as well and can be put back later.
        m_stackView->removeWidget(chart);
        chart->hide();
    } else {
        // The fold's place is looked up each time because open charts above it shift it. With ROE
        // closed the PE fold is item 2 and its chart goes in at 3; with ROE open they are 3 and 4.
        m_stackView->insertWidget(m_stackView->indexOf(fold) + 1, chart);
        chart->setFixedHeight(FinanceAnalyseBaseView::kHeight);
        chart->show();
        chart->update();
    }
    // Switched last, since the branch above needs the old state. isOpen() and contentHeight() give
    // the new one only from here on.
    button->setSelected(!button->isSelected());
}

void KQFinanceAnalyseViewController::updateFoldControlTitle() {
    for (size_t tag = 0; tag < kSectionCount; ++tag) {
        if (!m_folds[tag]) continue;
        const auto metric = static_cast<FinanceMetric>(tag);
        // A closed section sums up its figures in the header line; an open one leaves that to its
        // chart.
        const std::string text = isOpen(metric) ? std::string() : m_series.summary(metric);
        m_folds[tag]->rightLabel()->setText(QString::fromStdString(text));
    }
}

void KQFinanceAnalyseViewController::industryButtonAction() {
    // Without an industry code there is nothing to look up, and the click does nothing.
    if (m_industrycode.empty() || !m_showIndustry) return;
    m_showIndustry(m_industrycode, m_industryLabel->text().toStdString());
}

// A tag outside 0 to 4 falls back to ROE, so the series is never asked for a metric that does not
// exist.
FinanceMetric KQFinanceAnalyseViewController::metricOf(const FinanceAnalyseBaseView& view) {
    return view.m_tag >= 0 && view.m_tag < static_cast<int64_t>(kSectionCount)
               ? static_cast<FinanceMetric>(view.m_tag)
               : FinanceMetric::ROE;
}

std::optional<std::vector<FinanceBarValue>> KQFinanceAnalyseViewController::valuesArrayAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    // Read from the series at each call, so a chart that asks again after handleResponseData()
    // gets the new stock's values. An unset result is passed on as it is.
    return m_series.values(metricOf(view));
}

std::vector<std::string> KQFinanceAnalyseViewController::titlesArrayAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    return m_series.titles(metricOf(view));
}

std::vector<QColor> KQFinanceAnalyseViewController::titleColorsArrayAtFinanceAnalyseView(
    const FinanceAnalyseBaseView&) {
    // The company colours are the same for every metric, so the view asking does not matter.
    return std::vector<QColor>(kCompanyColors.begin(), kCompanyColors.end());
}

std::optional<std::vector<double>> KQFinanceAnalyseViewController::averageValuesArrayAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    return m_series.averageValues(metricOf(view));
}

std::optional<QColor> KQFinanceAnalyseViewController::averageLineColorAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    // A metric without an average line gets no colour at all rather than a default one.
    if (!m_series.hasAverageLine(metricOf(view))) return std::nullopt;
    return FinanceAnalyseBaseView::kAverageColor;
}

std::vector<std::string> KQFinanceAnalyseViewController::xAxisDataSourceAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    return m_series.xAxis(metricOf(view));
}

std::vector<double> KQFinanceAnalyseViewController::yAxisDataSourceAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    return m_series.yAxis(metricOf(view));
}

std::optional<std::string> KQFinanceAnalyseViewController::unitNameAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    return m_series.unitName(metricOf(view));
}

bool KQFinanceAnalyseViewController::showArrowAlertViewAtFinanceAnalyseView(
    const FinanceAnalyseBaseView& view) {
    // Depends on the metric alone, not on the data. alertDataSourceIndex() makes the same test, so
    // the form of the alert and its content agree.
    return FinanceAnalyseSeries::showsBalloon(metricOf(view));
}

FinanceAlertData KQFinanceAnalyseViewController::alertDataSourceIndex(size_t index,
                                                                      const FinanceAnalyseBaseView& view) {
    const auto metric = metricOf(view);
    // The balloon is found by index alone; the other metrics give table rows for their own metric
    // at that index.
    if (FinanceAnalyseSeries::showsBalloon(metric)) return m_series.balloon(index);
    return m_series.tableRows(metric, index);
}

}  // namespace kq
