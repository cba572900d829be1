// The mode, band and business type screens as a user drives them: a mode added
// with an automatic code, its bands typed over the grid cells and saved, the add
// state's guard, and a business type with its colour.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "commission/bandeditor.h"
#include "commission/businesstypes.h"
#include "commission/frm业态设置.h"
#include "commission/frm提成模式详细设置.h"
#include "commission/frm提成模式设置.h"
#include "commission/modes.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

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

// Types into the text box over a cell and presses Enter.
void typeInto(frm提成模式详细设置& s, int row, int col, const QString& text)
{
    s.gridClicked(row, col);
    QVERIFY(textBox(&s)->isVisible());
    textBox(&s)->setText(text);
    QTest::keyClick(textBox(&s), Qt::Key_Return);
}

} // namespace

class TestSettingScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("0101");
    }
    void cleanupTestCase() { m_db.reset(); }

    void modeAddedThenBandsTyped()
    {
        MessageRecorder rec;
        frm提成模式设置 modes;
        modes.show();
        QVERIFY(!named<QPushButton>(&modes, "Command2")->isEnabled());
        named<QPushButton>(&modes, "Command1")->click();
        QCOMPARE(named<QPushButton>(&modes, "Command1")->text(), S("取消新增"));
        named<QCheckBox>(&modes, "Check1")->click();
        QCOMPARE(named<QLineEdit>(&modes, "Text1")->text(), S("<保存时自动生成编号>"));
        named<QLineEdit>(&modes, "Text2")->setText(S("新店阶梯"));
        named<QLineEdit>(&modes, "Text4")->setText(QStringLiteral("20000"));
        named<QPushButton>(&modes, "Command2")->click();
        QCOMPARE(rec.last(), S("保存成功！"));
        QCOMPARE(named<QLineEdit>(&modes, "Text1")->text(), QStringLiteral("TC03")); // after the demo's TC01 and TC02
        QCOMPARE(named<QListWidget>(&modes, "List1")->currentRow(), named<QListWidget>(&modes, "List1")->count() - 1);
        QVERIFY(named<QPushButton>(&modes, "Command5")->isEnabled());

        // The band screen of a mode without bands opens in add mode with one new row.
        named<QPushButton>(&modes, "Command5")->click();
        frm提成模式详细设置* bands = frm提成模式详细设置::openInstance();
        QVERIFY(bands);
        QCOMPARE(bands->ModeCode, QStringLiteral("TC03"));
        QCOMPARE(named<QPushButton>(bands, "Command1")->text(), S("取消新增"));
        QCOMPARE(named<Grid>(bands, "MSFlexGrid1")->Rows(), 2);
        QCOMPARE(named<Grid>(bands, "MSFlexGrid1")->TextMatrix(1, 1), QStringLiteral("TC03"));
        named<QPushButton>(bands, "Command1")->click(); // a mode without bands cannot leave add mode by cancelling
        QCOMPARE(named<Grid>(bands, "MSFlexGrid1")->Rows(), 2);

        // The value cell opens no editor before a method is chosen.
        bands->gridClicked(1, 5);
        QVERIFY(!bandEditor(bands)->isOpen());
        bands->gridClicked(1, 2);
        QVERIFY(methodList(bands)->isVisible());
        QCOMPARE(methodList(bands)->currentText(), S("按比例"));
        bandEditor(bands)->commitMethod();
        QCOMPARE(named<Grid>(bands, "MSFlexGrid1")->TextMatrix(1, 2), S("按比例"));
        typeInto(*bands, 1, 4, QStringLiteral("-5"));
        QCOMPARE(rec.last(), S("数据必须大于等于零！"));
        QVERIFY(textBox(bands)->isVisible());
        textBox(bands)->setText(QStringLiteral("50000"));
        QTest::keyClick(textBox(bands), Qt::Key_Return);
        QCOMPARE(named<Grid>(bands, "MSFlexGrid1")->TextMatrix(1, 4), QStringLiteral("50000.00"));
        typeInto(*bands, 1, 5, QStringLiteral("101"));
        named<QPushButton>(bands, "Command3")->click();
        QCOMPARE(rec.last(), S("序号为这条记录中提成比例输入错误！"));
        QCOMPARE(commission::readBands(Db::shared(), QStringLiteral("TC03")).size(), 0);
        typeInto(*bands, 1, 5, QStringLiteral("4.5"));
        typeInto(*bands, 1, 6, S("五万以下"));
        named<QPushButton>(bands, "Command3")->click();
        QCOMPARE(rec.last(), S("模式详细信息保存成功！"));
        QCOMPARE(named<QPushButton>(bands, "Command1")->text(), S("新增"));
        const QList<commission::BandRow> stored = commission::readBands(Db::shared(), QStringLiteral("TC03"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].value, QStringLiteral("4.50"));
        QCOMPARE(stored[0].note, S("五万以下"));

        // In add mode only the new row can be clicked.
        named<QPushButton>(bands, "Command1")->click();
        QCOMPARE(named<Grid>(bands, "MSFlexGrid1")->Rows(), 3);
        bands->gridClicked(1, 3);
        QCOMPARE(rec.last(), S("新增状态，不能选择非新增行！"));
        QVERIFY(!bandEditor(bands)->isOpen());
        named<QPushButton>(bands, "Command1")->click();
        QCOMPARE(named<Grid>(bands, "MSFlexGrid1")->Rows(), 2);

        // With a band the mode cannot be deleted.
        rec.answers << MsgAnswer::Yes;
        named<QPushButton>(&modes, "Command3")->click();
        QCOMPARE(rec.last(), S("提成模式有详细设置,不能删除！"));
        delete bands;
    }

    // Outside add mode the automatic-numbering box is a plain tick that changes
    // nothing; "新增" starts from a typed code again.
    void autoNumberBoxOutsideAddMode()
    {
        MessageRecorder rec;
        frm提成模式设置 modes;
        modes.show();
        named<QListWidget>(&modes, "List1")->setCurrentRow(0);
        modes.listClicked();
        const QString code = named<QLineEdit>(&modes, "Text1")->text();
        QVERIFY(!code.isEmpty());
        named<QCheckBox>(&modes, "Check1")->click();
        QVERIFY(named<QCheckBox>(&modes, "Check1")->isChecked());
        QCOMPARE(named<QLineEdit>(&modes, "Text1")->text(), code);
        QVERIFY(named<QLineEdit>(&modes, "Text1")->isReadOnly());
        named<QPushButton>(&modes, "Command1")->click();
        QVERIFY(!named<QCheckBox>(&modes, "Check1")->isChecked());
        QVERIFY(!named<QLineEdit>(&modes, "Text1")->isReadOnly());
        QVERIFY(named<QLineEdit>(&modes, "Text1")->text().isEmpty());
    }

    // The cap box takes whatever is typed; the save names a cap that is no number
    // and stores nothing.
    void modeCapTypedAsTextIsRefused()
    {
        MessageRecorder rec;
        frm提成模式设置 modes;
        modes.show();
        const int before = named<QListWidget>(&modes, "List1")->count();
        named<QPushButton>(&modes, "Command1")->click();
        QTest::keyClicks(named<QLineEdit>(&modes, "Text1"), QStringLiteral("X9"));
        named<QLineEdit>(&modes, "Text2")->setText(S("字母上限"));
        QTest::keyClicks(named<QLineEdit>(&modes, "Text4"), QStringLiteral("12ab"));
        QCOMPARE(named<QLineEdit>(&modes, "Text4")->text(), QStringLiteral("12ab"));
        named<QPushButton>(&modes, "Command2")->click();
        QCOMPARE(rec.last(), S("提成上限金额输入有误!"));
        QVERIFY(!commission::modeExists(Db::shared(), QStringLiteral("X9")));
        named<QPushButton>(&modes, "Command1")->click();
        QCOMPARE(named<QListWidget>(&modes, "List1")->count(), before);
    }

    void businessTypeSavedWithColour()
    {
        MessageRecorder rec;
        frm业态设置 types;
        const int before = named<QTreeWidget>(&types, "TreeView1")->topLevelItemCount();
        QVERIFY(before >= 3);
        named<QPushButton>(&types, "Command1")->click();
        QCOMPARE(named<QLineEdit>(&types, "Text1(0)")->text(), S("<保存时自动生成>"));
        named<QLineEdit>(&types, "Text1(1)")->setText(S("教育培训"));
        QCOMPARE(named<QLabel>(&types, "Label2")->text(), S("教育培训"));
        named<QPushButton>(&types, "Command2")->click();
        QCOMPARE(rec.last(), S("请选择颜色！"));
        QCOMPARE(named<QTreeWidget>(&types, "TreeView1")->topLevelItemCount(), before);
        QTest::mouseClick(named<QLabel>(&types, "Label3(8)"), Qt::LeftButton);
        QCOMPARE(types.chosenColour(), commission::businessTypePalette().at(8));
        named<QPushButton>(&types, "Command2")->click();
        QCOMPARE(named<QTreeWidget>(&types, "TreeView1")->topLevelItemCount(), before + 1);
        const QString code = named<QLineEdit>(&types, "Text1(0)")->text();
        QVERIFY(code.startsWith(QStringLiteral("YT-")));
        QTreeWidgetItem* node = named<QTreeWidget>(&types, "TreeView1")->currentItem();
        QCOMPARE(node->text(0), code + S(" 教育培训"));
        QCOMPARE(node->background(0).color(), QColor(128, 255, 128));
        QCOMPARE(Db::shared().scalar(S("SELECT 颜色 FROM 业态表设置 WHERE 业态编号 = ?"), {code}).toInt(),
                 commission::businessTypePalette().at(8));
        QCOMPARE(named<QPushButton>(&types, "Command1")->text(), S("新增"));
    }
};

QTEST_MAIN(TestSettingScreens)
#include "tst_settingscreens.moc"
