#include "receivables/frm收费标准设置.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "contracts/feeperiods.h"
#include "receivables/periodrows.h"
#include "receivables/periodwriter.h"

namespace {

QString monthText(const QString& yyyymm)
{
    return yyyymm.size() == 6 ? yyyymm.left(4) + QLatin1Char('-') + yyyymm.right(2) : yyyymm;
}

QString money(const QVariant& v)
{
    return v.isNull() ? QString() : v.value<Decimal>().toString(2);
}

} // namespace

frm收费标准设置::frm收费标准设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费标准设置"));
    setWindowTitle(QStringLiteral("收费设置"));
    auto* top = new QHBoxLayout;
    m_contract = new QLineEdit;
    m_contract->setObjectName(QStringLiteral("Text2"));
    m_contract->setReadOnly(true);
    m_items = new QComboBox;
    m_items->setObjectName(QStringLiteral("Combo3"));
    m_items->setMinimumWidth(180);
    top->addWidget(new QLabel(QStringLiteral("合同：")));
    top->addWidget(m_contract, 1);
    top->addWidget(new QLabel(QStringLiteral("收费项目：")));
    top->addWidget(m_items);

    auto* periodsBox = new QGroupBox(QStringLiteral("收费时段"));
    periodsBox->setObjectName(QStringLiteral("Frame1"));
    m_periods = new Grid;
    m_periods->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_periods->setCols(11);
    m_periods->setRows(1);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("起始日期"),
                               QStringLiteral("终止日期"),
                               QStringLiteral("收费方式"),
                               QStringLiteral("金额"),
                               QStringLiteral("减免月份"),
                               QStringLiteral("减免天数"),
                               QStringLiteral("计费间隔"),
                               QStringLiteral("计费日期"),
                               QStringLiteral("账期"),
                               QString()};
    for (int c = 0; c < heads.size(); ++c) m_periods->setTextMatrix(0, c, heads[c]);
    m_periods->setColWidth(3, 4200);
    m_periods->setColWidth(10, 0);
    m_total = new QLineEdit;
    m_total->setObjectName(QStringLiteral("Text6"));
    m_total->setReadOnly(true);
    m_totalDays = new QLabel;
    m_totalDays->setObjectName(QStringLiteral("Label3"));
    m_periodAmount = new QLabel(QStringLiteral("0.00"));
    m_periodAmount->setObjectName(QStringLiteral("Label6(0)"));
    m_periodCount = new QLabel(QStringLiteral("0.00"));
    m_periodCount->setObjectName(QStringLiteral("Label6(1)"));
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("合计金额：")));
    totals->addWidget(m_total);
    totals->addWidget(new QLabel(QStringLiteral("总天(月)数：")));
    totals->addWidget(m_totalDays);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QStringLiteral("时段金额：")));
    totals->addWidget(m_periodAmount);
    totals->addWidget(new QLabel(QStringLiteral("时段天(月)数：")));
    totals->addWidget(m_periodCount);
    totals->addStretch(1);
    auto* pl = new QVBoxLayout(periodsBox);
    pl->addWidget(m_periods, 1);
    pl->addLayout(totals);

    auto* rowsBox = new QGroupBox(QStringLiteral("应收帐款列表"));
    rowsBox->setObjectName(QStringLiteral("Frame4"));
    m_rows = new Grid;
    m_rows->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_rows->setCols(14);
    m_rows->setRows(1);
    const QStringList rowHeads = {QStringLiteral("序  "),      QStringLiteral("应收年月"),
                                  QStringLiteral("收费年月"),  QStringLiteral("起止日期     "),
                                  QStringLiteral("收费金额 "), QStringLiteral("单价   "),
                                  QStringLiteral("数量(天)"),  QStringLiteral("说明          "),
                                  QStringLiteral("收费日期"),  QStringLiteral("票据簿编号"),
                                  QStringLiteral("票据编号"),  QStringLiteral("退款日期"),
                                  QStringLiteral("核对结果"),  QString()};
    for (int c = 0; c < rowHeads.size(); ++c) m_rows->setTextMatrix(0, c, rowHeads[c]);
    m_rows->setColWidth(12, 0);
    m_rows->setColWidth(13, 0);
    m_rowCount = new QLabel;
    m_rowCount->setObjectName(QStringLiteral("Label4(0)"));
    m_rowTotal = new QLabel;
    m_rowTotal->setObjectName(QStringLiteral("Label4(1)"));
    m_generate = new QPushButton(QStringLiteral("生成应收帐"));
    m_generate->setObjectName(QStringLiteral("Command6"));
    auto* check = new QPushButton(QStringLiteral("应收核对"));
    check->setObjectName(QStringLiteral("Command9"));
    auto* precisionBox = new QGroupBox(QStringLiteral("精度"));
    auto* precisionLayout = new QHBoxLayout(precisionBox);
    const char* units[] = {"元", "角", "分"};
    for (int i = 0; i < 3; ++i) {
        m_precision[i] = new QRadioButton(QString::fromUtf8(units[i]));
        m_precision[i]->setObjectName(QStringLiteral("Option5(%1)").arg(i));
        precisionLayout->addWidget(m_precision[i]);
    }
    m_precision[2]->setChecked(true);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_rowCount);
    rowButtons->addWidget(m_rowTotal);
    rowButtons->addStretch(1);
    rowButtons->addWidget(precisionBox);
    rowButtons->addWidget(m_generate);
    rowButtons->addWidget(check);
    auto* rl = new QVBoxLayout(rowsBox);
    rl->addWidget(m_rows, 1);
    rl->addLayout(rowButtons);

    auto* close = new QPushButton(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("Command15"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(periodsBox, 2);
    layout->addWidget(rowsBox, 3);
    layout->addLayout(bottom);

    for (const auto& [code, name] : receivables::feeItemChoices(Db::shared())) m_items->addItem(code + QLatin1Char(' ') + name, code);
    m_items->setCurrentIndex(-1);
    connect(m_items, &QComboBox::currentIndexChanged, this, [this] { listPeriods(); });
    connect(m_periods, &QTableWidget::cellClicked, this, [this](int row, int) { choosePeriod(row); });
    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    connect(check, &QPushButton::clicked, this, [this] { listReceivables(); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(this); });
    m_generate->setEnabled(false);
    resize(1000, 680);
}

void frm收费标准设置::setContract(const QString& contractNo, const QString& description)
{
    m_contractNo = contractNo;
    m_contract->setText(description.isEmpty() ? contractNo : description);
    listPeriods();
}

int frm收费标准设置::precision() const
{
    for (int i = 0; i < 3; ++i)
        if (m_precision[i]->isChecked()) return i;
    return 0;
}

qint64 frm收费标准设置::currentPeriodId() const
{
    const int r = m_periods->Row();
    return r >= 1 && r <= m_periodIds.size() ? m_periodIds[r - 1] : 0;
}

void frm收费标准设置::listPeriods()
{
    Db& db = Db::shared();
    m_periods->clearBody();
    m_periodIds.clear();
    const QString item = m_items->currentData().toString();
    if (m_contractNo.isEmpty() || item.isEmpty()) return;
    const Decimal area = contracts::contractLeaseArea(db, m_contractNo);
    QList<contracts::PeriodTerms> all;
    int chosen = -1;
    for (const contracts::StoredPeriod& p : contracts::readPeriods(db, m_contractNo, item)) {
        const contracts::PeriodTerms& t = p.terms;
        const contracts::PeriodMethod m = contracts::periodMethod(t);
        const bool fixed = m == contracts::PeriodMethod::MonthlyFixed || m == contracts::PeriodMethod::DailyFixed;
        const int row = m_periods->AddItem(
            {QString::number(m_periodIds.size() + 1), userDateText(t.start), userDateText(t.end), contracts::periodMethodText(m),
             (fixed ? t.fixedAmount : t.unitPrice).toString(2), p.rentFreeMonths, t.rentFreeDays,
             QString::number(t.interval) + QStringLiteral("月"), QString::number(t.billingDay),
             p.paymentTerm.isNull() ? QString() : p.paymentTerm.toString() + QStringLiteral("天"), QString::number(p.id)});
        m_periodIds << p.id;
        all << t;
        if (chosen < 0 && t.end >= QDate::currentDate()) chosen = row;
    }
    const contracts::PeriodTotals totals = contracts::periodTotals(all, area);
    m_total->setText(totals.amount.toString(2));
    m_totalDays->setText(QString::number(totals.days));
    if (chosen < 0 && !m_periodIds.isEmpty()) chosen = int(m_periodIds.size());
    if (chosen > 0) choosePeriod(chosen);
}

void frm收费标准设置::choosePeriod(int row)
{
    if (row < 1 || row > m_periodIds.size()) return;
    m_periods->setRow(row);
    const std::optional<contracts::PeriodTerms> t = contracts::readPeriodTerms(Db::shared(), m_periodIds[row - 1]);
    if (!t) return;
    const contracts::PeriodAmount a = contracts::periodAmount(*t, contracts::contractLeaseArea(Db::shared(), m_contractNo), precision());
    m_periodAmount->setText(a.amount.toString(precision()));
    m_periodCount->setText(QString::number(a.count));
    m_generate->setEnabled(contracts::methodGeneratesReceivables(contracts::periodMethod(*t)));
    listReceivables();
}

void frm收费标准设置::listReceivables()
{
    m_rows->clearBody();
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    Decimal total;
    int n = 0;
    for (const receivables::PeriodRowView& r : receivables::readPeriodRows(Db::shared(), period)) {
        m_rows->AddItem({QString::number(++n), monthText(r.dueMonth), monthText(r.chargeMonth), r.dateRange, money(r.amount),
                         money(r.unitPrice), r.quantity.isNull() ? QString() : r.quantity.value<Decimal>().toPlainString(), r.description,
                         userDateText(r.collected), r.receiptBook, r.receiptNo, userDateText(r.refunded), QString(),
                         QString::number(r.id)});
        if (!r.amount.isNull()) total += r.amount.value<Decimal>();
    }
    m_rowCount->setText(QStringLiteral("生成了%1份应收帐").arg(n));
    const bool matches = Decimal::fromText(m_periodAmount->text()) == total;
    m_rowTotal->setText(QStringLiteral("总金额:") + total.toString(2) + (matches ? QString() : QStringLiteral("与该时段金额不符！")));
    m_rowTotal->setStyleSheet(matches ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
}

void frm收费标准设置::generate()
{
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    if (receivables::periodHasReceivables(Db::shared(), period) &&
        !Messages::askYesNo(QStringLiteral("该时段已经生成了应收帐，您确定要重新生成吗？"), QStringLiteral("系统提示")))
        return;
    const receivables::GenerationResult r =
        receivables::regenerateReceivables(Db::shared(), period, precision(), Session::current().CurrentDeptNo);
    if (!r.ok()) Messages::info(r.message, QStringLiteral("系统提示"));
    listReceivables();
}
