/*
 * Drives the layout designer form against a test database, through its widgets and element tabs,
 * and compares the form's model, the grids, the page and the stored rows. One database serves the
 * whole run and nothing is rolled back between tests, so each test that stores a layout uses a
 * name of its own. A MessageRecorder catches the messages and supplies queued answers; it is
 * declared before the form and so outlives it. To act on a cell, a test sets the grid's row or
 * column, then calls choose() on the tab, then types into the cell editor.
 */
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "receipts/frm自定义票据格式设置.h"
#include "receipts/layoutelementtab.h"
#include "receipts/layoutpage.h"
#include "receipts/receiptlayout.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace design = receipts::design;

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
using design::Kind;

// Types the text into a cell editor and presses Enter.
void enterText(QLineEdit* editor, const QString& text)
{
    // setText() sends no key events, so the number-key filter is not involved and any text can be
    // brought to the commit that Return starts.
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
}

int count(const char* table, qint64 layoutId)
{
    // A table name cannot be a bound parameter, so it is put into the statement as text; pass
    // fixed names only. The id is bound.
    return Db::shared().scalar(S("SELECT COUNT(*) FROM %1 WHERE 格式ID = ?").arg(S(table)), {layoutId}).toInt();
}

// The page (Picture4) and the element tab of a kind (Frame1 to 3).
LayoutPage* layoutPage(const frm自定义票据格式设置& w)
{
    return ui::control<LayoutPage>(&w, S("Picture4"));
}
LayoutElementTab* elementTab(const frm自定义票据格式设置& w, Kind kind)
{
    // Indexed by the value of the kind, so the order of the names must follow the order of Kind,
    // and a further kind needs an entry here and in the two arrays below.
    static const char* const names[] = {"Frame1", "Frame2", "Frame3"};
    return ui::control<LayoutElementTab>(&w, S(names[int(kind)]));
}

// An element tab's grid (MSFlexGrid1 to 3) and its cell editor (Text1, Text2, Text8),
// found by their names in the tab.
Grid* elementGrid(const frm自定义票据格式设置& w, Kind kind)
{
    static const char* const names[] = {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3"};
    return ui::control<Grid>(elementTab(w, kind), S(names[int(kind)]));
}
QLineEdit* cellEditor(const frm自定义票据格式设置& w, Kind kind)
{
    static const char* const names[] = {"Text1", "Text2", "Text8"};
    return ui::control<QLineEdit>(elementTab(w, kind), S(names[int(kind)]));
}
} // namespace

// The database is created once and lives until the last test has run, so rows saved by one test
// are seen by those after it.
class TestLayoutDesigner : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Id of the layout 商业收款收据, which is already in the fresh database; the first test compares the
    // form's model and the stored rows with it.
    qint64 m_demoId = 0;

private slots:
    void initTestCase()
    {
        // The database has to exist before the lookup through Db::shared(). The layout must be in
        // it for department 0101, because the result is used without a test for empty.
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        m_demoId = receipts::findLayout(Db::shared(), QStringLiteral("0101"), S("商业收款收据"))->id;
    }
    void cleanupTestCase() { m_db.reset(); }

    void newLayoutIsSavedBesideTheOneShown()
    {
        MessageRecorder rec;
        // Taken before anything is edited, to show at the end that saving a new layout left the
        // rows of the old one alone.
        const int lines = count("票据自定义格式线", m_demoId), fields = count("票据自定义格式内容", m_demoId);
        frm自定义票据格式设置 w;
        auto* deleteLayout = w.findChild<QPushButton*>(QStringLiteral("Command11"));
        // Loads the layout chosen in the list into the model; until then the page is hidden.
        w.刷新();
        QCOMPARE(w.layoutModel().id, m_demoId);
        QCOMPARE(w.layoutModel().lines.size(), lines);
        QVERIFY(deleteLayout->isEnabled());
        // Empties the model and turns to new-layout mode, in which there is no stored layout to
        // delete.
        w.新增格式();
        QVERIFY(w.newLayoutMode());
        QVERIFY(!deleteLayout->isEnabled());
        QVERIFY(w.layoutModel().lines.isEmpty() && w.layoutModel().fields.isEmpty());
        w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setEditText(S("押金收据"));
        w.findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(QStringLiteral("YJ"));
        elementTab(w, Kind::Field)->addRow();
        elementTab(w, Kind::Field)->dotsClicked(); // "…" on 内容 opens the picker
        auto* names = w.findChild<QListWidget*>(QStringLiteral("List1"));
        QVERIFY(!names->isHidden());
        names->setCurrentRow(8);
        // Choosing the row in code does not emit itemClicked, so the signal is sent by hand; this
        // is what takes the name over into the field.
        emit names->itemClicked(names->currentItem());
        Grid* grid = elementGrid(w, Kind::Field);
        // Moving the grid's column is not enough: choose() has to follow, so that the editor
        // belongs to column 2, the field's left position.
        grid->setCol(2);
        elementTab(w, Kind::Field)->choose();
        enterText(cellEditor(w, Kind::Field), QStringLiteral("-12.5"));
        elementTab(w, Kind::Line)->addRow();
        QVERIFY(w.保存格式());
        const std::optional<ReceiptLayout> saved = receipts::findLayout(Db::shared(), QStringLiteral("0101"), S("押金收据"));
        QVERIFY(saved);
        QCOMPARE(saved->code, QStringLiteral("YJ"));
        // No height was typed, so the 290 comes from the default that a new layout puts into its
        // box.
        QCOMPARE(saved->height, 290.0);
        QCOMPARE(saved->fields.size(), 1);
        QCOMPARE(saved->fields[0].name, S("付款人"));
        QCOMPARE(saved->fields[0].l, -12.5);
        QCOMPARE(saved->lines.size(), 1);
        // The layout shown before is as it was.
        QCOMPARE(count("票据自定义格式线", m_demoId), lines);
        QCOMPARE(count("票据自定义格式内容", m_demoId), fields);
        QVERIFY(!w.newLayoutMode());
        // After the save the form has left new-layout mode and its model carries the stored id, so
        // a further save concerns this same layout.
        QCOMPARE(w.layoutModel().id, saved->id);
        QVERIFY(rec.messages.isEmpty());
    }

    // A new layout keeps the name in the list, "需使用票据管理" and the sheets per book
    // as they stand; a name already in the list is refused.
    void newLayoutKeepsTheNameAndBookSettings()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        w.刷新();
        auto* managed = w.findChild<QCheckBox*>(QStringLiteral("Check2"));
        auto* copies = w.findChild<QLineEdit*>(QStringLiteral("Text10"));
        // The check and the sheets are set before the new layout is begun, since the test is about
        // what survives that step.
        managed->setChecked(true);
        copies->setText(QStringLiteral("50"));
        w.新增格式();
        auto* list = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
        QCOMPARE(list->currentText(), S("商业收款收据"));
        QVERIFY(managed->isChecked());
        QCOMPARE(copies->text(), QStringLiteral("50"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), QStringLiteral("290"));
        // With a code given and 50 sheets per book, the name is the only thing left to refuse.
        w.findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(QStringLiteral("SK"));
        QVERIFY(!w.保存格式());
        QCOMPARE(rec.texts(), QStringList{S("商业收款收据已经存在，请输入新的格式名称")});
        // A refused save stays in new-layout mode, so the user can correct the name and save
        // again.
        QVERIFY(w.newLayoutMode());
    }

    // Paper taller than the viewport scrolls from its top to 45 mm past its lower edge;
    // paper narrower than the viewport gets no room across.
    void tallPaperScrollsPastItsLowerEdge()
    {
        frm自定义票据格式设置 w;
        w.resize(1000, 700);
        // The form must be shown, because isVisible() is false for the children of a hidden window
        // and the scroll area gets its real size only then.
        w.show();
        w.新增格式();
        w.findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("1000"));
        // A box takes any text and is read as the number it begins with.
        auto* width = w.findChild<QLineEdit*>(QStringLiteral("Text4"));
        width->clear();
        // Typed key by key to show that letters get through here, unlike in a cell editor.
        QTest::keyClicks(width, QStringLiteral("50mm"));
        QCOMPARE(width->text(), QStringLiteral("50mm"));
        auto* grid = w.findChild<QCheckBox*>(QStringLiteral("Check1"));
        // Two clicks bring the check back to its first state, so the sizes below are measured with
        // the setting the form opened with.
        grid->click();
        grid->click();
        auto* view = w.findChild<QScrollArea*>(QStringLiteral("Picture3"));
        QWidget* page = layoutPage(w);
        // Rounded by itself and then added to the page's height in whole pixels. At 96 pixels per
        // inch, 45 mm are 170.08 pixels and give 170.
        const int room = qRound(layoutPage(w)->scale().px(45));
        QCOMPARE(view->widget()->height(), page->height() + room);
        QCOMPARE(view->widget()->width(), page->width());
        QCOMPARE(page->width(), qRound(layoutPage(w)->scale().px(50)));
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->verticalScrollBar()->maximum(), view->widget()->height() - view->viewport()->height());
        // Both bars stand along the edges; the one the paper does not need is disabled.
        QVERIFY(view->verticalScrollBar()->isVisible() && view->verticalScrollBar()->isEnabled());
        QVERIFY(view->horizontalScrollBar()->isVisible() && !view->horizontalScrollBar()->isEnabled());
    }

    // A second save of a stored layout updates its elements under their ids and inserts
    // the new ones; it deletes no stored row (the designer deletes an element at once),
    // so an element another user saved meanwhile stays. The paper is saved alone.
    void resavingUpdatesKeptElementsAndDeletesNothing()
    {
        Db& db = Db::shared();
        ReceiptLayout l;
        l.dept = QStringLiteral("0101");
        l.name = S("改版收据");
        l.code = QStringLiteral("GB");
        // An id of 0 marks an element that is not stored yet.
        l.lines = {LayoutLine{0, 1, 2, 3, 4, 1}, LayoutLine{0, 5, 6, 7, 8, 2}};
        l.texts = {LayoutText{0, S("收据"), 10, 20, S("宋体"), 12, true}};
        l.fields = {LayoutField{0, S("付款人"), 1, 2, 30, 1, QString(), 9, false},
                    LayoutField{0, S("项目"), 3, 4, 40, 2, QString(), 9, false}};
        // Writes the new ids back into the layout; the ids kept below and the second save depend
        // on it.
        receipts::saveLayout(db, l);
        const qint64 keptLine = l.lines[0].id, keptText = l.texts[0].id, keptField = l.fields[1].id;
        // Stands for another user's save: the row goes straight into the table, and the layout in
        // memory knows nothing of it.
        const qint64 othersLine = db.insert(S("INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) VALUES (?, 9, 9, 99, 9, 3)"),
                                            {l.id}, S("ID"));

        l.lines[0].x2 = 70;
        // Only the model loses this line. The row must remain, since a save cannot tell a line
        // removed here from one that somebody else has added.
        l.lines.removeLast();
        l.texts[0].text = S("收款收据");
        l.texts[0].bold = false;
        // Index 1 is 项目 only until the first field is removed in the next line, so the change has
        // to come first.
        l.fields[1].row = 3;
        l.fields.removeFirst();
        l.fields << LayoutField{0, S("地址"), 9, 9, 50, 1, S("黑体"), 10.5, true};
        receipts::saveLayout(db, l);

        const std::optional<ReceiptLayout> back = receipts::loadLayout(db, l.id);
        QVERIFY(back);
        // Three lines: the updated one, the one taken off the model and the other user's.
        QCOMPARE(back->lines.size(), 3);
        QCOMPARE(back->lines[0].id, keptLine);
        QCOMPARE(back->lines[0].x1, 1.0);
        QCOMPARE(back->lines[0].x2, 70.0);
        QCOMPARE(back->lines[0].y2, 4.0);
        QCOMPARE(back->lines[1].x2, 7.0); // taken off the model only: still stored as it was
        QCOMPARE(back->lines[2].id, othersLine);
        QCOMPARE(back->texts.size(), 1);
        QCOMPARE(back->texts[0].id, keptText);
        QCOMPARE(back->texts[0].text, S("收款收据"));
        QCOMPARE(back->texts[0].size, 12.0);
        QVERIFY(!back->texts[0].bold);
        // 付款人 is still stored though the model dropped it, 项目 was updated under its id, and 地址 was
        // inserted.
        QCOMPARE(back->fields.size(), 3);
        QCOMPARE(back->fields[0].name, S("付款人"));
        QCOMPARE(back->fields[1].id, keptField);
        QCOMPARE(back->fields[1].name, S("项目"));
        QCOMPARE(back->fields[1].row, 3);
        QCOMPARE(back->fields[2].name, S("地址"));
        QCOMPARE(back->fields[2].font, S("黑体"));
        QCOMPARE(back->fields[2].size, 10.5);
        QVERIFY(back->fields[2].bold);

        ReceiptLayout paper = *back;
        paper.height = 140;
        paper.width = 100;
        paper.code = QStringLiteral("GC");
        // The copy has no lines any more. If savePaper() wrote elements as well, the count of
        // three at the end would not hold.
        paper.lines.clear();
        receipts::savePaper(db, paper);
        const std::optional<ReceiptLayout> after = receipts::loadLayout(db, l.id);
        QVERIFY(after);
        QCOMPARE(after->height, 140.0);
        QCOMPARE(after->width, 100.0);
        QCOMPARE(after->code, QStringLiteral("GC"));
        QCOMPARE(after->name, S("改版收据"));
        QCOMPARE(after->lines.size(), 3);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("managed");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("message");
        // Each row leaves one thing to refuse. Where a later check has its own message, the
        // earlier conditions are met, so the message tells which one stopped the save.
        QTest::newRow("no name") << ""
                                 << "X" << false << "" << S("请输入自定义票据格式名称");
        // A typed 0 counts as no number of sheets, but only because the layout is marked as
        // managed; other rows leave the box empty.
        QTest::newRow("managed without copies") << "A"
                                                << "X" << true << "0" << S("必须输入票据入库时的每本票据的票据份数");
        QTest::newRow("no code") << "A"
                                 << "" << false << "" << S("请输入A的票据类别编号");
        QTest::newRow("taken name") << S("商业收款收据") << "X" << false << "" << S("商业收款收据已经存在，请输入新的格式名称");
    }
    void saveRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(bool, managed);
        QFETCH(QString, copies);
        QFETCH(QString, message);
        MessageRecorder rec;
        // Counts all layouts, so a row written in spite of the refusal is noticed under whatever
        // name it was stored.
        const int before = Db::shared().scalar(S("SELECT COUNT(*) FROM 票据自定义格式")).toInt();
        frm自定义票据格式设置 w;
        w.新增格式();
        w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setEditText(name);
        w.findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(code);
        w.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(managed);
        w.findChild<QLineEdit*>(QStringLiteral("Text10"))->setText(copies);
        // With one field in the layout, the refusal comes from the boxes and not from a layout
        // without content.
        elementTab(w, Kind::Field)->addRow();
        QVERIFY(!w.保存格式());
        QCOMPARE(rec.last(), message);
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 票据自定义格式")).toInt(), before);
    }

    // A stored line or text confirmed for deletion is gone from its table at once: a
    // refresh without saving does not bring it back. A No keeps it.
    void deletingAStoredElementIsWrittenAtOnce()
    {
        Db& db = Db::shared();
        ReceiptLayout l;
        l.dept = QStringLiteral("0101");
        l.name = S("删除收据");
        l.code = QStringLiteral("SC");
        l.lines = {LayoutLine{0, 1, 2, 3, 4, 1}, LayoutLine{0, 5, 6, 7, 8, 2}};
        l.texts = {LayoutText{0, S("收款收据"), 10, 20, S("宋体"), 12, true}};
        l.fields = {LayoutField{0, S("付款人"), 1, 2, 30, 1, QString(), 9, false}};
        // Has to be stored before the form is built: the list is searched for the name right after
        // construction, with no refresh in between.
        receipts::saveLayout(db, l);
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        auto* list = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
        list->setCurrentIndex(list->findText(S("删除收据")));
        w.刷新();
        QCOMPARE(w.layoutModel().id, l.id);

        // Row 0 holds the headers, so row 1 is the element at index 0.
        elementGrid(w, Kind::Line)->setRow(1);
        // The answer is queued first, because deleteRow() asks and acts before it returns.
        rec.answers << MsgAnswer::No;
        elementTab(w, Kind::Line)->deleteRow();
        QCOMPARE(count("票据自定义格式线", l.id), 2);
        rec.answers << MsgAnswer::Yes;
        elementTab(w, Kind::Line)->deleteRow();
        QCOMPARE(rec.last(), S("确认要删除第1条线段？"));
        // Counted without any save, which shows that the row was deleted by the confirmation
        // itself.
        QCOMPARE(count("票据自定义格式线", l.id), 1);
        // The second line, with 5 as its X1, has moved up into row 1.
        QCOMPARE(elementGrid(w, Kind::Line)->TextMatrix(1, 1), QStringLiteral("5"));

        elementGrid(w, Kind::Text)->setRow(1);
        rec.answers << MsgAnswer::Yes;
        elementTab(w, Kind::Text)->deleteRow();
        QCOMPARE(rec.last(), S("确认要删除[收款收据]这段文字？"));
        // One row left means the headers only.
        QCOMPARE(elementGrid(w, Kind::Text)->Rows(), 1);
        QCOMPARE(count("票据自定义格式文字", l.id), 0);

        elementGrid(w, Kind::Field)->setRow(1);
        rec.answers << MsgAnswer::Yes;
        elementTab(w, Kind::Field)->deleteRow();
        QCOMPARE(rec.last(), S("确认要删除[付款人]这个票据内容？"));
        QCOMPARE(count("票据自定义格式内容", l.id), 0);

        // Reads the layout again from the database, so anything deleted merely on the form would
        // come back here.
        w.刷新();
        QCOMPARE(w.layoutModel().lines.size(), 1);
        QCOMPARE(w.layoutModel().lines[0].x1, 5.0);
        QVERIFY(w.layoutModel().texts.isEmpty());
        QVERIFY(w.layoutModel().fields.isEmpty());
    }

    // Opening with layouts: the first is chosen, the page hidden until "刷新", and a
    // save then has no receipt code to store.
    void openingChoosesTheFirstLayoutWithThePageHidden()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        auto* list = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
        // Nothing was chosen by the test; the form itself takes the first entry.
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(w.findChild<QScrollArea*>(QStringLiteral("Picture3"))->isHidden());
        QVERIFY(!w.findChild<QWidget*>(QStringLiteral("Picture1"))->isEnabled());
        QVERIFY(!w.保存格式());
        // The name is read from the list instead of being written out, so the check does not
        // depend on which layout comes first.
        QCOMPARE(rec.last(), S("请输入") + list->currentText() + S("的票据类别编号"));
    }

    // The cell editor lies over the current cell, takes only number keys, and Enter
    // commits the cell and walks on; the last cell keeps it.
    void lineCellEditorCommitsWithEnter()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        w.新增格式();
        elementTab(w, Kind::Line)->addRow();
        Grid* grid = elementGrid(w, Kind::Line);
        QLineEdit* ed = cellEditor(w, Kind::Line);
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("1"));
        // The id cell stays empty until the line is stored.
        QCOMPARE(grid->TextMatrix(1, design::idColumn(Kind::Line)), QString());
        QCOMPARE(grid->Col(), 1);
        QVERIFY(!ed->isHidden());
        QCOMPARE(ed->text(), QStringLiteral("10.58333"));
        // The new line is selected at once: its index is 0, its handles are on the page, and the
        // delete button can be used.
        QCOMPARE(layoutPage(w)->handlesLine(), 0);
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
        // Puts the cursor at the end without selecting, so the keys are added to the text and do
        // not replace it.
        ed->end(false);
        // The point is refused because 10.58333 has one, the letter because it is no number key,
        // and the minus is taken at any place. That gives two messages in this order, and only the
        // minus arrives.
        QTest::keyClicks(ed, QStringLiteral(".a-"));
        QCOMPARE(rec.texts(), (QStringList{S("小数点已经存在"), S("只能输入数字和小数点")}));
        QCOMPARE(ed->text(), QStringLiteral("10.58333-"));
        // Typed but not entered: another cell drops it.
        ed->setText(QStringLiteral("77"));
        grid->setCol(2);
        elementTab(w, Kind::Line)->choose();
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("10.58333"));
        grid->setCol(1);
        elementTab(w, Kind::Line)->choose();
        // The same editor serves all cells of the grid: after Return it has moved to column 2 and
        // shows that cell's value.
        enterText(ed, QStringLiteral("30"));
        QCOMPARE(w.layoutModel().lines[0].x1, 30.0);
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("30"));
        QCOMPARE(grid->Col(), 2);
        QCOMPARE(ed->text(), QStringLiteral("5.820833"));
        grid->setCol(5);
        elementTab(w, Kind::Line)->choose();
        // The model gets the width rounded to even, 2, while the grid goes on showing 2.5 as
        // typed. Column 5 is the last one, so the editor stays there.
        enterText(ed, QStringLiteral("2.5"));
        QCOMPARE(w.layoutModel().lines[0].w, 2);
        QCOMPARE(grid->TextMatrix(1, 5), QStringLiteral("2.5"));
        QCOMPARE(grid->Col(), 5);
        QVERIFY(!ed->isHidden());
        // A lone minus is refused and the line stays as it was.
        grid->setCol(3);
        elementTab(w, Kind::Line)->choose();
        enterText(ed, QStringLiteral("-"));
        QCOMPARE(rec.last(), S("X2必须是数字"));
        QCOMPARE(w.layoutModel().lines[0].x2, 65.0875);
        // A refused value does not walk on to column 4, so the user is still in the cell that
        // needs correcting.
        QCOMPARE(grid->Col(), 3);
    }

    // A field's "…": the picker on its name, the font dialog on its font.
    void fieldNameAndFontThroughTheButton()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        w.新增格式();
        elementTab(w, Kind::Field)->addRow();
        auto* dots = w.findChild<QPushButton*>(QStringLiteral("Command16"));
        auto* names = w.findChild<QListWidget*>(QStringLiteral("List1"));
        // A new field starts on its name, which is picked from a list, so the button is there
        // without any further step.
        QVERIFY(!dots->isHidden());
        QVERIFY(layoutPage(w)->hasBorder(Kind::Field, 0));
        QCOMPARE(elementGrid(w, Kind::Field)->TextMatrix(1, 1), S("请选择票据内容"));
        elementTab(w, Kind::Field)->dotsClicked();
        QVERIFY(!names->isHidden());
        // The button toggles: a second click closes the picker and leaves the name alone, and a
        // third opens it again.
        elementTab(w, Kind::Field)->dotsClicked();
        QVERIFY(names->isHidden());
        elementTab(w, Kind::Field)->dotsClicked();
        emit names->itemClicked(names->item(5));
        QVERIFY(names->isHidden());
        QCOMPARE(w.layoutModel().fields[0].name, S("金额"));
        QCOMPARE(elementGrid(w, Kind::Field)->TextMatrix(1, 1), S("金额"));

        elementGrid(w, Kind::Field)->setCol(7);
        // Column 7 is the font size. It is changed through the dialog only, so the button takes
        // the place of the editor.
        elementTab(w, Kind::Field)->choose();
        QVERIFY(cellEditor(w, Kind::Field)->isHidden());
        QVERIFY(!dots->isHidden());
        // The dialog is replaced by a function, because a modal one would block the test. An empty
        // result stands for Cancel and must leave the font as it was.
        w.chooseFont = [](const QFont&) -> std::optional<QFont> { return std::nullopt; };
        elementTab(w, Kind::Field)->dotsClicked();
        QCOMPARE(w.layoutModel().fields[0].font, S("宋体"));
        QFont f(S("黑体"));
        f.setPointSizeF(10.5);
        f.setBold(true);
        w.chooseFont = [f](const QFont& preset) -> std::optional<QFont> {
            // Checks that the dialog is opened with the field's present size, 9. With any other
            // preset nothing would be chosen, and the comparisons below would fail.
            if (preset.pointSizeF() != 9) return std::nullopt;
            return f;
        };
        elementTab(w, Kind::Field)->dotsClicked();
        QCOMPARE(w.layoutModel().fields[0].size, 10.5);
        QVERIFY(w.layoutModel().fields[0].bold);
        // One choice of font fills the size and bold cells together, not just the cell the button
        // stood on.
        QCOMPARE(elementGrid(w, Kind::Field)->TextMatrix(1, 7), QStringLiteral("10.5"));
        QCOMPARE(elementGrid(w, Kind::Field)->TextMatrix(1, 8), S("是"));
        QVERIFY(rec.messages.isEmpty());
    }

    // Dragging moves a field, a text and a line's end with the pointer, one millimetre
    // scale for drawing and moving; the grid's cells follow at every move.
    void draggingMovesWithThePointer()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        w.刷新();
        LayoutPage* page = layoutPage(w);
        // Pixels per millimetre, taken from the page itself so that the test holds on any screen.
        const double mm = page->scale().px(1);
        // The starting point is in page pixels and the distance in millimetres, converted by the
        // scale above.
        auto drag = [&](QPointF from, QPointF by) {
            const QPoint a = from.toPoint(), b = (from + by * mm).toPoint();
            QTest::mousePress(page, Qt::LeftButton, {}, a);
            // Built by hand so that it reports the left button as held during the move, as a real
            // drag does. sendEvent() delivers it directly, so the move has been handled before the
            // release is sent.
            QMouseEvent move(QEvent::MouseMove, QPointF(b), page->mapToGlobal(QPointF(b)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(page, &move);
            QTest::mouseRelease(page, Qt::LeftButton, {}, b);
        };
        // A copy and not a reference, since the drag changes the model.
        const LayoutField field = w.layoutModel().fields[0];
        drag(page->elementRect(Kind::Field, 0).center(), QPointF(10, 5));
        // Both points are rounded to whole pixels, which can shift the distance by up to one
        // pixel. At 96 pixels per inch that is 0.26 mm, just within the 0.3 allowed.
        QVERIFY(qAbs(w.layoutModel().fields[0].l - field.l - 10) < 0.3);
        QVERIFY(qAbs(w.layoutModel().fields[0].t - field.t - 5) < 0.3);
        // The drag also selects the field in its grid: index 0 is row 1.
        QCOMPARE(elementGrid(w, Kind::Field)->Row(), 1);
        QCOMPARE(elementGrid(w, Kind::Field)->TextMatrix(1, 2), design::numberText(w.layoutModel().fields[0].l));

        const LayoutText text = w.layoutModel().texts[0];
        drag(page->elementRect(Kind::Text, 0).center(), QPointF(-20, 3));
        QVERIFY(qAbs(w.layoutModel().texts[0].l - text.l + 20) < 0.3);
        QCOMPARE(elementGrid(w, Kind::Text)->TextMatrix(1, 3), design::numberText(w.layoutModel().texts[0].t));

        elementGrid(w, Kind::Line)->setRow(2);
        elementGrid(w, Kind::Line)->setCol(3);
        elementTab(w, Kind::Line)->choose();
        const LayoutLine line = w.layoutModel().lines[1];
        drag(page->handleRect(1).center(), QPointF(-15, 4));
        QVERIFY(qAbs(w.layoutModel().lines[1].x2 - line.x2 + 15) < 0.3);
        QVERIFY(qAbs(w.layoutModel().lines[1].y2 - line.y2 - 4) < 0.3);
        // Only the end that was dragged moves; the other one stays fixed.
        QCOMPARE(w.layoutModel().lines[1].x1, line.x1);
        QCOMPARE(cellEditor(w, Kind::Line)->text(), design::numberText(w.layoutModel().lines[1].x2));
        QVERIFY(rec.messages.isEmpty());
    }

    // A double-click edits a text in place: the label and its cell follow every key;
    // Enter closes the editor; a click on the empty page clears every selection.
    void textEditedInPlaceAndSelectionCleared()
    {
        MessageRecorder rec;
        frm自定义票据格式设置 w;
        w.新增格式();
        elementTab(w, Kind::Text)->addRow();
        LayoutPage* page = layoutPage(w);
        QVERIFY(page->hasBorder(Kind::Text, 0));
        QVERIFY(!cellEditor(w, Kind::Text)->isHidden());
        // Measured after the text was added, because its place on the page comes from the default
        // position.
        const QPoint at = page->elementRect(Kind::Text, 0).center().toPoint();
        QTest::mouseDClick(page, Qt::LeftButton, {}, at);
        QLineEdit* inPlace = ui::control<QLineEdit>(page, S("Text7"));
        QVERIFY(!inPlace->isHidden());
        // The whole text is selected on opening, so the first key replaces the placeholder instead
        // of adding to it.
        QCOMPARE(inPlace->selectedText(), S("请输入文本"));
        QTest::keyClicks(inPlace, QStringLiteral("No.1"));
        QCOMPARE(w.layoutModel().texts[0].text, QStringLiteral("No.1"));
        QCOMPARE(elementGrid(w, Kind::Text)->TextMatrix(1, 1), QStringLiteral("No.1"));
        // The label's text is held by the model, the grid and the open cell editor, and all three
        // must agree after each key, before Return.
        QCOMPARE(cellEditor(w, Kind::Text)->text(), QStringLiteral("No.1"));
        QTest::keyClick(inPlace, Qt::Key_Return);
        QVERIFY(inPlace->isHidden());

        // Selecting a line gives the click below some handles to clear.
        elementTab(w, Kind::Line)->addRow();
        QVERIFY(layoutPage(w)->handlesLine() >= 0);
        // Three pixels inside the lower right corner, far from the default places of new elements
        // near the upper left, so the click meets empty paper.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 3, page->height() - 3));
        QCOMPARE(page->handlesLine(), -1);
        QVERIFY(!page->hasBorder(Kind::Text, 0));
        // Clearing the selection closes the editors of all three tabs and disables their delete
        // buttons, so no action is left that would need a selected element.
        for (Kind kind : {Kind::Line, Kind::Text, Kind::Field}) QVERIFY(cellEditor(w, kind)->isHidden());
        for (const char* name : {"Command2", "Command4", "Command6"}) QVERIFY(!w.findChild<QPushButton*>(S(name))->isEnabled());
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("Command15"))->isHidden());
    }
};

// Starts a full QApplication, which the widgets need.
QTEST_MAIN(TestLayoutDesigner)
#include "tst_layoutdesigner.moc"
