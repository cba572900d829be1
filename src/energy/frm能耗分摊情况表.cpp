#include "energy/frm能耗分摊情况表.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm能耗分摊情况表_columns.h"
#include "energy/meterkinds.h"
#include "energy/readingrules.h"
#include "energy/screenkit.h"

namespace energy {

namespace {

QString usagePlain(const std::optional<Decimal>& v)
{
    return v ? plainNumber(*v) : QString();
}

QString usageFixed(const std::optional<Decimal>& v)
{
    return v ? v->toString(2) : QString();
}

} // namespace

QStringList topMeterCells(const TopMeterReading& m, int no)
{
    return {QString::number(no), m.meter, usagePlain(m.amount), usagePlain(m.bill)};
}

QList<QStringList> usageGridRows(const QList<UsageRow>& rows)
{
    using namespace usagereport;
    QList<QStringList> out;
    out.reserve(rows.size() + 1);
    Decimal ownSum, subsidySum, shareSum, amountSum;
    for (const UsageRow& r : rows) {
        QStringList c(Count);
        c[No] = QString::number(out.size() + 1);
        c[Meter] = r.meter;
        c[Contract] = r.contract;
        c[Customer] = r.customer;
        c[Place] = r.place;
        c[Consumption] = usagePlain(r.consumption);
        c[Multiplier] = usagePlain(r.multiplier);
        c[Price] = usagePlain(r.price);
        std::optional<Decimal> own;
        if (r.amount) own = *r.amount - r.share.value_or(Decimal()) - r.subsidy.value_or(Decimal()) - r.surcharge.value_or(Decimal());
        c[OwnUse] = usageFixed(own);
        c[Subsidy] = usageFixed(r.subsidy);
        c[Share] = usageFixed(r.share);
        c[Surcharge] = usageFixed(r.surcharge);
        c[Rate] = usagePlain(r.rate);
        c[Amount] = usageFixed(r.amount);
        // The totals add the figures as shown.
        ownSum += own.value_or(Decimal()).round(2);
        subsidySum += r.subsidy.value_or(Decimal()).round(2);
        shareSum += r.share.value_or(Decimal()).round(2);
        amountSum += r.amount.value_or(Decimal()).round(2);
        out << c;
    }
    if (!out.isEmpty()) {
        QStringList t(Count);
        t[Meter] = S("合计");
        t[OwnUse] = ownSum.toString(2);
        t[Subsidy] = subsidySum.toString(2);
        t[Share] = shareSum.toString(2);
        t[Amount] = amountSum.toString(2);
        out << t;
    }
    return out;
}

} // namespace energy

using namespace energy;

namespace {

const char* const kUsageHeadings[] = {"序",      "分表编号         ", "合同编号", "客户信息           ", "座落 ", "自用耗量", "倍率",
                                      "单价",    "自用金额",          "固定补额", "分摊金额",             "附加费", "附加费费率", "应收金额",
                                      "实收金额", "余额",              ""};

const QColor kUsageGrey(224, 224, 224);

} // namespace

frm能耗分摊情况表::frm能耗分摊情况表(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm能耗分摊情况表"));
    setWindowTitle(S("能耗分摊情况表"));
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);

    Picture2 = new QFrame(this);
    Picture2->setObjectName(S("Picture2"));
    Picture2->setFixedWidth(19);
    Picture2->setStyleSheet(S("QFrame#Picture2 { background: #d7d7d7; }"));
    auto* strip = new QVBoxLayout(Picture2);
    strip->setContentsMargins(2, 8, 2, 2);
    Label6 = new QLabel(Picture2);
    Label6->setObjectName(S("Label6"));
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label6->setStyleSheet(S("border: 1px solid #808080; padding: 1px;"));
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->installEventFilter(this);
    strip->addWidget(Label6);
    strip->addStretch(1);
    body->addWidget(Picture2);

    Picture3 = new QWidget(this);
    Picture3->setObjectName(S("Picture3"));
    Picture3->setFixedWidth(290);
    auto* panel = new QVBoxLayout(Picture3);
    panel->setContentsMargins(4, 4, 4, 4);
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(new QLabel(S("区域"), Picture3));
    Combo1 = new CodedCombo(Picture3, S("Combo1"));
    officeRow->addWidget(Combo1, 1);
    panel->addLayout(officeRow);
    MSFlexGrid1 = new Grid(Picture3);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("序"), -1, Grid::AlignLeft}, {S("总表编号"), -1, Grid::AlignLeft}, {S("分摊金额"), -1, Grid::AlignRight},
                                 {S("帐单金额"), -1, Grid::AlignRight}});
    MSFlexGrid1->setFixedCols(1);
    panel->addWidget(MSFlexGrid1, 1);
    auto* picture1 = new QWidget(Picture3);
    picture1->setObjectName(S("Picture1"));
    auto* conditions = new QVBoxLayout(picture1);
    conditions->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(S("表具种类"), picture1));
    Combo2 = namedComboBox(picture1, S("Combo2"));
    line->addWidget(Combo2, 1);
    line->addWidget(new QLabel(S("统计年月"), picture1));
    DTPicker1 = new DateBox(picture1, S("DTPicker1"));
    DTPicker1->setAlwaysDated(true);
    DTPicker1->setDisplayFormat(S("yyyyMM"));
    DTPicker1->setDate(QDate::currentDate());
    line->addWidget(DTPicker1);
    conditions->addLayout(line);
    auto* buttons = new QHBoxLayout;
    Command1 = namedButton(picture1, S("统计"), S("Command1"));
    Command4 = namedButton(picture1, S("输出EXCEL"), S("Command4"));
    Command3 = namedButton(picture1, S("退出"), S("Command3"));
    for (QPushButton* b : {Command1, Command4, Command3}) buttons->addWidget(b);
    conditions->addLayout(buttons);
    panel->addWidget(picture1);
    body->addWidget(Picture3);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(4, 4, 4, 0);
    Label5 = new QLabel(S("能耗分摊使用情况表"), this);
    Label5->setObjectName(S("Label5"));
    QFont titleFont(S("黑体"));
    titleFont.setPointSize(16);
    Label5->setFont(titleFont);
    Label5->setAlignment(Qt::AlignCenter);
    right->addWidget(Label5);
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    QList<GridColumn> columns;
    for (int c = 0; c < usagereport::Count; ++c)
        columns << GridColumn{S(kUsageHeadings[c]), -1, c <= usagereport::Place ? Grid::AlignLeft : Grid::AlignRight};
    declareColumns(MSFlexGrid2, columns);
    MSFlexGrid2->setFixedCols(usagereport::Consumption);
    right->addWidget(MSFlexGrid2, 1);
    body->addLayout(right, 1);
    for (Grid* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, Grid::AlignCenter);
    }
    outer->addLayout(body, 1);

    StatusBar1 = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString() << QDate::currentDate().toString(S("yyyy-MM-dd")) << QTime::currentTime().toString(S("HH:mm"));
    addStatusPanels(StatusBar1, panels, 6);
    outer->addWidget(StatusBar1);
    resize(1000, 600);
    Label6->setText(S("隐\n藏\n条\n件"));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });

    runGuarded(
        [&] {
            Db& db = Db::shared();
            addUserOffices(Combo1, db);
            addMeterKinds(Combo2, db);
        },
        reportFailure);
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
}

bool frm能耗分摊情况表::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label6 && e->type() == QEvent::MouseButtonRelease) {
        Label6_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frm能耗分摊情况表::Label6_Click()
{
    Picture3->setHidden(!Picture3->isHidden());
    Label6->setText(!Picture3->isHidden() ? S("隐\n藏\n条\n件") : S("显\n示\n条\n件"));
}

energy::ReportScope frm能耗分摊情况表::scope() const
{
    return ReportScope{Combo1->code(), Combo2->currentIndex() < 0 ? QString() : Combo2->currentText(), monthKeyOf(DTPicker1->date())};
}

void frm能耗分摊情况表::Command1_Click()
{
    const ReportScope s = scope();
    if (s.office.isEmpty() || s.kind.isEmpty()) return;
    MSFlexGrid2->clearBody();
    MSFlexGrid2->setRows(1);
    QList<TopMeterReading> rows;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded([&] { rows = usageTopMeters(Db::shared(), s); }, reportFailure);
    QApplication::restoreOverrideCursor();
    MSFlexGrid1->clearBody();
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = topMeterCells(rows.at(r), r + 1);
        for (int c = 0; c < 4; ++c) MSFlexGrid1->setTextMatrix(r + 1, c, cells.at(c));
        widenToRow(MSFlexGrid1, r + 1, 0, 3, 120);
        if ((r + 1) % 2 == 0)
            for (int c = 1; c < 4; ++c) MSFlexGrid1->setCellBackColor(r + 1, c, kUsageGrey);
    }
    m_topMeters = std::move(rows);
}

void frm能耗分摊情况表::MSFlexGrid1_Click()
{
    MSFlexGrid2->clearBody();
    MSFlexGrid2->setRows(1);
    const int row = MSFlexGrid1->Row();
    if (MSFlexGrid1->Rows() <= 1 || row < 1 || row > m_topMeters.size()) return;
    const ReportScope s = scope();
    const QString master = m_topMeters.at(row - 1).meter;
    QList<QStringList> rows;
    if (!runGuarded([&] { rows = usageGridRows(usageRows(Db::shared(), master, s.kind, s.month)); }, reportFailure)) return;
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < usagereport::Count; ++c) MSFlexGrid2->setTextMatrix(r + 1, c, rows.at(r).at(c));
        const bool total = r == rows.size() - 1;
        if (total) continue;
        // The fixed columns keep their designed widths.
        widenToRow(MSFlexGrid2, r + 1, usagereport::Consumption, usagereport::Spare, 50);
        if ((r + 1) % 2 == 0)
            for (int c = usagereport::Consumption; c < usagereport::Count; ++c) MSFlexGrid2->setCellBackColor(r + 1, c, kUsageGrey);
    }
    MSFlexGrid2->setColWidth(usagereport::Spare, 1);
    MSFlexGrid2->setRedraw(true);
}

void frm能耗分摊情况表::Command4_Click()
{
    const QDate month = DTPicker1->date();
    const QString monthText = month.toString(S("yyyy年MM月"));
    report::exportGridOwnList(MSFlexGrid2, Combo1->name() + monthText + S("能耗分摊使用情况表"), S("能耗分摊使用情况表"),
                              S("表具种类：") + Combo2->currentText() + S(" 年月：") + monthText, report::Showing::Modeless);
}
