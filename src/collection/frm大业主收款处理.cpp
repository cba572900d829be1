#include "collection/frm大业主收款处理.h"
#include "collection/frm大业主收款处理_columns.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "collection/bulkexport.h"
#include "collection/invoicewindows.h"
#include "collection/receipttypefile.h"
#include "collection/taxsettings.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/popup.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "receivables/monthclosing.h"

using namespace collection;

namespace {

const QColor kDue(249, 243, 214);
// The red of the receipt line mark column, in its heading and on the line.
const QColor kRed(255, 0, 0);
const QString kTicked = QStringLiteral("☑");
const QString kUnticked = QStringLiteral("☐");

struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// Stops shown with Yes and No: either answer stops.
void stop(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::Information, MsgButtons::YesNo);
}

QString voidAdvice()
{
    return S("\n如已经打印好发票，请把该票据做作废处理");
}

} // namespace

bool frm大业主收款处理::guarded(const QString& what, const std::function<void()>& work)
{
    return runGuarded(
        [&] {
            BusyPointer busy;
            work();
        },
        [&](const DbError& e) {
            listGrid->setRedraw(true);
            Messages::info(S("%1失败。\n错误描述：%2").arg(what, e.text()));
        });
}

frm大业主收款处理::frm大业主收款处理(QWidget* parent) : QWidget(parent), m_printer(std::make_unique<LayoutReceiptPrinter>())
{
    setObjectName(S("frm大业主收款处理"));
    setWindowTitle(S("大业主收款处理"));
    setFont(QFont(S("微软雅黑"), font().pointSize()));
    resize(1000, 700);
    buildControls();
    loadLists();
    maximiseOnActivation(this);
}

void frm大业主收款处理::setPrinter(std::unique_ptr<ReceiptPrinter> printer)
{
    m_printer = std::move(printer);
}

// --- loading --------------------------------------------------------------------

void frm大业主收款处理::loadLists()
{
    const Session& s = Session::current();
    DTPicker1->setDate(QDate::currentDate());
    issueDate->setDate(QDate::currentDate());
    clearInputs();
    guarded(S("读取管理项目"), [&] {
        Db& db = Db::shared();
        Combo3->clear();
        for (const CodeName& o : bulkOffices(db, s.CurrentDeptNo, AppContext::current().HasSpecialReview || s.isSuperUser())) {
            Combo3->addItem(o.text(), o.code);
            Combo3->setItemData(Combo3->count() - 1, o.name, CodedCombo::NameRole);
        }
        Combo3->setCurrentIndex(-1);
        methodChoice->clear();
        for (const PaymentMethod& m : paymentMethods(db)) methodChoice->addItem(m.name, m.id);
        Picture3->setNatures(houseNatures(db));
        m_types = bulkReceiptTypes(db, s.CurrentDeptNo);
        const QStringList staff = collectors(db, s.CurrentDeptNo);
        issuer->clear();
        payee->clear();
        issuer->addItems(staff);
        payee->addItems(staff);
        int at = -1;
        for (int i = 0; i < staff.size() && at < 0; ++i)
            if (staff.at(i).trimmed() == s.CurrentUserName.trimmed()) at = i;
        issuer->setCurrentIndex(at);
        payee->setCurrentIndex(at);
    });
    methodChoice->setCurrentIndex(methodChoice->count() > 0 ? 0 : -1);
    Combo2->clear();
    for (const BulkReceiptType& t : m_types) Combo2->addItem(t.text, t.code);
    // The default type the invoice window saved, when it did.
    Combo2->setCurrentIndex(defaultBulkReceiptType(m_types, collection::defaultReceiptTypeFile()));
    applySwitch();
    if (Combo2->currentIndex() >= 0) Combo2_Click();
}

void frm大业主收款处理::clearInputs()
{
    for (QLineEdit* e : Text1) e->clear();
    Picture3->clearBoxes();
    for (QLineEdit* e : Text5) e->clear();
}

QString frm大业主收款处理::officeCode() const
{
    return Combo3->currentData().toString();
}

void frm大业主收款处理::Combo3_Click()
{
    if (Combo3->currentIndex() < 0) return;
    refreshFeeItems();
    clearInputs();
    Command2->setEnabled(true);
    stepTwoButton->setEnabled(true);
}

void frm大业主收款处理::refreshFeeItems()
{
    guarded(S("读取收费项目"), [&] { m_feeItems = feeItemTaxes(Db::shared(), officeCode()); });
    Picture3->setFeeItems(m_feeItems);
}

void frm大业主收款处理::TreeView3_NodeClick(QTreeWidgetItem* node)
{
    Picture3->TreeView3_NodeClick(node);
}

// --- step one: the receivables list ------------------------------------------------

void frm大业主收款处理::Command2_Click()
{
    Picture3->startConditions(QDate::currentDate().toString(S("yyyyMM")));
    Picture5->close();
    Picture4->close();
    Picture4->setEnabled(true);
    placePanels();
    Picture3->openAt(Picture3->pos());
    Picture3->raise();
}

void frm大业主收款处理::Command12_Click()
{
    const BulkConditionPanel::Conditions chosen = Picture3->conditions(officeCode());
    if (!chosen.refusal.isEmpty()) {
        Messages::info(chosen.refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    const BulkListQuery& q = chosen.query;
    QList<BulkListRow> rows;
    if (!guarded(S("读取应收清单"), [&] { rows = bulkReceivables(Db::shared(), q); })) return;
    const QString thisMonth = QDate::currentDate().toString(S("yyyyMM"));
    const bool dueOnly = chosen.dueOnly;
    m_rows = rows;
    listGrid->setRedraw(false);
    listGrid->clearBody();
    const QFontMetrics fm(listGrid->font());
    // Columns widen to their longest text; each text is measured once (months, amounts
    // and a payer's address repeat down the list).
    QHash<QString, int> measured[bulkview::kListLastWidened + 1];
    int widths[bulkview::kListLastWidened + 1];
    for (int c = 0; c <= bulkview::kListLastWidened; ++c) widths[c] = listGrid->ColWidth(c);
    for (int i = 0; i < m_rows.size(); ++i) {
        BulkListRow& r = m_rows[i];
        const bool due = !r.r.month.isEmpty() && r.r.month <= thisMonth;
        r.r.ticked = due || !dueOnly;
        const int row = listGrid->AddItem({QString::number(i + 1), QString(), r.address, r.payerName, r.itemName, r.r.month,
                                              r.hasAmount ? r.r.amount.toPlainString() : S("0"), r.account, r.r.contractNo,
                                              r.r.householdId ? QString::number(r.r.householdId) : QString(), r.r.nature, r.r.itemCode,
                                              QString::number(r.r.id)});
        listGrid->setRowData(row, r.r.id);
        showTick(i);
        if (due)
            for (int c = bulkview::kListTick; c < bulkview::kListCols; ++c) listGrid->setCellBackColor(row, c, kDue);
        for (int c = 0; c <= bulkview::kListLastWidened; ++c) {
            const QString text = listGrid->TextMatrix(row, c);
            auto it = measured[c].constFind(text);
            if (it == measured[c].constEnd()) it = measured[c].insert(text, (fm.horizontalAdvance(text) + 6) * Grid::kTwipsPerPixel + 90);
            widths[c] = std::max(widths[c], *it);
        }
    }
    for (int c = 0; c <= bulkview::kListLastWidened; ++c)
        if (widths[c] > listGrid->ColWidth(c)) listGrid->setColWidth(c, widths[c]);
    listGrid->setRedraw(true);
    m_listItem = chosen.item;
    showTotals();
    Picture3->close();
}

void frm大业主收款处理::showTick(int i)
{
    listGrid->setTextMatrix(i + 1, bulkview::kListTick, m_rows.at(i).r.ticked ? kTicked : kUnticked);
}

Decimal frm大业主收款处理::tickedTotal() const
{
    Decimal t;
    for (const BulkListRow& r : m_rows)
        if (r.r.ticked) t += r.r.amount;
    return t;
}

void frm大业主收款处理::showTotals()
{
    Decimal all;
    for (const BulkListRow& r : m_rows) all += r.r.amount;
    Label1[9]->setText(all.toString(2));
    Label1[2]->setText(tickedTotal().toString(2));
}

void frm大业主收款处理::MSFlexGrid1_Click(int row)
{
    if (m_rows.isEmpty() || row < 1 || row > m_rows.size()) return;
    Picture4->close();
    m_rows[row - 1].r.ticked = !m_rows.at(row - 1).r.ticked;
    showTick(row - 1);
    showTotals();
}

void frm大业主收款处理::clearList()
{
    m_rows.clear();
    listGrid->clearBody();
    Label1[2]->setText(S("0.00"));
    Label1[9]->setText(S("0.00"));
}

// --- export ----------------------------------------------------------------------

void frm大业主收款处理::exportList(bool tickedOnly, const QString& path)
{
    if (m_rows.isEmpty()) return;
    QList<ExportRow> rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const BulkListRow& r = m_rows.at(i);
        if (tickedOnly && !r.r.ticked) continue;
        rows << ExportRow{r.address, r.payerName, r.itemName, r.r.month, r.hasAmount ? r.r.amount.toPlainString() : S("0")};
    }
    QString error;
    if (!exportReceivables(path, rows, &error)) Messages::info(S("导出清单失败。\n") + error);
}

// --- step two: the receipt line ----------------------------------------------------

bool frm大业主收款处理::buildLine()
{
    if (m_listItem.code.isEmpty() && m_listItem.name.isEmpty()) return false;
    const QString& code = m_listItem.code;
    m_line = bulkLine(code, m_listItem.name, tickedTotal(), findFeeItemTax(m_feeItems, code));
    m_hasLine = true;
    showLine();
    return true;
}

void frm大业主收款处理::showLine()
{
    Text4->hide();
    lineGrid->clearBody();
    if (!m_hasLine) return;
    const BulkLine& l = m_line;
    const int row =
        lineGrid->AddItem({l.item, l.summary, l.unit, l.quantity.toPlainString(), l.unitPrice.toString(2), l.amount.toString(2),
                              l.rateText(), l.tax.toString(2), QString(), l.account, l.itemCode, l.taxAccount, l.goodsCode, l.goodsName});
    lineGrid->setRowData(row, 1);
    lineGrid->setCellBackColor(row, bulkview::kLineMark, kRed);
    const QFontMetrics fm(lineGrid->font());
    for (int c = 0; c <= bulkview::kLineAccount; ++c) {
        if (c == bulkview::kLineMark) continue;
        const int need = (fm.horizontalAdvance(lineGrid->TextMatrix(row, c)) + 6) * Grid::kTwipsPerPixel + 180;
        if (need > lineGrid->ColWidth(c)) lineGrid->setColWidth(c, need);
    }
    Text1[1]->setText(l.amount.toString(2));
    Text1[3]->setText(l.tax.toString(2));
    Text1[2]->setText(l.income().toString(2));
}

void frm大业主收款处理::Command17_Click()
{
    for (QLineEdit* e : Text5) e->clear();
    buildLine();
    if (m_rows.isEmpty()) {
        Text5[0]->clear();
        Messages::info(S("请先建立应收账清单"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    Text5[0]->setText(m_rows.first().payerName);
    placePanels();
    Picture4->openAt(Picture4->pos());
    Picture4->raise();
}

void frm大业主收款处理::MSFlexGrid2_Click(int row, int col)
{
    Text4->hide();
    if (!m_hasLine || row != 1 || (col != bulkview::kLineSummary && col != bulkview::kLinePrice && col != bulkview::kLineAmount)) return;
    lineGrid->setRow(row);
    lineGrid->setCol(col);
    Text4->setMaxLength(col == bulkview::kLineSummary ? 20 : 32767);
    Text4->setGeometry(lineGrid->visualItemRect(lineGrid->item(row, col)));
    Text4->setText(col == bulkview::kLineSummary ? m_line.summary
                   : col == bulkview::kLinePrice ? m_line.unitPrice.toString(2)
                                                 : m_line.amount.toString(2));
    m_editColumn = col;
    Text4->show();
    Text4->raise();
    Text4->setFocus();
    Text4->selectAll();
}

void frm大业主收款处理::Text4_Enter()
{
    const int col = m_editColumn;
    const QString typed = Text4->text();
    if (col == bulkview::kLineSummary) {
        m_line.summary = typed.left(20);
    } else {
        const std::optional<Decimal> v = Decimal::parse(typed);
        if (!v) {
            Messages::info(S("只能输入金额"));
            Text4->selectAll();
            return;
        }
        if (col == bulkview::kLinePrice)
            setLinePrice(m_line, *v);
        else
            setLineAmount(m_line, *v);
    }
    showLine();
}

void frm大业主收款处理::Text1_LostFocus()
{
    const QString t = Text1[1]->text().trimmed();
    if (!t.isEmpty() && !Decimal::parse(t)) {
        Messages::info(S("只能输入金额"));
        Text1[1]->clear();
    }
}

// --- receipt type, book and sheet --------------------------------------------------

const BulkReceiptType* frm大业主收款处理::chosenType() const
{
    const int i = Combo2->currentIndex();
    return i >= 0 && i < m_types.size() ? &m_types.at(i) : nullptr;
}

void frm大业主收款处理::Combo2_Click()
{
    const BulkReceiptType* t = chosenType();
    if (!t) return;
    if (Combo2->currentIndex() == Combo2->count() - 1) {
        Check6->setChecked(true);
        applySwitch();
        Check6->setEnabled(false);
        Combo5->setCurrentIndex(-1);
        Combo8->setCurrentIndex(-1);
        for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                           static_cast<QWidget*>(sheetLabel)})
            w->setEnabled(false);
        return;
    }
    Check6->setEnabled(true);
    if ((t->code == 2 || t->code == 3 || t->code == 4) && Check6->isChecked()) {
        Check6->setChecked(false);
        applySwitch();
    }
    if (Check6->isChecked()) {
        for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                           static_cast<QWidget*>(sheetLabel)})
            w->setEnabled(true);
        if (t->code == 1 || t->code == 3 || t->code == 4)
            refreshBooks();
        else {
            Combo5->clear();
            Combo8->clear();
        }
    } else {
        for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                           static_cast<QWidget*>(sheetLabel)})
            w->setEnabled(false);
    }
}

void frm大业主收款处理::Check6_Click()
{
    applySwitch();
    if (!Check6->isChecked()) return;
    const BulkReceiptType* t = chosenType();
    if (!t || Combo2->currentIndex() == Combo2->count() - 1) return;
    if (t->code == 1 || t->code == 3 || t->code == 4)
        refreshBooks();
    else {
        Combo5->clear();
        Combo8->clear();
    }
}

// The switch "无需打印票据": printing takes today's dates and leaves the sheet to the printer.
void frm大业主收款处理::applySwitch()
{
    const bool noPrint = Check6->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                       static_cast<QWidget*>(sheetLabel)})
        w->setEnabled(noPrint);
    DTPicker1->setEnabled(noPrint);
    issueDate->setEnabled(noPrint);
    if (!noPrint) {
        DTPicker1->setDate(QDate::currentDate());
        issueDate->setDate(QDate::currentDate());
    }
}

void frm大业主收款处理::refreshBooks()
{
    const BulkReceiptType* t = chosenType();
    Combo5->clear();
    Combo8->clear();
    if (!t) return;
    guarded(S("读取票据簿"), [&] {
        for (const QString& book : bulkBooks(Db::shared(), Session::current().CurrentDeptNo, t->word()))
            Combo5->addItem(book + QLatin1Char(' ') + t->name(), book);
    });
    Combo5->setCurrentIndex(-1);
}

void frm大业主收款处理::Combo5_Click()
{
    refreshSheets();
}

void frm大业主收款处理::refreshSheets()
{
    Combo8->clear();
    const QString book = Combo5->currentData().toString();
    if (book.isEmpty()) return;
    guarded(S("读取票据"), [&] {
        for (const BlankSheet& s : blankSheets(Db::shared(), book)) Combo8->addItem(s.number, s.id);
    });
    Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
}

void frm大业主收款处理::Text10_Enter()
{
    const BulkReceiptType* t = chosenType();
    std::optional<SheetPlace> place;
    guarded(S("定位票据"), [&] { place = locateSheet(Db::shared(), Text10->text(), t ? t->word() : QString()); });
    bool found = false;
    if (place) {
        for (int i = 0; i < Combo5->count(); ++i)
            if (Combo5->itemData(i).toString() == place->book) {
                Combo5->setCurrentIndex(i);
                refreshSheets();
                const int s = Combo8->findText(place->number);
                if (s >= 0) {
                    Combo8->setCurrentIndex(s);
                    found = true;
                }
                break;
            }
    }
    if (!found) Messages::info(S("未找到匹配的票据本和票据，请核对！"), S("提醒"));
}

// --- confirmation --------------------------------------------------------------------

BulkMode frm大业主收款处理::mode() const
{
    return Picture5->mode();
}

void frm大业主收款处理::Option1_Click(int index)
{
    Picture5->Option1_Click(index);
}

void frm大业主收款处理::closeMismatch()
{
    Picture5->close();
    for (QWidget* w : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(listFrame), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(stepTwoButton)})
        w->setEnabled(true);
}

void frm大业主收款处理::Command8_Click()
{
    closeMismatch();
}

void frm大业主收款处理::Command1_Click()
{
    if (!m_hasLine || lineGrid->Rows() < 2) {
        Messages::info(S("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    if (!guarded(S("读取封帐"),
                 [&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(DTPicker1->date()); }))
        return;
    if (closed) {
        stop(MonthClosing::collectionRefused());
        return;
    }
    if (methodChoice->currentIndex() < 0) {
        stop(S("请选择收款方式!"));
        return;
    }
    if (Text5[0]->text().isEmpty()) {
        Messages::info(S("请输入付款人"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (tickedTotal() != m_line.amount) {
        Picture5->clearChoice();
        placePanels();
        Picture5->openAt(Picture5->pos());
        Picture5->raise();
        for (QWidget* w : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(listFrame), static_cast<QWidget*>(Command2),
                           static_cast<QWidget*>(stepTwoButton)})
            w->setEnabled(false);
        return;
    }
    Option1[0]->setChecked(true);
    Command7_Click();
}

ConfirmLine frm大业主收款处理::confirmLine() const
{
    ConfirmLine c;
    c.item = m_line.item;
    c.summary = m_line.summary;
    c.unit = m_line.unit;
    c.quantity = m_line.quantity;
    c.unitPrice = m_line.unitPrice;
    c.amount = m_line.amount;
    c.rate = m_line.rate;
    c.tax = m_line.tax;
    c.account = m_line.account;
    c.itemCode = m_line.itemCode;
    c.taxAccount = m_line.taxAccount;
    c.goodsCode = m_line.goodsCode;
    c.goodsName = m_line.goodsName;
    c.daily = true;
    return c;
}

ReceiptBooking frm大业主收款处理::booking(SheetUse use, const SheetRef& sheet) const
{
    const Session& s = Session::current();
    ReceiptBooking b;
    b.use = use;
    b.sheet = sheet;
    b.office = officeCode();
    b.issueDate = issueDate->date();
    b.buyer = Buyer{Text5[0]->text(), Text5[1]->text(), Text5[2]->text(), Text5[3]->text(), Text5[4]->text()};
    b.issuer = issuer->currentText();
    b.collector = payee->currentText();
    b.lines = {confirmLine()};
    b.collectionDate = DTPicker1->date();
    b.paymentMethod = methodChoice->currentText();
    b.userName = s.CurrentUserName;
    b.deptNo = s.CurrentDeptNo;
    b.receivables = receivableWrites(m_matched);
    return b;
}

void frm大业主收款处理::Command7_Click()
{
    if (!Messages::askYesNo(S("【提醒】\n是否已经导出清单，如果没有导出，建议导出清单 \n\n是否继续？"))) return;
    const BulkMode m = mode();
    if (m == BulkMode::None) {
        Messages::info(S("请选择处理方式"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m == BulkMode::AsListed) buildLine();
    QList<ListedReceivable> listed;
    for (const BulkListRow& r : m_rows) listed << r.r;
    MatchResult match = matchPayment(listed, m, m_line.amount, tickedTotal());
    if (!match.ok()) {
        m_matched.clear();
        Messages::info(match.refusal, QString(), MsgIcon::None);
        return;
    }
    splitTax(match.rows, m_line.tax, m_line.rate);
    m_matched = match.rows;
    if (Check6->isChecked()) {
        processAndBook();
        return;
    }
    if (Messages::askYesNo(S("是否要开始打印票据？"), Messages::appTitle(), MsgIcon::Information)) printAndBook();
}

// Booked on the chosen blank sheet, without printing.
void frm大业主收款处理::processAndBook()
{
    if (!Messages::askYesNo(S("确定无需打印发票？"))) return;
    if (Combo8->currentIndex() < 0) {
        stop(S("请选择票据"));
        closeMismatch();
        return;
    }
    const SheetRef sheet{Combo5->currentData().toString().trimmed(), Combo8->currentText(), Combo8->currentData().toLongLong()};
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(SheetUse::Blank, sheet)); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    Combo8->removeItem(Combo8->currentIndex());
    Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
    Messages::info(S("收款记录处理完成！"));
    closeMismatch();
    Picture4->close();
    clearList();
}

// Printed by the chosen type's window, then booked on the sheet it hands back.
void frm大业主收款处理::printAndBook()
{
    const BulkReceiptType* t = chosenType();
    if (!t) {
        Messages::info(S("请选择票据类型"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (t->code != 1 && t->code != 2) {
        Messages::info(S("票据类型选择有误"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Nothing is printed for a collection that could not be booked now.
    BookingOutcome check;
    if (!guarded(S("收款处理"), [&] { check = checkBooking(Db::shared(), booking(SheetUse::Handed, SheetRef{})); })) return;
    if (!check.ok) {
        Messages::info(check.message);
        return;
    }
    SheetRef sheet;
    SheetUse use = SheetUse::Handed;
    if (t->code == 1) {
        InvoiceFileRequest r;
        r.source = S("大业主收款");
        r.typeText = t->text;
        r.officeCode = officeCode();
        r.officeName = Combo3->currentData(CodedCombo::NameRole).toString();
        r.lines << InvoiceFileLine{m_line.goodsName,
                                   QString(),
                                   m_line.unit,
                                   m_line.quantity.toPlainString(),
                                   m_line.unitPrice.toString(2),
                                   m_line.amount.toString(2),
                                   m_line.rateText(),
                                   m_line.tax.toString(2),
                                   m_line.goodsCode};
        for (QLineEdit* e : Text5) r.buyer << e->text();
        r.totals = invoiceTotalsText(m_line.amount, m_line.tax);
        const InvoiceFileResult back = makeInvoiceFileWindow()->print(r, this);
        if (!back.printed()) return;
        sheet = SheetRef{back.book, back.number, back.sheetId};
    } else {
        ReceiptData d;
        d.source = ReceiptSource::BulkCollection;
        d.layoutName = t->name();
        d.paymentMethod = methodChoice->currentText();
        d.issueDate = issueDate->date();
        d.collectionDate = DTPicker1->date();
        d.tax = m_line.tax;
        d.payer = Text5[0]->text();
        d.accountName = Text5[0]->text();
        d.address = Text5[2]->text();
        d.remark = Text5[4]->text();
        d.lines << receiptLineOf(confirmLine());
        // The receipt printer stores the receipt and books the collection on it in one
        // transaction before it prints: no receipt stands without its receivables.
        bool bookedInside = false;
        d.bookInside = [&](Db& inner, qint64 sheetId, const QString& book, const QString& number) {
            const BookingOutcome b = bookReceipt(inner, booking(SheetUse::Printed, SheetRef{book, number, sheetId}));
            if (!b.ok) throw DbError::refusal(b.message);
            bookedInside = true;
        };
        const ReceiptHandBack back = m_printer->print(d, this);
        if (back.cancelled() || back.book.isEmpty()) return; // the printer told the cashier why
        sheet = SheetRef{back.book, back.number, back.sheetId};
        use = SheetUse::Printed;
        if (bookedInside) {
            finishPrinted(use);
            return;
        }
    }
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(use, sheet)); })) return;
    if (!o.ok) {
        Messages::info(S("票据 %1 %2 已打印，但收款未能记账：%3").arg(sheet.book, sheet.number, o.message) + voidAdvice());
        return;
    }
    finishPrinted(use);
}

// The screen after a printed and booked collection.
void frm大业主收款处理::finishPrinted(SheetUse use)
{
    Picture4->close();
    clearList();
    listFrame->setEnabled(true);
    Picture4->setEnabled(true);
    Command2->setEnabled(true);
    stepTwoButton->setEnabled(true);
    if (use == SheetUse::Printed) {
        Messages::tell(S("处理完成"));
    } else {
        closeMismatch();
        Messages::info(S("处理完成"), Messages::appTitle(), MsgIcon::None);
    }
}

// --- controls ------------------------------------------------------------------

void frm大业主收款处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Picture1[1] = new QFrame(this);
    Picture1[1]->setObjectName(S("Picture1(1)"));
    Picture1[1]->setFixedHeight(495 / Grid::kTwipsPerPixel);
    auto* top = new QHBoxLayout(Picture1[1]);
    top->setContentsMargins(6, 2, 6, 2);
    Label1[6] = namedLabel(Picture1[1], S("管理项目"), S("Label6(0)"));
    Combo3 = namedComboBox(Picture1[1], S("Combo3"));
    Combo3->setMinimumWidth(220);
    quitButton = namedButton(Picture1[1], S("退出"), S("Command18"));
    top->addWidget(Label1[6]);
    top->addWidget(Combo3);
    top->addStretch(1);
    top->addWidget(quitButton);
    root->addWidget(Picture1[1]);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    root->addLayout(middle, 1);
    Picture1[0] = new QFrame(this);
    Picture1[0]->setObjectName(S("Picture1(0)"));
    Picture1[0]->setFixedWidth(3105 / Grid::kTwipsPerPixel);
    Picture1[0]->setFrameShape(QFrame::StyledPanel);
    auto* steps = new QVBoxLayout(Picture1[0]);
    Command2 = namedButton(Picture1[0], S("第一步   应收清单"), S("Command2"));
    stepTwoButton = namedButton(Picture1[0], S("第二步    票据信息"), S("Command17"));
    for (QPushButton* b : {Command2, stepTwoButton}) {
        b->setMinimumHeight(48);
        b->setEnabled(false);
        steps->addWidget(b);
    }
    steps->addStretch(1);
    middle->addWidget(Picture1[0]);

    listFrame = new QFrame(this);
    listFrame->setObjectName(S("Picture2"));
    auto* list = new QVBoxLayout(listFrame);
    list->setContentsMargins(3, 3, 3, 3);
    Label1[0] = namedLabel(listFrame, S("应收列表"), S("Label1(0)"));
    list->addWidget(Label1[0]);
    listGrid = new Grid(listFrame);
    listGrid->setObjectName(S("MSFlexGrid1"));
    listGrid->setCols(bulkview::kListCols);
    listGrid->setRows(1);
    listGrid->setFixedRows(1);
    listGrid->setFixedCols(2);
    const char* headings[] = {"序", "收", "地址", "姓名（名称）", "收费项目", "应收年月", "应收金额", "对应科目", "", "", "", "", ""};
    for (int c = 0; c < bulkview::kListCols; ++c) {
        listGrid->setTextMatrix(0, c, S(headings[c]));
        listGrid->setFixedAlignment(c, Grid::AlignCenter);
    }
    listGrid->setColAlignment(bulkview::kListSeq, Grid::AlignCenter);
    listGrid->setColAlignment(bulkview::kListTick, Grid::AlignCenter);
    listGrid->setColAlignment(bulkview::kListAmount, Grid::AlignRight);
    for (int c = bulkview::kListFirstHidden; c < bulkview::kListCols; ++c) listGrid->setColWidth(c, 0);
    list->addWidget(listGrid, 1);
    auto* totals = new QHBoxLayout;
    const char* totalTexts[] = {"合计金额：", "0.00", "勾选合计金额：", "0.00"};
    const int totalIndex[] = {10, 9, 1, 2};
    for (int i = 0; i < 4; ++i) {
        Label1[totalIndex[i]] = namedLabel(listFrame, S(totalTexts[i]), S("Label1(%1)").arg(totalIndex[i]));
        totals->addWidget(Label1[totalIndex[i]]);
    }
    totals->addStretch(1);
    const char* links[] = {"导出勾选清单", "导出清单"};
    for (int i = 0; i < 2; ++i) {
        Label2[i] = namedButton(listFrame, S(links[i]), S("Label2(%1)").arg(i));
        Label2[i]->setFlat(true);
        Label2[i]->setStyleSheet(S("color: #1f4e9c; text-decoration: underline;"));
        Label2[i]->setCursor(Qt::PointingHandCursor);
        totals->addWidget(Label2[i]);
    }
    list->addLayout(totals);
    middle->addWidget(listFrame, 1);

    Picture1[2] = new QFrame(this);
    Picture1[2]->setObjectName(S("Picture1(2)"));
    Picture1[2]->setFixedHeight(2);
    root->addWidget(Picture1[2]);
    QStatusBar* bar = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString() << QString() << QString();
    const QList<QLabel*> cells = addStatusPanels(bar, panels, 6);
    runStatusClock(cells.at(7), S("yyyy-MM-dd"), 60000);
    runStatusClock(cells.at(8), S("HH:mm:ss"));
    root->addWidget(bar);

    Picture3 = new BulkConditionPanel(this);
    Picture3->confirmed = [this] { Command12_Click(); };
    for (int i = 0; i < 2; ++i) Option3[i] = Picture3->payerKind[i];
    for (int i = 0; i < 4; ++i) {
        Check1[i] = Picture3->useCondition[i];
        Text2[i] = Picture3->conditionBox[i];
    }
    Label1[7] = Picture3->itemCaption;
    Label1[8] = Picture3->itemRequired;
    pickNatureButton = Picture3->pickNature;
    pickItemButton = Picture3->pickItem;
    pickMonthButton = Picture3->pickMonth;
    natureList = Picture3->natureList;
    TreeView3 = Picture3->itemTree;
    monthPicker = Picture3->monthPicker;
    conditionOk = Picture3->confirm;
    conditionQuit = Picture3->quit;
    Picture4 = new OverlayPanel(this, S("Picture4"), S("票据详细信息"), S("Image4"));
    Picture4->titleLabel()->setObjectName(S("Label7(1)"));
    Picture4->bodyLayout()->addWidget(buildReceiptPanel());
    Picture5 = new BulkMismatchPanel(this);
    Picture5->confirmed = [this] { Command7_Click(); };
    Picture5->cancelled = [this] { Command8_Click(); };
    for (int i = 0; i < 3; ++i) Option1[i] = Picture5->way[i];
    correctionFrame = Picture5->correctionFrame;
    for (int i = 0; i < 2; ++i) Option2[i] = Picture5->correction[i];
    Command7 = Picture5->confirm;
    mismatchCancel = Picture5->cancel;
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{Picture3, Picture4, Picture5}) {
        p->setBounds([this] { return rect(); });
        p->hide();
    }

    connect(quitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(stepTwoButton, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(listGrid, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    for (int i = 0; i < 2; ++i)
        connect(Label2[i], &QPushButton::clicked, this, [this, i] {
            const QString path = QFileDialog::getSaveFileName(this, S("导出"), QString(), S("Excel2007 (*.xlsx);;Excel2003 (*.xls)"));
            if (!path.isEmpty()) exportList(i == 0, path);
        });
}

QWidget* frm大业主收款处理::buildReceiptPanel()
{
    auto* w = new QWidget(Picture4);
    auto* g = new QGridLayout(w);
    auto label = [&](const char* text, int row, int col) {
        QLabel* l = namedLabel(w, S(text));
        g->addWidget(l, row, col);
        return l;
    };
    label("票据类型", 0, 0);
    Combo2 = namedComboBox(w, S("Combo2"));
    Combo2->setMinimumWidth(200);
    g->addWidget(Combo2, 0, 1);
    Check6 = new QCheckBox(S("无需打印票据"), w);
    Check6->setObjectName(S("Check6"));
    g->addWidget(Check6, 0, 2);
    auto* locate = label("定位票据", 0, 4);
    locate->setStyleSheet(S("color: red;"));
    Text10 = namedLineEdit(w, S("Text10"));
    g->addWidget(Text10, 0, 5);
    bookLabel = label("票据簿", 1, 0);
    bookLabel->setObjectName(S("Label1(18)"));
    Combo5 = namedComboBox(w, S("Combo5"));
    g->addWidget(Combo5, 1, 1);
    sheetLabel = label("票据", 1, 2);
    sheetLabel->setObjectName(S("Label1(19)"));
    Combo8 = namedComboBox(w, S("Combo8"));
    Combo8->setMinimumWidth(140);
    g->addWidget(Combo8, 1, 3);
    const char* buyer[] = {"付款人", "税   号", "地   址", "账   号"};
    for (int i = 0; i < 5; ++i) Text5[i] = namedLineEdit(w, S("Text5(%1)").arg(i));
    for (int i = 0; i < 4; ++i) {
        label(buyer[i], 2 + i / 2, (i % 2) * 3);
        g->addWidget(Text5[i], 2 + i / 2, (i % 2) * 3 + 1, 1, i % 2 ? 2 : 2);
    }
    lineGrid = new Grid(w);
    lineGrid->setObjectName(S("MSFlexGrid2"));
    lineGrid->setCols(bulkview::kLineCols);
    lineGrid->setRows(1);
    lineGrid->setFixedRows(1);
    lineGrid->setFixedCols(0);
    const char* headings[] = {"项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额", "", "对应科目", "", "", "", ""};
    const int widths[] = {1600, 1800, 600, 600, 1100, 1100, 700, 900, 30, 1100, 0, 0, 0, 0};
    for (int c = 0; c < bulkview::kLineCols; ++c) {
        lineGrid->setTextMatrix(0, c, S(headings[c]));
        lineGrid->setFixedAlignment(c, Grid::AlignCenter);
        lineGrid->setColWidth(c, widths[c]);
        lineGrid->setColAlignment(c, c == bulkview::kLineUnit                                   ? Grid::AlignCenter
                                        : (c >= bulkview::kLineQuantity && c <= bulkview::kLineTax) ? Grid::AlignRight
                                                                                                    : Grid::AlignLeft);
    }
    lineGrid->setCellBackColor(0, bulkview::kLineMark, kRed);
    lineGrid->setMinimumSize(720, 90);
    g->addWidget(lineGrid, 4, 0, 1, 6);
    Text4 = namedLineEdit(lineGrid->viewport(), S("Text4"));
    Text4->hide();
    label("备注", 5, 0);
    g->addWidget(Text5[4], 5, 1, 1, 5);
    const char* totals[] = {"合计", "合计收入", "合计税额"};
    auto* totalRow = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        totalRow->addWidget(namedLabel(w, S(totals[i - 1])));
        Text1[i] = namedLineEdit(w, S("Text1(%1)").arg(i));
        Text1[i]->setAlignment(Qt::AlignRight);
        Text1[i]->setReadOnly(true);
        Text1[i]->setText(S("0.00"));
        totalRow->addWidget(Text1[i]);
    }
    Text1[0] = namedLineEdit(w, S("Text1(0)"));
    Text1[0]->hide();
    g->addLayout(totalRow, 6, 0, 1, 6);
    label("收款日期", 7, 0);
    DTPicker1 = new DateBox(w, S("DTPicker1"));
    DTPicker1->setAlwaysDated(true);
    g->addWidget(DTPicker1, 7, 1);
    label("收款方式", 7, 2);
    methodChoice = namedComboBox(w, S("Combo1"));
    g->addWidget(methodChoice, 7, 3);
    label("开票日期", 7, 4);
    issueDate = new DateBox(w, S("DTPicker2"));
    issueDate->setAlwaysDated(true);
    g->addWidget(issueDate, 7, 5);
    label("开票人", 8, 0);
    issuer = namedComboBox(w, S("Combo6"));
    g->addWidget(issuer, 8, 1);
    label("收款人", 8, 2);
    payee = namedComboBox(w, S("Combo7"));
    g->addWidget(payee, 8, 3);
    auto* buttons = new QHBoxLayout;
    confirmButton = namedButton(w, S("收款确定"), S("Command1"));
    receiptQuit = namedButton(w, S("退出"), S("Command3"));
    buttons->addWidget(confirmButton);
    buttons->addWidget(receiptQuit);
    g->addLayout(buttons, 8, 4, 1, 2);

    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Combo5, qOverload<int>(&QComboBox::activated), this, [this] { Combo5_Click(); });
    connect(Text10, &QLineEdit::returnPressed, this, [this] { Text10_Enter(); });
    selectAllOnFocus({Text10});
    connect(lineGrid, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid2_Click(row, col); });
    connect(Text4, &QLineEdit::returnPressed, this, [this] { Text4_Enter(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Text1[1], &QLineEdit::editingFinished, this, [this] { Text1_LostFocus(); });
    connect(receiptQuit, &QPushButton::clicked, Picture4, &OverlayPanel::close);
    return w;
}

void frm大业主收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placePanels();
}

// Condition and receipt panels over the list, the mismatch panel centred on the receipt panel.
void frm大业主收款处理::placePanels()
{
    const QRect list = listFrame->geometry();
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{Picture3, Picture4, Picture5})
        if (p->size().isEmpty() || p->size() == QSize(640, 480)) p->adjustSize();
    const QPoint receipt(list.left() + int((list.width() - Picture4->width()) / 2.5),
                         list.top() + (list.height() - Picture4->height()) / 3);
    Picture4->move(receipt);
    Picture3->move(receipt);
    Picture5->move(receipt.x() + (Picture4->width() - Picture5->width()) / 2, receipt.y() + (Picture4->height() - Picture5->height()) / 2);
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{Picture3, Picture4, Picture5}) p->keepInside();
}
