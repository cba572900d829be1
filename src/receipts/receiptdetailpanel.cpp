/*
 * Shows one receipt in read-only fields and a grid of its lines, and holds the void reason and the
 * collection choices that the screen reads back. loadChoices has to fill the combos before
 * showReceipt, which selects the receipt's collector and payment method among their entries.
 * showReceipt appends lines without removing earlier ones, so clearLines or clearDetail belongs
 * before it. A collector or method already recorded locks its combo; a missing one leaves it open
 * for choosing.
 */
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

using namespace receipts::receiptquery;

namespace {

// The receipt lines' columns (the mark column blank and red, the line id hidden).
enum LineCol { kLineItem, kLineSummary, kLineUnit, kLineQty, kLinePrice, kLineAmount, kLineRate, kLineTax, kLineMark, kLineAccount,
               // The order is shared by the declared columns and by the cells built in
               // showReceipt; a new column has to go into all three at the same place.
               kLineTaxAccount, kLineId, kLineCols };

// An invalid date, such as that of a receipt not voided, shows as an empty field.
QString detailDate(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Gives the width in twips, the unit of the grid's column widths, so the two can be compared
// directly.
int detailTwips(const QWidget* w, const QString& text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text) * Grid::kTwipsPerPixel;
}

// Compares without surrounding blanks and takes the first match. With no match the current choice
// stands, so loadChoices sets -1 first in order to end with none.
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
    // One index ties a caption, its place and its field together, and showReceipt writes the
    // fields by that number (3 the total, 8 the tax). Reordering one list means changing the
    // others and showReceipt.
    const char* captions[] = {"付款人", "开票日期", "开票人",   "合计   金额", "企业税号", "地址、电话", "银行账号",
                              "备注",   "税额",     "收款日期", "收款人",      "作废日期", "作废人"};
    // Where each field sits: row, column pair.
    const int at[13][3] = {{0, 0, 3}, {1, 0, 1}, {1, 2, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 3}, {5, 0, 3},
                           {6, 0, 3}, {2, 2, 1}, {7, 0, 1}, {7, 2, 1}, {8, 0, 1}, {8, 2, 1}};
    for (int i = 0; i < 13; ++i) {
        m_details[i] = new QLineEdit(this);
        m_details[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        m_details[i]->setReadOnly(true);
        header->addWidget(new QLabel(S(captions[i]), this), at[i][0], at[i][1] * 2);
        header->addWidget(m_details[i], at[i][0], at[i][1] * 2 + 1, 1, at[i][2] == 3 ? 3 : 1);
    }
    header->addWidget(new QLabel(S("作废原因"), this), 9, 0);
    m_voidReason = new QComboBox(this);
    m_voidReason->setObjectName(S("Combo1"));
    // Editable, so a reason outside the list can be typed; voidReasonText returns the edited text,
    // and showReceipt writes a stored reason there.
    m_voidReason->setEditable(true);
    m_voidReason->addItems({S("无"), S("数据错误"), S("预开票据无法收款!")});
    header->addWidget(m_voidReason, 9, 1, 1, 3);
    m_methodLabel = new QLabel(S("当前收款方式： "), this);
    m_methodLabel->setObjectName(S("Label5"));
    header->addWidget(m_methodLabel, 10, 0, 1, 4);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    m_linesGrid = new Grid(this);
    m_linesGrid->setObjectName(S("MSFlexGrid1"));
    declareColumns(m_linesGrid, {{S("项  目"), 1500, Grid::AlignLeft},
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
    // This paints only the heading's mark cell; showReceipt paints the one in each line it adds.
    m_linesGrid->setCellBackColor(0, kLineMark, QColor(255, 0, 0));
    // A long summary wraps inside its cell; its row is made tall enough for every line.
    m_linesGrid->setCellWordWrap(true);
    detail->addWidget(m_linesGrid, 1);

    auto* collect = new QGroupBox(S("预开票据收款"), this);
    auto* cl = new QHBoxLayout(collect);
    cl->addWidget(new QLabel(S("收款方式"), collect));
    m_paymentMethod = new QComboBox(collect);
    m_paymentMethod->setObjectName(S("Combo2"));
    cl->addWidget(m_paymentMethod, 1);
    cl->addWidget(new QLabel(S("收款人"), collect));
    m_collector = new QComboBox(collect);
    m_collector->setObjectName(S("Combo3"));
    cl->addWidget(m_collector, 1);
    cl->addWidget(new QLabel(S("收款日期"), collect));
    m_collectionDate = new DateBox(collect, S("DTPicker1"));
    cl->addWidget(m_collectionDate);
    detail->addWidget(collect);
    // Today is the starting value. clearCollection does not reset it, and showReceipt replaces it
    // only with a valid collection date.
    m_collectionDate->setDate(QDate::currentDate());
}

// Appends to both combos without emptying them, so a second call would double the entries. It has
// no guard of its own: an error thrown by a read passes to the caller.
void ReceiptDetailPanel::loadChoices(const QString& deptNo, const QString& userName)
{
    Db& db = Db::shared();
    for (const PaymentMethod& m : paymentMethods(db)) m_paymentMethod->addItem(m.name, m.id);
    if (m_paymentMethod->count() > 0) m_paymentMethod->setCurrentIndex(0);
    m_collector->addItems(collectors(db, deptNo));
    m_collector->setCurrentIndex(-1);
    selectTrimmedText(m_collector, userName);
}

void ReceiptDetailPanel::clearLines()
{
    m_linesGrid->clearBody();
}

// Empties the lines and the read-only fields only; the void reason, the method caption and the
// collection choices keep their state.
void ReceiptDetailPanel::clearDetail()
{
    m_linesGrid->clearBody();
    for (QLineEdit* t : m_details) t->clear();
}

// With index -1, chosenMethod and chosenCollector return empty strings. Whether the combos are
// enabled is left as showReceipt set it.
void ReceiptDetailPanel::clearCollection()
{
    m_paymentMethod->setCurrentIndex(-1);
    m_collector->setCurrentIndex(-1);
}

QString ReceiptDetailPanel::chosenMethod() const
{
    return m_paymentMethod->currentIndex() >= 0 ? m_paymentMethod->currentText() : QString();
}

QDate ReceiptDetailPanel::chosenDate() const
{
    return m_collectionDate->date();
}

QString ReceiptDetailPanel::voidReasonText() const
{
    return m_voidReason->currentText();
}

QString ReceiptDetailPanel::chosenCollector() const
{
    return m_collector->currentIndex() >= 0 ? m_collector->currentText() : QString();
}

void ReceiptDetailPanel::showMethod(const QString& method)
{
    m_methodLabel->setText(S("当前收款方式： ") + method);
}

void ReceiptDetailPanel::showReceipt(const ReceiptDetail& d)
{
    // A detail without lines writes none of the fields, so they keep what they held; only the
    // blank row at the end is still seen to.
    if (!d.lines.isEmpty()) {
        m_details[0]->setText(d.payer);
        m_details[1]->setText(detailDate(d.issued));
        m_details[2]->setText(d.issuer);
        m_details[4]->setText(d.taxNo);
        m_details[5]->setText(d.address);
        m_details[6]->setText(d.account);
        m_details[7]->setText(d.remark);
        showMethod(d.method);
        m_details[3]->setText(d.total.toString(2));
        m_details[8]->setText(d.tax.toString(2));
        // No collector means the receipt still has to be collected, so the choice is emptied and
        // opened. Otherwise the recorded name is locked in.
        if (d.collector.isEmpty()) {
            m_collector->setCurrentIndex(-1);
            m_collector->setEnabled(true);
        } else {
            m_collector->setEnabled(false);
            for (int i = 0; i < m_collector->count(); ++i) {
                if (m_collector->itemText(i).trimmed() == d.collector) {
                    m_collector->setCurrentIndex(i);
                    m_details[10]->setText(d.collector);
                    break;
                }
            }
        }
        // The payment method follows the same rule, independently of the collector: either may be
        // open while the other is locked.
        if (d.method.isEmpty()) {
            m_paymentMethod->setCurrentIndex(-1);
            m_paymentMethod->setEnabled(true);
        } else {
            m_paymentMethod->setEnabled(false);
            selectTrimmedText(m_paymentMethod, d.method);
        }
        // Without a valid date the box keeps the one it had, as a proposal for the collection.
        if (d.collected.isValid()) {
            m_collectionDate->setDate(d.collected);
            m_details[9]->setText(detailDate(d.collected));
        }
        m_details[11]->setText(detailDate(d.voided));
        m_details[12]->setText(d.voidBy);
        m_voidReason->setEditText(d.voidReason);
        // The summary column stays at its declared width, because long summaries grow downwards
        // rather than sideways; the wrap count below is worked out from it.
        m_linesGrid->setColWidth(kLineSummary, 2100);
        const int lineHeight = QFontMetrics(font()).height() * Grid::kTwipsPerPixel;
        for (const DetailLine& l : d.lines) {
            const QStringList cells{l.item, l.summary, l.unit,      l.quantity, l.price, l.amount,
                                    l.rate, l.tax,     QString(), l.account,  l.taxAccount, QString::number(l.id)};
            // The line's id goes in twice, as row data and as the text of the hidden last column.
            const int row = appendGridRow(m_linesGrid, l.id, cells);
            m_linesGrid->setCellBackColor(row, kLineMark, QColor(255, 0, 0));
            // Stops before the id column: its width of 0 hides it, and fitting it to its text
            // would bring it into view.
            for (int c = 0; c < kLineCols - 1; ++c) {
                // The summary wraps instead of widening, and the mark keeps its narrow strip.
                if (c == kLineSummary || c == kLineMark) continue;
                const int w = detailTwips(this, cells.value(c)) + 90;
                if (w > m_linesGrid->ColWidth(c)) m_linesGrid->setColWidth(c, w);
            }
            // At 15 twips a pixel, a summary of 200 pixels needs 3090, more than 2100, so it is
            // wrapped; one of 100 pixels needs 1590 and stays as it is.
            if (detailTwips(this, l.summary) + 90 > m_linesGrid->ColWidth(kLineSummary)) {
                const QString wide = fullWidthCommas(l.summary);
                m_linesGrid->setTextMatrix(row, kLineSummary, wide);
                // Measured on the text with its commas replaced, since that is what the cell shows
                // and its width may differ from the original's.
                const int lines = wrapLineCount(detailTwips(this, wide) + 90, m_linesGrid->ColWidth(kLineSummary));
                // Half a line is added to the wrapped lines: two lines of 240 twips give 480 + 120
                // = 600.
                m_linesGrid->setRowHeight(row, lines * lineHeight + lineHeight / 2);
            }
        }
    }
    // One row means only the heading is there; a second, blank one keeps the grid from standing
    // without a body.
    if (m_linesGrid->Rows() == 1) m_linesGrid->setRows(2);
}
