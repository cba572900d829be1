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
        QVERIFY(!w.m_billFrame->isEnabled());
        QVERIFY(!w.m_saveButton->isEnabled());
        QCOMPARE(w.m_basicAmount->text(), S("0"));
        w.listClicked();
        QCOMPARE(rec.last(), S("请选择小区信息!"));
        w.m_officeBox->setCurrentIndex(w.m_officeBox->indexOfCode(S("32")));
        w.m_monthBox->clear();
        w.listClicked();
        QCOMPARE(rec.last(), S("未输入总表安装年月!"));
        w.m_monthBox->setText(S("2026-1"));
        w.listClicked();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        w.m_monthBox->setText(S("  "));
        w.listClicked();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        // Typed figures beyond what a figure holds are shown, not thrown out of the box.
        w.m_peakKwh->setText(S("9000000000000"));
        w.m_peakPrice->setText(S("100"));
        QCOMPARE(w.m_peakAmount->text(), S("900000000000000"));
    }

    void demoBillPricedAndSaved()
    {
        MessageRecorder rec;
        frm电费单价测算 w;
        w.m_officeBox->setCurrentIndex(w.m_officeBox->indexOfCode(S("32")));
        w.listClicked();
        QCOMPARE(w.m_meterGrid->Rows(), 2);
        QCOMPARE(w.m_meterGrid->TextMatrix(1, frm电费单价测算::MeterText), S("DB32-Z01 [使用中]"));
        QVERIFY(w.m_billFrame->isEnabled());
        QCOMPARE(w.m_priceMode->text(), S("不计契约电费测算"));
        QVERIFY(w.m_basicKwh->isReadOnly());
        QCOMPARE(w.m_peakAmount->text(), S("375"));
        QCOMPARE(w.m_touAmount->text(), S("875"));
        QCOMPARE(w.m_unitPrice->text(), S("1.02"));
        // Typing a quantity writes the amount unrounded, and the sum follows.
        w.m_peakKwh->setText(S("1234.5"));
        w.m_peakPrice->setText(S("0.6123"));
        QCOMPARE(w.m_peakAmount->text(), S("755.88435"));
        QCOMPARE(w.m_touAmount->text(), S("1255.88435"));
        // The decimals box opens empty and must be filled.
        w.computeClicked();
        QCOMPARE(rec.last(), S("必须填写保留几位小数!"));
        w.m_decimals->setText(S("3"));
        w.computeClicked();
        QCOMPARE(w.m_unitPrice->text(), S("0.708"));
        w.saveClicked();
        QCOMPARE(rec.last(), S("保存成功!"));
        QCOMPARE(w.m_meterGrid->TextMatrix(1, frm电费单价测算::Price), S("0.708"));
        QCOMPARE(Decimal::fromVariant(Db::shared().scalar(S("SELECT 测算单价 FROM 分时电表信息 WHERE 总表编号 = 'DB32-Z01' AND 年月 = ?"),
                                                           {monthKeyOf(QDate::currentDate())})),
                 Decimal::fromText(S("0.708")));
        w.m_unitPrice->clear();
        w.saveClicked();
        QCOMPARE(rec.last(), S("单价未测算!"));
    }

    // A month typed after the listing, refused as no month or another one, keeps the
    // listed meters on screen; the save then stores nothing under the listed month.
    void savesOnlyTheMonthTheBoxShows()
    {
        MessageRecorder rec;
        frm电费单价测算 w;
        w.m_officeBox->setCurrentIndex(w.m_officeBox->indexOfCode(S("32")));
        w.m_monthBox->setText(monthKeyOf(QDate::currentDate().addMonths(-1)));
        w.listClicked();
        const QString month = w.m_monthBox->text();
        QCOMPARE(w.m_meterGrid->Rows(), 2);
        const auto price = [&] {
            return Db::shared().scalar(S("SELECT 测算单价 FROM 分时电表信息 WHERE 总表编号 = 'DB32-Z01' AND 年月 = ?"), {month});
        };
        const QVariant before = price();
        QVERIFY(!before.isNull());
        w.m_unitPrice->setText(S("0.77"));
        const QString noMonth = month.left(4) + S("13");
        w.m_monthBox->setText(noMonth);
        w.listClicked();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        QCOMPARE(w.m_meterGrid->Rows(), 2);
        const QString other = monthKeyOf(QDate::currentDate().addMonths(-2));
        for (const auto& [shown, refusal] : {std::pair{noMonth, S("日期输入格式错误,请重新输入! 格式[yyyymm]")},
                                             std::pair{other, S("列表中是%1的数据，与年月%2不符，请先重新列出该月数据。").arg(month, other)}}) {
            w.m_monthBox->setText(shown);
            rec.clear();
            w.saveClicked();
            QCOMPARE(rec.texts(), QStringList{refusal});
            QCOMPARE(Decimal::fromVariant(price()), Decimal::fromVariant(before));
            QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = ?"), {shown}).toInt(), 0);
        }
        w.m_monthBox->setText(month);
        w.saveClicked();
        QCOMPARE(rec.last(), S("保存成功!"));
        QCOMPARE(Decimal::fromVariant(price()), Decimal::fromText(S("0.77")));
    }
};

QTEST_MAIN(TestUnitPriceScreen)
#include "tst_unitpricescreen.moc"
