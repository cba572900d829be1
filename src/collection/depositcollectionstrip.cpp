/*
 * Builds the collection box of the deposit screen and holds what one collection needs: total,
 * date, method, receipt kind, and the book and sheet to book on. Ticking the no-print box enables
 * the book and sheet choices and lists the books; picking a book lists its free sheets, and
 * chosenSheet hands the pick on. readyToBook belongs before a booking and dropUsedSheet after it.
 * The guarded and guardedNumbered callbacks must be set before those reads run, since calling an
 * empty std::function throws. Presses of the command buttons leave through the callbacks given to
 * setRequests.
 */
#include "collection/depositcollectionstrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/deposits.h"
#include "collection/deskchoices.h"
#include "collection/sheetentries.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/session.h"
#include "receivables/monthclosing.h"

namespace collection {

namespace {

// A caption and its box side by side in `row`; gives back the caption.
QLabel* addLabelled(QBoxLayout* row, QLabel* caption, QWidget* w)
{
    row->addWidget(caption);
    row->addWidget(w);
    return caption;
}

// Stops shown as Yes/No boxes: either answer stops.
bool stopped(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::Information, MsgButtons::YesNo);
    return false;
}

} // namespace

DepositCollectionStrip::DepositCollectionStrip(QWidget* screen) : QGroupBox(QStringLiteral("收费处理"), screen)
{
    setObjectName(QStringLiteral("Frame4"));
    setStyleSheet(QStringLiteral("QGroupBox#Frame4 { font-weight: bold; }"));
    auto* f4 = new QVBoxLayout(this);
    f4->setContentsMargins(6, 2, 6, 4);
    auto* r1 = new QHBoxLayout;
    m_totalBox = namedLineEdit(this, QStringLiteral("Text1_0"));
    m_totalBox->setReadOnly(true);
    m_totalBox->setAlignment(Qt::AlignRight);
    // Needs m_totalBox to exist already, because setTotalText writes the box as well as the kept
    // text and amount.
    setTotalText(QStringLiteral("0.00"));
    m_totalBox->setMaximumWidth(140);
    m_dateBox = new DateBox(this, QStringLiteral("DTPicker1"));
    m_dateBox->setObjectName(QStringLiteral("DTPicker1"));
    m_dateBox->setAlwaysDated(true);
    m_methodChoice = namedComboBox(this, QStringLiteral("Combo1"));
    addLabelled(r1, namedLabel(this, QStringLiteral("合计金额"), QStringLiteral("Label1_2")), m_totalBox);
    addLabelled(r1, namedLabel(this, QStringLiteral("收款日期"), QStringLiteral("Label1_6")), m_dateBox);
    addLabelled(r1, namedLabel(this, QStringLiteral("收款方式"), QStringLiteral("Label1_3")), m_methodChoice);
    r1->addStretch(1);
    f4->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    m_kindChoice = namedComboBox(this, QStringLiteral("Combo2"));
    // The positions of these texts carry meaning: kind() turns the index straight into a
    // ReceiptKind, and noRecord() takes the last entry as the one that records no receipt.
    // Reordering or appending texts changes both.
    m_kindChoice->addItems(deposits::receiptKindTexts());
    m_noPrintTick = new QCheckBox(QStringLiteral("无需打印票据"), this);
    m_noPrintTick->setObjectName(QStringLiteral("Check6"));
    m_bookChoice = namedComboBox(this, QStringLiteral("Combo5"));
    m_bookChoice->setMinimumWidth(150);
    m_sheetChoice = namedComboBox(this, QStringLiteral("Combo8"));
    m_sheetChoice->setMinimumWidth(110);
    addLabelled(r2, namedLabel(this, QStringLiteral("票据类型"), QStringLiteral("Label1_24")), m_kindChoice);
    r2->addWidget(m_noPrintTick);
    m_bookCaption = addLabelled(r2, namedLabel(this, QStringLiteral("票据簿"), QStringLiteral("Label1_18")), m_bookChoice);
    m_sheetCaption = addLabelled(r2, namedLabel(this, QStringLiteral("票据"), QStringLiteral("Label1_19")), m_sheetChoice);
    r2->addStretch(1);
    f4->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    m_collectButton = namedButton(this, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    m_receiptInfoButton = namedButton(this, QStringLiteral("票据信息"), QStringLiteral("Command17"));
    m_printButton = namedButton(this, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    m_refundButton = namedButton(this, QStringLiteral("退款处理"), QStringLiteral("Command2"));
    m_closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command18"));
    r3->addStretch(1);
    for (QPushButton* b : {m_collectButton, m_receiptInfoButton, m_printButton, m_refundButton, m_closeButton}) r3->addWidget(b);
    f4->addLayout(r3);
    // The bold font of the group box would pass down to its children, so each child gets the
    // screen's own font. findChildren sees just the widgets that exist by now, so this has to stay
    // after the last one is created.
    for (QWidget* w : findChildren<QWidget*>()) w->setFont(screen->font());
    m_printButton->setEnabled(false);
    // Book and sheet wait for the no-print tick; Check6_Click enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_bookCaption, m_sheetCaption, m_bookChoice, m_sheetChoice}) w->setEnabled(false);

    // clicked and activated fire for the user's actions and not for changes made in code. Filling
    // or resetting the lists therefore doesn't set off these handlers.
    connect(m_noPrintTick, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(m_bookChoice, &QComboBox::activated, this, [this] { Combo5_Click(); });
}

void DepositCollectionStrip::收款方式刷新()
{
    m_methodChoice->clear();
    for (const PaymentMethod& m : paymentMethods(Db::shared())) m_methodChoice->addItem(m.name, m.id);
}

deposits::ReceiptKind DepositCollectionStrip::kind() const
{
    // An index of -1 (nothing chosen) becomes 0, the first kind, and anything above 3 becomes 3. A
    // caller that must tell "nothing chosen" from the first kind has to look at the index itself,
    // as 票据簿列表 does.
    return deposits::ReceiptKind(qBound(0, m_kindChoice->currentIndex(), 3));
}

bool DepositCollectionStrip::noRecord() const
{
    return m_kindChoice->currentIndex() == m_kindChoice->count() - 1;
}

bool DepositCollectionStrip::noPrint() const
{
    return m_noPrintTick->isChecked();
}

QDate DepositCollectionStrip::collectedOn() const
{
    return m_dateBox->date();
}

QString DepositCollectionStrip::method() const
{
    return m_methodChoice->currentText();
}

// Printing and booking on a chosen sheet exclude each other: the tick turns the print button off
// and the book and sheet choices on, and unticking does the reverse.
void DepositCollectionStrip::Check6_Click()
{
    const bool on = m_noPrintTick->isChecked();
    m_printButton->setEnabled(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{m_bookCaption, m_sheetCaption, m_bookChoice, m_sheetChoice}) w->setEnabled(on);
    // The last kind records no receipt, so it needs no book and the read is left out.
    if (on && !noRecord()) 票据簿列表();
}

void DepositCollectionStrip::票据簿列表()
{
    // Emptied before the read, so a failed read can't leave books from an earlier listing on
    // offer.
    m_bookChoice->clear();
    guardedNumbered([&] {
        std::optional<deposits::ReceiptKind> k;
        // With no kind chosen, k stays empty, so the query is told that there is no kind instead
        // of getting the first one from kind().
        if (m_kindChoice->currentIndex() >= 0) k = kind();
        for (const deposits::BookEntry& b : deposits::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, k))
            m_bookChoice->addItem(b.text(), b.book);
    });
    // A combo box selects its first entry by itself when it is filled from empty. Going back to -1
    // makes the user pick the book, and that pick is what lists the sheets.
    m_bookChoice->setCurrentIndex(-1);
    // The sheets listed so far belonged to the book chosen before, and resetting the book in code
    // doesn't run Combo5_Click to replace them.
    m_sheetChoice->clear();
}

void DepositCollectionStrip::Combo5_Click()
{
    未用票据列表();
}

QString DepositCollectionStrip::bookNo() const
{
    // The book rides as the entry's item data.
    return m_bookChoice->currentIndex() < 0 ? QString() : m_bookChoice->currentData().toString().trimmed();
}

void DepositCollectionStrip::未用票据列表()
{
    m_sheetChoice->clear();
    guarded([&] {
        for (const deposits::FreeSheet& s : deposits::freeSheets(Db::shared(), bookNo())) addSheetEntry(m_sheetChoice, s.number, s.id);
    });
    // The first free sheet is preselected; with none free the index stays at -1 and chosenSheet
    // gives an empty Sheet.
    if (m_sheetChoice->count() > 0) m_sheetChoice->setCurrentIndex(0);
}

deposits::Sheet DepositCollectionStrip::chosenSheet() const
{
    // Without a chosen sheet the result is a default Sheet, so callers that need a real one should
    // pass readyToBook first.
    if (m_sheetChoice->currentIndex() < 0) return {};
    return deposits::Sheet{bookNo(), chosenSheetNumber(m_sheetChoice), m_sheetChoice->currentData().toLongLong()};
}

// Checks in a fixed order and shows the first stop it meets: month closing, payment method, then
// sheet. The closing is judged for the date in the date box, not for today.
bool DepositCollectionStrip::readyToBook()
{
    bool closed = false;
    // A failed read of the closing also gives false, so a month whose state is unknown is not
    // booked into. The guard reports the failure itself, so no second message is shown here.
    if (!guardedNumbered([&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(collectedOn()); }))
        return false;
    if (closed) return stopped(deposits::closedMessage());
    if (m_methodChoice->currentIndex() < 0) return stopped(QStringLiteral("请选择收款方式!"));
    // A sheet is required just for a receipt booked without print whose kind is recorded; in the
    // other cases an empty choice passes.
    if (noPrint() && !noRecord() && m_sheetChoice->currentIndex() < 0) return stopped(QStringLiteral("请选择票据"));
    return true;
}

// Takes the used sheet out so that it can't be picked twice, without reading the book again. The
// first sheet left is then chosen: with 101, 102 and 103 listed and 102 used, 101 comes next. When
// the last one goes, the index is -1 and readyToBook asks for a sheet again.
void DepositCollectionStrip::dropUsedSheet()
{
    const int used = m_sheetChoice->currentIndex();
    if (used >= 0) m_sheetChoice->removeItem(used);
    if (m_sheetChoice->count() > 0) m_sheetChoice->setCurrentIndex(0);
}

QString DepositCollectionStrip::totalText() const
{
    return m_totalText;
}

// Text and amount change together, so the next addToTotal counts on from what is shown. The text
// itself is kept as given, which lets totalText tell "0" from an empty box.
void DepositCollectionStrip::setTotalText(const QString& text)
{
    m_totalText = text;
    m_total = Decimal::fromText(text);
    m_totalBox->setText(m_totalText);
}

// Rounding at each step can differ from rounding the sum once. From 0, adding 10.004 twice gives
// 10.00 and then 20.00, while the unrounded sum 20.008 would round to 20.01. A negative amount
// lowers the total.
void DepositCollectionStrip::addToTotal(const Decimal& amount)
{
    // The total is kept as shown, to the cent, each amount added to what was shown before.
    m_total = (m_total + amount).round(2);
    m_totalText = deposits::amountText(m_total);
    m_totalBox->setText(m_totalText);
}

// Keeps the state and changes the caption; showing or hiding the receipt lines is left to the
// caller.
void DepositCollectionStrip::setReceiptInfoOpen(bool on)
{
    m_receiptInfoOpen = on;
    m_receiptInfoButton->setText(on ? QStringLiteral("关闭票据信息") : QStringLiteral("票据信息"));
}

void DepositCollectionStrip::setRequests(const Requests& requests)
{
    connectRequest(m_collectButton, this, requests.collect);
    connectRequest(m_printButton, this, requests.print);
    connectRequest(m_refundButton, this, requests.refund);
    connectRequest(m_receiptInfoButton, this, requests.receiptInfo);
    connectRequest(m_closeButton, this, requests.close);
}

// Check6_Click sets the same button, so whichever ran last decides. A later click on the tick
// overrides what is set here.
void DepositCollectionStrip::setPrintEnabled(bool on)
{
    m_printButton->setEnabled(on);
}

void DepositCollectionStrip::setCollectAndRefundEnabled(bool on)
{
    m_collectButton->setEnabled(on);
    m_refundButton->setEnabled(on);
}

void DepositCollectionStrip::setCloseEnabled(bool on)
{
    m_closeButton->setEnabled(on);
}

void DepositCollectionStrip::showToday()
{
    m_dateBox->setDate(QDate::currentDate());
}

void DepositCollectionStrip::chooseFirstKindAndMethod()
{
    m_kindChoice->setCurrentIndex(0);
    // With no payment methods listed the choice stays empty, and readyToBook then stops the
    // booking.
    if (m_methodChoice->count() > 0) m_methodChoice->setCurrentIndex(0);
}

QString DepositCollectionStrip::kindText() const
{
    return m_kindChoice->currentText();
}

} // namespace collection
