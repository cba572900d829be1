#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <QtTest>

#include "common/db.h"
#include "common/reportframe.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/spreadsheet.h"
#include "reports/frm月分析报表.h"
#include "reports/monthlyanalysis.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

using namespace reports::analysis;

namespace {

// The screen's controls, found by their form names.
template <class T> T* ctl(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromUtf8(name));
}

QList<QStringList> shown(const report::Rows& rows)
{
    QList<QStringList> out;
    for (const QVariantList& r : rows) {
        QStringList t;
        for (const QVariant& v : r) t << v.toString();
        out << t;
    }
    return out;
}

// May 2025 on office 41 with H41-03 terminated and H41-04 given rows that leave it only
// 预收 and 预收转入: this year's month before, one row paid ahead and one unpaid of
// equal amounts, and later months paid in and before May that cancel out.
QList<QStringList> mayOfOffice41(Db& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("UPDATE 合同信息 SET 合同中止日期 = ? WHERE 合同编号 = 'H41-03'"), {QDateTime(QDate(2025, 5, 31), QTime(0, 0))});
    const QString insert = QStringLiteral("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES ('01', 'H41-04', ?, ?, ?)");
    const auto day = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(9, 0))); };
    db.execute(insert, {QStringLiteral("202505"), 100, day(2025, 4, 10)});
    db.execute(insert, {QStringLiteral("202505"), -100, QVariant()});
    db.execute(insert, {QStringLiteral("202507"), 50, day(2025, 5, 12)});
    db.execute(insert, {QStringLiteral("202507"), -50, day(2025, 4, 12)});
    return shown(contractRows(db, {QStringLiteral("41"), QStringLiteral("202505"), {QStringLiteral("01"), QStringLiteral("02")}}));
}

} // namespace

// The per-contract monthly analysis on the report fixture, both back ends at once, and
// its window: checks, colours and the export's condition line.
class TestMonthlyAnalysis : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase() { m_check = std::make_unique<ReportCheck>(); }
    void cleanupTestCase() { m_check.reset(); }

    void mayMatchesTheHandWorkedTable()
    {
        const QString why = m_check->check(mayOfOffice41, QStringLiteral(CORVANTA_REPORTS_EXPECTED "/monthly_analysis.tsv"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Each back end's text of the read gives the same groups on one data set.
    void bothTextsGiveTheSameGroups()
    {
        const MonthConditions c{QStringLiteral("41"), QStringLiteral("202505"), {QStringLiteral("01"), QStringLiteral("02")}};
        namedqueries::SameRows how;
        how.read = [](const QSqlQuery& q, const Dialect& text) {
            QStringList row;
            for (int col = 0; col < 4; ++col) row << namedqueries::cellText(q.value(col));
            for (int col = 4; col < q.record().count(); ++col)
                row << (q.value(col).isNull() ? QStringLiteral("<null>") : reports::analysis::contractRowsSum(text, q.value(col)).toString(4));
            return row;
        };
        const QString why = m_check->sameRows(reports::analysis::contractRowsQuery(),
                                              [&](Db& db) { return reports::analysis::contractRowsValues(db.dialect(), c); }, how);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // In January the window of this year's earlier months is empty; last year's rows,
    // all paid before the month, show "0.000"; 上年欠 adds up to zero: an empty total.
    void januaryOfOffice41()
    {
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const QList<QStringList> rows =
                shown(contractRows(*db, {QStringLiteral("41"), QStringLiteral("202501"), {QStringLiteral("01"), QStringLiteral("02")}}));
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows[0], (QStringList{"1", "H41-01 商户H41-01", "", "0.000", "", "1100.000", "1100.000", "", "", "", "1100.000", "",
                                           "1100.000", "", "", "0.000"}));
            QCOMPARE(rows[1][1], QStringLiteral("H41-03 商户H41-03"));
            QCOMPARE(rows[1][5], QStringLiteral("1500.500"));
            QCOMPARE(rows[2], (QStringList{"", "总计", "", "", "", "2600.500", "2600.500", "", "", "", "2600.500", "", "2600.500", "", "", ""}));
        }
    }

    // Panel 7 through a run: the count 0, the time the statement took, then the count
    // after each contract row (with its blank before "记录数").
    void progressTexts()
    {
        struct Recorder : report::RunControl {
            QStringList texts;
            void step(const QString& t) override { texts << t; }
            bool isCancelled() const override { return false; }
        } run;
        contractRows(m_check->sqlite(), {QStringLiteral("41"), QStringLiteral("202501"), {QStringLiteral("01"), QStringLiteral("02")}}, run);
        QCOMPARE(run.texts.size(), 4);
        QCOMPARE(run.texts[0], QStringLiteral("正在统计，请稍等......记录数0"));
        QVERIFY2(QRegularExpression(QStringLiteral("^打开数据库耗时[0-9.]+秒$")).match(run.texts[1]).hasMatch(), qPrintable(run.texts[1]));
        QCOMPARE(run.texts.mid(2), (QStringList{"正在统计，请稍等...... 记录数1", "正在统计，请稍等...... 记录数2"}));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("message");
        const QStringList items{QStringLiteral("01")};
        QTest::newRow("no office") << "" << "20251" << QStringList() << "请选择管理项目";
        QTest::newRow("five characters") << "41" << "20251" << items << "统计年月非法";
        QTest::newRow("seven characters") << "41" << "2025011" << items << "统计年月非法";
        QTest::newRow("month 00") << "41" << "202500" << items << "统计年月非法";
        QTest::newRow("month 13") << "41" << "202513" << items << "统计年月非法";
        QTest::newRow("no item") << "41" << "202501" << QStringList() << "请选择收费项目!";
        QTest::newRow("fine") << "41" << "202501" << items << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, office);
        QFETCH(QString, month);
        QFETCH(QStringList, items);
        QFETCH(QString, message);
        const MessageRequest box = refusal({office, month, items});
        QCOMPARE(box.text, message);
        // The fee items under "提示" with the information icon, the others plain under the program's name.
        if (!message.isEmpty()) {
            const bool feeItems = message == QStringLiteral("请选择收费项目!");
            QCOMPARE(box.title, feeItems ? QStringLiteral("提示") : Messages::programName());
            QCOMPARE(box.icon, feeItems ? MsgIcon::Information : MsgIcon::None);
        }
    }

    // The window: a category ticked alone is no fee item; the run paints the legend's
    // colours; the export names the office, items and month of the figures shown, not
    // the ones chosen since.
    void windowRunsAndExports()
    {
        MessageRecorder rec;
        frm月分析报表 w;
        w.resize(1024, 768);
        w.show();
        ctl<QComboBox>(w, "Combo1")->clear();
        report::addCodedItem(ctl<QComboBox>(w, "Combo1"), QStringLiteral("41 东区商场"), QStringLiteral("41"), QStringLiteral("东区商场"));
        report::addCodedItem(ctl<QComboBox>(w, "Combo1"), QStringLiteral("42 西区商场"), QStringLiteral("42"), QStringLiteral("西区商场"));
        ctl<QComboBox>(w, "Combo1")->setCurrentIndex(-1);
        QCOMPARE(w.resultGrid()->Rows(), 2); // the heading and one empty row before any run
        QVERIFY(!w.runClicked());
        ctl<QComboBox>(w, "Combo1")->setCurrentIndex(0);
        ctl<QLineEdit>(w, "Text1")->setText(QStringLiteral("202501"));
        ctl<TickTree>(w, "TreeView1")->setTicked(QStringLiteral("S租金"), true); // as a click does: its items stay unticked
        QVERIFY(w.conditions().items.isEmpty());
        QVERIFY(!w.runClicked());
        QCOMPARE(rec.texts(), (QStringList{"请选择管理项目", "请选择收费项目!"}));
        QCOMPARE(rec.messages[1].title, QStringLiteral("提示"));
        ctl<TickTree>(w, "TreeView1")->setTicked(QStringLiteral("X01"), true);
        ctl<TickTree>(w, "TreeView1")->setTicked(QStringLiteral("X02"), true);
        QVERIFY(w.runClicked());
        QVERIFY(QTest::qWaitFor([&] { return !w.isRunning(); }, 30000));
        const Grid* g = w.resultGrid();
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("总计"));
        QCOMPARE(g->CellBackColor(1, 5), QColor(254, 255, 230));
        QCOMPARE(g->CellBackColor(1, 10), QColor(242, 255, 255));
        QCOMPARE(g->CellBackColor(3, 15), QColor(255, 233, 232));
        QVERIFY(w.messagePanel()->text().startsWith(QStringLiteral("统计完成！记录数2 耗时")));
        w.grab().save(QDir::temp().filePath(QStringLiteral("monthlyanalysis.png")));

        ctl<QComboBox>(w, "Combo1")->setCurrentIndex(1);
        ctl<QLineEdit>(w, "Text1")->setText(QStringLiteral("202512"));
        QTemporaryDir dir;
        w.exportClicked();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(x->Tag, QStringLiteral("区域：东区商场 收费项目：'02','01'  年月：202501"));
        Worksheet sheet;
        QVERIFY(x->buildWorksheet(*w.resultGrid(), exportwindow::field(x, 1)->text(), exportwindow::field(x, 2)->text(), &sheet));
        const QString path = dir.filePath(QStringLiteral("analysis.xlsx"));
        QVERIFY(writeWorksheet(path, sheet));
        Worksheet back;
        QString error;
        QVERIFY2(readWorksheet(path, QString(), &back, &error), qPrintable(error));
        const QList<QStringList> cells = worksheetMatrix(back);
        QCOMPARE(cells.value(0).value(0), QStringLiteral("月综合分析表"));
        QCOMPARE(cells.value(1).value(0), QStringLiteral("区域：东区商场 收费项目：'02','01'  年月：202501"));
        x->close();
    }
};

QTEST_MAIN(TestMonthlyAnalysis)
#include "tst_monthlyanalysis.moc"
