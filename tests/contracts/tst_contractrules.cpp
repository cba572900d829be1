/*
 * Checks the contract rules as plain functions on strings, dates and small structs, with no
 * database or window. Most tests are a pair: a _data slot fills a table of named cases, and Qt
 * Test runs the slot of the matching name once per row, which fetches the columns by name. An
 * empty expected message means that the input is accepted. Several tables include a value on the
 * limit itself, so they show whether a comparison includes equality.
 */
#include <QtTest/QtTest>

#include "common/dateparse.h"
#include "contracts/contractrules.h"

// Lets TierField be stored in a QVariant, which a test column of that type needs. The macro has to
// stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(contracts::TierField)

using namespace contracts;

// The contract rules that need no database, each as a table of cases.
class TestContractRules : public QObject {
    Q_OBJECT

private slots:
    // The suggested end is the last payment day reached from the start in steps of the given
    // months without passing the lease end. The cases also fix the rounding of the month count,
    // its range and what happens when the start lies after the lease end.
    void paymentEndSuggestion_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("leaseEnd");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("expected"); // empty: nothing computed
        // From 2024-01-01 the steps are April, July and October; the next one, 2025-01-01, is past
        // the lease end, so October stands.
        QTest::newRow("quarterly") << "2024-01-01"
                                   << "2024-12-31"
                                   << "3"
                                   << "2024-10-01";
        // June, then November; the next step would fall in April 2025. The interval need not
        // divide the year.
        QTest::newRow("every five months") << "2024-01-01"
                                           << "2024-12-31"
                                           << "5"
                                           << "2024-11-01";
        // One step gives 2025-03-15, a single day after the lease end, so the result falls back to
        // the start.
        QTest::newRow("yearly steps back") << "2024-03-15"
                                           << "2025-03-14"
                                           << "12"
                                           << "2024-03-15";
        QTest::newRow("monthly to the last month") << "2024-01-01"
                                                   << "2024-12-31"
                                                   << "1"
                                                   << "2024-12-01";
        // April 10, then July 10, which is the lease end itself: a payment day on the last day
        // still counts.
        QTest::newRow("lease end on a payment day") << "2024-01-10"
                                                    << "2024-07-10"
                                                    << "3"
                                                    << "2024-07-10";
        QTest::newRow("0.4 rounds to nothing") << "2024-01-01"
                                               << "2024-12-31"
                                               << "0.4"
                                               << "";
        // A half is rounded to the even number here: 2.5 becomes 2 and the steps end on
        // 2024-11-01. Rounding up to 3 would give 2024-10-01.
        QTest::newRow("2.5 rounds to 2") << "2024-01-01"
                                         << "2024-12-31"
                                         << "2.5"
                                         << "2024-11-01";
        // A negative count is not treated like zero: it yields the start, while zero yields
        // nothing.
        QTest::newRow("negative gives the start") << "2024-01-01"
                                                  << "2024-12-31"
                                                  << "-3"
                                                  << "2024-01-01";
        QTest::newRow("zero") << "2024-01-01"
                              << "2024-12-31"
                              << "0"
                              << "";
        // Twelve is accepted in the yearly case and thirteen is not, so the range ends at one
        // year.
        QTest::newRow("thirteen") << "2024-01-01"
                                  << "2024-12-31"
                                  << "13"
                                  << "";
        QTest::newRow("letters") << "2024-01-01"
                                 << "2024-12-31"
                                 << "abc"
                                 << "";
        QTest::newRow("start months after the lease end stands") << "2025-03-01"
                                                                 << "2024-12-31"
                                                                 << "3"
                                                                 << "2025-03-01";
        // Like the case before it, the start lies in a later month than the lease end and is
        // returned unchanged.
        QTest::newRow("start two months after the lease end") << "2024-05-10"
                                                              << "2024-03-31"
                                                              << "3"
                                                              << "2024-05-10";
        // The start is in the same month as the lease end but ten days later. One interval is
        // taken off, from 2024-12-20 to 2024-09-20, so the result lies before the start. A rewrite
        // as a plain loop over dates could easily lose this difference from the two cases above.
        QTest::newRow("start after the lease end in its month steps back") << "2024-12-20"
                                                                           << "2024-12-10"
                                                                           << "3"
                                                                           << "2024-09-20";
    }
    void paymentEndSuggestion()
    {
        QFETCH(QString, start);
        QFETCH(QString, leaseEnd);
        QFETCH(QString, months);
        QFETCH(QString, expected);
        const std::optional<QDate> got = suggestPaymentEnd(parseUserDate(start), parseUserDate(leaseEnd), months);
        // Nothing computed becomes a null QString, which compares equal to the empty text in the
        // table.
        QCOMPARE(got ? userDateText(*got) : QString(), expected);
    }

    // The cases follow the order of the checks: fee item, start, end, order of the dates, then
    // months. The first failing check decides the message.
    void paymentModeChecks_data()
    {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("message");
        // Every field is wrong here, so the message proves that the fee item is looked at before
        // the dates and the months.
        QTest::newRow("no fee item first") << ""
                                           << "x"
                                           << "y"
                                           << ""
                                           << "请选择收费项目！";
        QTest::newRow("bad start") << "01"
                                   << "2023-13-01"
                                   << "2023-12-01"
                                   << "3"
                                   << "请输入正确的开始日期！";
        QTest::newRow("bad end") << "01"
                                 << "2023-01-01"
                                 << ""
                                 << "3"
                                 << "请输入正确的结束日期！";
        // Months and days of one digit are accepted when they are typed without a leading zero.
        QTest::newRow("no leading zeros pass") << "01"
                                               << "2023-1-5"
                                               << "2023-10-1"
                                               << "3"
                                               << "";
        // The dates must be compared as dates. As text "2023-10-1" sorts before "2023-9-30", and
        // the wrong order would go unnoticed.
        QTest::newRow("end before start") << "01"
                                          << "2023-10-1"
                                          << "2023-9-30"
                                          << "3"
                                          << "结束日期不能小于开始日期，请重新输入！";
        // A period of a single day is allowed; just an earlier end is refused.
        QTest::newRow("equal dates") << "01"
                                     << "2023-10-1"
                                     << "2023-10-1"
                                     << "1"
                                     << "";
        // An empty count gets the message for text that is not a number, while zero, a fraction
        // and a negative number share the message about whole numbers from 1.
        QTest::newRow("empty months") << "01"
                                      << "2023-01-01"
                                      << "2023-12-01"
                                      << ""
                                      << "支付月份数只能输入数字，请核对！";
        QTest::newRow("months zero") << "01"
                                     << "2023-01-01"
                                     << "2023-12-01"
                                     << "0"
                                     << "支付月份数必须是不小于1的整数，请核对！";
        QTest::newRow("months fraction") << "01"
                                         << "2023-01-01"
                                         << "2023-12-01"
                                         << "1.5"
                                         << "支付月份数必须是不小于1的整数，请核对！";
        QTest::newRow("months negative") << "01"
                                         << "2023-01-01"
                                         << "2023-12-01"
                                         << "-3"
                                         << "支付月份数必须是不小于1的整数，请核对！";
    }
    void paymentModeChecks()
    {
        QFETCH(QString, fee);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, months);
        QFETCH(QString, message);
        PaymentForm f;
        f.feeCode = fee;
        f.start = start;
        f.end = end;
        f.months = months;
        const PaymentCheck c = checkPaymentMode(f);
        QCOMPARE(c.message, message);
        // Acceptance and message have to agree: ok is true exactly when there is no message.
        QCOMPARE(c.ok, message.isEmpty());
        if (c.ok) QCOMPARE(c.feeCode, QStringLiteral("01"));
    }

    // The row is an index from 0, but the messages use the tier's number: row 1 is reported as
    // "第02档位". The field column names the cell that the user should be sent to.
    void tierChecksBothNeighbours_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("message");
        QTest::addColumn<TierField>("field");
        // Neighbours: 01 2024-01-01..2024-12-31, [row 1 under test], 03 2026-01-01..2026-12-31.
        QTest::newRow("fits between") << 1 << "2024-12-31"
                                      << "2025-12-31"
                                      << "100"
                                      << "" << TierField::None;
        // Sharing a day with the previous tier's end is allowed. The case below starts one day
        // earlier, on 2024-12-30, and is refused.
        QTest::newRow("starts on the previous end") << 1 << "2024-12-31"
                                                    << "2025-06-30"
                                                    << "100"
                                                    << "" << TierField::None;
        QTest::newRow("starts before the previous end")
            << 1 << "2024-12-30"
            << "2025-06-30"
            << "100"
            << "第02档位租金开始执行日期\n不能小于\n第01档位租金结束执行日期！\n\n请重新设置！" << TierField::Start;
        // The next tier starts on 2026-01-01, so an end on 2026-01-02 overlaps it. The case below
        // ends on that very day and passes.
        QTest::newRow("ends after the next start") << 1 << "2025-01-01"
                                                   << "2026-01-02"
                                                   << "100"
                                                   << "第02档位租金结束执行日期\n不能大于\n第03档位租金开始执行日期！\n\n请重新设置！" << TierField::End;
        QTest::newRow("ends on the next start") << 1 << "2025-01-01"
                                                << "2026-01-01"
                                                << "100"
                                                << "" << TierField::None;
        QTest::newRow("no start") << 1 << ""
                                  << "2025-06-30"
                                  << "100"
                                  << "请设置开始执行日期！" << TierField::Start;
        QTest::newRow("no end") << 1 << "2025-01-01"
                                << ""
                                << "100"
                                << "请设置结束执行日期！" << TierField::End;
        // The dates lie within the gap between the neighbours, so just their own order can be at
        // fault.
        QTest::newRow("end before start") << 1 << "2025-06-01"
                                          << "2025-05-31"
                                          << "100"
                                          << "结束日期不能小于开始日期，请重新设置！" << TierField::End;
        QTest::newRow("monthly empty") << 1 << "2025-01-01"
                                       << "2025-12-31"
                                       << ""
                                       << "请输入月租金！" << TierField::Monthly;
        // A rent of zero gets the same message as an empty cell, although it is a valid number.
        // Letters get a message of their own.
        QTest::newRow("monthly zero") << 1 << "2025-01-01"
                                      << "2025-12-31"
                                      << "0.00"
                                      << "请输入月租金！" << TierField::Monthly;
        QTest::newRow("monthly letters") << 1 << "2025-01-01"
                                         << "2025-12-31"
                                         << "abc"
                                         << "月租金只能输入数字，请核对！" << TierField::Monthly;
        // Row 0 has nothing before it, so its start may be as early as 2020; just the second
        // tier's start limits its end.
        QTest::newRow("first tier has no previous") << 0 << "2020-01-01"
                                                    << "2024-06-30"
                                                    << "100"
                                                    << "" << TierField::None;
        // The same long period, now ending on 2025-06-30 and so past the second tier's start of
        // 2025-01-01. The first row is still held against its following neighbour.
        QTest::newRow("first tier against the second")
            << 0 << "2020-01-01"
            << "2025-06-30"
            << "100"
            << "第01档位租金结束执行日期\n不能大于\n第02档位租金开始执行日期！\n\n请重新设置！" << TierField::End;
    }
    void tierChecksBothNeighbours()
    {
        QFETCH(int, row);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, monthly);
        QFETCH(QString, message);
        QFETCH(TierField, field);
        // Three tiers that follow one another without a gap and are valid as they stand. Each case
        // overwrites the dates and the rent of one row, so a failure comes from that row's values.
        QList<TierRow> rows{{1, QStringLiteral("01"), QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), QStringLiteral("100.00"),
                             QString(), QString()},
                            {2, QStringLiteral("02"), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"), QStringLiteral("100.00"),
                             QString(), QString()},
                            {3, QStringLiteral("03"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), QStringLiteral("100.00"),
                             QString(), QString()}};
        rows[row].start = start;
        rows[row].end = end;
        rows[row].monthly = monthly;
        const TierCheck c = checkTier(rows, row);
        QCOMPARE(c.message, message);
        QCOMPARE(c.field, field);
        // A date out of order with the start or the last tier opens the calendar; the
        // others open the cell alone.
        QCOMPARE(c.opensCalendar, message.startsWith(QStringLiteral("结束日期")) || (field == TierField::Start && message.startsWith(QStringLiteral("第"))));
    }

    // Three parallel lists describe the rows of a grid; the expected text and the total area
    // follow from them.
    void leasedUnitsText_data()
    {
        QTest::addColumn<QStringList>("locations");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("areas");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("area");
        // A location is written in brackets whenever it differs from the row before, so "A栋1层"
        // appears twice because B栋 stands between its units. Rows are not sorted or merged. The
        // area is 80 + 40.25 + 0 + 0 = 120.25.
        QTest::newRow("groups come back") << QStringList{"A栋1层", "A栋1层", "B栋", "A栋1层"} << QStringList{"101", "102", "201", "103"}
                                          << QStringList{"80", "40.25", "0", "0"} << "[A栋1层]101，102，[B栋]201，[A栋1层]103"
                                          << "120.25";
        // 100.00 + 20.50 is shown as 120.5: the total drops the trailing zero that the loaded
        // values carry.
        QTest::newRow("loaded areas") << QStringList{"A", "A"} << QStringList{"1", "2"} << QStringList{"100.00", "20.50"} << "[A]1，2"
                                      << "120.5";
        // No rows give an empty text, but the area is "0" and not empty.
        QTest::newRow("empty grid") << QStringList{} << QStringList{} << QStringList{} << ""
                                    << "0";
    }
    void leasedUnitsText()
    {
        QFETCH(QStringList, locations);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, areas);
        QFETCH(QString, text);
        QFETCH(QString, area);
        QList<UnitRow> rows;
        // Runs over the locations and reads the other two lists at the same index, so a new case
        // needs three lists of equal length.
        for (int i = 0; i < locations.size(); ++i) {
            UnitRow r;
            r.location = locations.at(i);
            r.number = numbers.at(i);
            r.area = areas.at(i);
            rows << r;
        }
        // The namespace is written out because the test slot has the same name and would hide the
        // function.
        const LeasedUnitsText t = contracts::leasedUnitsText(rows);
        QCOMPARE(t.text, text);
        QCOMPARE(t.area.toPlainString(), area);
    }

    void summaryAndDays()
    {
        // The number loses its outer spaces and the tenant's name its line break, so the summary
        // stays on one line. Both end days count: 2024-03-01 to 2025-02-28 is 365 days.
        QCOMPARE(
            leaseSummary(QStringLiteral(" HT-1 "), QStringLiteral("一号铺"), QStringLiteral("某商贸\r\n公司"), QDate(2024, 3, 1),
                         QDate(2025, 2, 28), QStringLiteral("120.5"), QStringLiteral("96000")),
            QStringLiteral("【HT-1 一号铺】某商贸公司，承租期：从2024-03-01 至 2025-02-28，共计365 天，租赁面积：120.5，合同金额：96000"));
        QCOMPARE(leaseDaysCaption(QDate(2024, 1, 1), QDate(2024, 12, 31)), QStringLiteral("共承租 366 天"));
        // Start and end on the same day make one day, not zero, which confirms that both ends are
        // counted.
        QCOMPARE(leaseDays(QDate(2024, 5, 5), QDate(2024, 5, 5)), 1);
    }

    // Shows which commands each stage of a contract allows. The stage numbers are a code of this
    // test alone; commandsFollowTheStage() turns them into a header with the matching dates.
    void commandsFollowTheStage_data()
    {
        QTest::addColumn<int>("stage"); // 0 new, 1 in approval, 2 approved, 3 signed, 4 in force, 5 ended, 6 void, 7 rejected
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("sign");
        QTest::addColumn<QString>("signCaption");
        QTest::addColumn<bool>("terminate");
        QTest::addColumn<bool>("units");
        QTest::addColumn<int>("picker");
        // This is the one stage in which the contract may be saved and units may be picked;
        // submission closes both.
        QTest::newRow("not submitted") << 0 << true << false << "合同签订" << false << true << 11;
        QTest::newRow("in approval") << 1 << false << false << "合同签订" << false << false << 11;
        QTest::newRow("approved") << 2 << false << true << "合同签订" << false << false << 11;
        // The sign button serves two steps. Once the contract is signed it stays enabled but reads
        // "合同生效", for putting the contract into force.
        QTest::newRow("signed") << 3 << false << true << "合同生效" << false << false << 14;
        // Terminating is offered in this stage alone.
        QTest::newRow("in force") << 4 << false << false << "合同生效" << true << false << 12;
        QTest::newRow("ended") << 5 << false << false << "合同生效" << false << false << 0;
        QTest::newRow("void") << 6 << false << false << "合同签订" << false << false << 11;
        QTest::newRow("rejected") << 7 << false << false << "合同签订" << false << false << 11;
    }
    void commandsFollowTheStage()
    {
        QFETCH(int, stage);
        QFETCH(bool, save);
        QFETCH(bool, sign);
        QFETCH(QString, signCaption);
        QFETCH(bool, terminate);
        QFETCH(bool, units);
        QFETCH(int, picker);
        ContractHeader c;
        // The header is built up the way a contract moves on: each later stage keeps the dates of
        // the earlier ones and adds its own. The state text changes just for in force and ended;
        // the other stages have to be told apart by dates and the route result.
        c.state = state::drafting();
        // Void and rejected have the numbers 6 and 7 but do not come after ended, so the
        // comparisons have to leave them out where they do not apply.
        if (stage >= 1 && stage != 6) c.submitted = QDate(2024, 1, 1);
        if (stage >= 2 && stage != 6) {
            c.routeEnd = QDateTime(QDate(2024, 1, 2), QTime(9, 0));
            // Rejected has a finished route just like approved; the two differ in this value
            // alone, 0 against 1.
            c.routePassed = stage == 7 ? 0 : 1;
        }
        if (stage >= 3 && stage <= 5) c.signedOn = QDate(2024, 1, 3);
        if (stage >= 4 && stage <= 5) {
            c.effectiveOn = QDate(2024, 1, 3);
            c.state = state::inForce();
        }
        if (stage == 5) {
            c.terminatedOn = QDate(2024, 6, 1);
            c.state = state::ended();
        }
        // The void contract has no submission date and the drafting state. The void date by itself
        // has to take away saving and unit picking, which a draft would otherwise allow.
        if (stage == 6) c.voidedOn = QDate(2024, 1, 5);
        const Commands k = commandsFor(c);
        QCOMPARE(k.save, save);
        // Removing follows the same rule as saving, so the table has no column of its own for it.
        QCOMPARE(k.remove, save);
        QCOMPARE(k.sign, sign);
        QCOMPARE(k.signCaption, signCaption);
        QCOMPARE(k.terminate, terminate);
        QCOMPARE(k.unitPicking, units);
        QCOMPARE(k.datePicker, picker);
    }

    // The mark appears on the end date itself, not on the day after. The current day is passed in,
    // so the result does not depend on the clock.
    void expiredMark()
    {
        ContractHeader c;
        c.state = state::inForce();
        c.end = QDate(2024, 5, 1);
        QCOMPARE(stateCaption(c, QDate(2024, 5, 1)), QStringLiteral("履行中(已到期)"));
        QCOMPARE(stateCaption(c, QDate(2024, 4, 30)), QStringLiteral("履行中"));
    }

    // Covers amounts that are valid numbers but have too many digits for their column, for the
    // contract amount and for a tier's monthly rent. They have to be refused with a message before
    // anything is stored.
    void amountsTheColumnsCannotHoldAreRefused()
    {
        ContractForm f;
        f.isNew = true;
        // The remaining fields get plausible values so that no earlier check stops the form before
        // it reaches the amount.
        f.name = f.number = f.tenantName = f.location = QStringLiteral("x");
        f.area = QStringLiteral("80");
        f.start = QStringLiteral("2024-01-01");
        f.end = QStringLiteral("2024-12-31");
        f.office = QStringLiteral("32");
        f.unitRows = 1;
        f.amount = QStringLiteral("123456789012");
        const FormCheck c = checkForm(f);
        QVERIFY(!c.ok);
        // The expected text comes from the same helper that words such refusals. This test
        // therefore fixes the field name and the column kind, not the wording.
        QCOMPARE(c.message, numberColumnRefusal(QStringLiteral("合同金额"), *Decimal::parse(f.amount), NumberColumn::Money));
        // The check also names the control that should receive the focus.
        QCOMPARE(c.focus, QStringLiteral("Text1_5"));

        // A single tier has no neighbours and its dates are in order, so just the twelve-digit
        // rent can be refused.
        QList<TierRow> rows{{0, QString(), QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), QStringLiteral("999999999999"),
                             QString(), QString()}};
        QCOMPARE(checkTier(rows, 0).field, TierField::Monthly);
    }

    // Each case names one field of a complete form and the value that replaces it.
    void formChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The empty field name matches none of the replacements, so the form is checked as it
        // stands. If this case fails, the others prove little.
        QTest::newRow("complete") << ""
                                  << ""
                                  << "";
        // A single space counts as empty.
        QTest::newRow("name") << "name"
                              << " "
                              << "合同名称不能为空，请填写合同名称！";
        // The hint text shown in the number box must not be taken for a contract number.
        QTest::newRow("number placeholder") << "number"
                                            << "<请输入合同编号>"
                                            << "请输入合同编号！";
        QTest::newRow("tenant") << "tenant"
                                << ""
                                << "请选择承租商户！";
        QTest::newRow("units text") << "location"
                                    << ""
                                    << "请选择承租商铺！";
        QTest::newRow("area") << "area"
                              << ""
                              << "承租面积不能为空，请确认单元面积！";
        // February has no 30th day, so the text is well formed but is no date.
        QTest::newRow("unreadable start") << "start"
                                          << "2024-02-30"
                                          << "请输入正确合同的起止日期！";
        // The form ends on 2025-12-31, one day before this start.
        QTest::newRow("start after end") << "start"
                                         << "2026-01-01"
                                         << "合同的起租日期不能晚于终止日期，请核对！";
        QTest::newRow("amount not a number") << "amount"
                                             << "12万"
                                             << "合同金额只能输入数字，请核对！";
        // Three decimals are refused with a message; the amount is not rounded silently.
        QTest::newRow("amount with fen") << "amount"
                                         << "1200.505"
                                         << "合同金额最多保留两位小数，请核对！";
        // The units text stays filled in here, so the number of unit rows is checked independently
        // of the text.
        QTest::newRow("no units") << "units"
                                  << "0"
                                  << "未选择合同租赁的商铺信息，请选择对应商铺单元！";
    }
    void formChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        ContractForm f;
        f.isNew = true;
        f.name = QStringLiteral("一号铺租赁合同");
        f.number = QStringLiteral("HT-1");
        f.tenantName = QStringLiteral("某商贸公司");
        f.location = QStringLiteral("[A]1");
        f.area = QStringLiteral("80");
        f.amount = QStringLiteral("96000");
        f.start = QStringLiteral("2024-01-01");
        f.end = QStringLiteral("2025-12-31");
        f.office = QStringLiteral("32");
        f.unitRows = 1;
        // A misspelt field name in the table would match nothing and leave the form complete. A
        // new field needs a line here as well as a case.
        if (field == QLatin1String("name")) f.name = value;
        if (field == QLatin1String("number")) f.number = value;
        if (field == QLatin1String("tenant")) f.tenantName = value;
        if (field == QLatin1String("location")) f.location = value;
        if (field == QLatin1String("area")) f.area = value;
        if (field == QLatin1String("start")) f.start = value;
        if (field == QLatin1String("amount")) f.amount = value;
        if (field == QLatin1String("units")) f.unitRows = value.toInt();
        const FormCheck c = checkForm(f);
        QCOMPARE(c.message, message);
        QCOMPARE(c.ok, message.isEmpty());
    }
};

// These rules need no widgets, so the test runs with a QCoreApplication and works without a
// display.
QTEST_GUILESS_MAIN(TestContractRules)
#include "tst_contractrules.moc"
