#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QUuid>

#include <gtest/gtest.h>

namespace precifix::test {

// The private Firebird server the test fixture starts on loopback (see
// tools/firebird-test-server.sh); its folder comes in PRECIFIX_TEST_SERVER_DIR.
struct FirebirdTestServer {
    QString dir;
    QString port;
    QString password;

    static FirebirdTestServer Find() {
        FirebirdTestServer s;
        s.dir = qEnvironmentVariable("PRECIFIX_TEST_SERVER_DIR");
        if (s.dir.isEmpty()) return s;
        QFile port(QDir(s.dir).filePath("port"));
        QFile password(QDir(s.dir).filePath("password"));
        if (port.open(QIODevice::ReadOnly)) s.port = QString::fromUtf8(port.readAll()).trimmed();
        if (password.open(QIODevice::ReadOnly)) s.password = QString::fromUtf8(password.readAll());
        return s;
    }
    bool running() const { return !port.isEmpty(); }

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
