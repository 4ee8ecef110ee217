#pragma once

#include "Database.h"
#include "ScriptedUi.h"
#include "SessionDriver.h"
#include "UPrecifix.h"

#include <QDir>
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
// store database in a folder of its own that stands for the host's folder.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db::Database store;
        store.setDatabaseName(path("valdor.fdb"));
        store.setCredentials("SYSDBA", "");
        store.create();
        store.disconnect();
        open();
    }

    void open(const QString& user = "SYSDBA") {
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
