/*
 * Drives a two-pane screen: it asks for the subject lists, fills the list pane and shows the
 * chosen subject's detail beside it. An appearance or a notification leads to requestData(), whose
 * replies pass through showData(). Today's reply and a user's choice both go on to
 * reFlshRecommendsStockView(), which takes the detail from the cache or fetches it and ends in
 * showDetail(). Late replies are judged by shared state: m_alive for the screen's life,
 * m_loadGeneration with m_page for the classic list, and m_selectedSerialno for the detail pane.
 */
#include "features/recommend/ui/KQRecommendsStockViewController.h"

#include "features/recommend/core/RecommendStockLogic.h"
#include "features/recommend/core/RequestSubjectsList.h"
#include "features/recommend/ui/KQRecommendsStockOfView.h"
#include "features/recommend/ui/KQRecommendsStockOf_briefView.h"
#include "features/recommend/ui/SubjectListTable.h"
#include "marketdata/port/MarketDataPort.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/XQPromptView.h"

#include <QHBoxLayout>

#include <chrono>

namespace kq {

namespace {

// The steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only differences between two readings mean anything.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const std::string kRecommend(RequestSubjectsList::kTypeRecommend);
const std::string kClassic(RequestSubjectsList::kTypeClassic);

}  // namespace

KQRecommendsStockViewController::KQRecommendsStockViewController(
    std::shared_ptr<MarketDataPort> port, KQRecommendsStockOf_StockView::Hooks tableHooks)
    : m_port(requirePort(std::move(port), "KQRecommendsStockViewController")),
      m_tableHooks(std::move(tableHooks)),
      m_now(steadySeconds),
      m_alive(std::make_shared<KQRecommendsStockViewController*>(this)) {}

// Completions hold a weak_ptr to the cell that m_alive owns. Emptying the cell first means that
// one which still locks it during destruction reads null and not a pointer to a half-destroyed
// screen.
KQRecommendsStockViewController::~KQRecommendsStockViewController() {
    *m_alive = nullptr;
}

void KQRecommendsStockViewController::addSubViews() {
    m_list = adoptByParent(std::make_unique<KQRecommendsStockView>(m_port), view());
    m_line = adoptByParent(std::make_unique<KQLineView>(), view());
    m_detail = adoptByParent(std::make_unique<KQRecommendsStockOfView>(m_port), view());
    m_detail->mKQRecommendsStockOf_StockView().setHooks(m_tableHooks);
}

void KQRecommendsStockViewController::layoutSubViews() {
    auto* row = adoptByParent(std::make_unique<QHBoxLayout>(), view());
    view()->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_list->setFixedWidth(KQRecommendsStockView::kWidth);
    row->addWidget(m_list);
    row->addWidget(m_detail, 1);
    // The separator covers the list's last column of points, from top to bottom.
    auto* lineColumn = adoptByParent(std::make_unique<QHBoxLayout>(), m_list.data());
    m_list->setLayout(lineColumn);
    lineColumn->setContentsMargins(0, 0, 0, 0);
    lineColumn->addStretch(1);
    // The line was made as a child of view(); it moves under the list because the list's own
    // layout places it, with the stretch before it pushing it to the right edge.
    m_line->setParent(m_list);
    m_line->setFixedWidth(1);
    lineColumn->addWidget(m_line);
}

void KQRecommendsStockViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    m_selectRowRecommends = 0;
    m_list->setDelegate(this);
    // A notification that arrives off screen requests nothing; the next appearance then decides by
    // the throttle. A reload made here does not move m_timeThrottle.
    const auto reload = [this](const Notification&) {
        if (isDisplayInScreen()) requestData();
    };
    observe(kNotificationDidReLogin, reload);
    observe(kNotificationWillResetSystem, reload);
}

void KQRecommendsStockViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    const double now = m_now();
    // Zero means that no load counts yet, at first or after a failed list. With a load at 100, an
    // appearance at 130 asks for nothing and one at 131 loads. The time is stored before the
    // request, so that a failure handler's reset to 0 is not overwritten.
    if (m_timeThrottle == 0 || now - m_timeThrottle > kThrottleSeconds) {
        m_timeThrottle = now;
        requestData();
    }
}

void KQRecommendsStockViewController::requestData() {
    // Called for its effect, not its value: m_list, used next, exists only once addSubViews() has
    // run.
    view();
    // A refresh over rows already on show starts no loading sign.
    if (m_today.empty()) m_list->startLoading();
    m_page = 1;
    // Raising the generation makes the classic replies still under way stale: their completions
    // compare the number they captured with this one.
    const uint64_t generation = ++m_loadGeneration;
    const std::weak_ptr<KQRecommendsStockViewController*> alive = m_alive;
    const auto screen = [alive]() -> KQRecommendsStockViewController* {
        const auto held = alive.lock();
        return held ? *held : nullptr;
    };
    RecommendStockLogic::serialno(
        "", kRecommend, 1, kTodayPageSize,
        [screen](std::shared_ptr<ResponseRecommendStockList> reply) {
            auto* self = screen();
            if (!self) return;
            // An empty reply keeps the rows on show. It must not reach showData(), which takes the
            // front of today's list.
            if (!reply->m_subjects().empty()) self->showData(reply->m_subjects(), true);
            self->m_list->stopLoading();
        },
        [screen](std::shared_ptr<ResponseRecommendStockList> reply) {
            auto* self = screen();
            if (!self) return;
            // Lets the next appearance ask again without waiting out the 30 seconds.
            self->m_timeThrottle = 0;
            self->m_list->stopLoading();
            // The prompt appears only when there are no rows of today to look at, so a failed
            // refresh over a filled list is silent.
            if (self->m_today.empty()) {
                XQPromptView::showError(reply->msg().empty() ? localizedText(kServerBusy)
                                                             : QString::fromStdString(reply->msg()));
            }
        });
    RecommendStockLogic::serialno(
        "", kClassic, m_page, kClassicPageSize,
        [screen, generation](std::shared_ptr<ResponseRecommendStockList> reply) {
            auto* self = screen();
            if (!self) return;
            // Comes before the staleness test, so that the loading sign ends even when the reply
            // is dropped.
            self->m_list->stopLoading();
            // A newer full load, or a page taken already, owns the list now.
            if (generation != self->m_loadGeneration || self->m_page != 1) return;
            if (!reply->m_subjects().empty()) {
                // The old rows go only once new ones are at hand; an empty reply leaves both them
                // and m_page as they were.
                self->m_classic.clear();
                self->showData(reply->m_subjects(), false);
                // m_page is the next page to ask for, not the last one received: 2 once the first
                // fifteen subjects are in.
                ++self->m_page;
            }
        },
        [screen](std::shared_ptr<ResponseRecommendStockList>) {
            auto* self = screen();
            if (!self) return;
            self->m_timeThrottle = 0;
            self->m_list->stopLoading();
        });
}

void KQRecommendsStockViewController::requestMoreData() {
    // The generation and page are captured now and compared on reply. If the end of the list is
    // reached twice before page 2 arrives, both asks name page 2; the first reply raises m_page to
    // 3 and the second is dropped, so no subject is appended twice.
    const uint64_t generation = m_loadGeneration;
    const int32_t page = m_page;
    const std::weak_ptr<KQRecommendsStockViewController*> alive = m_alive;
    RecommendStockLogic::serialno(
        "", kClassic, page, kClassicPageSize,
        [alive, generation, page](std::shared_ptr<ResponseRecommendStockList> reply) {
            const auto held = alive.lock();
            auto* self = held ? *held : nullptr;
            if (!self) return;
            ++self->m_pageRepliesHandled;
            self->m_list->stopLoading();
            if (generation != self->m_loadGeneration || page != self->m_page) return;
            if (!reply->m_subjects().empty()) {
                self->showData(reply->m_subjects(), false);
                ++self->m_page;
            }
        },
        [alive](std::shared_ptr<ResponseRecommendStockList>) {
            // m_page is left alone on failure, so the next scroll to the end asks for the same
            // page.
            const auto held = alive.lock();
            if (!held || !*held) return;
            ++(*held)->m_pageRepliesHandled;
            (*held)->m_list->stopLoading();
        });
}

void KQRecommendsStockViewController::showData(const Subjects& subjects, bool isToday) {
    if (isToday) {
        m_today = subjects;
        m_list->showData_today(m_today);
        // Each reply for today moves the selection to its first subject, whatever was chosen
        // before.
        reFlshRecommendsStockView(m_today.front(), true, 0);
    } else {
        // Rows are appended here; a first page replaces the list because requestData() clears it
        // beforehand.
        m_classic.insert(m_classic.end(), subjects.begin(), subjects.end());
        m_list->showData_jingDian(m_classic);
    }
}

void KQRecommendsStockViewController::tableViewSlectAction(SubjectListTable& table) {
    const int row = table.selectedRow();
    m_tableViewLastRow = row;
    m_selectRowRecommends = row;
    // A cleared selection reads -1 and leaves the detail pane as it is.
    if (row < 0) return;
    removeDataSource();
    const bool today = table.identifier() == KQRecommendsStockView::kColumnToday;
    if (!today && table.identifier() != KQRecommendsStockView::kColumnJingdian) return;
    const Subjects& list = today ? m_today : m_classic;
    if (row >= static_cast<int>(list.size())) return;
    const auto& subject = list[static_cast<size_t>(row)];
    // The list's own entry fills the brief at once; the constituents follow with the cached or
    // fetched detail.
    m_detail->mKQRecommendsStockOf_briefView()->showData(subject);
    reFlshRecommendsStockView(subject, today, row);
}

void KQRecommendsStockViewController::reFlshRecommendsStockView(const std::shared_ptr<SubjectInList>& subject,
                                                                bool today, int row) {
    if (!subject) return;
    const std::string serialno = subject->m_serialno().value_or(std::string());
    // Set before the cache is searched or a request sent, since the reply compares its serial
    // number with this one.
    m_selectedSerialno = serialno;
    // Entries are not dropped while the screen lives, so choosing a subject again sends no
    // request.
    if (const auto found = m_cache.find(serialno); found != m_cache.end()) {
        showDetail(found->second, today, row);
        return;
    }
    const std::weak_ptr<KQRecommendsStockViewController*> alive = m_alive;
    RecommendStockLogic::serialno(
        subject->m_serialno(),
        [alive, serialno, today, row](std::shared_ptr<ResponseSubject> reply) {
            const auto held = alive.lock();
            auto* self = held ? *held : nullptr;
            if (!self) return;
            const auto& detail = reply->m_subject();
            self->m_cache[detail->m_serialno().value_or(std::string())] = detail;
            // The user may have chosen another subject meanwhile: the pane stays on that one.
            if (serialno == self->m_selectedSerialno) self->showDetail(detail, today, row);
        },
        nullptr);
}

void KQRecommendsStockViewController::showDetail(const std::shared_ptr<SubjectInList>& subject, bool today,
                                                 int row) {
    m_detail->mKQRecommendsStockOf_briefView()->showData(subject);
    m_detail->showData(subject->m_stocks());
    // Tells the list which table and row the detail belongs to; after a load of today's subjects
    // that is row 0 without any click.
    m_list->reFlshseSelectTableViewWithTOday(today, row);
}

void KQRecommendsStockViewController::removeDataSource() {
    m_detail->removeDataSource();
}

}  // namespace kq
