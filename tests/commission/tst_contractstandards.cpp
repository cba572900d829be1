// A contract's commission standard set up from a mode, as a small opener hands the
// screen a contract and a mode: the template offered and saved, reloaded with its
// IDs, the checks (a percentage above 100 included), and the guards of the save.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "commission/bandeditor.h"
#include "commission/frm收费提成标准设置.h"
#include "commission/standards.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

Q_DECLARE_METATYPE(commission::StandardField)

using commission::StandardField;

namespace {

// A screen's control found by its name.
template <class T>
T* named(const QWidget* w, const char* name)
{
    return ui::control<T>(w, QString::fromLatin1(name));
}

// The band grid's cell editor, and its method list (Combo2) and text box (Text2) over the grid.
BandCellEditor* bandEditor(const QWidget* s)
{
    return named<BandCellEditor>(s, "bandCellEditor");
}
QComboBox* methodList(const QWidget* s)
{
    return named<QComboBox>(named<Grid>(s, "MSFlexGrid1"), "Combo2");
}
QLineEdit* textBox(const QWidget* s)
{
    return named<QLineEdit>(named<Grid>(s, "MSFlexGrid1"), "Text2");
}

// The opener: the contract and the mode, then the screen is shown.
void openFor(frm收费提成标准设置& s, const QString& contract, const QString& mode, const QString& modeName)
{
    s.setContract(contract);
    s.setMode(mode, modeName);
    s.show();
    QCoreApplication::processEvents();
}

void chooseItem(frm收费提成标准设置& s, const QString& code)
{
    QListWidget* items = named<QListWidget>(&s, "List1");
    for (int i = 0; i < items->count(); ++i)
        if (items->item(i)->text().startsWith(code + QLatin1Char(' '))) items->setCurrentRow(i);
    s.itemClicked();
}

// Types a band's value as a user does: a method chosen from the list over its cell,
// a figure typed into the text box over its cell and Enter pressed.
void typeInto(frm收费提成标准设置& s, int row, int col, const QString& text)
{
    s.gridClicked(row, col);
    if (col == 3) {
        QVERIFY(methodList(&s)->isVisible());
        methodList(&s)->setCurrentText(text);
        bandEditor(&s)->commitMethod();
        return;
    }
    QVERIFY(textBox(&s)->isVisible());
    textBox(&s)->setText(text);
    QTest::keyClick(textBox(&s), Qt::Key_Return);
}

} // namespace

class TestContractStandards : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("0101");
    }
    void cleanupTestCase() { m_db.reset(); }

    void checks_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("message");
        QTest::addColumn<StandardField>("field");
        QTest::newRow("no method") << "" << "0" << "100" << "" << "" << S("请选择提成额方式！") << StandardField::Method;
        QTest::newRow("0 to 0") << S("按比例") << "0.00" << "0.00" << "5.00" << "" << S("营业额下限和营业额上限不能同时为零！") << StandardField::Lower;
        QTest::newRow("5000 to 1000") << S("按比例") << "5000.00" << "1000.00" << "5.00" << "" << S("营业额下限不能大于营业额上限，请重新输入！") << StandardField::Lower;
        QTest::newRow("ratio without rate") << S("按比例") << "0" << "100" << "" << "" << S("请输入提成比例！") << StandardField::Rate;
        QTest::newRow("fixed without amount") << S("固定额") << "0" << "100" << "" << "" << S("请输入提成固定额！") << StandardField::FixedAmount;
        QTest::newRow("rate above 100") << S("按比例") << "0" << "100" << "100.01" << "" << S("序号为1这条记录中提成比例输入错误！") << StandardField::None;
        QTest::newRow("0 to 100000 accepted") << S("按比例") << "0.00" << "100000.00" << "100.00" << "" << QString() << StandardField::None;
    }
    void checks()
    {
        QFETCH(QString, method);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, rate);
        QFETCH(QString, fee);
        QFETCH(QString, message);
        QFETCH(StandardField, field);
        const commission::StandardRefusal r = commission::checkStandardBands({{0, QStringLiteral("1"), {}, method, lower, upper, rate, fee}});
        QCOMPARE(r.message, message);
        if (!message.isEmpty()) QCOMPARE(r.field, field);
    }

    // No standard of the fee item under the mode: the notice and the mode's bands; the
    // save inserts them with the keys; the reload lists them with IDs and no notice.
    void templateSavedAndReloaded()
    {
        Db& db = Db::shared();
        MessageRecorder rec;
        frm收费提成标准设置 s;
        openFor(s, S("HT33-0001"), QStringLiteral("TC02"), S("保底取高提成"));
        QCOMPARE(named<Grid>(&s, "MSFlexGrid2")->TextMatrix(1, 2), S("HT33-0001"));
        chooseItem(s, QStringLiteral("02"));
        QVERIFY(rec.last().contains(S("需要从设置模板中调入并保存！")));
        QVERIFY(s.showsTemplate());
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->Rows(), 4);
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->TextMatrix(1, 8), QString());
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->TextMatrix(1, 7), QStringLiteral("3000.00"));

        // Another fee item while the template shows: No keeps it and the selection.
        rec.answers << MsgAnswer::No;
        chooseItem(s, QStringLiteral("01"));
        QVERIFY(s.showsTemplate());
        QVERIFY(named<QListWidget>(&s, "List1")->currentItem()->text().startsWith(QStringLiteral("02 ")));

        // The first band's method changed to a ratio empties its fixed amount.
        s.gridClicked(1, 3);
        QVERIFY(methodList(&s)->isVisible());
        methodList(&s)->setCurrentText(S("按比例"));
        bandEditor(&s)->commitMethod();
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->TextMatrix(1, 7), QString());
        s.gridClicked(1, 6);
        textBox(&s)->setText(QStringLiteral("2"));
        QTest::keyClick(textBox(&s), Qt::Key_Return);
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->TextMatrix(1, 6), QStringLiteral("2.00"));

        rec.clear();
        s.saveClicked();
        QCOMPARE(rec.last(), S("收费项目提成标准保存成功！"));
        QVERIFY(!s.showsTemplate());
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->Rows(), 4);
        QVERIFY(named<Grid>(&s, "MSFlexGrid1")->TextMatrix(1, 8).toLongLong() > 0);
        const QList<commission::StandardBand> stored =
            commission::readContractStandard(db, S("HT33-0001"), QStringLiteral("02"), QStringLiteral("TC02"));
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored[0].rate, QStringLiteral("2.00"));
        QCOMPARE(stored[0].fixedFee, QString());
        QCOMPARE(db.scalar(S("SELECT 商户编号 FROM 合同收费提成标准设置 WHERE ID = ?"), {stored[0].id}).toString(), S("KH-000007"));
        QCOMPARE(db.scalar(S("SELECT czydh FROM 合同收费提成标准设置 WHERE ID = ?"), {stored[0].id}).toString(), QStringLiteral("0101"));

        // A new band under the stored ones; a click on an older row is refused meanwhile.
        s.addClicked();
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->TextMatrix(4, 2), named<Grid>(&s, "MSFlexGrid1")->TextMatrix(3, 2));
        s.gridClicked(1, 4);
        QCOMPARE(rec.last(), S("新增状态，不能选择非新增行！"));
        typeInto(s, 4, 3, S("按比例"));
        typeInto(s, 4, 4, QStringLiteral("99999999.00"));
        typeInto(s, 4, 5, QStringLiteral("999999999.00"));
        // Without its rate the band is refused and the rate cell opened.
        s.saveClicked();
        QCOMPARE(rec.last(), S("请输入提成比例！"));
        QVERIFY(bandEditor(&s)->isOpen());
        QCOMPARE(bandEditor(&s)->row(), 4);
        QCOMPARE(bandEditor(&s)->col(), 6);
        bandEditor(&s)->hideAll();
        typeInto(s, 4, 6, QStringLiteral("101.00"));
        s.saveClicked();
        QCOMPARE(rec.last(), S("序号为这条记录中提成比例输入错误！"));
        QCOMPARE(commission::readContractStandard(db, S("HT33-0001"), QStringLiteral("02"), QStringLiteral("TC02")).size(), 3);
        typeInto(s, 4, 6, QStringLiteral("9.00"));
        s.saveClicked();
        QCOMPARE(rec.last(), S("收费项目提成标准保存成功！"));
        QCOMPARE(named<QPushButton>(&s, "Command1")->text(), S("新增"));
        QCOMPARE(named<Grid>(&s, "MSFlexGrid1")->Rows(), 5);

        // Deleting bands down to none brings the notice and the template back.
        for (int i = 0; i < 4; ++i) {
            named<Grid>(&s, "MSFlexGrid1")->setRow(1);
            s.deleteClicked();
        }
        QVERIFY(s.showsTemplate());
        QCOMPARE(commission::readContractStandard(db, S("HT33-0001"), QStringLiteral("02"), QStringLiteral("TC02")).size(), 0);
    }

    // A template is inserted only while the contract, fee item and mode have no
    // stored rows: a second screen saving the same template writes nothing.
    void templateSavedTwiceRefused()
    {
        Db& db = Db::shared();
        const commission::StandardKeys keys{S("KH-000006"), S("HT33-0901"), QStringLiteral("TC01"), QStringLiteral("01"), S("租金")};
        const QList<commission::StandardBand> rows = commission::standardTemplate(db, QStringLiteral("TC01"));
        QCOMPARE(rows.size(), 2);
        commission::saveContractStandard(db, keys, rows, QStringLiteral("0101"));
        QVERIFY_THROWS_EXCEPTION(DbError, commission::saveContractStandard(db, keys, rows, QStringLiteral("0101")));
        QCOMPARE(commission::readContractStandard(db, S("HT33-0901"), QStringLiteral("01"), QStringLiteral("TC01")).size(), 2);
    }
};

QTEST_MAIN(TestContractStandards)
#include "tst_contractstandards.moc"
