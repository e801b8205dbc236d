#pragma once

// A click that opens modal windows, and the steps taken inside them, each with a deadline: a step that never
// comes true fails by its name in seconds instead of holding the test in a modal loop until ctest ends it.
#include "ui/ModalLoop.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace kq::e2e {

struct Step {
    std::string name;
    // Takes the step when it can; true once it is taken.
    std::function<bool()> taken;
};
using Steps = std::deque<Step>;

// Ends every modal loop and modal dialog now running, so that the code waiting in them returns.
inline void endModalWindows() {
    while (ModalLoop::isRunning()) {
        ModalLoop::stopModal();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) {
            dialog->reject();
        }
    }
}

// Clicks `target`, then takes `steps` in order, each as soon as it can be taken. They are taken from a timer,
// which runs inside the modal loops the click opens as well as outside them; another timer keeps the
// deadline, also while a step itself waits in a modal loop. Returns the name of the first step not taken
// within `limit` (every modal window is then ended, each time one opens, until the click has returned), empty
// when all were taken.
inline std::string clickThroughSteps(QWidget* target, Steps& steps, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::string failed;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        while (failed.empty() && !steps.empty() && steps.front().taken()) {
            steps.pop_front();
        }
    });
    QTimer deadline;
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (steps.empty() || std::chrono::steady_clock::now() < end) {
            return;
        }
        if (failed.empty()) {
            failed = steps.front().name;
        }
        endModalWindows();
    });
    driver.start(20);
    deadline.start(50);
    QTest::mouseClick(target, Qt::LeftButton);
    while (!steps.empty() && failed.empty()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
    driver.stop();
    deadline.stop();
    return failed;
}

}  // namespace kq::e2e
