#include <QtTest/QtTest>

#include "app/modules.h"
#include "common/db.h"
#include "common/schema.h"
#include "support/testdb.h"

// The tables whose creation and changes were gathered into the area that writes them
// keep the shape (columns in order with their types, defaults and NOT NULL; indexes and
// unique keys) they had when several areas' steps made them, on a new database and on
// one installed before. The shapes stand in expected/tableshapes.<back end>.txt, taken
// from a database built when the other areas still shaped these tables; a new step that
// changes one of these tables writes its new shape there.
namespace {

// The tables gathered, with the area that now creates and changes each: on an installed
// database the table is there already, made by the steps of the areas that shaped it
// before, and a step of its area adopts it. `later` names the columns that steps after
// the table's first creation added, `gone` the indexes (name, columns) that an
// installation made before a later step carries and the shape has no more.
struct Adopted {
    const char* table;
    const char* area;
    std::initializer_list<const char*> later;
    std::initializer_list<std::pair<const char*, const char*>> gone;
};
const Adopted kAdopted[] = {
    {"票据", "receipts", {"实际票据编号", "税额凭证编号"}, {{"ix_票据_部门收款日期", "开票部门编号, 收款日期"}}},
    {"票据开票数据", "receipts", {}, {}},
    // The deposit screen's copy of the contract index.
    {"WYZJ", "receivables", {}, {{"ix_WYZJ_合同编号", "合同编号, ZJ_CNY"}}},
    {"合同类型", "contracts", {"单级流转"}, {}},
    {"合同信息", "contracts", {"是否是合格供方", "区域ID"}, {}},
    {"合同单元信息", "contracts", {}, {}},
    {"单元表具设置", "energy", {}, {}},
    // The plain copy of the unique key of a link and month.
    {"单元抄表信息", "energy", {}, {{"ix_单元抄表信息_设置", "设置ID, 年月"}}},
    {"差额分摊", "energy", {}, {}},
    {"商户营业额采集信息", "commission", {}, {}},
    {"SetupSFXM", "reference", {"XM_ENG"}, {}},
    {"室表", "property", {"装修结束日期"}, {}},
    {"票据入库单", "collection", {"税控"}, {}},
    {"税控盘收费项目设置", "invoicing", {}, {}},
    {"发票请求流水号", "invoicing",
     {"发票请求流水号", "部门代号", "百旺发票类型代码", "入库单编号", "发票代码", "发票号码", "开票类型", "原发票代码", "原发票号码",
      "作废人", "作废原因", "流水号", "发票请求年度", "发票请求日期", "合计金额", "合计税额", "发票作废日期"},
     {}},
    {"提成模式设置", "commission", {}, {}},
    {"提成模式详细设置", "commission", {"提成说明", "czydh", "updatedate"}, {}},
    {"合同收费提成标准设置", "commission", {}, {}},
    {"业态表设置", "commission", {"备注", "流水号"}, {}},
};

QString tableKey(Db& db, const QString& table)
{
    return db.dialect().isPostgres() ? table.toLower() : table;
}

// One line per column and per index of the table, in a form that does not depend on how
// the table got there (a column added later reads like one created with the table).
QStringList shapeOf(Db& db, const QString& table)
{
    QStringList lines;
    const QString t = tableKey(db, table);
    if (db.dialect().isPostgres()) {
        QSqlQuery c = db.exec(QStringLiteral("SELECT column_name, data_type, coalesce(character_maximum_length, 0), "
                                             "coalesce(numeric_precision, 0), coalesce(numeric_scale, 0), is_nullable, "
                                             "coalesce(column_default, ''), is_identity FROM information_schema.columns "
                                             "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"),
                              {t});
        while (c.next()) {
            QStringList f;
            for (int i = 0; i < 8; ++i) f << c.value(i).toString();
            lines << QStringLiteral("column ") + f.join(QLatin1Char(' '));
        }
        QSqlQuery ix = db.exec(QStringLiteral("SELECT i.indexname, i.indexdef, "
                                              "EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conname = i.indexname) "
                                              "FROM pg_indexes i WHERE i.schemaname = current_schema() AND i.tablename = ?"),
                               {t});
        QStringList indexes;
        while (ix.next()) {
            QString def = ix.value(1).toString();
            // A unique key's index is named by the server; what counts is what it covers.
            if (ix.value(2).toBool()) def.replace(ix.value(0).toString(), QStringLiteral("(key)"));
            indexes << QStringLiteral("index ") + def;
        }
        indexes.sort();
        return lines + indexes;
    }
    QSqlQuery c = db.exec(QStringLiteral("SELECT name, type, \"notnull\", coalesce(dflt_value, ''), pk FROM pragma_table_info(?) ORDER BY cid"),
                          {t});
    while (c.next())
        lines << QStringLiteral("column %1 %2 %3 %4 %5")
                     .arg(c.value(0).toString(), c.value(1).toString(), c.value(2).toString(), c.value(3).toString(),
                          c.value(4).toString());
    QSqlQuery ix = db.exec(QStringLiteral("SELECT l.name, l.\"unique\", l.origin, coalesce(m.sql, '') FROM pragma_index_list(?) l "
                                          "LEFT JOIN sqlite_master m ON m.type = 'index' AND m.name = l.name"),
                           {t});
    QStringList indexes;
    while (ix.next()) {
        const QString name = ix.value(0).toString();
        QStringList cols;
        QSqlQuery ic = db.exec(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {name});
        while (ic.next()) cols << ic.value(0).toString();
        const QString sql = ix.value(3).toString();
        const qsizetype where = sql.indexOf(QStringLiteral(" WHERE "), 0, Qt::CaseInsensitive);
        // Keys of the CREATE TABLE get names by their place in it; what counts is what they cover.
        const bool key = ix.value(2).toString() != QLatin1String("c");
        indexes << QStringLiteral("index %1%2 (%3)%4")
                       .arg(key ? QStringLiteral("(key)") : name, ix.value(1).toInt() ? QStringLiteral(" unique") : QString(),
                            cols.join(QStringLiteral(", ")), where < 0 ? QString() : sql.mid(where));
    }
    indexes.sort();
    return lines + indexes;
}

// The indexes of the table that are not unique keys of its CREATE TABLE.
QStringList indexNames(Db& db, const QString& table)
{
    const QString t = tableKey(db, table);
    QSqlQuery q = db.dialect().isPostgres()
                      ? db.exec(QStringLiteral("SELECT indexname FROM pg_indexes i WHERE schemaname = current_schema() AND tablename = ? "
                                               "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conname = i.indexname)"),
                                {t})
                      : db.exec(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin = 'c'"), {t});
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

QString shapesText(Db& db)
{
    QStringList out;
    for (const Adopted& a : kAdopted) {
        const QString table = QString::fromUtf8(a.table);
        for (const QString& line : shapeOf(db, table)) out << table + QLatin1Char('\t') + line;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString expectedFile()
{
    return QStringLiteral(CORVANTA_COMMON_EXPECTED "/tableshapes.%1.txt")
        .arg(TestDb::isPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
}

// The lines of the tables gathered so far.
QString expectedShapes()
{
    QFile f(expectedFile());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList kept;
    for (const Adopted& a : kAdopted)
        for (const QString& line : lines)
            if (line.section(QLatin1Char('\t'), 0, 0) == QString::fromUtf8(a.table)) kept << line;
    return kept.isEmpty() ? QString() : kept.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Lines of two texts that differ, for the failure message.
QString differences(const QString& got, const QString& want)
{
    const QStringList g = got.split(QLatin1Char('\n')), w = want.split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& l : g)
        if (!w.contains(l)) out << QStringLiteral("+ ") + l;
    for (const QString& l : w)
        if (!g.contains(l)) out << QStringLiteral("- ") + l;
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestTableShapes : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    void compareWithExpected(const char* when)
    {
        const QString got = shapesText(Db::shared());
        const QString want = expectedShapes();
        if (want.isEmpty()) {
            // Writing the file is how a new shape gets there (then look at its diff).
            if (qEnvironmentVariableIsSet("CORVANTA_WRITE_TABLE_SHAPES")) {
                QFile f(expectedFile());
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
                f.write(got.toUtf8());
                return;
            }
            QFAIL(qPrintable(QStringLiteral("no %1").arg(expectedFile())));
        }
        if (got != want) QFAIL(qPrintable(QStringLiteral("%1:\n%2").arg(QString::fromUtf8(when), differences(got, want))));
    }

private slots:
    void init() { m_db = std::make_unique<TestDb>(); }
    void cleanup() { m_db.reset(); }

    void newDatabaseKeepsTheShapes() { compareWithExpected("new database"); }

    // A database installed before: its tables were made by the old areas' steps, and
    // the adopting step finds them there. Run again on a table in the full shape it
    // changes nothing; on one made before the later columns and indexes (here: the
    // table without the columns and indexes that later steps gave it, and with those
    // they took off) it adds and drops them.
    void installedDatabaseUpgradesToTheShapes()
    {
        Db& db = Db::shared();
        // The owners' steps run again, as on a database that had none of them yet.
        const auto rerunAdoptingSteps = [&] {
            for (const Adopted& a : kAdopted)
                db.execute(QStringLiteral("UPDATE corvanta_schema SET version = 0 WHERE area = ?"), {QString::fromUtf8(a.area)});
            schema::upgrade(db, allSchemaSteps());
        };
        rerunAdoptingSteps();
        compareWithExpected("adopting steps run again");

        // Columns and indexes that the first creator's table lacked.
        Transaction tx(db);
        for (const Adopted& a : kAdopted) {
            const QString table = QString::fromUtf8(a.table);
            for (const QString& name : indexNames(db, table)) db.exec(QStringLiteral("DROP INDEX %1").arg(name));
            for (const char* column : a.later)
                db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, QString::fromUtf8(column)));
            for (const auto& [name, columns] : a.gone)
                db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(QString::fromUtf8(name), table, QString::fromUtf8(columns)));
        }
        tx.commit();
        rerunAdoptingSteps();
        compareWithExpected("an installed table brought to the shape");
    }
};

QTEST_MAIN(TestTableShapes)
#include "tst_tableshapes.moc"
