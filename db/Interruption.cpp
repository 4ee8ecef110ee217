/*
 * Puts one handler in front of those SIGINT and SIGTERM already had: it notes the first signal in
 * a flag, ends the watched input and passes the signal on to the earlier handler. The command
 * reads the flag through received() and, after its work, leaves through endIfInterrupted. Handler
 * and methods share only the file-level variables, which watch() sets up.
 */
#include "Interruption.h"

#include "ExitStatus.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <utility>

namespace precifix::db {
namespace {

volatile std::sig_atomic_t signalReceived = 0;
int endedInput = -1;  // the input to end, and /dev/null to put in its place
int nothing = -1;
struct sigaction clientInt {};
struct sigaction clientTerm {};

void Received(int number, siginfo_t* info, void* context) {
    if (signalReceived != 0) {
        // Asked twice: no more waiting for the run to stop.
        std::signal(number, SIG_DFL);
        // The signal is blocked while its own handler runs, so the raised one takes its default
        // effect on return.
        std::raise(number);
        return;
    }
    signalReceived = number;
    // Whoever reads the descriptor from now on finds the end of the input.
    if (endedInput >= 0 && nothing >= 0) ::dup2(nothing, endedInput);
    const struct sigaction& client = number == SIGINT ? clientInt : clientTerm;
    if (client.sa_flags & SA_SIGINFO) {
        if (client.sa_sigaction) client.sa_sigaction(number, info, context);
    } else if (client.sa_handler == SIG_DFL) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    } else if (client.sa_handler != SIG_IGN) {
        client.sa_handler(number);
    }
}

}  // namespace

void Interruption::watch(int input) {
    if (input >= 0) {
        endedInput = input;
        nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    struct sigaction action {};
    action.sa_sigaction = Received;
    // SA_RESTART makes an interrupted read start again, and it then meets /dev/null in the
    // descriptor's place.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const auto& [number, client] : {std::pair{SIGINT, &clientInt}, {SIGTERM, &clientTerm}}) {
        sigaction(number, &action, client);
        // A signal the command was started to ignore (nohup, a background
        // job) stays ignored.
        if (!(client->sa_flags & SA_SIGINFO) && client->sa_handler == SIG_IGN)
            sigaction(number, client, nullptr);
    }
}

int Interruption::received() { return signalReceived; }

const char* Interruption::receivedName() {
    return received() == 0 ? nullptr : received() == SIGINT ? "SIGINT" : "SIGTERM";
}

void Interruption::endIfInterrupted(QTextStream& out, QTextStream& err, const char* program) {
    const int signal = received();
    if (signal == 0) return;
    out.flush();
    err << program << ": interrompido por " << receivedName() << '\n';
    err.flush();
    // _exit writes out no stdio buffers, so they are flushed here.
    std::fflush(nullptr);
    ::_exit(exit_status::kSignalBase + signal);
}

}  // namespace precifix::db
