/*
 * Holds the Firebird data definition for both kinds of database as lists of single statements, and
 * runs the list for the chosen kind on a connection. SchemaStatements only turns a list into
 * strings, while CreateSchema executes them in order and then grants rights on what they made. The
 * order within a list matters, since indexes, the procedure and the trigger name tables that must
 * already exist. Column names are repeated by hand in the schema check, so a column added or
 * renamed for the plug-in has to change in both places.
 */
#include "Schema.h"

#include "Database.h"

namespace precifix::schema {

namespace {

// Each entry is one complete statement for one execute call, so the semicolons inside the
// procedure and trigger bodies need no special terminator. The tables declare no foreign keys, so
// rows can be loaded in any table order. log_calculo has no key either: the trigger adds a line at
// each insert or update in Calculo, so a product saved twice has two lines with the same code. Its
// usuario is as wide as Calculo.Usuario, 31 characters, and must stay at least that wide, or the
// trigger could fail on a long name and the save with it.
const char* const kStore[] = {
    R"(CREATE TABLE Produtos (
  Codigo INTEGER NOT NULL PRIMARY KEY,
  Codigo_Referencia INTEGER,
  tabela VARCHAR(2),
  Nome VARCHAR(100), Tipo VARCHAR(40), Cor VARCHAR(30), Classe VARCHAR(40),
  Fabricante VARCHAR(60), Embalagem VARCHAR(20), Obs VARCHAR(2000),
  classe_id INTEGER,
  Filo VARCHAR(5),
  Origem_Produto INTEGER,
  Estoque_Atual NUMERIC(15,3), Estoque_Maximo NUMERIC(15,3),
  Valdor1 DOUBLE PRECISION, Valdor2 DOUBLE PRECISION, Valdor3 DOUBLE PRECISION,
  Valdor4 DOUBLE PRECISION, Valdor5 DOUBLE PRECISION, Valdor6 DOUBLE PRECISION,
  ValdorAnt1 DOUBLE PRECISION, ValdorAnt2 DOUBLE PRECISION,
  ValdorAnt3 DOUBLE PRECISION, ValdorAnt4 DOUBLE PRECISION,
  Quitara1 DOUBLE PRECISION, Quitara2 DOUBLE PRECISION,
  Quitara3 DOUBLE PRECISION, Quitara4 DOUBLE PRECISION,
  Quant1 INTEGER, Quant2 INTEGER, Quant3 INTEGER, Quant4 INTEGER,
  Cat INTEGER,
  Custo_Filial DOUBLE PRECISION, Custo_Saida DOUBLE PRECISION, Despesa DOUBLE PRECISION,
  Preco_Fabrica DOUBLE PRECISION, Desconto DOUBLE PRECISION, Comissao DOUBLE PRECISION,
  ipi DOUBLE PRECISION, pis DOUBLE PRECISION, cofins DOUBLE PRECISION,
  cst_icms VARCHAR(3), cst_pis VARCHAR(2),
  Dolar_Entrada DOUBLE PRECISION, Dolar_Entrada_Calculado DOUBLE PRECISION,
  ultima_chegada DATE,
  Novidades VARCHAR(1),
  Calc_Auto VARCHAR(3),
  Site VARCHAR(1)
))",
    "CREATE INDEX Produtos_Referencia ON Produtos (Codigo_Referencia)",
    "CREATE INDEX Produtos_Tabela ON Produtos (tabela)",

    R"(CREATE TABLE Calculo (
  Codigo INTEGER NOT NULL PRIMARY KEY,
  Loja VARCHAR(20), Usuario VARCHAR(31), Lancado VARCHAR(10),
  Data DATE, Dt_Entrada DATE, Hora TIME,
  CAT INTEGER,
  Nota_Fiscal DOUBLE PRECISION, IPI DOUBLE PRECISION, Frete DOUBLE PRECISION,
  Pedido DOUBLE PRECISION, Vlr_Frete DOUBLE PRECISION, ICM_Entrada DOUBLE PRECISION,
  ICM_Saida DOUBLE PRECISION, Despesa DOUBLE PRECISION, Custo_Saida DOUBLE PRECISION,
  Lucro DOUBLE PRECISION, Vlr_AVista DOUBLE PRECISION, Vlr_30dd DOUBLE PRECISION,
  Vlr_3060dd DOUBLE PRECISION, Vlr_306090dd DOUBLE PRECISION,
  Vlr_BALCAO1 DOUBLE PRECISION, Vlr_BALCAO2 DOUBLE PRECISION,
  Vlr_IPI DOUBLE PRECISION, Vlr_ICME DOUBLE PRECISION, Substituicao DOUBLE PRECISION,
  Pis DOUBLE PRECISION, Cofins DOUBLE PRECISION, Valor_Fabrica DOUBLE PRECISION,
  Vlr_Filial DOUBLE PRECISION, Vlr_ICMS DOUBLE PRECISION, Vlr_PIS DOUBLE PRECISION,
  Vlr_Cofins DOUBLE PRECISION, Pis_Saida DOUBLE PRECISION, Vlr_Financeiro DOUBLE PRECISION,
  Cofins_Saida DOUBLE PRECISION, IPI_Saida DOUBLE PRECISION, Vlr_IPI_Saida DOUBLE PRECISION,
  dola_negociado DOUBLE PRECISION, dola_calculado DOUBLE PRECISION,
  dola_pago DOUBLE PRECISION, dola_recalculado DOUBLE PRECISION,
  dola_dt_negociado DATE, dola_dt_calculado DATE, dola_dt_pago DATE, dola_dt_recalculado DATE
))",

    R"(CREATE TABLE Tabela (
  Codigo INTEGER NOT NULL PRIMARY KEY,
  Promocao VARCHAR(10),
  Loja VARCHAR(20),
  CodRef INTEGER,
  Valor1 DOUBLE PRECISION, Valor2 DOUBLE PRECISION, Valor3 DOUBLE PRECISION, Valor4 DOUBLE PRECISION,
  Quant1 INTEGER, Quant2 INTEGER, Quant3 INTEGER, Quant4 INTEGER,
  Classe VARCHAR(40), Nome VARCHAR(100), Filo VARCHAR(5), Titulo VARCHAR(100)
))",
    "CREATE INDEX Tabela_CodRef ON Tabela (CodRef)",
    "CREATE INDEX Tabela_Promocao ON Tabela (Promocao)",

    R"(CREATE TABLE N_Promocao (
  Produto INTEGER NOT NULL PRIMARY KEY,
  flag1 INTEGER, flag2 INTEGER, flag3 INTEGER, flag4 INTEGER,
  flag_abc VARCHAR(1)
))",

    R"(CREATE TABLE log_calculo (
  codigo INTEGER NOT NULL,
  usuario VARCHAR(31),
  data_hora TIMESTAMP
))",
    "CREATE DESCENDING INDEX log_calculo_recente ON log_calculo (codigo, data_hora)",

    R"(CREATE TABLE pedidos_mestre (
  pedido INTEGER NOT NULL PRIMARY KEY,
  data DATE,
  tipo_pedido VARCHAR(20)
))",
    "CREATE INDEX pedidos_mestre_data ON pedidos_mestre (data)",
    R"(CREATE TABLE pedidos_produtos (
  cod_pedido INTEGER NOT NULL,
  codigo INTEGER,
  codigo_referencia INTEGER,
  tipo_pagamento INTEGER,
  quantidade DOUBLE PRECISION,
  valor_unitario DOUBLE PRECISION,
  custo DOUBLE PRECISION
))",
    "CREATE INDEX pedidos_produtos_pedido ON pedidos_produtos (cod_pedido)",
    "CREATE INDEX pedidos_produtos_referencia ON pedidos_produtos (codigo_referencia)",

    R"(CREATE TABLE entradaresumo (
  id INTEGER NOT NULL,
  data DATE,
  quantidade INTEGER,
  estoque_anterior INTEGER
))",
    "CREATE INDEX entradaresumo_id ON entradaresumo (id)",
    R"(CREATE TABLE entradas (
  codpro INTEGER NOT NULL,
  data DATE,
  quant INTEGER,
  obs VARCHAR(200),
  fornecedor VARCHAR(100)
))",
    "CREATE INDEX entradas_produto ON entradas (codpro, data)",

    // The head store's quantity update; the plug-in calls it on the VALDOR database.
    R"(CREATE PROCEDURE produtos_atualiza_quant (
  codigo INTEGER, quant1 INTEGER, quant2 INTEGER, quant3 INTEGER, quant4 INTEGER)
AS
BEGIN
  UPDATE Produtos SET Quant1 = :quant1, Quant2 = :quant2, Quant3 = :quant3, Quant4 = :quant4
   WHERE Codigo = :codigo;
END)",

    // The host records who calculated what and when; every calculation
    // record written leaves a line here.
    R"(CREATE TRIGGER Calculo_Log FOR Calculo AFTER INSERT OR UPDATE
AS
BEGIN
  INSERT INTO log_calculo (codigo, usuario, data_hora)
  VALUES (NEW.Codigo, NEW.Usuario, CURRENT_TIMESTAMP);
END)",
};

// Only ID is unique here. The index on Nome speeds up lookups but lets several rows share a name,
// so a search by Nome can return more than one row.
const char* const kSupport[] = {
    R"(CREATE TABLE Propriedade (
  ID INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL,
  Valor VARCHAR(4000)
))",
    "CREATE INDEX Propriedade_Nome ON Propriedade (Nome)",
};

}  // namespace

// Keeps the order of the arrays, which callers must follow when they run the statements one by
// one. The grants are not part of the result; CreateSchema adds them itself.
QStringList SchemaStatements(DatabaseKind kind) {
    QStringList out;
    // Whatever is not Store gets the support list, so a third kind of database would need its own
    // branch here as well as in CreateSchema.
    if (kind == DatabaseKind::Store) {
        for (const char* s : kStore) out << QString::fromUtf8(s);
    } else {
        for (const char* s : kSupport) out << QString::fromUtf8(s);
    }
    return out;
}

// Works in two passes: first the definitions, then the grants, which can only name tables and a
// procedure that exist by then. The database must be empty, because Firebird refuses to create a
// table whose name is already taken; running this a second time does not bring an older schema up
// to date.
void CreateSchema(db::Database& db, DatabaseKind kind) {
    // Data definition needs its own commits before the tables can be used.
    for (const QString& statement : SchemaStatements(kind)) db.execute(statement);
    // The host's users are not the owner of these databases, and Firebird
    // checks SQL rights even on embedded access.
    const QStringList tables =
        kind == DatabaseKind::Store
            ? QStringList{"Produtos",         "Calculo",       "Tabela",
                          "N_Promocao",       "log_calculo",   "pedidos_mestre",
                          "pedidos_produtos", "entradaresumo", "entradas"}
            : QStringList{"Propriedade"};
    // The names come from the list above, not from the statements, so a table added to kStore must
    // be added there too or ordinary users get no rights on it. They are unquoted here and in the
    // definitions, so Firebird folds both to upper case and they match.
    for (const QString& table : tables) db.execute("GRANT ALL ON " + table + " TO PUBLIC");
    if (kind == DatabaseKind::Store)
        db.execute("GRANT EXECUTE ON PROCEDURE produtos_atualiza_quant TO PUBLIC");
}

}  // namespace precifix::schema
