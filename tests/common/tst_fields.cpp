/*
 * Drives the form boxes the way a user would and compares three things: the value read back, the
 * text shown and the signals or messages raised. Date, coded choice, picker and number boxes are
 * tried alone first, then joined to a plain record through RecordBinder, which copies record to
 * boxes with show() and boxes to record with read(). Each test builds its own widgets, so the
 * tests share no state and can run in any order. A function ending in _data runs before the test
 * of the same name and supplies its rows, which QFETCH reads by column name.
 */
#include <QCalendarWidget>
#include <QTableView>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "common/binder.h"
#include "common/fields.h"
#include "common/messages.h"

namespace {

// The record that the binder tests copy to and from the boxes. One test fills it by position, as
// tenant, office, start, end, rent, months, active, so a field that is moved or inserted here must
// be moved there too. The defaults 0 and false differ from the values that test expects back, so a
// field that read() skipped would show.
struct Lease {
    QString tenant;
    QString office;
    QDate start;
    QDate end;
    Decimal rent;
    int months = 0;
    bool active = false;
};

} // namespace

class TestFields : public QObject {
    Q_OBJECT
private slots:
    // A null QDate in the second column means the text can't be read as a date. In those rows the
    // third column repeats the typed text, because a failed entry stays in the box for the user to
    // correct.
    void dateBoxReadsTypedForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("display form") << "2024-03-05" << QDate(2024, 3, 5) << "2024-03-05";
        QTest::newRow("short month and day") << "2024-3-5" << QDate(2024, 3, 5) << "2024-03-05";
        QTest::newRow("slashes") << "2024/12/31" << QDate(2024, 12, 31) << "2024-12-31";
        // 2023 is not a leap year, so the text has the right shape but names no day. The box must
        // reject it, not roll it over to 1 March.
        QTest::newRow("not a day") << "2023-02-29" << QDate() << "2023-02-29";
        QTest::newRow("words") << "tomorrow" << QDate() << "tomorrow";
        QTest::newRow("blank") << "" << QDate() << "";
    }
    void dateBoxReadsTypedForms()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, shownAfter);
        DateBox box(nullptr, QStringLiteral("DTPicker1"));
        box.edit()->setText(typed);
        QCOMPARE(box.date(), date);
        // Blank and wrong both read as a null date, so date() can't tell them apart.
        // isAcceptable() can: "" passes, while "tomorrow" fails.
        QCOMPARE(box.isAcceptable(), typed.isEmpty() || date.isValid());
        // setText() does not raise editingFinished, so it is sent by hand. This is the step that
        // rewrites the text, for example "2024-3-5" to "2024-03-05"; the date could already be
        // read before it.
        emit box.edit()->editingFinished();
        QCOMPARE(box.edit()->text(), shownAfter);
    }

    void dateBoxCalendarChoosesIntoTheBox()
    {
        QWidget host;
        auto* box = new DateBox(&host, QStringLiteral("DTPicker1"));
        host.show();
        box->setDate(QDate(2024, 1, 15));
        // The spy is attached after setDate(), so the count of 1 checked further down belongs to
        // the calendar choice alone.
        QSignalSpy changed(box, &DateBox::dateChanged);
        box->button()->click();
        QVERIFY(box->calendar());
        QVERIFY(box->calendar()->isVisible());
        QCOMPARE(box->calendar()->selectedDate(), QDate(2024, 1, 15));
        // Every week of the month shows whole: the last row is not cut off.
        auto* weeks = box->calendar()->findChild<QTableView*>();
        QVERIFY(weeks);
        const int lastRow = weeks->model()->rowCount() - 1;
        // The bottom edge of the last row is its top position plus its height. One pixel of
        // overhang is tolerated, and on failure the three measurements are printed.
        QVERIFY2(weeks->rowViewportPosition(lastRow) + weeks->rowHeight(lastRow) <= weeks->viewport()->height() + 1,
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(weeks->rowViewportPosition(lastRow))
                                .arg(weeks->rowHeight(lastRow))
                                .arg(weeks->viewport()->height())));
        // Sending the calendar's signal replaces a mouse click on a day cell. 1 February lies
        // outside the January page that was opened, so the text must follow the signal's date and
        // not the month on show.
        emit box->calendar()->clicked(QDate(2024, 2, 1));
        QCOMPARE(box->edit()->text(), QStringLiteral("2024-02-01"));
        QVERIFY(!box->calendar()->isVisible());
        QCOMPARE(changed.count(), 1);

        // A read-only box opens no calendar.
        box->setReadOnly(true);
        box->calendar()->hide();
        box->showCalendar();
        QVERIFY(!box->calendar()->isVisible());
    }

    // A board's date picker: its own display format, never blank, and a box that is
    // only chosen in the calendar.
    void dateBoxFormatPickOnlyAndAlwaysDated()
    {
        QWidget host;
        auto* box = new DateBox(&host, QStringLiteral("DTPicker2"));
        host.show();
        // A single M leaves the month unpadded while dd pads the day, so 5 March 2024 shows as
        // 2024-3-05.
        box->setDisplayFormat(QStringLiteral("yyyy-M-dd"));
        box->setDate(QDate(2024, 3, 5));
        QCOMPARE(box->edit()->text(), QStringLiteral("2024-3-05"));
        // Typed text need not match the display format: slashes and a one-digit day are read as 1
        // December and then rewritten in the box's own format.
        box->edit()->setText(QStringLiteral("2024/12/1"));
        emit box->edit()->editingFinished();
        QCOMPARE(box->edit()->text(), QStringLiteral("2024-12-01"));
        QCOMPARE(box->date(), QDate(2024, 12, 1));

        box->setAlwaysDated(true);
        // With setAlwaysDated() on, neither a blank nor an impossible day may empty the box. Both
        // turns of the loop must fall back to the last good date, 1 December 2024, which has to be
        // set before this point.
        for (const QString& typed : {QString(), QStringLiteral("2023-02-29")}) {
            box->edit()->setText(typed);
            emit box->edit()->editingFinished();
            QCOMPARE(box->date(), QDate(2024, 12, 1));
        }

        box->setPickOnly(true);
        // Pick-only locks the text but leaves the calendar working, unlike setReadOnly(), under
        // which the calendar stays closed as well.
        QVERIFY(box->edit()->isReadOnly());
        box->button()->click();
        QVERIFY(box->calendar()->isVisible());
        emit box->calendar()->clicked(QDate(2025, 1, 31));
        QCOMPARE(box->edit()->text(), QStringLiteral("2025-1-31"));
    }

    // An item shows its code, a space and its name, yet code() and name() must return the parts
    // unmixed. The name used here holds a space itself, so cutting the shown text at its last
    // space would give the wrong name.
    void codedComboKeepsTheCodeApartFromTheText()
    {
        CodedCombo c(nullptr, QStringLiteral("Combo1"));
        c.addCoded(QStringLiteral("32"), QStringLiteral("一号 商场"), QColor(Qt::red));
        // With an empty name the item is the code alone, with no trailing space.
        c.addCoded(QStringLiteral("4"), QString());
        QCOMPARE(c.itemText(0), QStringLiteral("32 一号 商场"));
        QCOMPARE(c.itemText(1), QStringLiteral("4"));
        QVERIFY(c.setCode(QStringLiteral("32")));
        QCOMPARE(c.code(), QStringLiteral("32"));
        QCOMPARE(c.name(), QStringLiteral("一号 商场"));
        QCOMPARE(c.extra().value<QColor>(), QColor(Qt::red));
        // "3" is the beginning of "32" but no code of its own, so codes must match whole. A failed
        // setCode() also drops the earlier choice: the index goes to -1 and code() is empty.
        QVERIFY(!c.setCode(QStringLiteral("3")));
        QCOMPARE(c.currentIndex(), -1);
        QCOMPARE(c.code(), QString());
        // No entry stands for an empty code yet, so asking for one fails like any unknown code.
        QVERIFY(!c.setCode(QString()));

        // A "none" entry is what an empty code chooses.
        c.addNone(QStringLiteral("无"));
        // code() is now empty although an entry is chosen. A caller who must tell "none" from
        // "nothing chosen" can't do it by code() and has to look at the index or at what setCode()
        // returned.
        QVERIFY(c.setCode(QString()));
        QCOMPARE(c.currentText(), QStringLiteral("无"));
        QCOMPARE(c.code(), QString());
    }

    void pickerBoxAsksAndKeepsItsValue()
    {
        PickerBox p(nullptr, QStringLiteral("Text2"), QStringLiteral("Command5"));
        QCOMPARE(p.edit()->objectName(), QStringLiteral("Text2"));
        QCOMPARE(p.button()->objectName(), QStringLiteral("Command5"));
        QSignalSpy asked(&p, &PickerBox::pickRequested);
        p.button()->click();
        // F4 in the text box is a second way to ask for the picker, so one click and one key press
        // make a count of 2.
        QTest::keyClick(p.edit(), Qt::Key_F4);
        QCOMPARE(asked.count(), 2);
        // The value and the shown text are stored apart: the caller reads back "1002", the user
        // sees the code with its name.
        p.setValue(QStringLiteral("1002"), QStringLiteral("1002 银行存款"));
        QCOMPARE(p.value().toString(), QStringLiteral("1002"));
        QCOMPARE(p.text(), QStringLiteral("1002 银行存款"));
        QVERIFY(p.edit()->isReadOnly());
        p.clear();
        // Cleared means an invalid QVariant, not a valid one that holds an empty string.
        QVERIFY(!p.value().isValid());
    }

    void numberBoxFiltersKeysAndReads()
    {
        // The recorder must exist before the first key is sent, so that the refusals end up in its
        // list.
        MessageRecorder rec;
        NumberBox box(NumberKeyFilter::Decimal, nullptr, QStringLiteral("Text1"));
        box.show();
        // Key by key: 1 and 2 go in, "a" is refused with the first message, the first dot and the
        // 5 go in, the second dot is refused with the second message, and 0 goes in. That leaves
        // 12.50.
        QTest::keyClicks(&box, QStringLiteral("12a.5.0"));
        QCOMPARE(box.text(), QStringLiteral("12.50"));
        QCOMPARE(rec.texts(), QStringList({QStringLiteral("只能输入数字和小数点"), QStringLiteral("小数点已经存在")}));
        QCOMPARE(box.decimal(), std::optional<Decimal>(Decimal::fromText(QStringLiteral("12.5"))));
        // A lone minus sign is a possible start of a number but not a number, so decimal() returns
        // no value.
        box.setText(QStringLiteral("-"));
        QVERIFY(!box.decimal());
        box.clear();
        // An empty box reads as 0 unless the caller passes another result for that case. Passing
        // std::nullopt lets a caller tell an empty box from a typed 0.
        QCOMPARE(box.decimal(), std::optional<Decimal>(Decimal(0)));
        QVERIFY(!box.decimal(std::nullopt));
        NumberBox whole(NumberKeyFilter::Integer);
        whole.setInteger(42);
        QCOMPARE(whole.integer(), std::optional<qint64>(42));
    }

    void binderShowsAndReadsARecord()
    {
        QWidget host;
        auto* tenant = new QLineEdit(&host);
        auto* office = new CodedCombo(&host);
        office->addCoded(QStringLiteral("32"), QStringLiteral("东区"));
        office->addCoded(QStringLiteral("33"), QStringLiteral("西区"));
        auto* start = new DateBox(&host);
        auto* end = new DateBox(&host);
        auto* rent = new NumberBox(NumberKeyFilter::Decimal, &host);
        auto* months = new NumberBox(NumberKeyFilter::Integer, &host);
        auto* active = new QCheckBox(&host);
        RecordBinder<Lease> b;
        // Each binding ties a box to a Lease member and gives the name that refusal messages begin
        // with. Required makes read() refuse a blank box; the end date goes without it, so a lease
        // with no end can pass.
        b.text(tenant, &Lease::tenant, QStringLiteral("客户名称"), RecordBinder<Lease>::Required);
        b.code(office, &Lease::office, QStringLiteral("管理处"), RecordBinder<Lease>::Required);
        b.date(start, &Lease::start, QStringLiteral("起始日期"), RecordBinder<Lease>::Required);
        b.date(end, &Lease::end, QStringLiteral("终止日期"));
        b.decimal(rent, &Lease::rent, QStringLiteral("租金"));
        b.integer(months, &Lease::months, QStringLiteral("月数"));
        b.check(active, &Lease::active, QStringLiteral("有效"));

        // The values follow the order in which Lease declares its fields. The null end date and
        // the one-decimal rent are deliberate: the first must show as a blank box, the second as
        // 1234.50.
        Lease in{QStringLiteral("张三"), QStringLiteral("33"), QDate(2024, 1, 1), QDate(), Decimal::fromText("1234.5"), 12, true};
        b.show(in);
        QCOMPARE(tenant->text(), QStringLiteral("张三"));
        QCOMPARE(office->currentText(), QStringLiteral("33 西区"));
        QCOMPARE(start->edit()->text(), QStringLiteral("2024-01-01"));
        QVERIFY(end->isBlank());
        QCOMPARE(rent->text(), QStringLiteral("1234.50"));

        // Reading into a fresh record proves that the values came through the boxes and were not
        // left over from the record shown.
        Lease out;
        QVERIFY(b.read(out).ok);
        QCOMPARE(out.tenant, in.tenant);
        QCOMPARE(out.office, in.office);
        QCOMPARE(out.start, in.start);
        QVERIFY(!out.end.isValid());
        QCOMPARE(out.rent, in.rent);
        QCOMPARE(out.months, 12);
        QVERIFY(out.active);
    }

    // The number in each row selects both the case in the test's switch and the entry of its box
    // list, so the three must be kept in step.
    void binderNamesTheFirstBadBox_data()
    {
        QTest::addColumn<int>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("required text blank") << 0 << QStringLiteral("客户名称不能为空");
        QTest::newRow("required choice missing") << 1 << QStringLiteral("管理处必须选择");
        QTest::newRow("required date blank") << 2 << QStringLiteral("起始日期不能为空");
        QTest::newRow("optional date not a date") << 3 << QStringLiteral("终止日期不是有效的日期");
        QTest::newRow("amount not a number") << 4 << QStringLiteral("租金不是有效的数字");
        // 99999999999 is all digits but larger than 2147483647, the most a 32-bit int holds. It
        // must be refused, not cut down to fit.
        QTest::newRow("count beyond an int") << 5 << QStringLiteral("月数不是有效的数字");
        // The amount has 14 digits before the point and the limit has 13, so this well-formed
        // number gets a message of its own that states the limit.
        QTest::newRow("amount beyond any amount") << 6 << QStringLiteral("租金的数值99999999999999超出可以计算的范围（绝对值最大9223372036854.775807），请核对！");
    }
    void binderNamesTheFirstBadBox()
    {
        QFETCH(int, spoil);
        QFETCH(QString, message);
        QWidget host;
        auto* tenant = new QLineEdit(QStringLiteral("张三"), &host);
        auto* office = new CodedCombo(&host);
        office->addCoded(QStringLiteral("32"), QStringLiteral("东区"));
        office->setCurrentIndex(0);
        auto* start = new DateBox(&host);
        start->setDate(QDate(2024, 1, 1));
        auto* end = new DateBox(&host);
        auto* rent = new NumberBox(NumberKeyFilter::Decimal, &host);
        auto* months = new NumberBox(NumberKeyFilter::Integer, &host);
        // The rent box is listed twice, at 4 and at 6, because two rows spoil it in different
        // ways.
        const QList<QWidget*> boxes{tenant, office, start, end, rent, months, rent};
        switch (spoil) {
        // Two spaces, not an empty string: a required text made of blanks alone counts as missing.
        case 0: tenant->setText(QStringLiteral("  ")); break;
        case 1: office->setCurrentIndex(-1); break;
        case 2: start->setDate(QDate()); break;
        case 3: end->edit()->setText(QStringLiteral("2024-13-01")); break;
        // setText() does not pass through key presses, so it can place a second dot that typing
        // would have refused. read() therefore has to check the text again.
        case 4: rent->setText(QStringLiteral("1.2.3")); break;
        case 5: months->setText(QStringLiteral("99999999999")); break;
        case 6: rent->setText(QStringLiteral("99999999999999")); break;
        }
        RecordBinder<Lease> b;
        b.text(tenant, &Lease::tenant, QStringLiteral("客户名称"), RecordBinder<Lease>::Required);
        b.code(office, &Lease::office, QStringLiteral("管理处"), RecordBinder<Lease>::Required);
        b.date(start, &Lease::start, QStringLiteral("起始日期"), RecordBinder<Lease>::Required);
        b.date(end, &Lease::end, QStringLiteral("终止日期"));
        b.decimal(rent, &Lease::rent, QStringLiteral("租金"));
        b.integer(months, &Lease::months, QStringLiteral("月数"));
        Lease out;
        const BindResult r = b.read(out);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
        // The result also names the box at fault, so a caller can move the focus there.
        QCOMPARE(r.widget, boxes.at(spoil));

        // A screen that words its own refusals keeps them; a number too large for any
        // amount is still named.
        b.messages(boxes.at(spoil), QStringLiteral("空"), QStringLiteral("错"));
        // The two custom wordings are for a blank box and for an unreadable one. Cases 0 to 2 give
        // the first, 3 to 5 the second, and 6 keeps the built-in message with its limit.
        QCOMPARE(b.read(out).message, spoil <= 2 ? QStringLiteral("空") : spoil == 6 ? message : QStringLiteral("错"));
    }
};

// QTEST_MAIN supplies main(). The .moc include after it is needed because a class with Q_OBJECT is
// defined in a .cpp file.
QTEST_MAIN(TestFields)
#include "tst_fields.moc"
