/*
 * Takes the password from the environment or reads it from the terminal with the echo off. While
 * the prompt is up, file-level variables hold the terminal and its saved settings, so that the
 * signal handler can restore the echo before the program ends. Setup and teardown follow a strict
 * order so that the handler is in place whenever the echo is off.
 */
#include "PasswordPrompt.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string>

namespace precifix {
namespace {

// The terminal while its echo is off, for the signal handler.
int promptTerminal = -1;
termios echoing{};

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void Write(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Gives up silently on an error; a partial write goes round the loop for the rest.
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

// Async-signal-safe: the echo back, the line the user did not end, and the
// signal's own ending.
void EchoBackAndEnd(int number) {
    if (promptTerminal >= 0) {
        ::tcsetattr(promptTerminal, TCSANOW, &echoing);
        (void)!::write(promptTerminal, "\n", 1);
    }
    // The signal is blocked while its handler runs, so the raise takes effect on return, with the
    // default action back in place.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace

std::optional<QString> HostPassword(const QString& user) {
    if (qEnvironmentVariableIsSet("PRECIFIX_PASSWORD"))
        return qEnvironmentVariable("PRECIFIX_PASSWORD");
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    termios saved{};
    if (::tcgetattr(tty, &saved) != 0) {
        ::close(tty);
        return std::nullopt;
    }

    // Both variables are set before the handlers go in, because a signal may arrive right after
    // and EchoBackAndEnd restores from them.
    echoing = saved;
    promptTerminal = tty;
    struct sigaction ending {};
    ending.sa_handler = EchoBackAndEnd;
    sigemptyset(&ending.sa_mask);
    std::array<struct sigaction, kEndingSignals.size()> before{};
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &ending, &before[i]);
        // One the command was started to ignore (nohup) stays ignored.
        if (before[i].sa_handler == SIG_IGN) ::sigaction(kEndingSignals[i], &before[i], nullptr);
    }
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(tty, TCSAFLUSH, &quiet);

    Write(tty, "Senha de " + user.toStdString() + ": ");
    std::string line;
    for (char c = 0;;) {
        const ssize_t n = ::read(tty, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // The end of input or a read error ends the prompt like Enter, keeping what was typed so
        // far.
        if (n <= 0 || c == '\n') break;
        line.push_back(c);
    }

    ::tcsetattr(tty, TCSAFLUSH, &saved);
    Write(tty, "\n");
    // Only after the echo is back, so a signal before this point still meets the restoring
    // handler.
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        ::sigaction(kEndingSignals[i], &before[i], nullptr);
    promptTerminal = -1;
    ::close(tty);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromStdString(line);
}

}  // namespace precifix
