#pragma once

#include "Database.h"
#include "Schema.h"
#include "ScriptedUi.h"
#include "SessionDriver.h"
#include "UPrecifix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace precifix::test {

// The calculation window opened as CallProc opens it, on an empty embedded
// store database, with a support database that grants the save right to
// "ANA" only, and a dbconfig.ini naming both, in a folder of its own that
// stands for the host's folder.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        CreateDatabase(path("valdor.fdb"), schema::DatabaseKind::Store);
        CreateDatabase(path("ruvex.fdb"), schema::DatabaseKind::Store);
        auto support = CreateDatabase(path("suporte.fdb"), schema::DatabaseKind::Support);
        support->execute(
            "INSERT INTO Propriedade (ID, Nome, Valor) VALUES "
            "(1, 'PERMISSAO_CALCULO', 'ANA;JOSE')");
        writeDbConfig(path("suporte.fdb"));
        open("MARIA");
    }

    void writeDbConfig(const QString& support) {
        writeFile("dbconfig.ini", QString("[DB]\r\nSUPORTE=%1\r\nVALDOR=%2\r\nRUVEX=%3\r\n")
                                      .arg(support, path("valdor.fdb"), path("ruvex.fdb")));
    }

    // A configuration file of the window's folder, replaced by `text`.
    void writeFile(const QString& name, const QString& text) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    std::unique_ptr<db::Database> CreateDatabase(const QString& file, schema::DatabaseKind kind) {
        auto db = std::make_unique<db::Database>();
        db->setDatabaseName(file);
        db->setCredentials("SYSDBA", "");
        db->create();
        schema::CreateSchema(*db, kind);
        return db;
    }

    // Opens a new window for `user` (the old one, if any, goes first).
    void open(const QString& user) {
        window.reset();
        window = std::make_unique<TFormPrincipal>(ui, dir.path());
        window->Open("Cálculo de Preços", path("valdor.fdb"), user, "");
        form().activate();
    }

    QString path(const QString& file) const { return QDir(dir.path()).filePath(file); }
    Form& form() { return window->form(); }
    Control& operator[](const char* name) { return form()[name]; }

    // Runs a session script; its exit status lands in `status`.
    QString run(const QString& script) {
        out_.flush();
        const auto start = output_.size();
        QString text = script;
        QTextStream in(&text);
        status = driver.run(form(), in);
        out_.flush();
        return output_.mid(start);
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    QString output_;
    QTextStream out_{&output_};
    SessionDriver driver{ui, out_};
    std::unique_ptr<TFormPrincipal> window;
    int status = -1;
};

}  // namespace precifix::test
