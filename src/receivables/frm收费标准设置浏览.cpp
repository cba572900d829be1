#include "receivables/frm收费标准设置浏览.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/listscreen.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/feeperiods.h"
#include "receivables/feestandardrules.h"
#include "receivables/periodrows.h"

namespace {

void setHeadings(Grid* grid, const QStringList& heads)
{
    grid->setCols(int(heads.size()));
    grid->setRows(1);
    for (int c = 0; c < heads.size(); ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        const int w = QFontMetrics(grid->font()).horizontalAdvance(heads[c]) * Grid::kTwipsPerPixel + 180;
        grid->setColWidth(c, heads[c].isEmpty() ? 0 : w);
    }
}

void widen(Grid* grid, int row, int lastColumn)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c <= lastColumn; ++c) {
        const int want = fm.horizontalAdvance(grid->TextMatrix(row, c)) * Grid::kTwipsPerPixel + 90 + 120;
        if (want > grid->ColWidth(c)) grid->setColWidth(c, want);
    }
}

QLineEdit* box(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

frm收费标准设置浏览::frm收费标准设置浏览(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费标准设置浏览"));
    setWindowTitle(QStringLiteral("收费设置浏览"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_contract = new QLabel;
    m_contract->setObjectName(QStringLiteral("Text2"));
    m_contract->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_items = new QComboBox;
    m_items->setObjectName(QStringLiteral("Combo3"));
    m_items->setMinimumWidth(150);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("Text6"));
    m_totalDays = new QLabel;
    m_totalDays->setObjectName(QStringLiteral("Label3"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("合同信息")));
    top->addWidget(m_contract, 1);
    top->addWidget(new QLabel(QStringLiteral("收费项目")));
    top->addWidget(m_items);
    top->addWidget(new QLabel(QStringLiteral("合计金额")));
    top->addWidget(m_total);
    top->addWidget(new QLabel(QStringLiteral("总天数")));
    top->addWidget(m_totalDays);

    m_periodFrame = new QGroupBox;
    m_periodFrame->setObjectName(QStringLiteral("Frame1"));
    m_periods = new Grid;
    m_periods->setObjectName(QStringLiteral("MSFlexGrid1"));
    setHeadings(m_periods,
                {QStringLiteral("序"), QStringLiteral("起始日期    "), QStringLiteral("终止日期    "),
                 QStringLiteral("收费方式                     "), QStringLiteral("金额    "), QStringLiteral("减免"),
                 QStringLiteral("计费间隔"), QStringLiteral("计费日期"), QStringLiteral("账期"), QStringLiteral("滞纳金"), QString()});
    m_periods->setFixedCols(1);
    for (int c : {4, 5, 6, 8, 9}) m_periods->setColAlignment(c, Grid::AlignRight);
    m_periods->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Frame2(0)"));
    auto* frame3 = new QGroupBox(QStringLiteral("收费方式设置"));
    frame3->setObjectName(QStringLiteral("Frame3"));
    m_fixed = new QRadioButton(QStringLiteral("根据固定价格收费"));
    m_fixed->setObjectName(QStringLiteral("Option1(0)"));
    m_usage = new QRadioButton(QStringLiteral("根据使用数量收费"));
    m_usage->setObjectName(QStringLiteral("Option1(1)"));
    auto* f3 = new QHBoxLayout(frame3);
    f3->addWidget(m_fixed);
    f3->addWidget(m_usage);
    f3->addStretch(1);
    m_start = box("Text4(0)");
    m_end = box("Text4(1)");
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("时段  从")));
    dates->addWidget(m_start);
    dates->addWidget(new QLabel(QStringLiteral("至")));
    dates->addWidget(m_end);
    dates->addStretch(1);

    m_fixedFrame = new QGroupBox(QStringLiteral("根据固定价格收费"));
    m_fixedFrame->setObjectName(QStringLiteral("Frame2(2)"));
    m_fixedAmount = box("Text1(0)");
    m_byDay = new QCheckBox(QStringLiteral("按天计费"));
    m_byDay->setObjectName(QStringLiteral("Check2"));
    m_fixedRemark = box("Text1(1)");
    auto* ff = new QGridLayout(m_fixedFrame);
    ff->addWidget(new QLabel(QStringLiteral("收费标准")), 0, 0);
    ff->addWidget(m_fixedAmount, 0, 1);
    ff->addWidget(m_byDay, 1, 0, 1, 2);
    ff->addWidget(new QLabel(QStringLiteral("说明")), 2, 0);
    ff->addWidget(m_fixedRemark, 2, 1);

    m_usageFrame = new QGroupBox(QStringLiteral("根据使用数量收费"));
    m_usageFrame->setObjectName(QStringLiteral("Frame2(1)"));
    m_meter = new QRadioButton(QStringLiteral("按抄见数×单价"));
    m_meter->setObjectName(QStringLiteral("Option2"));
    m_quantity = new QRadioButton(QStringLiteral("单价×实际发生数"));
    m_quantity->setObjectName(QStringLiteral("Option4"));
    m_area = new QRadioButton(QStringLiteral("单价×租赁面积×数量"));
    m_area->setObjectName(QStringLiteral("Option3"));
    m_quantityIsDays = new QCheckBox(QStringLiteral("数量为租赁天数"));
    m_quantityIsDays->setObjectName(QStringLiteral("Check1"));
    m_unit = box("Combo1");
    m_unitPrice = box("Text3(0)");
    m_surcharge = box("Combo2");
    m_surchargeRate = box("Text3(2)");
    m_usageRemark = box("Text3(1)");
    auto* uf = new QGridLayout(m_usageFrame);
    uf->addWidget(m_meter, 0, 0, 1, 2);
    uf->addWidget(m_quantity, 0, 2, 1, 2);
    uf->addWidget(m_area, 1, 0, 1, 2);
    uf->addWidget(m_quantityIsDays, 1, 2, 1, 2);
    uf->addWidget(new QLabel(QStringLiteral("数量单位")), 2, 0);
    uf->addWidget(m_unit, 2, 1);
    uf->addWidget(new QLabel(QStringLiteral("单价")), 2, 2);
    uf->addWidget(m_unitPrice, 2, 3);
    uf->addWidget(new QLabel(QStringLiteral("附加费项目")), 3, 0);
    uf->addWidget(m_surcharge, 3, 1);
    uf->addWidget(new QLabel(QStringLiteral("费率(%)")), 3, 2);
    uf->addWidget(m_surchargeRate, 3, 3);
    uf->addWidget(new QLabel(QStringLiteral("说明")), 4, 0);
    uf->addWidget(m_usageRemark, 4, 1, 1, 3);

    auto* terms = new QGridLayout;
    const char* labels[] = {"减免天数", "计费间隔(月)", "计费日期(日)", "账期(天)", "滞纳金(‰)"};
    for (int i = 0; i < 5; ++i) {
        m_terms[i] = box(QStringLiteral("Text5(%1)").arg(i).toUtf8().constData());
        auto* l = new QLabel(QString::fromUtf8(labels[i]));
        if (i == 0) {
            m_rentFreeLabel = l;
            l->setObjectName(QStringLiteral("labSetup(5)"));
        }
        terms->addWidget(l, 0, i * 2);
        terms->addWidget(m_terms[i], 0, i * 2 + 1);
    }
    auto* hint = new QLabel(QStringLiteral("如果计费日期是月底的话，请输入一个>28的数值"));
    hint->setObjectName(QStringLiteral("Label1(4)"));
    terms->addWidget(hint, 1, 0, 1, 10);

    auto* methods = new QHBoxLayout;
    methods->addWidget(m_fixedFrame, 1);
    methods->addWidget(m_usageFrame, 1);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addLayout(dates);
    pl->addWidget(frame3);
    pl->addLayout(methods);
    pl->addLayout(terms);
    auto* f1 = new QVBoxLayout(m_periodFrame);
    f1->addWidget(m_periods, 1);
    f1->addWidget(panel);

    m_noticeFrame = new QGroupBox(QStringLiteral("应收帐信息"));
    m_noticeFrame->setObjectName(QStringLiteral("Frame4"));
    m_notices = new Grid;
    m_notices->setObjectName(QStringLiteral("MSFlexGrid2"));
    setHeadings(m_notices, {QStringLiteral("序"), QStringLiteral("收费月份"), QStringLiteral("起止日期     "), QStringLiteral("收费金额 "),
                            QStringLiteral("单价   "), QStringLiteral("数量(天)"), QStringLiteral("说明          "), QString()});
    m_notices->setFixedCols(1);
    for (int c : {3, 4, 5}) m_notices->setColAlignment(c, Grid::AlignRight);
    auto* f4 = new QVBoxLayout(m_noticeFrame);
    f4->addWidget(m_notices);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(m_periodFrame);
    split->addWidget(m_noticeFrame);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({560, 440});

    auto* quit = new QPushButton(QStringLiteral("退出[&E]"));
    quit->setObjectName(QStringLiteral("Command5"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(quit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    layout->addWidget(makeOperatorStatusBar(this));

    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{m_fixed, m_usage, m_meter, m_area, m_quantity, m_byDay, m_quantityIsDays})
        b->setAttribute(Qt::WA_TransparentForMouseEvents), b->setFocusPolicy(Qt::NoFocus);
    m_fixed->setChecked(true);
    m_meter->setChecked(true);
    m_periodFrame->setEnabled(false);
    m_noticeFrame->setEnabled(false);

    runGuarded([this] {
        for (const auto& [code, name] : receivables::feeItemChoices(Db::shared())) m_items->addItem(code + QLatin1Char(' ') + name, code);
    });
    m_items->setCurrentIndex(-1);
    connect(m_items, &QComboBox::activated, this, [this] { listPeriods(); });
    connect(m_periods, &Grid::cellClickedAt, this, [this](int row, int) { showPeriod(row); });
    connect(quit, &QPushButton::clicked, this, [this] { closeScreen(this); });
    resize(1000, 680);
}

void frm收费标准设置浏览::setContract(const QString& contractNo, const QString& description)
{
    m_contractNo = contractNo;
    m_contract->setText(description.isEmpty() ? contractNo : description);
    if (m_items->currentIndex() >= 0) listPeriods();
}

void frm收费标准设置浏览::chooseItem(const QString& code)
{
    const int i = m_items->findData(code);
    if (i < 0) return;
    m_items->setCurrentIndex(i);
    listPeriods();
}

void frm收费标准设置浏览::listPeriods()
{
    m_periods->clearBody();
    m_notices->clearBody();
    m_noticeFrame->setEnabled(false);
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    const QString item = m_items->currentData().toString();
    if (m_contractNo.isEmpty() || item.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<QDate> ends;
    runGuarded([&] {
        Db& db = Db::shared();
        QList<contracts::PeriodTerms> all;
        for (const contracts::StoredPeriod& p : contracts::readPeriods(db, m_contractNo, item)) {
            const int row = m_periods->AddItem(feestandard::browserPeriodCells(p, m_periods->Rows()));
            widen(m_periods, row, 9);
            all << p.terms;
            ends << p.terms.end;
        }
        // The same totals as the fee standards screen shows for these periods.
        const contracts::PeriodTotals totals = contracts::periodTotals(all, contracts::contractLeaseArea(db, m_contractNo));
        m_total->setText(totals.amount.toString(2));
        m_totalDays->setText(QString::number(totals.days));
    });
    if (!ends.isEmpty()) StripeGrid(*m_periods, m_periods->Rows());
    m_periods->setColWidth(10, 0);
    QApplication::restoreOverrideCursor();
    m_periodFrame->setEnabled(true);
    const int current = feestandard::currentPeriodIndex(ends, QDate::currentDate());
    if (current >= 0)
        showPeriod(current + 1);
    else
        m_periods->setRow(-1);
}

void frm收费标准设置浏览::showPeriod(int row)
{
    if (row < 1 || row >= m_periods->Rows()) return;
    m_periods->setRow(row);
    const qint64 id = m_periods->TextMatrix(row, 10).toLongLong();
    std::optional<contracts::EditorPeriod> p;
    QList<QStringList> lines;
    runGuarded([&] {
        p = contracts::readEditorPeriod(Db::shared(), id);
        lines = receivables::readNoticeLines(Db::shared(), id);
    });
    if (!p) return;
    const contracts::PeriodInput& in = p->input;
    m_start->setText(in.start.toString(QStringLiteral("yyyy-MM-dd")));
    m_end->setText(in.end.toString(QStringLiteral("yyyy-MM-dd")));
    m_fixedAmount->clear();
    m_fixedRemark->clear();
    m_unitPrice->clear();
    m_usageRemark->clear();
    m_unit->clear();
    m_surcharge->setText(QStringLiteral("无"));
    m_surchargeRate->clear();
    if (!in.usageBased) {
        m_fixed->setChecked(true);
        m_fixedAmount->setText(in.fixedAmount);
        m_fixedRemark->setText(in.fixedRemark);
        m_byDay->setChecked(in.byDay);
    } else {
        m_usage->setChecked(true);
        if (in.usage == contracts::PeriodInput::Meter) m_meter->setChecked(true);
        if (in.usage == contracts::PeriodInput::AreaQuantity) m_area->setChecked(true);
        if (in.usage == contracts::PeriodInput::Quantity) m_quantity->setChecked(true);
        m_quantityIsDays->setChecked(in.quantityIsDays);
        m_unitPrice->setText(in.unitPrice);
        m_usageRemark->setText(in.usageRemark);
        m_unit->setText(in.unit);
        if (!in.surchargeCode.isEmpty()) {
            m_surcharge->setText(in.surchargeCode + QLatin1Char(' ') + in.surchargeName);
            m_surchargeRate->setText(in.surchargeRate);
        }
    }
    const feestandard::EditorSwitches s = feestandard::editorSwitches(in.usageBased, in.usage, in.quantityIsDays);
    m_fixedFrame->setEnabled(s.fixedFrame);
    m_usageFrame->setEnabled(s.usageFrame);
    m_rentFreeLabel->setText(feestandard::rentFreeLabel(in.usageBased ? in.quantityIsDays : in.byDay));
    const QString terms[5] = {in.rentFreeDays, in.interval, in.billingDay, in.paymentTerm, in.lateFeeRate};
    for (int i = 0; i < 5; ++i) m_terms[i]->setText(terms[i]);

    m_notices->clearBody();
    for (const QStringList& l : lines) {
        const feestandard::NoticeLine line{l[0].toLongLong(), l[1], l[2], l[3], l[4], l[5], l[6]};
        const int r = m_notices->AddItem(feestandard::noticeLineCells(line, m_notices->Rows()));
        widen(m_notices, r, 6);
    }
    if (!lines.isEmpty()) StripeGrid(*m_notices, m_notices->Rows());
    m_notices->setColWidth(7, 0);
    m_noticeFrame->setEnabled(s.receivables);
}
