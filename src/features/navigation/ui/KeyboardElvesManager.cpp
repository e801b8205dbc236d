/*
 * Connects the search field, the search and the popover's list. Typing arrives through textChanged
 * and keys through the event filter; both work on m_search first and then have the view controller
 * redraw from it, so the search holds the rows and the selection and the list only mirrors them. A
 * pick is stored in m_lastChosen, the popover is closed, and then the pick is announced. Hiding
 * the popover leads to popoverDidClose, which resets the filter and empties the field for the next
 * search.
 */
#include "features/navigation/ui/KeyboardElvesManager.h"

#include "platform/NotificationCenter.h"
#include "ui/Popover.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include <utility>

namespace kq {

// A hide of the popover from any cause (a click outside, the window losing the focus, a pick) ends the search
// the same way.
class KeyboardElvesPopover : public Popover {
public:
    explicit KeyboardElvesPopover(std::function<void()> didClose) : m_didClose(std::move(didClose)) {}

protected:
    // The base class handles the event first, so the callback runs after the popover's own hide
    // work.
    void hideEvent(QHideEvent* event) override {
        Popover::hideEvent(event);
        if (m_didClose) {
            m_didClose();
        }
    }

private:
    std::function<void()> m_didClose;
};

// The lambda keeps a reference to the master, not a copy, so each later search reads the caller's
// object.
KeyboardElvesManager::KeyboardElvesManager(QLineEdit* searchField, const StockBaseInfroManager& master,
                                           std::string historyPath)
    : KeyboardElvesManager(
          searchField, [&master]() -> const StockBaseInfroManager& { return master; },
          std::move(historyPath)) {}

KeyboardElvesManager::KeyboardElvesManager(QLineEdit* searchField, KeyboardElvesSearch::MasterSource master)
    : KeyboardElvesManager(searchField, std::move(master), KQHistorySearchedManager::dataBasePath()) {}

// The members are built in the order they are declared: m_search refers to m_historyCache and the
// view controller refers to m_search. Reordering the declarations would hand out references to
// objects that are not built yet.
KeyboardElvesManager::KeyboardElvesManager(QLineEdit* searchField, KeyboardElvesSearch::MasterSource master,
                                           std::string historyPath)
    : m_searchField(searchField),
      m_searchFieldObject(searchField),
      m_historyCache(std::move(historyPath)),
      m_search(std::move(master), m_historyCache),
      m_popoverViewController(std::make_unique<KeyboardElvesPopoverViewController_F>(m_search)) {
    m_popoverViewController->setDelegate(this);
    m_popover = std::make_unique<KeyboardElvesPopover>([this] { popoverDidClose(); });
    m_popover->setContentView(m_popoverViewController->view());
    m_popover->resize(m_popoverViewController->view()->size());
    ViewHelpers::setBackgroundColor(m_popover.get(), ThemeColors::colorWithName("g-background2"));
    QObject::connect(m_popoverViewController->deleteButton(), &QAbstractButton::clicked, this,
                     [this] { deleteButtonAction(); });
    // A null field is accepted; the manager is then driven only through its public methods and the
    // popover's own controls.
    if (m_searchField) {
        m_searchField->installEventFilter(this);
        QObject::connect(m_searchField, &QLineEdit::textChanged, this,
                         [this](const QString& text) { fieldTextChanged(text); });
    }
}

KeyboardElvesManager::~KeyboardElvesManager() {
    // Hiding a visible popover runs popoverDidClose, which uses the view controller, the search
    // and the field, so it has to happen while those members still exist.
    if (m_popover) {
        m_popover->hide();
    }
    if (m_searchField) {
        m_searchField->removeEventFilter(this);
    }
}

void KeyboardElvesManager::fieldTextChanged(const QString& text) {
    if (m_clearing || !m_searchField) {
        return;
    }
    searchStockByKey(text.toUpper().toStdString());
    // The rows are already searched here; passing false keeps the opening from replacing them with
    // the history.
    if (showKeyboardElvesPopover(m_searchField, false)) {
        // This can raise a FocusIn that asks for the history, but the popover is shown by then, so
        // showKeyboardElvesPopover returns early and the results stay.
        m_searchField->setFocus(Qt::OtherFocusReason);
    }
    // Puts the cursor behind the text with nothing selected, so the next key adds to the search
    // text instead of replacing it.
    m_searchField->end(false);
}

void KeyboardElvesManager::searchStockByKey(std::string_view key) {
    m_search.searchStockByKey(key);
    // The layout is read after the search has run, because the search decides from the key whether
    // it lists the history or results.
    m_popoverViewController->showCacheView(m_search.layout() == KeyboardElvesSearch::Layout::History);
    m_popoverViewController->reloadData();
}

bool KeyboardElvesManager::showKeyboardElvesPopover(QWidget* anchor, bool loadCache) {
    if (!anchor || m_popover->isShown()) {
        return false;
    }
    // setSupportsTaiwan may have changed the view's width since the last showing, for example from
    // 250 to 200, so the size is taken again before the popover is placed.
    m_popover->resize(m_popoverViewController->view()->size());
    m_popover->showRelativeToRect(anchor->rect(), anchor, Popover::Edge::MaxY);
    if (loadCache) {
        loadCacheData();
    }
    return true;
}

void KeyboardElvesManager::loadCacheData() {
    m_search.loadCacheData();
    m_popoverViewController->showCacheView(true);
    m_popoverViewController->reloadData();
}

// While the popover is closed the arrow keys leave the selection alone. The list is synchronised
// only when the search answers true.
void KeyboardElvesManager::keyboardElvesTableViewUpRow() {
    if (m_popover->isShown() && m_search.keyboardElvesTableViewUpRow()) {
        m_popoverViewController->syncSelection();
    }
}

void KeyboardElvesManager::keyboardElvesTableViewDownRow() {
    if (m_popover->isShown() && m_search.keyboardElvesTableViewDownRow()) {
        m_popoverViewController->syncSelection();
    }
}

StockBaseInfroManager::Row KeyboardElvesManager::getCurrentSelectedStockBaseInfor() {
    return m_search.getCurrentSelectedStockBaseInfor();
}

void KeyboardElvesManager::deleteButtonAction() {
    m_search.deleteButtonAction();
    m_popoverViewController->reloadData();
}

void KeyboardElvesManager::closePopover() {
    m_popover->hide();
}

void KeyboardElvesManager::selectedAtRow(int64_t row) {
    auto security = m_search.p_getCurrentSelectedStockBaseInfor(row);
    // A row without a security leaves the popover open and announces nothing.
    if (!security) {
        return;
    }
    // Keeps the security alive after this call, since the notification carries only a raw pointer
    // to it.
    m_lastChosen = security;
    NotificationCenter::defaultCenter().post(std::string(kNotificationCloseSearchPopover));
    // Closing comes before announce, so the listeners of the pick find the field already emptied
    // and the filter reset.
    closePopover();
    announce(std::move(security));
}

void KeyboardElvesManager::returnPressed() {
    auto security = getCurrentSelectedStockBaseInfor();
    if (!security) {
        return;
    }
    m_lastChosen = security;
    // The handler is asked while the popover is still open. If it answers true, no notification is
    // posted and only m_securityChosen hears the pick; if it answers false or is not set, the pick
    // goes through announce.
    if (m_allowSearch && m_allowSearch(*security)) {
        closePopover();
        if (m_securityChosen) {
            m_securityChosen(*security);
        }
        return;
    }
    closePopover();
    announce(std::move(security));
}

void KeyboardElvesManager::announce(StockBaseInfroManager::Row security) {
    NotificationCenter::defaultCenter().post(std::string(kNotificationCurrentSelectedStock), security.get(),
                                             {{std::string(kUserInfoStockCode), security->stockCode}});
    if (m_securityChosen) {
        m_securityChosen(*security);
    }
}

void KeyboardElvesManager::popoverDidClose() {
    m_popoverViewController->resetFilter();
    if (!m_searchField) {
        return;
    }
    // clear() emits textChanged at once. Without the flag, fieldTextChanged would search for the
    // empty text and could open the popover again in the middle of closing.
    m_clearing = true;
    m_searchField->clear();
    m_clearing = false;
    // The keyboard leaves the field, so that typing anywhere starts the next search.
    if (m_searchField->hasFocus()) {
        // Without the focus, the next click on the field raises a new FocusIn, which is what opens
        // the history.
        m_searchField->clearFocus();
    }
}

bool KeyboardElvesManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_searchFieldObject || event->type() == QEvent::Destroy || m_searchField.isNull()) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // A click or a call opens the history; focus the toolkit passes on (a hidden screen's widget handing
        // it along the chain, a window coming back to the front) does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ActiveWindowFocusReason) {
            showKeyboardElvesPopover(m_searchField, true);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
            keyboardElvesTableViewUpRow();
            // Returning true ends the event here, so the line edit does not act on the key as
            // well.
            return true;
        case Qt::Key_Down:
            keyboardElvesTableViewDownRow();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            returnPressed();
            return true;
        case Qt::Key_Escape:
            // Escape is consumed only when there is a popover to close; otherwise it goes on to
            // the field.
            if (m_popover->isShown()) {
                closePopover();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kq
