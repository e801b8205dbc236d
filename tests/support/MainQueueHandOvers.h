#pragma once

#include "ui/MainQueuePump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace kq::test {

// Counts the main queue's hand-overs to the main thread while it lives.
class PumpCalls : public QObject {
public:
    PumpCalls() { QCoreApplication::instance()->installEventFilter(this); }
    ~PumpCalls() override { QCoreApplication::instance()->removeEventFilter(this); }
    int calls = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        calls += event->type() == QEvent::MetaCall && dynamic_cast<MainQueuePump*>(receiver) != nullptr;
        return false;
    }
};

}  // namespace kq::test
