/*
 * Reports how receivables were written off for chosen buildings, fee items and months. The
 * conditions sit in a floating panel opened from the strip below the grid, and the constructor
 * builds both and then loads the two trees. runClicked checks the conditions, derives the month
 * list, and starts a run whose columns depend on that list. When the run ends, the runEnded
 * handler fits the columns using the months remembered in m_runMonths.
 */
#include "reports/frm租金收缴情况.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/gridformat.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reports/collectiontrees.h"
#include "reports/floatingconditions.h"

namespace feeitems = reference::feeitems;

frm租金收缴情况::frm租金收缴情况(QWidget* parent) : ReportScreen(QStringLiteral("frm租金收缴情况"), QStringLiteral("应收帐销帐情况"), parent)
{
    useUserStrip();
    titleLabel()->setText(QStringLiteral("应收帐款销帐情况表"));
    titleLabel()->setObjectName(QStringLiteral("Label2"));
    resultGrid()->setObjectName(QStringLiteral("Grid1"));

    m_places = addTickTree(QStringLiteral("TreeView2"), QStringLiteral("区域"));
    m_allPlaces = tickAllBox(m_places);
    m_allPlaces->setObjectName(QStringLiteral("Check2"));
    m_feeItems = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    m_allFeeItems = tickAllBox(m_feeItems);
    m_allFeeItems->setObjectName(QStringLiteral("Check3"));
    auto* fields = new QWidget(conditionPanel());
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(2, 2, 2, 2);
    m_period = new QComboBox(fields);
    m_period->setObjectName(QStringLiteral("Combo3"));
    for (const reports::WriteOffPeriod& p : reports::writeOffPeriods()) m_period->addItem(p.name);
    m_year = namedLineEdit(fields, QStringLiteral("Text1"));
    m_firstMonth = namedLineEdit(fields, QStringLiteral("txtsMon"));
    m_lastMonth = namedLineEdit(fields, QStringLiteral("txteMon"));
    // Six characters at most, which applies to text set by the period handler as well as to
    // typing.
    for (QLineEdit* e : {m_year, m_firstMonth, m_lastMonth}) e->setMaxLength(6);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(m_firstMonth, 1);
    monthRow->addWidget(new QLabel(QStringLiteral("至"), fields));
    monthRow->addWidget(m_lastMonth, 1);
    form->addRow(QStringLiteral("条 件"), m_period);
    form->addRow(QStringLiteral("年 份"), m_year);
    form->addRow(QStringLiteral("月 份"), monthRow);
    addCondition(fields);
    m_runButton = addButton(QStringLiteral("Command5"), QStringLiteral("统计"));
    m_closePanelButton = addButton(QStringLiteral("Command4"), QStringLiteral("退出"));
    // Called after the trees, fields and buttons have been added, so that the panel it floats
    // already holds them.
    m_conditionsPanel = reports::floatConditions(this, QStringLiteral("Picture2"), QStringLiteral("统计条件"), QSize(440, 600));

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 2, 0, 2);
    stripRow->addStretch(1);
    m_conditionsButton = namedButton(strip, QStringLiteral("统计"), QStringLiteral("cmdTJ"));
    m_exportButton = namedButton(strip, QStringLiteral("输出"), QStringLiteral("cmdExcel"));
    m_exitButton = namedButton(strip, QStringLiteral("退出"), QStringLiteral("cmdExit"));
    for (QPushButton* b : {m_conditionsButton, m_exportButton, m_exitButton}) stripRow->addWidget(b);
    stripRow->addStretch(1);
    addBelowGrid(strip);

    // The design's heading row until the first run; no row is ever coloured.
    setRowBands(report::RowBands::Plain);
    setColumns(reports::writeOffDesignColumns());
    reports::setPaddedHeadWidths(resultGrid(), reports::writeOffDesignPaddedHeads());
    m_year->setText(QString::number(QDate::currentDate().year()));
    // Choosing a period overwrites both month fields with that period's range; the user can still
    // edit them afterwards. The index check covers the -1 that a combo box reports when nothing is
    // selected.
    connect(m_period, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || i >= reports::writeOffPeriods().size()) return;
        m_firstMonth->setText(reports::writeOffPeriods().at(i).fromMonth);
        m_lastMonth->setText(reports::writeOffPeriods().at(i).toMonth);
    });
    // Filling the box has already selected item 0, so setting 0 again would emit no signal and
    // leave the months blank. Going through -1, which the handler ignores, makes the second call a
    // real change that fills them in.
    m_period->setCurrentIndex(-1);
    m_period->setCurrentIndex(0);
    load();

    connect(m_conditionsButton, &QPushButton::clicked, this, [this] { m_conditionsPanel->openCentred(); });
    connect(m_closePanelButton, &QPushButton::clicked, this, [this] { m_conditionsPanel->close(); });
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // The runner reports milliseconds, so 1500 is shown as 1.5 seconds.
    connect(runner(), &ReportRunner::finished, this, [this](const report::Rows&, qint64 ms) {
        messagePanel()->setText(QStringLiteral("统计完成!耗时%1秒").arg(double(ms) / 1000.0));
    });
    // A run that showed nothing clears the waiting message and leaves the grid's layout alone.
    // Otherwise the columns are fitted here, after the rows are in place, because the widths
    // depend on their texts.
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        if (!shown) {
            messagePanel()->clear();
            return;
        }
        Grid* g = resultGrid();
        // Three columns stay fixed, or fewer when the grid has fewer, so the count never exceeds
        // the columns there are.
        g->setFixedCols(qMin(3, g->Cols()));
        // Each column fitted to its widest text, the heading included with the blanks
        // its format text pads it with.
        AutoFitGridColumns2(*g, *this);
        // Measured in the window's own font, the same widget that is handed to the fitting call
        // above.
        const QFontMetrics fm(font());
        const QStringList heads = reports::writeOffPaddedHeads(m_runMonths);
        // Takes the larger of the fitted width and the padded heading's width, so this step can
        // widen a column but not narrow it. A heading 40 pixels wide asks for 40 times
        // kTwipsPerPixel, plus 90 twips of margin.
        for (int c = 0; c < heads.size() && c < g->Cols(); ++c)
            g->setColWidth(c, qMax(g->ColWidth(c), fm.horizontalAdvance(heads.at(c)) * Grid::kTwipsPerPixel + 90));
        reports::showFromStart(g);
    });
}

// Fills the places first and the fee items second under one guard. If the first read fails, the
// fee items stay unfilled too; the error is shown and the window remains open.
void frm租金收缴情况::load()
{
    runGuarded(
        [this] {
            Db& db = Db::shared();
            const Session& user = Session::current();
            // The regions depend on both the user's department and the user, while the fee items
            // below are loaded without regard to either.
            reports::fillRegionTree(m_places, reports::regionOffices(db, user.CurrentDeptNo, user.CurrentUserNo));
            reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::All, {.icons = true});
        },
        [this](const DbError& e) {
            Messages::info(e.plainLead() + QStringLiteral("出现一个错误：(") + e.nativeCode() + QStringLiteral(")") + e.description(), Messages::appTitle(),
                           MsgIcon::None);
            messagePanel()->setText(QStringLiteral("存在错误！"));
        });
}

reports::WriteOffConditions frm租金收缴情况::conditions() const
{
    reports::WriteOffConditions c;
    // Building keys are converted to numbers, whereas the fee item codes below stay text.
    for (const QString& key : m_places->tickedKeys(QStringLiteral("L"))) c.buildings << key.toLongLong();
    c.items = m_feeItems->tickedKeys(QStringLiteral("X"));
    c.year = m_year->text();
    c.fromMonth = m_firstMonth->text();
    c.toMonth = m_lastMonth->text();
    return c;
}

// Returns true only when a run has started. After a refusal the panel is left open, so the user
// can correct the conditions and try again.
bool frm租金收缴情况::runClicked()
{
    const reports::WriteOffConditions c = conditions();
    if (const reports::ReportRefusal refusal = reports::writeOffRefusal(c); !refusal.isEmpty()) {
        Messages::info(refusal.text, refusal.title);
        return false;
    }
    // Worked out once and used for both the columns and m_runMonths, so the headings measured
    // after the run match the columns it was started with.
    const QList<int> months = reports::writeOffMonths(c);
    // The job captures the conditions by value and does not read the fields again.
    if (!runReport(QString(), reports::writeOffColumns(months), [c](Db& db, report::RunControl& run) { return reports::writeOffRows(db, c, run); }))
        return false;
    // Replaced only once the run has started, so a failed start keeps the months that belong to
    // the columns already shown.
    m_runMonths = months;
    m_conditionsPanel->close();
    messagePanel()->setText(QStringLiteral("正在统计，稍等......"));
    return true;
}

void frm租金收缴情况::exportClicked()
{
    // With nothing below the heading rows there is nothing to export, and the click does nothing.
    if (resultGrid()->Rows() <= resultGrid()->FixedRows()) return;
    report::exportGridOwnList(resultGrid(), QStringLiteral("年收缴情况统计表"), QStringLiteral("年收缴情况统计表"),
                              reports::writeOffTag(m_year->text(), m_period->currentText()), report::Showing::Modal);
}
