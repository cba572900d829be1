/*
 * Builds the receivables statistics window, runs the query through a ReportRunner and shows, sizes
 * and exports the result. The constructor wires the controls and calls load() to fill the trees
 * and lists. runClicked takes a snapshot with conditions(), has it checked and starts the run; the
 * runner's signals then bring back progress, rows, cancellation or failure. The run's grouping and
 * months are kept apart from the inputs, so choices changed meanwhile do not mislabel the grid or
 * the export.
 */
#include "reports/frm应收帐款统计.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"

namespace feeitems = reference::feeitems;

namespace {

QListWidget* tickList(QWidget* parent, const QString& name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

// Payment methods come without a code and are read back by their text, hence the empty default.
// The list owns the item through its constructor.
void addTickEntry(QListWidget* list, const QString& text, const QString& code = QString())
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, code);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws the box only once an item has a check state, so it is set even for an unticked
    // entry.
    item->setCheckState(Qt::Unchecked);
}

// The ticked entries' codes, or their whole texts.
QStringList tickedEntries(const QListWidget* list, bool codes)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->checkState() != Qt::Checked) continue;
        out << (codes ? item->data(Qt::UserRole).toString() : item->text());
    }
    return out;
}

QCheckBox* namedCheck(QWidget* parent, const QString& caption, const QString& name)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

frm应收帐款统计::frm应收帐款统计(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm应收帐款统计"));
    setWindowTitle(QStringLiteral("应收帐款综合统计"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    // The condition panel.
    m_conditionsPanel = new QWidget(this);
    m_conditionsPanel->setObjectName(QStringLiteral("Picture2"));
    m_conditionsPanel->setFixedHeight(3825 / Grid::kTwipsPerPixel);
    auto* top = new QHBoxLayout(m_conditionsPanel);
    top->setContentsMargins(4, 4, 4, 0);
    auto* left = new QVBoxLayout;
    m_groupingFrame = new QGroupBox(QStringLiteral("统计方式"), m_conditionsPanel);
    m_groupingFrame->setObjectName(QStringLiteral("Frame2"));
    auto* options = new QHBoxLayout(m_groupingFrame);
    options->setContentsMargins(4, 2, 4, 2);
    auto* groupings = new QButtonGroup(this);
    const QString groupingTexts[3] = {QStringLiteral("按区域"), QStringLiteral("按楼号"), QStringLiteral("按合同")};
    // grouping() casts the button index to StatGrouping, so the order of these texts has to follow
    // that enum.
    for (int i = 0; i < 3; ++i) {
        m_groupingChoice[i] = new QRadioButton(groupingTexts[i], m_groupingFrame);
        m_groupingChoice[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        groupings->addButton(m_groupingChoice[i], i);
        options->addWidget(m_groupingChoice[i]);
    }
    m_places = new TickTree(m_conditionsPanel, QStringLiteral("TreeView1"));
    m_places->setHeaderHidden(true);
    // Enabled by the first choice of a grouping, which decides whether office or building ticks
    // count.
    m_places->setEnabled(false);
    m_places->setMinimumWidth(230);
    m_cascadeTicks = namedCheck(m_conditionsPanel, QStringLiteral("节点联动"), QStringLiteral("Check7"));
    m_cascadeTicks->setChecked(true);
    left->addWidget(m_groupingFrame);
    left->addWidget(m_places, 1);
    left->addWidget(m_cascadeTicks);
    top->addLayout(left);

    m_conditionsFrame = new QGroupBox(QStringLiteral("条件"), m_conditionsPanel);
    m_conditionsFrame->setObjectName(QStringLiteral("Frame1"));
    auto* conditionsRow = new QHBoxLayout(m_conditionsFrame);
    conditionsRow->setContentsMargins(4, 2, 4, 4);
    // Puts a tick box above the list it governs and gives such pairs equal shares of the row.
    const auto column = [&](QCheckBox* box, QWidget* list) {
        auto* col = new QVBoxLayout;
        col->addWidget(box);
        col->addWidget(list, 1);
        conditionsRow->addLayout(col, 1);
    };
    m_byFeeItems = namedCheck(m_conditionsFrame, QStringLiteral("收费项目"), QStringLiteral("Check5"));
    m_feeItems = new TickTree(m_conditionsFrame, QStringLiteral("TreeView2"));
    m_feeItems->setHeaderHidden(true);
    column(m_byFeeItems, m_feeItems);
    m_byPropertyTypes = namedCheck(m_conditionsFrame, QStringLiteral("物业类型"), QStringLiteral("Check1"));
    m_propertyTypes = tickList(m_conditionsFrame, QStringLiteral("List1"));
    m_propertyTypes->setEnabled(false);
    column(m_byPropertyTypes, m_propertyTypes);
    m_byPaymentMethods = namedCheck(m_conditionsFrame, QStringLiteral("付款方式"), QStringLiteral("Check3"));
    m_paymentMethods = tickList(m_conditionsFrame, QStringLiteral("List2"));
    m_paymentMethods->setEnabled(false);
    column(m_byPaymentMethods, m_paymentMethods);

    auto* right = new QVBoxLayout;
    // Neither figure is chosen at the start, and conditions() then treats the payment methods as
    // not applying.
    auto* counting = new QButtonGroup(this);
    const QString countingTexts[2] = {QStringLiteral("统计应收"), QStringLiteral("统计实收")};
    for (int i = 0; i < 2; ++i) {
        m_figures[i] = new QRadioButton(countingTexts[i], m_conditionsFrame);
        m_figures[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        counting->addButton(m_figures[i], i);
        right->addWidget(m_figures[i]);
    }
    m_monthFrame = new QGroupBox(m_conditionsFrame);
    m_monthFrame->setObjectName(QStringLiteral("Frame3"));
    auto* months = new QGridLayout(m_monthFrame);
    months->setContentsMargins(4, 4, 4, 4);
    auto* label1 = new QLabel(QStringLiteral("年月范围"), m_monthFrame);
    label1->setObjectName(QStringLiteral("Label1"));
    m_fromMonth = new DateBox(m_monthFrame, QStringLiteral("DTPicker1"));
    m_toMonth = new DateBox(m_monthFrame, QStringLiteral("DTPicker2"));
    const QDate today = QDate::currentDate();
    m_fromMonth->setAlwaysDated(true);
    m_toMonth->setAlwaysDated(true);
    m_fromMonth->setDisplayFormat(QStringLiteral("yyyyMM"));
    m_toMonth->setDisplayFormat(QStringLiteral("yyyyMM"));
    // The boxes show only year and month, and the range starts as January to the current month:
    // opened in May, it covers January to May of that year.
    m_fromMonth->setDate(QDate(today.year(), 1, 1));
    m_toMonth->setDate(today);
    months->addWidget(label1, 0, 0, 1, 2);
    months->addWidget(new QLabel(QStringLiteral("从"), m_monthFrame), 1, 0);
    months->addWidget(m_fromMonth, 1, 1);
    months->addWidget(new QLabel(QStringLiteral("至"), m_monthFrame), 2, 0);
    months->addWidget(m_toMonth, 2, 1);
    right->addWidget(m_monthFrame);
    right->addStretch(1);
    conditionsRow->addLayout(right);
    top->addWidget(m_conditionsFrame, 1);
    root->addWidget(m_conditionsPanel);

    m_resultsGrid = new Grid(this);
    m_resultsGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    // There is no header either until the first run, as the columns depend on the grouping and
    // showRows declares them.
    m_resultsGrid->setRows(0);
    root->addWidget(m_resultsGrid, 1);

    // The button bar with the run's progress and cancel.
    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("Picture4"));
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(6, 2, 6, 2);
    progress = new QLabel(m_buttonBar);
    progress->setObjectName(QStringLiteral("reportProgress"));
    cancel = namedButton(m_buttonBar, QStringLiteral("取消"), QStringLiteral("reportCancel"));
    // On only while a run is going: runClicked enables it, and the finished, cancelled and failed
    // handlers switch it off.
    cancel->setEnabled(false);
    m_toggleButton = namedButton(m_buttonBar, QStringLiteral("隐藏条件"), QStringLiteral("Command6"));
    m_runButton = namedButton(m_buttonBar, QStringLiteral("统计"), QStringLiteral("Command1"));
    m_runButton->setEnabled(false); // until a grouping is chosen
    m_exportButton = namedButton(m_buttonBar, QStringLiteral("输出至Excel"), QStringLiteral("Command5"));
    m_exitButton = namedButton(m_buttonBar, QStringLiteral("退出"), QStringLiteral("Command4"));
    bar->addWidget(progress, 1);
    bar->addWidget(cancel);
    bar->addSpacing(20);
    for (QPushButton* b : {m_toggleButton, m_runButton, m_exportButton, m_exitButton}) bar->addWidget(b);
    root->addWidget(m_buttonBar);
    m_operatorStatus = makeOperatorStatusBar(this);
    m_operatorStatus->setObjectName(QStringLiteral("StatusBar1"));
    root->addWidget(m_operatorStatus);

    m_runner = new ReportRunner(this);
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) { progress->setText(text); });
    connect(m_runner, &ReportRunner::finished, this, [this](const report::Rows& rows, qint64 ms) {
        cancel->setEnabled(false);
        // Taken over only when rows arrive. A cancelled or failed run leaves the grid and this
        // range untouched, so an export still names the months of the rows on screen.
        m_shownMonths = m_runMonths;
        // The grouping the run was started with, not the one chosen now, since the columns must
        // fit these rows.
        showRows(m_runGrouping, rows);
        progress->setText(ReportScreen::doneText(int(rows.size()), ms));
    });
    connect(m_runner, &ReportRunner::cancelled, this, [this] {
        cancel->setEnabled(false);
        progress->setText(ReportScreen::cancelledText());
    });
    connect(m_runner, &ReportRunner::failed, this, [this](const QString& message) {
        cancel->setEnabled(false);
        progress->setText(ReportScreen::failedText());
        Messages::error(message);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        progress->setText(QStringLiteral("正在取消…"));
        // Only asks the runner to stop; the button stays enabled until one of the runner's end
        // signals arrives.
        m_runner->cancel();
    });

    // An exclusive choice cannot be clicked away, so neither control needs disabling again.
    connect(groupings, &QButtonGroup::idClicked, this, [this](int) {
        m_places->setEnabled(true);
        m_runButton->setEnabled(true);
    });
    connect(m_figures[0], &QRadioButton::clicked, this, [this] {
        m_byPaymentMethods->setEnabled(false);
        // Unticking also disables the list through its toggled connection. Ticks inside the list
        // stay, but conditions() ignores them.
        m_byPaymentMethods->setChecked(false);
    });
    connect(m_figures[1], &QRadioButton::clicked, this, [this] {
        m_byPaymentMethods->setEnabled(true);
        m_byPaymentMethods->setChecked(true);
    });
    // These use toggled rather than clicked because the two handlers above change a box from code,
    // which sends no clicked signal.
    connect(m_byPropertyTypes, &QCheckBox::toggled, m_propertyTypes, &QWidget::setEnabled);
    connect(m_byPaymentMethods, &QCheckBox::toggled, m_paymentMethods, &QWidget::setEnabled);
    connect(m_byFeeItems, &QCheckBox::toggled, m_feeItems, &QWidget::setEnabled);
    connect(m_cascadeTicks, &QCheckBox::toggled, this, [this](bool on) { m_places->setCascade(on); });
    connect(m_toggleButton, &QPushButton::clicked, this, [this] { toggleConditions(); });
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    // The window and its grid in 微软雅黑 9 (grid texts are measured in it); its buttons,
    // frames, tick boxes, options, labels and lists in 宋体 9. The trees and month boxes
    // inside the frames keep the window's font.
    const QFont face(QStringLiteral("微软雅黑"), 9);
    const QFont controls(QStringLiteral("宋体"), 9);
    setFont(face);
    // Has to follow the building of the controls, as findChildren sees only widgets that already
    // exist. The status bar's parts are passed over and keep their own look.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (m_operatorStatus->isAncestorOf(w)) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
            qobject_cast<QLabel*>(w) || qobject_cast<QListWidget*>(w))
            w->setFont(controls);
    }
    // A group box hands its font down to its children, so the controls meant to keep the window's
    // font are given it explicitly.
    for (QWidget* w : {static_cast<QWidget*>(m_places), static_cast<QWidget*>(m_feeItems), static_cast<QWidget*>(m_fromMonth),
                       static_cast<QWidget*>(m_toMonth), static_cast<QWidget*>(m_resultsGrid)})
        w->setFont(face);

    load();
    resize(1100, 700);
    maximiseOnActivation(this);
}

// Fills the places first, then property types, payment methods and fee items. An error stops the
// filling at that point: if the payment methods fail, places and property types are there and the
// fee tree stays empty.
void frm应收帐款统计::load()
{
    // A failure is told in a plain box under the program's title; what was filled stays.
    runGuarded(
        [this] {
            Db& db = Db::shared();
            // The department's offices, each over its buildings in the operator's range.
            const QList<reference::OfficeChoice> offices = reference::userOffices(db, Session::current());
            // Offices and fee categories share a picture; buildings and fee items have their own.
            const QIcon officeIcon = style()->standardIcon(QStyle::SP_DirIcon);
            const QIcon buildingIcon = style()->standardIcon(QStyle::SP_DirHomeIcon);
            QStringList codes;
            for (const reference::OfficeChoice& o : offices) codes << o.code;
            // One call covers the buildings of all the listed offices; the loop below shares them
            // out by office code.
            const QList<reports::StatBuilding> buildings =
                reports::statBuildings(db, codes, property::buildingrange::buildingIds(db, Session::current().CurrentUserNo));
            for (const reference::OfficeChoice& o : offices) {
                // The key's first letter tells the two kinds of node apart: office code 01 becomes
                // "Q01", building 57 becomes "L57", and conditions() asks for the ticked keys by
                // that letter.
                QTreeWidgetItem* office = m_places->addNode(nullptr, QStringLiteral("Q") + o.code, o.text());
                office->setIcon(0, officeIcon);
                for (const reports::StatBuilding& b : buildings)
                    if (b.office == o.code)
                        m_places->addNode(office, QStringLiteral("L") + QString::number(b.id), b.address)->setIcon(0, buildingIcon);
            }
            m_places->expandAll();
            for (const reports::PropertyTypeEntry& e : reports::propertyTypeEntries(db)) addTickEntry(m_propertyTypes, e.text(), e.code);
            for (const QString& e : reports::paymentMethodEntries(db)) addTickEntry(m_paymentMethods, e);
            reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::All, {.icons = true, .expanded = true});
        },
        [](const DbError& e) { Messages::show(e.text(), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok); });
}

reports::StatGrouping frm应收帐款统计::grouping() const
{
    // The button index is the enum's value; None is the answer until a button is chosen.
    for (int i = 0; i < 3; ++i)
        if (m_groupingChoice[i]->isChecked()) return reports::StatGrouping(i);
    return reports::StatGrouping::None;
}

// Only reads the widgets and returns plain values, so the result can be handed to a run and does
// not change with the screen.
reports::ReceivableStatConditions frm应收帐款统计::conditions() const
{
    reports::ReceivableStatConditions c;
    c.grouping = grouping();
    // By office the ticked offices count; by building or by contract the ticked buildings do. The
    // list not in use stays unfilled.
    if (c.grouping == reports::StatGrouping::ByOffice) {
        c.offices = m_places->tickedKeys(QStringLiteral("Q"));
    } else if (c.grouping != reports::StatGrouping::None) {
        // The ids are parsed straight away, so tickedKeys has to drop the letter: "57" gives 57,
        // while "L57" would give 0.
        for (const QString& id : m_places->tickedKeys(QStringLiteral("L"))) c.buildings << id.toLongLong();
    }
    c.items = m_feeItems->tickedKeys(QStringLiteral("X"));
    // A property type narrows the run only while "物业类型" is ticked.
    if (m_byPropertyTypes->isChecked()) c.propertyTypes = tickedEntries(m_propertyTypes, true);
    // Both must hold: "统计实收" chosen and the box ticked. The flag is passed beside the list, so a
    // ticked box with no method chosen can be told from a box left off.
    c.methodsApply = m_figures[1]->isChecked() && m_byPaymentMethods->isChecked();
    if (c.methodsApply) c.methods = tickedEntries(m_paymentMethods, false);
    c.fromMonth = monthKeyOf(m_fromMonth->date());
    c.toMonth = monthKeyOf(m_toMonth->date());
    return c;
}

bool frm应收帐款统计::isRunning() const
{
    return m_runner->isRunning();
}

bool frm应收帐款统计::runClicked()
{
    // Tested before anything else, so a click during a run brings no refusal box and leaves that
    // run's grouping and months alone.
    if (m_runner->isRunning()) return false;
    const reports::ReceivableStatConditions c = conditions();
    if (const MessageRequest refusal = reports::receivableStatRefusal(c); !refusal.text.isEmpty()) {
        Messages::info(refusal.text, refusal.title, refusal.icon);
        return false;
    }
    // The run works on its own copy of the conditions. If the start is turned down, the remembered
    // grouping and months below stay as they were.
    if (!m_runner->start([c](Db& db, report::RunControl& run) { return reports::receivableStats(db, c, run); })) return false;
    m_runGrouping = c.grouping;
    m_runMonths = c.fromMonth + QStringLiteral("至") + c.toMonth;
    cancel->setEnabled(true);
    progress->setText(ReportScreen::runningText());
    return true;
}

// Lays the grid out afresh for the grouping and fills it. The order matters: the old merge state
// is read first, because declaring the columns resets it, and fixed columns, merging and widths
// are set once the columns and rows are in place.
void frm应收帐款统计::showRows(reports::StatGrouping grouping, const report::Rows& rows)
{
    const QList<ReportColumn> columns = reports::receivableStatColumns(grouping);
    // By office the merging of the run before stays as it was (the header layout resets it).
    const bool wasMerged = m_resultsGrid->MergeCells();
    const Grid::MergeMode wasMode = m_resultsGrid->mergeMode();
    // Column 1 may not exist before the first run, so the column count is tested before its
    // merging is asked for.
    const bool officesMerged = m_resultsGrid->Cols() > 1 && m_resultsGrid->MergeCol(1);
    report::declareReportColumns(m_resultsGrid, columns);
    report::showReportRows(m_resultsGrid, columns, rows);
    m_resultsGrid->setFixedCols(reports::receivableStatFixedColumns(grouping));
    // By building and by contract equal offices merge.
    if (grouping != reports::StatGrouping::ByOffice) {
        m_resultsGrid->setMergeCells(true);
        m_resultsGrid->setMergeMode(Grid::MergeRestrictColumns);
        m_resultsGrid->setMergeCol(1, true);
    } else if (wasMerged) {
        // A run by office after one by contract thus keeps column 1 merged; a grid that was not
        // merged is left as the header layout made it.
        m_resultsGrid->setMergeCells(true);
        m_resultsGrid->setMergeMode(wasMode);
        m_resultsGrid->setMergeCol(1, officesMerged);
    }
    // Each column as wide as its widest text and a margin; never narrower.
    const QFontMetrics fm(m_resultsGrid->font());
    for (int col = 0; col < m_resultsGrid->Cols(); ++col) {
        // The declared width is the floor, so a column of short or empty texts keeps it. The 95 is
        // a margin in twips, added after the conversion: a text 40 pixels wide asks for 40 *
        // kTwipsPerPixel + 95.
        int widest = m_resultsGrid->ColWidth(col);
        for (int row = m_resultsGrid->FixedRows(); row < m_resultsGrid->Rows(); ++row)
            widest = qMax(widest, fm.horizontalAdvance(m_resultsGrid->TextMatrix(row, col)) * Grid::kTwipsPerPixel + 95);
        m_resultsGrid->setColWidth(col, widest);
    }
}

void frm应收帐款统计::exportClicked()
{
    // Before the first finished run there is no shown range, and the months in the boxes stand in
    // for it.
    const QString months =
        m_shownMonths.isEmpty() ? monthKeyOf(m_fromMonth->date()) + QStringLiteral("至") + monthKeyOf(m_toMonth->date()) : m_shownMonths;
    report::exportGrid(m_resultsGrid, QStringLiteral("应收帐款综合统计"), QStringLiteral("应收帐款综合统计"),
                       QStringLiteral("统计年月:") + months);
}

void frm应收帐款统计::toggleConditions()
{
    // isVisible is also false while the window itself is hidden, so a toggle at that time shows
    // the panel.
    const bool hide = m_conditionsPanel->isVisible();
    // Hiding changes only the display: conditions() still reads the hidden controls, so a run can
    // be started without the panel.
    m_conditionsPanel->setVisible(!hide);
    m_toggleButton->setText(hide ? QStringLiteral("显示条件") : QStringLiteral("隐藏条件"));
}
