// The fee period panel: a period shown in the editor reads back as it was, box by
// box; the read-only panel shows the same period in plain texts, the rent-free days
// in its first terms box; clearing blanks what a period filled. The editor's own rules
// on its boxes: the 365/12 amount from a typed unit price, and a new period's notice
// start month following its start date.
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest/QtTest>

#include "common/fields.h"
#include "contracts/feeperiods.h"
#include "receivables/feeperiodpanel.h"

using contracts::PeriodInput;
Q_DECLARE_METATYPE(contracts::PeriodInput)

namespace {

PeriodInput fixedPeriod()
{
    PeriodInput in;
    in.start = QDate(2025, 1, 1);
    in.end = QDate(2025, 12, 31);
    in.byDay = true;
    in.fixedAmount = QStringLiteral("8000.00");
    in.fixedUnitPrice = QStringLiteral("80.00");
    in.fixedRemark = QStringLiteral("租金");
    in.rentFreeMonths = QStringLiteral("2,8");
    in.interval = QStringLiteral("3");
    in.billingDay = QStringLiteral("1");
    in.paymentTerm = QStringLiteral("15");
    in.lateFeeRate = QStringLiteral("0.5");
    in.rentFreeDays = QStringLiteral("0,10");
    in.noticeMonths = QStringLiteral("3");
    in.noticeStartMonth = QStringLiteral("202501");
    in.firstMonthSeparate = true;
    in.annualCommission = true;
    return in;
}

PeriodInput usagePeriod(PeriodInput::Usage usage, const QString& surcharge)
{
    PeriodInput in = fixedPeriod();
    in.byDay = false;
    in.fixedAmount.clear();
    in.fixedUnitPrice.clear();
    in.fixedRemark.clear();
    in.usageBased = true;
    in.usage = usage;
    in.quantityIsDays = usage == PeriodInput::AreaQuantity;
    in.unitPrice = QStringLiteral("1.25");
    in.unit = QStringLiteral("度");
    in.usageRemark = QStringLiteral("电费");
    if (!surcharge.isEmpty()) {
        in.surchargeCode = surcharge;
        in.surchargeName = QStringLiteral("公摊费");
        in.surchargeRate = QStringLiteral("5");
    }
    in.firstMonthSeparate = false;
    in.annualCommission = false;
    return in;
}

QString text(QWidget& w, const char* name)
{
    auto* e = w.findChild<QLineEdit*>(QString::fromUtf8(name));
    if (!e) qFatal("no box %s", name);
    return e->text();
}

} // namespace

class TestFeePeriodPanel : public QObject {
    Q_OBJECT

private slots:
    void periods_data()
    {
        QTest::addColumn<PeriodInput>("period");
        QTest::addColumn<QString>("shownSurcharge");
        QTest::addColumn<QString>("shownRentFreeLabel");
        QTest::newRow("fixed price by day") << fixedPeriod() << QStringLiteral("无") << QStringLiteral("减免天数");
        QTest::newRow("meter, no surcharge") << usagePeriod(PeriodInput::Meter, QString()) << QStringLiteral("无")
                                             << QStringLiteral("减免月数");
        QTest::newRow("area by lease days, surcharge")
            << usagePeriod(PeriodInput::AreaQuantity, QStringLiteral("09")) << QStringLiteral("09 公摊费") << QStringLiteral("减免天数");
        QTest::newRow("actual quantity, surcharge")
            << usagePeriod(PeriodInput::Quantity, QStringLiteral("09")) << QStringLiteral("09 公摊费") << QStringLiteral("减免月数");
    }

    void periods()
    {
        QFETCH(PeriodInput, period);
        QFETCH(QString, shownSurcharge);
        QFETCH(QString, shownRentFreeLabel);

        // The editor reads back what it showed, every box in its place.
        FeePeriodPanel edit(FeePeriodPanel::Editable);
        edit.setSurchargeItems({{QStringLiteral("01"), QStringLiteral("租金")}, {QStringLiteral("09"), QStringLiteral("公摊费")}});
        edit.showPeriod(period);
        const PeriodInput back = edit.input();
        QCOMPARE(back.start, period.start);
        QCOMPARE(back.end, period.end);
        QCOMPARE(back.usageBased, period.usageBased);
        QCOMPARE(int(back.usage), int(period.usageBased ? period.usage : PeriodInput::Meter));
        QCOMPARE(back.quantityIsDays, period.quantityIsDays);
        QCOMPARE(back.byDay, period.byDay);
        QCOMPARE(back.fixedAmount, period.fixedAmount);
        QCOMPARE(back.fixedUnitPrice, period.fixedUnitPrice);
        QCOMPARE(back.fixedRemark, period.fixedRemark);
        QCOMPARE(back.unitPrice, period.unitPrice);
        QCOMPARE(back.unit, period.unit);
        QCOMPARE(back.usageRemark, period.usageRemark);
        QCOMPARE(back.surchargeCode, period.surchargeCode);
        QCOMPARE(back.surchargeName, period.surchargeName);
        QCOMPARE(back.surchargeRate, period.surchargeRate);
        const QStringList terms = {back.rentFreeMonths, back.interval,     back.billingDay,   back.paymentTerm,
                                   back.lateFeeRate,    back.rentFreeDays, back.noticeMonths, back.noticeStartMonth};
        QCOMPARE(terms, (QStringList{period.rentFreeMonths, period.interval, period.billingDay, period.paymentTerm, period.lateFeeRate,
                                     period.rentFreeDays, period.noticeMonths, period.noticeStartMonth}));
        QCOMPARE(back.firstMonthSeparate, period.firstMonthSeparate);
        QCOMPARE(back.annualCommission, period.annualCommission);
        QVERIFY(!edit.loading());

        // Cleared, the boxes are blank again and nothing is chosen.
        edit.clear();
        const PeriodInput blank = edit.input();
        QVERIFY(!blank.start.isValid());
        QVERIFY(blank.fixedAmount.isEmpty() && blank.unitPrice.isEmpty() && blank.unit.isEmpty());
        QVERIFY(blank.surchargeCode.isEmpty() && blank.rentFreeMonths.isEmpty() && blank.noticeStartMonth.isEmpty());

        // Read only: plain texts, the rent-free days first among the terms, the label
        // following the period's counting by days.
        FeePeriodPanel show(FeePeriodPanel::ReadOnly);
        QVERIFY(show.isReadOnly() && !show.findChild<DateBox*>() && !show.findChild<QLineEdit*>(QStringLiteral("Text5(5)")));
        show.setSurchargeItems({{QStringLiteral("01"), QStringLiteral("租金")}, {QStringLiteral("09"), QStringLiteral("公摊费")}});
        show.showPeriod(period);
        QCOMPARE(text(show, "Text4(0)"), QStringLiteral("2025-01-01"));
        QCOMPARE(text(show, "Text4(1)"), QStringLiteral("2025-12-31"));
        QCOMPARE(text(show, "Combo2"), shownSurcharge);
        QCOMPARE(text(show, "Combo1"), period.unit);
        QCOMPARE(text(show, "Text1(0)"), period.fixedAmount);
        QCOMPARE(text(show, "Text5(0)"), period.rentFreeDays);
        QCOMPARE(text(show, "Text5(4)"), period.lateFeeRate);
        QCOMPARE(show.findChild<QLabel*>(QStringLiteral("labSetup(5)"))->text(), shownRentFreeLabel);
        for (QLineEdit* e : show.findChildren<QLineEdit*>()) QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
        QVERIFY(show.findChild<QWidget*>(QStringLiteral("Frame2(1)"))->isEnabled() == period.usageBased);
    }

    // A unit price typed under a ticked "按单价×建筑面积×365/12" sets the fixed amount at
    // the precision; unticked, the amount stays and the lease area is never read.
    void areaRuleFromTypedPrice_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("amount");
        QTest::newRow("off") << false << QStringLiteral("10") << 2 << QStringLiteral("500");
        QTest::newRow("to the cent") << true << QStringLiteral("10") << 2 << QStringLiteral("30416.67");
        QTest::newRow("to the yuan") << true << QStringLiteral("10") << 0 << QStringLiteral("30417");
        QTest::newRow("no number reads as 0") << true << QStringLiteral(".") << 2 << QStringLiteral("0.00");
    }
    void areaRuleFromTypedPrice()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, typed);
        QFETCH(int, places);
        QFETCH(QString, amount);
        FeePeriodPanel edit(FeePeriodPanel::Editable);
        int areaReads = 0;
        edit.onAreaPriceEdited = [&] {
            edit.applyAreaRule([&] { ++areaReads; return Decimal(100); }, places);
        };
        edit.findChild<QCheckBox*>(QStringLiteral("Check4"))->setChecked(ticked);
        auto* fixedAmount = edit.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        fixedAmount->setText(QStringLiteral("500"));
        QTest::keyClicks(edit.findChild<QLineEdit*>(QStringLiteral("Text8")), typed);
        QCOMPARE(fixedAmount->text(), amount);
        QCOMPARE(areaReads, ticked ? int(typed.size()) : 0);

        // A price filled in, not typed, is left to the caller.
        int edits = 0;
        edit.onAreaPriceEdited = [&] { ++edits; };
        edit.showTier(QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("9000.00"), QStringLiteral("20"), QString());
        QCOMPARE(edits, 0);
        QCOMPARE(fixedAmount->text(), QStringLiteral("9000.00"));
    }

    // While a new period is entered the notice start month follows the start date; a
    // stored period shown keeps its own, and so does a period that is not new.
    void noticeMonthFollowsANewStart()
    {
        FeePeriodPanel edit(FeePeriodPanel::Editable);
        auto* start = edit.findChild<DateBox*>();
        auto* notice = edit.findChild<QLineEdit*>(QStringLiteral("Text5(7)"));
        start->setDate(QDate(2025, 2, 1));
        QCOMPARE(notice->text(), QString());

        edit.setNoticeMonthFollowsStart(true);
        start->setDate(QDate(2025, 3, 5));
        QCOMPARE(notice->text(), QStringLiteral("202503"));
        PeriodInput stored = fixedPeriod();
        stored.start = QDate(2024, 7, 1);
        edit.showPeriod(stored);
        QCOMPARE(notice->text(), QStringLiteral("202501"));

        edit.setNoticeMonthFollowsStart(false);
        start->setDate(QDate(2025, 9, 1));
        QCOMPARE(notice->text(), QStringLiteral("202501"));
    }
};

QTEST_MAIN(TestFeePeriodPanel)
#include "tst_feeperiodpanel.moc"
