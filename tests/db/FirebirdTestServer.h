#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QUuid>

#include <csignal>

#include <gtest/gtest.h>

namespace precifix::test {

// The private Firebird server the test fixture starts on loopback (see
// tools/firebird-test-server.sh); its folder comes in PRECIFIX_TEST_SERVER_DIR.
struct FirebirdTestServer {
    QString dir;
    QString port;
    QString password;

    static FirebirdTestServer Find() {
        return In(qEnvironmentVariable("PRECIFIX_TEST_SERVER_DIR"));
    }
    // The server configured in `folder`.
    static FirebirdTestServer In(const QString& folder) {
        FirebirdTestServer s;
        s.dir = folder;
        if (s.dir.isEmpty()) return s;
        QFile port(QDir(s.dir).filePath("port"));
        QFile password(QDir(s.dir).filePath("password"));
        if (port.open(QIODevice::ReadOnly)) s.port = QString::fromUtf8(port.readAll()).trimmed();
        if (password.open(QIODevice::ReadOnly)) s.password = QString::fromUtf8(password.readAll());
        return s;
    }
    bool running() const { return !port.isEmpty(); }

#ifdef PRECIFIX_TEST_SERVER_SCRIPT
    // A second server, of the test's own, in `folder`: for tests that stop,
    // kill or restart it, which the shared one must never be.
    static FirebirdTestServer StartOwn(const QString& folder) {
        return Control("start", folder) ? In(folder) : FirebirdTestServer{};
    }
    // "stop", or "restart" on the same port with the same databases.
    bool control(const char* command) const { return Control(command, dir); }
    // Ends the server process at once, as a crash or a power cut would.
    void kill() const {
        QFile pid(QDir(dir).filePath("pid"));
        if (pid.open(QIODevice::ReadOnly)) {
            const pid_t id = QString::fromUtf8(pid.readAll()).trimmed().toInt();
            if (id > 0) ::kill(id, SIGKILL);
        }
    }
    static bool Control(const char* command, const QString& folder) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start("bash", {PRECIFIX_TEST_SERVER_SCRIPT, command, folder});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
#endif

    // A new file in the server's own folder: the server locks the files it
    // opens, so these are never the ones the tests open embedded.
    QString newFile(const QString& name) const {
        return QDir(dir).filePath(QStringLiteral("databases/%1-%2.fdb")
                                      .arg(name, QUuid::createUuid().toString(QUuid::Id128)));
    }
    // "127.0.0.1/port:path", the form of a server on another port.
    QString remote(const QString& path) const {
        return QStringLiteral("127.0.0.1/%1:%2").arg(port, path);
    }
};

}  // namespace precifix::test
