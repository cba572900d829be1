/*
 * Builds the batch panel in one of two layouts and hands its two buttons on as signals, with no
 * database work of its own. The contract layout puts a date frame and a copy frame side by side;
 * the parking layout has the date frame alone. openFor fills in the figures and the date, then
 * places the panel and sets the focus. After a button's signal the owner reads the input back
 * through date(), copyAmount() and copyAmountText().
 */
#include "receivables/adjustmentbatchpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"

// The copy boxes are made for contracts only. On the parking screen their pointers stay null,
// which openFor, copyAmount and copyAmountText test before use.
AdjustmentBatchPanel::AdjustmentBatchPanel(bool contract, QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture1"), contract ? QStringLiteral("批量修改") : QStringLiteral("批量修改收款日期"),
                   contract ? QStringLiteral("Command4") : QString())
{
    // These boxes start as children of body(); adding them to a frame's layout moves them into
    // that frame.
    auto readOnly = [&](const QString& name) {
        QLineEdit* e = namedLineEdit(body(), name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    m_date = new DateBox(body(), QStringLiteral("Text3"), QStringLiteral("Text3_calendar"));
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_tickedCount = readOnly(QStringLiteral("Text4"));
    m_tickedTotal = readOnly(QStringLiteral("Text5"));
    auto* dateFrame = new QGroupBox(QStringLiteral("修改收款日期"), body());
    dateFrame->setObjectName(QStringLiteral("Frame4"));
    auto* df = new QGridLayout(dateFrame);
    df->addWidget(new QLabel(QStringLiteral("收款日期")), 0, 0);
    df->addWidget(m_date, 0, 1);
    df->addWidget(new QLabel(QStringLiteral("选择记录")), 1, 0);
    df->addWidget(m_tickedCount, 1, 1);
    df->addWidget(new QLabel(QStringLiteral("合计金额")), 2, 0);
    df->addWidget(m_tickedTotal, 2, 1);
    m_changeDatesButton =
        namedButton(dateFrame, contract ? QStringLiteral("修改确定") : QStringLiteral("确认"), QStringLiteral("Command1"));
    auto* row = new QHBoxLayout;
    bodyLayout()->addLayout(row);
    row->addWidget(dateFrame);
    if (contract) {
        df->addWidget(m_changeDatesButton, 3, 1);
        auto* copyFrame = new QGroupBox(QStringLiteral("复制应收帐款"), body());
        copyFrame->setObjectName(QStringLiteral("Frame5"));
        m_copyAmount = new NumberBox(NumberKeyFilter::Decimal, copyFrame, QStringLiteral("Text7"));
        m_copyCount = readOnly(QStringLiteral("Text2"));
        m_copyTotal = readOnly(QStringLiteral("Text6"));
        auto* cf = new QGridLayout(copyFrame);
        cf->addWidget(new QLabel(QStringLiteral("应收金额")), 0, 0);
        cf->addWidget(m_copyAmount, 0, 1);
        cf->addWidget(new QLabel(QStringLiteral("选择记录")), 1, 0);
        cf->addWidget(m_copyCount, 1, 1);
        cf->addWidget(new QLabel(QStringLiteral("合计金额")), 2, 0);
        cf->addWidget(m_copyTotal, 2, 1);
        m_copyOrCancelButton = namedButton(copyFrame, QStringLiteral("复制确定"), QStringLiteral("Command2"));
        cf->addWidget(m_copyOrCancelButton, 3, 1);
        row->addWidget(copyFrame);
    } else {
        // Here the second button stands beside the first and means cancel, though it raises the
        // same signal as the contract screen's copy button. The receiver has to tell the two
        // apart.
        m_copyOrCancelButton = namedButton(dateFrame, QStringLiteral("取消"), QStringLiteral("Command2"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(m_changeDatesButton);
        buttons->addWidget(m_copyOrCancelButton);
        df->addLayout(buttons, 3, 0, 1, 2);
    }
    connect(m_changeDatesButton, &QPushButton::clicked, this, &AdjustmentBatchPanel::changeDatesRequested);
    connect(m_copyOrCancelButton, &QPushButton::clicked, this, &AdjustmentBatchPanel::copyOrCancelRequested);
}

void AdjustmentBatchPanel::openFor(int count, const Decimal& total, QWidget* anchor)
{
    m_date->setDate(QDate::currentDate());
    m_tickedCount->setText(QString::number(count));
    m_tickedTotal->setText(total.toString(2));
    if (m_copyCount) m_copyCount->setText(QString::number(count));
    if (m_copyTotal) m_copyTotal->setText(total.toString(2));
    adjustSize();
    // Needs the final width, hence adjustSize() first. With an anchor 120 wide and a panel 400
    // wide, x is 120 - 400 = -280 from the anchor's left edge, so the right edges meet. mapTo
    // requires the anchor to lie inside the panel's parent.
    const QPoint under = anchor->mapTo(parentWidget(), QPoint(anchor->width() - width(), anchor->height()));
    openAt(under);
    focusDate();
}

void AdjustmentBatchPanel::focusDate()
{
    m_date->edit()->selectAll();
    m_date->edit()->setFocus();
}

bool AdjustmentBatchPanel::dateAcceptable() const
{
    return m_date->isAcceptable();
}

QDate AdjustmentBatchPanel::date() const
{
    return m_date->date();
}

// Without a copy box the answer is nullopt, so a caller has one test for a missing amount.
std::optional<Decimal> AdjustmentBatchPanel::copyAmount() const
{
    return m_copyAmount ? m_copyAmount->decimal() : std::nullopt;
}

QString AdjustmentBatchPanel::copyAmountText() const
{
    return m_copyAmount ? m_copyAmount->text() : QString();
}
