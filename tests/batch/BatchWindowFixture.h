#pragma once

#include "Database.h"
#include "Keys.h"
#include "ListRows.h"
#include "Schema.h"
#include "ScriptedUi.h"
#include "Settings.h"
#include "ULote.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace precifix::test {

// The batch list window on an embedded store database of its own, with the
// list folder and config_columns.ini in a folder of its own. The products:
// a family 1000010 with members in the 50000, 70000 and 90000 tables, a
// family 1000020 with a 90000 member, and the lone products 1000030 and
// 1000050. Failures the window reports are collected in `reports`.
class BatchWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.setDatabaseName(path("valdor.fdb"));
        db.setCredentials("SYSDBA", "");
        db.create();
        schema::CreateSchema(db, schema::DatabaseKind::Store);
        struct Product {
            int codigo, referencia;
            const char* tabela;
            const char* nome;
            double valdor1;
        };
        const Product products[] = {
            {1000010, 1000010, "NR", "PNEU 90/90-18", 10},
            {5000010, 1000010, "50", "PNEU 90/90-18", 11},
            {7000010, 1000010, "70", "PNEU 90/90-18", 12},
            {9000010, 1000010, "90", "PNEU 90/90-18", 13},
            {1000020, 1000020, "NR", "CAMARA ARO 18", 20},
            {9000020, 1000020, "90", "CAMARA ARO 18", 21},
            {1000030, 1000030, "NR", "SELIM", 30},
            {1000050, 1000050, "NR", "PEDAL", 50},
        };
        for (const Product& p : products)
            db.execute(
                "INSERT INTO Produtos (Codigo, Codigo_Referencia, tabela, Nome, Tipo, Cor, "
                "Fabricante,"
                " Valdor1, Valdor2, Valdor3, Valdor4, Valdor5, Valdor6) VALUES (:c, :r, :t, :n,"
                " 'PECA', 'PRETO', 'AUREA', :v1, :v2, :v3, :v4, :v5, :v6)",
                {{"c", p.codigo},
                 {"r", p.referencia},
                 {"t", p.tabela},
                 {"n", p.nome},
                 {"v1", p.valdor1},
                 {"v2", p.valdor1 + 1},
                 {"v3", p.valdor1 + 2},
                 {"v4", p.valdor1 + 3},
                 {"v5", p.valdor1 + 4},
                 {"v6", p.valdor1 + 5}});
        settings.listFolder = path("listas");
        open();
    }

    // A new window for the store VALDOR (the old one, if any, goes first).
    void open() {
        window.reset();
        window = std::make_unique<TFrmLote>(
            BatchContext{ui, db, settings, dir.path(), [] { return QString("VALDOR"); },
                         [this](const std::exception& e) { reports.push_back(e.what()); },
                         lastWorkbook, dryRun});
        window->storeCode = "VALDOR";
    }

    QString path(const QString& file) const { return QDir(dir.path()).filePath(file); }
    Form& form() { return window->form(); }
    Control& operator[](const char* name) { return form()[name]; }
    const BatchList& list() { return window->list(); }

    // The texts of the boxes shown since the last call.
    std::vector<QString> takeBoxes() {
        std::vector<QString> texts;
        for (const auto& box : ui.boxes()) texts.push_back(box.kind + ": " + box.text);
        ui.clearBoxes();
        return texts;
    }

    // Types a code into the code-entry panel and presses Enter.
    void addByCode(const QString& code) {
        form().click((*this)["Button8"]);
        form().type((*this)["eCodigo"], code);
        form().pressKey(Key::Return, QChar(KeyChar::Return));
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    db::Database db;
    Settings settings;
    QString lastWorkbook;
    bool dryRun = false;  // for the windows open() makes
    std::vector<std::string> reports;
    std::unique_ptr<TFrmLote> window;
};

}  // namespace precifix::test
