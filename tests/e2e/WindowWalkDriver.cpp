// Loaded into the real terminal (LD_PRELOAD) by the window walk's test. Once the application object stands it
// logs in as the demo user, opens every window of the menus and of the status bar, one after another (a modal
// one is answered and so ends), and then quits as KQ_WALK_QUIT says: "keys" presses Ctrl+Q in the window that
// is active, "signal" leaves the quit to the test, which sends SIGTERM. With KQ_WALK_MODAL it opens that one
// modal panel instead ("activities", "contest" or "f10"), leaves it unanswered and quits from inside it:
// "keys" presses Ctrl+Q where the keyboard is in it, "menu" chooses the quit item. It tells what it does on
// stderr, one "walk: …" line a step. It reaches the terminal through Qt alone: the menus by their places (the
// panels' items by their titles in either language), the status bar's buttons by their tags, the F10 button
// by its key, the login by its password field, so that both languages walk alike.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The status bar's buttons carry their tag in this property; the tags of the buttons that open something.
constexpr const char* kStatusBarTag = "statusBarTag";
constexpr long long kStatusBarTags[] = {10001, 10002, 10003, 10004, 10005};
constexpr long long kRadarTag = 10003;
// The stock page's alert bell, by its tooltip in either language: its strip holds the quick-trade button too.
const QStringList kBellTips = {QStringLiteral("提醒设置"), QStringLiteral("Alert Settings")};
// The window menu's items of the modal panels, by their titles in either language.
const QStringList kActivitiesTitles = {QStringLiteral("热门活动"), QStringLiteral("Activities")};
const QStringList kContestTitles = {QStringLiteral("交易比赛"), QStringLiteral("Trading Contest")};
// A step that shows nothing by then opened nothing. Every enabled item shows a window, so the bound is only a
// failure's and leaves an instrumented terminal among a loaded machine's tests the time it takes.
constexpr auto kStepLimit = std::chrono::seconds(60);

void say(const QString& line) {
    std::fprintf(stderr, "walk: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

QString titleOf(const QWidget* window) {
    const QString title = window->windowTitle();
    return title.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : title;
}

std::set<QWidget*> shownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !qobject_cast<QMenu*>(widget) && widget->windowType() != Qt::ToolTip) {
            shown.insert(widget);
        }
    }
    return shown;
}

QMainWindow* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(widget);
        if (main && main->isVisible() && main->menuBar() && !main->menuBar()->actions().isEmpty()) {
            return main;
        }
    }
    return nullptr;
}

QAbstractButton* statusBarButton(long long tag) {
    QMainWindow* main = mainWindow();
    if (!main) return nullptr;
    for (auto* button : main->findChildren<QAbstractButton*>()) {
        const QVariant value = button->property(kStatusBarTag);
        if (value.isValid() && value.toLongLong() == tag && button->isVisible()) return button;
    }
    return nullptr;
}

QWidget* bellStrip() {
    QMainWindow* main = mainWindow();
    if (!main) return nullptr;
    for (auto* widget : main->findChildren<QWidget*>()) {
        if (kBellTips.contains(widget->toolTip()) && widget->isVisible() && widget->parentWidget()) {
            return widget->parentWidget();
        }
    }
    return nullptr;
}

QRect globalRect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// One step of the walk: something to open, by its label.
struct Step {
    QString label;
    std::function<void()> open;
    // Whether it opens anything: a menu item is disabled where what it opens is not configured.
    std::function<bool()> ready;
};

class Walk : public QObject {
public:
    explicit Walk(QObject* parent) : QObject(parent) {
        const char* quit = std::getenv("KQ_WALK_QUIT");
        m_bySignal = quit && std::string(quit) == "signal";
        m_byMenu = quit && std::string(quit) == "menu";
        const char* modal = std::getenv("KQ_WALK_MODAL");
        m_modal = QString::fromUtf8(modal ? modal : "");
        const char* password = std::getenv("KQ_WALK_PASSWORD");
        m_password = QString::fromUtf8(password ? password : "demo1234");
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(50);
    }

private:
    enum class Phase { LogIn, WaitForMain, Steps, OpenModal, QuitFromModal, Quit, Done };

    void poll() {
        // The panel opened to quit from is left as it is.
        if (m_phase == Phase::QuitFromModal) {
            quitFromModal();
            return;
        }
        // A modal window, or a menu, asks for an answer before anything else goes on.
        if (answerPopupOrModal()) return;
        switch (m_phase) {
        case Phase::LogIn:
            logIn();
            break;
        case Phase::WaitForMain:
            waitForMain();
            break;
        case Phase::Steps:
            runSteps();
            break;
        case Phase::OpenModal:
            openModal();
            break;
        case Phase::QuitFromModal:
            break;
        case Phase::Quit:
            quit();
            break;
        case Phase::Done:
            break;
        }
    }

    bool answerPopupOrModal() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            say(QStringLiteral("closed the menu %1").arg(titleOf(popup)));
            m_sawModal = m_running;
            popup->close();
            return true;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            m_answered = nullptr;
            return false;
        }
        if (m_answered != modal) {
            m_answered = modal;
            m_answers = 0;
            m_sawModal = m_running;
            say(QStringLiteral("modal %1").arg(titleOf(modal)));
        }
        // An agreement is agreed to; then its buttons are pressed one a turn, until one ends it.
        const QList<QRadioButton*> radios = modal->findChildren<QRadioButton*>();
        if (!radios.isEmpty() && radios.first()->isVisible() && !radios.first()->isChecked()) {
            radios.first()->click();
            return true;
        }
        std::vector<QPushButton*> buttons;
        for (auto* button : modal->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->isEnabled()) buttons.push_back(button);
        }
        if (m_answers < static_cast<int>(buttons.size())) {
            QPushButton* button = buttons[static_cast<size_t>(m_answers++)];
            QMetaObject::invokeMethod(
                button,
                [button = QPointer<QPushButton>(button)] {
                    if (button) button->click();
                },
                Qt::QueuedConnection);
        } else {
            modal->close();
        }
        return true;
    }

    void logIn() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            for (auto* field : window->findChildren<QLineEdit*>()) {
                if (field->echoMode() == QLineEdit::Password && field->isVisible()) {
                    say(QStringLiteral("logging in"));
                    field->setText(m_password);
                    QTest::keyClick(field, Qt::Key_Return);
                    m_phase = Phase::WaitForMain;
                    m_since = Clock::now();
                    return;
                }
            }
        }
    }

    void waitForMain() {
        // The stock page comes up with the main window: its bell shows that the page is laid out.
        if (mainWindow() && bellStrip() && statusBarButton(kRadarTag)) {
            say(QStringLiteral("main window"));
            if (!m_modal.isEmpty()) {
                m_phase = Phase::OpenModal;
                return;
            }
            makeSteps();
            m_phase = Phase::Steps;
            return;
        }
        if (Clock::now() - m_since > std::chrono::seconds(120)) {
            say(QStringLiteral("failed: no main window with the stock page and the status bar"));
            m_phase = Phase::Done;
        }
    }

    void makeSteps() {
        // The status bar's first: the radar and the preferences open there as new windows, which the menus
        // then bring forward again.
        for (long long tag : kStatusBarTags) {
            m_steps.push_back({QStringLiteral("status bar %1").arg(tag),
                               [tag] {
                                   if (QAbstractButton* button = statusBarButton(tag)) button->click();
                               },
                               nullptr});
        }
        const QList<QAction*> menus = mainWindow()->menuBar()->actions();
        const auto items = [](QAction* menuAction) {
            QList<QAction*> found;
            if (QMenu* menu = menuAction ? menuAction->menu() : nullptr) found = menu->actions();
            return found;
        };
        for (int i = 0; i < menus.size(); ++i) {
            QStringList texts;
            for (QAction* action : items(menus[i]))
                texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
            say(QStringLiteral("menu %1 %2: %3").arg(i).arg(menus[i]->text(), texts.join(QLatin1Char(' '))));
        }
        const auto add = [this](QAction* action) {
            if (!action || action->isSeparator() || action->menu() || !action->isVisible()) return;
            const QPointer<QAction> held(action);
            m_steps.push_back({action->text(),
                               [held] {
                                   if (held) held->trigger();
                               },
                               [held] { return !held || held->isEnabled(); }});
        };
        // The application menu: its first item (about) and the one after its first separator (the
        // preferences); the rest hides and quits.
        const QList<QAction*> application = items(menus.value(0));
        add(application.value(0));
        for (qsizetype i = 0; i + 1 < application.size(); ++i) {
            if (application[i]->isSeparator()) {
                add(application[i + 1]);
                break;
            }
        }
        // The window menu's windows, after its separator; the help menu whole.
        const QList<QAction*> window = items(menus.value(3));
        bool afterSeparator = false;
        for (QAction* action : window) {
            if (action->isSeparator()) {
                afterSeparator = true;
            } else if (afterSeparator) {
                add(action);
            }
        }
        for (QAction* action : items(menus.value(4)))
            add(action);
    }

    void runSteps() {
        if (m_running) {
            // Opened: a window more than before, or a modal one answered on the way.
            const std::set<QWidget*> now = shownWindows();
            for (QWidget* window : now) {
                if (!m_before.count(window)) {
                    finishStep(
                        QStringLiteral("opened %1: %2").arg(m_steps[m_next - 1].label, titleOf(window)),
                        window);
                    return;
                }
            }
            if (m_sawModal) {
                finishStep(QStringLiteral("opened %1: a modal window").arg(m_steps[m_next - 1].label),
                           nullptr);
                return;
            }
            // A window of the shell kept from an earlier opening comes forward instead.
            QWidget* active = QApplication::activeWindow();
            if (active && active != m_activeBefore && now.count(active)) {
                finishStep(
                    QStringLiteral("opened %1: %2 again").arg(m_steps[m_next - 1].label, titleOf(active)),
                    active);
                return;
            }
            if (Clock::now() - m_since > kStepLimit) {
                finishStep(QStringLiteral("opened nothing: %1").arg(m_steps[m_next - 1].label), nullptr);
            }
            return;
        }
        if (m_next >= m_steps.size()) {
            say(QStringLiteral("windows open: %1").arg(shownWindows().size()));
            m_phase = Phase::Quit;
            m_since = Clock::now();
            return;
        }
        // A disabled item opens nothing by design (its tooltip says why: the contact page of an edition whose
        // product page is not configured): it is told and passed over.
        if (const Step& upcoming = m_steps[m_next]; upcoming.ready && !upcoming.ready()) {
            say(QStringLiteral("disabled: %1").arg(upcoming.label));
            ++m_next;
            return;
        }
        m_before = shownWindows();
        m_activeBefore = QApplication::activeWindow();
        m_running = true;
        m_sawModal = false;
        m_since = Clock::now();
        // Its own turn of the loop: a modal window opened by it runs its loop there, and this poll answers
        // it.
        const Step& step = m_steps[m_next++];
        QTimer::singleShot(0, this, step.open);
    }

    void finishStep(const QString& line, QWidget* window) {
        say(line);
        if (window && m_steps[m_next - 1].label == QStringLiteral("status bar %1").arg(kRadarTag)) {
            checkRadarPlace(window);
        }
        m_running = false;
    }

    // The radar window leaves the stock page's bell and quick-trade button in sight.
    static void checkRadarPlace(QWidget* radar) {
        QWidget* strip = bellStrip();
        if (!strip) {
            say(QStringLiteral("radar: no bell to compare with"));
            return;
        }
        const QRect window = radar->frameGeometry();
        const QRect covered = globalRect(strip);
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        say(QStringLiteral("radar at %1, the bell's strip at %2, the main window at %3")
                .arg(text(window), text(covered), text(mainWindow()->frameGeometry())));
        say(window.intersects(covered) ? QStringLiteral("radar covers the bell and quick trade")
                                       : QStringLiteral("radar clear of the bell and quick trade"));
    }

    // The window menu's item with one of `titles`.
    QAction* windowMenuItem(const QStringList& titles) {
        const QList<QAction*> menus = mainWindow()->menuBar()->actions();
        QMenu* window = menus.value(3) ? menus.value(3)->menu() : nullptr;
        if (!window) return nullptr;
        for (QAction* action : window->actions()) {
            if (titles.contains(action->text())) return action;
        }
        return nullptr;
    }

    // Reached once no modal window (the US quotes' agreement) asks any more.
    void openModal() {
        m_before = shownWindows();
        m_since = Clock::now();
        m_phase = Phase::QuitFromModal;
        say(QStringLiteral("opening %1").arg(m_modal));
        if (m_modal == QStringLiteral("f10")) {
            QAbstractButton* f10 = nullptr;
            for (auto* button : mainWindow()->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && button->shortcut() == QKeySequence(Qt::Key_F10)) f10 = button;
            }
            if (!f10) {
                say(QStringLiteral("failed: no F10 button"));
                m_phase = Phase::Done;
                return;
            }
            QTimer::singleShot(0, this, [f10 = QPointer<QAbstractButton>(f10)] {
                if (f10) f10->click();
            });
            return;
        }
        QAction* item =
            windowMenuItem(m_modal == QStringLiteral("contest") ? kContestTitles : kActivitiesTitles);
        if (!item || !item->isEnabled()) {
            say(QStringLiteral("failed: no menu item for %1").arg(m_modal));
            m_phase = Phase::Done;
            return;
        }
        // Its own turn of the loop: the panel runs its modal loop there, and this poll goes on inside it.
        QTimer::singleShot(0, this, [item = QPointer<QAction>(item)] {
            if (item) item->trigger();
        });
    }

    // Once the panel is up, on top and holding the keyboard, the quit is asked from inside it.
    void quitFromModal() {
        QWidget* modal = QApplication::activeModalWidget();
        const bool up = modal && modal->isVisible() && !m_before.count(modal) && modal->windowHandle() &&
                        modal->windowHandle()->isExposed() && QApplication::activeWindow() == modal;
        if (!up) {
            if (modal && modal->isVisible() && !m_before.count(modal)) modal->activateWindow();
            if (Clock::now() - m_since > kStepLimit) {
                say(QStringLiteral("failed: %1 opened no modal panel").arg(m_modal));
                m_phase = Phase::Done;
            }
            return;
        }
        m_phase = Phase::Done;
        if (m_byMenu) {
            const QList<QAction*> menus = mainWindow()->menuBar()->actions();
            QMenu* application = menus.value(0) ? menus.value(0)->menu() : nullptr;
            QAction* quit =
                application ? application->actions().value(application->actions().size() - 1) : nullptr;
            if (!quit) {
                say(QStringLiteral("failed: no quit item"));
                return;
            }
            say(QStringLiteral("choosing %1 in %2").arg(quit->text(), titleOf(modal)));
            quit->trigger();
            return;
        }
        // The key goes where the user's would: the widget with the keyboard in the panel (a web page's).
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == modal ? focus : modal;
        say(QStringLiteral("pressing Ctrl+Q in %1").arg(titleOf(modal)));
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
    }

    void quit() {
        if (m_bySignal) {
            say(QStringLiteral("ready for the signal"));
            m_phase = Phase::Done;
            return;
        }
        // A key goes to the window that is active, as the user's would.
        QWidget* active = QApplication::activeWindow();
        if (!active) {
            if (QMainWindow* main = mainWindow()) main->activateWindow();
            if (Clock::now() - m_since > kStepLimit) {
                say(QStringLiteral("failed: no active window for the keys"));
                m_phase = Phase::Done;
            }
            return;
        }
        say(QStringLiteral("pressing Ctrl+Q in %1").arg(titleOf(active)));
        m_phase = Phase::Done;
        QTest::keyClick(active, Qt::Key_Q, Qt::ControlModifier);
    }

    QTimer m_poll;
    Phase m_phase = Phase::LogIn;
    bool m_bySignal = false;
    bool m_byMenu = false;
    QString m_modal;
    QString m_password;
    Clock::time_point m_since = Clock::now();
    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_running = false;
    bool m_sawModal = false;
    std::set<QWidget*> m_before;
    QPointer<QWidget> m_activeBefore;
    QPointer<QWidget> m_answered;
    int m_answers = 0;
};

// The terminal's own processes (the web engine's) and the programs it starts are not walked: the driver
// leaves the environment as it is loaded, before the program's main and any thread, never once threads read
// it.
__attribute__((constructor)) void leaveTheEnvironment() {
    ::unsetenv("LD_PRELOAD");
}

void startWalk() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        !QCoreApplication::applicationFilePath().endsWith(QStringLiteral("/kqterminal"))) {
        return;
    }
    // Made on the application object's first turn of its loop; it ends with the application object.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { new Walk(QCoreApplication::instance()); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startWalk)
