#include "ui/controls/SystemBeep.h"

#include <QApplication>

namespace kq {

namespace {

std::function<void()>& player() {
    static std::function<void()> instance;
    return instance;
}

}  // namespace

void SystemBeep::beep() {
    if (const auto& play = player()) {
        play();
        return;
    }
    QApplication::beep();
}

void SystemBeep::setPlayer(std::function<void()> play) {
    player() = std::move(play);
}

}  // namespace kq
