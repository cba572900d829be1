/*
 * Builds a screen where the user ticks buildings in a tree of offices, gives a number of days or a
 * range of end dates, and gets a grid of expiring contracts. Form_Load fills the tree from the
 * shared database connection; runClicked checks the conditions and hands the query to m_runner,
 * whose job writes into a list held by a shared pointer. When the runner reports finished,
 * showRows copies that list into the grid, and excelClicked exports whatever the grid then holds.
 * The wait cursor spans a run: it is set once the start succeeds and taken off by whichever of
 * finished, failed or cancelled arrives.
 */
#include "ending/frm合同到期提醒.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/dateparse.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "common/gridfit.h"
#include "ending/reminders.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"
#include "common/text.h"

namespace {

// Background of every second row in the contract list, so that long rows can be followed across.
const QColor kGrey(224, 224, 224);

} // namespace

// Form_Load comes last because it writes to the tree and the boxes created here and reports its
// own database errors.
frm合同到期提醒::frm合同到期提醒(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm合同到期提醒"));
    setWindowTitle(S("合同到期提醒"));

    m_places = new TickTree(this, S("TreeView2"));
    m_allPlaces = new QCheckBox(S("全部"), this);
    m_allPlaces->setObjectName(S("Check1"));
    auto* treeTitle = new QHBoxLayout;
    treeTitle->addWidget(new QLabel(S("区域"), this));
    treeTitle->addStretch(1);
    treeTitle->addWidget(m_allPlaces);

    conditionsPanel = new QWidget(this);
    conditionsPanel->setObjectName(S("Picture1"));
    m_daysAhead = namedLineEdit(conditionsPanel, S("Text1(0)"));
    m_firstEnd = new DateBox(conditionsPanel, S("DTPicker1"));
    m_lastEnd = new DateBox(conditionsPanel, S("DTPicker2"));
    m_firstEnd->setObjectName(S("firstEnd"));
    m_lastEnd->setObjectName(S("lastEnd"));
    for (DateBox* d : {m_firstEnd, m_lastEnd}) d->setAlwaysDated(true);
    runButton = namedButton(conditionsPanel, S("统计"), S("Command1"));
    excelButton = namedButton(conditionsPanel, S("输出EXCEL"), S("Command2"));
    closeButton = namedButton(conditionsPanel, S("退出"), S("Command3"));
    auto* panel = new QVBoxLayout(conditionsPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* days = new QHBoxLayout;
    days->addWidget(new QLabel(S("提前天数"), conditionsPanel));
    days->addWidget(m_daysAhead, 1);
    panel->addLayout(days);
    panel->addWidget(new QLabel(S("到期日期范围"), conditionsPanel));
    panel->addWidget(m_firstEnd);
    panel->addWidget(m_lastEnd);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {runButton, excelButton, closeButton}) buttons->addWidget(b);
    panel->addLayout(buttons);

    auto* left = new QVBoxLayout;
    left->addLayout(treeTitle);
    left->addWidget(m_places, 1);
    left->addWidget(conditionsPanel);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftWidget->setFixedWidth(270);

    listTitle = new QLabel(S("合同列表"), this);
    listTitle->setObjectName(S("Label5"));
    listTitle->setAlignment(Qt::AlignCenter);
    m_contracts = new Grid(this);
    m_contracts->setObjectName(S("MSFlexGrid1"));
    // The order of these headings is a contract with showRows, which passes its cell texts in the
    // same order. Column 1, the office name, is also named by number in setMergeCol below, so
    // moving a column means changing three places.
    declareColumns(m_contracts, {{S("序")}, {S("区域")}, {S("座落")}, {S("合同编号")}, {S("客户名称")}, {S("合同到期日")}});
    m_contracts->setMergeMode(Grid::MergeRestrictColumns);
    m_contracts->setMergeCol(1, true);
    auto* right = new QVBoxLayout;
    right->addWidget(listTitle);
    right->addWidget(m_contracts, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(leftWidget);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->addLayout(body, 1);
    outer->addWidget(makeOperatorStatusBar(this));

    connect(m_allPlaces, &QCheckBox::clicked, this, [this] { allPlacesClicked(); });
    connect(runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(excelButton, &QPushButton::clicked, this, [this] { excelClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    m_runner = new ReportRunner(this);
    // The three handlers below each call restoreOverrideCursor exactly once. Qt keeps override
    // cursors on a stack, so an ending that skipped it would leave the whole application showing
    // the wait cursor.
    connect(m_runner, &ReportRunner::finished, this, [this] {
        if (m_rows) showRows(*m_rows);
        QApplication::restoreOverrideCursor();
    });
    connect(m_runner, &ReportRunner::failed, this, [](const QString& message) {
        QApplication::restoreOverrideCursor();
        Messages::error(message);
    });
    connect(m_runner, &ReportRunner::cancelled, this, [] { QApplication::restoreOverrideCursor(); });

    resize(1000, 640);
    maximiseOnActivation(this);
    Form_Load();
}

// Puts both end dates on today, empties the days box and rebuilds the tree, so a call after the
// first starts the screen afresh rather than adding offices twice.
void frm合同到期提醒::Form_Load()
{
    m_firstEnd->setDate(QDate::currentDate());
    m_lastEnd->setDate(QDate::currentDate());
    m_daysAhead->clear();
    m_places->clear();
    runGuarded(
        [this] {
            Db& db = Db::shared();
            const Session& user = Session::current();
            // The buildings this user may see; officeBuildings below receives it together with
            // each office code. It is kept in a member but read only while the tree is being
            // filled.
            m_range = property::buildingrange::buildingIds(db, user.CurrentUserNo);
            for (const reference::OfficeChoice& o : reference::userOffices(db, user)) {
                // The letter in front keeps office and building keys apart in one tree. Office 12
                // becomes "Q12" and building 12 becomes "L12", and runClicked asks for the "L"
                // keys alone, so a ticked office adds no id of its own.
                QTreeWidgetItem* office = m_places->addNode(nullptr, S("Q") + o.code, o.code + QLatin1Char(' ') + o.name);
                office->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
                // With no buildings in range the loop stops here, after the first office has been
                // added, and the tree shows that one office with nothing under it.
                if (m_range.isEmpty()) break;
                for (const ending::reminders::BuildingNode& b : ending::reminders::officeBuildings(db, o.code, m_range)) {
                    m_places->addNode(office, S("L") + QString::number(b.id), b.address)
                        ->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
                }
                office->setExpanded(true);
            }
        },
        // A failure while loading is told as the error's number and text; the tree keeps what it got.
        [](const DbError& e) {
            Messages::info(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(),
                           Messages::programName());
        });
}

void frm合同到期提醒::allPlacesClicked()
{
    m_places->tickAll(m_allPlaces->isChecked());
}

void frm合同到期提醒::FIT(int row)
{
    widenToRow(m_contracts, row, 0, m_contracts->Cols() - 1, 90);
}

// Checks the conditions on the screen's thread, then starts the query and returns at once; the
// rows arrive later through the finished handler.
void frm合同到期提醒::runClicked()
{
    if (m_runner->isRunning()) return; // a second press while the list is read
    // The old rows go before the conditions are checked, so a refused run leaves an empty list and
    // not one that belongs to earlier conditions.
    m_contracts->clearBody();
    QList<qint64> chosen;
    for (const QString& id : m_places->tickedKeys(S("L"))) chosen << id.toLongLong();
    if (chosen.isEmpty()) {
        Messages::info(S("请选择统计区域！"), S("提示"));
        return;
    }
    // An empty box leaves days unset, which the query receives as something different from a
    // number. A typed value that reads as 0 is refused, so 0 never stands for "no limit".
    std::optional<int> days;
    if (!m_daysAhead->text().isEmpty()) {
        days = ending::reminders::leadingInteger(m_daysAhead->text());
        if (*days == 0) {
            Messages::show(S("天数输入有误!"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            m_daysAhead->setFocus();
            return;
        }
    }
    // Equal dates pass and ask for a single day, which is also what Form_Load sets up. The check
    // applies even when a number of days is given.
    if (m_firstEnd->date() > m_lastEnd->date()) {
        Messages::show(S("起始日期不能大于结束日期，请重新选择日期。"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    // A run on a connection of its own, which reads what is stored now.
    const QDate today = QDate::currentDate(), from = m_firstEnd->date(), to = m_lastEnd->date();
    // The job and the screen share this list, so it lives as long as either needs it. The other
    // conditions are captured by value, because widgets must not be read from another thread.
    auto rows = std::make_shared<QList<ending::reminders::ExpiryRow>>();
    if (!m_runner->start([rows, chosen, days, today, from, to](Db& db, report::RunControl&) {
            *rows = ending::reminders::expiringContracts(db, chosen, days, today, from, to);
            // The rows travel through the shared list, so the runner's own result is left empty.
            return report::Rows();
        }))
        return;
    // Reached only when the run has started. A refused start returns above with m_rows and the
    // cursor untouched, since no ending would follow to restore the cursor.
    m_rows = rows;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Appends to the grid without clearing it; runClicked has already emptied it. Redrawing is held
// back during the loop, and the merged cells are worked out once, after the last row is in.
void frm合同到期提醒::showRows(const QList<ending::reminders::ExpiryRow>& rows)
{
    m_contracts->setRedraw(false);
    int n = 0;
    for (const ending::reminders::ExpiryRow& r : rows) {
        const int row = appendGridRow(m_contracts, r.contractNumber,
                                      {QString::number(++n), r.officeName, r.location, r.contractNumber, r.tenant, userDateText(r.end)});
        // n was raised while the row was built, so it counts from 1: rows 2, 4 and 6 turn grey.
        // Shading starts at column 2, leaving the number and the merged office column plain, as
        // one merged cell can cover both grey and white rows.
        if (n % 2 == 0)
            for (int c = 2; c < m_contracts->Cols(); ++c) m_contracts->setCellBackColor(row, c, kGrey);
        widenToRow(m_contracts, row, 0, m_contracts->Cols() - 1, 150);
    }
    m_contracts->setRedraw(true);
    m_contracts->refreshMerges();
}

void frm合同到期提醒::excelClicked()
{
    // The subtitle takes the months from the date boxes as they stand at export. With 2024-03-15
    // and 2024-05-02 it reads "统计年月：202403--202405".
    report::exportGrid(m_contracts, S("合同到期清单"), S("合同到期清单"),
                       S("统计年月：") + m_firstEnd->date().toString(S("yyyyMM")) + S("--") + m_lastEnd->date().toString(S("yyyyMM")), report::Showing::Modal);
}
