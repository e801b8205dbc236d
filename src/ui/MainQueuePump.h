#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

namespace kq {

// Drains the process's main queue inside the Qt event loop, nested loops (QDialog::exec, menus)
// included. Wake-ups from other threads are coalesced into one queued call per burst; a single-shot
// timer covers the earliest delayed task.
class MainQueuePump : public QObject {
public:
    // Call on the GUI thread once the QApplication exists: binds the main queue to this thread and
    // starts draining it. The pump lives as long as the application object; later calls do nothing.
    static void install();

    ~MainQueuePump() override;

private:
    struct WakeTarget;

    explicit MainQueuePump(QObject* application);
    void pump();
    void armDeadlineTimer();

    std::shared_ptr<WakeTarget> m_target;
    QTimer m_deadline;
};

}  // namespace kq
