#include "collection/deskhistorypanel.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "collection/frm前台收款处理_columns.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"

namespace collection {

namespace {

const QColor kHistoryColours[4] = {QColor(254, 240, 216), QColor(255, 192, 192), QColor(192, 255, 255), QColor(255, 255, 255)};

} // namespace

DeskHistoryPanel::DeskHistoryPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(QStringLiteral("Picture6"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("收款情况列表"), this);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    v->addWidget(head);
    hide();

    auto* p6 = new QHBoxLayout;
    byItem = new QRadioButton(QStringLiteral("按项目排序"), this);
    byMonthOrder = new QRadioButton(QStringLiteral("按年月排序"), this);
    byItem->setObjectName(QStringLiteral("Option3_2"));
    byMonthOrder->setObjectName(QStringLiteral("Option3_3"));
    byMonthOrder->setChecked(true);
    auto* historyGroup = new QWidget(this);
    auto* hg = new QHBoxLayout(historyGroup);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->addWidget(byItem);
    hg->addWidget(byMonthOrder);
    p6->addWidget(historyGroup);
    const struct {
        const char* caption;
        QColor colour;
    } legend[] = {{"到期已收", kHistoryColours[0]},
                  {"到期未收", kHistoryColours[1]},
                  {"未到期已收", kHistoryColours[2]},
                  {"未到期未收", kHistoryColours[3]}};
    int li = 23;
    for (const auto& l : legend) {
        auto* lab = new QLabel(QString::fromUtf8(l.caption), this);
        lab->setObjectName(QStringLiteral("Label1_%1").arg(li--));
        lab->setAutoFillBackground(true);
        lab->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px 6px;").arg(l.colour.name()));
        p6->addWidget(lab);
    }
    p6->addStretch(1);
    showOtherItems = new QCheckBox(QStringLiteral("显示本客户其他收费"), this);
    showOtherItems->setObjectName(QStringLiteral("Check7"));
    p6->addWidget(showOtherItems);
    QPushButton* closeMark = namedButton(this, QStringLiteral("×"), QStringLiteral("Image5"));
    p6->addWidget(closeMark);
    v->addLayout(p6);

    history = new Grid(this);
    history->setObjectName(QStringLiteral("MSFlexGrid3"));
    history->setCols(frontdesk::kHisCols);
    history->setRows(1);
    history->setFixedRows(1);
    const QStringList heads3{QStringLiteral("序"),       QStringLiteral("收"),       QStringLiteral("项目"),     QStringLiteral("应收年月"),
                             QStringLiteral("应收金额"), QStringLiteral("收款日期"), QStringLiteral("收款方式"), QStringLiteral("收款人"),
                             QStringLiteral("发票号码"), QStringLiteral("票据簿"),   QStringLiteral("换票信息"), QStringLiteral("备注"),
                             QStringLiteral("日期范围")};
    const int widths3[frontdesk::kHisCols] = {500, 500, 1500, 1000, 1100, 1200, 1000, 900, 1100, 900, 1600, 2200, 3200};
    // The mark centred, the amount to the right, the collector as the grid puts it.
    for (int c = 0; c < frontdesk::kHisCols; ++c) {
        history->setTextMatrix(0, c, heads3.at(c));
        history->setColWidth(c, widths3[c]);
        history->setColAlignment(c, c == frontdesk::kHisCollected ? Grid::AlignCenter
                                    : c == frontdesk::kHisAmount  ? Grid::AlignRight
                                    : c == frontdesk::kHisCollector ? Grid::AlignGeneral
                                                                    : Grid::AlignLeft);
    }
    v->addWidget(history);
    // The payer's other-items receipts, in place of the receivables' history.
    otherItems = new Grid(this);
    otherItems->setObjectName(QStringLiteral("MSFlexGrid4"));
    otherItems->setCols(frontdesk::kOthCols);
    otherItems->setRows(1);
    otherItems->setFixedRows(1);
    const QStringList heads4{QStringLiteral("序"),       QStringLiteral("收"),     QStringLiteral("项目"),     QStringLiteral("摘要"),
                             QStringLiteral("单价"),     QStringLiteral("数量"),   QStringLiteral("金额"),     QStringLiteral("收款日期"),
                             QStringLiteral("收款方式"), QStringLiteral("收款人"), QStringLiteral("票据号码"), QStringLiteral("票据簿"),
                             QStringLiteral("换票信息")};
    for (int c = 0; c < frontdesk::kOthCols; ++c) {
        otherItems->setTextMatrix(0, c, heads4.at(c));
        otherItems->setColWidth(c, c < frontdesk::kOthItem ? 500 : 1000);
    }
    otherItems->hide();
    v->addWidget(otherItems);

    for (QRadioButton* r : {byItem, byMonthOrder})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (sortChanged) sortChanged();
        });
    connect(closeMark, &QPushButton::clicked, this, &QWidget::hide);
}

void DeskHistoryPanel::run(const QString& what, const std::function<void()>& work)
{
    if (guarded)
        guarded(what, work);
    else
        work();
}

bool DeskHistoryPanel::byMonth() const
{
    return byMonthOrder->isChecked();
}

void DeskHistoryPanel::clear()
{
    m_history.clear();
    history->clearBody();
}

void DeskHistoryPanel::showHistory(HistoryPayer kind, const QString& key)
{
    run(QStringLiteral("读取收款情况"), [&] {
        const QList<HistoryRow> rows = collectionHistory(Db::shared(), kind, key, byMonth());
        history->setVisible(false);
        history->clearBody();
        m_history = rows;
        history->setRows(int(rows.size()) + 1);
        const QString month = monthKeyOf(QDate::currentDate());
        const QFontMetrics fm(history->font());
        for (int i = 0; i < rows.size(); ++i) {
            const HistoryRow& r = rows.at(i);
            const QStringList cells{QString::number(i + 1),
                                    r.collected ? QStringLiteral("已收") : QString(),
                                    r.item,
                                    r.month,
                                    r.amountText(),
                                    r.collectedOn.isValid() ? r.collectedOn.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                    r.method,
                                    r.collector,
                                    r.receiptNo,
                                    r.book,
                                    r.exchange,
                                    r.note,
                                    r.dateRange};
            for (int c = 0; c < frontdesk::kHisCols; ++c) history->setTextMatrix(i + 1, c, cells.at(c));
            // From the item on the columns widen to their texts and 90 twips; they never narrow.
            for (int c = frontdesk::kHisItem; c < frontdesk::kHisCols; ++c) {
                const int twips = fm.horizontalAdvance(cells.at(c)) * Grid::kTwipsPerPixel + 90;
                if (twips > history->ColWidth(c)) history->setColWidth(c, twips);
            }
            const QColor colour = kHistoryColours[int(historyColour(r, month))];
            for (int c = frontdesk::kHisCollected; c < frontdesk::kHisCols; ++c) history->setCellBackColor(i + 1, c, colour);
        }
        history->setVisible(true);
    });
}

void DeskHistoryPanel::Check7_Click(const QString& department, const QString& payerName)
{
    if (!showOtherItems->isChecked()) {
        otherItems->hide();
        history->show();
        return;
    }
    // A failed read leaves both grids as they were.
    bool read = false;
    run(QStringLiteral("读取其他收费"), [&] {
        const QList<OtherItemLine> lines = otherItemReceipts(Db::shared(), department, payerName, byMonth());
        read = true;
        otherItems->clearBody();
        m_otherItems = lines;
        otherItems->setRows(int(lines.size()) + 1);
        const QFontMetrics fm(otherItems->font());
        for (int i = 0; i < lines.size(); ++i) {
            const OtherItemLine& l = lines.at(i);
            const QStringList cells{QString::number(i + 1),
                                    QStringLiteral("已收"),
                                    l.item,
                                    l.summary,
                                    l.unitPrice.toString(2),
                                    l.quantity.toPlainString(),
                                    l.amount.toString(2),
                                    l.collectedOn.isValid() ? l.collectedOn.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                    l.method,
                                    l.collector,
                                    l.number,
                                    l.book,
                                    l.exchange};
            for (int c = 0; c < frontdesk::kOthCols; ++c) {
                otherItems->setTextMatrix(i + 1, c, cells.at(c));
                // Columns widen to their texts and never narrow.
                const int twips = (fm.horizontalAdvance(cells.at(c)) + 6) * Grid::kTwipsPerPixel;
                if (c >= frontdesk::kOthFirstWidened && twips > otherItems->ColWidth(c)) otherItems->setColWidth(c, twips);
            }
        }
    });
    if (!read) return;
    history->hide();
    otherItems->show();
}

} // namespace collection
