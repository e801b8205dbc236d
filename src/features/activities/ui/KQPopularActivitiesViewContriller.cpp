/*
 * Connects the activity list to the server and runs it in a modal window. Loading the view sets
 * the handlers and requests the first page; later requests start when the list reports a new page
 * number. Each reply returns to the list as cards or as a failure, and both outcomes stop the
 * indicator. A click may open the card's address and then closes the window, which lets runModal
 * return and destroy the panel before the controller.
 */
#include "features/activities/ui/KQPopularActivitiesViewContriller.h"

#include "features/activities/core/ActivePageLogic.h"
#include "http/ApiAddress.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ViewHelpers.h"
#include "ui/WebPage.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

KQPopularActivitiesViewContriller::KQPopularActivitiesViewContriller(
    std::shared_ptr<ActivityPictureCache> pictures)
    : m_pictures(std::move(pictures)) {}

KQPopularActivitiesViewContriller::~KQPopularActivitiesViewContriller() {
    // A fetch still out answers into nothing.
    *m_alive = false;
}

std::unique_ptr<QWidget> KQPopularActivitiesViewContriller::loadView() {
    auto root = std::make_unique<QWidget>();
    auto activities = std::make_unique<KQPopularActivitiesView>(m_pictures);
    // The pointer is kept before release() gives up ownership; the other methods reach the list
    // through it.
    m_activitiesView = activities.get();
    ViewHelpers::addFullSubview(root.get(), activities.release());
    return root;
}

KQPopularActivitiesView* KQPopularActivitiesViewContriller::mKQPopularActivitiesView() {
    // Asking for the view first makes sure it has been loaded, because m_activitiesView is null
    // until loadView has run.
    view();
    return m_activitiesView;
}

void KQPopularActivitiesViewContriller::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    // The handlers are in place before the first request. The observer ignores its argument, since
    // requestData reads the page from the list, which has stored it by then.
    m_activitiesView->setPageObserver([this](int32_t) { requestData(); });
    m_activitiesView->setClickHandler([this](const std::string& url) { rowClicked(url); });
    requestData();
}

void KQPopularActivitiesViewContriller::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_activitiesView->startLoading();
}

void KQPopularActivitiesViewContriller::requestData() {
    ++m_requestsSent;
    // The callbacks capture this as a plain pointer, so they must test the weak pointer before
    // touching any member. It expires when m_alive, the one lasting strong reference, is destroyed
    // with the controller.
    const std::weak_ptr<bool> alive = m_alive;
    // The page is fixed at sending time, so the failure callback knows which page it answers for
    // even if the list's number has changed since.
    const int32_t page = m_activitiesView->numberOfPage();
    ActivePageLogic::requestActiveDataWithPage(
        page, kPageSize, std::string(kType),
        [this, alive](std::shared_ptr<ResponseActivePageList> reply) {
            if (alive.expired()) return;
            ++m_repliesHandled;
            // The page count is set before the cards are added, so a scroll event caused by the
            // growing list is judged against the current count.
            m_activitiesView->setPageCount(reply->m_pageCount());
            showData(reply->m_activeArr());
            m_activitiesView->stopLoading();
        },
        [this, alive, page](std::shared_ptr<ResponseActivePageList>) {
            if (alive.expired()) return;
            ++m_repliesHandled;
            // A failed later page with cards on screen gets a passing prompt. A failure of the
            // first page, or one with no rows, shows the empty panel with the message instead, as
            // there is nothing to keep in view.
            if (page > 1 && m_activitiesView->numberOfRowsInTableView() > 0) {
                // The cards of earlier pages stay; the next scroll to the end asks again.
                m_activitiesView->pageRequestFailed(page);
                XQPromptView::showError(localizedText(kRequestFailedKey));
            } else {
                m_activitiesView->reloadActivies(localizedText(kRequestFailedKey));
            }
            m_activitiesView->stopLoading();
        });
}

void KQPopularActivitiesViewContriller::showData(const ResponseActivePageList::Activities& activities) {
    m_activitiesView->showData(activities);
}

// The window closes after every click, including one on a card whose address is empty or not a web
// address. The opener's result is not used.
void KQPopularActivitiesViewContriller::rowClicked(const std::string& url) {
    // Only web pages: a server's "file:" or script address is never handed to the desktop.
    if (!url.empty() && ApiAddress::isWebAddress(url)) {
        if (m_urlOpener) {
            m_urlOpener(url);
        } else {
            WebPage::openInDesktopBrowser(url);
        }
    }
    if (m_window) m_window->close();
}

void KQPopularActivitiesViewContriller::runModal(std::shared_ptr<ActivityPictureCache> pictures,
                                                 UrlOpener opener) {
    auto controller = std::make_unique<KQPopularActivitiesViewContriller>(std::move(pictures));
    // An empty opener is not passed on, which leaves the desktop browser as the default.
    if (opener) controller->setUrlOpener(std::move(opener));
    auto panel = std::make_unique<Panel>(Panel::kStyleTitled | Panel::kStyleClosable);
    panel->setWindowTitle(localizedText(kTitleKey));
    panel->setContentView(std::unique_ptr<QWidget>(controller->view()));
    panel->resize(kWindowWidth, kWindowHeight);
    // Closing the panel must also stop the modal loop, or run() below would not return; true lets
    // the close go ahead.
    panel->setWindowShouldClose([] {
        ModalLoop::stopModal();
        return true;
    });
    // Set before the loop starts, so that a click during the run has a window to close.
    controller->setWindow(panel.get());
    ModalLoop::run(panel.get());
    // The panel goes first: it holds the controller's view.
    panel.reset();
}

}  // namespace kq
