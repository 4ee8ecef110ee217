/*
 * Compares the database's own system tables with fixed lists of what the plug-in uses and reports
 * what is absent. The catalogue is read first into two sets of TABLE.COLUMN names, one for columns
 * and one for single-column keys; each listed table is then looked up in them. Only presence is
 * tested, not column types or sizes. A store database is also checked for its stored procedure.
 */
#include "SchemaCheck.h"

#include "Database.h"

#include <QSet>

namespace precifix::schema {

namespace {

struct Table {
    const char* name;
    const char* columns;  // blank-separated
    const char* key;      // column rows are found or upserted by; empty for none
};

// Adjoining literals are joined as they stand, so each piece but the last must end in a blank;
// without it classe_id and Filo would become one name.
const Table kStoreTables[] = {
    {"Produtos",
     "Codigo Codigo_Referencia tabela Nome Tipo Cor Classe Fabricante Embalagem Obs classe_id "
     "Filo Origem_Produto Estoque_Atual Estoque_Maximo Valdor1 Valdor2 Valdor3 Valdor4 Valdor5 "
     "Valdor6 ValdorAnt1 ValdorAnt2 ValdorAnt3 ValdorAnt4 Quitara1 Quitara2 Quitara3 Quitara4 "
     "Quant1 Quant2 Quant3 Quant4 Cat Custo_Filial Custo_Saida Despesa Preco_Fabrica Desconto "
     "Comissao ipi pis cofins cst_icms cst_pis Dolar_Entrada Dolar_Entrada_Calculado "
     "ultima_chegada Novidades Calc_Auto Site",
     "Codigo"},
    {"Calculo",
     "Codigo Loja Usuario Lancado Data Dt_Entrada Hora CAT Nota_Fiscal IPI Frete Pedido Vlr_Frete "
     "ICM_Entrada ICM_Saida Despesa Custo_Saida Lucro Vlr_AVista Vlr_30dd Vlr_3060dd "
     "Vlr_306090dd Vlr_BALCAO1 Vlr_BALCAO2 Vlr_IPI Vlr_ICME Substituicao Pis Cofins "
     "Valor_Fabrica Vlr_Filial Vlr_ICMS Vlr_PIS Vlr_Cofins Pis_Saida Vlr_Financeiro Cofins_Saida "
     "IPI_Saida Vlr_IPI_Saida dola_negociado dola_calculado dola_pago dola_recalculado "
     "dola_dt_negociado dola_dt_calculado dola_dt_pago dola_dt_recalculado",
     "Codigo"},
    {"Tabela",
     "Codigo Promocao Loja CodRef Valor1 Valor2 Valor3 Valor4 Quant1 Quant2 Quant3 Quant4 Classe "
     "Nome Filo Titulo",
     "Codigo"},
    {"N_Promocao", "Produto flag1 flag2 flag3 flag4 flag_abc", "Produto"},
    {"log_calculo", "codigo usuario data_hora", ""},
    {"pedidos_mestre", "pedido data tipo_pedido", ""},
    {"pedidos_produtos",
     "cod_pedido codigo codigo_referencia tipo_pagamento quantidade valor_unitario custo", ""},
    {"entradaresumo", "id data quantidade estoque_anterior", ""},
    {"entradas", "codpro data quant obs fornecedor", ""},
};

const Table kSupportTables[] = {
    {"Propriedade", "ID Nome Valor", ""},
};

}  // namespace

QStringList MissingSchemaItems(db::Database& db, DatabaseKind kind) {
    QSet<QString> columns;
    // The system tables pad names with blanks, which TRIM removes so that the joined names match.
    for (const auto& row : db.query("SELECT TRIM(RDB$RELATION_NAME) AS T, TRIM(RDB$FIELD_NAME) AS C"
                                    " FROM RDB$RELATION_FIELDS")) {
        columns.insert(row["T"].toString() + u'.' + row["C"].toString());
    }
    // Single-column primary or unique keys.
    QSet<QString> keys;
    // One group is one constraint's index. A key over two columns has two segments and drops out,
    // since it does not make either column unique alone; MIN merely picks the one name left in the
    // group.
    for (const auto& row :
         db.query("SELECT TRIM(rc.RDB$RELATION_NAME) AS T, MIN(TRIM(s.RDB$FIELD_NAME)) AS C"
                  " FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS s"
                  " ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME"
                  " WHERE rc.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE')"
                  " GROUP BY rc.RDB$RELATION_NAME, rc.RDB$INDEX_NAME HAVING COUNT(*) = 1")) {
        keys.insert(row["T"].toString() + u'.' + row["C"].toString());
    }

    QStringList missing;
    auto check = [&](const Table& t) {
        // Firebird stores unquoted names in upper case, so Produtos and Codigo are sought as
        // PRODUTOS.CODIGO.
        const QString table = QString::fromUtf8(t.name).toUpper();
        for (const QString& c : QString::fromUtf8(t.columns).split(u' ', Qt::SkipEmptyParts)) {
            const QString item = table + u'.' + c.toUpper();
            if (!columns.contains(item)) missing << item;
        }
        const QString key = QString::fromUtf8(t.key).toUpper();
        // An absent table has no line of its own: without N_Promocao, its six columns and its key
        // give seven items.
        if (!key.isEmpty() && !keys.contains(table + u'.' + key)) {
            missing << QStringLiteral("chave %1(%2)").arg(table, key);
        }
    };
    if (kind == DatabaseKind::Store) {
        for (const Table& t : kStoreTables) check(t);
        // Parameter type 0 is an input. An absent procedure counts 0 and so is reported by the
        // same test.
        const int inputs = db.query(
                                 "SELECT COUNT(*) AS N FROM RDB$PROCEDURE_PARAMETERS"
                                 " WHERE RDB$PROCEDURE_NAME = 'PRODUTOS_ATUALIZA_QUANT' AND "
                                 "RDB$PARAMETER_TYPE = 0")
                               .value("N")
                               .toInt();
        if (inputs != 5)
            missing << QStringLiteral("procedimento PRODUTOS_ATUALIZA_QUANT(5 entradas)");
    } else {
        for (const Table& t : kSupportTables) check(t);
    }
    return missing;
}

}  // namespace precifix::schema
