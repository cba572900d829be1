// A new user's first day on the demo installation, through the screens the cashier
// uses: the phone-app reading imported over a saved reading and billed; at the front
// desk that bill in office 32 (without printing), a contract's oldest rent in office 33
// and a passer-by's fee typed by hand in office 34 (both printed on the department's
// layout); a contract's deposits; the tenants' water fees collected in bulk; all paid
// by 支付宝. The day's receipts
// then add up where the office's books look for them: each in the daily report and the
// collection summary (and its detail) of its own office and of no other, to the cent,
// and in the income voucher, which books their net and tax and marks each once.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QTreeWidget>

#include "collection/bulkbookingdetails.h"
#include "collection/bulkconditionpanel.h"
#include "collection/bulklistpanel.h"
#include "collection/bulkreceiptpanel.h"
#include "collection/bulksheetchoice.h"
#include "collection/depositcollectionstrip.h"
#include "collection/depositcontracttree.h"
#include "collection/deskmergepanel.h"
#include "collection/deskpayerfinder.h"
#include "collection/deskreceivableslist.h"
#include "collection/frm前台收款处理.h"
#include "collection/frm大业主收款处理.h"
#include "collection/frm押金处理.h"
#include "collection/otheritemsstrip.h"
#include "collection/receiptchoices.h"
#include "collection/receiptdispatch.h"
#include "collection/receiptlineseditor.h"
#include "collection/receiptpanel.h"
#include "common/db.h"
#include "common/messages.h"
#include "support/bulkcontrols.h"
#include "support/demoroads.h"
#include "common/printsurface.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/appreadings.h"
#include "energy/readings.h"
#include "receipts/frm自定义票据打印.h"
#include "reports/collectionsummary.h"
#include "reports/dailycollections.h"
#include "support/demosession.h"
#include "support/deskcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"
#include "vouchers/incomedraft.h"

namespace {

const char* const kMethod = "支付宝"; // no receipt of the demo is paid so
const QStringList kOffices{QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34")};

Db& db()
{
    return Db::shared();
}

QStringList column(const QString& sql)
{
    QStringList out;
    QSqlQuery q = db().exec(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
}

// The receipts paid by the day's method: each road adds the ones it stored.
QSet<qint64> paidToday()
{
    QSet<qint64> out;
    for (const QString& id : column(QStringLiteral("SELECT ID FROM 票据 WHERE 收款方式 = '%1'").arg(S(kMethod)))) out.insert(id.toLongLong());
    return out;
}

// The phone app's reading of DB32-01 this month, imported over the saved reading, and
// billed: the receivable billed, at its new consumption.
qint64 phoneReadingBilled()
{
    using namespace energy;
    const QString month = monthKeyOf(QDate::currentDate());
    QList<AppImportLine> lines;
    for (const AppLine& l : tenantAppLines(db(), AppQuery{QStringLiteral("32"), S("电表"), month}))
        if (l.record.meter == QLatin1String("DB32-01")) lines << AppImportLine{l.record, l.consumption, l.normal, true};
    if (lines.size() != 1) return 0;
    const qint64 link = lines.first().record.linkId;
    const AppImportResult imported = importAppReadings(db(), true, lines, S("管理员"));
    if (!imported.ok || imported.imported != 1) return 0;
    const BillingResult billed = billReadings(db(), ReadingScope{QStringLiteral("32"), S("电表"), month, S("管理员")}, {link}, Precision::Fen);
    if (!billed.ok || billed.failure || billed.billed.size() != 1) return 0;
    return db().scalar(QStringLiteral("SELECT 单据ID FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = ?"), {link, month}).toLongLong();
}

// One payer of the office collected at the desk, paid by the day's method: a meter
// bill, or else the first contract's oldest fee; on a sheet of the department's first
// book without printing, or printed on the department's own layout. A contract's list
// offers the fees of its fee periods alone; a meter bill is offered by the list of
// merged contracts, here of its one contract.
void deskReceipt(const QString& office, qint64 bill, bool printed)
{
    using namespace collection;
    MessageRecorder rec;
    frm前台收款处理 w;
    w.resize(1024, 768);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return;
    desk::office(w)->setCurrentIndex(desk::office(w)->findData(office));
    w.chooseOffice();
    const QString contract = bill ? db().scalar(QStringLiteral("SELECT 合同编号 FROM WYZJ WHERE ZJ_ID = ?"), {bill}).toString() : QString();
    QTreeWidgetItem* payer = nullptr;
    for (QTreeWidgetItem* n : desk::finder(w)->nodes(PayerType::Merchant)) {
        const QString key = n->data(0, Qt::UserRole + 1).toString();
        if (!key.startsWith(QLatin1Char('H')) || (bill && !key.startsWith(QLatin1Char('H') + contract))) continue;
        w.merchantNodeClicked(n);
        if (bill) {
            w.mergeContractsClicked();
            w.loadMergedClicked();
        }
        if (!w.state().rows().isEmpty()) {
            payer = n;
            break;
        }
    }
    ReceiptPanel* p = desk::receipt(w);
    if (payer) {
        int row = 0;
        for (int i = 0; i < w.state().rows().size(); ++i)
            if (w.state().rows().at(i).id == bill) row = i;
        desk::receivables(w)->rowClicked(row + 1, 1);
        w.receiptDetailsClicked();
    } else {
        // No contract of the office owes a fee: a passer-by's fee on a line typed by hand.
        w.receiptDetailsClicked();
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"))->setText(S("商业街散户"));
        p->otherItemsClicked();
        for (QTreeWidgetItemIterator it(desk::feeItemTree(w)); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == QStringLiteral("X02")) desk::linesEditor(w)->feeItemChosen(*it);
        for (const auto& [col, text] : {std::pair{ColQuantity, "1"}, std::pair{ColPrice, "750"}}) {
            desk::receiptLines(w)->setCol(col);
            desk::linesEditor(w)->linesClicked();
            desk::cellEditor(w)->setText(QString::fromLatin1(text));
            desk::linesEditor(w)->cellEditorKey(Qt::Key_Return);
        }
        desk::otherStrip(w)->saveOtherItemsClicked();
    }
    if (printed) {
        w.setPrinting(std::make_unique<demoroads::RecordingReceiptPrinter>(), nullptr);
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))->count() - 2); // the department's layout
        p->chooseReceiptType();
        ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(false);
    } else {
        ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
        p->noPrintClicked();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
        desk::choices(w)->chooseBook();
    }
    ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
        ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(S(kMethod)));
    if (payer)
        w.confirmClicked(); // printed: "是否要开始打印票据？" and "是否正常打印票据了？" answered Yes
    else
        w.printClicked();
    if (!printed && rec.last() != S("收款记录处理完成！")) qWarning() << office << rec.texts();
}

// The two deposits of office 32's contract HT32-0103 on a sheet of RK0001 without printing.
void depositsCollected()
{
    const QStringList messages = demoroads::collectDemoDepositsWithoutPrinting(S(kMethod)).messages;
    if (messages.value(messages.size() - 1) != S("收款记录处理完成！")) qWarning() << "deposits" << messages;
}

// Office 32's tenants' due fees of item 04 collected in bulk, paid as listed, on a sheet
// of the first 收据 book without printing.
void bulkCollected()
{
    MessageRecorder rec;
    frm大业主收款处理 w;
    w.show();
    bulk::officeChoice(w)->setCurrentIndex(bulk::officeChoice(w)->findData(QStringLiteral("32")));
    w.Combo3_Click();
    bulk::inPanel<QRadioButton>(w, "Picture3", QStringLiteral("Option3(%1)").arg(0))->setChecked(true);
    w.Command2_Click();
    for (QTreeWidgetItemIterator it(bulk::control<QTreeWidget>(w, "TreeView3")); *it; ++it)
        if ((*it)->text(0).startsWith(QStringLiteral("04 "))) bulk::conditions(w)->TreeView3_NodeClick(*it);
    bulk::inPanel<QCheckBox>(w, "Picture3", "Check1(3)")->setChecked(true);
    w.Command12_Click();
    if (bulk::list(w)->rows().isEmpty()) {
        qWarning() << "bulk: nothing listed" << rec.texts();
        return;
    }
    w.Command17_Click();
    QWidget* receipt = ui::control<QWidget>(&w, S("Picture4"));
    collection::BulkSheetChoice& sheet = *ui::control<collection::BulkSheetChoice>(receipt, S("sheetChoice"));
    auto* types = ui::control<QComboBox>(receipt, S("Combo2"));
    types->setCurrentIndex(types->findText(S("SJ 收据")));
    sheet.Combo2_Click();
    ui::control<QCheckBox>(receipt, S("Check6"))->setChecked(true);
    sheet.Check6_Click();
    ui::control<QComboBox>(receipt, S("Combo5"))->setCurrentIndex(0);
    sheet.Combo5_Click();
    auto* methods = ui::control<QComboBox>(receipt, S("Combo1"));
    methods->setCurrentIndex(methods->findText(S(kMethod)));
    w.Command1_Click();
    if (!rec.texts().contains(S("收款记录处理完成！"))) qWarning() << "bulk" << rec.texts();
}

// What the office's reports show of today, all fee items and methods.
struct OfficeFigures {
    QMap<QString, Decimal> daily;    // "book/number" → its lines' sum in the daily report
    Decimal dailySubtotal;           // 收款小计
    QMap<QString, Decimal> detail;   // "book/number" → its lines' sum in the summary's detail lists
    Decimal gross, net;              // the summary's 小计 of the office
};

OfficeFigures figuresOf(const QString& office, reports::SummaryMode mode)
{
    const QStringList items = column(QStringLiteral("SELECT DH FROM SetupSFXM ORDER BY DH"));
    const QStringList methods = column(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
    const QDate today = QDate::currentDate();
    OfficeFigures f;
    reports::DailyConditions daily;
    daily.office = office;
    daily.items = items;
    daily.methods = methods;
    daily.from = daily.to = today;
    for (const reports::ShownRow& r : reports::dailyGrid(reports::dailyCollections(db(), daily, report::quietRun()))) {
        if (!r.band && !r.cells.at(6).isEmpty()) f.daily[r.cells.at(1) + QLatin1Char('/') + r.cells.at(2)] += report::shownNumber(r.cells.at(6));
        if (r.band && r.cells.at(3) == S("收款小计：")) f.dailySubtotal = report::shownNumber(r.cells.at(6));
    }
    reports::SummaryConditions summary;
    summary.offices = kOffices;
    summary.items = items;
    summary.methods = methods;
    summary.mode = mode;
    summary.userDept = QStringLiteral("0101");
    summary.from = summary.to = today;
    const QList<reports::SummaryRow> rows = reports::collectionSummary(db(), summary, report::quietRun());
    // The grid lays the rows out in their order, each office's block closed by its 小计.
    QSet<QString> itemsShown;
    int row = 0;
    for (const reports::ShownRow& r : reports::summaryGrid(rows)) {
        if (!r.band) {
            if (rows.at(row++).office == office) itemsShown.insert(rows.at(row - 1).item);
        } else if (r.cells.at(1) == S("小计") && rows.at(row - 1).office == office) {
            f.gross = report::shownNumber(r.cells.at(4));
            f.net = report::shownNumber(r.cells.at(6));
        }
    }
    for (const QString& item : itemsShown)
        for (const reports::ShownRow& r : reports::collectionDetail(db(), reports::DetailConditions{office, item, methods, today, today}, report::quietRun()))
            if (!r.band) f.detail[r.cells.at(1) + QLatin1Char('/') + r.cells.at(2)] += report::shownNumber(r.cells.at(6));
    return f;
}

// A receipt of the day as stored: its key, the office it was taken for, its lines' gross and tax.
struct DayReceipt {
    QString key;
    QString office;
    Decimal gross, tax;
};

} // namespace

class TestNewUsersDay : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void daysReceiptsAddUpInTheReportsAndTheVoucher()
    {
        const QList<reports::SummaryMode> modes{reports::SummaryMode::AllReceipts, reports::SummaryMode::ByOffice};
        QMap<QString, QList<OfficeFigures>> before;
        for (const QString& office : kOffices)
            for (reports::SummaryMode m : modes) before[office] << figuresOf(office, m);
        vouchers::IncomeDraftInput in;
        in.dept = QStringLiteral("0101");
        in.cutOff = QDate::currentDate();
        in.methodText = S(kMethod);
        in.methods = {S(kMethod)};
        const vouchers::IncomeDraft draftBefore = vouchers::draftIncome(db(), in);
        QVERIFY2(draftBefore.refusal.isEmpty(), qPrintable(draftBefore.refusal));

        // The day, road by road, with the office each receipt was taken for.
        QMap<qint64, QString> officeOf;
        auto road = [&](const QString& office, const std::function<void()>& work) {
            const QSet<qint64> was = paidToday();
            work();
            const QSet<qint64> added = paidToday() - was;
            QVERIFY2(added.size() == 1, qPrintable(office));
            officeOf.insert(*added.begin(), office);
        };
        const qint64 bill = phoneReadingBilled();
        QVERIFY(bill);
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {bill})), Decimal::fromText(S("189.72")));
        road(QStringLiteral("32"), [&] { deskReceipt(QStringLiteral("32"), bill, false); });
        QVERIFY(db().exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL"), {bill}));
        road(QStringLiteral("33"), [&] { deskReceipt(QStringLiteral("33"), 0, true); });
        road(QStringLiteral("34"), [&] { deskReceipt(QStringLiteral("34"), 0, true); });
        road(QStringLiteral("32"), [&] { depositsCollected(); });
        road(QStringLiteral("32"), [&] { bulkCollected(); });
        QCOMPARE(officeOf.size(), 5);

        QList<DayReceipt> day;
        for (auto it = officeOf.cbegin(); it != officeOf.cend(); ++it) {
            QSqlQuery q = db().exec(QStringLiteral("SELECT p.入库单编号, p.票据编号, p.金额, SUM(l.金额), SUM(COALESCE(l.税额, 0)) FROM 票据 p "
                                                   "JOIN 票据开票数据 l ON l.票据ID = p.ID WHERE p.ID = ? GROUP BY p.入库单编号, p.票据编号, p.金额"),
                                    {it.key()});
            QVERIFY(q.next());
            DayReceipt r{q.value(0).toString() + QLatin1Char('/') + q.value(1).toString(), it.value(), Decimal::fromVariant(q.value(3)),
                         Decimal::fromVariant(q.value(4))};
            QVERIFY(!r.gross.isZero());
            QCOMPARE(Decimal::fromVariant(q.value(2)), r.gross); // the sheet's amount is its lines'
            day << r;
        }

        // Each office's reports hold its own receipts of the day, and no other office's,
        // with their lines' sums, and their totals grow by as much.
        for (const QString& office : kOffices) {
            for (int m = 0; m < modes.size(); ++m) {
                const QString where = office + S(m ? " 按管理项目统计" : " 不分部门统计");
                const OfficeFigures& was = before[office].at(m);
                const OfficeFigures is = figuresOf(office, modes.at(m));
                Decimal gross, net;
                for (const DayReceipt& r : day) {
                    const bool own = r.office == office;
                    QVERIFY2(is.daily.contains(r.key) == own, qPrintable(where + S(" daily ") + r.key));
                    QVERIFY2(is.detail.contains(r.key) == own, qPrintable(where + S(" detail ") + r.key));
                    if (!own) continue;
                    QCOMPARE(is.daily.value(r.key), r.gross);
                    QCOMPARE(is.detail.value(r.key), r.gross);
                    gross += r.gross;
                    net += r.gross - r.tax;
                }
                QCOMPARE((is.dailySubtotal - was.dailySubtotal).toString(2), gross.toString(2));
                QCOMPARE((is.gross - was.gross).toString(2), gross.toString(2));
                QCOMPARE((is.net - was.net).toString(2), net.toString(2));
            }
        }

        // The voucher lists each receipt of the day once and books its net and its tax.
        const vouchers::IncomeDraft draft = vouchers::draftIncome(db(), in);
        QVERIFY2(draft.refusal.isEmpty(), qPrintable(draft.refusal));
        auto listed = [](const vouchers::IncomeDraft& d) {
            QList<qint64> out;
            for (const vouchers::DraftAttachment& a : d.attachments) out += a.sheets;
            return out;
        };
        auto credits = [](const vouchers::IncomeDraft& d, bool vat) {
            Decimal sum;
            for (const vouchers::VoucherLine& l : d.pages.lines())
                if ((l.summary == S("增值税额")) == vat) sum += l.credit.value_or(Decimal());
            return sum;
        };
        QList<qint64> added = listed(draft);
        for (qint64 id : listed(draftBefore)) added.removeOne(id);
        std::sort(added.begin(), added.end());
        QCOMPARE(added, officeOf.keys());
        Decimal gross, tax;
        for (const DayReceipt& r : day) {
            gross += r.gross;
            tax += r.tax;
        }
        QCOMPARE((credits(draft, true) - credits(draftBefore, true)).toString(2), tax.toString(2));
        QCOMPARE((credits(draft, false) - credits(draftBefore, false)).toString(2), (gross - tax).toString(2));

        // Saved, the voucher's number is on each of them, and no later draft takes them again.
        const vouchers::SavedVoucher saved = vouchers::saveIncome(db(), draft, Session::current(), QDate::currentDate());
        QVERIFY2(!saved.number.text.isEmpty(), "the voucher was not saved");
        for (qint64 id : officeOf.keys())
            QCOMPARE(db().scalar(QStringLiteral("SELECT 收款凭证编号 FROM 票据 WHERE ID = ?"), {id}).toString(), saved.number.text);
        const vouchers::IncomeDraft again = vouchers::draftIncome(db(), in);
        for (qint64 id : listed(again)) QVERIFY(!officeOf.contains(id));
    }

};

QTEST_MAIN(TestNewUsersDay)
#include "tst_new_users_day.moc"
