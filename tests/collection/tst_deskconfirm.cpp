// "收款确定" with the desk's outside services, against a local service: an e-invoice
// issued and booked once, a refusal, receivables that no longer match (nothing
// sent), an invoice issued but not bookable (nothing written, the cashier told the
// code and number), the invoice's lines as the grid shows them and as stored, the
// buyer's texts kept for the payer's next receipt, and a scan payment whose order
// number goes only onto the rows the collection books.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include "collection/deskservices.h"
#include "collection/frm前台收款处理.h"
#include "collection/receiptpanel.h"
#include "collection/scanpaypanel.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/textcodec.h"
#include "localservice.h"
#include "support/deskcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace collection;

namespace {

// The invoice data travels as an XML fragment inside a second envelope: the fragment goes through
// encodeAnsiText, then base64, and sits in content beside return code 0000. Base64 text is plain
// ASCII, so reading it back as Latin-1 loses nothing.
QString successReply(const QString& code, const QString& number)
{
    const QString xml = QStringLiteral("<FP_DM>%1</FP_DM><FP_HM>%2</FP_HM><PDF_URL>http://fp.example.com/pdf</PDF_URL>"
                                       "<SP_URL>http://fp.example.com/sp</SP_URL>")
                            .arg(code, number);
    return QStringLiteral("<returnCode>0000</returnCode><returnMessage>成功</returnMessage><content>%1</content>")
        .arg(QString::fromLatin1(encodeAnsiText(xml).toBase64()));
}

// Gives the first value of the query as an int; meant for SELECT COUNT(*), where there is one row
// with one number.
int count(const QString& sql, const QVariantList& binds = {})
{
    return Db::shared().scalar(sql, binds).toInt();
}

// Receivables of the list that are still open.
int stillOpen(const QList<qint64>& ids)
{
    // A receivable counts as open only while both its collection date and its invoice number are
    // null, so setting either one closes it. Two ticked months with an invoice number put on one
    // of them give 1.
    int n = 0;
    for (qint64 id : ids)
        n += count(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL"), {id});
    return n;
}

} // namespace

// All tests share one database and one local service, and what a test books stays booked for the
// tests after it. Hence no test names the months it expects: each takes the first rows of the
// payer's list and keeps their ids. The replies use a separate invoice code per test (E01, E21,
// E31, E41), so a query by code finds only that test's sheets.
class TestDeskConfirm : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // A test sets reply before the screen sends anything and reads the received requests from
    // bodies afterwards. Both outlive the test, so bodies is cleared wherever requests are
    // counted.
    LocalService m_service;

    // The screen with the demo tenant's first two open months ticked and paid in cash.
    void tickTwoMonths(frm前台收款处理& w)
    {
        // The office has to be chosen before the payer: the merchant nodes searched below are read
        // from the finder after chooseOffice.
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        QTreeWidgetItem* node = nullptr;
        // The node is recognised by the start of the key in its data, not by the text shown, so a
        // longer key with the same beginning matches too.
        for (QTreeWidgetItem* n : desk::finder(w)->nodes(PayerType::Merchant))
            if (n->data(0, Qt::UserRole + 1).toString().startsWith(QStringLiteral("HHT32-0001"))) node = n;
        QVERIFY(node);
        w.merchantNodeClicked(node);
        // Row 0 is the heading, so the first two receivables are rows 1 and 2. A click toggles the
        // tick; a second click on the same row would take it off again.
        desk::receivables(w)->rowClicked(1, 1);
        desk::receivables(w)->rowClicked(2, 1);
        QCOMPARE(w.state().tickedIds().size(), 2);
    }

private slots:
    void initTestCase()
    {
        // The test database must exist before the first statement through Db::shared(), which the
        // settings below already need.
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(m_service.listen());
        Session::current().CurrentUserNo = QStringLiteral("admin");
        Session::current().CurrentUserName = QStringLiteral("管理员");
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        // Both outside services, e-invoice and scan payment, are pointed at the same local
        // service, so the one reply field serves whichever of them a test calls.
        Db::shared().execute(QStringLiteral("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', ?), ('扫码支付接口URL', ?), "
                                            "('接口允许HTTP', '1')"),
                             {m_service.url(), m_service.url()});
        // An invoice already recorded: the service issuing its number again cannot be booked.
        Db::shared().execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号) VALUES ('E09')"));
        // Code E09 with number 00000009 is the pair that the data row "issued, booking refused"
        // has the service return.
        Db::shared().execute(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 无需打印票据) VALUES ('E09', '00000009', 0)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // The message column is a part of the expected text, not the whole of it. Only the first row
    // books its two months; the other three must leave theirs open, so each of them finds two
    // months to tick again.
    void eInvoice_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("takenMeanwhile");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("booked");
        QTest::newRow("issued and booked") << successReply(QStringLiteral("E01"), QStringLiteral("00000001")) << false << 1
                                           << QStringLiteral("收款处理完成！") << true;
        QTest::newRow("service refuses") << QStringLiteral("<returnCode>9999</returnCode><returnMessage>不成功</returnMessage>") << false
                                         << 1 << QStringLiteral("电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具") << false;
        QTest::newRow("receivable taken meanwhile: nothing sent")
            << successReply(QStringLiteral("E02"), QStringLiteral("00000002")) << true << 0 << receivableTakenMessage() << false;
        QTest::newRow("issued, booking refused") << successReply(QStringLiteral("E09"), QStringLiteral("00000009")) << false << 1
                                                 << QStringLiteral("电子发票已开具（发票代码 E09，发票号码 00000009）") << false;
    }
    void eInvoice()
    {
        QFETCH(QString, reply);
        QFETCH(bool, takenMeanwhile);
        QFETCH(int, requests);
        QFETCH(QString, message);
        QFETCH(bool, booked);
        MessageRecorder rec;
        frm前台收款处理 w;
        tickTwoMonths(w);
        // The entry is looked up by its text, so the test does not depend on the order of the
        // payment methods.
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        desk::invoiceKind(w, 0)->setChecked(true);
        QVERIFY(w.eInvoiceChosen());
        desk::contact(w, 0)->setText(QStringLiteral("13900001234"));
        // The ids are copied now because a booked collection empties the receipt, and the checks
        // afterwards still need to know which rows it covered.
        const QList<qint64> ids = w.state().tickedIds();
        // The tables already hold rows, at least the E09 sheet, so the checks compare against
        // these counts instead of fixed totals.
        const int sheetsBefore = count(QStringLiteral("SELECT COUNT(*) FROM 票据"));
        const int linesBefore = count(QStringLiteral("SELECT COUNT(*) FROM 票据开票数据"));
        // The row is changed behind the screen's back, after it was ticked. The screen still shows
        // it as open, so only a fresh look at the database on confirming can notice.
        if (takenMeanwhile) Db::shared().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = 'X' WHERE ZJ_ID = ?"), {ids.last()});
        m_service.bodies.clear();
        m_service.reply = reply.toUtf8();
        bool confirmWaited = false;
        // The callback runs while the request is being answered and notes whether the confirm
        // button is disabled at that moment, which is what keeps a second click from starting a
        // second invoice.
        m_service.whileWaiting = [&] {
            confirmWaited = !ui::control<QPushButton>(desk::receipt(w), QStringLiteral("Command1"))->isEnabled();
        };

        // The whole exchange is over when this call returns, so the checks below read its outcome
        // directly without waiting.
        w.confirmClicked();
        // The callback refers to local variables of this test, while the service lives on; left in
        // place, a later request would reach them after they are gone.
        m_service.whileWaiting = {};
        QCOMPARE(m_service.bodies.size(), requests);
        // With no request the callback never ran and the flag is still false, so it says something
        // only when a request was expected.
        if (requests) QVERIFY(confirmWaited);
        // Every message shown is searched, since the expected one need not be the last.
        QVERIFY2(rec.texts().join(u'|').contains(message), qPrintable(rec.texts().join(u'|')));
        if (booked) {
            QCOMPARE(stillOpen(ids), 0);
            // Both months carry the code and number of the one invoice: two receivables, one
            // sheet, and one stored line, because the two months share a single receipt line.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = 'E01' AND 发票号码 = '00000001' "
                                          "AND ZJ_SKRQ IS NOT NULL")),
                     2);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'E01' AND 票据编号 = '00000001' "
                                          "AND PDFURL = 'http://fp.example.com/pdf' AND 手机号码 = '13900001234'")),
                     1);
            // The totals are compared as well as the E01 rows, so a sheet written under some other
            // code would also be caught.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 票据"), {}), sheetsBefore + 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'E01'")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 票据开票数据"), {}), linesBefore + 1);
            // Rows() counts the heading too; less one, it is the number of receipt lines.
            QCOMPARE(desk::receiptLines(w)->Rows() - 1, 0);
        } else {
            // Nothing written, and the receipt stays on screen for another try.
            QCOMPARE(stillOpen(ids), takenMeanwhile ? 1 : 2);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 票据"), {}), sheetsBefore);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 票据开票数据"), {}), linesBefore);
            QCOMPARE(desk::receiptLines(w)->Rows() - 1, 1);
        }
        // Frees the month again, so that the following tests find it among the open receivables.
        if (takenMeanwhile) Db::shared().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = NULL WHERE ZJ_ID = ?"), {ids.last()});
    }

    // The invoice is issued today: the sheet carries today's date whatever the date
    // boxes hold (the receivables the collection date), and the buyer's texts and
    // contacts as the service was sent them; the remark goes only onto the invoice.
    void eInvoiceSheetKeepsTodayAndTheTextsAsSent()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        tickTwoMonths(w);
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        desk::invoiceKind(w, 0)->setChecked(true);
        // Three days back makes the two dates tell apart: a sheet dated from the boxes, or a
        // receivable dated today, would fail the checks below.
        const QDate earlier = QDate::currentDate().addDays(-3);
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("DTPicker1"))->setText(earlier.toString(QStringLiteral("yyyy-MM-dd")));
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("DTPicker2"))->setText(earlier.toString(QStringLiteral("yyyy-MM-dd")));
        // The blanks at the start or end of these texts are deliberate: any trimming on the way to
        // the sheet would show in the comparisons.
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_1"))->setText(QStringLiteral(" 91440300 "));
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_2"))->setText(QStringLiteral("深圳 0755-1 "));
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_3"))->setText(QStringLiteral(" 招商银行 6225"));
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_4"))->setText(QStringLiteral("三月租金"));
        desk::contact(w, 0)->setText(QStringLiteral("13900001234 "));
        desk::contact(w, 1)->setText(QStringLiteral(" a@b.cn"));
        const QList<qint64> ids = w.state().tickedIds();
        m_service.bodies.clear();
        m_service.reply = successReply(QStringLiteral("E21"), QStringLiteral("00000021")).toUtf8();

        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("收款处理完成！"));
        QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT 开票日期, 收款日期, 税号, 地址, 账号, 备注, 手机号码, 邮箱地址 FROM 票据 "
                                                       "WHERE 入库单编号 = 'E21' AND 票据编号 = '00000021'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate::currentDate());
        QCOMPARE(q.value(1).toDate(), QDate::currentDate());
        QCOMPARE(q.value(2).toString(), QStringLiteral(" 91440300 "));
        QCOMPARE(q.value(3).toString(), QStringLiteral("深圳 0755-1 "));
        QCOMPARE(q.value(4).toString(), QStringLiteral(" 招商银行 6225"));
        // The remark typed into Text5_4 stays off the sheet; the last check finds it in the
        // request's BZ element instead.
        QVERIFY(q.value(5).isNull());
        QCOMPARE(q.value(6).toString(), QStringLiteral("13900001234 "));
        QCOMPARE(q.value(7).toString(), QStringLiteral(" a@b.cn"));
        for (qint64 id : ids)
            QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?"), {id}).toDate(), earlier);
        QVERIFY(QString::fromUtf8(m_service.bodies.value(0)).contains(QStringLiteral("<BZ>三月租金</BZ>")));
    }

    // The invoice carries every line of the receipt grid in its order, with the figures
    // the grid shows: the daily line of the ticked months, a hand line and a line left
    // blank (sent, with no item and no figures).
    void eInvoiceLinesAsTheGridShowsThem()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        w.resize(1024, 768);
        // The line's cells are filled through key presses to the cell editor, so the window has to
        // be on screen first.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        tickTwoMonths(w);
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        desk::invoiceKind(w, 0)->setChecked(true);
        desk::contact(w, 0)->setText(QStringLiteral("13900001234"));
        desk::receipt(w)->addOtherClicked();
        QTreeWidgetItem* item = nullptr;
        // The iterator visits every level of the tree, so the fee item is found wherever it is
        // nested. Its key X02 is stored as 02, as the check on the stored line shows.
        for (QTreeWidgetItemIterator it(desk::feeItemTree(w)); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == QStringLiteral("X02")) item = *it;
        QVERIFY(item);
        desk::linesEditor(w)->feeItemChosen(item);
        // Each Return moves the editor on to the next cell, so the order matters: summary, unit,
        // quantity, price. 2 at 50.5 makes 101 with tax.
        for (const char* text : {"押金 2026", "次", "2", "50.5"}) {
            desk::cellEditor(w)->setText(QString::fromUtf8(text));
            QTest::keyClick(desk::cellEditor(w), Qt::Key_Return);
        }
        desk::linesEditor(w)->lineButtonClicked(0);
        // The three lines are the ticked months, the hand line and the blank one.
        QCOMPARE(desk::receiptLines(w)->Rows() - 1, 3);
        m_service.bodies.clear();
        // A refusal comes first on purpose: it leaves the receipt on screen, so the request can be
        // examined and the same receipt confirmed again further down.
        m_service.reply = QByteArrayLiteral("<returnCode>9999</returnCode><returnMessage>不成功</returnMessage>");

        w.confirmClicked();
        QCOMPARE(m_service.bodies.size(), 1);
        const QString body = m_service.lastBody();
        // The search text stops before the tag's closing bracket because attributes follow the
        // name. The slice runs up to the closing tag without including it.
        const qsizetype from = body.indexOf(QStringLiteral("<COMMON_FPKJ_XMXXS"));
        const qsizetype to = body.indexOf(QStringLiteral("</COMMON_FPKJ_XMXXS>"));
        QVERIFY(from > 0 && to > from);
        // The ticked months' line as the grid shows it (which months are open depends on
        // the collections before): its figures without tax are the hidden columns'.
        const Grid* grid = desk::receiptLines(w);
        // Copied before the successful confirm, which empties the grid; the stored line is
        // compared with these copies afterwards.
        const QString months = grid->TextMatrix(1, ColSummary);
        const QString netAmount = grid->TextMatrix(1, ColNetAmount);
        QCOMPARE(grid->TextMatrix(1, ColQuantity), QStringLiteral("2"));
        QCOMPARE(grid->TextMatrix(1, ColRate), QStringLiteral("0.09"));
        // Quantity and rate were just checked and can be written out; price, amount and tax come
        // from the grid, since they depend on which months are ticked.
        const QString daily = QStringLiteral("<XMSL>2</XMSL><XMDJ>%1</XMDJ><XMJE>%2</XMJE><SL>0.09</SL><SE>%3</SE>")
                                  .arg(grid->TextMatrix(1, ColNetPrice), grid->TextMatrix(1, ColNetAmount), grid->TextMatrix(1, ColTax));
        // All five texts go in through one arg call, which fills the places in a single pass, so a
        // percent sign inside a text cannot be taken for another place.
        auto line = [](const char* goods, const char* name, const char* model, const char* unit, const char* figures) {
            return QStringLiteral("<COMMON_FPKJ_XMXX><FPHXZ>0</FPHXZ><SPBM>%1</SPBM><ZXBM></ZXBM><YHZCBS></YHZCBS><LSLBS></LSLBS>"
                                  "<ZZSTSGL></ZZSTSGL><XMMC>%2</XMMC><GGXH>%3</GGXH><DW>%4</DW>%5<BY1></BY1><BY2></BY2><BY3></BY3>"
                                  "<BY4></BY4><BY5></BY5><BY6></BY6></COMMON_FPKJ_XMXX>")
                .arg(QString::fromUtf8(goods), QString::fromUtf8(name), QString::fromUtf8(model), QString::fromUtf8(unit),
                     QString::fromUtf8(figures));
        };
        // The size attribute must equal the number of lines, blank one included, and the equals
        // signs of this tag arrive as %3D. For the hand line at 6%: 50.5 / 1.06 = 47.641509, 101 /
        // 1.06 = 95.28, and the tax is 101 - 95.28 = 5.72. The blank line sends zeros with the
        // same number of decimals.
        const QString expected = QStringLiteral("<COMMON_FPKJ_XMXXS class%3D'COMMON_FPKJ_XMXX' size%3D'3'>") +
                                 line("30405", "租金", months.toUtf8().constData(), "", daily.toUtf8().constData()) +
                                 line("30405", "物业管理费", "押金 2026", "次",
                                      "<XMSL>2</XMSL><XMDJ>47.641509</XMDJ><XMJE>95.28</XMJE><SL>0.06</SL><SE>5.72</SE>") +
                                 line("", "", "", "", "<XMSL>0</XMSL><XMDJ>0.000000</XMDJ><XMJE>0.00</XMJE><SL>0.00</SL><SE>0.00</SE>");
        QCOMPARE(body.mid(from, to - from), expected);

        // Issued on the next try: the lines with an item are stored, the hand line as
        // not daily, each with its figures without tax.
        m_service.reply = successReply(QStringLiteral("E31"), QStringLiteral("00000031")).toUtf8();
        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("收款处理完成！"));
        // Sorting by 非日常 puts the daily line (0) before the hand line (1), so the rows can be read
        // in a fixed order.
        QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 不含税单价, 不含税金额, "
                                                       "收费项目代号, 非日常 FROM 票据开票数据 WHERE 入库单编号 = 'E31' ORDER BY 非日常"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("租金"));
        QCOMPARE(q.value(1).toString(), months);
        // The months' line has no unit: it was sent as an empty DW element but is stored as null.
        QVERIFY(q.value(2).isNull());
        QCOMPARE(Decimal::fromVariant(q.value(3)), Decimal(2));
        QCOMPARE(Decimal::fromVariant(q.value(9)).toString(2), netAmount);
        QCOMPARE(q.value(11).toInt(), 0);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("物业管理费"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("押金 2026"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("次"));
        // Each pair is a column of the query and its expected figure. They are compared as
        // decimals, so the way the database writes a number does not matter.
        for (const auto& [col, text] : {std::pair{3, "2"}, std::pair{4, "50.5"}, std::pair{5, "101"}, std::pair{6, "0.06"},
                                        std::pair{7, "5.72"}, std::pair{8, "47.641509"}, std::pair{9, "95.28"}})
            QCOMPARE(Decimal::fromVariant(q.value(col)), *Decimal::parse(QString::fromLatin1(text)));
        QCOMPARE(q.value(10).toString(), QStringLiteral("02"));
        QCOMPARE(q.value(11).toInt(), 1);
        // No third row: the blank line went to the service but is not stored.
        QVERIFY(!q.next());
    }

    // The payer stays chosen after a collection, and so do the buyer's texts: the
    // payer's next receipt carries them, on the e-invoice road and without printing.
    void buyerTextsStayForThePayersNextReceipt_data()
    {
        QTest::addColumn<bool>("eInvoice");
        QTest::newRow("e-invoice") << true;
        QTest::newRow("without printing") << false;
    }
    void buyerTextsStayForThePayersNextReceipt()
    {
        QFETCH(bool, eInvoice);
        MessageRecorder rec;
        frm前台收款处理 w;
        tickTwoMonths(w);
        ReceiptPanel* p = desk::receipt(w);
        QLineEdit* texts[5];
        // The fields are looked up once and read again after the collection, so a change in their
        // content shows up as a difference from the first snapshot.
        for (int i = 0; i < 5; ++i) texts[i] = ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_%1").arg(i));
        // Name and tax number were filled in by choosing the payer; the account and the remark are
        // typed here, so both kinds of text are put to the test.
        QCOMPARE(texts[0]->text(), QStringLiteral("星河餐饮管理有限公司"));
        QCOMPARE(texts[1]->text(), QStringLiteral("91330100MA2B1234X1"));
        texts[3]->setText(QStringLiteral("招商银行 6225"));
        texts[4]->setText(QStringLiteral("租金"));
        QStringList shown;
        for (int i = 0; i < 5; ++i) shown << texts[i]->text();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        if (eInvoice) {
            desk::invoiceKind(w, 0)->setChecked(true);
            desk::contact(w, 0)->setText(QStringLiteral("13900001234"));
        }
        // Raised before each use, so the two invoices get numbers 00000041 and 00000042 under the
        // same code; a repeated pair could not be booked.
        int issued = 40;
        auto collect = [&] {
            if (eInvoice) {
                m_service.reply = successReply(QStringLiteral("E41"), QStringLiteral("000000%1").arg(++issued)).toUtf8();
            } else {
                // setChecked sends no clicked signal, so the handler is called by hand. This road
                // needs a sheet from a book, chosen anew for each collection.
                ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
                p->noPrintClicked();
                ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
                desk::choices(w)->chooseBook();
            }
            w.confirmClicked();
            // The two roads end with different messages; seeing the right one also shows that the
            // intended road was taken.
            QCOMPARE(rec.last(), eInvoice ? QStringLiteral("收款处理完成！") : QStringLiteral("收款记录处理完成！"));
        };
        collect();
        QStringList after;
        for (int i = 0; i < 5; ++i) after << texts[i]->text();
        QCOMPARE(after, shown);

        // The payer's next month, collected without choosing the payer again.
        desk::receivables(w)->rowClicked(1, 1);
        QCOMPARE(w.state().tickedIds().size(), 1);
        const qint64 id = w.state().tickedIds().first();
        m_service.bodies.clear();
        collect();
        // The sheet is reached from the receivable, by number and code together, because a number
        // alone may occur under several codes. So this reads the sheet of the second collection,
        // not of the first.
        QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT 付款人, 税号, 账号 FROM 票据 p JOIN WYZJ z ON z.发票号码 = p.票据编号 "
                                                       "AND z.票据入库单编号 = p.入库单编号 WHERE z.ZJ_ID = ?"),
                                        {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), shown.at(0));
        QCOMPARE(q.value(1).toString(), shown.at(1));
        QCOMPARE(q.value(2).toString(), shown.at(3));
        if (eInvoice) {
            QVERIFY(m_service.lastBody().contains(QStringLiteral("<GMF_MC>星河餐饮管理有限公司</GMF_MC>")));
            QVERIFY(m_service.lastBody().contains(QStringLiteral("<GMF_NSRSBH>91330100MA2B1234X1</GMF_NSRSBH>")));
        }
    }

    // A scan payment pays exactly its receipt; its order number is stamped on the rows
    // the collection books and nowhere else, and it is used up by that collection.
    void scanPaymentStampsTheCollectedRowsOnly()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        tickTwoMonths(w);
        const QList<qint64> ids = w.state().tickedIds();
        // The total is taken from the receipt itself and returned as the paid amount, so payment
        // and receipt agree whatever the two months cost.
        const QString total = desk::lineTotal(w, 1)->text();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("微信")));
        // With 微信 chosen, confirming stays disabled until a payment has come in.
        QVERIFY(!ui::control<QPushButton>(desk::receipt(w), QStringLiteral("Command1"))->isEnabled());
        m_service.reply = QStringLiteral("{\"code\":100,\"content\":{\"jyddh\":\"JY-DESK\",\"shddh\":\"SH-1\",\"jysj\":\"2026-03-04 "
                                         "10:11:12\",\"ssje\":\"%1\",\"openid\":\"oX1\"}}")
                              .arg(total)
                              .toUtf8();
        w.scanPayClicked();
        desk::scanPayPanel(w)->send(QStringLiteral("134567890123"));
        QVERIFY(w.pendingScanPayment());
        // The accepted payment is held by the screen and opens the confirm button; the database
        // knows nothing of it yet.
        QVERIFY(ui::control<QPushButton>(desk::receipt(w), QStringLiteral("Command1"))->isEnabled());
        // The order number is not written before the collection.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 交易订单号 = 'JY-DESK'")), 0);

        ReceiptPanel* p = desk::receipt(w);
        ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
        p->noPrintClicked();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
        desk::choices(w)->chooseBook();
        QVERIFY(!desk::choices(w)->chosenSheet().isEmpty());

        // A third month ticked: the receipt no longer equals the payment.
        desk::receivables(w)->rowClicked(3, 1);
        w.confirmClicked();
        QVERIFY2(rec.last().contains(QStringLiteral("不相等")), qPrintable(rec.last()));
        QCOMPARE(stillOpen(w.state().tickedIds()), 3);
        desk::receivables(w)->rowClicked(3, 1);
        QCOMPARE(w.state().tickedIds(), ids);

        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("收款记录处理完成！"));
        QCOMPARE(stillOpen(ids), 0);
        // The count runs over the whole table and the loop over the two ids; together they show
        // that these rows and no others carry the order number.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 交易订单号 = 'JY-DESK'")), 2);
        for (qint64 id : ids)
            QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?"), {id}).toString(),
                     QStringLiteral("JY-DESK"));
        // A payment that stayed pending could be set against another receipt, so the collection
        // has to use it up.
        QVERIFY(!w.pendingScanPayment());
    }
};

// The macro supplies main with the application object the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestDeskConfirm)
#include "tst_deskconfirm.moc"
