/*
 * Lists the projects of one institution in a table, either plain or in a modal window of its own.
 * onItemChangeWithBaoJianRen requests the rows and puts them in the data source when they arrive;
 * the table then draws them through rowAt and updateQuartzCellView. runPanel wraps this in a
 * panel: it switches the controller to window mode, starts the request and blocks until the panel
 * is closed. Window mode changes the layout alone, adding a title strip above the table.
 */
#include "features/ipo/ui/KQIPO_BaoBitchDetailViewController.h"

#include "features/ipo/core/BaoBitchDetailLogic.h"
#include "features/ipo/core/SponsorProjectCells.h"
#include "foundation/AppSetting.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace kq {
namespace {

// Right leaves the switch and shares the final return, so a value outside the enum is
// right-aligned too.
int64_t projectCellAlignment(SponsorProjectCells::Align align) {
    switch (align) {
    case SponsorProjectCells::Align::Left:
        return KQTableCellViewLayer::kAlignmentLeft;
    case SponsorProjectCells::Align::Centre:
        return KQTableCellViewLayer::kAlignmentCenter;
    case SponsorProjectCells::Align::Right:
        break;
    }
    return KQTableCellViewLayer::kAlignmentRight;
}

// The same mapping as projectCellAlignment, in Qt flags for the header and with vertical centring
// added.
Qt::Alignment projectHeaderAlignment(SponsorProjectCells::Align align) {
    switch (align) {
    case SponsorProjectCells::Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case SponsorProjectCells::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case SponsorProjectCells::Align::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace

KQIPO_BaoBitchDetailViewController::KQIPO_BaoBitchDetailViewController(
    const StockBaseInfroManager& securities)
    : m_securities(securities) {}

KQIPO_BaoBitchDetailViewController::~KQIPO_BaoBitchDetailViewController() = default;

KQWindowFrameView* KQIPO_BaoBitchDetailViewController::windowFrameView() {
    // The view is fetched before the test below because loading it can run addSubViews, which
    // makes the frame itself. Testing first could make a second one.
    QWidget* host = view();
    if (!m_windowFrameView) m_windowFrameView = new KQWindowFrameView(host);  // owned by the view
    return m_windowFrameView;
}

void KQIPO_BaoBitchDetailViewController::addSubViews() {
    KQBaseTableViewController::addSubViews();
    if (m_isWindow) windowFrameView()->show();
}

void KQIPO_BaoBitchDetailViewController::layoutSubViews() {
    // As a plain table it keeps the base layout; the base is not called in window mode, where
    // placeWindowParts sets every position.
    if (!m_isWindow) {
        KQBaseTableViewController::layoutSubViews();
        return;
    }
    placeWindowParts();
}

bool KQIPO_BaoBitchDetailViewController::eventFilter(QObject* watched, QEvent* event) {
    // Places the parts by hand on each resize, as no layout object manages them. The event still
    // goes to the base, whose answer is returned.
    if (m_isWindow && watched == view() && event->type() == QEvent::Resize) placeWindowParts();
    return KQBaseTableViewController::eventFilter(watched, event);
}

// The strip across the top and the table one point over its bottom edge.
void KQIPO_BaoBitchDetailViewController::placeWindowParts() {
    QWidget* host = view();
    const int width = host->width();
    const int height = host->height();
    windowFrameView()->setGeometry(0, 0, width, kWindowFrameHeight);
    // The table starts one point higher and is one point taller, so its bottom still meets the
    // view's. If the strip were 30 points in a view of 500, the top would be 29 and the height
    // 471. The lower bound of 0 keeps the height from going negative while the view is shorter
    // than the strip.
    tableView()->setGeometry(0, kWindowFrameHeight - 1, width, std::max(0, height - kWindowFrameHeight + 1));
    // The line lies over the last kLineHeight points of the table, not below it.
    lineView()->setGeometry(0, height - kLineHeight, width, kLineHeight);
}

void KQIPO_BaoBitchDetailViewController::initialize() {
    fElasticity = SponsorProjectCells::kElasticity;
    columnIdentifyArray.clear();
    for (const auto& column : SponsorProjectCells::columns())
        columnIdentifyArray.emplace_back(column.identifier);
    // The base runs once the columns are listed; sorting is switched off after it, so nothing it
    // sets can turn sorting back on.
    KQBaseTableViewController::initialize();
    initSort();
}

void KQIPO_BaoBitchDetailViewController::initSort() {
    sortable = false;
}

QString KQIPO_BaoBitchDetailViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                            TableColumn& column) {
    const auto* shape = SponsorProjectCells::column(identifier);
    // An unknown identifier gets an empty title and leaves the column's width and alignment alone.
    if (!shape) return {};
    column.width = shape->width;
    column.headerAlignment = projectHeaderAlignment(shape->headerAlign);
    return localizedText(shape->titleKey);
}

const SpoHisProjectsModel* KQIPO_BaoBitchDetailViewController::rowAt(int64_t row) const {
    if (row < 0 || row >= numberOfRows()) return nullptr;
    // The pointer form of any_cast gives null for an entry of another type, where the reference
    // form would throw. The result points into the data source, so it is good only until that list
    // changes.
    return std::any_cast<SpoHisProjectsModel>(&dataSource()[static_cast<size_t>(row)]);
}

void KQIPO_BaoBitchDetailViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                              const std::string& identifier, int64_t row) {
    const auto* model = rowAt(row);
    if (!model) return;
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    std::optional<std::string> masterName;
    // The securities table is searched only for the cell that can use it: column3, in English, on
    // a row with a code. A stock that is not found or has an empty name leaves masterName unset,
    // and SponsorProjectCells decides what to show.
    if (english && identifier == "column3" && model->code) {
        const auto found = m_securities.searchStockByCode(*model->code);
        if (found && !found->stockName.empty()) masterName = found->stockName;
    }
    const auto value =
        SponsorProjectCells::cell(*model, identifier, static_cast<size_t>(row), english, masterName);
    cell.setFontSize(SponsorProjectCells::kFontSize);
    cell.setAlignment(projectCellAlignment(value.align));
    cell.setString(QString::fromStdString(value.text));
    switch (value.tone) {
    case SponsorProjectCells::Tone::Default:
        break;
    case SponsorProjectCells::Tone::Name:
        cell.setColor(ThemeColors::colorWithName("g-yellow"));
        break;
    case SponsorProjectCells::Tone::Rise:
        // Rise, Fall and Flat reach colorWithValue as 1, -1 and 0 in place of the figure itself.
        cell.setColor(ThemeColors::colorWithValue(1));
        break;
    case SponsorProjectCells::Tone::Fall:
        cell.setColor(ThemeColors::colorWithValue(-1));
        break;
    case SponsorProjectCells::Tone::Flat:
        cell.setColor(ThemeColors::colorWithValue(0));
        break;
    }
}

void KQIPO_BaoBitchDetailViewController::onItemChangeWithBaoJianRen(const std::string& name,
                                                                    const std::string& type) {
    // Loads the view now, so that tableView() is ready when the answer comes.
    view();
    dataSource().clear();
    // runPanel keeps its controller on the stack, so an answer can arrive after the window has
    // closed. The QPointer is null by then and the callbacks do nothing.
    QPointer<KQIPO_BaoBitchDetailViewController> self(this);
    BaoBitchDetailLogic::acquireBaoBitchWithMarket(
        std::string(kMarket), name, type,
        [self](const std::shared_ptr<ResponseSpoHisProjects>& reply) {
            if (!self) return;
            // Counted before the rows are looked at, so an empty answer counts, as a failed one
            // does below.
            ++self->m_answers;
            const auto& rows = reply->spoHisProjectsDataArray();
            if (!rows || rows->empty()) return;
            for (const auto& row : *rows)
                self->dataSource().emplace_back(row);
            self->tableView()->reloadData();
        },
        [self](const std::shared_ptr<ResponseSpoHisProjects>&) {
            if (self) ++self->m_answers;
        });
}

void KQIPO_BaoBitchDetailViewController::runPanel(const StockBaseInfroManager& securities,
                                                  const std::string& name, const std::string& type) {
    auto panel = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable |
                                             Panel::kStyleMiniaturizable | Panel::kStyleFullSizeContentView);
    const QString title = QString::fromStdString(name);
    panel->setWindowTitle(title);
    KQIPO_BaoBitchDetailViewController controller(securities);
    // Set before anything asks for the view: addSubViews reads the flag while the view is built,
    // and windowFrameView() on the next line already loads it.
    controller.setIsWindow(true);
    controller.windowFrameView()->setTitle(title);
    auto content = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(content.get());  // owned by the content
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller.view());
    // The panel takes the content over. The layout pointer stays good because the content widget
    // owns the layout, and it is needed again after the loop.
    panel->setContentView(std::move(content));
    QSize size(kPanelWidth, kPanelHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect visible = screen->availableGeometry();
        // Fits the panel to the primary screen and leaves 100 points of height free: with 700
        // available it is at most 600 high. Without a screen the full size stands.
        size = QSize(std::min(kPanelWidth, visible.width()), std::min(kPanelHeight, visible.height() - 100));
    }
    panel->setGeometry(QRect(QPoint(0, 0), size));
    controller.onItemChangeWithBaoJianRen(name, type);
    Panel* shown = panel.get();
    // Connected before the loop starts, because closing the panel is what ends the loop.
    QObject::connect(shown, &QDialog::finished, shown, [] { ModalLoop::stopModal(); });
    panel->show();
    // Blocks here until the panel is finished, which keeps the local controller alive for as long
    // as its view is on screen.
    ModalLoop::run(shown);
    panel->hide();
    // The controller's view lives in the panel's content: it goes with the controller, before the panel.
    layout->removeWidget(controller.view());
}

}  // namespace kq
