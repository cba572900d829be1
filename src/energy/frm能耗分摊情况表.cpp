/*
 * Shows an office's top-level meters for one kind and month, and the charge lines of the meter
 * that is clicked. A run reads the top-level meters into the left grid and keeps the same list in
 * m_topMeters; a click turns the current grid row into an index in that list and queries the lines
 * below that meter. usageGridRows turns those records into finished text rows, with a total row
 * last, which the click handler copies cell by cell. A run must therefore come before a click, and
 * a new run empties the right grid.
 */
#include "energy/frm能耗分摊情况表.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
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

// A missing value gives an empty cell, not a zero, so the reader can tell "not recorded" from 0.
QString usagePlain(const std::optional<Decimal>& v)
{
    return v ? plainNumber(*v) : QString();
}

// Used for the usage grid's money columns: a zero shows as 0.00, while a missing value stays
// blank.
QString usageFixed(const std::optional<Decimal>& v)
{
    return v ? v->toString(2) : QString();
}

} // namespace

// The order of the four texts must match the columns declared for the meter grid, because
// runClicked copies them by index 0 to 3.
QStringList topMeterCells(const TopMeterReading& m, int no)
{
    return {QString::number(no), m.meter, usagePlain(m.amount), usagePlain(m.bill)};
}

// Returns an empty list for no records; otherwise one row per record plus a total row at the end.
// meterGridClicked relies on that last position to tell the total from the meters.
QList<QStringList> usageGridRows(const QList<UsageRow>& rows)
{
    using namespace usagereport;
    QList<QStringList> out;
    out.reserve(rows.size() + 1);
    Decimal ownSum, subsidySum, shareSum, amountSum;
    for (const UsageRow& r : rows) {
        // The row starts as Count empty texts, so a column not filled below shows blank and the
        // caller can read each index up to Count.
        QStringList c(Count);
        // out holds only finished rows at this point, so its size plus one numbers the rows from
        // 1.
        c[No] = QString::number(out.size() + 1);
        c[Meter] = r.meter;
        c[Contract] = r.contract;
        c[Customer] = r.customer;
        c[Place] = r.place;
        c[Consumption] = usagePlain(r.consumption);
        c[Multiplier] = usagePlain(r.multiplier);
        c[Price] = usagePlain(r.price);
        std::optional<Decimal> own;
        // Own use is not read but worked out as what remains of the amount, with missing parts
        // counted as zero: amount 100, share 10, subsidy 5 and no surcharge give 85.00. Without an
        // amount it stays empty, as a remainder of nothing would show as a misleading negative
        // figure.
        if (r.amount) own = *r.amount - r.share.value_or(Decimal()) - r.subsidy.value_or(Decimal()) - r.surcharge.value_or(Decimal());
        c[OwnUse] = usageFixed(own);
        c[Subsidy] = usageFixed(r.subsidy);
        c[Share] = usageFixed(r.share);
        c[Surcharge] = usageFixed(r.surcharge);
        c[Rate] = usagePlain(r.rate);
        c[Amount] = usageFixed(r.amount);
        // The totals add the figures as shown.
        ownSum += own.value_or(Decimal()).round(2);
        // Rounding comes before adding, so the column can be checked by hand: three values of
        // 0.334 show as 0.33 each and total 0.99, where rounding only the sum would give 1.00.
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

// The constructor reads this by column number up to usagereport::Count, so the order must follow
// that enum, and a new column needs an entry here or the loop runs past the array.
const char* const kUsageHeadings[] = {"序",      "分表编号         ", "合同编号", "客户信息           ", "座落 ", "自用耗量", "倍率",
                                      "单价",    "自用金额",          "固定补额", "分摊金额",             "附加费", "附加费费率", "应收金额",
                                      "实收金额", "余额",              ""};

const QColor kUsageGrey(224, 224, 224);

} // namespace

frm能耗分摊情况表::frm能耗分摊情况表(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm能耗分摊情况表"));
    setWindowTitle(S("能耗分摊情况表"));
    // Opens maximised; a size the user gives it afterwards stays.
    whenActivated(this, [this] {
        // The flag is set only once an MDI sub-window has been found, so an activation before the
        // widget is placed in one leaves the maximising to a later activation.
        if (m_openedMaximised) return;
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!sub) return;
        m_openedMaximised = true;
        sub->showMaximized();
    });
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);

    m_strip = new QFrame(this);
    m_strip->setObjectName(S("Picture2"));
    m_strip->setFixedWidth(19);
    // The selector names the strip itself; a plain QFrame rule would also colour the label inside
    // it, since QLabel derives from QFrame.
    m_strip->setStyleSheet(S("QFrame#Picture2 { background: #d7d7d7; }"));
    auto* strip = new QVBoxLayout(m_strip);
    strip->setContentsMargins(2, 8, 2, 2);
    m_toggleConditions = new QLabel(m_strip);
    m_toggleConditions->setObjectName(S("Label6"));
    m_toggleConditions->setWordWrap(true);
    m_toggleConditions->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_toggleConditions->setStyleSheet(S("border: 1px solid #808080; padding: 1px;"));
    m_toggleConditions->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the click is caught in eventFilter.
    m_toggleConditions->installEventFilter(this);
    strip->addWidget(m_toggleConditions);
    strip->addStretch(1);
    body->addWidget(m_strip);

    m_conditionPanel = new QWidget(this);
    m_conditionPanel->setObjectName(S("Picture3"));
    m_conditionPanel->setFixedWidth(290);
    auto* panel = new QVBoxLayout(m_conditionPanel);
    panel->setContentsMargins(4, 4, 4, 4);
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(new QLabel(S("区域"), m_conditionPanel));
    m_officeBox = new CodedCombo(m_conditionPanel, S("Combo1"));
    officeRow->addWidget(m_officeBox, 1);
    panel->addLayout(officeRow);
    m_meterGrid = new Grid(m_conditionPanel);
    m_meterGrid->setObjectName(S("MSFlexGrid1"));
    declareColumns(m_meterGrid, {{S("序"), -1, Grid::AlignLeft}, {S("总表编号"), -1, Grid::AlignLeft}, {S("分摊金额"), -1, Grid::AlignRight},
                                 {S("帐单金额"), -1, Grid::AlignRight}});
    m_meterGrid->setFixedCols(1);
    panel->addWidget(m_meterGrid, 1);
    auto* picture1 = new QWidget(m_conditionPanel);
    picture1->setObjectName(S("Picture1"));
    auto* conditions = new QVBoxLayout(picture1);
    conditions->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(S("表具种类"), picture1));
    m_kindBox = namedComboBox(picture1, S("Combo2"));
    line->addWidget(m_kindBox, 1);
    line->addWidget(new QLabel(S("统计年月"), picture1));
    m_monthBox = new DateBox(picture1, S("DTPicker1"));
    m_monthBox->setObjectName(S("monthPicker"));
    m_monthBox->setAlwaysDated(true);
    m_monthBox->setDisplayFormat(S("yyyyMM"));
    // The box shows only year and month but holds a full date; scope() reduces it to a month key.
    m_monthBox->setDate(QDate::currentDate());
    line->addWidget(m_monthBox);
    conditions->addLayout(line);
    auto* buttons = new QHBoxLayout;
    m_runButton = namedButton(picture1, S("统计"), S("Command1"));
    m_exportButton = namedButton(picture1, S("输出EXCEL"), S("Command4"));
    m_exitButton = namedButton(picture1, S("退出"), S("Command3"));
    for (QPushButton* b : {m_runButton, m_exportButton, m_exitButton}) buttons->addWidget(b);
    conditions->addLayout(buttons);
    panel->addWidget(picture1);
    body->addWidget(m_conditionPanel);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(4, 4, 4, 0);
    m_title = new QLabel(S("能耗分摊使用情况表"), this);
    m_title->setObjectName(S("Label5"));
    QFont titleFont(S("黑体"));
    titleFont.setPointSize(16);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    right->addWidget(m_title);
    m_usageGrid = new Grid(this);
    m_usageGrid->setObjectName(S("MSFlexGrid2"));
    QList<GridColumn> columns;
    for (int c = 0; c < usagereport::Count; ++c)
        columns << GridColumn{S(kUsageHeadings[c]), -1, c <= usagereport::Place ? Grid::AlignLeft : Grid::AlignRight};
    declareColumns(m_usageGrid, columns);
    // The columns before Consumption are fixed, so they identify the meter and customer while the
    // figures scroll sideways.
    m_usageGrid->setFixedCols(usagereport::Consumption);
    right->addWidget(m_usageGrid, 1);
    body->addLayout(right, 1);
    for (Grid* g : {m_meterGrid, m_usageGrid}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, Grid::AlignCenter);
    }
    outer->addLayout(body, 1);

    m_operatorStatus = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    // Date and time are taken once, while the window is being built.
    panels << QString() << QDate::currentDate().toString(S("yyyy-MM-dd")) << QTime::currentTime().toString(S("HH:mm"));
    addStatusPanels(m_operatorStatus, panels, 6);
    outer->addWidget(m_operatorStatus);
    resize(1000, 600);
    m_toggleConditions->setText(S("隐\n藏\n条\n件"));

    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // The cell position in the signal is ignored, because the handler asks the grid for its
    // current row.
    connect(m_meterGrid, &Grid::cellClickedAt, this, [this](int, int) { meterGridClicked(); });

    // A database error here is shown as a message and the window still opens, with whatever the
    // boxes received before the failure.
    runGuarded(
        [&] {
            Db& db = Db::shared();
            addUserOffices(m_officeBox, db);
            addMeterKinds(m_kindBox, db);
        },
        [](const DbError& e) { Messages::info(e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(), Messages::appTitle(), MsgIcon::None); });
    m_officeBox->setCurrentIndex(-1);
    // The first kind is preselected, while an empty list keeps index -1, which scope() turns into
    // an empty kind.
    m_kindBox->setCurrentIndex(m_kindBox->count() > 0 ? 0 : -1);
}

bool frm能耗分摊情况表::eventFilter(QObject* watched, QEvent* e)
{
    // Acts on release rather than press; returning true ends the event here, and other events go
    // on to the base class.
    if (watched == m_toggleConditions && e->type() == QEvent::MouseButtonRelease) {
        toggleConditionsClicked();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frm能耗分摊情况表::toggleConditionsClicked()
{
    // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
    // while the window is not on screen.
    m_conditionPanel->setHidden(!m_conditionPanel->isHidden());
    // The label names what the next click will do, so it reads 隐藏条件 while the panel is shown.
    m_toggleConditions->setText(!m_conditionPanel->isHidden() ? S("隐\n藏\n条\n件") : S("显\n示\n条\n件"));
}

energy::ReportScope frm能耗分摊情况表::scope() const
{
    return ReportScope{m_officeBox->code(), m_kindBox->currentIndex() < 0 ? QString() : m_kindBox->currentText(), monthKeyOf(m_monthBox->date())};
}

void frm能耗分摊情况表::runClicked()
{
    const ReportScope s = scope();
    // With no office or kind both grids keep their present content, since the clearing starts only
    // below.
    if (s.office.isEmpty() || s.kind.isEmpty()) return;
    m_usageGrid->clearBody();
    m_usageGrid->setRows(1);
    QList<TopMeterReading> rows;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // If the query fails, rows stays empty and the code carries on, so the meter grid and
    // m_topMeters are both emptied and still agree.
    runGuarded([&] { rows = usageTopMeters(Db::shared(), s); }, reportFailure);
    QApplication::restoreOverrideCursor();
    m_meterGrid->clearBody();
    m_meterGrid->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        // Grid row 0 is the heading, so record r goes to grid row r + 1 and is numbered the same.
        const QStringList cells = topMeterCells(rows.at(r), r + 1);
        for (int c = 0; c < 4; ++c) m_meterGrid->setTextMatrix(r + 1, c, cells.at(c));
        widenToRow(m_meterGrid, r + 1, 0, 3, 120);
        if ((r + 1) % 2 == 0)
            for (int c = 1; c < 4; ++c) m_meterGrid->setCellBackColor(r + 1, c, kUsageGrey);
    }
    // Moved only after the loop has finished reading rows. From here grid row n belongs to
    // m_topMeters entry n - 1.
    m_topMeters = std::move(rows);
}

void frm能耗分摊情况表::meterGridClicked()
{
    // The old lines go before the checks and the query, so a click without a valid row or a failed
    // query leaves an empty grid rather than another meter's figures.
    m_usageGrid->clearBody();
    m_usageGrid->setRows(1);
    const int row = m_meterGrid->Row();
    // Keeps the index below in range: row 1 maps to entry 0, and the heading row or a row beyond
    // the list ends the click.
    if (m_meterGrid->Rows() <= 1 || row < 1 || row > m_topMeters.size()) return;
    const ReportScope s = scope();
    const QString master = m_topMeters.at(row - 1).meter;
    QList<QStringList> rows;
    if (!runGuarded([&] { rows = usageGridRows(usageRows(Db::shared(), master, s.kind, s.month)); }, reportFailure)) return;
    // Painting is held back while the cells are filled. It is switched off only after the query's
    // early return, so each path that turns it off also reaches the call that turns it on.
    m_usageGrid->setRedraw(false);
    m_usageGrid->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < usagereport::Count; ++c) m_usageGrid->setTextMatrix(r + 1, c, rows.at(r).at(c));
        // With five meters there are six rows, and r = 5 is the total, which is neither used for
        // widening nor shaded.
        const bool total = r == rows.size() - 1;
        if (total) continue;
        // The fixed columns keep their designed widths.
        widenToRow(m_usageGrid, r + 1, usagereport::Consumption, usagereport::Spare, 50);
        if ((r + 1) % 2 == 0)
            for (int c = usagereport::Consumption; c < usagereport::Count; ++c) m_usageGrid->setCellBackColor(r + 1, c, kUsageGrey);
    }
    // Done after the loop because the widening range runs up to this column and could otherwise
    // stretch it again.
    m_usageGrid->setColWidth(usagereport::Spare, 1);
    m_usageGrid->setRedraw(true);
}

void frm能耗分摊情况表::exportClicked()
{
    const QDate month = m_monthBox->date();
    // March 2024 becomes 2024年03月, used both in the name that starts with the office and in the
    // condition line.
    const QString monthText = month.toString(S("yyyy年MM月"));
    report::exportGridOwnList(m_usageGrid, m_officeBox->name() + monthText + S("能耗分摊使用情况表"), S("能耗分摊使用情况表"),
                              S("表具种类：") + m_kindBox->currentText() + S(" 年月：") + monthText, report::Showing::Modeless);
}
