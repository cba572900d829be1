#include "receipts/receiptdetailpanel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/text.h"

using namespace receiptquery;

namespace {

// The receipt lines' columns (the mark column blank and red, the line id hidden).
enum LineCol { kLineItem, kLineSummary, kLineUnit, kLineQty, kLinePrice, kLineAmount, kLineRate, kLineTax, kLineMark, kLineAccount,
               kLineTaxAccount, kLineId, kLineCols };

QString detailDate(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

int detailTwips(const QWidget* w, const QString& text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text) * Grid::kTwipsPerPixel;
}

void selectTrimmedText(QComboBox* box, const QString& text)
{
    const QString t = text.trimmed();
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).trimmed() == t) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

ReceiptDetailPanel::ReceiptDetailPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(S("Picture1"));
    setFrameShape(QFrame::StyledPanel);
    auto* detail = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    detail->addLayout(header);
    const char* captions[] = {"付款人", "开票日期", "开票人",   "合计   金额", "企业税号", "地址、电话", "银行账号",
                              "备注",   "税额",     "收款日期", "收款人",      "作废日期", "作废人"};
    // Where each field sits: row, column pair.
    const int at[13][3] = {{0, 0, 3}, {1, 0, 1}, {1, 2, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 3}, {5, 0, 3},
                           {6, 0, 3}, {2, 2, 1}, {7, 0, 1}, {7, 2, 1}, {8, 0, 1}, {8, 2, 1}};
    for (int i = 0; i < 13; ++i) {
        details[i] = new QLineEdit(this);
        details[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        details[i]->setReadOnly(true);
        header->addWidget(new QLabel(S(captions[i]), this), at[i][0], at[i][1] * 2);
        header->addWidget(details[i], at[i][0], at[i][1] * 2 + 1, 1, at[i][2] == 3 ? 3 : 1);
    }
    header->addWidget(new QLabel(S("作废原因"), this), 9, 0);
    voidReason = new QComboBox(this);
    voidReason->setObjectName(S("Combo1"));
    voidReason->setEditable(true);
    voidReason->addItems({S("无"), S("数据错误"), S("预开票据无法收款!")});
    header->addWidget(voidReason, 9, 1, 1, 3);
    methodLabel = new QLabel(S("当前收款方式： "), this);
    methodLabel->setObjectName(S("Label5"));
    header->addWidget(methodLabel, 10, 0, 1, 4);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    linesGrid = new Grid(this);
    linesGrid->setObjectName(S("MSFlexGrid1"));
    declareColumns(linesGrid, {{S("项  目"), 1500, Grid::AlignLeft},
                               {S("摘  要"), 2100, Grid::AlignLeft},
                               {S("单位"), -1, Grid::AlignCenter},
                               {S("数量"), -1, Grid::AlignRight},
                               {S("单价"), 900, Grid::AlignRight},
                               {S("金额"), 1100, Grid::AlignRight},
                               {S("税率"), -1, Grid::AlignRight},
                               {S("税额"), 900, Grid::AlignRight},
                               {QString(), 30, Grid::AlignLeft},
                               {S("对应科目"), 1300, Grid::AlignLeft},
                               {S("应税科目"), 1500, Grid::AlignLeft},
                               {QString(), 0, Grid::AlignLeft}});
    linesGrid->setCellBackColor(0, kLineMark, QColor(255, 0, 0));
    // A long summary wraps inside its cell; its row is made tall enough for every line.
    linesGrid->setCellWordWrap(true);
    detail->addWidget(linesGrid, 1);

    auto* collect = new QGroupBox(S("预开票据收款"), this);
    auto* cl = new QHBoxLayout(collect);
    cl->addWidget(new QLabel(S("收款方式"), collect));
    paymentMethod = new QComboBox(collect);
    paymentMethod->setObjectName(S("Combo2"));
    cl->addWidget(paymentMethod, 1);
    cl->addWidget(new QLabel(S("收款人"), collect));
    collector = new QComboBox(collect);
    collector->setObjectName(S("Combo3"));
    cl->addWidget(collector, 1);
    cl->addWidget(new QLabel(S("收款日期"), collect));
    collectionDate = new DateBox(collect, S("DTPicker1"));
    cl->addWidget(collectionDate);
    detail->addWidget(collect);
    collectionDate->setDate(QDate::currentDate());
}

void ReceiptDetailPanel::loadChoices(const QString& deptNo, const QString& userName)
{
    Db& db = Db::shared();
    for (const PaymentMethod& m : paymentMethods(db)) paymentMethod->addItem(m.name, m.id);
    if (paymentMethod->count() > 0) paymentMethod->setCurrentIndex(0);
    collector->addItems(collectors(db, deptNo));
    collector->setCurrentIndex(-1);
    selectTrimmedText(collector, userName);
}

void ReceiptDetailPanel::clearLines()
{
    linesGrid->clearBody();
}

void ReceiptDetailPanel::clearDetail()
{
    linesGrid->clearBody();
    for (QLineEdit* t : details) t->clear();
}

void ReceiptDetailPanel::clearCollection()
{
    paymentMethod->setCurrentIndex(-1);
    collector->setCurrentIndex(-1);
}

QString ReceiptDetailPanel::chosenMethod() const
{
    return paymentMethod->currentIndex() >= 0 ? paymentMethod->currentText() : QString();
}

QDate ReceiptDetailPanel::chosenDate() const
{
    return collectionDate->date();
}

QString ReceiptDetailPanel::voidReasonText() const
{
    return voidReason->currentText();
}

QString ReceiptDetailPanel::chosenCollector() const
{
    return collector->currentIndex() >= 0 ? collector->currentText() : QString();
}

void ReceiptDetailPanel::showMethod(const QString& method)
{
    methodLabel->setText(S("当前收款方式： ") + method);
}

void ReceiptDetailPanel::showReceipt(const ReceiptDetail& d)
{
    if (!d.lines.isEmpty()) {
        details[0]->setText(d.payer);
        details[1]->setText(detailDate(d.issued));
        details[2]->setText(d.issuer);
        details[4]->setText(d.taxNo);
        details[5]->setText(d.address);
        details[6]->setText(d.account);
        details[7]->setText(d.remark);
        showMethod(d.method);
        details[3]->setText(d.total.toString(2));
        details[8]->setText(d.tax.toString(2));
        if (d.collector.isEmpty()) {
            collector->setCurrentIndex(-1);
            collector->setEnabled(true);
        } else {
            collector->setEnabled(false);
            for (int i = 0; i < collector->count(); ++i) {
                if (collector->itemText(i).trimmed() == d.collector) {
                    collector->setCurrentIndex(i);
                    details[10]->setText(d.collector);
                    break;
                }
            }
        }
        if (d.method.isEmpty()) {
            paymentMethod->setCurrentIndex(-1);
            paymentMethod->setEnabled(true);
        } else {
            paymentMethod->setEnabled(false);
            selectTrimmedText(paymentMethod, d.method);
        }
        if (d.collected.isValid()) {
            collectionDate->setDate(d.collected);
            details[9]->setText(detailDate(d.collected));
        }
        details[11]->setText(detailDate(d.voided));
        details[12]->setText(d.voidBy);
        voidReason->setEditText(d.voidReason);
        linesGrid->setColWidth(kLineSummary, 2100);
        const int lineHeight = QFontMetrics(font()).height() * Grid::kTwipsPerPixel;
        for (const DetailLine& l : d.lines) {
            const QStringList cells{l.item, l.summary, l.unit,      l.quantity, l.price, l.amount,
                                    l.rate, l.tax,     QString(), l.account,  l.taxAccount, QString::number(l.id)};
            const int row = appendGridRow(linesGrid, l.id, cells);
            linesGrid->setCellBackColor(row, kLineMark, QColor(255, 0, 0));
            for (int c = 0; c < kLineCols - 1; ++c) {
                if (c == kLineSummary || c == kLineMark) continue;
                const int w = detailTwips(this, cells.value(c)) + 90;
                if (w > linesGrid->ColWidth(c)) linesGrid->setColWidth(c, w);
            }
            if (detailTwips(this, l.summary) + 90 > linesGrid->ColWidth(kLineSummary)) {
                const QString wide = fullWidthCommas(l.summary);
                linesGrid->setTextMatrix(row, kLineSummary, wide);
                const int lines = wrapLineCount(detailTwips(this, wide) + 90, linesGrid->ColWidth(kLineSummary));
                linesGrid->setRowHeight(row, lines * lineHeight + lineHeight / 2);
            }
        }
    }
    if (linesGrid->Rows() == 1) linesGrid->setRows(2);
}
