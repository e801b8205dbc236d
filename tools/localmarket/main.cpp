// kqlocalmarket: the local market environment for the terminal. Writes its data root, listens, prints the
// ports, and serves until SIGINT or SIGTERM, or until the process named by --parent ends, logging its start
// and its stop, or why it did not start; --help and --version answer and start nothing.

#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "platform/Log.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using kq::localmarket::LocalMarket;
    using kq::localmarket::LocalMarketSettings;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Answered before the settings file is read or written: nothing starts.
    switch (LocalMarketSettings::askOf(arguments)) {
    case LocalMarketSettings::Ask::Help:
        std::cout << LocalMarketSettings::help();
        return 0;
    case LocalMarketSettings::Ask::Version:
        std::cout << "kqlocalmarket " << KQ_APP_VERSION << "\n";
        return 0;
    case LocalMarketSettings::Ask::Run:
        break;
    }
    // The signals are taken by sigwait below, so they are blocked before any thread starts (the log's too).
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    // The end of the session it was started in, unless it was started to outlive it (nohup).
    struct sigaction hangUp = {};
    if (::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) sigaddset(&quit, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    // A start that fails says why in the log as well as on the console; a refused command line, which starts
    // nothing, writes nothing.
    const auto failed = [](const std::string& why) {
        kq::Log::start();
        KQ_LOG_ERROR("the local market did not start: {}", why);
        kq::Log::flush();
        return 1;
    };
    std::string error;
    bool fileFailed = false;
    auto settings = LocalMarketSettings::fromCommandLine(arguments, &error, &fileFailed);
    if (!settings && fileFailed) return failed(error);
    if (!settings) {
        std::cerr << "kqlocalmarket: " << error << "\n"
                  << LocalMarketSettings::usage()
                  << "Try 'kqlocalmarket --help' for the options and the files.\n";
        return 2;
    }
    // The parent's end comes as a SIGTERM, however it ends (a kill -9 too); one that has ended already is
    // no longer the parent.
    const auto parent = settings->parentProcess;
    if (parent && (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != *parent)) {
        return failed("process " + std::to_string(*parent) + " is not its parent (or has ended)");
    }

    kq::Log::start();
    const std::string dataFolder = settings->dataDir.string();
    LocalMarket market(std::move(*settings));
    if (!market.start(&error)) return failed(error);
    std::cout << market.readyText() << std::flush;
    KQ_LOG_INFO("the local market serves, its data folder {}", dataFolder);
    int signal = 0;
    sigwait(&quit, &signal);
    // The parent's end comes as a SIGTERM too: told apart by the parent that is gone.
    const bool parentEnded = parent && ::getppid() != *parent;
    KQ_LOG_INFO("the local market stops: {}", parentEnded ? "the process that started it ended"
                                                          : std::string(sigabbrev_np(signal)) + " received");
    market.stop();
    KQ_LOG_INFO("the local market stopped");
    kq::Log::flush();
    return 0;
}
