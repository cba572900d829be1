// The print control window: the formats of the user's department for the caller's
// screen (one chosen at once, several left to the user), three pairs of conditions
// printed as one job of three documents without a blank last sheet, and a failing
// stored statement that discards the job with a message.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "common/db.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "notices/frm打印控制.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// Stored in 窗体名称 of the format rows and set as the window's tag. The two must agree for
// loadFormats to find the rows.
const char* const kPcScreen = "frm催缴通知单打印";

// Stores one format with a head field and a list field and returns the format's ID. The head
// statement is fixed; the caller supplies the list statement, which is not run here, so a broken
// one can be stored and fails at printing.
qint64 pcAddFormat(const QString& name, const QString& listSql)
{
    Db& db = Db::shared();
    const qint64 id = db.insert(S("INSERT INTO 自定义打印格式 (格式名称, 使用部门, 窗体名称, Sql, LSql, PaperHeight, PaperWidth, 头部, 列表, 底部) "
                                  "VALUES (?, ?, ?, ?, ?, 297, 210, 60, 8, 30)"),
                                {name, S("0101 商业管理部"), S(kPcScreen), S("SELECT 合同编号 FROM pc_欠费"), listSql},
                                QStringLiteral("ID"));
    // The bound values after the ID are category, name, T, font and content. L is 10, W 80 and the
    // size '10' for both items.
    const QString insertItem = S("INSERT INTO 自定义打印格式详细 (格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, "
                                 "行间距, FormatString, 对齐, 内容) VALUES (?, ?, ?, ?, 10, 80, 0, ?, '10', 0, 0, 0, 0, 0, 1, '', 0, ?)");
    // The content has to name a column of the format's statement: 合同编号 comes from the head
    // statement, 月份 in the next item from the list statement.
    db.exec(insertItem, {id, S("字段"), S("合同"), 10, S("宋体"), S("合同编号")});
    db.exec(insertItem, {id, S("列表字段"), S("月份"), 1, S("宋体"), S("月份")});
    return id;
}

} // namespace

// The tests share one database and run in the order they are declared. threePairsOneJob needs
// exactly one stored format, so it must stay ahead of severalFormatsWaitForAChoice, which adds a
// second.
class tst_printcontrol : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        // Number and name joined by a blank spell the 使用部门 text that pcAddFormat stores, "0101
        // 商业管理部". Change both places together.
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        Session::current().CurrentDeptName = S("商业管理部");
        Db::shared().exec(S("CREATE TABLE pc_欠费 (合同编号 VARCHAR(20), 月份 VARCHAR(6))"));
        // HT2 has two months and the others one, so a page that received the wrong pair's rows
        // shows up in the texts.
        Db::shared().exec(S("INSERT INTO pc_欠费 VALUES ('HT1', '202405'), ('HT2', '202405'), ('HT2', '202406'), ('HT3', '202407')"));
        pcAddFormat(S("催缴明细"), S("SELECT 月份 FROM pc_欠费"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void threePairsOneJob()
    {
        RecordingSurface rec;
        // Declared after the surface and before the window, so the window goes first and the
        // surface outlives both.
        SharedPrinterScope scope(rec);
        frm打印控制 w;
        w.setTag(S(kPcScreen));
        QList<notices::reportprinter::Condition> heads, lists;
        for (const char* c : {"HT1", "HT2", "HT3"}) {
            heads << notices::reportprinter::Condition{S("合同编号 = ?"), {S(c)}};
            // The lists are paired by position with the heads. The ORDER BY travels inside the
            // condition and fixes 202405 before 202406 on the second page.
            lists << notices::reportprinter::Condition{S("合同编号 = ? ORDER BY 月份"), {S(c)}};
        }
        w.setConditions(heads, lists);
        w.loadFormats();
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo1"))->count(), 1);
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo1"))->currentIndex(), 0);
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        QVERIFY(w.printAll());
        QCOMPARE(rec.documentsEnded(), 1);
        // Three pairs give three pages, so neither a page break after the last pair nor a split of
        // HT2's two rows has added a fourth.
        QCOMPARE(rec.pageCount(), 3);
        QCOMPARE(rec.textStrings(1), (QStringList{S("HT1"), S("202405")}));
        QCOMPARE(rec.textStrings(2), (QStringList{S("HT2"), S("202405"), S("202406")}));
        QCOMPARE(rec.textStrings(3), (QStringList{S("HT3"), S("202407")}));
    }

    void severalFormatsWaitForAChoice()
    {
        // The column does not exist, but the statement is merely stored here; it fails when
        // printAll runs it.
        pcAddFormat(S("催缴错误"), S("SELECT 无此列 FROM pc_欠费"));
        RecordingSurface rec;
        SharedPrinterScope scope(rec);
        MessageRecorder messages;
        frm打印控制 w;
        w.setTag(S(kPcScreen));
        w.setConditions({notices::reportprinter::Condition{S("合同编号 = ?"), {S("HT1")}}}, {notices::reportprinter::Condition{}});
        w.loadFormats();
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo1"))->count(), 2);
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo1"))->currentIndex(), -1);
        QVERIFY(!ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        const int bad = ui::control<QComboBox>(&w, S("Combo1"))->findText(S("催缴错误"));
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(bad);
        // A program's setCurrentIndex does not emit the combo box's activated signal, so the test
        // calls formatChosen itself to stand for the user's choice.
        w.formatChosen(bad);
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        QVERIFY(!w.printAll());
        // The head statement of this format is good and the list statement fails, yet no document
        // may be ended.
        QCOMPARE(rec.documentsEnded(), 0);
        QVERIFY(messages.last().contains(S("催缴错误")));
    }

    // Clicks on "打印方向" switch the outer height between 2295 twips and the screen's
    // height less 2000 twips, starting with 2295 from the height the window opens at.
    void orientationLabelSwitchesTheHeight()
    {
        RecordingSurface rec;
        SharedPrinterScope scope(rec);
        frm打印控制 w;
        w.setTag(S(kPcScreen));
        w.show();
        // The window frame counts in frameGeometry once the window is on screen, so the heights
        // are not read before that.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // If the window opened at 153, the first expected height would hold without any switch.
        QVERIFY(w.frameGeometry().height() != 153);
        // At 15 twips a pixel, 2295 twips are 153 pixels and 2000 twips are 133, so a screen 1080
        // high gives 947.
        const int tall = w.screen()->geometry().height() - 133;
        const QList<int> expected{153, tall, 153};
        for (int outer : expected) {
            QTest::mouseClick(ui::control<QLabel>(&w, S("Label1(2)")), Qt::LeftButton);
            // Lets the resize reach the window before its height is read.
            QCoreApplication::processEvents();
            QCOMPARE(w.frameGeometry().height(), outer);
            QCOMPARE(ui::control<QListWidget>(&w, S("List1"))->isVisible(), outer == tall);
        }
        // The other labels do nothing.
        QTest::mouseClick(ui::control<QLabel>(&w, S("Label1(0)")), Qt::LeftButton);
        QTest::mouseClick(ui::control<QLabel>(&w, S("Label1(1)")), Qt::LeftButton);
        QCOMPARE(w.frameGeometry().height(), 153);
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(tst_printcontrol)
#include "tst_printcontrol.moc"
