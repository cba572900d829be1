#include "reports/detailsummaryscreen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"
#include "reports/detaillistpanel.h"
#include "reports/summaryworkbookpanel.h"

using namespace reports::detailsummary;
namespace feeitems = reference::feeitems;

namespace {

const QColor kDsMarked(192, 192, 255);
// The summary grid's heading rows; the offices' rows start under them.
constexpr int kSummaryHeadingRows = 3;

void showDsRefusal(const MessageRequest& box)
{
    Messages::info(box.text, box.title, box.icon);
}

} // namespace

DetailSummaryScreen::DetailSummaryScreen(Kind kind, const QString& formName, const QString& caption, QWidget* parent)
    : ReportScreen(formName, caption, parent), m_kind(kind)
{
    // 综合月明细汇总表 is drawn and measured in 微软雅黑 9.
    if (kind == Kind::Monthly) setFont(QFont(QStringLiteral("微软雅黑"), 9));
    useUserStrip();
    addPanelToggle();
    m_offices = addPickList(QStringLiteral("Combo1"), QStringLiteral("选择区域"), QStringLiteral("Check3"), &m_allOffices);
    if (m_allOffices) m_allOffices->setText(QStringLiteral("全部"));
    // 综合月明细汇总表 ticks its offices: a ticked entry is a chosen one, and "全部" ticks
    // or clears them all.
    if (kind == Kind::Monthly) {
        m_offices->setSelectionMode(QAbstractItemView::NoSelection);
        if (m_allOffices)
            connect(m_allOffices, &QCheckBox::clicked, m_offices, [this](bool on) {
                for (int i = 0; i < m_offices->count(); ++i) m_offices->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
                m_offices->clearSelection();
            });
    }
    m_feeItems = addTickTree(QStringLiteral("TreeView2"), QStringLiteral("选择收费项目"));
    m_allFeeItems = tickAllBox(m_feeItems);
    if (m_allFeeItems) {
        m_allFeeItems->setObjectName(QStringLiteral("Check6"));
        m_allFeeItems->setText(QStringLiteral("全部"));
    }
    auto* monthBox = new QGroupBox(QStringLiteral("统计年月"), conditionPanel());
    monthBox->setObjectName(QStringLiteral("Picture1"));
    auto* monthLayout = new QHBoxLayout(monthBox);
    monthLayout->setContentsMargins(2, 2, 2, 2);
    m_month = new DateBox(monthBox, QStringLiteral("DTPicker1"));
    m_month->setAlwaysDated(true);
    m_month->setDisplayFormat(QStringLiteral("yyyyMM"));
    m_month->setDate(QDate::currentDate());
    monthLayout->addWidget(m_month);
    addCondition(monthBox);
    m_runButton = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    m_workbookButton = addButton(QStringLiteral("Command13"), QStringLiteral("输出"));
    m_exitButton = addButton(QStringLiteral("Command4"), QStringLiteral("退出"));

    Grid* g = resultGrid();
    g->setObjectName(QStringLiteral("MSFlexGrid1"));
    titleLabel()->setObjectName(QStringLiteral("Label1"));
    // 明细汇总表 dates its title with today's date, on a line under it.
    if (kind == Kind::Detail)
        if (auto* root = qobject_cast<QBoxLayout*>(layout()))
            if (auto* row = qobject_cast<QBoxLayout*>(root->itemAt(0)->layout()))
                for (int i = 0; i < row->count(); ++i)
                    if (auto* column = qobject_cast<QBoxLayout*>(row->itemAt(i)->layout()); column && column->indexOf(titleLabel()) >= 0) {
                        auto* date = new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")), this);
                        date->setObjectName(QStringLiteral("Label2"));
                        date->setAlignment(Qt::AlignCenter);
                        column->insertWidget(column->indexOf(titleLabel()) + 1, date);
                        break;
                    }
    if (kind == Kind::Monthly) {
        QFont face = titleLabel()->font();
        face.setFamily(QStringLiteral("黑体"));
        titleLabel()->setFont(face);
    }
    if (kind == Kind::Monthly) {
        // Until its first run 综合月明细汇总表's grid keeps its design layout: one heading
        // row over two empty rows, two columns, no texts.
        g->setCols(2);
        g->setRows(3);
        g->setFixedRows(1);
        g->setFixedCols(1);
    } else {
        setColumns(summaryColumns(kind, m_month->date(), screenTextTwips()));
        g->setFixedCols(2);
    }

    // "…" on the grid's cells, so that it stays on its cell when the grid scrolls.
    m_listButton = new QToolButton(g->viewport());
    m_listButton->setObjectName(QStringLiteral("Command2"));
    m_listButton->setText(QStringLiteral("…"));
    m_listButton->hide();

    // The list panel, laid over the grid, and the workbook panel.
    m_list = new DetailListPanel(kind, this);
    m_workbook = new SummaryWorkbookPanel(kind, this);

    loadChoices();
    conditionPanel()->installEventFilter(this);
    // 综合月明细汇总表 opens with its conditions hidden.
    if (kind == Kind::Monthly) togglePanel();

    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_workbookButton, &QPushButton::clicked, this, [this] { openWorkbookClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_listButton, &QToolButton::clicked, this, [this] { showListClicked(); });
    m_list->whenExportClicked([this] { exportListClicked(); });
    m_workbook->onWrite = [this] { writeWorkbookClicked(); };
    connect(g, &Grid::cellClickedAt, this, [this](int row, int col) { figureClicked(row, col); });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) { runShown(shown); });
}

void DetailSummaryScreen::loadChoices()
{
    runGuarded([this] {
        Db& db = Db::shared();
        // The offices linked to the user's department, for every user alike.
        for (const reference::OfficeChoice& o : reference::departmentLinkedOffices(db, Session::current().CurrentDeptNo))
            report::addCodedEntry(m_offices, o.text(), o.code);
        if (m_kind == Kind::Monthly)
            for (int i = 0; i < m_offices->count(); ++i) {
                QListWidgetItem* item = m_offices->item(i);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        reference::feeitems::TreeLook look;
        look.icons = true;
        reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::All, look);
    });
}

Conditions DetailSummaryScreen::panelConditions() const
{
    Conditions c;
    if (m_kind == Kind::Monthly) {
        for (int i = 0; i < m_offices->count(); ++i)
            if (m_offices->item(i)->checkState() == Qt::Checked) c.offices << m_offices->item(i)->data(Qt::UserRole).toString();
    } else {
        c.offices = report::selectedCodes(m_offices);
    }
    for (const QString& code : m_feeItems->tickedKeys(QStringLiteral("X"))) {
        c.itemCodes << code;
        c.itemNames << m_feeItems->node(QStringLiteral("X") + code)->text(0);
    }
    c.month = m_month->date();
    return c;
}

bool DetailSummaryScreen::runClicked()
{
    if (isRunning()) return false;
    const Conditions c = panelConditions();
    if (const MessageRequest why = refusal(c); !why.text.isEmpty()) {
        // The header of the month is laid first; the refused run leaves it over one
        // empty row, the earlier result gone.
        setColumns(summaryColumns(m_kind, c.month, screenTextTwips()));
        resultGrid()->setFixedCols(2);
        resultGrid()->setRows(resultGrid()->Rows() + 1);
        // Without an office the run never reached the fee items: the workbook's item line
        // keeps the last run's; a refusal of the items leaves it empty.
        const QStringList names = c.offices.isEmpty() ? m_shown.itemNames : QStringList();
        m_shown = Conditions();
        m_shown.itemNames = names;
        m_markedRow = 0;
        m_listButton->hide();
        showDsRefusal(why);
        return false;
    }
    m_pending = c;
    m_listButton->hide();
    const Kind kind = m_kind;
    return runReport(QString(), summaryColumns(kind, c.month, screenTextTwips()),
                     [kind, c](Db& db, report::RunControl& run) { return summaryReport(db, kind, c, run); });
}

void DetailSummaryScreen::fillGrid(const report::Rows& rows)
{
    Grid* g = resultGrid();
    g->setRedraw(false);
    ReportScreen::fillGrid(rows);
    g->setFixedCols(2);
    g->setMergeMode(Grid::MergeRestrictColumns);
    for (int c : summaryMergedColumns(m_kind)) g->setMergeCol(c, true);
    // The totals row reads as a row of its own, not a bold copy.
    g->setRedraw(true);
    g->refreshMerges();
}

void DetailSummaryScreen::runShown(bool shown)
{
    if (!shown) return;
    m_shown = m_pending;
    m_markedRow = 0;
    Grid* g = resultGrid();
    g->clearSelection();
    g->horizontalScrollBar()->setValue(0);
    g->verticalScrollBar()->setValue(0);
    if (QLabel* panel = messagePanel()) panel->setText(completionText(rows()));
}

TextTwips DetailSummaryScreen::screenTextTwips() const
{
    return [fm = QFontMetrics(font())](const QString& text) { return fm.horizontalAdvance(text) * Grid::kTwipsPerPixel; };
}

void DetailSummaryScreen::figureClicked(int row, int col)
{
    m_listButton->hide();
    Grid* g = resultGrid();
    const int first = g->FixedRows();
    if (!hasRun() || g->Rows() <= first || row < first || row >= g->Rows() - 1) return;
    const int last = lastFigureColumn(m_kind);
    const QColor window = palette().color(QPalette::Base);
    g->setRedraw(false);
    if (m_markedRow >= first && m_markedRow < g->Rows())
        for (int c = 2; c <= last; ++c) g->setCellBackColor(m_markedRow, c, window);
    for (int c = 2; c <= last; ++c) g->setCellBackColor(row, c, kDsMarked);
    m_markedRow = row;
    g->setRedraw(true);
    g->setRow(row);
    g->setCol(col);
    if (col < 2 || col > last) return;
    m_clickRow = row;
    m_clickCol = col;
    const QRect cell = g->visualRect(g->model()->index(row, col));
    const int w = qMax(21, m_listButton->sizeHint().width());
    // 明细汇总表 puts it at the cell's left edge, 综合月明细汇总表 at its right.
    const int x = m_kind == Kind::Detail ? cell.x() : cell.right() + 1 - w;
    m_listButton->setGeometry(x, cell.y(), w, cell.height());
    m_listButton->show();
    m_listButton->raise();
}

bool DetailSummaryScreen::showListClicked()
{
    // One list at a time; "…" stands only on a figure of an office row of the run shown.
    if (m_listing || !hasRun() || m_listButton->isHidden()) return false;
    Grid* g = resultGrid();
    if (m_clickRow < g->FixedRows() || m_clickRow >= g->Rows() - 1) return false;
    // The office of the clicked row from the run's own rows (the totals row last).
    const QString office = rows().value(m_clickRow - g->FixedRows()).value(keyColumn(m_kind)).toString();
    const int column = m_clickCol;
    const ListOrder order = m_list->order();
    QLabel* status = messagePanel();
    if (status) status->setText(QStringLiteral("正在从数据库获得数据,稍等..."));
    m_listing = true;
    DetailList list;
    // A list that cannot be read is told in a plain box under the application's title.
    const bool read = runGuarded(
        [&] {
            list = detailList(Db::shared(), m_kind, m_shown, office, column, order);
            return true;
        },
        [](const DbError& e) { Messages::show(e.text(), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok); });
    m_listing = false;
    if (!read) return false;
    if (status) status->setText(QStringLiteral("正在列表从数据库获得的数据,稍等..."));

    // Over the summary grid, as large as it is.
    m_list->show(list, QRect(g->mapTo(this, QPoint(0, 0)), g->size()));
    if (status && m_kind == Kind::Detail) status->setText(QStringLiteral("数据统计完成！"));
    return true;
}

void DetailSummaryScreen::exportListClicked()
{
    m_list->exportList(hasRun() ? m_shown.month : m_month->date());
}

void DetailSummaryScreen::openWorkbookClicked()
{
    m_workbook->open();
}

bool DetailSummaryScreen::writeWorkbookClicked()
{
    // The month and fee items of the run shown; before any run the picker's month.
    const QDate month = hasRun() ? m_shown.month : m_month->date();
    Grid* g = resultGrid();
    // The grid as it stands below its three heading rows: the run's rows, the one empty
    // row a refused run leaves, or nothing before any run.
    QList<QStringList> body;
    for (int r = kSummaryHeadingRows; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= lastFigureColumn(m_kind) && c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
        body << cells;
    }
    return m_workbook->write(month, m_shown.itemNamesText(), body);
}

bool DetailSummaryScreen::eventFilter(QObject* watched, QEvent* e)
{
    // Showing or hiding the conditions takes "…" away; hiding them closes the list.
    if (watched == conditionPanel() && (e->type() == QEvent::Hide || e->type() == QEvent::Show)) {
        if (m_listButton) m_listButton->hide();
        if (e->type() == QEvent::Hide && m_list && m_list->isOpen()) m_list->close();
    }
    return ReportScreen::eventFilter(watched, e);
}
