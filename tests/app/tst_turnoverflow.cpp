// Turnover rent from the menu of the main window at 1024x768, as a new user would try
// it on the demo: a processor granted on "提成应收账权限设置"; a clerk without the right
// types a month's turnover of two contracts on "商户营业额提成处理", saves, presses
// "生成应收账" and authorises with the processor's account: a full receivable (a
// standard without take-higher) and a difference over the month's rent appear.
#include <QtTest/QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>

#include "app/mdiform1.h"
#include "commission/authorisationpanel.h"
#include "commission/frm商户营业额输入.h"
#include "commission/frm商户营业额输入_columns.h"
#include "commission/frm提成应收账权限设置.h"
#include "commission/periodchoicepanels.h"
#include "commission/processors.h"
#include "commission/receivablemonthchoice.h"
#include "commission/turnover.h"
#include "commission/turnoverlines.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/text.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// A screen's control found by its name.
template <class T>
T* named(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromLatin1(name));
}

// The month's row of a contract's period (the one starting on `periodStart`), typed
// with `turnover`, saved and generated under the authoriser's account; the ZJ_ID of
// the row's receivable.
qint64 typeSaveGenerate(frm商户营业额输入& s, MessageRecorder& rec, const QString& contract, const QString& periodStart, const QString& month,
                        const QString& turnover)
{
    named<QComboBox>(s, "Combo1")->setCurrentText(month.left(4));
    named<QComboBox>(s, "Combo2")->setCurrentText(month.mid(4));
    s.monthChanged();
    CodedCombo* office = named<CodedCombo>(s, "Combo3");
    office->setCode(QStringLiteral("32"));
    emit office->activated(office->currentIndex());
    QTreeWidget* feeItems = named<QTreeWidget>(s, "TreeView1");
    feeItems->setCurrentItem(feeItems->findItems(QStringLiteral("01 "), Qt::MatchStartsWith).value(0));
    s.treeNodeClicked();
    QListWidget* contracts = named<QListWidget>(s, "List1");
    contracts->setCurrentItem(contracts->findItems(contract, Qt::MatchStartsWith).value(0));
    s.contractClicked();
    s.contractDoubleClicked();
    QListWidget* periods = named<QListWidget>(s, "List2");
    periods->setCurrentItem(periods->findItems(S("收费时段：") + periodStart, Qt::MatchStartsWith).value(0));
    s.periodClicked();
    s.confirmClicked();
    const Grid* grid = named<Grid>(s, "MSFlexGrid1");
    int row = -1;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, commission::turnover::ColMonth) == month) row = r;
    if (row < 0) return -1;
    s.gridClicked(row, commission::turnover::ColTurnover);
    named<QLineEdit>(s, "Text2")->setText(turnover);
    named<TurnoverLines>(s, "turnoverLines")->editorEntered();
    s.saveClicked();
    s.generateClicked();
    if (!named<OverlayPanel>(s, "Picture8")->isVisible()) return -2;
    named<QLineEdit>(s, "Text3(0)")->setText(QStringLiteral("0002"));
    named<QLineEdit>(s, "Text3(1)")->setText(QStringLiteral("admin123"));
    named<QPushButton>(s, "Command6")->click();
    if (rec.last() != S("应收帐生成完毕！")) return -3;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, commission::turnover::ColMonth) == month) return grid->TextMatrix(r, commission::turnover::ColReceivableId).toLongLong();
    return -4;
}

// The main window's MDI client area.
QMdiArea* mdiClient(const MDIForm1& w)
{
    return ui::control<QMdiArea>(&w, QStringLiteral("MDIClient"));
}
} // namespace

class TestTurnoverFlow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void grantedTypedAndGenerated()
    {
        MessageRecorder rec;
        Db& db = Db::shared();
        MDIForm1 w;
        w.MDIForm_Load();
        w.resize(1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The manager grants 李娜 (0002, of 招商部) the right.
        QVERIFY(!commission::processors::isCurrentCommissionProcessor(db, QStringLiteral("0002")));
        QTimer::singleShot(200, [&] {
            auto* d = dynamic_cast<frm提成应收账权限设置*>(QApplication::activeModalWidget());
            if (!d) return;
            const QList<QTreeWidgetItem*> dept = named<QTreeWidget>(*d, "TreeView1")->findItems(QStringLiteral("0103 "), Qt::MatchStartsWith | Qt::MatchRecursive);
            if (!dept.isEmpty()) {
                named<QTreeWidget>(*d, "TreeView1")->setCurrentItem(dept.first());
                d->departmentClicked();
                d->addClicked();
                for (int r = 0; r < named<Grid>(*d, "MSFlexGrid2")->Rows(); ++r)
                    if (named<Grid>(*d, "MSFlexGrid2")->TextMatrix(r, 0).startsWith(QStringLiteral("0002 "))) d->staffPicked(r);
                d->saveClicked();
            }
            d->close();
        });
        w.runMenuEntry(S("提成应收账权限设置"));
        QVERIFY(commission::processors::isCurrentCommissionProcessor(db, QStringLiteral("0002")));

        // A clerk without the right, serving the administrator's buildings.
        db.execute(S("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) "
                     "SELECT '0009', '收银员', 区域代号, 区域名称, L_ID, 楼域名称, 设置日期 FROM 楼域范围设置 WHERE 工号 = 'admin'"));
        Session::current().CurrentUserNo = QStringLiteral("0009");
        w.runMenuEntry(S("商户营业额提成处理"));
        frm商户营业额输入* s = nullptr;
        for (QMdiSubWindow* sub : mdiClient(w)->subWindowList())
            if (auto* t = dynamic_cast<frm商户营业额输入*>(sub->widget())) s = t;
        QVERIFY(s);

        // HT32-0001's 2023–2024 period: 600,000 in December 2024 at 8 %, charged in full.
        const qint64 full = typeSaveGenerate(*s, rec, S("HT32-0001"), QStringLiteral("2023-01-01"), QStringLiteral("202412"), QStringLiteral("600000"));
        QVERIFY2(full > 0, qPrintable(QString::number(full) + QLatin1Char(' ') + rec.last()));
        QSqlQuery a = db.exec(S("SELECT ZJ_JE, ZJ_CNY, ZJ_Bdrq FROM WYZJ WHERE ZJ_ID = ?"), {full});
        QVERIFY(a.next());
        QCOMPARE(Decimal::fromVariant(a.value(0)).toString(2), QStringLiteral("48000.00"));
        QCOMPARE(a.value(1).toString(), QStringLiteral("202412"));
        QVERIFY(a.value(2).isNull());

        // HT202401-000001 last month: 200,000 at 6 % is 12,000, 4,000 over the rent of 8,000.
        const QString lastMonth = commission::turnover::previousMonth(QDate::currentDate());
        const qint64 difference = typeSaveGenerate(*s, rec, S("HT202401-000001"), QString::number(QDate::currentDate().year() - 1) + QStringLiteral("-01-01"),
                                                   lastMonth, QStringLiteral("200000"));
        QVERIFY2(difference > 0, qPrintable(QString::number(difference) + QLatin1Char(' ') + rec.last()));
        QSqlQuery b = db.exec(S("SELECT ZJ_JE, ZJ_CNY, ZJ_Bdrq FROM WYZJ WHERE ZJ_ID = ?"), {difference});
        QVERIFY(b.next());
        QCOMPARE(Decimal::fromVariant(b.value(0)).toString(2), QStringLiteral("4000.00"));
        QCOMPARE(b.value(1).toString(), lastMonth);
        QVERIFY(!b.value(2).isNull());
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 商户营业额采集信息 WHERE 授权账号 = '0002' AND 单据生成 = 1")).toInt(), 2);
        s->grab().save(QDir::temp().filePath(QStringLiteral("turnover_flow_1024.png")));
        Session::current().CurrentUserNo = QStringLiteral("admin");
    }
};

QTEST_MAIN(TestTurnoverFlow)
#include "tst_turnoverflow.moc"
