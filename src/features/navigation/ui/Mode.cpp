/*
 * Builds a mode's screen by looking up its class name in a shared table of factories, so a class
 * must be registered before the row that names it is made.
 */
#include "features/navigation/ui/Mode.h"

#include "ui/ViewController.h"

#include <map>
#include <utility>

namespace kq {

namespace {

// Created on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, Mode::Factory, std::less<>>& registry() {
    static std::map<std::string, Mode::Factory, std::less<>> classes;
    return classes;
}

}  // namespace

Mode::Mode(std::string title, std::string image, std::string className)
    : modetitle(std::move(title)), modeimg(std::move(image)), modevc(std::move(className)) {
    const auto found = registry().find(modevc);
    if (found != registry().end() && found->second) {
        viewcontroller = found->second();
    }
}

void Mode::registerClass(std::string name, Factory factory) {
    registry()[std::move(name)] = std::move(factory);
}

void Mode::unregisterClass(std::string_view name) {
    if (const auto found = registry().find(name); found != registry().end()) {
        registry().erase(found);
    }
}

}  // namespace kq
