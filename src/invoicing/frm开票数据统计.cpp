/*
 * Builds the statistics window, fills its choice lists and turns the controls into one
 * StatsConditions value for a background read of invoice lines. The run fills a shared list; when
 * it finishes, the lines are copied to m_shownLines and drawn in the first grid. The payer filter
 * works from that copy and fills a second grid, which shares the first one's layout cell and
 * covers it while shown. Closing the filter therefore brings the full result back without another
 * run.
 */
#include "invoicing/frm开票数据统计.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"

using namespace invoicing;
namespace feeitems = reference::feeitems;

namespace {

// Month and day are padded to two digits, so the fifth of March ends in 03月05日. The Chinese
// characters are not format letters and pass through as they are.
QString longDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy年MM月dd日"));
}

} // namespace

// The order matters: loadLists() fills the combo boxes and trees that buildControls() creates.
frm开票数据统计::frm开票数据统计(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm开票数据统计"));
    setWindowTitle(QStringLiteral("开票数据统计"));
    buildControls();
    loadLists();
    maximiseOnActivation(this);
}

void frm开票数据统计::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    root->addLayout(body, 1);

    // The strip with its toggle.
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Picture4"));
    strip->setFixedWidth(19);
    strip->setFrameShape(QFrame::StyledPanel);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(1, 4, 1, 4);
    m_toggleConditions = new QLabel(QStringLiteral("隐藏"), strip);
    m_toggleConditions->setObjectName(QStringLiteral("Label6"));
    m_toggleConditions->setCursor(Qt::PointingHandCursor);
    m_toggleConditions->setAlignment(Qt::AlignCenter);
    // One character a line in the narrow strip.
    m_toggleConditions->setWordWrap(true);
    // The width is measured from the label's own font, so the wrap falls after each character
    // whatever the font size. Both captions, 隐藏 and 显示, are two characters long and take the same
    // height.
    m_toggleConditions->setFixedWidth(m_toggleConditions->fontMetrics().horizontalAdvance(QStringLiteral("隐")) + 2);
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter().
    m_toggleConditions->installEventFilter(this);
    stripLayout->addWidget(m_toggleConditions);
    stripLayout->addStretch(1);
    body->addWidget(strip);

    // Conditions.
    m_conditionsPanel = new QFrame(this);
    m_conditionsPanel->setObjectName(QStringLiteral("Picture2"));
    m_conditionsPanel->setFixedWidth(3345 / Grid::kTwipsPerPixel);
    auto* conditions = new QVBoxLayout(m_conditionsPanel);
    conditions->setContentsMargins(4, 2, 4, 2);
    auto* frame1 = new QGroupBox(QStringLiteral("选择管理处"), m_conditionsPanel);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    m_office = namedComboBox(frame1, QStringLiteral("Combo1"));
    f1->addWidget(m_office);
    auto* itemsRow = new QHBoxLayout;
    itemsRow->addWidget(new QLabel(QStringLiteral("收费项目"), frame1));
    itemsRow->addStretch(1);
    m_allFeeItems = new QCheckBox(QStringLiteral("全选"), frame1);
    m_allFeeItems->setObjectName(QStringLiteral("Check2"));
    itemsRow->addWidget(m_allFeeItems);
    f1->addLayout(itemsRow);
    m_feeItems = new TickTree(frame1, QStringLiteral("TreeView1"));
    f1->addWidget(m_feeItems, 3);
    auto* typesRow = new QHBoxLayout;
    typesRow->addWidget(new QLabel(QStringLiteral("票据类型"), frame1));
    typesRow->addStretch(1);
    m_allReceiptTypes = new QCheckBox(QStringLiteral("全选"), frame1);
    m_allReceiptTypes->setObjectName(QStringLiteral("Check1"));
    typesRow->addWidget(m_allReceiptTypes);
    f1->addLayout(typesRow);
    m_receiptTypes = new TickTree(frame1, QStringLiteral("TreeView2"));
    m_receiptTypes->setRootIsDecorated(false);
    f1->addWidget(m_receiptTypes, 2);

    m_commandsPanel = new QFrame(frame1);
    m_commandsPanel->setObjectName(QStringLiteral("Picture1"));
    auto* p1 = new QGridLayout(m_commandsPanel);
    p1->setContentsMargins(0, 4, 0, 0);
    p1->addWidget(new QLabel(QStringLiteral("开票日期"), m_commandsPanel), 0, 0, 1, 4);
    m_fromDate = new DateBox(m_commandsPanel, QStringLiteral("DTPicker1"));
    m_toDate = new DateBox(m_commandsPanel, QStringLiteral("DTPicker2"));
    // Both days start as today, so an untouched window asks for a one-day range.
    for (DateBox* d : {m_fromDate, m_toDate}) {
        d->setAlwaysDated(true);
        d->setDate(QDate::currentDate());
    }
    // The two days one above the other: side by side they do not fit the panel's
    // width whole.
    auto* from = new QHBoxLayout;
    from->addWidget(m_fromDate, 1);
    from->addWidget(new QLabel(QStringLiteral("至"), m_commandsPanel));
    p1->addLayout(from, 1, 0, 1, 4);
    p1->addWidget(m_toDate, 2, 0, 1, 4);
    auto* method = new QHBoxLayout;
    method->addWidget(new QLabel(QStringLiteral("收款方式"), m_commandsPanel));
    m_paymentMethod = namedComboBox(m_commandsPanel, QStringLiteral("Combo2"));
    method->addWidget(m_paymentMethod, 1);
    p1->addLayout(method, 3, 0, 1, 4);
    m_onlyUncollected = new QCheckBox(QStringLiteral("仅显示未收款票据"), m_commandsPanel);
    m_onlyUncollected->setObjectName(QStringLiteral("Check3"));
    p1->addWidget(m_onlyUncollected, 4, 0, 1, 4);
    // The index is the button's place in m_commands and the number in its object name; the
    // position in this array is its column. "筛选", for example, is m_commands[3] and Command1_3 but
    // stands in column 1. The connections further down go by the index, so captions can be
    // reordered here without touching them.
    const struct {
        int index;
        const char* caption;
    } buttons[] = {{0, "统计"}, {3, "筛选"}, {1, "输出"}, {2, "退出"}};
    for (int i = 0; i < 4; ++i) {
        const int n = buttons[i].index;
        m_commands[n] = namedButton(m_commandsPanel, QString::fromUtf8(buttons[i].caption), QStringLiteral("Command1_%1").arg(n));
        p1->addWidget(m_commands[n], 5, i);
    }
    f1->addWidget(m_commandsPanel);

    m_filterPanel = new QFrame(frame1);
    m_filterPanel->setObjectName(QStringLiteral("Picture3"));
    m_filterPanel->setFrameShape(QFrame::StyledPanel);
    auto* p3 = new QGridLayout(m_filterPanel);
    p3->addWidget(new QLabel(QStringLiteral("输入付款人"), m_filterPanel), 0, 0, 1, 3);
    m_payer = namedLineEdit(m_filterPanel, QStringLiteral("Text1"));
    p3->addWidget(m_payer, 1, 0, 1, 3);
    m_filterByPayer = namedButton(m_filterPanel, QStringLiteral("确定"), QStringLiteral("Command2"));
    m_exportFiltered = namedButton(m_filterPanel, QStringLiteral("输出"), QStringLiteral("Command3"));
    m_closeFilter = namedButton(m_filterPanel, QStringLiteral("关闭"), QStringLiteral("Command4"));
    p3->addWidget(m_filterByPayer, 2, 0);
    p3->addWidget(m_exportFiltered, 2, 1);
    p3->addWidget(m_closeFilter, 2, 2);
    // This panel and m_commandsPanel take turns: openFilter() and closeFilterClicked() hide one
    // and show the other.
    m_filterPanel->hide();
    f1->addWidget(m_filterPanel);
    conditions->addWidget(frame1);
    body->addWidget(m_conditionsPanel);

    // The result.
    auto* right = new QVBoxLayout;
    m_title = new QLabel(QStringLiteral("开票数据明细表"), this);
    m_title->setObjectName(QStringLiteral("Label5"));
    QFont title = m_title->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    m_title->setFont(title);
    m_title->setAlignment(Qt::AlignCenter);
    right->addWidget(m_title);
    auto* frame2 = new QGroupBox(QStringLiteral("开票数据清单"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(frame2);
    m_statsGrid = new Grid(frame2);
    m_statsGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_filteredGrid = new Grid(frame2);
    m_filteredGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareStatsGrid(m_statsGrid);
    declareStatsGrid(m_filteredGrid);
    // Both grids go into cell 0,0, so the filtered one takes exactly the place of the full one
    // when it is shown.
    f2->addWidget(m_statsGrid, 0, 0);
    f2->addWidget(m_filteredGrid, 0, 0);
    m_filteredGrid->hide();
    right->addWidget(frame2, 1);
    body->addLayout(right, 1);

    QStatusBar* bar = newStatusBar(this);
    const Session& s = Session::current();
    QList<QLabel*> panels = addStatusPanels(bar,
                                            {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                             QStringLiteral("岗位"), s.CurrentPostName, QString(), QString(), QString()},
                                            6);
    // The last three of the nine texts were passed empty. Panel 7 gets the day once, while the
    // window is built; panel 8 is handed to the clock.
    panels[7]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(panels[8], QStringLiteral("HH:mm:ss"));
    root->addWidget(bar);
    resize(1100, 700);

    connect(m_commands[0], &QPushButton::clicked, this, [this] { 统计开票明细(); });
    connect(m_commands[1], &QPushButton::clicked, this, [this] { exportResult(); });
    connect(m_commands[2], &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_commands[3], &QPushButton::clicked, this, [this] { openFilter(); });
    connect(m_filterByPayer, &QPushButton::clicked, this, [this] { filterByPayerClicked(); });
    connect(m_exportFiltered, &QPushButton::clicked, this, [this] { exportFilteredClicked(); });
    connect(m_closeFilter, &QPushButton::clicked, this, [this] { closeFilterClicked(); });
    // clicked comes from the user's own action and not from setChecked(), and it carries the new
    // state, which tickAll receives as its argument.
    connect(m_allReceiptTypes, &QCheckBox::clicked, m_receiptTypes, &TickTree::tickAll);
    connect(m_allFeeItems, &QCheckBox::clicked, m_feeItems, &TickTree::tickAll);

    m_runner = new ReportRunner(this);
    // The lines are copied so that the filter has a list of its own: a later run fills a new list
    // and leaves the rows on screen alone until it finishes too. With no list recorded yet there
    // is nothing to show.
    connect(m_runner, &ReportRunner::finished, this, [this] {
        if (!m_lines) return;
        m_shownLines = *m_lines;
        showStatsLines(m_statsGrid, m_shownLines);
    });
    // A failed run only reports its message; m_shownLines and the grid keep the previous result.
    connect(m_runner, &ReportRunner::failed, this, [](const QString& message) { Messages::error(message); });
}

// All the lists are filled in one guarded block. A DbError part way through ends it, so the lists
// that come after the failing read stay unfilled and the window still opens.
void frm开票数据统计::loadLists()
{
    runGuarded(
        [&] {
            Db& db = Db::shared();
            for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            {
                m_office->addItem(o.text(), o.code);
                // Names are appended in step with the combo box items, so one index serves both.
                // The combo box itself holds only the display text and the code, while
                // exportResult() needs the bare name.
                m_officeNames << o.name;
            }
            // A combo box selects its first item by itself when it is filled. Going back to -1
            // makes the user choose an office; until then statistics and export return at once.
            m_office->setCurrentIndex(-1);
            const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
            const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
            reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::All, {.icons = true, .expanded = true});
            // Item 0 is the "all" entry and not a payment method. conditions() relies on it being
            // first and on the real methods starting at 1.
            m_paymentMethod->addItem(QStringLiteral("选择全部"));
            for (const collection::PaymentMethod& m : collection::paymentMethods(db)) m_paymentMethod->addItem(m.name);
            m_paymentMethod->setCurrentIndex(0);
            // The node key is the code with a "P" appended: code 01 has the key 01P. conditions()
            // takes that letter off again, so both places must change together. The icon tells
            // tax-control types from the others.
            for (const StatsReceiptType& t : statsReceiptTypes(db))
                m_receiptTypes->addNode(nullptr, t.code + QLatin1Char('P'), t.code + QLatin1Char(' ') + t.name)->setIcon(0, t.taxControl ? file : folder);
        },
        [](const DbError& e) { Messages::info(e.nativeCode() + QLatin1Char(' ') + e.text(), Messages::programName()); });
}

// Reads the controls, so it has to run on the screen's thread. The value it returns holds no
// reference to a widget and can be handed to the background run.
StatsConditions frm开票数据统计::conditions() const
{
    StatsConditions c;
    c.office = m_office->currentData().toString();
    c.start = m_fromDate->date();
    c.end = m_toDate->date();
    // Item nodes have keys that begin with "X" and their category nodes "S", so the argument names
    // the item level.
    c.feeItems = m_feeItems->tickedKeys(QStringLiteral("X"));
    // Drops the "P" that loadLists() appended: 01P becomes 01.
    for (const QString& key : m_receiptTypes->tickedKeys()) c.receiptTypes << key.chopped(1);
    // "All" is spelled out as the list of method names: with the items 选择全部, A and B, index 0
    // gives A and B, while index 2 gives B alone.
    if (m_paymentMethod->currentIndex() == 0)
        for (int i = 1; i < m_paymentMethod->count(); ++i) c.methods << m_paymentMethod->itemText(i);
    else
        c.methods << m_paymentMethod->currentText();
    c.uncollectedOnly = m_onlyUncollected->isChecked();
    return c;
}

// Checks the choices, then starts the read. It returns before the lines are there; the finished
// handler set up in buildControls() shows them.
void frm开票数据统计::统计开票明细()
{
    // Either index is -1 while nothing is chosen, which is also the state of the payment methods
    // when the lists failed to load before reaching them.
    if (m_office->currentIndex() < 0 || m_paymentMethod->currentIndex() < 0) return;
    const StatsConditions c = conditions();
    const QString refusal = statsRefusal(c);
    if (!refusal.isEmpty()) {
        // The refusal text comes from one function, and only the message title differs: a start
        // day after the end day uses the program's name, other refusals use "提示".
        if (c.start > c.end)
            Messages::info(refusal, Messages::programName());
        else
            Messages::info(refusal, QStringLiteral("提示"));
        return;
    }
    // Read off the screen's thread; the list changes when the run ends (finished).
    auto lines = std::make_shared<QList<StatsLine>>();
    // The run holds its own copy of the conditions and a share of the list, so neither depends on
    // the controls or on m_lines while it works. The lines travel through the shared list, which
    // is why the returned Rows are empty. m_lines is replaced only if the run was started;
    // otherwise it still points to the list of the earlier run.
    if (m_runner->start([c, lines](Db& db, report::RunControl&) {
            *lines = invoiceStatistics(db, c);
            return report::Rows();
        }))
        m_lines = lines;
}

void frm开票数据统计::exportGrid(Grid* grid, const QString& table, const QString& title)
{
    report::exportGrid(grid, table, title,
                       QStringLiteral("日期范围:") + longDate(m_fromDate->date()) + QStringLiteral("至") + longDate(m_toDate->date()));
}

void frm开票数据统计::exportResult()
{
    // The office's name is part of the title, so nothing is exported while no office is chosen.
    if (m_office->currentIndex() < 0) return;
    const QString office = m_officeNames.value(m_office->currentIndex());
    exportGrid(m_statsGrid, QStringLiteral("开票明细表"), QStringLiteral("(") + office + QStringLiteral(") 开票明细表"));
}

void frm开票数据统计::openFilter()
{
    m_commandsPanel->hide();
    m_filterPanel->show();
    m_payer->setFocus();
}

void frm开票数据统计::filterByPayerClicked()
{
    // The name is trimmed, so a box holding only spaces counts as empty and leaves the view as it
    // is.
    const QString payer = m_payer->text().trimmed();
    if (payer.isEmpty()) return;
    // The second grid is shown only when the filter reports success; otherwise the full list stays
    // in view. raise() puts it above the first grid, which remains visible beneath it.
    if (filterByPayer(m_shownLines, m_statsGrid, m_filteredGrid, payer)) {
        m_filteredGrid->show();
        m_filteredGrid->raise();
    }
}

void frm开票数据统计::exportFilteredClicked()
{
    const QString payer = m_payer->text().trimmed();
    // The payer goes into both the table name and the title, so an empty one ends the export here.
    if (payer.isEmpty()) return;
    exportGrid(m_filteredGrid, payer + QStringLiteral("开票明细表"), QStringLiteral("(") + payer + QStringLiteral(") 开票明细表"));
}

void frm开票数据统计::closeFilterClicked()
{
    // Cuts the grid to its first row, so earlier matches are gone when it is shown again. The
    // first grid and m_shownLines are not touched.
    m_filteredGrid->setRows(1);
    m_filteredGrid->hide();
    m_filterPanel->hide();
    m_commandsPanel->show();
}

void frm开票数据统计::toggleConditionsClicked()
{
    // The state is read before it changes, and the caption names what the next click will do: once
    // the panel is hidden it reads 显示.
    const bool hide = m_conditionsPanel->isVisible();
    m_conditionsPanel->setVisible(!hide);
    m_toggleConditions->setText(hide ? QStringLiteral("显示") : QStringLiteral("隐藏"));
}

bool frm开票数据统计::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_toggleConditions && e->type() == QEvent::MouseButtonRelease) {
        toggleConditionsClicked();
        // Returning true ends the handling of this release. Other events, and those of other
        // objects, go on to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
