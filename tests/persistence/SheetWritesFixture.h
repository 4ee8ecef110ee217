#pragma once

#include "WindowFixture.h"

#include <QStringList>

#include <map>

namespace precifix::test {

// The calculation window on the fixture's head-store database with one
// family: the normal product 1000001 and its members 5000001, 6000001,
// 7000001 and 8000001, whose prices and quantities tell them apart. The
// window is open for ANA, who may save. The family is loaded as the clerk
// loads it, with the boxes the loader showed cleared away.
class SheetWritesFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        open("ANA");
        for (qint64 code : {1000001, 5000001, 6000001, 7000001, 8000001}) addProduct(code);
    }

    // A product of family 1000001 in the head store (`file` names another
    // store's database): Valdor1..4 are code/100000 + 0.1 .. 0.4, Quant1..4
    // the code's last digit plus 10, 20, 30 and 40.
    void addProduct(qint64 code, const QString& file = "valdor.fdb") {
        const double base = static_cast<double>(code / 100000);
        exec(file,
             "insert into Produtos (Codigo, Codigo_Referencia, Nome, Fabricante, Classe, Filo, "
             "Valdor1, Valdor2, Valdor3, Valdor4, Quant1, Quant2, Quant3, Quant4) values (:c, "
             "1000001, 'MANETE', 'ACME', 'PECAS', 'M', :v1, :v2, :v3, :v4, 11, 21, 31, 41)",
             {{"c", code},
              {"v1", base + 0.1},
              {"v2", base + 0.2},
              {"v3", base + 0.3},
              {"v4", base + 0.4}});
    }

    // Loads a product of the family `reference` as the clerk does, and
    // forgets the boxes it showed.
    void load(qint64 code, qint64 reference = 1000001) {
        run(QString("focus eCodigo\ntype eCodigo %1\nkey Enter\n").arg(code));
        ASSERT_EQ(status, 0);
        ASSERT_EQ((*this)["lblCodigo"].text(), QString::number(reference) + " ");
        ui.clearBoxes();
    }

    // Runs a session script and returns what it printed, as text gtest
    // shows, without the lines of the head store's origin notes.
    std::string play(const QString& script) {
        QStringList lines = run(script).split('\n');
        lines.removeIf([](const QString& line) { return line.contains("\"ORIGEM DO PRODUTO"); });
        return lines.join('\n').toStdString();
    }

    // Statements and queries through a connection of their own.
    void exec(const QString& file, const QString& sql, const db::Params& params = {}) {
        connection(file).execute(sql, params);
    }
    db::Result query(const QString& sql, const db::Params& params = {},
                     const QString& file = "valdor.fdb") {
        return connection(file).query(sql, params);
    }

    // The family's rows of Tabela as "code:Promocao", by code.
    QStringList tableRows(const QString& file = "valdor.fdb") {
        QStringList rows;
        for (const db::Row& r :
             query("select Codigo, Promocao from Tabela order by Codigo", {}, file))
            rows << r["Codigo"].toString() + ":" + r["Promocao"].toString();
        return rows;
    }

    // The boxes shown since the last clearBoxes, as "kind: text", but for
    // the origin notes every load of the head store shows.
    QStringList boxTexts() const {
        QStringList texts;
        for (const ScriptedUi::Box& box : ui.boxes())
            if (!box.text.startsWith("ORIGEM DO PRODUTO")) texts << box.kind + ": " + box.text;
        return texts;
    }

private:
    db::Database& connection(const QString& file) {
        std::unique_ptr<db::Database>& db = connections_[file];
        if (!db) {
            db = std::make_unique<db::Database>();
            db->setDatabaseName(path(file));
            db->setCredentials("SYSDBA", "");
            db->connect();
        }
        return *db;
    }

    std::map<QString, std::unique_ptr<db::Database>> connections_;
};

}  // namespace precifix::test
