/*
 * Runs the counter's write-off dialog, from choosing a book to storing the sale. Choosing a book
 * loads its blank sheets into m_sheets and the list widget, row for row, and ticks or a typed
 * count then drive the amount shown. writeOffClicked checks the input, collects the rest from the
 * context callback, asks for confirmation and hands a filled record to writeOffFixedAmount. Combo,
 * list and tree refer to m_books, m_sheets and m_items by position, so each pair must be refilled
 * together. m_filling silences the list's change signal while code itself alters the rows.
 */
#include "collection/fixedamountpanel.h"

#include "collection/frontdesknodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "common/controls.h"
#include "common/db.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "receivables/monthclosing.h"

namespace collection {

namespace {

// Holds the text key of a fee tree node. Qt::UserRole, one below, holds the number that
// writeOffClicked uses as an index into m_items.
constexpr int kFixedKeyRole = Qt::UserRole + 1;

// A refusal is shown as it stands, any other failure as the system's error.
void reportFailure(const DbError& e)
{
    if (e.isRefusal())
        Messages::tell(e.text());
    else
        Messages::error(e.text());
}

} // namespace

FixedAmountPanel::FixedAmountPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture2"), QStringLiteral("定额票据销账处理"), QStringLiteral("Image3"))
{
    auto* grid = new QGridLayout;
    bodyLayout()->addLayout(grid);

    grid->addWidget(new QLabel(QStringLiteral("票据簿"), body()), 0, 0);
    m_book = namedComboBox(body(), QStringLiteral("Combo4"));
    m_book->setMinimumWidth(220);
    grid->addWidget(m_book, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("票据号"), body()), 1, 0, Qt::AlignTop);
    m_sheetList = new QListWidget(body());
    m_sheetList->setObjectName(QStringLiteral("List3"));
    m_sheetList->setMinimumSize(150, 220);
    grid->addWidget(m_sheetList, 1, 1);
    m_tickAll = new QCheckBox(QStringLiteral("全部"), body());
    m_tickAll->setObjectName(QStringLiteral("Check5"));
    grid->addWidget(m_tickAll, 2, 1);

    grid->addWidget(new QLabel(QStringLiteral("收费项目"), body()), 1, 2, Qt::AlignTop | Qt::AlignLeft);
    m_feeItems = new QTreeWidget(body());
    m_feeItems->setObjectName(QStringLiteral("TreeView5"));
    m_feeItems->setHeaderHidden(true);
    m_feeItems->setMinimumSize(200, 200);
    grid->addWidget(m_feeItems, 1, 3, 2, 1);

    m_writeOffFrame = new QGroupBox(QStringLiteral("定额票据开票"), body());
    m_writeOffFrame->setObjectName(QStringLiteral("Frame6"));
    m_frameForm = new QFormLayout(m_writeOffFrame);
    m_firstSheet = namedLineEdit(m_writeOffFrame, QStringLiteral("Text6"));
    m_firstSheet->setReadOnly(true);
    m_sheetCount = namedLineEdit(m_writeOffFrame, QStringLiteral("Text7"));
    NumberKeyFilter::install(m_sheetCount, NumberKeyFilter::Integer);
    m_amount = namedLineEdit(m_writeOffFrame, QStringLiteral("Text9"));
    m_amount->setReadOnly(true);
    m_summaryBox = namedLineEdit(m_writeOffFrame, QStringLiteral("Text8"));
    m_frameForm->addRow(QStringLiteral("起始编号"), m_firstSheet);
    m_frameForm->addRow(QStringLiteral("张数"), m_sheetCount);
    m_frameForm->addRow(QStringLiteral("金额"), m_amount);
    m_frameForm->addRow(QStringLiteral("摘要"), m_summaryBox);
    m_writeOff = namedButton(m_writeOffFrame, QStringLiteral("定额发票销账"), QStringLiteral("Command9"));
    // Stays disabled until chooseBook finds a book. The button joins the form only in
    // adoptMethodList, so that it ends up below the payment method.
    m_writeOff->setEnabled(false);
    grid->addWidget(m_writeOffFrame, 0, 4, 3, 1);

    // activated and clicked fire for the user's action, not for setCurrentIndex or setChecked.
    // Code that changes the book or the tick-all box must therefore call the handler itself, as
    // openForWriteOff does.
    connect(m_book, &QComboBox::activated, this, [this] { chooseBook(); });
    connect(m_tickAll, &QCheckBox::clicked, this, [this] { tickAllClicked(); });
    // itemChanged also fires when code adds or ticks rows, hence the test of m_filling.
    connect(m_sheetList, &QListWidget::itemChanged, this, [this] {
        if (!m_filling) sheetTicked();
    });
    connect(m_sheetCount, &QLineEdit::textChanged, this, [this] { countChanged(); });
    connect(m_writeOff, &QPushButton::clicked, this, [this] { writeOffClicked(); });
}

void FixedAmountPanel::adoptMethodList(QComboBox* combo10)
{
    m_methodList = combo10;
    // setParent hides a widget, so show is needed to make the list visible again in its new frame.
    // Each call appends rows to the form, so this is meant to run once.
    combo10->setParent(m_writeOffFrame);
    combo10->show();
    m_frameForm->addRow(QStringLiteral("请选择收款方式"), combo10);
    auto* note = new QLabel(QStringLiteral("定额发票的收款方式系统自动设定为“现金”方式"), m_writeOffFrame);
    note->setWordWrap(true);
    m_frameForm->addRow(note);
    m_frameForm->addRow(m_writeOff);
}

void FixedAmountPanel::listBooks(Db& db, const QString& department)
{
    m_books = fixedAmountBooks(db, department);
    m_book->clear();
    // Entries go in by the order of m_books, because currentBook uses the combo index as the index
    // into that list.
    for (const FixedAmountBook& b : m_books) m_book->addItem(b.entryText(), QVariant::fromValue(b.face));
}

QStringList FixedAmountPanel::bookEntries() const
{
    QStringList out;
    for (const FixedAmountBook& b : m_books) out << b.entryText();
    return out;
}

void FixedAmountPanel::setItems(const QList<FixedAmountItem>& items)
{
    m_items = items;
    QList<collection::desknodes::FeeItemNode> nodes;
    nodes.reserve(items.size());
    // The nodes keep the order of m_items, since a chosen node is later turned back into its item
    // by number.
    for (const FixedAmountItem& it : items) nodes.append({it.category, it.code, it.name});
    collection::desknodes::fillFeeItemTree(m_feeItems, nodes);
}

const FixedAmountBook* FixedAmountPanel::currentBook() const
{
    const int i = m_book->currentIndex();
    // The pointer leads into m_books and is valid only until listBooks replaces that list. It is
    // null when nothing is chosen.
    return i >= 0 && i < m_books.size() ? &m_books.at(i) : nullptr;
}

QList<int> FixedAmountPanel::tickedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_sheetList->count(); ++i)
        if (m_sheetList->item(i)->checkState() == Qt::Checked) rows << i;
    return rows;
}

void FixedAmountPanel::openForWriteOff()
{
    m_firstSheet->clear();
    m_sheetCount->setText(QStringLiteral("0"));
    m_writeOff->setEnabled(false);
    openCentred();
    raise();
    // With no book to choose, the cleared boxes and the disabled button above remain as the
    // panel's state.
    if (m_book->count() > 0) {
        m_book->setCurrentIndex(0);
        chooseBook();
    }
    m_book->setFocus();
}

void FixedAmountPanel::chooseBook()
{
    const FixedAmountBook* book = currentBook();
    m_filling = true;
    m_sheetList->clear();
    m_firstSheet->clear();
    m_sheets.clear();
    if (book) {
        // A failed read is reported and leaves an empty list, so sheets of the previously chosen
        // book cannot be written off under the new one.
        const bool ok = runGuarded([&] { m_sheets = fixedAmountSheets(Db::shared(), book->book); }, reportFailure);
        if (!ok) m_sheets.clear();
    }
    for (const FixedAmountSheet& s : m_sheets) {
        auto* item = new QListWidgetItem(s.number, m_sheetList);
        item->setData(Qt::UserRole, s.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
    if (!m_sheets.isEmpty()) {
        m_sheetList->setCurrentRow(0);
        m_firstSheet->setText(m_sheets.first().number);
    }
    // A book without blank sheets still enables the button; chooseSheets then refuses any count as
    // larger than what is left.
    m_writeOff->setEnabled(book != nullptr);
    m_tickAll->setChecked(false);
    m_sheetCount->setText(QStringLiteral("0"));
    // Setting the count to "0" sends textChanged only if the box held something else. This call
    // brings the amount up to date when it already read "0".
    showAmounts();
}

void FixedAmountPanel::tickAllClicked()
{
    if (m_sheetList->count() == 0) return;
    m_filling = true;
    // With m_filling set, ticking 100 rows does not run sheetTicked 100 times; it runs once after
    // the loop.
    for (int i = 0; i < m_sheetList->count(); ++i) m_sheetList->item(i)->setCheckState(m_tickAll->isChecked() ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    sheetTicked();
}

void FixedAmountPanel::sheetTicked()
{
    const QList<int> ticked = tickedRows();
    // One tick shows that sheet's number and no tick empties the box. With two or more ticks the
    // box keeps what it showed before.
    if (ticked.size() == 1)
        m_firstSheet->setText(m_sheets.value(ticked.first()).number);
    else if (ticked.isEmpty())
        m_firstSheet->clear();
    // The ticks overwrite a typed count, which keeps the two equal as chooseSheets demands. A
    // count typed afterwards can differ again and is then refused at the write-off.
    m_sheetCount->setText(QString::number(ticked.size()));
    showAmounts();
}

void FixedAmountPanel::countChanged()
{
    showAmounts();
}

// Serves the displayed amount only and refuses nothing, unlike chooseSheets. Ticks win over the
// count: with 3 ticked and 5 typed the amount covers 3 sheets. Without ticks, text that is no
// number counts as 0, and a count of 12 over 10 sheets is cut to 10.
QList<FixedAmountSheet> FixedAmountPanel::shownSheets() const
{
    const int count = m_sheetCount->text().trimmed().toInt();
    const QList<int> ticked = tickedRows();
    if (!ticked.isEmpty()) {
        QList<FixedAmountSheet> out;
        for (int r : ticked) out << m_sheets.value(r);
        return out;
    }
    return count > 0 ? m_sheets.mid(0, count) : QList<FixedAmountSheet>();
}

void FixedAmountPanel::showAmounts()
{
    const FixedAmountBook* book = currentBook();
    // The book's face value is multiplied, not the sheets' registered amounts, so 4 sheets of face
    // 50 show 200, the same sum writeOffTotal gives.
    const Decimal total = book ? Decimal(int(shownSheets().size())) * book->face : Decimal();
    m_amount->setText(total.toString(2));
    if (showTotal) showTotal(total);
}

// Each check returns before anything is stored, and the database is written only after the last
// confirmation. A false result covers a refusal, a declined question and a failed write alike.
bool FixedAmountPanel::writeOffClicked()
{
    const FixedAmountBook* book = currentBook();
    if (!book) return false;
    bool numeric = false;
    const int count = m_sheetCount->text().trimmed().toInt(&numeric);
    // Catches an empty box and zero. A negative number passes here and is refused by chooseSheets.
    if (!numeric || count == 0) {
        Messages::info(QStringLiteral("请输入核销的票据数量"), Messages::appTitle(), MsgIcon::None);
        return false;
    }
    const SheetChoice choice = chooseSheets(m_sheets, tickedRows(), count);
    if (!choice.refusal.isEmpty()) {
        Messages::info(choice.refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    QTreeWidgetItem* node = m_feeItems->currentItem();
    // A node whose key starts with "L" is treated like no selection, as it does not stand for an
    // item to sell.
    if (!node || node->data(0, kFixedKeyRole).toString().startsWith(QLatin1Char('L'))) {
        Messages::info(QStringLiteral("没有选择项目"), Messages::appTitle(), MsgIcon::None);
        return false;
    }
    const FixedAmountItem item = m_items.value(node->data(0, Qt::UserRole).toInt());
    // Calling an empty std::function throws, so a panel without the callback works with default
    // values instead.
    const FixedAmountContext ctx = context ? context() : FixedAmountContext{};
    const QString payerRefusal = ctx.payer.refusal();
    if (!payerRefusal.isEmpty()) {
        Messages::info(payerRefusal, Messages::appTitle(), MsgIcon::Warning);
        return false;
    }
    const QString payerName = ctx.payerName;
    if (payerName.isEmpty() && !Messages::askYesNo(QStringLiteral("没有输入付款人，是否确认不保存付款人？"))) return false;
    // A closed month refuses before the cashier confirms anything; the write-off reads
    // the closing again inside its transaction.
    bool closed = false;
    if (!runGuarded([&] { closed = MonthClosing::readForSignedInDepartment(Db::shared()).blocksCollection(ctx.collected); }, reportFailure))
        return false;
    if (closed) {
        Messages::show(MonthClosing::collectionRefused(), Messages::appTitle(), MsgIcon::Information, MsgButtons::YesNo);
        return false;
    }

    // The record holds its own copies of the book, sheets and entries, so what the cashier
    // confirms is exactly what gets written.
    FixedAmountWriteOff w;
    w.book = book->book;
    w.face = book->face;
    w.sheets = choice.sheets;
    w.item = item;
    w.summary = m_summaryBox->text();
    w.payerName = payerName;
    w.payer = ctx.payer.link();
    w.department = Session::current().CurrentDeptNo;
    w.office = ctx.office;
    w.issued = ctx.issued;
    w.collected = ctx.collected;
    w.issuer = ctx.issuer;
    w.payee = ctx.payee;
    w.method = m_methodList ? m_methodList->currentText() : QString();
    const QString total = writeOffTotal(w).toString(2);
    // The arg overload taking several strings replaces all markers in one pass, so a payer name
    // containing "%2" is shown as typed.
    const QString confirm = QStringLiteral("请确认以下的数据：\n1) 付款人：%1\n2) 项目：%2\n3) 总张数：%3\n4) 总金额：%4\n\n是否继续？")
                                .arg(payerName, item.name, QString::number(w.sheets.size()), total);
    if (!Messages::askYesNo(confirm, Messages::appTitle(), MsgIcon::Information)) return false;
    if (!runGuarded([&] { writeOffFixedAmount(Db::shared(), w); }, reportFailure)) return false;
    // Reloading the book drops the sold sheets from the list and resets ticks, count and amount,
    // ready for the next sale. After a failed write the list and entries stay as they were.
    chooseBook();
    return true;
}

} // namespace collection
