#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QLineEdit>
#include <QTableWidget>

#include "common/db.h"
#include "common/messages.h"
#include "common/session.h"
#include "receipts/frm自定义票据格式设置.h"
#include "receipts/layoutpage.h"
#include "receipts/receiptlayout.h"
#include "support/testdb.h"

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
int count(const char* table, qint64 layoutId)
{
    return Db::shared().scalar(S("SELECT COUNT(*) FROM %1 WHERE 格式ID = ?").arg(S(table)), {layoutId}).toInt();
}
} // namespace

class TestLayoutDesigner : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_demoId = 0;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        m_demoId = receipt::findLayout(Db::shared(), QStringLiteral("0101"), S("商业收款收据"))->id;
    }
    void cleanupTestCase() { m_db.reset(); }

    void newLayoutIsSavedBesideTheOneShown()
    {
        MessageRecorder rec;
        const int lines = count("票据自定义格式线", m_demoId), fields = count("票据自定义格式内容", m_demoId);
        frm自定义票据格式设置 w;
        w.刷新();
        QCOMPARE(w.layoutModel().id, m_demoId);
        QCOMPARE(w.layoutModel().lines.size(), lines);
        w.新增格式();
        QVERIFY(w.newLayoutMode());
        QVERIFY(w.layoutModel().lines.isEmpty() && w.layoutModel().fields.isEmpty());
        w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setEditText(S("押金收据"));
        w.findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(QStringLiteral("YJ"));
        w.添加内容();
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid3"));
        grid->item(0, 0)->setText(S("付款人"));
        grid->item(0, 1)->setText(QStringLiteral("-12.5"));
        w.画线();
        QVERIFY(w.保存格式());
        const std::optional<ReceiptLayout> saved = receipt::findLayout(Db::shared(), QStringLiteral("0101"), S("押金收据"));
        QVERIFY(saved);
        QCOMPARE(saved->code, QStringLiteral("YJ"));
        QCOMPARE(saved->height, 290.0);
        QCOMPARE(saved->fields.size(), 1);
        QCOMPARE(saved->fields[0].name, S("付款人"));
        QCOMPARE(saved->fields[0].l, -12.5);
        QCOMPARE(saved->lines.size(), 1);
        // The layout shown before is as it was.
        QCOMPARE(count("票据自定义格式线", m_demoId), lines);
        QCOMPARE(count("票据自定义格式内容", m_demoId), fields);
        QVERIFY(!w.newLayoutMode());
        QCOMPARE(w.layoutModel().id, saved->id);
        QVERIFY(rec.messages.isEmpty());
    }

    // A second save of a stored layout updates the elements it keeps under their ids,
    // inserts the new ones and deletes the ones taken off; the paper is saved alone.
    void resavingUpdatesKeptElementsAndDropsRemovedOnes()
    {
        Db& db = Db::shared();
        ReceiptLayout l;
        l.dept = QStringLiteral("0101");
        l.name = S("改版收据");
        l.code = QStringLiteral("GB");
        l.lines = {LayoutLine{0, 1, 2, 3, 4, 1}, LayoutLine{0, 5, 6, 7, 8, 2}};
        l.texts = {LayoutText{0, S("收据"), 10, 20, S("宋体"), 12, true}};
        l.fields = {LayoutField{0, S("付款人"), 1, 2, 30, 1, QString(), 9, false},
                    LayoutField{0, S("项目"), 3, 4, 40, 2, QString(), 9, false}};
        receipt::saveLayout(db, l);
        const qint64 keptLine = l.lines[0].id, keptText = l.texts[0].id, keptField = l.fields[1].id;

        l.lines[0].x2 = 70;
        l.lines.removeLast();
        l.texts[0].text = S("收款收据");
        l.texts[0].bold = false;
        l.fields[1].row = 3;
        l.fields.removeFirst();
        l.fields << LayoutField{0, S("地址"), 9, 9, 50, 1, S("黑体"), 10.5, true};
        receipt::saveLayout(db, l);

        const std::optional<ReceiptLayout> back = receipt::loadLayout(db, l.id);
        QVERIFY(back);
        QCOMPARE(back->lines.size(), 1);
        QCOMPARE(back->lines[0].id, keptLine);
        QCOMPARE(back->lines[0].x1, 1.0);
        QCOMPARE(back->lines[0].x2, 70.0);
        QCOMPARE(back->lines[0].y2, 4.0);
        QCOMPARE(back->texts.size(), 1);
        QCOMPARE(back->texts[0].id, keptText);
        QCOMPARE(back->texts[0].text, S("收款收据"));
        QCOMPARE(back->texts[0].size, 12.0);
        QVERIFY(!back->texts[0].bold);
        QCOMPARE(back->fields.size(), 2);
        QCOMPARE(back->fields[0].id, keptField);
        QCOMPARE(back->fields[0].name, S("项目"));
        QCOMPARE(back->fields[0].row, 3);
        QCOMPARE(back->fields[1].name, S("地址"));
        QCOMPARE(back->fields[1].font, S("黑体"));
        QCOMPARE(back->fields[1].size, 10.5);
        QVERIFY(back->fields[1].bold);
        QCOMPARE(count("票据自定义格式线", l.id), 1);
        QCOMPARE(count("票据自定义格式内容", l.id), 2);

        ReceiptLayout paper = *back;
        paper.height = 140;
        paper.width = 100;
        paper.code = QStringLiteral("GC");
        paper.lines.clear();
        receipt::savePaper(db, paper);
        const std::optional<ReceiptLayout> after = receipt::loadLayout(db, l.id);
        QVERIFY(after);
        QCOMPARE(after->height, 140.0);
        QCOMPARE(after->width, 100.0);
        QCOMPARE(after->code, QStringLiteral("GC"));
        QCOMPARE(after->name, S("改版收据"));
        QCOMPARE(after->lines.size(), 1);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("managed");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << ""
                                 << "X" << false << "" << S("请输入自定义票据格式名称");
        QTest::newRow("managed without copies") << "A"
                                                << "X" << true << "0" << S("必须输入票据入库时的每本票据的票据份数");
        QTest::newRow("no code") << "A"
                                 << "" << false << "" << S("请输入A的票据类别编号");
        QTest::newRow("taken name") << S("商业收款收据") << "X" << false << "" << S("商业收款收据已经存在，请输入新的格式名称");
    }
    void saveRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(bool, managed);
        QFETCH(QString, copies);
        QFETCH(QString, message);
        MessageRecorder rec;
        const int before = Db::shared().scalar(S("SELECT COUNT(*) FROM 票据自定义格式")).toInt();
        frm自定义票据格式设置 w;
        w.新增格式();
        w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setEditText(name);
        w.findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(code);
        w.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(managed);
        w.findChild<QLineEdit*>(QStringLiteral("Text10"))->setText(copies);
        w.添加内容();
        QVERIFY(!w.保存格式());
        QCOMPARE(rec.last(), message);
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 票据自定义格式")).toInt(), before);
    }

    void deletingIsUndoneByLeavingWithoutSaving()
    {
        MessageRecorder rec;
        const int texts = count("票据自定义格式文字", m_demoId);
        frm自定义票据格式设置 w;
        w.刷新();
        w.findChild<QTabWidget*>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
        w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid2"))->setCurrentCell(0, 0);
        rec.answers << MsgAnswer::Yes;
        w.删除选中();
        QCOMPARE(w.layoutModel().texts.size(), texts - 1);
        QCOMPARE(count("票据自定义格式文字", m_demoId), texts);
        w.刷新();
        QCOMPARE(w.layoutModel().texts.size(), texts);
    }

    void numberCellsRefuseWhatIsNoNumber()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        w.刷新();
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
        const double x1 = w.layoutModel().lines[0].x1;
        grid->item(0, 0)->setText(QStringLiteral("-"));
        QCOMPARE(rec.last(), S("X1必须是数字"));
        QCOMPARE(w.layoutModel().lines[0].x1, x1);
        QCOMPARE(grid->item(0, 0)->text(), QString::number(x1, 'g', 7));
        grid->item(0, 4)->setText(QStringLiteral("0"));
        QCOMPARE(rec.last(), S("线宽必须是1到99的整数"));
    }

    void draggingMovesAFieldWithThePointer()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        w.刷新();
        LayoutPage* page = w.page();
        const LayoutField before = w.layoutModel().fields[0];
        const QRectF r = page->elementRect(LayoutPage::Field, 0);
        const QPoint from = r.center().toPoint();
        const double k = page->pixelsPerMm();
        const QPoint to = from + QPoint(qRound(10 * k), qRound(5 * k));
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), page->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        QTest::mouseRelease(page, Qt::LeftButton, {}, to);
        const LayoutField after = w.layoutModel().fields[0];
        QVERIFY(qAbs(after.l - before.l - 10) < 0.5);
        QVERIFY(qAbs(after.t - before.t - 5) < 0.5);
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid3"));
        QCOMPARE(grid->item(0, 1)->text(), QString::number(after.l, 'g', 7));
    }
};

QTEST_MAIN(TestLayoutDesigner)
#include "tst_layoutdesigner.moc"
