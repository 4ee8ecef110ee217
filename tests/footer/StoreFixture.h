#pragma once

// Store databases for the footer and loading tests: real embedded Firebird
// databases made with the schema, and a sheet built as the window builds it.

#include "CalculationSheet.h"
#include "Database.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "Schema.h"
#include "ScriptedUi.h"
#include "StoreBlocks.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace precifix::fixtures {

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() {
        BuildCalculationSheet(form);
        StoreBlocks::addTo(form);
        form.onException = [this](const std::exception& e) {
            reported << QString::fromUtf8(e.what());
        };
        db.setCredentials("SYSDBA", "unused-in-embedded");
    }

    // Creates a store's database with the schema.
    void createStore(const QString& code) {
        // File names stay ASCII: the connection string is not UTF-8 aware.
        const QString path = QDir(dir.path()).filePath(QString(code).replace("Ç", "C") + ".fdb");
        db::Database d;
        d.setDatabaseName(path);
        d.setCredentials("SYSDBA", "unused-in-embedded");
        d.create();
        schema::CreateSchema(d, schema::DatabaseKind::Store);
        d.disconnect();
        paths[code] = path;
    }

    // Runs statements on a store's database through a connection of its own.
    void on(const QString& code, const QStringList& statements, const db::Params& params = {}) {
        db::Database d;
        d.setDatabaseName(paths.at(code));
        d.setCredentials("SYSDBA", "unused-in-embedded");
        d.connect();
        for (const QString& s : statements) d.execute(s, params);
    }

    // A product row with what the tests look at.
    void product(const QString& store, qint64 code, qint64 reference, const QString& nome,
                 double valdor2, const QString& filo = "O") {
        on(store,
           {"insert into Produtos (Codigo, Codigo_Referencia, Nome, Fabricante, Filo, Tipo, Cor, "
            "Embalagem, Origem_Produto, cst_icms, cst_pis, Estoque_Atual, Valdor1, Valdor2, "
            "Valdor3, Valdor4, Valdor5, Valdor6, Quitara1, Quitara2, Quant1, Quant2, Quant3, "
            "Quant4, ipi, pis, cofins, Custo_Filial, Custo_Saida, Despesa) values (:c, :r, :n, "
            "'ACME', :f, 'PECA', 'PRETO', 'UN', 0, '000', '01', 12, :v1, :v2, :v2, :v2, :v2, :v2, "
            ":q1, :q2, 1, 2, 3, 4, 5, 1.65, 7.6, 40, :cs, 3)"},
           {{"c", code},
            {"r", reference},
            {"n", nome},
            {"f", filo},
            {"v1", valdor2 - 1},
            {"v2", valdor2},
            {"q1", valdor2 + 10},
            {"q2", valdor2 + 20},
            {"cs", valdor2 / 2}});
    }

    // One order line of `quant` units sold `days` ago.
    void sale(const QString& store, int order, int days, qint64 code, qint64 reference,
              double quant, double price, double cost, const QString& tipo = "VENDA", int pag = 2) {
        on(store,
           {"insert into pedidos_mestre (pedido, data, tipo_pedido) values (:p, :d, :t)",
            "insert into pedidos_produtos (cod_pedido, codigo, codigo_referencia, "
            "tipo_pagamento, quantidade, valor_unitario, custo) values (:p, :c, :r, :pag, :q, "
            ":v, :cu)"},
           {{"p", order},
            {"d", QDate::currentDate().addDays(-days)},
            {"t", tipo},
            {"c", code},
            {"r", reference},
            {"pag", pag},
            {"q", quant},
            {"v", price},
            {"cu", cost}});
    }

    // Points the window's connection at a store and selects it in eLojas.
    void pickStore(const QString& code) {
        db.switchTo(paths.at(code));
        form["eLojas"].setItemIndex(static_cast<int>(form["eLojas"].items().indexOf(code)));
    }

    QString cell(const QString& name) const { return form[name].text(); }

    // The store registry's lookup over the stores created here; an unknown
    // store's database does not exist.
    QString storePath(const QString& code) const {
        auto it = paths.find(code);
        return it != paths.end() ? it->second : QDir(dir.path()).filePath("inexistente.fdb");
    }

    QTemporaryDir dir;
    std::map<QString, QString> paths;
    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    ModuleFlags flags;
    db::Database db;
    QStringList reported;
};

}  // namespace precifix::fixtures
