// The unit-price screen on the demo: office 32's time-of-use master of the month with
// its saved bill, the price worked out and saved again, and the listing's refusals.
#include <QtTest/QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/frm电费单价测算.h"
#include "support/demosession.h"
#include "support/testdb.h"

class TestUnitPriceScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }

    void listingRefusals()
    {
        MessageRecorder rec;
        frm电费单价测算 w;
        QVERIFY(!w.Frame1->isEnabled());
        QVERIFY(!w.comOK->isEnabled());
        QCOMPARE(w.txtJB3->text(), S("0"));
        w.Command1_Click();
        QCOMPARE(rec.last(), S("请选择小区信息!"));
        w.Combo1->setCurrentIndex(w.Combo1->indexOfCode(S("32")));
        w.Text1->clear();
        w.Command1_Click();
        QCOMPARE(rec.last(), S("未输入总表安装年月!"));
        w.Text1->setText(S("2026-1"));
        w.Command1_Click();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        w.Text1->setText(S("  "));
        w.Command1_Click();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        // Typed figures beyond what a figure holds are shown, not thrown out of the box.
        w.txtFS1->setText(S("9000000000000"));
        w.txtFS2->setText(S("100"));
        QCOMPARE(w.txtFS3->text(), S("900000000000000"));
    }

    void demoBillPricedAndSaved()
    {
        MessageRecorder rec;
        frm电费单价测算 w;
        w.Combo1->setCurrentIndex(w.Combo1->indexOfCode(S("32")));
        w.Command1_Click();
        QCOMPARE(w.MSFlexGrid1->Rows(), 2);
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, frm电费单价测算::MeterText), S("DB32-Z01 [使用中]"));
        QVERIFY(w.Frame1->isEnabled());
        QCOMPARE(w.labShow->text(), S("不计契约电费测算"));
        QVERIFY(w.txtJB1->isReadOnly());
        QCOMPARE(w.txtFS3->text(), S("375"));
        QCOMPARE(w.Text2->text(), S("875"));
        QCOMPARE(w.labCS->text(), S("1.02"));
        // Typing a quantity writes the amount unrounded, and the sum follows.
        w.txtFS1->setText(S("1234.5"));
        w.txtFS2->setText(S("0.6123"));
        QCOMPARE(w.txtFS3->text(), S("755.88435"));
        QCOMPARE(w.Text2->text(), S("1255.88435"));
        // The decimals box opens empty and must be filled.
        w.comSum_Click();
        QCOMPARE(rec.last(), S("必须填写保留几位小数!"));
        w.txtXS->setText(S("3"));
        w.comSum_Click();
        QCOMPARE(w.labCS->text(), S("0.708"));
        w.comOK_Click();
        QCOMPARE(rec.last(), S("保存成功!"));
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, frm电费单价测算::Price), S("0.708"));
        QCOMPARE(Decimal::fromVariant(Db::shared().scalar(S("SELECT 测算单价 FROM 分时电表信息 WHERE 总表编号 = 'DB32-Z01' AND 年月 = ?"),
                                                           {monthKeyOf(QDate::currentDate())})),
                 Decimal::fromText(S("0.708")));
        w.labCS->clear();
        w.comOK_Click();
        QCOMPARE(rec.last(), S("单价未测算!"));
    }
};

QTEST_MAIN(TestUnitPriceScreen)
#include "tst_unitpricescreen.moc"
