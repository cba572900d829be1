#include "receivables/adjustmentbatchpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"

AdjustmentBatchPanel::AdjustmentBatchPanel(bool contract, QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture1"), contract ? QStringLiteral("批量修改") : QStringLiteral("批量修改收款日期"),
                   contract ? QStringLiteral("Command4") : QString())
{
    auto readOnly = [&](const QString& name) {
        QLineEdit* e = namedLineEdit(body(), name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    date = new DateBox(body(), QStringLiteral("Text3"), QStringLiteral("Text3_calendar"));
    date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    tickedCount = readOnly(QStringLiteral("Text4"));
    tickedTotal = readOnly(QStringLiteral("Text5"));
    auto* dateFrame = new QGroupBox(QStringLiteral("修改收款日期"), body());
    dateFrame->setObjectName(QStringLiteral("Frame4"));
    auto* df = new QGridLayout(dateFrame);
    df->addWidget(new QLabel(QStringLiteral("收款日期")), 0, 0);
    df->addWidget(date, 0, 1);
    df->addWidget(new QLabel(QStringLiteral("选择记录")), 1, 0);
    df->addWidget(tickedCount, 1, 1);
    df->addWidget(new QLabel(QStringLiteral("合计金额")), 2, 0);
    df->addWidget(tickedTotal, 2, 1);
    changeDatesButton = namedButton(dateFrame, contract ? QStringLiteral("修改确定") : QStringLiteral("确认"), QStringLiteral("Command1"));
    auto* row = new QHBoxLayout;
    bodyLayout()->addLayout(row);
    row->addWidget(dateFrame);
    if (contract) {
        df->addWidget(changeDatesButton, 3, 1);
        auto* copyFrame = new QGroupBox(QStringLiteral("复制应收帐款"), body());
        copyFrame->setObjectName(QStringLiteral("Frame5"));
        copyAmount = new NumberBox(NumberKeyFilter::Decimal, copyFrame, QStringLiteral("Text7"));
        copyCount = readOnly(QStringLiteral("Text2"));
        copyTotal = readOnly(QStringLiteral("Text6"));
        auto* cf = new QGridLayout(copyFrame);
        cf->addWidget(new QLabel(QStringLiteral("应收金额")), 0, 0);
        cf->addWidget(copyAmount, 0, 1);
        cf->addWidget(new QLabel(QStringLiteral("选择记录")), 1, 0);
        cf->addWidget(copyCount, 1, 1);
        cf->addWidget(new QLabel(QStringLiteral("合计金额")), 2, 0);
        cf->addWidget(copyTotal, 2, 1);
        copyOrCancelButton = namedButton(copyFrame, QStringLiteral("复制确定"), QStringLiteral("Command2"));
        cf->addWidget(copyOrCancelButton, 3, 1);
        row->addWidget(copyFrame);
    } else {
        copyOrCancelButton = namedButton(dateFrame, QStringLiteral("取消"), QStringLiteral("Command2"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(changeDatesButton);
        buttons->addWidget(copyOrCancelButton);
        df->addLayout(buttons, 3, 0, 1, 2);
    }
}

void AdjustmentBatchPanel::openFor(int count, const Decimal& total, QWidget* anchor)
{
    date->setDate(QDate::currentDate());
    tickedCount->setText(QString::number(count));
    tickedTotal->setText(total.toString(2));
    if (copyCount) copyCount->setText(QString::number(count));
    if (copyTotal) copyTotal->setText(total.toString(2));
    adjustSize();
    const QPoint under = anchor->mapTo(parentWidget(), QPoint(anchor->width() - width(), anchor->height()));
    openAt(under);
    focusDate();
}

void AdjustmentBatchPanel::focusDate()
{
    date->edit()->selectAll();
    date->edit()->setFocus();
}
