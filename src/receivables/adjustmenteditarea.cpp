/*
 * Lays out the boxes of one receivable and carries values between them and the row and input
 * structures. The text boxes sit in m_fields under their Text1 index, and each date box adds its
 * inner line edit to the same list, so clearing and reading treat all of them alike, while m_dates
 * serves for setting dates. The choice lists are filled after construction, and showRow looks up
 * the payment method and meter kind in them, so they have to be loaded before a row is shown.
 * fillInput passes on text without judging it, and focusBox leads back to the box that a later
 * check names.
 */
#include "receivables/adjustmenteditarea.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"

using namespace receivables;

AdjustmentEditArea::AdjustmentEditArea(bool contract, QWidget* parent) : QGroupBox(parent), m_contract(contract)
{
    setObjectName(QStringLiteral("Frame1"));
    auto line = [&](int index) {
        QLineEdit* e = namedLineEdit(this, QStringLiteral("Text1(%1)").arg(index));
        m_fields[index] = e;
        return static_cast<QWidget*>(e);
    };
    // The date box's own line edit goes into m_fields, so clearBoxes, fillInput and boxOf reach
    // the typed text without knowing that it belongs to a date box.
    auto date = [&](int index) {
        auto* d = new DateBox(this, QStringLiteral("Text1(%1)").arg(index), QStringLiteral("Text1(%1)_calendar").arg(index));
        m_dates[index] = d;
        m_fields[index] = d->edit();
        return static_cast<QWidget*>(d);
    };
    // The list needs its 13 places before the helpers above run, because they assign by index. A
    // place stays null until its box is made.
    for (int i = 0; i < 13; ++i) m_fields << nullptr;
    QWidget* month = line(0);
    QWidget* number = line(1);
    m_fields[1]->setReadOnly(true);
    m_amount = new NumberBox(NumberKeyFilter::Decimal, this, QStringLiteral("Text1(2)"));
    m_amount->setAlignment(Qt::AlignRight);
    // The amount box is made apart from the line() helper but still takes place 2, so it is
    // cleared and found like the others.
    m_fields[2] = m_amount;
    QWidget* capitals = line(4);
    m_fields[4]->setReadOnly(true);
    m_paymentMethod = namedComboBox(this, QStringLiteral("Combo1"));
    m_nature = new CodedCombo(this, QStringLiteral("Combo2"));
    m_flag = namedComboBox(this, QStringLiteral("Combo5"));
    m_flag->setEditable(true);
    m_flag->addItem(QStringLiteral("差额"));
    m_flag->setCurrentIndex(-1);
    m_receiptBook = namedLineEdit(this, QStringLiteral("TxtPZ"));
    m_receiptBook->setReadOnly(true);
    QWidget* receiptNo = line(10);
    m_fields[10]->setReadOnly(true);
    QWidget* remark = line(11);

    auto* form = new QGridLayout(this);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    for (int c = 1; c < 8; c += 2) form->setColumnStretch(c, 1);
    // Each form column takes two grid columns, the caption in col * 2 and the box after it. A span
    // of 2 at column 0 puts the caption in grid column 0 and the box across 2 * 2 - 1 = 3 columns,
    // 1 to 3; a span of 4 reaches columns 1 to 7.
    auto place = [&](const QString& caption, QWidget* w, int row, int col, int span = 1) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label2"));
        form->addWidget(label, row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(w, row, col * 2 + 1, 1, span * 2 - 1);
    };
    place(QStringLiteral("应收年月"), month, 0, 0);
    place(QStringLiteral("编    号"), number, 0, 1);
    place(QStringLiteral("应    收"), m_amount, 0, 2);
    place(QStringLiteral("大    写"), capitals, 0, 3);
    place(QStringLiteral("收款日期"), date(3), 1, 0);
    place(QStringLiteral("收款方式"), m_paymentMethod, 1, 1);
    place(QStringLiteral("开票日期"), date(9), 1, 2);
    place(QStringLiteral("房屋性质"), m_nature, 1, 3);
    place(QStringLiteral("结帐日期"), date(5), 2, 0);
    place(QStringLiteral("调整日期"), date(6), 2, 1);
    place(QStringLiteral("补打日期"), date(8), 2, 2);
    place(QStringLiteral("退款日期"), date(7), 2, 3);
    place(contract ? QStringLiteral("票据簿编号") : QStringLiteral("票据入库单编号"), m_receiptBook, 3, 0, 2);
    place(contract ? QStringLiteral("票据号码") : QStringLiteral("发票号码"), receiptNo, 3, 2);
    place(contract ? QStringLiteral("说    明") : QStringLiteral("说明"), m_flag, 3, 3);
    if (contract) {
        place(QStringLiteral("表具编号"), line(12), 4, 0);
        m_meterKind = namedComboBox(this, QStringLiteral("Combo4"));
        m_meterKind->setEditable(true);
        place(QStringLiteral("表具种类"), m_meterKind, 4, 1);
        place(QStringLiteral("备    注"), remark, 4, 2, 2);
    } else {
        // No meter number box exists here, so its null place is dropped. The loop below and the
        // clearing methods use every entry without a null test.
        m_fields.removeLast();
        place(QStringLiteral("备    注"), remark, 4, 0, 4);
    }
    QList<QWidget*> boxes;
    // Has to follow the layout code, since date boxes 3 and 5 to 9 and the meter number are
    // created while they are being placed.
    for (QLineEdit* e : m_fields) boxes << e;
    enterMovesFocus(boxes);
    selectAllOnFocus(boxes);
}

void AdjustmentEditArea::loadNaturesAndMethods(Db& db)
{
    for (const auto& [code, name] : propertyNatures(db)) m_nature->addCoded(code, name);
    m_nature->setCurrentIndex(-1);
    m_paymentMethod->addItems(paymentMethodNames(db));
    m_paymentMethod->setCurrentIndex(-1);
}

void AdjustmentEditArea::loadMeterKinds(Db& db)
{
    if (!m_meterKind) return;
    m_meterKind->addItems(meterKinds(db));
    m_meterKind->setCurrentIndex(-1);
}

// The row has to come from the screen's own kind: the meter boxes are filled on the contract
// screen only, where they exist.
void AdjustmentEditArea::showRow(const AdjustmentRow& r)
{
    m_fields[0]->setText(r.chargeMonth);
    m_fields[1]->setText(r.number);
    m_amount->setText(r.amountText());
    m_dates[3]->setDate(r.collected);
    m_fields[4]->setText(r.capitals);
    m_dates[5]->setDate(r.settled);
    m_dates[6]->setDate(r.adjusted);
    m_dates[7]->setDate(r.refunded);
    m_dates[8]->setDate(r.addedLater);
    m_dates[9]->setDate(r.issuedStored);
    m_receiptBook->setText(r.receiptBook);
    m_fields[10]->setText(r.receiptNo);
    // The stored remark; the parking list shows the space in its remark column.
    m_fields[11]->setText(r.remark);
    // findText gives -1 for a method that is not in the list, which leaves nothing chosen.
    m_paymentMethod->setCurrentIndex(m_paymentMethod->findText(r.method));
    m_nature->setCode(r.natureCode);
    m_flag->setCurrentText(r.flag);
    if (m_contract) {
        m_fields[12]->setText(r.meterNo);
        m_meterKind->setCurrentIndex(m_meterKind->findText(r.meterKind));
        // The meter kind box is editable, so text can remain in it with no entry chosen. Emptying
        // it keeps the previous row's kind from showing with this row.
        if (m_meterKind->currentIndex() < 0) m_meterKind->setCurrentText(QString());
    }
}

void AdjustmentEditArea::clearBoxes()
{
    for (QLineEdit* e : m_fields) e->clear();
    m_nature->setCurrentIndex(-1);
    m_flag->setCurrentText(QString());
}

void AdjustmentEditArea::clearForNew()
{
    for (QLineEdit* e : m_fields) e->clear();
    m_receiptBook->clear();
    m_paymentMethod->setCurrentIndex(-1);
    m_nature->setCurrentIndex(-1);
    m_fields[0]->setFocus();
}

// Dates and the amount go out as typed text, so an unreadable entry reaches the check instead of
// turning into an empty value. The number and the capitals are read-only boxes and are not passed
// on.
void AdjustmentEditArea::fillInput(AdjustmentInput& in) const
{
    in.chargeMonth = m_fields[0]->text();
    in.amount = m_amount->text();
    in.collected = m_fields[3]->text();
    in.settled = m_fields[5]->text();
    in.adjusted = m_fields[6]->text();
    in.refunded = m_fields[7]->text();
    in.addedLater = m_fields[8]->text();
    in.issued = m_fields[9]->text();
    in.receiptBook = m_receiptBook->text();
    in.receiptNo = m_fields[10]->text();
    in.remark = m_fields[11]->text();
    // With no list entry chosen the method goes out as an empty string; the meter kind below
    // follows the same rule.
    in.method = m_paymentMethod->currentIndex() >= 0 ? m_paymentMethod->currentText() : QString();
    in.flag = m_flag->currentText();
    if (m_contract) {
        in.meterNo = m_fields[12]->text();
        in.meterKind = m_meterKind->currentIndex() >= 0 ? m_meterKind->currentText() : QString();
    }
}

// Fields without a line edit of their own in this list give null, and focusBox then leaves the
// focus where it is.
QLineEdit* AdjustmentEditArea::boxOf(AdjustField f) const
{
    switch (f) {
    case AdjustField::ChargeMonth: return m_fields[0];
    case AdjustField::Amount: return m_fields[2];
    case AdjustField::Collected: return m_fields[3];
    case AdjustField::Settled: return m_fields[5];
    case AdjustField::Adjusted: return m_fields[6];
    case AdjustField::Refunded: return m_fields[7];
    case AdjustField::AddedLater: return m_fields[8];
    case AdjustField::Issued: return m_fields[9];
    case AdjustField::ReceiptBook: return m_receiptBook;
    default: return nullptr;
    }
}

void AdjustmentEditArea::focusBox(AdjustField f) const
{
    if (QLineEdit* box = boxOf(f)) box->setFocus();
}

void AdjustmentEditArea::showNumber(const QString& number)
{
    m_fields[1]->setText(number);
}

void AdjustmentEditArea::showCapitals(const QString& capitals)
{
    m_fields[4]->setText(capitals);
}
