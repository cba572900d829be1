/*
 * Drives the form through its own controls and slots, then compares three things: the rows in
 * SetupSFXM, the cells of the grid and the message texts caught by a MessageRecorder. The account
 * table is filled once and shared by the whole run, while the fee items are reset to the same
 * three rows before each test function and each data row. The form reads its list and account tree
 * while it is constructed, so a test prepares the database first and builds the form afterwards.
 * Changes made behind an open form stand for another user's work. A test that adds anything beyond
 * the fee items removes it again itself.
 */
#include <QtTest/QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "reference/feeitemaccountpicker.h"
#include "reference/feeitems.h"
#include "reference/feeitemeditor.h"
#include "reference/frm收费项目设置.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace feeitems = reference::feeitems;

// The fee-item screen against a real database: saving new and edited items,
// deleting, the five list orders and the account picker.
class TestFeeItems : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static Db& db() { return Db::shared(); }

    // Reads one stored column of one item, past the form. A missing row gives an invalid QVariant
    // and an empty column a NULL one; isNull() is true for both, so only isValid() tells whether
    // the row exists.
    static QVariant col(const QString& code, const QString& column)
    {
        // The column name is spliced into the text because a placeholder cannot stand for an
        // identifier; the code is bound as a value.
        return db().scalar(QStringLiteral("SELECT %1 FROM SetupSFXM WHERE DH = ?").arg(column), {code});
    }
    static int count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SetupSFXM")).toInt(); }

    // The screen's controls, found by their names.
    static Grid* itemsGrid(const frm收费项目设置& w) { return ui::control<Grid>(&w, QStringLiteral("Grid1")); }
    static QLineEdit* codeBox(const frm收费项目设置& w) { return ui::control<QLineEdit>(&w, QStringLiteral("Text1_0")); }
    static QLineEdit* nameBox(const frm收费项目设置& w) { return ui::control<QLineEdit>(&w, QStringLiteral("Text1_1")); }
    static QPlainTextEdit* remarksBox(const frm收费项目设置& w) { return ui::control<QPlainTextEdit>(&w, QStringLiteral("Text1_2")); }
    static QLineEdit* rateBox(const frm收费项目设置& w) { return ui::control<QLineEdit>(&w, QStringLiteral("Text1_3")); }
    static QLineEdit* displayNameBox(const frm收费项目设置& w) { return ui::control<QLineEdit>(&w, QStringLiteral("Text3")); }
    static QLineEdit* accountBox(const frm收费项目设置& w) { return ui::control<QLineEdit>(&w, QStringLiteral("Text2")); }
    static QLineEdit* taxAccountBox(const frm收费项目设置& w) { return ui::control<QLineEdit>(&w, QStringLiteral("Text4")); }
    static QRadioButton* category(const frm收费项目设置& w, int i)
    {
        return ui::control<QRadioButton>(&w, QStringLiteral("Option1_%1").arg(i));
    }
    // Both buttons may be unchecked, which is how an item without a receipt type (NULL) appears.
    static QRadioButton* receiptType(const frm收费项目设置& w, int i)
    {
        return ui::control<QRadioButton>(&w, QStringLiteral("Option2_%1").arg(i));
    }
    static QPushButton* saveButton(const frm收费项目设置& w) { return ui::control<QPushButton>(&w, QStringLiteral("Command1")); }
    static QPushButton* deleteButton(const frm收费项目设置& w) { return ui::control<QPushButton>(&w, QStringLiteral("Command2")); }
    static QTreeWidget* accountTree(const frm收费项目设置& w) { return ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1")); }
    static FeeItemAccountPicker* accountPicker(const frm收费项目设置& w)
    {
        return ui::control<FeeItemAccountPicker>(&w, QStringLiteral("accountPicker"));
    }

    // Writes a row straight into the table, so a test can start from data the form itself might
    // not produce, such as an unknown account. The name also serves as display name, the rate is
    // fixed at 6, and a receipt type left out is bound as NULL.
    static void addItem(const QString& code, const QString& name, const QString& category, const QString& account,
                        const QVariant& receipt = QVariant())
    {
        db().execute(
            QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率) VALUES (?, ?, ?, ?, ?, ?, 6)"),
            {code, name, name, textOrNull(category), account, receipt});
    }

    // Selects the grid row that shows this code, as a click would.
    static void pick(frm收费项目设置& w, const QString& code)
    {
        // Items occupy rows 1 to blankRow() - 1. With three items blankRow() is 4, so rows 1, 2
        // and 3 are searched.
        for (int r = 1; r < w.blankRow(); ++r) {
            if (itemsGrid(w)->TextMatrix(r, 1) == code) {
                // The row has to be set first: selectCurrentRow() takes no argument and works on
                // the grid's current row.
                itemsGrid(w)->setRow(r);
                w.selectCurrentRow();
                return;
            }
        }
        // QFAIL records the failure and returns from this helper only; the calling test goes on
        // with its next statement.
        QFAIL("code not in the grid");
    }
    // The listed codes from top to bottom, without the blank row, so comparing them checks both
    // content and order.
    static QStringList codes(const frm收费项目设置& w)
    {
        QStringList out;
        for (int r = 1; r < w.blankRow(); ++r) out << itemsGrid(w)->TextMatrix(r, 1);
        return out;
    }
    // Fills just the fields a save insists on. Rate, remarks, tax account, category and receipt
    // type stay as the form has them, and the form must already be in new mode, because nothing
    // here switches it.
    static void fillNew(frm收费项目设置& w, const QString& code, const QString& name)
    {
        codeBox(w)->setText(code);
        nameBox(w)->setText(name);
        displayNameBox(w)->setText(name);
        // The account box holds display text, not the bare code: 510101 becomes "510101 租金收入". For
        // a code without a tree node the picker gives an empty string.
        accountBox(w)->setText(accountPicker(w)->显示科目(QStringLiteral("510101")));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        // Two top-level accounts with one child each. Code 999, used by item 03, is left out on
        // purpose of this list, and the tests for the picker and the repeated code rely on exactly
        // these four rows.
        db().execute(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES "
                                    "('5101', '主营业务收入', NULL), ('510101', '租金收入', '5101'), "
                                    "('2221', '应交税费', NULL), ('222101', '应交增值税', '2221')"));
        Session::current().CurrentUserNo = QStringLiteral("0001");
        Session::current().CurrentUserName = QStringLiteral("张三");
    }
    void cleanupTestCase() { m_db.reset(); }
    // QtTest calls this before every test function and again before every data row, so the counts
    // of 3 and the blank row 4 checked further down hold whatever ran earlier.
    void init()
    {
        db().execute(QStringLiteral("DELETE FROM SetupSFXM"));
        addItem(QStringLiteral("01"), QStringLiteral("租金"), QStringLiteral("日常收费"), QStringLiteral("510101"), QStringLiteral("发票"));
        addItem(QStringLiteral("02"), QStringLiteral("押金"), QStringLiteral("押金"), QStringLiteral("510101"));
        // Item 03 is the awkward one: no receipt type, and an account that 财务科目 does not contain,
        // so the form cannot show its account.
        addItem(QStringLiteral("03"), QStringLiteral("杂费"), QStringLiteral("临时类"), QStringLiteral("999"));
    }

    void emptyCatalogueOpensOnBlankRow()
    {
        // Has to come before the form is built, since init() has just put three items in and the
        // constructor reads them.
        db().execute(QStringLiteral("DELETE FROM SetupSFXM"));
        frm收费项目设置 w;
        QCOMPARE(w.blankRow(), 1);
        QCOMPARE(itemsGrid(w)->TextMatrix(1, 0), QStringLiteral("→"));
        QVERIFY(w.isNewMode());
        QCOMPARE(ui::control<QLabel>(&w, QStringLiteral("StatusBar1_7"))->text(), QStringLiteral("新增"));
        QVERIFY(category(w, 0)->isChecked());
        // A new item starts with the first category chosen but no receipt type, so leaving the
        // receipt type alone stores NULL.
        QVERIFY(!receiptType(w, 0)->isChecked() && !receiptType(w, 1)->isChecked());
        QVERIFY(!deleteButton(w)->isEnabled());
    }

    void newItemIsSavedAndListedLast()
    {
        frm收费项目设置 w;
        MessageRecorder rec;
        fillNew(w, QStringLiteral("10"), QStringLiteral("停车费"));
        category(w, 3)->setChecked(true);
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("保存成功！")});
        QCOMPARE(rec.messages.last().title, QStringLiteral("系统提示"));
        QCOMPARE(col(QStringLiteral("10"), QStringLiteral("收费类别")).toString(), QStringLiteral("停车收费"));
        QCOMPARE(col(QStringLiteral("10"), QStringLiteral("对应科目")).toString(), QStringLiteral("510101"));
        // Fields left alone are stored as NULL rather than as empty text. The two checks above
        // have already shown that the row exists, so isNull() here really speaks of the columns.
        QVERIFY(col(QStringLiteral("10"), QStringLiteral("票据类型")).isNull());
        QVERIFY(col(QStringLiteral("10"), QStringLiteral("应税科目")).isNull());
        QVERIFY(col(QStringLiteral("10"), QStringLiteral("bz")).isNull());
        // The blank rate is the exception: it is stored as 0, not as NULL.
        QCOMPARE(Decimal::fromVariant(col(QStringLiteral("10"), QStringLiteral("税率"))), Decimal(0));
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into further macro arguments.
        QCOMPARE(codes(w), (QStringList{"01", "02", "03", "10"}));
        QCOMPARE(itemsGrid(w)->TextMatrix(4, 7), QString()); // the box was empty
        QVERIFY(w.isNewMode());
        QCOMPARE(codeBox(w)->text(), QString());
        QVERIFY(!codeBox(w)->isReadOnly());
        // Choosing an order reads the list again from the database, which replaces the blank cell
        // left by the save with the stored 0.
        w.orderChosen(0);
        QCOMPARE(itemsGrid(w)->TextMatrix(4, 7), QStringLiteral("0.00"));
    }

    // Saved without a rate, the line shows none and the editor takes none back until the
    // list is read again (the stored 0); a rate saved later shows as any other.
    void rateSavedBlankStaysBlankUntilListedAgain()
    {
        frm收费项目设置 w;
        fillNew(w, QStringLiteral("12"), QStringLiteral("水费"));
        MessageRecorder rec;
        w.saveClicked();
        pick(w, QStringLiteral("12"));
        QCOMPARE(rateBox(w)->text(), QString());
        rateBox(w)->setText(QStringLiteral("6"));
        w.saveClicked();
        pick(w, QStringLiteral("12"));
        QCOMPARE(rateBox(w)->text(), QStringLiteral("6.00"));
        // Clearing a rate goes the same way as never entering one: 0 is stored, and the list read
        // again then shows 0.00.
        rateBox(w)->clear();
        w.saveClicked();
        w.orderChosen(0);
        pick(w, QStringLiteral("12"));
        QCOMPARE(rateBox(w)->text(), QStringLiteral("0.00"));
        // Three saves, three identical messages; this constructor repeats the text three times.
        QCOMPARE(rec.texts(), QStringList(3, QStringLiteral("保存成功！")));
    }

    // The name and the remarks go in as typed; editing another field keeps the stored
    // line breaks and the rate's third decimal, which the cells do not show.
    void editorStoresWhatWasTypedAndKeepsWhatIsStored()
    {
        db().execute(QStringLiteral("UPDATE SetupSFXM SET bz = ?, 税率 = 6.125 WHERE DH = '01'"), {QStringLiteral("第一行\n第二行")});
        frm收费项目设置 w;
        pick(w, QStringLiteral("01"));
        // Read from the database, a line break shows as a blank in the cell. After a save in the
        // form the cell is written without it instead, as editKeepsUnchosenCategoryAndReceiptType
        // expects.
        QCOMPARE(itemsGrid(w)->TextMatrix(1, 9), QStringLiteral("第一行 第二行"));
        QCOMPARE(itemsGrid(w)->TextMatrix(1, 7), QStringLiteral("6.13"));
        // The box shows the stored 6.125, not the cell's rounded 6.13. Filled from the cell, it
        // would write 6.13 back on the next save, even if only another field was edited.
        QCOMPARE(rateBox(w)->text(), QStringLiteral("6.125"));
        displayNameBox(w)->setText(QStringLiteral("房租"));
        MessageRecorder rec;
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("保存成功！")});
        QCOMPARE(col(QStringLiteral("01"), QStringLiteral("bz")).toString(), QStringLiteral("第一行\n第二行"));
        QCOMPARE(Decimal::fromVariant(col(QStringLiteral("01"), QStringLiteral("税率"))), *Decimal::parse(QStringLiteral("6.125")));

        // The save above left the form in new mode, so the same form can take another item
        // straight away.
        fillNew(w, QStringLiteral("11"), QStringLiteral(" 停车费 "));
        remarksBox(w)->setPlainText(QStringLiteral("  按月\n"));
        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("保存成功！")});
        QCOMPARE(col(QStringLiteral("11"), QStringLiteral("XM")).toString(), QStringLiteral(" 停车费 "));
        QCOMPARE(col(QStringLiteral("11"), QStringLiteral("bz")).toString(), QStringLiteral("  按月\n"));
        // Unlike the name and the remarks, the display name loses its surrounding blanks when
        // saved.
        QCOMPARE(col(QStringLiteral("11"), QStringLiteral("显示名称")).toString(), QStringLiteral("停车费"));
        pick(w, QStringLiteral("11"));
        QCOMPARE(remarksBox(w)->toPlainText(), QStringLiteral("  按月\n"));
    }

    // The rate box takes any five characters; the save refuses what is no number.
    void rateBoxTakesAnyFiveCharacters()
    {
        frm收费项目设置 w;
        w.show();
        MessageRecorder rec;
        // Six characters are typed and the sixth, d, is dropped. Letters and the percent sign get
        // in without a message, because the number check belongs to the save.
        QTest::keyClicks(rateBox(w), QStringLiteral("6%abcd"));
        QCOMPARE(rateBox(w)->text(), QStringLiteral("6%abc"));
        QVERIFY(rec.messages.isEmpty());
    }

    // Each row spoils one field and keeps the others valid, so the message can only come from the
    // check meant. The account is a flag because its display text needs the picker of a form,
    // which does not exist yet when the data is built.
    void refusedInput_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("account");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << ""
                                 << "a"
                                 << "a" << true << ""
                                 << "请输入收费项目代号！";
        // Blanks alone count as no code, so the text must be trimmed before it is tested.
        QTest::newRow("blank code") << "   "
                                    << "a"
                                    << "a" << true << ""
                                    << "请输入收费项目代号！";
        QTest::newRow("blank name") << "20"
                                    << "  "
                                    << "a" << true << ""
                                    << "请输入收费项目名称项目！";
        QTest::newRow("no account") << "20"
                                    << "a"
                                    << "a" << false << ""
                                    << "请选择收费项目对应科目！";
        QTest::newRow("no display name") << "20"
                                         << "a"
                                         << " " << true << ""
                                         << "请输入显示名称！";
        QTest::newRow("rate not a number") << "20"
                                           << "a"
                                           << "a" << true << "6%"
                                           << "税率必须是数字，请重新输入！";
        // Code 01 comes from init(); the other rows use 20, which is free, so they cannot run into
        // this refusal.
        QTest::newRow("code taken") << "01"
                                    << "a"
                                    << "a" << true << ""
                                    << "该代号已存在，不能新增！";
    }
    void refusedInput()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, display);
        QFETCH(bool, account);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        frm收费项目设置 w;
        MessageRecorder rec;
        codeBox(w)->setText(code);
        nameBox(w)->setText(name);
        displayNameBox(w)->setText(display);
        accountBox(w)->setText(account ? accountPicker(w)->显示科目(QStringLiteral("510101")) : QString());
        rateBox(w)->setText(rate);
        w.saveClicked();
        // Comparing the whole list also proves that a refusal shows one message and no second one
        // after it.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(count(), 3);
        QCOMPARE(codeBox(w)->text(), code); // the fields keep what was typed
        QCOMPARE(w.blankRow(), 4);
    }

    // The rate box takes five characters; other callers of the save are held to
    // what the column keeps (four decimals, fifteen digits) all the same.
    void rateTheColumnCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("rate");
        // Seven characters, more than the rate box accepts, which is why this test calls insert()
        // directly instead of going through the form.
        QTest::newRow("five decimals") << "0.00001";
        // 13 digits before the point and 6 after it, beyond both limits of 11 and 4.
        QTest::newRow("past the range") << "9223372036854.775807";
    }
    void rateTheColumnCannotHoldIsRefused()
    {
        QFETCH(QString, rate);
        reference::feeitems::Input in;
        in.code = QStringLiteral("21");
        in.name = in.displayName = QStringLiteral("a");
        // insert() gets the bare account code here, not the display text that the form's box
        // holds.
        in.account = QStringLiteral("510101");
        in.rate = rate;
        const reference::feeitems::Outcome o = reference::feeitems::insert(Db::shared(), in);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, QStringLiteral("税率超出可以保存的范围：整数部分最多11位，小数最多4位！"));
        QCOMPARE(count(), 3);
    }

    void codeSavedMeanwhileByAnotherUserIsRefused()
    {
        frm收费项目设置 w;
        fillNew(w, QStringLiteral("30"), QStringLiteral("广告费"));
        // A second connection plays the other user. The form was built before its insert, so its
        // list does not know code 30 and the refusal has to come from the database at the time of
        // saving.
        Db other(QStringLiteral("second"));
        m_db->openSecond(other);
        other.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 对应科目) VALUES ('30', '别人', '别人', '510101')"));
        other.close();
        MessageRecorder rec;
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("该代号已存在，不能新增！")});
        QCOMPARE(col(QStringLiteral("30"), QStringLiteral("XM")).toString(), QStringLiteral("别人"));
        // A refused save does not read the list again: the other user's item is stored but not
        // listed, and the blank row stays at 4.
        QCOMPARE(w.blankRow(), 4);
    }

    void editKeepsUnchosenCategoryAndReceiptType()
    {
        frm收费项目设置 w;
        pick(w, QStringLiteral("03"));
        QVERIFY(!w.isNewMode());
        QVERIFY(codeBox(w)->isReadOnly());
        QCOMPARE(accountBox(w)->text(), QString()); // account 999 has no node
        MessageRecorder rec;
        // The unknown account left the box empty, so even an otherwise unchanged item cannot be
        // saved until an account is chosen.
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("请选择收费项目对应科目！")});

        accountBox(w)->setText(accountPicker(w)->显示科目(QStringLiteral("510101")));
        taxAccountBox(w)->setText(accountPicker(w)->显示科目(QStringLiteral("222101")));
        nameBox(w)->setText(QStringLiteral("杂项收入"));
        rateBox(w)->setText(QStringLiteral("6"));
        remarksBox(w)->setPlainText(QStringLiteral("第一行\n第二行"));
        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("保存成功！")});
        QCOMPARE(col(QStringLiteral("03"), QStringLiteral("XM")).toString(), QStringLiteral("杂项收入"));
        // The category was never touched in the form, so the stored text must survive the save,
        // and the missing receipt type must stay NULL.
        QCOMPARE(col(QStringLiteral("03"), QStringLiteral("收费类别")).toString(), QStringLiteral("临时类"));
        QVERIFY(col(QStringLiteral("03"), QStringLiteral("票据类型")).isNull());
        QCOMPARE(col(QStringLiteral("03"), QStringLiteral("应税科目")).toString(), QStringLiteral("222101"));
        QCOMPARE(Decimal::fromVariant(col(QStringLiteral("03"), QStringLiteral("税率"))), Decimal(6));
        QCOMPARE(itemsGrid(w)->TextMatrix(3, 7), QStringLiteral("6.00"));
        QCOMPARE(itemsGrid(w)->TextMatrix(3, 9), QStringLiteral("第一行第二行")); // line breaks taken out
        QCOMPARE(count(), 3);
        QVERIFY(w.isNewMode()); // every save ends on the blank row
    }

    void editOfVanishedItemReportsFailure()
    {
        frm收费项目设置 w;
        pick(w, QStringLiteral("02"));
        // Removed after the selection, so the form still holds an item whose row is gone. The save
        // must report that rather than succeed with nothing updated or insert the item anew.
        db().execute(QStringLiteral("DELETE FROM SetupSFXM WHERE DH = '02'"));
        MessageRecorder rec;
        nameBox(w)->setText(QStringLiteral("改名"));
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("该收费项目已被删除，保存失败！")});
        // The grid keeps the old name, not the typed 改名, because the failed save leaves the row
        // alone.
        QCOMPARE(itemsGrid(w)->TextMatrix(2, 2), QStringLiteral("押金"));
        QCOMPARE(count(), 2);
    }

    void unlockedCodeCannotOverwriteAnotherItem()
    {
        frm收费项目设置 w;
        pick(w, QStringLiteral("02"));
        // Pressing Ctrl in the code box lifts the read-only state that selecting an item put on
        // it.
        QTest::keyPress(codeBox(w), Qt::Key_Control);
        QVERIFY(!codeBox(w)->isReadOnly());
        codeBox(w)->setText(QStringLiteral("01"));
        MessageRecorder rec;
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("该代号已存在，不能修改！")});
        QCOMPARE(col(QStringLiteral("01"), QStringLiteral("XM")).toString(), QStringLiteral("租金"));
        QCOMPARE(col(QStringLiteral("02"), QStringLiteral("XM")).toString(), QStringLiteral("押金"));

        // A free code renames the selected item itself.
        codeBox(w)->setText(QStringLiteral("09"));
        // After the refusal the form is still editing item 02, so saving with 09 moves that row to
        // the new code. The old code then finds no row, the name follows, and the count stays 3.
        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("保存成功！")});
        QVERIFY(!col(QStringLiteral("02"), QStringLiteral("XM")).isValid());
        QCOMPARE(col(QStringLiteral("09"), QStringLiteral("XM")).toString(), QStringLiteral("押金"));
        QCOMPARE(count(), 3);
    }

    void deleteAsksAndRemoves()
    {
        frm收费项目设置 w;
        pick(w, QStringLiteral("02"));
        MessageRecorder rec;
        // Queues No for the first question. The second deletion queues nothing and goes through,
        // so an unanswered question counts as agreement in the recorder.
        rec.answers << MsgAnswer::No;
        w.deleteClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("您确定要删除【02 押金】收费项目吗？")});
        QCOMPARE(count(), 3);

        rec.clear();
        w.deleteClicked();
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("您确定要删除【02 押金】收费项目吗？"), QStringLiteral("删除成功！")}));
        QCOMPARE(count(), 2);
        QCOMPARE(codes(w), (QStringList{"01", "03"}));
        QVERIFY(w.isNewMode());
        // Two items remain, so the blank row moved up from 4 to 3 and carries the marker.
        QCOMPARE(itemsGrid(w)->TextMatrix(3, 0), QStringLiteral("→"));
    }

    void itemStillInUseIsNotDeletedNorRenamed()
    {
        // A receivable that still carries the code (the receivables table may not exist yet).
        db().execute(QStringLiteral("CREATE TEMPORARY TABLE WYZJ (ID INTEGER, ZJ_LX VARCHAR(10))"));
        // Ties a receivable to item 01 through ZJ_LX; the refusals below depend on this row alone,
        // since the item itself is an ordinary one.
        db().execute(QStringLiteral("INSERT INTO WYZJ (ID, ZJ_LX) VALUES (1, '01')"));
        frm收费项目设置 w;
        pick(w, QStringLiteral("01"));
        MessageRecorder rec;
        w.deleteClicked();
        // Only the last message is compared, so it does not matter whether a question was asked
        // before the refusal.
        QCOMPARE(rec.last(), QStringLiteral("收费项目【01 租金】已有应收款记录，不能删除！"));
        QCOMPARE(count(), 3);
        QCOMPARE(codes(w), (QStringList{"01", "02", "03"}));

        // setText() works on a read-only line edit, which blocks only the user's typing, so no
        // Ctrl press is needed here.
        codeBox(w)->setText(QStringLiteral("08"));
        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("收费项目代号【01】已有应收款记录，不能修改代号！"));
        QVERIFY(col(QStringLiteral("01"), QStringLiteral("ID")).isValid());
        // The temporary table lives as long as the shared connection, so it is dropped here to
        // keep item 01 from counting as in use in later tests.
        db().execute(QStringLiteral("DROP TABLE WYZJ"));
    }

    void listOrders_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("expected");
        // Shorter codes come first and equal lengths go by text: 2, then 10 and A1, then 100.
        // Plain text order would put 100 ahead of 2.
        QTest::newRow("code") << 0 << QStringList{"2", "10", "A1", "100"};
        QTest::newRow("name") << 1 << QStringList{"100", "A1", "10", "2"};
        // The accounts behind these codes are 2, 10, 11 and 9999. As plain text, 10 and 11 would
        // come before 2.
        QTest::newRow("account") << 2 << QStringList{"10", "100", "A1", "2"};
        // The categories in this order are 其它, 押金, 代收费 and 日常收费, so two characters come before
        // three and three before four.
        QTest::newRow("category") << 3 << QStringList{"A1", "2", "10", "100"};
        // The missing receipt type leads, then 发票, then 收据; the 收据 stored with a trailing blank
        // comes after the one without.
        QTest::newRow("receipt type") << 4 << QStringList{"10", "A1", "2", "100"};
    }
    void listOrders()
    {
        QFETCH(int, option);
        QFETCH(QStringList, expected);
        // Drops the three items from init(), because the expected lists name only the four
        // inserted next.
        db().execute(QStringLiteral("DELETE FROM SetupSFXM"));
        // code, name, category, account, receipt type
        db().execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型) VALUES "
                                    "('10', 'BB', 'x', '代收费', '2', NULL), ('2', 'CCC', 'x', '押金', '9999', '收据'), "
                                    "('100', 'A', 'x', '日常收费', '10', '收据 '), ('A1', 'BA', 'x', '其它', '11', '发票')"));
        frm收费项目设置 w;
        w.orderChosen(option);
        QCOMPARE(codes(w), expected);
        QVERIFY(w.isNewMode());
        QCOMPARE(itemsGrid(w)->TextMatrix(5, 0), QStringLiteral("→"));
        // Covers columns 0 to 9 after the list was filled in the chosen order. The enum value is
        // cast because QCOMPARE wants the same type on both sides.
        for (int c = 0; c < 10; ++c) QCOMPARE(itemsGrid(w)->ColAlignment(c), int(Grid::AlignLeft));
    }

    void accountPickerFillsFieldAndEmptyName()
    {
        frm收费项目设置 w;
        // The flag says which box the pick will fill: false for the item's account, true for the
        // tax account.
        w.toggleAccountTree(false);
        // isHidden() is asked because the form is never shown here, and a child of an unshown
        // window is never visible, whatever its own state.
        QVERIFY(!accountTree(w)->isHidden());
        // While the tree is open, saving and changing the selected row are locked; the pick
        // unlocks them again.
        QVERIFY(!saveButton(w)->isEnabled());
        QVERIFY(!itemsGrid(w)->isEnabled());
        // The search must be recursive, since 510101 sits below 5101 and not at the top level.
        const auto found = accountTree(w)->findItems(QStringLiteral("510101 租金收入"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // The handler takes no argument and reads the tree's current item, so that has to be set
        // before the call.
        accountTree(w)->setCurrentItem(found.first());
        w.accountTreeDoubleClicked();
        QCOMPARE(accountBox(w)->text(), QStringLiteral("510101 租金收入"));
        // An empty name box receives the account's name without its code. A name already typed is
        // kept, as the second pick shows.
        QCOMPARE(nameBox(w)->text(), QStringLiteral("租金收入"));
        QVERIFY(saveButton(w)->isEnabled());
        QVERIFY(!deleteButton(w)->isEnabled()); // still new mode

        nameBox(w)->setText(QStringLiteral("自填名称"));
        w.toggleAccountTree(true);
        accountTree(w)->setCurrentItem(
            accountTree(w)->findItems(QStringLiteral("222101 应交增值税"), Qt::MatchExactly | Qt::MatchRecursive).first());
        w.accountTreeDoubleClicked();
        QCOMPARE(taxAccountBox(w)->text(), QStringLiteral("222101 应交增值税"));
        QCOMPARE(nameBox(w)->text(), QStringLiteral("自填名称"));
        QCOMPARE(accountBox(w)->text(), QStringLiteral("510101 租金收入"));
    }

    // An account code read twice (here once with a trailing blank) ends the tree's
    // load at the repeat, reported as the opening's failure: the accounts placed before
    // it (2221 and its child) stay, those after it (5101 and its child) get no node.
    void repeatedAccountCodeEndsTheLoad()
    {
        // Goes in before the form is built, because the constructor loads the tree; the recorder
        // also has to exist by then to catch the message.
        db().execute(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('2221 ', '重复', NULL)"));
        MessageRecorder rec;
        frm收费项目设置 w;
        // Removed straight after the load and ahead of the checks, since a failing check returns
        // at once and the account table is not refilled between tests.
        db().execute(QStringLiteral("DELETE FROM 财务科目 WHERE 科目代号 = '2221 '"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("35602 Form_Load")});
        QCOMPARE(accountPicker(w)->显示科目(QStringLiteral("222101")), QStringLiteral("222101 应交增值税"));
        QCOMPARE(accountPicker(w)->显示科目(QStringLiteral("510101")), QString());
        QCOMPARE(accountTree(w)->topLevelItemCount(), 1);
    }
};

// Supplies main() with an application object, which the widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFeeItems)
#include "tst_feeitems.moc"
