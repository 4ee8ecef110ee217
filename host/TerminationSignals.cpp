/*
 * Turns SIGTERM and SIGINT into ordinary event loop work: the signals are blocked, queued on a
 * descriptor, and read by a slot that asks the application to exit.
 */
#include "TerminationSignals.h"

#include "ExitStatus.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace host {
namespace {

sigset_t Terminations() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

void TerminationSignals::block() {
    const sigset_t set = Terminations();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // A signal left unblocked would take its usual action instead of waiting for the descriptor;
    // blocking twice changes nothing.
    block();
    const sigset_t set = Terminations();
    descriptor_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor_ < 0) throw std::runtime_error("não foi possível vigiar SIGTERM e SIGINT");
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::received);
}

TerminationSignals::~TerminationSignals() {
    // The notifier goes first, so it never watches a closed descriptor.
    delete notifier_;
    ::close(descriptor_);
}

void TerminationSignals::received() {
    signalfd_siginfo info = {};
    // The descriptor doesn't block, so a wake-up with nothing to read ends here. SIGTERM is 15,
    // which gives exit status 128 + 15 = 143.
    if (::read(descriptor_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return;
    std::fprintf(stderr, "precifix-host: encerrado por %s\n",
                 info.ssi_signo == SIGINT ? "SIGINT" : "SIGTERM");
    // Every event loop ends, also that of a box still open; the program ends
    // as the shell tells a process the signal ended.
    QCoreApplication::exit(precifix::exit_status::kSignalBase + int(info.ssi_signo));
}

}  // namespace host
