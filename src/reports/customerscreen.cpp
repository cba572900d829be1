/*
 * Builds the common frame of a customer statistics screen: a button row, a result grid, a status
 * bar and an overlay panel with the office tree and a column for conditions. The constructor wires
 * run, cancel, export and exit, but leaves the panel's confirm button and the conditions column to
 * the derived screen. A report then goes through tickedOffices for the chosen codes,
 * setHeaderFormat, which cuts the grid to its heading and fixes the columns, and showRows, which
 * fills the cells within those columns. Export hands over whatever the grid holds at that moment.
 */
#include "reports/customerscreen.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "reports/customerclasses.h"
#include "common/overlaypanel.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"

namespace {

} // namespace

CustomerReportScreen::CustomerReportScreen(const QString& formName, const QString& caption, const QString& exportTitle, StatusPanels status,
                                           QWidget* parent)
    : ListScreen(formName, caption, parent), m_exportTitle(exportTitle)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(6, 4, 8, 4);
    bar->addStretch(1);
    m_runButton = namedButton(m_buttonBar, QStringLiteral("统计"), QStringLiteral("cmdTJ"));
    m_exportButton = namedButton(m_buttonBar, QStringLiteral("输出"), QStringLiteral("cmdExcel"));
    m_exitButton = namedButton(m_buttonBar, QStringLiteral("退出"), QStringLiteral("cmdExit"));
    bar->addWidget(m_runButton);
    bar->addWidget(m_exportButton);
    bar->addWidget(m_exitButton);
    root->addWidget(m_buttonBar);
    m_resultGrid = makeGrid(QStringLiteral("GridKH"), {});
    root->addWidget(m_resultGrid, 1);
    QStatusBar* statusBar = newStatusBar(this);
    const Session& user = Session::current();
    if (status == StatusPanels::DepartmentAndPost) {
        addStatusPanels(statusBar, {QString(), QLatin1Char(' ') + user.CurrentDeptName,
                              QLatin1Char(' ') + user.CurrentPostName + QLatin1Char(' ') + user.CurrentUserName},
                        0);
    } else {
        // The indexes below rest on operatorPanelTexts giving six texts: with the three blanks
        // there are nine, so 6 is the spare panel, 7 the date and 8 the time. Another number of
        // texts would put the clocks in the wrong panels.
        QStringList texts = operatorPanelTexts(user);
        texts << QString() << QString() << QString();
        const QList<QLabel*> panels = addStatusPanels(statusBar, texts, 6);
        runStatusClock(panels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
        runStatusClock(panels.at(8), QStringLiteral("HH:mm:ss"), 1000);
    }
    root->addWidget(statusBar);

    m_conditionsPanel = makePanel(QStringLiteral("showPic"), QStringLiteral("统计条件"), QStringLiteral("showPic_close"), {m_buttonBar});
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* l1 = new QLabel(QStringLiteral("区域"), m_conditionsPanel->body());
    l1->setObjectName(QStringLiteral("Label1"));
    m_offices = new TickTree(m_conditionsPanel->body(), QStringLiteral("TreeView1"));
    m_offices->setMinimumSize(220, 220);
    left->addWidget(l1);
    left->addWidget(m_offices, 1);
    auto* right = new QVBoxLayout;
    // Stays empty here; derived screens add their controls through conditionsColumn(). The stretch
    // after it takes the spare height, so the conditions stay at the top and the confirm row at
    // the bottom.
    m_conditions = new QVBoxLayout;
    right->addLayout(m_conditions);
    right->addStretch(1);
    auto* okRow = new QHBoxLayout;
    m_panelOkButton = namedButton(m_conditionsPanel->body(), QStringLiteral("确定"), QStringLiteral("Command5"));
    m_panelCancelButton = namedButton(m_conditionsPanel->body(), QStringLiteral("取消"), QStringLiteral("cmdsubExit"));
    okRow->addWidget(m_panelOkButton);
    okRow->addWidget(m_panelCancelButton);
    right->addLayout(okRow);
    columns->addLayout(left, 1);
    columns->addLayout(right);
    m_conditionsPanel->bodyLayout()->addLayout(columns);

    // With the review right every office of kind 3, closed ones too; otherwise the department's.
    guarded([this] {
        const QList<reference::OfficeChoice> offices = AppContext::current().HasSpecialReview
                                                           ? reports::reviewRightOffices(Db::shared())
                                                           : reference::userOffices(Db::shared(), Session::current());
        const QIcon picture = m_offices->style()->standardIcon(QStyle::SP_DirIcon);
        // The "X" has to match the prefix tickedOffices passes to tickedKeys: office 12 is kept
        // under the key X12.
        for (const reference::OfficeChoice& o : offices)
            m_offices->addNode(nullptr, QStringLiteral("X") + o.code, o.name)->setIcon(0, picture);
    });

    connect(m_runButton, &QPushButton::clicked, this, [this] { m_conditionsPanel->openCentred(); });
    connect(m_panelCancelButton, &QPushButton::clicked, this, [this] { m_conditionsPanel->close(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    resize(900, 560);
    centreWhenFirstShown(this);
}

// The refusal text decides whether a message is shown, but does not change the result: the list is
// returned as read from the tree. The caller has to test it for emptiness and stop there.
QStringList CustomerReportScreen::tickedOffices() const
{
    const QStringList offices = m_offices->tickedKeys(QStringLiteral("X"));
    if (const QString refusal = reports::customerClassRefusal(offices); !refusal.isEmpty()) Messages::info(refusal, QStringLiteral("提示"));
    return offices;
}

// Has to run before showRows, which takes its column limit from here. An empty format still gives
// one column, because split returns a single empty part.
void CustomerReportScreen::setHeaderFormat(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    m_resultGrid->setMergeCells(false);
    m_resultGrid->setRows(1);
    m_resultGrid->setCols(int(parts.size()));
    m_resultGrid->setFixedRows(1);
    m_resultGrid->setFixedCols(1);
    const QFontMetrics fm(m_resultGrid->font());
    // The width is measured after the mark is removed but before trimming, so trailing blanks
    // widen a column. For "<ABC  " the grid shows ABC, left-aligned, in the width of "ABC  " plus
    // 16 pixels, converted to twips.
    for (int c = 0; c < parts.size(); ++c) {
        QString caption = parts.at(c);
        int align = Grid::AlignGeneral;
        if (caption.startsWith(QLatin1Char('<'))) align = Grid::AlignLeft;
        if (caption.startsWith(QLatin1Char('>'))) align = Grid::AlignRight;
        if (align != Grid::AlignGeneral) caption.remove(0, 1);
        m_resultGrid->setTextMatrix(0, c, caption.trimmed());
        m_resultGrid->setColAlignment(c, align);
        m_resultGrid->setColWidth(c, (fm.horizontalAdvance(caption) + 16) * Grid::kTwipsPerPixel);
    }
}

void CustomerReportScreen::showRows(const QList<QStringList>& rows, bool lastIsTotals)
{
    static const QColor evenRow(239, 239, 239);
    // Redrawing is off while the cells are filled and has to be switched on again at the end, or
    // the new rows would not be painted.
    m_resultGrid->setRedraw(false);
    m_resultGrid->setRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const int row = r + 1;
        for (int c = 0; c < rows.at(r).size() && c < m_resultGrid->Cols(); ++c) m_resultGrid->setTextMatrix(row, c, rows.at(r).at(c));
        // Row numbers count the heading as 0. With four data rows and a totals row last, grid row
        // 2 is shaded and row 4 stays plain; without totals both are shaded.
        if (row % 2 == 0 && !(lastIsTotals && r == rows.size() - 1))
            for (int c = 1; c < m_resultGrid->Cols(); ++c) m_resultGrid->setCellBackColor(row, c, evenRow);
    }
    m_resultGrid->setRedraw(true);
}

void CustomerReportScreen::exportClicked()
{
    // The date tag is the day of the export, not a date from the conditions: on 5 March 2024 it
    // reads 统计日期:2024年03月05日.
    report::exportGrid(m_resultGrid, m_exportTitle, m_exportTitle,
                       QStringLiteral("统计日期:") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
}
