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

namespace {

QListWidget* tickList(QWidget* parent, const QString& name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

void addTickEntry(QListWidget* list, const QString& text, const QString& code = QString())
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, code);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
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
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedHeight(3825 / Grid::kTwipsPerPixel);
    auto* top = new QHBoxLayout(Picture2);
    top->setContentsMargins(4, 4, 4, 0);
    auto* left = new QVBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("统计方式"), Picture2);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* options = new QHBoxLayout(Frame2);
    options->setContentsMargins(4, 2, 4, 2);
    auto* groupings = new QButtonGroup(this);
    const QString groupingTexts[3] = {QStringLiteral("按区域"), QStringLiteral("按楼号"), QStringLiteral("按合同")};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(groupingTexts[i], Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        groupings->addButton(Option1[i], i);
        options->addWidget(Option1[i]);
    }
    TreeView1 = new TickTree(Picture2, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEnabled(false);
    TreeView1->setMinimumWidth(230);
    Check7 = namedCheck(Picture2, QStringLiteral("节点联动"), QStringLiteral("Check7"));
    Check7->setChecked(true);
    left->addWidget(Frame2);
    left->addWidget(TreeView1, 1);
    left->addWidget(Check7);
    top->addLayout(left);

    Frame1 = new QGroupBox(QStringLiteral("条件"), Picture2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* conditionsRow = new QHBoxLayout(Frame1);
    conditionsRow->setContentsMargins(4, 2, 4, 4);
    const auto column = [&](QCheckBox* box, QWidget* list) {
        auto* col = new QVBoxLayout;
        col->addWidget(box);
        col->addWidget(list, 1);
        conditionsRow->addLayout(col, 1);
    };
    Check5 = namedCheck(Frame1, QStringLiteral("收费项目"), QStringLiteral("Check5"));
    TreeView2 = new TickTree(Frame1, QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    column(Check5, TreeView2);
    Check1 = namedCheck(Frame1, QStringLiteral("物业类型"), QStringLiteral("Check1"));
    List1 = tickList(Frame1, QStringLiteral("List1"));
    List1->setEnabled(false);
    column(Check1, List1);
    Check3 = namedCheck(Frame1, QStringLiteral("付款方式"), QStringLiteral("Check3"));
    List2 = tickList(Frame1, QStringLiteral("List2"));
    List2->setEnabled(false);
    column(Check3, List2);

    auto* right = new QVBoxLayout;
    auto* counting = new QButtonGroup(this);
    const QString countingTexts[2] = {QStringLiteral("统计应收"), QStringLiteral("统计实收")};
    for (int i = 0; i < 2; ++i) {
        Option2[i] = new QRadioButton(countingTexts[i], Frame1);
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        counting->addButton(Option2[i], i);
        right->addWidget(Option2[i]);
    }
    Frame3 = new QGroupBox(Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* months = new QGridLayout(Frame3);
    months->setContentsMargins(4, 4, 4, 4);
    auto* label1 = new QLabel(QStringLiteral("年月范围"), Frame3);
    label1->setObjectName(QStringLiteral("Label1"));
    DTPicker1 = new DateBox(Frame3, QStringLiteral("DTPicker1"));
    DTPicker2 = new DateBox(Frame3, QStringLiteral("DTPicker2"));
    const QDate today = QDate::currentDate();
    DTPicker1->setAlwaysDated(true);
    DTPicker2->setAlwaysDated(true);
    DTPicker1->setDisplayFormat(QStringLiteral("yyyyMM"));
    DTPicker2->setDisplayFormat(QStringLiteral("yyyyMM"));
    DTPicker1->setDate(QDate(today.year(), 1, 1));
    DTPicker2->setDate(today);
    months->addWidget(label1, 0, 0, 1, 2);
    months->addWidget(new QLabel(QStringLiteral("从"), Frame3), 1, 0);
    months->addWidget(DTPicker1, 1, 1);
    months->addWidget(new QLabel(QStringLiteral("至"), Frame3), 2, 0);
    months->addWidget(DTPicker2, 2, 1);
    right->addWidget(Frame3);
    right->addStretch(1);
    conditionsRow->addLayout(right);
    top->addWidget(Frame1, 1);
    root->addWidget(Picture2);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(0);
    root->addWidget(MSFlexGrid1, 1);

    // The button bar with the run's progress and cancel.
    Picture4 = new QWidget(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    auto* bar = new QHBoxLayout(Picture4);
    bar->setContentsMargins(6, 2, 6, 2);
    progress = new QLabel(Picture4);
    progress->setObjectName(QStringLiteral("reportProgress"));
    cancel = namedButton(Picture4, QStringLiteral("取消"), QStringLiteral("reportCancel"));
    cancel->setEnabled(false);
    Command6 = namedButton(Picture4, QStringLiteral("隐藏条件"), QStringLiteral("Command6"));
    Command1 = namedButton(Picture4, QStringLiteral("统计"), QStringLiteral("Command1"));
    Command1->setEnabled(false); // until a grouping is chosen
    Command5 = namedButton(Picture4, QStringLiteral("输出至Excel"), QStringLiteral("Command5"));
    Command4 = namedButton(Picture4, QStringLiteral("退出"), QStringLiteral("Command4"));
    bar->addWidget(progress, 1);
    bar->addWidget(cancel);
    bar->addSpacing(20);
    for (QPushButton* b : {Command6, Command1, Command5, Command4}) bar->addWidget(b);
    root->addWidget(Picture4);
    StatusBar1 = makeOperatorStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    root->addWidget(StatusBar1);

    m_runner = new ReportRunner(this);
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) { progress->setText(text); });
    connect(m_runner, &ReportRunner::finished, this, [this](const report::Rows& rows, qint64 ms) {
        cancel->setEnabled(false);
        m_shownMonths = m_runMonths;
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
        m_runner->cancel();
    });

    connect(groupings, &QButtonGroup::idClicked, this, [this](int) {
        TreeView1->setEnabled(true);
        Command1->setEnabled(true);
    });
    connect(Option2[0], &QRadioButton::clicked, this, [this] {
        Check3->setEnabled(false);
        Check3->setChecked(false);
    });
    connect(Option2[1], &QRadioButton::clicked, this, [this] {
        Check3->setEnabled(true);
        Check3->setChecked(true);
    });
    connect(Check1, &QCheckBox::toggled, List1, &QWidget::setEnabled);
    connect(Check3, &QCheckBox::toggled, List2, &QWidget::setEnabled);
    connect(Check5, &QCheckBox::toggled, TreeView2, &QWidget::setEnabled);
    connect(Check7, &QCheckBox::toggled, this, [this](bool on) { TreeView1->setCascade(on); });
    connect(Command6, &QPushButton::clicked, this, [this] { toggleConditions(); });
    connect(Command1, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(Command5, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreen(this); });

    load();
    resize(1100, 700);
    maximiseOnActivation(this);
}

void frm应收帐款统计::load()
{
    // A failure is told in a plain box under the program's title; what was filled stays.
    runGuarded([this] {
        Db& db = Db::shared();
        // The department's offices, each over its buildings in the operator's range.
        const QList<reference::OfficeChoice> offices = reference::userOffices(db, Session::current());
        // Offices and fee categories share a picture; buildings and fee items have their own.
        const QIcon officeIcon = style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon buildingIcon = style()->standardIcon(QStyle::SP_DirHomeIcon);
        QStringList codes;
        for (const reference::OfficeChoice& o : offices) codes << o.code;
        const QList<reports::StatBuilding> buildings =
            reports::statBuildings(db, codes, buildingrange::buildingIds(db, Session::current().CurrentUserNo));
        for (const reference::OfficeChoice& o : offices) {
            QTreeWidgetItem* office = TreeView1->addNode(nullptr, QStringLiteral("Q") + o.code, o.text());
            office->setIcon(0, officeIcon);
            for (const reports::StatBuilding& b : buildings)
                if (b.office == o.code) TreeView1->addNode(office, QStringLiteral("L") + QString::number(b.id), b.address)->setIcon(0, buildingIcon);
        }
        TreeView1->expandAll();
        for (const reports::PropertyTypeEntry& e : reports::propertyTypeEntries(db)) addTickEntry(List1, e.text(), e.code);
        for (const QString& e : reports::paymentMethodEntries(db)) addTickEntry(List2, e);
        feeitems::fillTree(TreeView2, db, feeitems::TreeLeaves::All, {.icons = true, .expanded = true});
    }, [](const DbError& e) { Messages::show(e.text(), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok); });
}

reports::StatGrouping frm应收帐款统计::grouping() const
{
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) return reports::StatGrouping(i);
    return reports::StatGrouping::None;
}

reports::ReceivableStatConditions frm应收帐款统计::conditions() const
{
    reports::ReceivableStatConditions c;
    c.grouping = grouping();
    if (c.grouping == reports::StatGrouping::ByOffice) {
        c.offices = TreeView1->tickedKeys(QStringLiteral("Q"));
    } else if (c.grouping != reports::StatGrouping::None) {
        for (const QString& id : TreeView1->tickedKeys(QStringLiteral("L"))) c.buildings << id.toLongLong();
    }
    c.items = TreeView2->tickedKeys(QStringLiteral("X"));
    // A property type narrows the run only while "物业类型" is ticked.
    if (Check1->isChecked()) c.propertyTypes = tickedEntries(List1, true);
    c.methodsApply = Option2[1]->isChecked() && Check3->isChecked();
    if (c.methodsApply) c.methods = tickedEntries(List2, false);
    c.fromMonth = monthKeyOf(DTPicker1->date());
    c.toMonth = monthKeyOf(DTPicker2->date());
    return c;
}

bool frm应收帐款统计::isRunning() const
{
    return m_runner->isRunning();
}

bool frm应收帐款统计::runClicked()
{
    if (m_runner->isRunning()) return false;
    const reports::ReceivableStatConditions c = conditions();
    const QString refusal = reports::receivableStatRefusal(c);
    if (!refusal.isEmpty()) {
        if (refusal == QStringLiteral("请选择收费项目!"))
            Messages::info(refusal, QStringLiteral("提示"));
        else
            Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    if (!m_runner->start([c](Db& db, report::RunControl& run) { return reports::receivableStats(db, c, run); })) return false;
    m_runGrouping = c.grouping;
    m_runMonths = c.fromMonth + QStringLiteral("至") + c.toMonth;
    cancel->setEnabled(true);
    progress->setText(ReportScreen::runningText());
    return true;
}

void frm应收帐款统计::showRows(reports::StatGrouping grouping, const report::Rows& rows)
{
    const QList<ReportColumn> columns = reports::receivableStatColumns(grouping);
    // By office the merging of the run before stays as it was (the header layout resets it).
    const bool wasMerged = MSFlexGrid1->MergeCells();
    const Grid::MergeMode wasMode = MSFlexGrid1->mergeMode();
    const bool officesMerged = MSFlexGrid1->Cols() > 1 && MSFlexGrid1->MergeCol(1);
    report::declareReportColumns(MSFlexGrid1, columns);
    report::showReportRows(MSFlexGrid1, columns, rows);
    MSFlexGrid1->setFixedCols(reports::receivableStatFixedColumns(grouping));
    // By building and by contract equal offices merge.
    if (grouping != reports::StatGrouping::ByOffice) {
        MSFlexGrid1->setMergeCells(true);
        MSFlexGrid1->setMergeMode(Grid::MergeRestrictColumns);
        MSFlexGrid1->setMergeCol(1, true);
    } else if (wasMerged) {
        MSFlexGrid1->setMergeCells(true);
        MSFlexGrid1->setMergeMode(wasMode);
        MSFlexGrid1->setMergeCol(1, officesMerged);
    }
    // Each column as wide as its widest text and a margin; never narrower.
    const QFontMetrics fm(MSFlexGrid1->font());
    for (int col = 0; col < MSFlexGrid1->Cols(); ++col) {
        int widest = MSFlexGrid1->ColWidth(col);
        for (int row = MSFlexGrid1->FixedRows(); row < MSFlexGrid1->Rows(); ++row)
            widest = qMax(widest, fm.horizontalAdvance(MSFlexGrid1->TextMatrix(row, col)) * Grid::kTwipsPerPixel + 95);
        MSFlexGrid1->setColWidth(col, widest);
    }
}

void frm应收帐款统计::exportClicked()
{
    const QString months = m_shownMonths.isEmpty() ? monthKeyOf(DTPicker1->date()) + QStringLiteral("至") + monthKeyOf(DTPicker2->date())
                                                   : m_shownMonths;
    report::exportGrid(MSFlexGrid1, QStringLiteral("应收帐款综合统计"), QStringLiteral("应收帐款综合统计"), QStringLiteral("统计年月:") + months);
}

void frm应收帐款统计::toggleConditions()
{
    const bool hide = Picture2->isVisible();
    Picture2->setVisible(!hide);
    Command6->setText(hide ? QStringLiteral("显示条件") : QStringLiteral("隐藏条件"));
}
