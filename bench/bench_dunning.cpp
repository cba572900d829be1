// Dunning notices on a large mall: the arrears tree of an office with 2,000 contracts
// and 72,000 receivables (half of them collected) against one plain select of the open
// rows, and the report printer's run of a 2,000-row list against the same list query
// alone. Each is timed against its floor alternately and the run ends with medians and
// ratios. The list is the detailed dunning notice's (row number, fee item, month,
// amount). Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke
// run on a small mall.
// Each run times half the size and then the whole, each on a database of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>

#include "collection/openreceivables.h"
#include "common/db.h"
#include "common/printsurface.h"
#include "notices/dunningdata.h"
#include "notices/reportprinter.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

int g_contracts = 2000;
QList<qint64> g_range;
QStringList g_items;
QString g_lastMonth;
notices::printformats::PrintFormat g_format;
QList<notices::printformats::PrintFormatItem> g_formatItems;
notices::reportprinter::Condition g_listCondition;

// Every building in one office, one contract type, each contract on its unit, and the
// operator's range over the buildings.
void prepare(Db& db)
{
    Transaction tx(db);
    db.exec(S("UPDATE 楼表 SET 管理处 = '51'"));
    db.exec(S("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁')"));
    db.exec(S("UPDATE 合同信息 SET 合同类型 = '01'"));
    QList<qint64> contracts, units;
    QSqlQuery c = db.exec(S("SELECT ID FROM 合同信息 ORDER BY ID"));
    while (c.next()) contracts << c.value(0).toLongLong();
    QSqlQuery u = db.exec(S("SELECT S_ID FROM 室表 ORDER BY S_ID"));
    while (u.next()) units << u.value(0).toLongLong();
    QList<QVariantList> links;
    for (int i = 0; i < contracts.size() && i < units.size(); ++i) links << QVariantList{contracts.at(i), units.at(i)};
    db.insertRows(S("合同单元信息"), {S("合同ID"), S("单元ID")}, links);
    QSqlQuery b = db.exec(S("SELECT L_ID FROM 楼表 ORDER BY L_ID"));
    QList<QVariantList> range;
    while (b.next()) {
        g_range << b.value(0).toLongLong();
        range << QVariantList{S("B01"), S("51"), b.value(0)};
    }
    db.insertRows(S("楼域范围设置"), {S("工号"), S("区域代号"), S("L_ID")}, range);
    QSqlQuery items = db.exec(S("SELECT DISTINCT ZJ_LX FROM WYZJ WHERE 合同编号 IS NOT NULL ORDER BY ZJ_LX"));
    while (items.next()) g_items << items.value(0).toString();
    g_lastMonth = db.scalar(S("SELECT MAX(ZJ_CNY) FROM WYZJ")).toString();
    tx.commit();
    db.refreshStatistics({S("楼表"), S("合同信息"), S("合同单元信息"), S("合同类型"), S("楼域范围设置")});

    // The detailed dunning notice's list (as the demo format draws it: row number, fee
    // item, month, amount right-aligned; totals in figures and capitals and the page
    // number at the foot), over the last month's receivables of every contract.
    g_format.name = S("bench");
    g_format.listSql = S("SELECT SETUPSFXM.XM AS 项目, WYZJ.ZJ_CNY AS 月份, WYZJ.ZJ_JE AS 金额 FROM 合同信息 "
                         "INNER JOIN WYZJ ON WYZJ.合同编号 = 合同信息.合同编号 INNER JOIN SETUPSFXM ON SETUPSFXM.DH = WYZJ.ZJ_LX");
    g_format.head = 30;
    g_format.list = 6;
    g_format.foot = 20;
    g_format.paperHeight = 297;
    g_format.paperWidth = 210;
    auto item = [](const char* category, const char* content, double left, const char* format = "", qint16 align = 0) {
        notices::printformats::PrintFormatItem i;
        i.category = S(category);
        i.name = S(content);
        i.content = S(content);
        i.top = 1;
        i.left = left;
        i.width = 40;
        i.height = 5;
        i.fontName = S("宋体");
        i.fontSize = S("10");
        i.formatString = S(format);
        i.alignment = align;
        return i;
    };
    g_formatItems = {item("序号", "", 10),
                     item("列表字段", "项目", 25),
                     item("列表字段", "月份", 80),
                     item("列表字段", "金额", 130, "#,##0.00", 1),
                     item("底部合计", "金额", 130, "#,##0.00", 1),
                     item("底部大写", "金额", 10),
                     item("底部页码", "", 180)};
    g_listCondition = {S("WYZJ.ZJ_CNY = ? ORDER BY 合同信息.合同编号, WYZJ.ZJ_LX"), {g_lastMonth}};
}

int arrearsTree()
{
    const QList<notices::dunning::ArrearsBuilding> tree =
        notices::dunning::arrearsTree(Db::shared(), S("51"), g_range, g_items, g_lastMonth, QDate(2030, 1, 1));
    int n = 0;
    for (const auto& b : tree) n += int(b.contracts.size());
    if (n != g_contracts) std::abort();
    return n;
}

// The floor of the tree: the open rows of the items up to the month, one plain select.
int openRows()
{
    Db& db = Db::shared();
    QSqlQuery q = db.exec(S("SELECT w.合同编号 FROM WYZJ w WHERE ") + db.dialect().inTextList(S("w.ZJ_LX")) + S(" AND w.ZJ_CNY <= ? AND ") +
                              collection::openCondition(collection::PayerKind::ContractMerge),
                          {db.dialect().textListParam(g_items), g_lastMonth});
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0).toString());
        ++n;
    }
    return n;
}

int printRun()
{
    RecordingSurface printer;
    notices::reportprinter::printReport(Db::shared(), printer, g_format, g_formatItems, {}, g_listCondition, notices::reportprinter::Options::printControl());
    printer.EndDoc();
    return printer.pageCount();
}

// The floor of the print run: the list query alone, read to the end.
int listQuery()
{
    QSqlQuery q = Db::shared().exec(g_format.listSql + S(" Where ") + g_listCondition.text, g_listCondition.values);
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0).toString());
        benchmark::DoNotOptimize(q.value(2).toString());
        ++n;
    }
    if (n != g_contracts) std::abort();
    return n;
}

void BM_ArrearsTree(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(arrearsTree());
}
BENCHMARK(BM_ArrearsTree)->Unit(benchmark::kMillisecond);

void BM_OpenRows(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(openRows());
}
BENCHMARK(BM_OpenRows)->Unit(benchmark::kMillisecond);

void BM_PrintRun(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(printRun());
}
BENCHMARK(BM_PrintRun)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchfloor::takeQuickFlag(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the contracts and then all of them, each on a database of its own.
    for (const int part : {2, 1}) {
        mallgen::MallSize size;
        size.contracts = g_contracts = benchfloor::sized(2000, 100) / part;
        size.months = benchfloor::sized(36, 6);
        g_range.clear();
        g_items.clear();
        TestDb db;
        mallgen::generateAndTell(Db::shared(), size);
        prepare(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        const char* backend = TestDb::isPostgres() ? "PostgreSQL" : "SQLite";
        std::printf("\n%s, %d contracts in one office, %d open rows; a list of %d rows:\n", backend, arrearsTree(), openRows(),
                    listQuery());
        benchfloor::compare(
            "arrears tree", [] { arrearsTree(); }, [] { openRows(); }, 11, 2);
        benchfloor::compare(
            "report printer run", [] { printRun(); }, [] { listQuery(); }, 11, 2);
    }
    benchmark::Shutdown();
    return 0;
}
