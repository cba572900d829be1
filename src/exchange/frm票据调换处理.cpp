#include "exchange/frm票据调换处理.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "collection/invoicewindows.h"
#include "common/dateparse.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "common/text.h"
#include "collection/receipttypefile.h"

using namespace exchange;

namespace {

const QColor kAccountBack(230, 210, 240);

void info(const QString& text)
{
    Messages::tell(text);
}

} // namespace

// Opening: the dates, print mode, drawers and receipt types, the default type, the offices.
namespace {

// The type and book handlers tell a failure by its number and description.
void tellHandlerError(const DbError& e)
{
    Messages::info(QStringLiteral("错误号: ") + e.nativeCode() + QStringLiteral(" , 错误描述: ") + e.text(), Messages::systemTitle(),
                   MsgIcon::Information);
}

// The new receipt's book handler tells the description alone.
void tellDescription(const DbError& e)
{
    Messages::info(e.text(), Messages::appTitle(), MsgIcon::None);
}

} // namespace

void frm票据调换处理::open()
{
    const QDate today = QDate::currentDate();
    DTPicker1[0]->setDate(today);
    DTPicker1[1]->setDate(today);
    Text3[5]->setText(userDateText(today));
    MonthView1->setSelectedDate(today);
    Label1_13->setText(positionCaption(0, 0));
    // Print mode: the red sheet comes from the printer.
    Check4_Click();
    runGuarded([this] { 开票人加载(); }, tellHandlerError);
    runGuarded([this] { 票据类型加载(); }, tellHandlerError);
    Combo4->setCurrentIndex(-1);
    const QString wanted = collection::defaultReceiptTypeValue();
    const int chosen = wanted.isEmpty() ? -1 : Combo4->findText(wanted);
    if (chosen >= 0) {
        Combo4->setCurrentIndex(chosen);
        Combo4_Click();
    }
    Combo2->setCurrentIndex(-1);
    管理处列表();
}

// --- opening and lists --------------------------------------------------------


void frm票据调换处理::票据类型加载()
{
    Types = receiptTypes(Db::shared(), Session::current().CurrentDeptNo);
    Combo2->clear();
    Combo4->clear();
    for (const TypeEntry& t : Types) {
        Combo2->addItem(t.text, t.kind);
        Combo4->addItem(t.text, t.kind);
    }
}

void frm票据调换处理::开票人加载()
{
    List2->clear();
    List2->addItems(collection::collectors(Db::shared(), Session::current().CurrentDeptNo));
    const QString me = Session::current().CurrentUserName.trimmed();
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->text().trimmed() == me) {
            List2->setCurrentRow(i);
            List2_Click();
            break;
        }
}

void frm票据调换处理::管理处列表()
{
    runGuarded(
        [this] {
            Combo6->clear();
            for (const ExchangeOffice& o : exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo))
                Combo6->addItem(o.text(), o.code);
            Combo6->setEnabled(Combo6->count() >= 2);
            if (Combo6->count() > 0) {
                Combo6->setCurrentIndex(0);
                Combo6_Click();
            }
        },
        [](const DbError& e) {
            Messages::info(e.plainLead() + QStringLiteral("错误号：") + e.nativeCode() + QStringLiteral("\n错误描述：") + e.description(),
                           Messages::appTitle(), MsgIcon::Information);
        });
}

void frm票据调换处理::收费项目设置刷新()
{
    const QString office = Combo6->currentIndex() < 0 ? QString() : Combo6->currentData().toString(); // the code as item data
    Taxes.收费项目设置刷新(Db::shared(), office);
}

Decimal frm票据调换处理::查找当前税率(const QString& code)
{
    Taxes.ItemTaxRate = Taxes.查找当前税率(code);
    return Taxes.ItemTaxRate;
}

void frm票据调换处理::Combo6_Click()
{
    runGuarded([this] { 收费项目设置刷新(); });
}

void frm票据调换处理::Label2_Click()
{
    Finder->Label2_Click();
}

int frm票据调换处理::kindOf(const QComboBox* box) const
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

void frm票据调换处理::clearText3()
{
    for (int i = 0; i < 23; ++i)
        if (i != 4) Text3[i]->clear();
}

void frm票据调换处理::hidePopups()
{
    List1->hide();
    List2->hide();
    List3->hide();
}

void frm票据调换处理::fillBooks(QComboBox* box, const QString& code, collection::BookTypeCheck shared)
{
    box->clear();
    for (const collection::ReceiptBook& b :
         collection::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, code, collection::BookTypeCheck::Plain, shared))
        box->addItem(b.book);
    box->setCurrentIndex(-1);
}

void frm票据调换处理::fillSheets(QListWidget* list, const QString& book)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    list->clear();
    const bool ok = runGuarded(
        [&] {
            for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), book)) {
                auto* item = new QListWidgetItem(s.number, list);
                item->setData(Qt::UserRole, s.id);
            }
        },
        [&](const DbError& e) {
            QApplication::restoreOverrideCursor();
            list == List1 ? tellDescription(e) : tellHandlerError(e);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        });
    QApplication::restoreOverrideCursor();
    if (ok && list->count() > 0) {
        list->setCurrentRow(0);
        list == List1 ? List1_Click() : List3_Click();
    }
}

// --- books and numbers ----------------------------------------------------------

void frm票据调换处理::Combo2_Click()
{
    hidePopups();
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    hideEditor();
    Set.clear();
    clearText3();
    TreeView1->clear();
    Command9->show();
    const int kind = kindOf(Combo2);
    if (kind < 0) return;
    const QString code = Types.value(Combo2->currentIndex()).code;
    runGuarded([&] {
        if (kind > KindManagedLayout) {
            Combo3->clear();
            Combo3->addItem(code);
            Combo3->setCurrentIndex(0);
            Combo3_Click();
            Text6->setText(S("自动生成"));
            Command9->hide();
        } else {
            fillBooks(Combo3, code, collection::BookTypeCheck::Restricted);
        }
    }, tellHandlerError);
    Check5->setEnabled(true);
    if (kind != KindInvoice) {
        Check5->setEnabled(false);
        Check5->setChecked(false);
    }
    Check5_Click();
}

void frm票据调换处理::Combo4_Click()
{
    const int kind = kindOf(Combo4);
    if (kind < 0) return;
    runGuarded([&] {
        if (kind < 2) {
            Text4->clear();
            m_newSheetId = 0;
            m_lineLimit = typeLineLimit(Db::shared(), Types.value(Combo4->currentIndex()));
            fillBooks(Combo1, Types.value(Combo4->currentIndex()).code, collection::BookTypeCheck::Restricted);
        } else {
            Combo1->clear();
            Combo1->addItem(S(kNumberedWhenPrinted));
            Combo1->setCurrentIndex(0);
            List1->clear();
            Text4->setText(S(kNumberedWhenPrinted));
            m_newSheetId = 0;
            m_lineLimit = 12;
        }
    }, tellHandlerError);
}

void frm票据调换处理::Combo1_Click()
{
    Text4->clear();
    m_newSheetId = 0;
    if (Combo1->currentText() == S(kNumberedWhenPrinted)) {
        List1->clear();
        return;
    }
    fillSheets(List1, Combo1->currentText());
}

void frm票据调换处理::Combo3_Click()
{
    Text6->clear();
    m_redSheetId = 0;
    fillSheets(List3, Combo3->currentText());
}

void frm票据调换处理::票据簿列表()
{
    fillBooks(Combo3, Types.value(Combo2->currentIndex()).code, collection::BookTypeCheck::Plain);
}

void frm票据调换处理::List1_Click()
{
    if (!List1->currentItem()) return;
    Text4->setText(List1->currentItem()->text());
    m_newSheetId = List1->currentItem()->data(Qt::UserRole).toLongLong();
    List1->hide();
}

void frm票据调换处理::List3_Click()
{
    if (!List3->currentItem()) return;
    Text6->setText(List3->currentItem()->text());
    m_redSheetId = List3->currentItem()->data(Qt::UserRole).toLongLong();
    List3->hide();
}

void frm票据调换处理::List2_Click()
{
    if (!List2->currentItem()) return;
    Text3[4]->setText(List2->currentItem()->text());
    List2->hide();
}

// --- search and loading ---------------------------------------------------------

void frm票据调换处理::Command1_Click()
{
    hidePopups();
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    hideEditor();
    clearText3();
    Set.clear();
    if (Combo2->currentIndex() < 0) {
        info(S("请选择票据类型"));
        return;
    }
    if (!Check1->isChecked() && !Check2->isChecked() && !Check3->isChecked()) {
        info(S("请选择查询条件"));
        return;
    }
    SearchRequest r;
    r.department = Session::current().CurrentDeptNo;
    r.type = Types.value(Combo2->currentIndex());
    r.byPayer = Check1->isChecked();
    r.payer = Text1->text();
    r.byNumber = Check2->isChecked();
    r.number = Text2->text();
    r.byDate = Check3->isChecked();
    r.from = DTPicker1[0]->date();
    r.to = DTPicker1[1]->date();
    // Receipts listed under their books, in the order of book and number.
    Finder->find(
        [&] {
            m_found = findReceipts(Db::shared(), r);
            QList<ReceiptFinder::Found> listed;
            for (const FoundReceipt& f : m_found) listed.append({f.id, f.book, f.number + QLatin1Char('<') + f.payer + QLatin1Char('>')});
            return listed;
        },
        [](const DbError& e) { info(e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); });
}

void frm票据调换处理::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    Set.clear();
    Set.position = 1;
    hideEditor();
    hidePopups();
    clearText3();
    m_old = OldReceipt();
    m_oldId = 0;
    Text3[5]->setText(userDateText(MonthView1->selectedDate()));
    Label1_13->setText(positionCaption(0, 0));
    const qint64 id = Finder->receiptOf(node);
    const auto listed = std::find_if(m_found.cbegin(), m_found.cend(), [id](const FoundReceipt& f) { return f.id == id; });
    if (listed == m_found.cend()) return; // a book
    Text3[10]->setText(listed->book);
    Text3[11]->setText(listed->number);
    OldReceipt o;
    if (!Finder->showLines([&] {
            o = loadReceipt(Db::shared(), id);
            return o.lines;
        }))
        return;
    m_oldId = id;
    m_old = o;
    if (o.found) {
        Text3[0]->setText(o.payer);
        Text3[1]->setText(o.issued);
        Text3[2]->setText(o.drawer);
        Text3[3]->setText(o.amount.toString(2));
        Text3[8]->setText(o.method);
        Text3[12]->setText(o.address);
        Text3[13]->setText(o.account);
        Text3[14]->setText(o.taxNo);
        Text3[18]->setText(o.tax.toString(2));
        Text3[6]->setText(o.payer);
        Text3[15]->setText(o.address);
        Text3[16]->setText(o.account);
        Text3[17]->setText(o.taxNo);
        Text3[22]->setText(o.remark);
    }
    if (o.lines.isEmpty()) MSFlexGrid1->AddItem({});
    if (kindOf(Combo2) > KindManagedLayout) {
        Combo3->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{Combo3, Label1_19, Label1_20, Command9}) w->setEnabled(false);
    } else {
        runGuarded([this] { 票据簿列表(); });
        Text6->clear();
        m_redSheetId = 0;
        Check5_Click();
    }
    List3->hide();
    MSFlexGrid2->setRows(1);
}

// --- the new-receipt set --------------------------------------------------------

QList<QStringList> frm票据调换处理::gridLines(const Grid* g) const
{
    QList<QStringList> out;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
        out << cells;
    }
    return out;
}

void frm票据调换处理::showLines(const QList<QStringList>& lines)
{
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(1);
    for (const QStringList& l : lines) {
        const int row = MSFlexGrid2->AddItem(l);
        MSFlexGrid2->setCellBackColor(row, ColAccount, kAccountBack);
        MSFlexGrid2->setCellBackColor(row, ColTaxAccount, kAccountBack);
    }
    MSFlexGrid2->setRedraw(true);
}

void frm票据调换处理::receiptTotals()
{
    const QList<QStringList> lines = gridLines(MSFlexGrid2);
    Text3[7]->setText(columnSum(lines, ColAmount).toString(2));
    Text3[19]->setText(columnSum(lines, ColTax).toString(2));
}

void frm票据调换处理::exchangeTotals()
{
    Text3[9]->setText(Set.totalAmount().toString(2));
    Text3[20]->setText(Set.totalTax().toString(2));
}

NewReceipt frm票据调换处理::panelRecord() const
{
    NewReceipt r;
    r.type = Combo4->currentText();
    r.book = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
    r.number = Text4->text();
    r.payer = Text3[6]->text();
    r.drawer = Text3[4]->text();
    r.method = Text3[8]->text();
    r.issueDate = Text3[5]->text();
    r.collectDate = Text3[5]->text();
    const QList<QStringList> lines = gridLines(MSFlexGrid2);
    r.amount = columnSum(lines, ColAmount).toPlainString();
    r.tax = columnSum(lines, ColTax).toPlainString();
    r.address = Text3[15]->text();
    r.account = Text3[16]->text();
    r.taxNo = Text3[17]->text();
    r.remark = Text3[22]->text();
    r.lines = packLines(lines);
    r.sheetId = m_newSheetId;
    return r;
}

void frm票据调换处理::openSheetList()
{
    List1->move(Picture2->mapTo(this, Text4->geometry().bottomLeft()));
    List1->show();
    List1->raise();
    List1->setFocus();
}

void frm票据调换处理::显示数据(int p)
{
    const NewReceipt& r = Set.at(p);
    const int t = Combo4->findText(r.type);
    if (t >= 0) {
        Combo4->setCurrentIndex(t);
        Combo4_Click();
        if (!r.book.isEmpty()) {
            const int b = Combo1->findText(r.book);
            if (b >= 0) {
                Combo1->setCurrentIndex(b);
                Combo1_Click();
            }
        }
    }
    Label1_13->setText(positionCaption(p, Set.count()));
    Text4->setText(r.number);
    m_newSheetId = r.sheetId;
    Text3[6]->setText(r.payer);
    Text3[5]->setText(r.issueDate);
    Text3[15]->setText(r.address);
    Text3[16]->setText(r.account);
    Text3[17]->setText(r.taxNo);
    Text3[22]->setText(r.remark);
    showLines(unpackLines(r.lines));
    receiptTotals();
}

bool frm票据调换处理::新增票据数据()
{
    const PanelCheck c = panelRefusal(Set, Combo1->currentIndex() < 0 ? QString() : Combo1->currentText(), Text4->text(),
                                      MSFlexGrid2->Rows() - 1, Check4->isChecked());
    if (!c.message.isEmpty()) {
        info(c.message);
        if (c.openSheets) openSheetList();
        return false;
    }
    Set.append(panelRecord());
    exchangeTotals();
    return true;
}

bool frm票据调换处理::修改票据数据(int p)
{
    const PanelCheck c = panelRefusal(Set, Combo1->currentIndex() < 0 ? QString() : Combo1->currentText(), Text4->text(),
                                      MSFlexGrid2->Rows() - 1, Check4->isChecked(), p);
    if (!c.message.isEmpty()) {
        info(c.message);
        if (c.openSheets) openSheetList();
        return false;
    }
    Set.rewrite(p, panelRecord());
    exchangeTotals();
    return true;
}

void frm票据调换处理::startNewReceipt()
{
    MSFlexGrid2->setRows(1);
    Text3[7]->setText(S("0"));
    Text3[19]->setText(S("0"));
    Text4->setText(kindOf(Combo4) == KindReceipt ? QString() : S(kNumberedWhenPrinted));
    m_newSheetId = 0;
    Label1_13->setText(positionCaption(Set.position, Set.count()));
}

void frm票据调换处理::下一张()
{
    if (MSFlexGrid2->Rows() <= 1) return;
    hideEditor();
    int& p = Set.position;
    if (p <= Set.count() && !修改票据数据(p)) return;
    ++p;
    if (p <= Set.count()) {
        显示数据(p);
        return;
    }
    if (p == Set.count() + 1) {
        startNewReceipt();
        return;
    }
    if (!新增票据数据()) {
        --p;
        return;
    }
    startNewReceipt();
}

void frm票据调换处理::Command3_Click(int index)
{
    if (index == 0) {
        下一张();
        return;
    }
    hideEditor();
    if (Set.position > 1) {
        --Set.position;
        显示数据(Set.position);
    }
}

void frm票据调换处理::Command5_Click()
{
    List2->move(Picture4->mapTo(this, QPoint(Text3[4]->x(), 0)) - QPoint(0, List2->height() - 1));
    List2->setVisible(!List2->isVisible());
    List2->raise();
    if (List2->isVisible()) List2->setFocus();
}

void frm票据调换处理::Command7_Click()
{
    const int lines = MSFlexGrid2->Rows() - 1;
    if (lines == 0) {
        info(S("无票据项目行可删除!"));
        return;
    }
    if (lines == 1) {
        info(S("每张票据至少有一个项目，不能删除这一行"));
        return;
    }
    const int row = std::max(1, MSFlexGrid2->Row());
    if (!Messages::ask(S("确认要删除【") + MSFlexGrid2->TextMatrix(row, ColItem) + S("】这一行吗?"), MsgIcon::Warning)) return;
    const QList<QStringList> before = gridLines(MSFlexGrid2);
    MSFlexGrid2->RemoveItem(row);
    const int p = Set.position;
    if (p <= Set.count() && !修改票据数据(p)) {
        // The stored receipt keeps its lines and remark; the panel shows them again.
        showLines(before);
    }
    receiptTotals();
    hideEditor();
}

void frm票据调换处理::Command8_Click()
{
    if (MSFlexGrid2->Rows() <= 1) {
        info(S("没有票据可删除!"));
        return;
    }
    int& p = Set.position;
    if (!Messages::askYesNo(S("确认要删除第 %1 张票据吗?").arg(p), Messages::appTitle(), MsgIcon::Warning)) return;
    if (p <= Set.count()) {
        if (Set.count() == 1) {
            Set.clear();
            for (int i : {7, 9, 19, 20}) Text3[i]->clear();
        } else {
            Set.remove(p);
            exchangeTotals();
        }
    }
    const int n = Set.count();
    if (p <= n) {
        显示数据(p);
    } else if (n >= 1) {
        p = n;
        显示数据(n);
    } else {
        p = 1;
        MSFlexGrid2->setRows(1);
        Text3[9]->clear();
    }
    hideEditor();
}

// --- line entry -----------------------------------------------------------------

void frm票据调换处理::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->Rows() <= 1) return;
    hidePopups();
    const int oldRow = std::max(1, MSFlexGrid1->Row());
    QStringList old;
    for (int c = 0; c < MSFlexGrid1->Cols(); ++c) old << MSFlexGrid1->TextMatrix(oldRow, c);
    if (Combo4->currentIndex() < 0) {
        info(S("请先确定新票据的票据类型"));
        return;
    }
    int row = -1;
    if (MSFlexGrid2->Rows() > 1) {
        for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
            if (MSFlexGrid2->TextMatrix(r, ColItem) == old.value(ColItem) &&
                MSFlexGrid2->TextMatrix(r, ColSummary) == old.value(ColSummary) &&
                MSFlexGrid2->TextMatrix(r, ColPrice) == old.value(ColPrice)) {
                row = r;
                break;
            }
        if (row < 0 && MSFlexGrid2->Rows() - 1 >= m_lineLimit) {
            info(S("【") + Combo4->currentText() + S("】类票据最多可输入") + QString::number(m_lineLimit) + S("行，请新建一张票据"));
            return;
        }
    }
    if (row < 0) {
        QStringList cells;
        for (int c = 0; c < kLineCols; ++c) cells << QString();
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) cells[c] = old.value(c);
        const Decimal r = 查找当前税率(cells.at(ColFeeItem));
        cells[ColTaxAccount] = Taxes.ItemTaxableAccount;
        cells[ColGoodsCode] = Taxes.ItemTaxCode;
        cells[ColGoodsName] = Taxes.ItemTaxName;
        priceCopiedLine(cells, r);
        row = MSFlexGrid2->AddItem(cells);
        MSFlexGrid2->setCellBackColor(row, ColAccount, kAccountBack);
        MSFlexGrid2->setCellBackColor(row, ColTaxAccount, kAccountBack);
    }
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(ColSummary);
    MSFlexGrid2_Click();
}

void frm票据调换处理::placeEditor()
{
    const int row = MSFlexGrid2->Row(), col = MSFlexGrid2->Col();
    const QRect cell = MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(row, col));
    Text5->setGeometry(cell);
}

// Hiding the focused editor would hand the focus on with a tab, which moves the
// grid's current cell; the grid takes it first.
void frm票据调换处理::hideEditor()
{
    if (Text5->hasFocus()) MSFlexGrid2->setFocus();
    Text5->hide();
}

void frm票据调换处理::MSFlexGrid2_Click()
{
    hideEditor();
    Text5->raise();
    const int col = MSFlexGrid2->Col();
    if (MSFlexGrid2->Rows() <= 1 || col < ColSummary || col > ColQuantity) return;
    Text5->setText(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), col));
    placeEditor();
    Text5->show();
    Text5->selectAll();
    Text5->setFocus();
}

bool frm票据调换处理::Text5_KeyPress(int code)
{
    const int row = MSFlexGrid2->Row(), col = MSFlexGrid2->Col();
    if (code != 13) {
        if (code == kLineMark.unicode() || code == kCellMark.unicode()) {
            info(S("不能输入“┓”或“┃”"));
            return false;
        }
        if (col > ColUnit) return FilterDecimalKey(code, Text5) != 0;
        return true;
    }
    if (row < 1 || row >= MSFlexGrid2->Rows()) return true;
    if (holdsPackMark(Text5->text())) {
        info(S("不能输入“┓”或“┃”"));
        return false;
    }
    MSFlexGrid2->setTextMatrix(row, col, Text5->text());
    if (col == ColQuantity) {
        QStringList cells;
        for (int c = 0; c < kLineCols; ++c) cells << MSFlexGrid2->TextMatrix(row, c);
        const Decimal r = 查找当前税率(cells.at(ColFeeItem));
        cells[ColTaxAccount] = Taxes.ItemTaxableAccount;
        cells[ColGoodsCode] = Taxes.ItemTaxCode;
        cells[ColGoodsName] = Taxes.ItemTaxName;
        recountLine(cells, r);
        for (int c : {ColAmount, ColTax, ColTaxAccount, ColGoodsCode, ColGoodsName, ColExTaxAmount})
            MSFlexGrid2->setTextMatrix(row, c, cells.at(c));
    }
    if (col < ColQuantity) {
        MSFlexGrid2->setCol(col + 1);
        MSFlexGrid2_Click();
    } else {
        MSFlexGrid2->setTextMatrix(row, ColAmount, leadingNumber(MSFlexGrid2->TextMatrix(row, ColAmount)).toString(2));
        receiptTotals();
        hideEditor();
    }
    if (Set.position <= Set.count()) 修改票据数据(Set.position);
    return true;
}

// Columns 项目 and 摘要 share what the grid's width leaves beside the others, in
// their designed proportion, never below their designed widths.
void frm票据调换处理::shareWidth(Grid* g, int widthPx)
{
    int others = 0;
    for (int c = 2; c < g->Cols(); ++c) others += g->ColWidth(c);
    const int free = (widthPx - 2 * g->frameWidth() - 20) * Grid::kTwipsPerPixel - others;
    if (free <= 3300) {
        g->setColWidth(0, 1300);
        g->setColWidth(1, 2000);
        return;
    }
    const int first = free * 1300 / 3300;
    g->setColWidth(0, first);
    g->setColWidth(1, free - first);
}

bool frm票据调换处理::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == MSFlexGrid1 || watched == MSFlexGrid2))
        shareWidth(static_cast<Grid*>(watched), static_cast<QResizeEvent*>(event)->size().width());
    if (watched == Text5 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Text5_KeyPress(13);
            return true;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !Text5_KeyPress(t.at(0).unicode())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm票据调换处理::Command2_Click()
{
    List1->move(Picture2->mapTo(this, Text4->geometry().bottomLeft()));
    List1->setVisible(!List1->isVisible());
    List1->raise();
    if (List1->isVisible()) List1->setFocus();
}

void frm票据调换处理::Command9_Click()
{
    const QPoint at = Picture5->mapTo(this, Text6->geometry().topLeft());
    List3->move(at.x(), at.y() - List3->height());
    List3->setVisible(!List3->isVisible());
    List3->raise();
}

void frm票据调换处理::Command10_Click()
{
    const QDate d = parseUserDate(Text3[5]->text());
    MonthView1->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    const QRect box(Picture5->mapTo(this, Text3[5]->geometry().topLeft()), Text3[5]->size());
    MonthView1->adjustSize();
    MonthView1->move(box.right() - MonthView1->width(), box.top() - MonthView1->height());
    MonthView1->setVisible(!MonthView1->isVisible());
    MonthView1->raise();
}

// --- confirmation -----------------------------------------------------------------

void frm票据调换处理::Check4_Click()
{
    List1->hide();
    List3->hide();
    MonthView1->hide();
    const bool noPrint = Check4->isChecked();
    const bool redControls = noPrint && Check5->isChecked();
    if (noPrint) {
        Command10->setEnabled(true);
        Combo1->setEnabled(true);
        Command2->setEnabled(true);
    } else {
        Command10->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Combo3, Command9, Label1_20, Label1_19}) w->setEnabled(redControls);
}

void frm票据调换处理::Check5_Click()
{
    const bool on = Check5->isChecked() && Check4->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Combo3, Command9, Label1_20, Label1_19}) w->setEnabled(on);
}

void frm票据调换处理::resetExchange()
{
    Finder->remove(m_oldId);
    m_oldId = 0;
    m_old = OldReceipt();
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    Set.clear();
    Set.position = 1;
    Label1_13->setText(positionCaption(0, 0));
    clearText3();
    Text3[5]->setText(userDateText(QDate::currentDate()));
    Text6->clear();
    m_redSheetId = 0;
}

void frm票据调换处理::Command4_Click()
{
    if (Set.count() == 0) return;
    ConfirmCheck c;
    c.oldTotal = leadingNumber(Text3[3]->text());
    c.oldLines = gridLines(MSFlexGrid1);
    c.noPrint = Check4->isChecked();
    c.red = Check5->isChecked();
    c.redBook = Combo3->currentText();
    c.redNumber = Text6->text();
    // The total compares the boxes as shown.
    if (leadingNumber(Text3[9]->text()) != c.oldTotal) {
        info(S("所换票据金额合计不等于原票据金额，请核对"));
        return;
    }
    const ConfirmRefusal refusal = confirmationRefusal(c, Set);
    if (!refusal.isEmpty()) {
        if (refusal.appTitle)
            Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        else
            info(refusal.message);
        return;
    }
    const QDate date = parseUserDate(Text3[5]->text());
    if (!date.isValid()) {
        info(S("请输入正确的换票日期"));
        return;
    }
    const Session& s = Session::current();
    ExchangeRequest r;
    r.oldBook = Text3[10]->text();
    r.oldNumber = Text3[11]->text();
    r.payer = Text3[0]->text();
    r.address = Text3[12]->text();
    r.taxNo = Text3[14]->text();
    r.account = Text3[13]->text();
    r.remark = Text3[21]->text();
    r.oldAmount = leadingNumber(Text3[3]->text());
    r.oldTax = leadingNumber(Text3[18]->text());
    r.household = m_old.household;
    r.registration = m_old.registration;
    r.space = m_old.space;
    r.office = m_old.office;
    r.contract = m_old.contract;
    r.method = Text3[8]->text();
    r.date = date;
    r.department = s.CurrentDeptNo;
    r.user = s.CurrentUserName;
    r.noPrint = c.noPrint;
    r.red = c.red;
    r.officeEntry = Combo6->currentText();
    if (r.red) {
        r.redSheet = SheetChoice{Combo3->currentText(), Text6->text(), m_redSheetId, false};
        r.redLines = redLines(cancelledLinesOf(gridLines(MSFlexGrid1)), Taxes);
    }
    r.receipts = Set.records();
    for (const NewReceipt& n : r.receipts) r.sheets << SheetChoice{n.book, n.number, n.sheetId, false};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::unique_ptr<collection::InvoiceFileWindow> window = collection::makeInvoiceFileWindow();
    ExchangeOutcome out;
    runGuarded([&] { out = issueExchange(Db::shared(), r, *window, this); });
    QApplication::restoreOverrideCursor();
    if (!out.ok) {
        if (!out.message.isEmpty()) info(out.message);
        return;
    }
    resetExchange();
    info(S("更换票据完成"));
}

void frm票据调换处理::Command6_Click()
{
    closeScreen(this);
}
