#include "invoicing/frm内部凭证换税控发票处理.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "collection/invoicewindows.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "receipts/frm自定义票据打印.h"
#include "common/text.h"
#include "collection/receipttypefile.h"

using namespace internalexchange;

namespace {

void info(const QString& text)
{
    Messages::tell(text);
}

bool ask(const QString& text)
{
    return Messages::ask(text);
}

// The red mark: a red check on white (marked) and an empty box (not marked).
QPixmap markPicture(bool marked)
{
    QPixmap p(14, 14);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QPen(Qt::darkGray, 1));
    g.drawRect(0, 0, 13, 13);
    if (marked) {
        g.setPen(QPen(Qt::red, 2));
        g.drawLine(3, 7, 6, 10);
        g.drawLine(6, 10, 11, 3);
    }
    return p;
}

QDate monthBefore(const QDate& d)
{
    return d.addMonths(-1);
}

} // namespace

frm内部凭证换税控发票处理::frm内部凭证换税控发票处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm内部凭证换税控发票处理"));
    setWindowTitle(S("内部凭证换税控发票处理"));
    resize(1000, 680);
    layoutPrinter = [this](const ReceiptData& d) { return frm自定义票据打印::printReceipt(d, this); };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(buildWorkArea(), 5);
    outer->addWidget(buildNewInvoicePanel(), 3);
    // 操作员, the user, 部门, the department, 岗位, the post, the date and the time.
    StatusBar1 = newStatusBar(this);
    QStringList texts = operatorPanelTexts(Session::current());
    texts << QString() << QString();
    const QList<QLabel*> panels = addStatusPanels(StatusBar1, texts, 5);
    runStatusClock(panels.at(6), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(7), S("HH:mm:ss"));
    outer->addWidget(StatusBar1);
    buildSearchPanel();
    buildPayerPicker();
    wire();
    open();
    maximiseOnActivation(this);
}

// Opening: the dates, the receipt types, the offices, the default type and the
// operator's buildings.
void frm内部凭证换税控发票处理::open()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QDate today = QDate::currentDate();
        DTPicker1->setDate(monthBefore(today));
        DTPicker2->setDate(today);
        DTPicker3->setDate(today);
        票据类型代号表 = receiptTypes(db, s.CurrentDeptNo);
        Combo1->addItem(S("全部类型"));
        for (const exchange::TypeEntry& t : 票据类型代号表) {
            Combo1->addItem(t.text, t.kind);
            Combo2->addItem(t.text, t.kind);
        }
        Combo1->setCurrentIndex(0);
        Combo2->setCurrentIndex(-1);
    });
    // The office lists tell their own failure by its number and description.
    runGuarded(
        [this] {
            const QList<exchange::ExchangeOffice> offices = exchange::exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo);
            for (const exchange::ExchangeOffice& o : offices) {
                Combo6->addItem(o.text(), o.code);
                Combo5->addItem(o.text(), o.code);
            }
            Combo5->setCurrentIndex(-1);
            Combo6->setEnabled(offices.size() >= 2);
            if (!offices.isEmpty()) {
                Combo6->setCurrentIndex(0);
                Combo6_Click();
            } else {
                Combo6->setCurrentIndex(-1);
            }
        },
        [this](const DbError& e) {
            Combo6->setEnabled(Combo6->count() >= 2);
            Messages::info(e.plainLead() + S("错误号：") + e.nativeCode() + S("\n错误描述：") + e.description(), Messages::appTitle(),
                           MsgIcon::Information);
        });
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QString def = collection::defaultReceiptTypeValue();
        if (!def.isEmpty()) {
            const int at = Combo2->findText(def, Qt::MatchExactly);
            if (at >= 0) {
                Combo2->setCurrentIndex(at);
                Combo2_Click();
            }
        }
        m_range = buildingrange::buildingIds(db, s.CurrentUserNo);
        QStringList ids;
        for (qint64 id : m_range) ids << QString::number(id);
        楼域范围串 = ids.join(QLatin1Char(','));
    });
    Check1_Click();
    updateButtons();
    Command3->setEnabled(false);
}

void frm内部凭证换税控发票处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placePanels();
}

// The search panel and the payer picker lie over the left of the work area, below its
// bar, as tall as they need and never beyond the window.
void frm内部凭证换税控发票处理::placePanels()
{
    const int top = Picture3->y() + 36;
    const int room = std::max(200, height() - top - 30);
    const int width = std::min(360, Picture3->width());
    Picture2->setGeometry(Picture3->x(), top, width, std::min(room, Picture2->sizeHint().height()));
    Picture6->setGeometry(Picture3->x(), top, width, std::min(room, std::max(Picture2->height(), 420)));
}

exchange::TypeEntry frm内部凭证换税控发票处理::chosenType() const
{
    const int i = Combo2->currentIndex();
    if (i < 0 || i >= 票据类型代号表.size()) return exchange::TypeEntry{QString(), QString(), -1};
    return 票据类型代号表.at(i);
}

void frm内部凭证换税控发票处理::Label2_Click()
{
    Finder->Label2_Click();
}

void frm内部凭证换税控发票处理::Command12_Click()
{
    for (int i = 0; i < 4; ++i) {
        Option1[i]->setAutoExclusive(false);
        Option1[i]->setChecked(false);
        Option1[i]->setAutoExclusive(true);
        Text1[i]->clear();
    }
    m_chosenContract.clear();
    Picture6->hide();
    placePanels();
    Picture2->show();
    Picture2->raise();
}

void frm内部凭证换税控发票处理::Command10_Click()
{
    placePanels();
    Picture6->show();
    Picture6->raise();
}

void frm内部凭证换税控发票处理::Combo5_Click()
{
    runGuarded([this] {
        Db& db = Db::shared();
        TreeView2->clear();
        const QString office = Combo5->currentData().toString(); // the code as item data
        const QDate today = QDate::currentDate();
        for (const Building& b : internalexchange::buildings(db, office, m_range)) {
            auto* node = new QTreeWidgetItem(TreeView2, {b.address});
            node->setData(0, Qt::UserRole, S("L") + QString::number(b.id));
            auto* live = new QTreeWidgetItem(node, {S("履行中合同")});
            live->setData(0, Qt::UserRole, S("L") + QString::number(b.id) + S(" LX"));
            for (const ContractNode& c : contractsInForce(db, b.id, today)) {
                auto* n = new QTreeWidgetItem(live, {c.text});
                n->setData(0, Qt::UserRole, S("*") + c.number + S("*") + c.customer + S("*") + QString::number(b.id));
            }
            auto* ended = new QTreeWidgetItem(node, {S("已中止合同")});
            ended->setData(0, Qt::UserRole, S("Z") + QString::number(b.id) + S(" ZZ"));
            for (const QString& y : terminationYears(db, b.id)) {
                auto* n = new QTreeWidgetItem(ended, {y + S("年")});
                n->setData(0, Qt::UserRole, S("@") + y + S("L") + QString::number(b.id));
            }
        }
        if (TreeView2->topLevelItemCount() > 0) TreeView2->topLevelItem(0)->setExpanded(true);
        Label1_35->setText(S("请选择客户"));
        m_pickedContract.clear();
        Command14->setEnabled(false);
    });
}

void frm内部凭证换税控发票处理::TreeView2_NodeClick(QTreeWidgetItem* node)
{
    if (!node) return;
    Command14->setEnabled(false);
    const QString key = node->data(0, Qt::UserRole).toString();
    if (key.startsWith(QLatin1Char('*'))) {
        m_pickedContract = key.section(QLatin1Char('*'), 1, 1);
        Label1_35->setText(node->text(0));
        Command14->setEnabled(true);
    } else if (key.startsWith(QLatin1Char('@')) && node->childCount() == 0) {
        runGuarded([&] {
            const qint64 building = key.section(QLatin1Char('L'), 1).toLongLong();
            const QString year = key.mid(1, 4);
            for (const ContractNode& c : terminatedContracts(Db::shared(), building, year)) {
                auto* n = new QTreeWidgetItem(node, {c.text});
                n->setData(0, Qt::UserRole, S("*") + c.number + S("*") + c.customer + S("*") + QString::number(building));
            }
            node->setExpanded(true);
        });
    }
}

void frm内部凭证换税控发票处理::Command14_Click()
{
    Text1[1]->setText(Label1_35->text());
    m_chosenContract = m_pickedContract;
    Picture6->hide();
}

void frm内部凭证换税控发票处理::Command1_Click()
{
    SearchRequest r;
    r.department = Session::current().CurrentDeptNo;
    r.from = DTPicker1->date();
    r.to = DTPicker2->date();
    if (Combo1->currentIndex() > 0) r.typeCode = 票据类型代号表.value(Combo1->currentIndex() - 1).code;
    if (Option1[0]->isChecked()) {
        r.option = PayerOption::Payer;
        r.text = Text1[0]->text();
    } else if (Option1[1]->isChecked()) {
        r.option = PayerOption::Contract;
        r.text = m_chosenContract;
    } else if (Option1[2]->isChecked()) {
        r.option = PayerOption::Car;
        r.carMode = Combo4->currentText();
        r.text = Text1[2]->text();
    } else if (Option1[3]->isChecked()) {
        r.option = PayerOption::Space;
        r.text = Text1[3]->text();
    }
    const QString refusal = searchRefusal(r);
    if (!refusal.isEmpty()) {
        info(refusal);
        return;
    }
    if (!Finder->find([&] {
            m_found = findReceipts(Db::shared(), r);
            QList<ReceiptFinder::Found> listed;
            for (const ReceiptKey& k : m_found) listed.append({k.id, QString(), k.text()});
            return listed;
        }))
        return;
    Text1[0]->clear();
    Text2[2]->clear();
    Rows.clear();
    Lines.clear();
    showRows();
    showLines();
    MSFlexGrid1->clearBody();
    Command3->setEnabled(false);
    updateButtons();
    Picture2->hide();
}

void frm内部凭证换税控发票处理::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const qint64 id = Finder->receiptOf(node);
    const ReceiptKey* k = nullptr;
    for (const ReceiptKey& f : m_found)
        if (f.id == id) k = &f;
    if (!k) return;
    m_shown = *k;
    m_shownKind = -1;
    Text2[0]->clear();
    if (auto t = typeOfCode(票据类型代号表, k->typeCode)) {
        Text2[0]->setText(t->text);
        m_shownKind = t->kind;
    }
    Text2[1]->setText(k->book);
    Text2[2]->setText(k->number);
    Text2[3]->setText(k->issuedText());
    Text2[4]->setText(k->payer);
    Text2[5]->setText(k->taxNo);
    Text2[6]->setText(k->address);
    Text2[7]->setText(k->account);
    m_shownLines.clear();
    const bool read = Finder->showLines([&] {
        m_shownLines = receiptLines(Db::shared(), k->book, k->number);
        QList<QStringList> cells;
        for (const StoredLine& l : m_shownLines)
            cells.append({QString::number(cells.size() + 1), l.item, l.summary, l.unit,
                          l.quantity ? l.quantity->toPlainString() : QString(), l.unitPrice ? l.unitPrice->toString(2) : QString(),
                          l.amount ? l.amount->toString(2) : QString(), l.rate ? collection::rateText(*l.rate) : QString(),
                          l.tax ? l.tax->toString(2) : QString(), l.account, l.taxAccount, l.feeItem, QString(), QString()});
        return cells;
    });
    if (!read) Finder->clearLines();
    Decimal amount, tax;
    for (const StoredLine& l : m_shownLines) {
        amount += l.amount.value_or(Decimal());
        tax += l.tax.value_or(Decimal());
    }
    Text2[8]->setText(amount.toString(2));
    Text2[9]->setText(tax.toString(2));
    Command3->setEnabled(!m_shownLines.isEmpty());
    if (Finder->widened()) Finder->Label2_Click();
}

void frm内部凭证换税控发票处理::添加到发票中(const QString& number, const QString& book)
{
    QList<StoredLine> stored;
    if (!runGuarded([&] { stored = receiptLines(Db::shared(), book, number); })) return;
    const QString message = addToInvoice(Lines, stored, Taxes);
    showLines();
    if (!message.isEmpty()) {
        info(message);
        return;
    }
    Text7[5]->setText(amountOf(Lines).toString(2));
    Text7[6]->setText(taxOf(Lines).toString(2));
}

void frm内部凭证换税控发票处理::Command3_Click()
{
    if (Combo6->currentIndex() < 0) {
        info(S("请确定税率标准设置"));
        return;
    }
    if (Combo2->currentIndex() < 0) {
        info(S("请确定票据类型"));
        return;
    }
    if (!ask(S("确定要添加到所换票据中去？"))) return;
    添加到发票中(m_shown.number, m_shown.book);
    ListedReceipt row;
    row.key = m_shown;
    row.red = redByDefault(m_shownKind, m_shown.issued.date(), QDate::currentDate());
    Rows << row;
    // Rows of a type that is not a tax invoice start as "否" (kept apart in row data).
    showRows();
    MSFlexGrid2->setRow(int(Rows.size()));
    if (Text7[0]->text().isEmpty()) {
        for (int i = 0; i < 4; ++i) Text7[i]->setText(Text2[4 + i]->text());
    } else if (Text7[0]->text() != Text2[4]->text()) {
        if (ask(S("现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？")))
            for (int i = 0; i < 4; ++i) Text7[i]->setText(Text2[4 + i]->text());
    }
    Finder->remove(m_shown.id);
    Command3->setEnabled(false);
    清空原票据信息();
    updateButtons();
}

void frm内部凭证换税控发票处理::showRows()
{
    hideEditor();
    MSFlexGrid2->clearBody();
    for (int i = 0; i < Rows.size(); ++i) {
        const ListedReceipt& r = Rows.at(i);
        const auto kind = typeOfCode(票据类型代号表, r.key.typeCode);
        const bool invoice = kind && kind->kind == exchange::KindInvoice;
        const int row = appendGridRow(MSFlexGrid2, r.key.id,
                                      {QString::number(i + 1), r.key.book, r.key.number, r.key.payer, r.key.issuedText(), QString(),
                                       QString(), invoice || r.red ? QString() : S("否"), r.redBook, r.redNumber, QString(),
                                       kind ? kind->text : QString(), r.key.key(), QString(), r.key.text()});
        MSFlexGrid2->setCellPicture(row, 7, invoice || r.red ? markPicture(r.red) : QPixmap());
    }
    // Amounts from the receipts' own lines.
    runGuarded([&] {
        for (int i = 0; i < Rows.size(); ++i) {
            Decimal amount, tax;
            for (const StoredLine& l : receiptLines(Db::shared(), Rows.at(i).key.book, Rows.at(i).key.number)) {
                amount += l.amount.value_or(Decimal());
                tax += l.tax.value_or(Decimal());
            }
            MSFlexGrid2->setTextMatrix(i + 1, 5, amount.toString(2));
            MSFlexGrid2->setTextMatrix(i + 1, 6, tax.toString(2));
        }
    });
}

void frm内部凭证换税控发票处理::showLines()
{
    MSFlexGrid3->clearBody();
    for (int i = 0; i < Lines.size(); ++i) appendGridRow(MSFlexGrid3, i + 1, Lines.at(i).cells(i + 1));
}

void frm内部凭证换税控发票处理::rebuildLines()
{
    Lines.clear();
    Text7[5]->clear();
    Text7[6]->clear();
    for (const ListedReceipt& r : Rows) 添加到发票中(r.key.number, r.key.book);
    showLines();
}

void frm内部凭证换税控发票处理::updateButtons()
{
    const bool any = !Rows.isEmpty();
    Command2->setEnabled(any);
    Command4->setEnabled(any);
    Command5->setEnabled(any && allMapped(Lines));
}

void frm内部凭证换税控发票处理::Command2_Click()
{
    const int row = MSFlexGrid2->Row();
    if (Rows.isEmpty() || row < 1 || row > Rows.size()) return;
    const ListedReceipt r = Rows.at(row - 1);
    if (!ask(S("确定要移除编号为") + r.key.number + S("的内部票据数据？"))) return;
    Finder->add({r.key.id, QString(), r.key.text()});
    Rows.removeAt(row - 1);
    if (Rows.isEmpty()) {
        Text7[0]->clear();
        Lines.clear();
        showLines();
    } else {
        rebuildLines();
    }
    showRows();
    updateButtons();
}

void frm内部凭证换税控发票处理::Command4_Click()
{
    if (Rows.isEmpty()) return;
    if (!ask(S("确定要移除全部所选票据数据？"))) return;
    for (const ListedReceipt& r : Rows) Finder->add({r.key.id, QString(), r.key.text()});
    Rows.clear();
    showRows();
    清空新票据信息();
    updateButtons();
}

void frm内部凭证换税控发票处理::hideEditor()
{
    Text8->hide();
    Command8->hide();
    Command9->hide();
    List2->hide();
    List3->hide();
}

void frm内部凭证换税控发票处理::MSFlexGrid2_Click(int row, int col)
{
    hideEditor();
    if (row < 1 || row > Rows.size()) return;
    ListedReceipt& r = Rows[row - 1];
    m_editRow = row - 1;
    if (col == 7) {
        r.red = !r.red;
        if (!r.red) {
            r.redBook.clear();
            r.redNumber.clear();
        }
        showRows();
        return;
    }
    if (!Check1->isChecked() || (col != 8 && col != 9) || !r.red) return;
    if (col == 9 && r.redBook.isEmpty()) {
        info(S("请选择票据簿"));
        col = 8;
    }
    openEditor(row, col);
}

void frm内部凭证换税控发票处理::openEditor(int row, int col)
{
    const ListedReceipt& r = Rows.at(row - 1);
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(col);
    const QString dept = Session::current().CurrentDeptNo;
    if (col == 8) {
        List2->clear();
        const auto kind = typeOfCode(票据类型代号表, r.key.typeCode);
        runGuarded([&] { List2->addItems(redSheetBooks(Db::shared(), dept, kind ? kind->code : r.key.typeCode)); });
    } else {
        List3->clear();
        runGuarded([&] {
            for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), r.redBook)) {
                auto* it = new QListWidgetItem(s.number, List3);
                it->setData(Qt::UserRole, s.id);
            }
        });
    }
    // The editor over the cell, its drop-down button at the right end.
    const QRect cell = MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(row, col));
    Text8->setGeometry(cell);
    Text8->setText(MSFlexGrid2->TextMatrix(row, col));
    Text8->show();
    QToolButton* b = col == 8 ? Command8 : Command9;
    b->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    b->show();
    b->raise();
}

void frm内部凭证换税控发票处理::List2_Click()
{
    if (m_editRow < 0 || m_editRow >= Rows.size() || !List2->currentItem()) return;
    ListedReceipt& r = Rows[m_editRow];
    const QString book = List2->currentItem()->text();
    // Another book clears the sheet chosen from the previous one.
    if (book != r.redBook) r.redNumber.clear();
    r.redBook = book;
    List2->hide();
    showRows();
}

void frm内部凭证换税控发票处理::List3_Click()
{
    if (m_editRow < 0 || m_editRow >= Rows.size() || !List3->currentItem()) return;
    ListedReceipt& r = Rows[m_editRow];
    const QString number = List3->currentItem()->text();
    for (int i = 0; i < Rows.size(); ++i)
        if (i != m_editRow && Rows.at(i).redBook == r.redBook && Rows.at(i).redNumber == number) {
            info(r.redBook + S(" 票据编号：") + number + S("已经选择，不能重复选择"));
            return;
        }
    r.redNumber = number;
    List3->hide();
    showRows();
}

void frm内部凭证换税控发票处理::List1_Click()
{
    if (!List1->currentItem()) return;
    Text3->setText(List1->currentItem()->text());
    List1->hide();
}

void frm内部凭证换税控发票处理::Combo6_Click()
{
    runGuarded([this] { Taxes.收费项目设置刷新(Db::shared(), Combo6->currentData().toString()); });
}

void frm内部凭证换税控发票处理::Combo2_Click()
{
    const exchange::TypeEntry t = chosenType();
    Combo3->clear();
    List1->clear();
    if (!Check1->isChecked()) {
        Text3->clear();
        return;
    }
    const QString dept = Session::current().CurrentDeptNo;
    if (t.kind == exchange::KindLayout) {
        QString book;
        runGuarded([&] { book = layoutBook(Db::shared(), dept, t.text); });
        if (!book.isEmpty()) {
            Combo3->addItem(book);
            Combo3->setCurrentIndex(0);
        }
        Combo3->setEnabled(false);
        Text3->setText(S("<自动生成>"));
        Command7->setEnabled(false);
        return;
    }
    runGuarded([&] { Combo3->addItems(typeBooks(Db::shared(), dept, t.code)); });
    Combo3->setCurrentIndex(-1);
    Combo3->setEnabled(true);
    Command7->setEnabled(true);
    Text3->clear();
}

void frm内部凭证换税控发票处理::Combo3_Click()
{
    List1->clear();
    runGuarded([this] {
        for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), Combo3->currentText())) {
            auto* it = new QListWidgetItem(s.number, List1);
            it->setData(Qt::UserRole, s.id);
        }
    });
    Text3->setText(List1->count() > 0 ? List1->item(0)->text() : QString());
}

void frm内部凭证换税控发票处理::Check1_Click()
{
    const bool on = Check1->isChecked();
    Combo3->setEnabled(on && chosenType().kind != exchange::KindLayout);
    Command7->setEnabled(on && chosenType().kind != exchange::KindLayout);
    DTPicker3->setEnabled(on);
    if (!on) {
        DTPicker3->setDate(QDate::currentDate());
        for (ListedReceipt& r : Rows) {
            r.redBook.clear();
            r.redNumber.clear();
        }
        showRows();
    }
}

void frm内部凭证换税控发票处理::Command5_Click()
{
    if (!ask(S("确认要对列表中的票据换成一张票据？"))) return;
    const bool noPrint = Check1->isChecked();
    ExchangeRequest r;
    r.rows = Rows;
    r.lines = Lines;
    for (int i = 0; i < 5; ++i) r.buyer << Text7[i]->text();
    r.date = DTPicker3->date();
    r.department = Session::current().CurrentDeptNo;
    r.user = Session::current().CurrentUserName;
    r.noPrint = noPrint;
    r.type = chosenType();
    r.book = Combo3->currentText();
    r.number = r.type.kind == exchange::KindLayout ? QString() : Text3->text().trimmed();
    r.officeEntry = Combo6->currentText();
    if (r.type.kind < 0) {
        info(S("请确定票据类型"));
        return;
    }
    if (noPrint && r.type.kind != exchange::KindLayout && r.number.isEmpty()) {
        info(S("请输入新发票的编号"));
        return;
    }
    if (!noPrint && !ask(S("请确认增票打印是否已经准备好，一旦开始打印增票，其进程无法中止的。\n\n是否继续？"))) return;
    const Refusal refusal = confirmRefusal(r);
    if (refusal.stop) {
        if (!refusal.message.isEmpty()) info(refusal.message);
        if (refusal.row >= 0) openEditor(refusal.row + 1, 8);
        return;
    }
    auto window = collection::makeInvoiceFileWindow();
    const internalexchange::Outcome out = issueExchange(Db::shared(), r, Taxes, *window, layoutPrinter, this);
    if (!out.ok) {
        info(out.message);
        return;
    }
    hideEditor();
    Rows.clear();
    showRows();
    清空新票据信息();
    清空原票据信息();
    if (Combo3->count() > 0 && Combo3->currentIndex() >= 0) Combo3_Click();
    if (r.type.kind == exchange::KindLayout && Check1->isChecked())
        Text3->setText(S("<自动生成>"));
    else
        Text3->clear();
    updateButtons();
}

void frm内部凭证换税控发票处理::清空新票据信息()
{
    for (QLineEdit* t : Text7) t->clear();
    Lines.clear();
    showLines();
}

void frm内部凭证换税控发票处理::清空原票据信息()
{
    for (QLineEdit* t : Text2) t->clear();
    m_shownKind = -1;
    m_shownLines.clear();
    MSFlexGrid1->clearBody();
}
