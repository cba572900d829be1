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
        fields[index] = e;
        return static_cast<QWidget*>(e);
    };
    auto date = [&](int index) {
        auto* d = new DateBox(this, QStringLiteral("Text1(%1)").arg(index), QStringLiteral("Text1(%1)_calendar").arg(index));
        dates[index] = d;
        fields[index] = d->edit();
        return static_cast<QWidget*>(d);
    };
    for (int i = 0; i < 13; ++i) fields << nullptr;
    QWidget* month = line(0);
    QWidget* number = line(1);
    fields[1]->setReadOnly(true);
    amount = new NumberBox(NumberKeyFilter::Decimal, this, QStringLiteral("Text1(2)"));
    amount->setAlignment(Qt::AlignRight);
    fields[2] = amount;
    QWidget* capitals = line(4);
    fields[4]->setReadOnly(true);
    paymentMethod = namedComboBox(this, QStringLiteral("Combo1"));
    nature = new CodedCombo(this, QStringLiteral("Combo2"));
    flag = namedComboBox(this, QStringLiteral("Combo5"));
    flag->setEditable(true);
    flag->addItem(QStringLiteral("差额"));
    flag->setCurrentIndex(-1);
    receiptBook = namedLineEdit(this, QStringLiteral("TxtPZ"));
    receiptBook->setReadOnly(true);
    QWidget* receiptNo = line(10);
    fields[10]->setReadOnly(true);
    QWidget* remark = line(11);

    auto* form = new QGridLayout(this);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    for (int c = 1; c < 8; c += 2) form->setColumnStretch(c, 1);
    auto place = [&](const QString& caption, QWidget* w, int row, int col, int span = 1) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label2"));
        form->addWidget(label, row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(w, row, col * 2 + 1, 1, span * 2 - 1);
    };
    place(QStringLiteral("应收年月"), month, 0, 0);
    place(QStringLiteral("编    号"), number, 0, 1);
    place(QStringLiteral("应    收"), amount, 0, 2);
    place(QStringLiteral("大    写"), capitals, 0, 3);
    place(QStringLiteral("收款日期"), date(3), 1, 0);
    place(QStringLiteral("收款方式"), paymentMethod, 1, 1);
    place(QStringLiteral("开票日期"), date(9), 1, 2);
    place(QStringLiteral("房屋性质"), nature, 1, 3);
    place(QStringLiteral("结帐日期"), date(5), 2, 0);
    place(QStringLiteral("调整日期"), date(6), 2, 1);
    place(QStringLiteral("补打日期"), date(8), 2, 2);
    place(QStringLiteral("退款日期"), date(7), 2, 3);
    place(contract ? QStringLiteral("票据簿编号") : QStringLiteral("票据入库单编号"), receiptBook, 3, 0, 2);
    place(contract ? QStringLiteral("票据号码") : QStringLiteral("发票号码"), receiptNo, 3, 2);
    place(contract ? QStringLiteral("说    明") : QStringLiteral("说明"), flag, 3, 3);
    if (contract) {
        place(QStringLiteral("表具编号"), line(12), 4, 0);
        meterKind = namedComboBox(this, QStringLiteral("Combo4"));
        meterKind->setEditable(true);
        place(QStringLiteral("表具种类"), meterKind, 4, 1);
        place(QStringLiteral("备    注"), remark, 4, 2, 2);
    } else {
        fields.removeLast();
        place(QStringLiteral("备    注"), remark, 4, 0, 4);
    }
    QList<QWidget*> boxes;
    for (QLineEdit* e : fields) boxes << e;
    enterMovesFocus(boxes);
    selectAllOnFocus(boxes);
}

void AdjustmentEditArea::loadNaturesAndMethods(Db& db)
{
    for (const auto& [code, name] : propertyNatures(db)) nature->addCoded(code, name);
    nature->setCurrentIndex(-1);
    paymentMethod->addItems(paymentMethodNames(db));
    paymentMethod->setCurrentIndex(-1);
}

void AdjustmentEditArea::loadMeterKinds(Db& db)
{
    if (!meterKind) return;
    meterKind->addItems(meterKinds(db));
    meterKind->setCurrentIndex(-1);
}

void AdjustmentEditArea::showRow(const AdjustmentRow& r)
{
    fields[0]->setText(r.chargeMonth);
    fields[1]->setText(r.number);
    amount->setText(r.amountText());
    dates[3]->setDate(r.collected);
    fields[4]->setText(r.capitals);
    dates[5]->setDate(r.settled);
    dates[6]->setDate(r.adjusted);
    dates[7]->setDate(r.refunded);
    dates[8]->setDate(r.addedLater);
    dates[9]->setDate(r.issuedStored);
    receiptBook->setText(r.receiptBook);
    fields[10]->setText(r.receiptNo);
    // The stored remark; the parking list shows the space in its remark column.
    fields[11]->setText(r.remark);
    paymentMethod->setCurrentIndex(paymentMethod->findText(r.method));
    nature->setCode(r.natureCode);
    flag->setCurrentText(r.flag);
    if (m_contract) {
        fields[12]->setText(r.meterNo);
        meterKind->setCurrentIndex(meterKind->findText(r.meterKind));
        if (meterKind->currentIndex() < 0) meterKind->setCurrentText(QString());
    }
}

void AdjustmentEditArea::clearBoxes()
{
    for (QLineEdit* e : fields) e->clear();
    nature->setCurrentIndex(-1);
    flag->setCurrentText(QString());
}

void AdjustmentEditArea::clearForNew()
{
    for (QLineEdit* e : fields) e->clear();
    receiptBook->clear();
    paymentMethod->setCurrentIndex(-1);
    nature->setCurrentIndex(-1);
    fields[0]->setFocus();
}

void AdjustmentEditArea::fillInput(AdjustmentInput& in) const
{
    in.chargeMonth = fields[0]->text();
    in.amount = amount->text();
    in.collected = fields[3]->text();
    in.settled = fields[5]->text();
    in.adjusted = fields[6]->text();
    in.refunded = fields[7]->text();
    in.addedLater = fields[8]->text();
    in.issued = fields[9]->text();
    in.receiptBook = receiptBook->text();
    in.receiptNo = fields[10]->text();
    in.remark = fields[11]->text();
    in.method = paymentMethod->currentIndex() >= 0 ? paymentMethod->currentText() : QString();
    in.flag = flag->currentText();
    if (m_contract) {
        in.meterNo = fields[12]->text();
        in.meterKind = meterKind->currentIndex() >= 0 ? meterKind->currentText() : QString();
    }
}

QLineEdit* AdjustmentEditArea::boxOf(AdjustField f) const
{
    switch (f) {
    case AdjustField::ChargeMonth: return fields[0];
    case AdjustField::Amount: return fields[2];
    case AdjustField::Collected: return fields[3];
    case AdjustField::Settled: return fields[5];
    case AdjustField::Adjusted: return fields[6];
    case AdjustField::Refunded: return fields[7];
    case AdjustField::AddedLater: return fields[8];
    case AdjustField::Issued: return fields[9];
    case AdjustField::ReceiptBook: return receiptBook;
    default: return nullptr;
    }
}
