#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

// precifix-batch asks for the password on its terminal, with the echo off,
// when PRECIFIX_PASSWORD is not set; however the prompt ends, the terminal
// has its echo back. Without a terminal it fails at once.
namespace {

// precifix-batch on a terminal of its own, asking for the password.
class PromptedBatch {
public:
    PromptedBatch() {
        // Everything the child needs is made before it is forked.
        std::vector<std::string> variables;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "PRECIFIX_PASSWORD=", 18) != 0) variables.emplace_back(*e);
        std::vector<char*> env;
        for (std::string& v : variables) env.push_back(v.data());
        env.push_back(nullptr);
        std::string program = PRECIFIX_BATCH;
        std::string config = dir_.path().toStdString();
        std::vector<std::string> args = {program, "--config-dir",     config, "/nao/ha/banco.fdb",
                                         "DEMO",  "/nao/ha/lista.xml"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::execve(program.c_str(), argv.data(), env.data());
            ::_exit(127);
        }
        if (pid_ > 0) terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    }
    ~PromptedBatch() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) ::close(terminal_);
        if (master_ >= 0) ::close(master_);
    }
    PromptedBatch(const PromptedBatch&) = delete;
    PromptedBatch& operator=(const PromptedBatch&) = delete;

    bool started() const { return pid_ > 0 && terminal_ >= 0; }
    pid_t pid() const { return pid_; }

    // Reads what the terminal shows until `text` is there (or 30 s pass).
    bool waitFor(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (screen_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || !readSome(100)) return false;
        }
        return true;
    }
    void type(const std::string& keys) { (void)!::write(master_, keys.data(), keys.size()); }
    bool echoing() const {
        termios modes{};
        ::tcgetattr(terminal_, &modes);
        return (modes.c_lflag & ECHO) != 0;
    }
    // The wait status once the command ends, reading what it shows meanwhile.
    int end() {
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) return -1;
            readSome(50);
        }
        ended_ = true;
        return status;
    }
    const std::string& screen() const { return screen_; }

private:
    // False when the terminal is gone.
    bool readSome(int milliseconds) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, milliseconds) <= 0) return true;
        char buffer[512];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        screen_.append(buffer, std::size_t(n));
        return true;
    }

    QTemporaryDir dir_;
    int master_ = -1;
    int terminal_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string screen_;
};

}  // namespace

TEST(PasswordPrompt, TheEchoComesBackHoweverThePromptEnds) {
    struct Case {
        const char* name;
        std::string keys;  // typed at the prompt; none: `signal` is sent instead
        int signal;        // the signal that ends it, 0 when it goes on
    } cases[] = {
        {"Ctrl+C", "\x03", SIGINT}, {"Ctrl+\\", "\x1c", SIGQUIT}, {"SIGTERM", "", SIGTERM},
        {"SIGHUP", "", SIGHUP},     {"Enter", "segredo\r", 0},    {"Ctrl+D", "\x04", 0},
    };
    for (const Case& c : cases) {
        PromptedBatch batch;
        ASSERT_TRUE(batch.started()) << c.name;
        ASSERT_TRUE(batch.waitFor("Senha de DEMO: ")) << c.name << ": " << batch.screen();
        EXPECT_FALSE(batch.echoing()) << c.name;
        if (c.keys.empty())
            ::kill(batch.pid(), c.signal);
        else
            batch.type(c.keys);
        const int status = batch.end();
        if (c.signal != 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
                << c.name << ": status " << status;
        } else {
            // The password taken, the command goes on to the database, which is not there.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 66)
                << c.name << ": status " << status << "\n"
                << batch.screen();
        }
        EXPECT_TRUE(batch.echoing()) << c.name;
        EXPECT_EQ(batch.screen().find("segredo"), std::string::npos) << c.name;
    }
}

TEST(PasswordPrompt, WithoutATerminalOrPasswordTheCommandFailsAtOnce) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("PRECIFIX_PASSWORD");
    p.setProcessEnvironment(env);
    // A session of its own has no terminal, as under cron.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(PRECIFIX_BATCH, {"/nao/ha/banco.fdb", "DEMO", "/nao/ha/lista.xml"});
    ASSERT_TRUE(p.waitForFinished(10000)) << "waiting for a password";
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              "precifix-batch: sem terminal para pedir a senha de DEMO: defina PRECIFIX_PASSWORD "
              "(precifix-batch --help mostra o uso)\n");
}
