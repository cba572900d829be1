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
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// The screen's controls, found by their names.
CodedCombo* officeBox(const frm电费单价测算& w) { return ui::control<CodedCombo>(&w, S("Combo1")); }
QLineEdit* monthBox(const frm电费单价测算& w) { return ui::control<QLineEdit>(&w, S("Text1")); }
Grid* meterGrid(const frm电费单价测算& w) { return ui::control<Grid>(&w, S("MSFlexGrid1")); }
// labCS is an editable line edit, which lets the tests type a price into it or empty it directly.
QLineEdit* unitPrice(const frm电费单价测算& w) { return ui::control<QLineEdit>(&w, S("labCS")); }

} // namespace

// The tests share one demo database, and what one saves stays for the next.
// demoBillPricedAndSaved() changes the bill of the current month, so
// savesOnlyTheMonthTheBoxShows() works on the month before.
class TestUnitPriceScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }

    // The checks are met in their order: the office first, then an empty month, then the month's
    // form. Until a listing succeeds, the bill's frame and the OK button stay disabled.
    void listingRefusals()
    {
        MessageRecorder rec;
        frm电费单价测算 w;
        QVERIFY(!ui::control<QGroupBox>(&w, S("Frame1"))->isEnabled());
        QVERIFY(!ui::control<QPushButton>(&w, S("comOK"))->isEnabled());
        QCOMPARE(ui::control<QLineEdit>(&w, S("txtJB3"))->text(), S("0"));
        w.listClicked();
        QCOMPARE(rec.last(), S("请选择小区信息!"));
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        monthBox(w)->clear();
        w.listClicked();
        QCOMPARE(rec.last(), S("未输入总表安装年月!"));
        // This text has six characters, like a valid month, so its length alone must not let it
        // through.
        monthBox(w)->setText(S("2026-1"));
        w.listClicked();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        // Blanks do not count as an empty box: they get the message about the form, not the one
        // about a missing month.
        monthBox(w)->setText(S("  "));
        w.listClicked();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        // Typed figures beyond what a figure holds are shown, not thrown out of the box.
        ui::control<QLineEdit>(&w, S("txtFS1"))->setText(S("9000000000000"));
        ui::control<QLineEdit>(&w, S("txtFS2"))->setText(S("100"));
        QCOMPARE(ui::control<QLineEdit>(&w, S("txtFS3"))->text(), S("900000000000000"));
    }

    void demoBillPricedAndSaved()
    {
        MessageRecorder rec;
        frm电费单价测算 w;
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        // The month box is left as the screen opens it, on the current month; the query after the
        // save looks for the row under that month.
        w.listClicked();
        // Row 0 holds the headings, so two rows mean a single meter, found in row 1.
        QCOMPARE(meterGrid(w)->Rows(), 2);
        QCOMPARE(meterGrid(w)->TextMatrix(1, frm电费单价测算::MeterText), S("DB32-Z01 [使用中]"));
        QVERIFY(ui::control<QGroupBox>(&w, S("Frame1"))->isEnabled());
        QCOMPARE(ui::control<QLabel>(&w, S("labShow"))->text(), S("不计契约电费测算"));
        QVERIFY(ui::control<QLineEdit>(&w, S("txtJB1"))->isReadOnly());
        QCOMPARE(ui::control<QLineEdit>(&w, S("txtFS3"))->text(), S("375"));
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2"))->text(), S("875"));
        QCOMPARE(unitPrice(w)->text(), S("1.02"));
        // Typing a quantity writes the amount unrounded, and the sum follows.
        ui::control<QLineEdit>(&w, S("txtFS1"))->setText(S("1234.5"));
        ui::control<QLineEdit>(&w, S("txtFS2"))->setText(S("0.6123"));
        QCOMPARE(ui::control<QLineEdit>(&w, S("txtFS3"))->text(), S("755.88435"));
        // Only the peak amount changed. The other periods keep 875 − 375 = 500, and 755.88435 +
        // 500 = 1255.88435.
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2"))->text(), S("1255.88435"));
        // The decimals box opens empty and must be filled.
        w.computeClicked();
        QCOMPARE(rec.last(), S("必须填写保留几位小数!"));
        ui::control<QLineEdit>(&w, S("txtXS"))->setText(S("3"));
        w.computeClicked();
        QCOMPARE(unitPrice(w)->text(), S("0.708"));
        w.saveClicked();
        QCOMPARE(rec.last(), S("保存成功!"));
        // The save also writes the new price into the listed row, without another listing.
        QCOMPARE(meterGrid(w)->TextMatrix(1, frm电费单价测算::Price), S("0.708"));
        QCOMPARE(Decimal::fromVariant(Db::shared().scalar(S("SELECT 测算单价 FROM 分时电表信息 WHERE 总表编号 = 'DB32-Z01' AND 年月 = ?"),
                                                           {monthKeyOf(QDate::currentDate())})),
                 Decimal::fromText(S("0.708")));
        // An emptied price box stops the save, even though the bill was priced and saved just
        // before.
        unitPrice(w)->clear();
        w.saveClicked();
        QCOMPARE(rec.last(), S("单价未测算!"));
    }

    // A month typed after the listing, refused as no month or another one, keeps the
    // listed meters on screen; the save then stores nothing under the listed month.
    void savesOnlyTheMonthTheBoxShows()
    {
        MessageRecorder rec;
        frm电费单价测算 w;
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        monthBox(w)->setText(monthKeyOf(QDate::currentDate().addMonths(-1)));
        w.listClicked();
        const QString month = monthBox(w)->text();
        QCOMPARE(meterGrid(w)->Rows(), 2);
        // Reads the stored price afresh at each call, so the comparisons below see what a save has
        // really done to the row.
        const auto price = [&] {
            return Db::shared().scalar(S("SELECT 测算单价 FROM 分时电表信息 WHERE 总表编号 = 'DB32-Z01' AND 年月 = ?"), {month});
        };
        const QVariant before = price();
        // The listed month needs a stored price; otherwise the later check for an unchanged value
        // would prove nothing.
        QVERIFY(!before.isNull());
        unitPrice(w)->setText(S("0.77"));
        // Six digits but no month: for a listed month 202605 this gives 202613.
        const QString noMonth = month.left(4) + S("13");
        monthBox(w)->setText(noMonth);
        w.listClicked();
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        QCOMPARE(meterGrid(w)->Rows(), 2);
        const QString other = monthKeyOf(QDate::currentDate().addMonths(-2));
        // The first month is refused for its form. The second is a valid month that differs from
        // the listed one, and its message names the listed month before the one in the box.
        for (const auto& [shown, refusal] : {std::pair{noMonth, S("日期输入格式错误,请重新输入! 格式[yyyymm]")},
                                             std::pair{other, S("列表中是%1的数据，与年月%2不符，请先重新列出该月数据。").arg(month, other)}}) {
            monthBox(w)->setText(shown);
            rec.clear();
            w.saveClicked();
            // Comparing the whole list shows that the refusal was the only message, with no report
            // of success after it.
            QCOMPARE(rec.texts(), QStringList{refusal});
            QCOMPARE(Decimal::fromVariant(price()), Decimal::fromVariant(before));
            // Nothing may be stored under the month in the box either, which also relies on the
            // demo having no bill two months back.
            QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = ?"), {shown}).toInt(), 0);
        }
        // Putting the listed month back is enough to save, with no new listing. The typed 0.77 has
        // outlasted the refusals and is what gets stored.
        monthBox(w)->setText(month);
        w.saveClicked();
        QCOMPARE(rec.last(), S("保存成功!"));
        QCOMPARE(Decimal::fromVariant(price()), Decimal::fromText(S("0.77")));
    }
};

QTEST_MAIN(TestUnitPriceScreen)
#include "tst_unitpricescreen.moc"
