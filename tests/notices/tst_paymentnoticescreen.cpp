// The second payment notice screen (付费通知单打印) on the demo database: its notice
// list and position texts, the item sums, detail lines and bar code it draws, its
// print run over a range, and the generation road from the due contracts. Five
// notices of one contract lie in a month of their own. Screenshots go to the temp folder.
#include <QtTest/QtTest>
#include <QTabBar>
#include <optional>
#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/settings.h"
#include "notices/barcode.h"
#include "notices/frmPrint收款通知打印.h"
#include "notices/layoutfile.h"
#include "notices/noticecontent.h"
#include "notices/noticepreview.h"
#include "notices/noticetypes.h"
#include "notices/notices_module.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
const QString kMonth = QStringLiteral("209901");
const QString kType = QString::fromUtf8("商铺租金通知单");

void choose(QComboBox* box, const QString& startsWith)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(startsWith)) {
            box->setCurrentIndex(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no entry %1").arg(startsWith)));
}

int boxes(const RecordingSurface& s, int page)
{
    int n = 0;
    for (const PrintOp& op : s.ops())
        if (op.page == page && op.kind == PrintOp::Box && op.filled) ++n;
    return n;
}

// The width of the first bar drawn (the bar code's first bar), in twips.
double firstBarWidth(const RecordingSurface& s)
{
    for (const PrintOp& op : s.ops())
        if (op.kind == PrintOp::Box && op.filled) return op.p2.x() - op.p1.x();
    return 0;
}

// The demo layout with the second screen's elements: the rent's own sum and the
// detail lines' amounts.
QList<NoticeLayoutRecord> layout()
{
    QList<NoticeLayoutRecord> out = demoNoticeLayout();
    NoticeLayoutRecord sum;
    sum.name = S("合计金额_租金");
    sum.type = notices::noticefile::Total;
    sum.flag = -1;
    sum.x = 150;
    sum.y = 110;
    sum.fontName = S("宋体");
    sum.fontSize = 10.5;
    sum.tag = S("01 租金");
    out << sum;
    NoticeLayoutRecord detail = sum;
    detail.name = S("明细本月应收");
    detail.type = notices::noticefile::DetailField;
    detail.x = 100;
    detail.y = 115;
    detail.tag = S("T");
    out << detail;
    return out;
}
} // namespace

class TestPaymentNoticeScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_building = 0;
    QString m_contract;
    QList<qint64> m_ids;

    void open(frmPrint收款通知打印& w)
    {
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(kMonth);
        const int at = ui::control<QComboBox>(&w, S("Combo3"))->findData(m_building);
        QVERIFY(at >= 0);
        ui::control<QComboBox>(&w, S("Combo3"))->setCurrentIndex(at);
        w.Combo3_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, 5);
    }

    void shoot(QWidget& w, const char* name)
    {
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            QCoreApplication::processEvents();
            w.grab().save(
                QDir::temp().filePath(QStringLiteral("paynotice_%1_%2x%3.png").arg(S(name)).arg(size.width()).arg(size.height())));
        }
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("admin");
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        notices::noticefile::writePaper(AppSettings::dataFolder(), kType, {S("210"), S("148")});
        notices::noticefile::writeElements(AppSettings::dataFolder(), kType, layout());
        Db& db = Db::shared();
        QSqlQuery q = db.exec(S("SELECT c.合同编号, r.L_ID FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID "
                                "JOIN 室表 r ON r.S_ID = u.单元ID JOIN 楼域范围设置 b ON b.L_ID = r.L_ID AND b.工号 = 'admin' "
                                "WHERE c.区域代号 = '32' ORDER BY c.合同编号"));
        QVERIFY(q.next());
        m_contract = q.value(0).toString();
        m_building = q.value(1).toLongLong();
        // Notice 1: rent 30.00 and 20.00, fee 02 5.00; notices 2 to 5: rent i x 100.
        for (int i = 1; i <= 5; ++i) {
            const qint64 id =
                db.insert(S("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 大写, 生成日期, 格式) VALUES (?, ?, ?, ?, ?, ?)"),
                          {m_contract, kMonth, QVariant::fromValue(Decimal(i == 1 ? 55 : i * 100)), S("壹佰圆整"),
                           dateParam(QDate(2099, 1, 2)), kType},
                          S("ID"));
            auto receivable = [&](const char* item, int amount) {
                db.execute(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID) VALUES (?, ?, ?, ?, ?)"),
                           {m_contract, S(item), kMonth, QVariant::fromValue(Decimal(amount)), id});
            };
            if (i == 1) {
                receivable("01", 30);
                receivable("01", 20);
                receivable("02", 5);
            } else {
                receivable("01", i * 100);
            }
            m_ids << id;
        }
    }
    void cleanupTestCase() { m_db.reset(); }

    void itemSums_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sum");
        QTest::newRow("two rent receivables") << "01"
                                              << "50.00";
        QTest::newRow("the fee, trailing blanks ignored") << "02  "
                                                          << "5.00";
        QTest::newRow("an item not on the notice") << "03"
                                                   << "0.00";
    }
    void itemSums()
    {
        QFETCH(QString, code);
        QFETCH(QString, sum);
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        open(w);
        QCOMPARE(w.SumHj(code).toString(2), sum);
        QCOMPARE(notices::noticeTotal(Db::shared(), m_ids[0]), S("55.00"));
    }

    // The first notice on the page: the rent's own sum, the total, the detail lines of
    // the type's detail items (rent only), the bar code of the notice's ID; the list
    // names its shop and the position text counts in brackets.
    void previewDrawsSumsDetailLinesAndBarCode()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        w.show();
        QCOMPARE(w.windowTitle(), S("付费通知单打印"));
        QVERIFY(!ui::control<QPushButton>(&w, S("Command7"))->isVisible());
        open(w);
        QCOMPARE(w.detailItemCodes(), QStringList{S("01")});
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(0, 1), S("商铺"));
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel1"))->text(), S("共有【5】张单据，当前是第【1】张！"));
        const RecordingSurface* page = ui::control<NoticePreview>(&w, S("picPrint"))->page();
        QVERIFY(page);
        QVERIFY(page->findText(S("50.00"))); // the rent's one figure
        QVERIFY(page->findText(S(" 50 ")));  // its sum element, a plain number
        QVERIFY(page->findText(S("55.00")));
        QVERIFY(page->findText(S("30.00")));
        QVERIFY(page->findText(S("20.00")));
        QVERIFY(!page->findText(S("5.00")));
        QCOMPARE(boxes(*page, 1), int(notices::barcode::framed(QString::number(m_ids[0])).size()) * 4);
        shoot(w, "preview");
        w.Command6_Click(3);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel1"))->text(), S("共有【5】张单据，当前是第【5】张！"));
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("500.00")));
        QVERIFY(rec.texts().isEmpty());
    }

    // The loaders trap their own failures and name them: an office list that cannot be
    // read is told and the notice types still load; a type whose items cannot be read
    // is told as the type choice's failure.
    void loadersNameTheirFailures()
    {
        Db& db = Db::shared();
        MessageRecorder rec;
        db.execute(S("ALTER TABLE 设置管理处 RENAME TO 设置管理处_hidden"));
        std::optional<frmPrint收款通知打印> w;
        w.emplace();
        db.execute(S("ALTER TABLE 设置管理处_hidden RENAME TO 设置管理处"));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.last().startsWith(S("加载商场信息出错！\n\n错误代码：")), qPrintable(rec.last()));
        QVERIFY(rec.last().contains(S(" 错误描述：")));
        QCOMPARE(rec.messages.last().title, Messages::systemTitle());
        QCOMPARE(ui::control<QComboBox>(&*w, S("Combo2"))->count(), 0);
        QVERIFY(ui::control<QComboBox>(&*w, S("Combo1"))->findText(kType) >= 0);

        w.reset();
        w.emplace();
        rec.clear();
        db.execute(S("ALTER TABLE 通知单类型对应收费项目 RENAME TO 通知单类型对应收费项目_hidden"));
        choose(ui::control<QComboBox>(&*w, S("Combo1")), kType);
        w->Combo1_Click();
        db.execute(S("ALTER TABLE 通知单类型对应收费项目_hidden RENAME TO 通知单类型对应收费项目"));
        QVERIFY2(rec.last().startsWith(S("选择通知书格式出错！\n\n错误代码：")), qPrintable(rec.last()));
        QCOMPARE(ui::control<QListWidget>(&*w, S("List2"))->count(), 0);
    }

    // Notices 3 to 5: three pages each with its own notice and bar code; a cancelled
    // dialog prints nothing.
    void printRange()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        open(w);
        RecordingSurface printer;
        w.printNotices(printer, 3, 5);
        QCOMPARE(printer.pageCount(), 3);
        for (int p = 1; p <= 3; ++p) {
            QVERIFY(printer.findText(QStringLiteral("%1.00").arg((p + 2) * 100), p));
            QCOMPARE(boxes(printer, p), int(notices::barcode::framed(QString::number(m_ids[p + 1])).size()) * 4);
        }
        const QString pdf = QDir::temp().filePath(QStringLiteral("paynotice_3_5.pdf"));
        QFile::remove(pdf);
        w.printDialog = [&](QPrinter& p, int, int& from, int& to) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            from = 3;
            to = 5;
            return true;
        };
        w.Command3_Click();
        QVERIFY(QFileInfo(pdf).size() > 0);
        QTemporaryDir dir;
        const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
        w.printDialog = [&](QPrinter& p, int, int&, int&) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(cancelled);
            return false;
        };
        w.Command3_Click();
        QVERIFY(!QFile::exists(cancelled));
        QVERIFY(rec.texts().isEmpty());
    }

    // The road of the month from the menu: office, month and type, the due contracts
    // listed, all ticked with "全选", generated; deleting a notice frees its
    // receivables, which the next generation gathers again.
    void generationRoad()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        w.show();
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        ui::control<QCheckBox>(&w, S("Check2"))->setChecked(false);
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        Db& db = Db::shared();
        const QString month = ui::control<QLineEdit>(&w, S("Text5_0"))->text();
        auto notices = [&] {
            return db.scalar(S("SELECT COUNT(*) FROM 收费通知单信息 WHERE 单据年月 = ? AND 格式 = ?"), {month, kType}).toInt();
        };
        const int made = notices();
        QVERIFY(made > 0);
        // Delete one notice through the list: its receivables are open again.
        for (int i = 0; i < ui::control<QComboBox>(&w, S("Combo3"))->count() && ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() < 2; ++i) {
            ui::control<QComboBox>(&w, S("Combo3"))->setCurrentIndex(i);
            w.Combo3_Click();
        }
        QVERIFY(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() > 1);
        const qint64 id = ui::control<Grid>(&w, S("MSFlexGrid1"))->RowData(1).toLongLong();
        QVERIFY(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ?"), {id}).toInt() > 0);
        // Its contract is due a notice this month of every item the notice carries.
        const QString contract = db.scalar(S("SELECT 合同编号 FROM 收费通知单信息 WHERE ID = ?"), {id}).toString();
        QSqlQuery items = db.exec(S("SELECT DISTINCT ZJ_LX FROM WYZJ WHERE 收费通知ID = ?"), {id});
        while (items.next())
            db.execute(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
                       {contract, items.value(0), dateParam(QDate(2000, 1, 1)), dateParam(QDate(2099, 12, 31))});
        rec.answers << MsgAnswer::Yes;
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRow(1);
        w.Command16_Click();
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ?"), {id}).toInt(), 0);
        QCOMPARE(notices(), made - 1);
        // The due contracts listed, all ticked with "全选", generated again.
        w.Command4_Click();
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        QVERIFY(ui::control<QPushButton>(&w, S("Command10"))->isEnabled());
        ui::control<QCheckBox>(&w, S("Check3"))->setChecked(true);
        emit ui::control<QCheckBox>(&w, S("Check3"))->clicked(true);
        int ticked = 0;
        for (QTreeWidgetItemIterator it(ui::control<QTreeWidget>(&w, S("TreeView1"))); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) ++ticked;
        QVERIFY(ticked > 0);
        rec.clear();
        w.Command2_Click();
        QCOMPARE(notices(), made);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ?"), {id}).toInt(), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = ? AND 单据年月 = ? AND 格式 = ?"), {contract, month, kType})
                     .toInt(),
                 1);
        // The other ticked contracts had nothing left to put on a notice: they are named.
        if (ticked > 1) QVERIFY(rec.last().startsWith(S("以下合同没有未收且未出通知单的应收帐")));
        ui::control<QTabBar>(&w, S("TabStrip1"))->setCurrentIndex(1);
        shoot(w, "list");
    }

    // Ticking an entry sets the entries from its first child to its last child in
    // the order they were added: a building its two headings and the contracts in
    // force between them, not the ended contracts after the last heading.
    void tickRanges_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("building") << "L1" << QStringList{"L1", "L1 LX", "H1@1", "H2@1", "Z1 ZZ"};
        QTest::newRow("heading in force") << "L1 LX" << QStringList{"L1 LX", "H1@1", "H2@1"};
        QTest::newRow("ended heading") << "Z1 ZZ" << QStringList{"Z1 ZZ", "H3@1"};
        QTest::newRow("contract") << "H2@1" << QStringList{"H2@1"};
    }
    void tickRanges()
    {
        QFETCH(QString, ticked);
        QFETCH(QStringList, expected);
        frmPrint收款通知打印 w;
        QHash<QString, QTreeWidgetItem*> byKey;
        auto add = [&](QTreeWidgetItem* parent, const char* key) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ui::control<QTreeWidget>(&w, S("TreeView1")));
            item->setData(0, Qt::UserRole, S(key));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            byKey.insert(S(key), item);
            return item;
        };
        auto* building = add(nullptr, "L1");
        auto* inForce = add(building, "L1 LX");
        add(inForce, "H1@1");
        add(inForce, "H2@1");
        auto* ended = add(building, "Z1 ZZ");
        add(ended, "H3@1");
        byKey.value(ticked)->setCheckState(0, Qt::Checked);
        QStringList on;
        for (QTreeWidgetItemIterator it(ui::control<QTreeWidget>(&w, S("TreeView1"))); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) on << (*it)->data(0, Qt::UserRole).toString();
        QCOMPARE(on, expected);
        // "全选" ticks the contracts only; unticking it unticks everything.
        ui::control<QCheckBox>(&w, S("Check3"))->setChecked(true);
        emit ui::control<QCheckBox>(&w, S("Check3"))->clicked(true);
        for (const QString& k : {S("H1@1"), S("H2@1"), S("H3@1")}) QCOMPARE(byKey.value(k)->checkState(0), Qt::Checked);
        ui::control<QCheckBox>(&w, S("Check3"))->setChecked(false);
        emit ui::control<QCheckBox>(&w, S("Check3"))->clicked(false);
        for (QTreeWidgetItem* item : byKey) QCOMPARE(item->checkState(0), Qt::Unchecked);
    }

    // One figure per fee item code: amounts summed, codes in order; none: one blank line.
    void itemPrintRows()
    {
        auto line = [](const char* code, int amount, const char* note) {
            notices::noticeprint::Detail d;
            d.ItemCode = S(code);
            d.Amount = Decimal(amount);
            d.FeeNote = S(note);
            return d;
        };
        const QList<notices::noticeprint::Detail> rows = notices::itemPrintRows({line("01", 30, "a"), line("01", 20, "b"), line("02", 5, "c")});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].Amount.toString(2), S("50.00"));
        QCOMPARE(rows[0].FeeNote, S("b")); // the item's last receivable
        QCOMPARE(rows[1].Amount.toString(2), S("5.00"));
        const QList<notices::noticeprint::Detail> none = notices::itemPrintRows({});
        QCOMPARE(none.size(), 1);
        QVERIFY(none[0].ItemCode.isEmpty() && none[0].Amount.isZero());
    }

    // The types of the user's department, each once; an ended setting counts as well.
    void typesOfTheDepartment()
    {
        Db& db = Db::shared();
        const qint64 ended = notices::noticetypes::add(db, S("已停用通知单"), false);
        db.execute(S("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 终止日期) VALUES (?, '0101', ?)"),
                   {ended, dateParam(QDate(2020, 1, 1))});
        const qint64 demo = notices::noticetypes::byName(db, kType)->id;
        db.execute(S("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 终止日期) VALUES (?, '0101', ?)"),
                   {demo, dateParam(QDate(2020, 1, 1))});
        const qint64 other = notices::noticetypes::add(db, S("别部门通知单"), false);
        db.execute(S("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号) VALUES (?, '0999')"), {other});
        frmPrint收款通知打印 w;
        QStringList types;
        for (int i = 0; i < ui::control<QComboBox>(&w, S("Combo1"))->count(); ++i) types << ui::control<QComboBox>(&w, S("Combo1"))->itemText(i);
        QCOMPARE(types.count(kType), 1);
        QCOMPARE(types.count(S("已停用通知单")), 1);
        QVERIFY(!types.contains(S("别部门通知单")));
    }

    // The layout text comes back exactly as edited; a text the reader cannot read is
    // refused with its line, and the file keeps what it held.
    void layoutTextEditor()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        w.show();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        w.Command11_Click();
        QVERIFY(ui::control<NoticeLayoutText>(&w, S("PicTxt"))->isVisible());
        const QString before = ui::control<QPlainTextEdit>(&w, S("Text4"))->toPlainText();
        const QString edited = before + S("\"备注\",4,-1,20,120,0,0,\"宋体\",9,\"请核对：，。、“”‘’〜\"\n");
        ui::control<QPlainTextEdit>(&w, S("Text4"))->setPlainText(edited);
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(0);
        QVERIFY(rec.texts().isEmpty());
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(1);
        w.Command11_Click();
        QCOMPARE(ui::control<QPlainTextEdit>(&w, S("Text4"))->toPlainText(), edited);
        ui::control<QPlainTextEdit>(&w, S("Text4"))->setPlainText(edited + S("坏行,4\n"));
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(0);
        QVERIFY(rec.last().contains(QStringLiteral("第%1行").arg(edited.count(QLatin1Char('\n')) + 1)));
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(1);
        w.Command11_Click();
        QCOMPARE(ui::control<QPlainTextEdit>(&w, S("Text4"))->toPlainText(), edited);
        // The file as it was for the other tests.
        notices::noticefile::writeElements(AppSettings::dataFolder(), kType, layout());
    }

    // Parking: the garage's notices listed with their amounts as stored, one deleted,
    // the holders listed again, all ticked and merged by holder into notices again.
    void parkingRoad()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        w.show();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        ui::control<QRadioButton>(&w, S("Option1_1"))->setChecked(true);
        w.Option1_Click();
        QCOMPARE(ui::control<QPushButton>(&w, S("Command4"))->text(), S("车主筛选"));
        QVERIFY(ui::control<QComboBox>(&w, S("Combo4"))->count() > 0);
        ui::control<QComboBox>(&w, S("Combo4"))->setCurrentIndex(0);
        w.Combo4_Click();
        const int listed = ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1;
        QVERIFY(listed > 0);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(0, 1), S("车主"));
        const qint64 id = ui::control<Grid>(&w, S("MSFlexGrid1"))->RowData(1).toLongLong();
        const QString stored =
            Decimal::fromVariant(Db::shared().scalar(S("SELECT 本月应收 FROM 收费通知单信息 WHERE ID = ?"), {id})).toPlainString();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(1, 2), stored);
        rec.answers << MsgAnswer::Yes;
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRow(1);
        w.Command16_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, listed - 1);
        w.Command4_Click();
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        ui::control<PayerSelection>(&w, S("payerSelection"))->Command5_Click();
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        w.Command2_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, listed);
        int holders = 0;
        for (QTreeWidgetItemIterator it(ui::control<QTreeWidget>(&w, S("TreeView2"))); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('W'))) ++holders;
        QCOMPARE(holders, 0);
        shoot(w, "parking");
    }

    // At the opening: no picture button to hide the left column, nothing to generate,
    // print, check or delete; a mode chosen before the office asks for it and still
    // switches.
    void openingAndModeWithoutOffice()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        w.show();
        QVERIFY(ui::control<QPushButton>(&w, S("Command28"))->isHidden() && ui::control<QPushButton>(&w, S("Command29"))->isHidden());
        QVERIFY(ui::control<QPushButton>(&w, S("Command29"))->isEnabled() && !ui::control<QPushButton>(&w, S("Command28"))->isEnabled());
        for (QPushButton* b : {ui::control<QPushButton>(&w, S("Command2")), ui::control<QPushButton>(&w, S("Command3")), ui::control<QPushButton>(&w, S("Command10")), ui::control<QPushButton>(&w, S("Command16"))}) QVERIFY(!b->isEnabled());
        QVERIFY(ui::control<QCheckBox>(&w, S("Check2"))->isChecked() && ui::control<QRadioButton>(&w, S("Option1_0"))->isChecked());
        ui::control<QRadioButton>(&w, S("Option1_1"))->setChecked(true);
        w.Option1_Click();
        QCOMPARE(rec.texts(), QStringList{S("请选择商场！")});
        QCOMPARE(rec.messages.last().title, Messages::systemTitle());
        QCOMPARE(ui::control<QPushButton>(&w, S("Command4"))->text(), S("车主筛选"));
        QCOMPARE(ui::control<QTabBar>(&w, S("TabStrip1"))->tabText(1), S("车主选择"));
    }

    // The contract list's own messages name the type and the month in brackets; an
    // empty tree leaves generation open (only one building with its two headings closes it).
    void contractListMessages()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(S("190001"));
        w.Command4_Click();
        QCOMPARE(rec.last(), S("应收年月【190001】没有要打印的客户！"));
        QCOMPARE(ui::control<QTreeWidget>(&w, S("TreeView1"))->topLevelItemCount(), 0);
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        ui::control<PayerSelection>(&w, S("payerSelection"))->setItems({});
        w.Command4_Click();
        QCOMPARE(rec.last(), S("【") + kType + S("】格式没有设置对应的收费项目！"));
        QCOMPARE(rec.messages.last().title, Messages::systemTitle());
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
    }

    // Generating over an empty contract tree makes nothing and lists the notices again,
    // the progress words in the second panel.
    void emptyTreeGenerationListsAgain()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        open(w);
        const int before = Db::shared().scalar(S("SELECT COUNT(*) FROM 收费通知单信息")).toInt();
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRows(1);
        w.Command2_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, 5);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel2"))->text(), S("就绪"));
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 收费通知单信息")).toInt(), before);
        QVERIFY(rec.texts().isEmpty());
    }

    // A check that fails is told and brings no panel up.
    void failedCheckBringsNothingUp()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        w.show();
        open(w);
        Db& db = Db::shared();
        db.execute(S("ALTER TABLE 合同收费标准设置 RENAME TO 合同收费标准设置_hidden"));
        w.Command10_Click();
        db.execute(S("ALTER TABLE 合同收费标准设置_hidden RENAME TO 合同收费标准设置"));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(!ui::control<MissingPeriodPanel>(&w, S("Picture4"))->isVisible());
        rec.clear();
        w.Command10_Click();
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(ui::control<MissingPeriodPanel>(&w, S("Picture4"))->isVisible());
    }

    // What the listing and the generation refuse before they read anything.
    void checksBeforeListing_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("office");
        QTest::addColumn<bool>("generate");
        QTest::addColumn<QString>("message");
        QTest::newRow("month 13") << "202413" << true << false << S("应收年月不正确！");
        QTest::newRow("five characters") << "20241" << true << false << S("应收年月不正确！");
        QTest::newRow("month 00") << "202400" << true << false << S("应收年月不正确！");
        QTest::newRow("a dash for a digit") << "2024-1" << true << false << S("应收年月不正确！");
        QTest::newRow("nothing") << "" << true << false << S("应收年月不正确！");
        QTest::newRow("no office") << "202402" << false << false << S("请选择商场！");
        QTest::newRow("no type") << "202402" << true << false << S("请选择通知单格式！");
        QTest::newRow("generating month 13") << "202413" << true << true << S("年月非法！");
        QTest::newRow("generating without office") << "202402" << false << true << S("请确定区域！");
    }
    void checksBeforeListing()
    {
        QFETCH(QString, month);
        QFETCH(bool, office);
        QFETCH(bool, generate);
        QFETCH(QString, message);
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(month);
        if (office) {
            choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
            w.Combo2_Click();
        }
        const int before = Db::shared().scalar(S("SELECT COUNT(*) FROM 收费通知单信息")).toInt();
        generate ? w.Command2_Click() : w.Command4_Click();
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(!ui::control<QPushButton>(&w, S("Command10"))->isEnabled());
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 收费通知单信息")).toInt(), before);
    }

    // The contract filter lists on a connection opened afresh (a temporary table of
    // the old one is gone) and names the type or the month in brackets.
    void contractFilterOnAFreshConnection()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(S("210006"));
        ui::control<QCheckBox>(&w, S("Check2"))->setChecked(true);
        ui::control<QComboBox>(&w, S("Combo1"))->addItem(S("无项目通知"), 0);
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        Db& db = Db::shared();
        db.execute(S("CREATE TEMPORARY TABLE probe_connection (a INTEGER)"));
        w.Command4_Click();
        QCOMPARE(rec.texts(), QStringList{S("【无项目通知】格式没有设置对应的收费项目！")});
        QCOMPARE(rec.messages.last().title, Messages::systemTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::Information);
        bool gone = false;
        try {
            db.scalar(S("SELECT COUNT(*) FROM probe_connection"));
        } catch (const DbError&) {
            gone = true;
        }
        QVERIFY(gone);
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        w.Command4_Click();
        QCOMPARE(rec.last(), S("应收年月【210006】没有要打印的客户！"));
        QCOMPARE(rec.messages.last().title, Messages::systemTitle());
        QCOMPARE(ui::control<QTreeWidget>(&w, S("TreeView1"))->topLevelItemCount(), 0);
    }

    // A type without its element file: nothing of the type chosen before stays.
    void typeWithoutLayout()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        QVERIFY(!w.detailItemCodes().isEmpty());
        ui::control<QComboBox>(&w, S("Combo1"))->addItem(S("无格式通知"), 0);
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        w.Combo1_Click();
        QCOMPARE(rec.last(), S("未找到【无格式通知Print.ini】，请先去设置这个格式！\n你不能打印付款通知单！"));
        QVERIFY(!ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
        QCOMPARE(ui::control<QListWidget>(&w, S("List1"))->count() + ui::control<QListWidget>(&w, S("List2"))->count(), 0);
        QVERIFY(w.detailItemCodes().isEmpty());
        QVERIFY(w.drawing.layout().isEmpty());
        // Its layout text cannot be opened: a plain box, and the pane stays hidden.
        w.Command11_Click();
        QCOMPARE(rec.last(), S("未找到无格式通知Print.INI,请设置这个格式\n你无法修改格式文件"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(!ui::control<NoticeLayoutText>(&w, S("PicTxt"))->isVisible());
    }

    // A type by display name prints as detail lines every fee item of its detail
    // names (a shared name brings both codes); its lines come by display name, the
    // name's items only when codes are given.
    void detailItemsByDisplayName()
    {
        Db& db = Db::shared();
        for (const char* code : {"D91", "D92", "D93"})
            db.execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES (?, ?, ?)"),
                       {S(code), S("项") + S(code), S(code) == S("D93") ? S("B组") : S("A组")});
        const QString type = S("按名称通知单");
        notices::noticetypes::add(db, type, true);
        notices::noticetypes::saveItem(db, type, 0, S("A组"), true);
        notices::noticetypes::saveItem(db, type, 0, S("B组"), false);
        QCOMPARE(notices::detailItemCodes(db, type, true), (QStringList{S("D91"), S("D92")}));
        QCOMPARE(notices::detailItemCodes(db, type, false), QStringList{});
        const qint64 id =
            db.insert(S("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 格式) VALUES (?, ?, ?)"), {m_contract, kMonth, type}, S("ID"));
        for (const char* code : {"D93", "D92", "D91"})
            db.execute(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID, 备注, 费用说明) VALUES (?, ?, ?, 1, ?, 'Y', 'X')"),
                       {m_contract, S(code), kMonth, id});
        QStringList order;
        for (const notices::noticeprint::DetailLine& l : notices::noticeDetailLines(db, id, true, {})) order << l.ItemCode;
        QCOMPARE(order, (QStringList{S("D92"), S("D91"), S("D93")})); // A组 before B组, stored order within
        order.clear();
        for (const notices::noticeprint::DetailLine& l : notices::noticeDetailLines(db, id, true, notices::detailItemCodes(db, type, true)))
            order << l.ItemCode;
        QCOMPARE(order, (QStringList{S("D92"), S("D91")}));
        const notices::noticeprint::DetailLine first = notices::noticeDetailLines(db, id, false, {S("D91")}).value(0);
        QCOMPARE(first.ItemName, S("项D91"));
        QCOMPARE(first.Remark + first.FeeNote, S("YX"));
    }

    // The page keeps its scale through a grid click and a print run, and a paging
    // button brings it back to paper size; the position stands in the first status
    // panel and the scale in the third; the delete button waits for a row to be chosen,
    // and a print run leaves the position text and the delete button alone.
    void pageScaleAndPanels()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        w.show();
        open(w);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel3"))->text(), S("100%"));
        QVERIFY(!ui::control<QPushButton>(&w, S("Command16"))->isEnabled());
        const double full = firstBarWidth(*ui::control<NoticePreview>(&w, S("picPrint"))->page());
        QVERIFY(full > 0);
        w.picPrint_Click();
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel3"))->text(), S("50%"));
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRow(3);
        w.MSFlexGrid1_Click();
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel3"))->text(), S("50%"));
        QCOMPARE(firstBarWidth(*ui::control<NoticePreview>(&w, S("picPrint"))->page()), full / 2);
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("300.00")));
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel1"))->text(), S("共有【5】张单据，当前是第【3】张！"));
        QVERIFY(ui::control<QPushButton>(&w, S("Command16"))->isEnabled());
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->ColSel(), ui::control<Grid>(&w, S("MSFlexGrid1"))->Cols() - 1);
        RecordingSurface printer;
        w.printNotices(printer, 1, 2);
        QCOMPARE(printer.pageCount(), 2);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Row(), 2);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel1"))->text(), S("共有【5】张单据，当前是第【3】张！"));
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel3"))->text(), S("50%"));
        QCOMPARE(firstBarWidth(*ui::control<NoticePreview>(&w, S("picPrint"))->page()), full / 2); // the range's first notice at the page's scale
        w.Command6_Click(3);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel3"))->text(), S("100%"));
        QCOMPARE(firstBarWidth(*ui::control<NoticePreview>(&w, S("picPrint"))->page()), full);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel1"))->text(), S("共有【5】张单据，当前是第【5】张！"));
        // A new type choice returns the page to paper size.
        w.picPrint_Click();
        w.Combo1_Click();
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel3"))->text(), S("100%"));
        QVERIFY(rec.texts().isEmpty());
    }

    // Without a building chosen every lease notice of the office, month and type is
    // listed whose contract has a location; the lease columns grow to what they show.
    void listWithoutBuilding()
    {
        Db& db = Db::shared();
        const QString name = db.scalar(S("SELECT 对方单位 FROM 合同信息 WHERE 合同编号 = ?"), {m_contract}).toString();
        const QString longName = S("一个名字很长很长很长很长很长很长很长很长很长很长很长的租户");
        db.execute(S("UPDATE 合同信息 SET 对方单位 = ? WHERE 合同编号 = ?"), {longName, m_contract});
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(kMonth);
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo3"))->currentIndex(), -1);
        w.Combo3_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, 5);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(1, 2), longName);
        const QFontMetrics fm(ui::control<Grid>(&w, S("MSFlexGrid1"))->font());
        QVERIFY(ui::control<Grid>(&w, S("MSFlexGrid1"))->ColWidth(2) >= fm.horizontalAdvance(longName) * Grid::kTwipsPerPixel + 90);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->ColWidth(5), 0);
        const QVariant location = db.scalar(S("SELECT 座落 FROM 合同信息 WHERE 合同编号 = ?"), {m_contract});
        db.execute(S("UPDATE 合同信息 SET 座落 = NULL WHERE 合同编号 = ?"), {m_contract});
        w.Combo3_Click();
        db.execute(S("UPDATE 合同信息 SET 座落 = ?, 对方单位 = ? WHERE 合同编号 = ?"), {location, name, m_contract});
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), 1);
        QVERIFY(rec.texts().isEmpty());
    }

    // A notice whose print data cannot be read: its number and description in a plain
    // box under the program's title, and nothing drawn for it.
    void failedLoadIsToldAndDrawsNothing()
    {
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        open(w);
        Db& db = Db::shared();
        db.execute(S("ALTER TABLE WYZJ RENAME TO WYZJ_hidden"));
        w.Command6_Click(2);
        db.execute(S("ALTER TABLE WYZJ_hidden RENAME TO WYZJ"));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.last().contains(QLatin1Char('|')) && rec.last().contains(S("WYZJ"), Qt::CaseInsensitive), qPrintable(rec.last()));
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(!ui::control<NoticePreview>(&w, S("picPrint"))->page());
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel1"))->text(), S("共有【5】张单据，当前是第【2】张！"));
    }

    // The explanation of a fee item's figure on this screen: 费用说明, then one blank and
    // 备注 when the receivable has one; the first screen's reading keeps 费用说明 alone.
    void explanationCarriesTheRemark_data()
    {
        QTest::addColumn<QVariant>("remark");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("no remark") << QVariant() << S("X");
        QTest::newRow("a remark") << QVariant(S("Y")) << S("X Y");
        QTest::newRow("an empty remark") << QVariant(QStringLiteral("")) << S("X ");
    }
    void explanationCarriesTheRemark()
    {
        QFETCH(QVariant, remark);
        QFETCH(QString, explanation);
        Db& db = Db::shared();
        const qint64 id =
            db.insert(S("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 格式) VALUES (?, ?, ?)"), {m_contract, kMonth, S("其它")}, S("ID"));
        db.execute(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID, 费用说明, 备注) VALUES (?, '01', ?, 1, ?, 'X', ?)"),
                   {m_contract, kMonth, id, remark});
        QCOMPARE(notices::itemPrintRows(notices::noticeDetails(db, id, true)).value(0).FeeNote, explanation);
        QCOMPARE(notices::noticeDetails(db, id).value(0).FeeNote, S("X"));
        const notices::NoticeContents run = notices::NoticeContents::load(db, {id}, false, true);
        notices::noticeprint::Notice n;
        QVERIFY(run.fill(id, n));
        QCOMPARE(n.details.value(0).FeeNote, explanation);
    }

    // A type without its paper file: told, the file written with 100 by 100 and used;
    // the next choice of the type tells nothing.
    void missingPaperFile()
    {
        const QString type = S("无纸张通知单");
        const QString folder = AppSettings::dataFolder();
        notices::noticefile::writeElements(folder, type, layout());
        QFile::remove(notices::noticefile::findFile(folder, notices::noticefile::paperFileName(type)));
        MessageRecorder rec;
        frmPrint收款通知打印 w;
        ui::control<QComboBox>(&w, S("Combo1"))->addItem(type, 0);
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        w.Combo1_Click();
        QCOMPARE(rec.texts(), QStringList{S("收费通知单纸张尺寸未设置！\n将采用默认的100mm×100mm尺寸纸张！")});
        QCOMPARE(rec.messages.last().title, Messages::systemTitle());
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->paperWidth(), 100.0);
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->paperHeight(), 100.0);
        QVERIFY(ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
        rec.clear();
        w.Combo1_Click();
        QVERIFY(rec.texts().isEmpty());
    }
};

QTEST_MAIN(TestPaymentNoticeScreen)
#include "tst_paymentnoticescreen.moc"
