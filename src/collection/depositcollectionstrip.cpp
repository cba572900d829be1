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
    totalBox = namedLineEdit(this, QStringLiteral("Text1_0"));
    totalBox->setReadOnly(true);
    totalBox->setAlignment(Qt::AlignRight);
    setTotalText(QStringLiteral("0.00"));
    totalBox->setMaximumWidth(140);
    dateBox = new DateBox(this, QStringLiteral("DTPicker1"));
    dateBox->setObjectName(QStringLiteral("DTPicker1"));
    dateBox->setAlwaysDated(true);
    methodChoice = namedComboBox(this, QStringLiteral("Combo1"));
    addLabelled(r1, namedLabel(this, QStringLiteral("合计金额"), QStringLiteral("Label1_2")), totalBox);
    addLabelled(r1, namedLabel(this, QStringLiteral("收款日期"), QStringLiteral("Label1_6")), dateBox);
    addLabelled(r1, namedLabel(this, QStringLiteral("收款方式"), QStringLiteral("Label1_3")), methodChoice);
    r1->addStretch(1);
    f4->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    kindChoice = namedComboBox(this, QStringLiteral("Combo2"));
    kindChoice->addItems(deposits::receiptKindTexts());
    noPrintTick = new QCheckBox(QStringLiteral("无需打印票据"), this);
    noPrintTick->setObjectName(QStringLiteral("Check6"));
    bookChoice = namedComboBox(this, QStringLiteral("Combo5"));
    bookChoice->setMinimumWidth(150);
    sheetChoice = namedComboBox(this, QStringLiteral("Combo8"));
    sheetChoice->setMinimumWidth(110);
    addLabelled(r2, namedLabel(this, QStringLiteral("票据类型"), QStringLiteral("Label1_24")), kindChoice);
    r2->addWidget(noPrintTick);
    bookCaption = addLabelled(r2, namedLabel(this, QStringLiteral("票据簿"), QStringLiteral("Label1_18")), bookChoice);
    sheetCaption = addLabelled(r2, namedLabel(this, QStringLiteral("票据"), QStringLiteral("Label1_19")), sheetChoice);
    r2->addStretch(1);
    f4->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    collectButton = namedButton(this, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    receiptInfoButton = namedButton(this, QStringLiteral("票据信息"), QStringLiteral("Command17"));
    printButton = namedButton(this, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    refundButton = namedButton(this, QStringLiteral("退款处理"), QStringLiteral("Command2"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command18"));
    r3->addStretch(1);
    for (QPushButton* b : {collectButton, receiptInfoButton, printButton, refundButton, closeButton}) r3->addWidget(b);
    f4->addLayout(r3);
    for (QWidget* w : findChildren<QWidget*>()) w->setFont(screen->font());
    printButton->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{bookCaption, sheetCaption, bookChoice, sheetChoice}) w->setEnabled(false);

    connect(noPrintTick, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(bookChoice, &QComboBox::activated, this, [this] { Combo5_Click(); });
}

void DepositCollectionStrip::收款方式刷新()
{
    methodChoice->clear();
    for (const PaymentMethod& m : paymentMethods(Db::shared())) methodChoice->addItem(m.name, m.id);
}

deposits::ReceiptKind DepositCollectionStrip::kind() const
{
    return deposits::ReceiptKind(qBound(0, kindChoice->currentIndex(), 3));
}

bool DepositCollectionStrip::noRecord() const
{
    return kindChoice->currentIndex() == kindChoice->count() - 1;
}

bool DepositCollectionStrip::noPrint() const
{
    return noPrintTick->isChecked();
}

QDate DepositCollectionStrip::collectedOn() const
{
    return dateBox->date();
}

QString DepositCollectionStrip::method() const
{
    return methodChoice->currentText();
}

void DepositCollectionStrip::Check6_Click()
{
    const bool on = noPrintTick->isChecked();
    printButton->setEnabled(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{bookCaption, sheetCaption, bookChoice, sheetChoice}) w->setEnabled(on);
    if (on && !noRecord()) 票据簿列表();
}

void DepositCollectionStrip::票据簿列表()
{
    bookChoice->clear();
    guardedNumbered([&] {
        std::optional<deposits::ReceiptKind> k;
        if (kindChoice->currentIndex() >= 0) k = kind();
        for (const deposits::BookEntry& b : deposits::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, k))
            bookChoice->addItem(b.text(), b.book);
    });
    bookChoice->setCurrentIndex(-1);
    sheetChoice->clear();
}

void DepositCollectionStrip::Combo5_Click()
{
    未用票据列表();
}

QString DepositCollectionStrip::bookNo() const
{
    // The book rides as the entry's item data.
    return bookChoice->currentIndex() < 0 ? QString() : bookChoice->currentData().toString().trimmed();
}

void DepositCollectionStrip::未用票据列表()
{
    sheetChoice->clear();
    guarded([&] {
        for (const deposits::FreeSheet& s : deposits::freeSheets(Db::shared(), bookNo())) addSheetEntry(sheetChoice, s.number, s.id);
    });
    if (sheetChoice->count() > 0) sheetChoice->setCurrentIndex(0);
}

deposits::Sheet DepositCollectionStrip::chosenSheet() const
{
    if (sheetChoice->currentIndex() < 0) return {};
    return deposits::Sheet{bookNo(), chosenSheetNumber(sheetChoice), sheetChoice->currentData().toLongLong()};
}

bool DepositCollectionStrip::readyToBook()
{
    bool closed = false;
    if (!guardedNumbered([&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(collectedOn()); }))
        return false;
    if (closed) return stopped(deposits::closedMessage());
    if (methodChoice->currentIndex() < 0) return stopped(QStringLiteral("请选择收款方式!"));
    if (noPrint() && !noRecord() && sheetChoice->currentIndex() < 0) return stopped(QStringLiteral("请选择票据"));
    return true;
}

void DepositCollectionStrip::dropUsedSheet()
{
    const int used = sheetChoice->currentIndex();
    if (used >= 0) sheetChoice->removeItem(used);
    if (sheetChoice->count() > 0) sheetChoice->setCurrentIndex(0);
}

QString DepositCollectionStrip::totalText() const
{
    return m_totalText;
}

void DepositCollectionStrip::setTotalText(const QString& text)
{
    m_totalText = text;
    m_total = Decimal::fromText(text);
    totalBox->setText(m_totalText);
}

void DepositCollectionStrip::addToTotal(const Decimal& amount)
{
    // The total is kept as shown, to the cent, each amount added to what was shown before.
    m_total = (m_total + amount).round(2);
    m_totalText = deposits::amountText(m_total);
    totalBox->setText(m_totalText);
}

void DepositCollectionStrip::setReceiptInfoOpen(bool on)
{
    m_receiptInfoOpen = on;
    receiptInfoButton->setText(on ? QStringLiteral("关闭票据信息") : QStringLiteral("票据信息"));
}

} // namespace collection
