/*
 * Lets the user compose the one invoice that replaces a set of receipts and choose where it is
 * issued. Two chains run through the panel: the office fills the tax table, with which addReceipt
 * turns stored receipt lines into invoice lines, grid rows and totals; the type fills the books,
 * the book its blank sheets, and a sheet the number box. The office's rates must therefore be read
 * before receipts are added. Nothing is stored here: the confirm button only calls
 * confirmRequested, and its holder reads the panel through the getters.
 */
#include "invoicing/internalnewinvoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "invoicing/internalworkarea.h"

using namespace invoicing::internalexchange;

namespace {

// A listed blank sheet's number, beside its ID.
constexpr int kBlankSheetNumberRole = Qt::UserRole + 1;

} // namespace

InternalNewInvoice::InternalNewInvoice(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture1"));
    setFrameShape(QFrame::StyledPanel);
    auto* p1 = new QHBoxLayout(this);
    p1->setContentsMargins(4, 4, 4, 4);
    auto* invoiceFrame = new QFrame(this); // Picture4: its buyer, lines, remark and totals
    invoiceFrame->setObjectName(S("Picture4"));
    p1->addWidget(invoiceFrame, 1);
    auto* p4 = new QGridLayout(invoiceFrame);
    p4->setContentsMargins(0, 0, 0, 0);
    p4->addWidget(namedLabel(invoiceFrame, S("新票据信息"), QStringLiteral("Label1"), 17), 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) m_invoiceBoxes[i] = namedLineEdit(invoiceFrame, QStringLiteral("Text7_%1").arg(i));
    // Boxes 5 and 6 show totals computed from the lines, so they are not typed in; buyerTexts
    // leaves them out for the same reason.
    m_invoiceBoxes[5]->setReadOnly(true);
    m_invoiceBoxes[6]->setReadOnly(true);
    const struct {
        const char* caption;
        int labelIndex, box, col;
    } buyer[] = {{"付款人", 16, 0, 0}, {"企业税号", 8, 1, 2}, {"地址", 18, 2, 4}, {"银行账号", 30, 3, 6}};
    // Each caption sits in an even column with its box to the right: box 2 (地址) has its label in
    // column 4 and its field in column 5. The captions' order is the index order that buyerTexts
    // and takePayer rely on.
    for (const auto& b : buyer) {
        p4->addWidget(namedLabel(invoiceFrame, S(b.caption), QStringLiteral("Label1"), b.labelIndex), 1, b.col);
        p4->addWidget(m_invoiceBoxes[b.box], 1, b.col + 1);
    }
    p4->setColumnStretch(1, 2);
    for (int c : {3, 5, 7}) p4->setColumnStretch(c, 1);
    m_invoiceLines = new Grid(invoiceFrame);
    m_invoiceLines->setObjectName(S("MSFlexGrid3"));
    declareColumns(m_invoiceLines, internalLineColumns());
    p4->addWidget(m_invoiceLines, 2, 0, 1, 8);
    p4->setRowStretch(2, 1);
    p4->addWidget(namedLabel(invoiceFrame, S("备注"), QStringLiteral("Label1"), 39), 3, 0);
    p4->addWidget(m_invoiceBoxes[4], 3, 1, 1, 3);
    p4->addWidget(namedLabel(invoiceFrame, S("合计金额"), QStringLiteral("Label1"), 37), 3, 4);
    p4->addWidget(m_invoiceBoxes[5], 3, 5);
    p4->addWidget(namedLabel(invoiceFrame, S("合计税额"), QStringLiteral("Label1"), 38), 3, 6);
    p4->addWidget(m_invoiceBoxes[6], 3, 7);

    auto* issueFrame = new QFrame(this); // Picture7: office, type, book, number, date and 换票确定
    issueFrame->setObjectName(S("Picture7"));
    issueFrame->setFixedWidth(300);
    p1->addWidget(issueFrame);
    auto* p7 = new QGridLayout(issueFrame);
    p7->setContentsMargins(0, 0, 0, 0);
    m_office = namedComboBox(issueFrame, S("Combo6"));
    m_invoiceType = namedComboBox(issueFrame, S("Combo2"));
    m_book = namedComboBox(issueFrame, S("Combo3"));
    m_invoiceNumber = namedLineEdit(issueFrame, S("Text3"));
    m_invoiceNumber->setReadOnly(true);
    m_numberArrow = new QToolButton(issueFrame);
    m_numberArrow->setObjectName(S("Command7"));
    m_numberArrow->setArrowType(Qt::DownArrow);
    // The popup belongs to the screen rather than to this narrow frame, so it can drop over
    // neighbouring widgets without being clipped.
    m_sheetList = internalPopupList(screen, "List1");
    m_issueDate = new DateBox(issueFrame, S("DTPicker3"));
    m_issueDate->setAlwaysDated(true);
    m_noPrint = new QCheckBox(S("不打印票据"), issueFrame);
    m_noPrint->setObjectName(S("Check1"));
    m_confirm = namedButton(issueFrame, S("换票确定"), S("Command5"));
    const struct {
        const char* caption;
        int labelIndex;
        QWidget* box;
    } rows[] = {{"税率标准", 10, m_office}, {"票据类型", 14, m_invoiceType}, {"入库单", 15, m_book}, {"发票编号", 4, m_invoiceNumber}, {"开票日期", 5, m_issueDate}};
    // The number box spans one column where the others span two, leaving column 2 of its row for
    // the arrow. That row is fixed as 3 below, so moving 发票编号 within the table means changing the
    // arrow's row too. After the five rows r is 5, which the check box and the button share, and
    // the warning takes row 6.
    int r = 0;
    for (const auto& row : rows) {
        p7->addWidget(namedLabel(issueFrame, S(row.caption), QStringLiteral("Label1"), row.labelIndex), r, 0);
        p7->addWidget(row.box, r, 1, 1, row.box == m_invoiceNumber ? 1 : 2);
        ++r;
    }
    p7->addWidget(m_numberArrow, 3, 2);
    p7->addWidget(m_noPrint, r, 0, 1, 2);
    p7->addWidget(m_confirm, r++, 2);
    auto* warning = namedLabel(issueFrame, S("一张内部收据只能换税控发票一次。且换票后，信息就不能修改，所以在换票确定前，认真核对数据。"),
                               QStringLiteral("Label1"), 7);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #b00000"));
    p7->addWidget(warning, r++, 0, 1, 3);
    p7->setRowStretch(r, 1);

    // The list lives in its parent's coordinates, so the number box's lower left corner goes
    // through global ones to get there. The list is at least 140 wide: a box of 120 gives 140, one
    // of 200 gives 200. A second click hides it again.
    connect(m_numberArrow, &QToolButton::clicked, this, [this] {
        QWidget* over = m_sheetList->parentWidget();
        m_sheetList->move(over->mapFromGlobal(m_invoiceNumber->mapToGlobal(QPoint(0, m_invoiceNumber->height()))));
        m_sheetList->resize(std::max(m_invoiceNumber->width(), 140), m_sheetList->height());
        m_sheetList->setVisible(!m_sheetList->isVisible());
        m_sheetList->raise();
    });
    connect(m_sheetList, &QListWidget::itemClicked, this, [this] { sheetChosen(); });
    // These signals come from the user's own choice, not from setCurrentIndex. Code that changes
    // the office or type itself must call the handler afterwards, as followOffice and
    // chooseTypeOfText do.
    connect(m_office, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(m_invoiceType, &QComboBox::activated, this, [this] { typeChosen(); });
    connect(m_book, &QComboBox::activated, this, [this] { bookChosen(); });
    connect(m_noPrint, &QCheckBox::clicked, this, [this] { noPrintClicked(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a press before the callback is set does
        // nothing.
        if (confirmRequested) confirmRequested();
    });
}

void InternalNewInvoice::setTypes(const QList<exchange::TypeEntry>& types)
{
    // The combo's row is used as the index into m_types, so both must keep the same order. Items
    // are appended without clearing, which requires an empty combo at the call.
    m_types = types;
    for (const exchange::TypeEntry& t : m_types) m_invoiceType->addItem(t.text, t.kind);
    // Qt selects the first item added to an empty combo by itself; this undoes it so that
    // typeGiven stays false until a type is chosen.
    m_invoiceType->setCurrentIndex(-1);
}

exchange::TypeEntry InternalNewInvoice::chosenType() const
{
    const int i = m_invoiceType->currentIndex();
    // With no type chosen the caller gets an entry of empty strings and -1 instead of an
    // out-of-range access.
    if (i < 0 || i >= m_types.size()) return exchange::TypeEntry{QString(), QString(), -1};
    return m_types.at(i);
}

QString InternalNewInvoice::chosenBook() const
{
    return m_book->currentIndex() < 0 ? QString() : m_book->currentData().toString();
}

bool InternalNewInvoice::noPrint() const
{
    return m_noPrint->isChecked();
}

void InternalNewInvoice::addReceipt(const QString& number, const QString& book)
{
    QList<StoredLine> stored;
    // A failed read leaves lines, grid and totals untouched.
    if (!runGuarded([&] { stored = receiptLines(Db::shared(), book, number); })) return;
    const QString message = addToInvoice(m_lines, stored, m_taxes);
    showLines();
    // The grid already shows the new lines here, but the totals stay at their previous figures:
    // with 100.00 shown, a receipt with an unmapped line appears in the grid while the box still
    // reads 100.00.
    if (!message.isEmpty()) {
        Messages::tell(message);
        return;
    }
    m_invoiceBoxes[5]->setText(amountOf(m_lines).toString(2));
    m_invoiceBoxes[6]->setText(taxOf(m_lines).toString(2));
}

void InternalNewInvoice::rebuildFrom(const QList<ListedReceipt>& rows)
{
    // Old lines must go first, because addReceipt merges into whatever is there and would
    // otherwise count the receipts twice.
    m_lines.clear();
    m_invoiceBoxes[5]->clear();
    m_invoiceBoxes[6]->clear();
    for (const ListedReceipt& r : rows) addReceipt(r.key.number, r.key.book);
    // addReceipt redraws the grid itself, but not when there are no rows or a read fails; without
    // this call the former lines would stay on display.
    showLines();
}

void InternalNewInvoice::clearLines()
{
    m_lines.clear();
    showLines();
}

void InternalNewInvoice::clear()
{
    // Covers the seven text boxes only; office, type, book, number and date keep their values.
    for (QLineEdit* t : m_invoiceBoxes) t->clear();
    clearLines();
}

void InternalNewInvoice::showLines()
{
    m_invoiceLines->clearBody();
    // Grid rows count from 1, so line index 0 is put in row 1 and numbered 1.
    for (int i = 0; i < m_lines.size(); ++i) appendGridRow(m_invoiceLines, i + 1, m_lines.at(i).cells(i + 1));
}

void InternalNewInvoice::sheetChosen()
{
    if (!m_sheetList->currentItem()) return;
    m_invoiceNumber->setText(m_sheetList->currentItem()->data(kBlankSheetNumberRole).toString());
    m_sheetList->hide();
}

void InternalNewInvoice::officeChosen()
{
    // Only the table changes. Lines already gathered keep the tax they were given until a merge
    // touches them or rebuildFrom gathers them anew.
    runGuarded([this] { m_taxes.收费项目设置刷新(Db::shared(), m_office->currentData().toString()); });
}

void InternalNewInvoice::followOffice(const QString& code)
{
    // An office already chosen is not read again, which spares a query.
    if (code.isEmpty() || m_office->currentData().toString() == code) return;
    const int at = m_office->findData(code);
    if (at < 0) return;
    m_office->setCurrentIndex(at);
    officeChosen();
}

void InternalNewInvoice::typeChosen()
{
    const exchange::TypeEntry t = chosenType();
    m_book->clear();
    m_sheetList->clear();
    // When printing, neither book nor number is picked here, so both are left empty.
    if (!m_noPrint->isChecked()) {
        m_invoiceNumber->clear();
        return;
    }
    const QString dept = Session::current().CurrentDeptNo;
    // A layout gets at most one book, found by its name, and both book and sheet arrow are locked.
    // The text put in the number box is a placeholder, which typedNumber returns as it stands, so
    // callers must tell a layout by its type.
    if (t.kind == exchange::KindLayout) {
        QString book;
        runGuarded([&] { book = layoutBook(Db::shared(), dept, t.text); });
        if (!book.isEmpty()) {
            m_book->addItem(book, book);
            m_book->setCurrentIndex(0);
        }
        m_book->setEnabled(false);
        m_invoiceNumber->setText(S("<自动生成>"));
        m_numberArrow->setEnabled(false);
        return;
    }
    runGuarded([&] {
        for (const QString& book : typeBooks(Db::shared(), dept, t.code)) m_book->addItem(book, book);
    });
    // Drops the selection Qt makes on the first item added, so the user has to pick a book, and
    // that pick lists its sheets.
    m_book->setCurrentIndex(-1);
    m_book->setEnabled(true);
    m_numberArrow->setEnabled(true);
    m_invoiceNumber->clear();
}

void InternalNewInvoice::bookChosen()
{
    m_sheetList->clear();
    runGuarded([this] {
        for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), chosenBook())) {
            auto* it = new QListWidgetItem(s.number, m_sheetList);
            it->setData(Qt::UserRole, s.id);
            it->setData(kBlankSheetNumberRole, s.number);
        }
    });
    // The first blank sheet is proposed as the number; a book without one empties the box.
    m_invoiceNumber->setText(m_sheetList->count() > 0 ? m_sheetList->item(0)->data(kBlankSheetNumberRole).toString() : QString());
}

void InternalNewInvoice::noPrintClicked()
{
    const bool on = m_noPrint->isChecked();
    m_book->setEnabled(on && chosenType().kind != exchange::KindLayout);
    m_numberArrow->setEnabled(on && chosenType().kind != exchange::KindLayout);
    m_issueDate->setEnabled(on);
    if (!on) {
        // A date chosen by hand holds only while recording without printing; going back to
        // printing resets it to today and locks it.
        m_issueDate->setDate(QDate::currentDate());
        if (printingAgain) printingAgain();
    }
}

void InternalNewInvoice::setOffices(const QList<exchange::ExchangeOffice>& offices)
{
    for (const exchange::ExchangeOffice& o : offices) {
        m_office->addItem(o.text(), o.code);
        m_office->setItemData(m_office->count() - 1, o.name, CodedCombo::NameRole);
    }
    m_office->setEnabled(offices.size() >= 2);
    // The first office is selected by code, so its rates are read explicitly; with no office the
    // tax table is left as it was.
    if (!offices.isEmpty()) {
        m_office->setCurrentIndex(0);
        officeChosen();
    } else {
        m_office->setCurrentIndex(-1);
    }
}

void InternalNewInvoice::officesNotRead()
{
    m_office->setEnabled(m_office->count() >= 2);
}

void InternalNewInvoice::setIssueDate(const QDate& day)
{
    m_issueDate->setDate(day);
}

void InternalNewInvoice::chooseTypeOfText(const QString& text)
{
    const int at = m_invoiceType->findText(text, Qt::MatchExactly);
    if (at < 0) return;
    m_invoiceType->setCurrentIndex(at);
    typeChosen();
}

bool InternalNewInvoice::officeGiven() const
{
    return m_office->currentIndex() >= 0;
}

bool InternalNewInvoice::typeGiven() const
{
    return m_invoiceType->currentIndex() >= 0;
}

QString InternalNewInvoice::officeCode() const
{
    return m_office->currentData().toString();
}

QString InternalNewInvoice::officeName() const
{
    return m_office->currentData(CodedCombo::NameRole).toString();
}

QDate InternalNewInvoice::issueDate() const
{
    return m_issueDate->date();
}

QString InternalNewInvoice::typedNumber() const
{
    return m_invoiceNumber->text().trimmed();
}

QStringList InternalNewInvoice::buyerTexts() const
{
    QStringList out;
    // Boxes 0 to 4 come out in the order ExchangeRequest::buyer expects.
    for (int i = 0; i < 5; ++i) out << m_invoiceBoxes[i]->text();
    return out;
}

QString InternalNewInvoice::payerName() const
{
    return m_invoiceBoxes[0]->text();
}

void InternalNewInvoice::takePayer(const QStringList& texts)
{
    // The remark in box 4 is never overwritten, and a shorter list leaves the remaining boxes
    // alone: two texts replace name and tax number but keep address and account.
    for (int i = 0; i < 4 && i < texts.size(); ++i) m_invoiceBoxes[i]->setText(texts.at(i));
}

void InternalNewInvoice::clearPayerName()
{
    m_invoiceBoxes[0]->clear();
}

void InternalNewInvoice::setConfirmEnabled(bool on)
{
    m_confirm->setEnabled(on);
}

void InternalNewInvoice::readyForNext(bool layoutNumbers)
{
    // Must come before the number box is set, since bookChosen writes the first blank sheet into
    // it. The used sheet's list is refreshed, yet the next number is left for the user to choose.
    if (m_book->count() > 0 && m_book->currentIndex() >= 0) bookChosen();
    if (layoutNumbers && m_noPrint->isChecked())
        m_invoiceNumber->setText(S("<自动生成>"));
    else
        m_invoiceNumber->clear();
}
