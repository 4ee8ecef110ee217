#pragma once

#include "WindowFixture.h"

#include <map>
#include <memory>
#include <vector>

namespace precifix::test {

// One product row of a fixture: a normal product (codigo == referencia) or a
// promotional sibling. Prices are set around the 30-day price.
struct FixtureProduct {
    qint64 codigo = 0;
    qint64 referencia = 0;
    QString nome = "SELIM GEL";
    QString fabricante = "TRILHO";
    QString classe = "PECAS MOTO";
    QString obs;
    QString cstIcms = "00";
    QString cstPis = "01";
    QString calcAuto = "SIM";
    int origem = 0;
    double price = 100;  // Valdor2
    double quitara = 0;  // Quitara2; the others around it
    int quant = 3;
};

// The calculation window (the window's fixture) opened on embedded store databases (VALDOR,
// SOLIMBAG, KXM-1, created when first used) and a support database. "ANA"
// holds every right; "BETO" may save but not calculate promotional tables nor
// save a negative profit. Every store database logs, in order, each write
// the save makes to Produtos, Calculo and Tabela in `write_log`.
class SaveFixture : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        auto support = CreateDatabase(path("suporte.fdb"), schema::DatabaseKind::Support);
        support->execute(
            "INSERT INTO Propriedade (ID, Nome, Valor) VALUES (1, 'PERMISSAO_CALCULO', "
            "'ANA;BETO')");
        support->execute(
            "INSERT INTO Propriedade (ID, Nome, Valor) VALUES (2, 'PERMISSAO_CALCULO_50000', "
            "'ANA')");
        support->execute(
            "INSERT INTO Propriedade (ID, Nome, Valor) VALUES (3, 'PERMISSAO_CALCULO_NEGATIVO', "
            "'ANA')");
        QFile ini(path("dbconfig.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[DB]\r\nSUPORTE=%1\r\nVALDOR=%2\r\nSOLIMBA=%3\r\nKXM-1=%4\r\n")
                      .arg(path("suporte.fdb"), path("valdor.fdb"), path("solimba.fdb"),
                           path("kxm-1.fdb"))
                      .toUtf8());
        ini.close();
        store("VALDOR");
    }

    void TearDown() override {
        window.reset();
        stores_.clear();
    }

    static QString FileOf(const QString& storeCode) {
        if (storeCode == "SOLIMBAG") return "solimba.fdb";
        return storeCode.toLower() + ".fdb";
    }

    // A connection of the test's own to a store's database, created with the
    // schema and the write log when first asked for.
    db::Database& store(const QString& storeCode) {
        auto it = stores_.find(storeCode);
        if (it != stores_.end()) return *it->second;
        auto db = CreateDatabase(path(FileOf(storeCode)), schema::DatabaseKind::Store);
        for (const char* statement : {
                 "CREATE TABLE write_log (n INTEGER, what VARCHAR(20), codigo INTEGER)",
                 "CREATE SEQUENCE write_seq",
                 "CREATE TRIGGER produtos_written FOR Produtos AFTER UPDATE AS BEGIN "
                 "INSERT INTO write_log VALUES (NEXT VALUE FOR write_seq, 'Produtos', NEW.Codigo); "
                 "END",
                 "CREATE TRIGGER calculo_written FOR Calculo AFTER INSERT OR UPDATE AS BEGIN "
                 "INSERT INTO write_log VALUES (NEXT VALUE FOR write_seq, 'Calculo', NEW.Codigo); "
                 "END",
                 "CREATE TRIGGER tabela_written FOR Tabela AFTER INSERT OR UPDATE OR DELETE AS "
                 "BEGIN IF (DELETING) THEN INSERT INTO write_log VALUES (NEXT VALUE FOR write_seq, "
                 "'Tabela-' || OLD.Promocao, OLD.Codigo); ELSE INSERT INTO write_log VALUES (NEXT "
                 "VALUE FOR write_seq, 'Tabela', NEW.Codigo); END",
                 "GRANT ALL ON write_log TO PUBLIC",
                 "GRANT USAGE ON SEQUENCE write_seq TO PUBLIC",
             })
            db->execute(statement);
        return *stores_.emplace(storeCode, std::move(db)).first->second;
    }

    void insert(const QString& storeCode, const FixtureProduct& p) {
        const double v = p.price;
        const double q = p.quitara;
        store(storeCode).execute(
            "INSERT INTO Produtos (Codigo, Codigo_Referencia, tabela, Nome, Tipo, Cor, Classe, "
            "Fabricante, Embalagem, Obs, classe_id, Filo, Origem_Produto, Estoque_Atual, "
            "Valdor1, Valdor2, Valdor3, Valdor4, Valdor5, Valdor6, Quitara1, Quitara2, Quitara3, "
            "Quitara4, Quant1, Quant2, Quant3, Quant4, Custo_Filial, Custo_Saida, Despesa, "
            "Preco_Fabrica, ipi, pis, cofins, cst_icms, cst_pis, Calc_Auto, Site) VALUES "
            "(:Codigo, :Ref, 'NR', :Nome, 'PECA', 'PRETO', :Classe, :Fabricante, 'UN', :Obs, "
            "1001, 'M', :Origem, 10, :V1, :V2, :V3, :V4, :V5, :V6, :Q1, :Q2, :Q3, :Q4, :Quant, "
            ":Quant, :Quant, :Quant, :Filial, :Custo, 12, :Fabrica, 0, 1.65, 7.6, :CstIcms, "
            ":CstPis, :CalcAuto, 'N')",
            {{"Codigo", p.codigo},
             {"Ref", p.referencia},
             {"Nome", p.nome},
             {"Classe", p.classe},
             {"Fabricante", p.fabricante},
             {"Obs", p.obs.isNull() ? QVariant() : QVariant(p.obs)},
             {"Origem", p.origem},
             {"V1", v * 0.95},
             {"V2", v},
             {"V3", v * 1.03},
             {"V4", v * 1.06},
             {"V5", v * 1.06},
             {"V6", v * 1.1},
             {"Q1", q * 0.98},
             {"Q2", q},
             {"Q3", q * 1.02},
             {"Q4", q * 1.04},
             {"Quant", p.quant},
             {"Filial", v * 0.5},
             {"Custo", v * 0.6},
             {"Fabrica", v * 0.45},
             {"CstIcms", p.cstIcms},
             {"CstPis", p.cstPis},
             {"CalcAuto", p.calcAuto}});
    }

    // A normal product and its siblings in the tables given ("50", "60", ...),
    // codes <table>00000 + the normal code's last digits.
    void family(const QString& storeCode, FixtureProduct normal, const QStringList& tables) {
        normal.referencia = normal.codigo;
        insert(storeCode, normal);
        for (const QString& t : tables) {
            FixtureProduct sibling = normal;
            sibling.codigo = t.toInt() * 100000 + normal.codigo % 1000000;
            sibling.price = normal.price * 0.9;
            insert(storeCode, sibling);
        }
    }

    // A SOLIMBAG family taxed by substitution (CST 60, PIS `cstPis`), with
    // out-of-state prices around 120 and its 50000 sibling: a save of the
    // normal product goes on to the out-of-state step.
    void substitutionFamily(qint64 code, const QString& cstPis = "04") {
        FixtureProduct normal;
        normal.codigo = code;
        normal.cstIcms = "60";
        normal.cstPis = cstPis;
        normal.quitara = 120;
        family("SOLIMBAG", normal, {"50"});
    }

    // Rows of the promotion table, by code and Promocao.
    void tableRows(const QString& storeCode, std::vector<std::pair<qint64, QString>> rows) {
        for (const auto& [code, promocao] : rows)
            store(storeCode).execute("INSERT INTO Tabela (Codigo, Promocao) VALUES (:C, :P)",
                                     {{"C", code}, {"P", promocao}});
        forgetWrites(storeCode);
    }

    // The writes logged so far, in order: "Produtos 1000001", "Calculo 1000001",
    // "Tabela 7000001", "Tabela-NULO 1000007", ...
    QStringList writes(const QString& storeCode = "VALDOR") {
        QStringList out;
        for (const auto& r :
             store(storeCode).query("SELECT what, codigo FROM write_log ORDER BY n"))
            out << r["what"].toString() + ' ' + r["codigo"].toString();
        return out;
    }
    void forgetWrites(const QString& storeCode = "VALDOR") {
        store(storeCode).execute("DELETE FROM write_log");
    }

    db::Row row(const QString& table, qint64 code, const QString& storeCode = "VALDOR") {
        const db::Result r = store(storeCode).query(
            "SELECT * FROM " + table + " WHERE Codigo = :Codigo", {{"Codigo", code}});
        EXPECT_EQ(r.size(), 1) << table.toStdString() << ' ' << code;
        return r.empty() ? db::Row(std::make_shared<QStringList>(), {}) : r[0];
    }

    // Loads a product as the clerk does (the store first, when given).
    QString load(qint64 code, const QString& storeCode = QString()) {
        QString script;
        if (!storeCode.isEmpty()) script += "select eLojas " + storeCode + "\n";
        return run(script + QString("type eCodigo %1\nkey Enter\n").arg(code));
    }

    // Types a 30-day price into the loaded product and leaves the field, so
    // the sheet calculates and counts as changed.
    void price30(const QString& price) {
        run("focus VlCalculado2\ntype VlCalculado2 " + price + "\nkey Tab\n");
    }

    long double number(const char* field) { return form()[field].number(); }

private:
    std::map<QString, std::unique_ptr<db::Database>> stores_;
};

}  // namespace precifix::test
