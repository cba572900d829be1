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
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(Picture1);
    bar->setContentsMargins(6, 4, 8, 4);
    bar->addStretch(1);
    cmdTJ = namedButton(Picture1, QStringLiteral("统计"), QStringLiteral("cmdTJ"));
    cmdExcel = namedButton(Picture1, QStringLiteral("输出"), QStringLiteral("cmdExcel"));
    cmdExit = namedButton(Picture1, QStringLiteral("退出"), QStringLiteral("cmdExit"));
    bar->addWidget(cmdTJ);
    bar->addWidget(cmdExcel);
    bar->addWidget(cmdExit);
    root->addWidget(Picture1);
    GridKH = makeGrid(QStringLiteral("GridKH"), {});
    root->addWidget(GridKH, 1);
    QStatusBar* statusBar = newStatusBar(this);
    const Session& user = Session::current();
    if (status == StatusPanels::DepartmentAndPost) {
        addStatusPanels(statusBar, {QString(), QLatin1Char(' ') + user.CurrentDeptName,
                              QLatin1Char(' ') + user.CurrentPostName + QLatin1Char(' ') + user.CurrentUserName},
                        0);
    } else {
        QStringList texts = operatorPanelTexts(user);
        texts << QString() << QString() << QString();
        const QList<QLabel*> panels = addStatusPanels(statusBar, texts, 6);
        runStatusClock(panels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
        runStatusClock(panels.at(8), QStringLiteral("HH:mm:ss"), 1000);
    }
    root->addWidget(statusBar);

    showPic = makePanel(QStringLiteral("showPic"), QStringLiteral("统计条件"), QStringLiteral("showPic_close"), {Picture1});
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* l1 = new QLabel(QStringLiteral("区域"), showPic->body());
    l1->setObjectName(QStringLiteral("Label1"));
    TreeView1 = new TickTree(showPic->body(), QStringLiteral("TreeView1"));
    TreeView1->setMinimumSize(220, 220);
    left->addWidget(l1);
    left->addWidget(TreeView1, 1);
    auto* right = new QVBoxLayout;
    m_conditions = new QVBoxLayout;
    right->addLayout(m_conditions);
    right->addStretch(1);
    auto* okRow = new QHBoxLayout;
    Command5 = namedButton(showPic->body(), QStringLiteral("确定"), QStringLiteral("Command5"));
    cmdsubExit = namedButton(showPic->body(), QStringLiteral("取消"), QStringLiteral("cmdsubExit"));
    okRow->addWidget(Command5);
    okRow->addWidget(cmdsubExit);
    right->addLayout(okRow);
    columns->addLayout(left, 1);
    columns->addLayout(right);
    showPic->bodyLayout()->addLayout(columns);

    // With the review right every office of kind 3, closed ones too; otherwise the department's.
    guarded([this] {
        const QList<reference::OfficeChoice> offices = AppContext::current().HasSpecialReview
                                                           ? reports::reviewRightOffices(Db::shared())
                                                           : reference::userOffices(Db::shared(), Session::current());
        const QIcon picture = TreeView1->style()->standardIcon(QStyle::SP_DirIcon);
        for (const reference::OfficeChoice& o : offices) TreeView1->addNode(nullptr, QStringLiteral("X") + o.code, o.name)->setIcon(0, picture);
    });

    connect(cmdTJ, &QPushButton::clicked, this, [this] { showPic->openCentred(); });
    connect(cmdsubExit, &QPushButton::clicked, this, [this] { showPic->close(); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(this); });
    resize(900, 560);
    centreWhenFirstShown(this);
}

QStringList CustomerReportScreen::tickedOffices() const
{
    const QStringList offices = TreeView1->tickedKeys(QStringLiteral("X"));
    if (const QString refusal = reports::customerClassRefusal(offices); !refusal.isEmpty()) Messages::info(refusal, QStringLiteral("提示"));
    return offices;
}

void CustomerReportScreen::setHeaderFormat(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    GridKH->setMergeCells(false);
    GridKH->setRows(1);
    GridKH->setCols(int(parts.size()));
    GridKH->setFixedRows(1);
    GridKH->setFixedCols(1);
    const QFontMetrics fm(GridKH->font());
    for (int c = 0; c < parts.size(); ++c) {
        QString caption = parts.at(c);
        int align = Grid::AlignGeneral;
        if (caption.startsWith(QLatin1Char('<'))) align = Grid::AlignLeft;
        if (caption.startsWith(QLatin1Char('>'))) align = Grid::AlignRight;
        if (align != Grid::AlignGeneral) caption.remove(0, 1);
        GridKH->setTextMatrix(0, c, caption.trimmed());
        GridKH->setColAlignment(c, align);
        GridKH->setColWidth(c, (fm.horizontalAdvance(caption) + 16) * Grid::kTwipsPerPixel);
    }
}

void CustomerReportScreen::showRows(const QList<QStringList>& rows, bool lastIsTotals)
{
    static const QColor evenRow(239, 239, 239);
    GridKH->setRedraw(false);
    GridKH->setRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const int row = r + 1;
        for (int c = 0; c < rows.at(r).size() && c < GridKH->Cols(); ++c) GridKH->setTextMatrix(row, c, rows.at(r).at(c));
        if (row % 2 == 0 && !(lastIsTotals && r == rows.size() - 1))
            for (int c = 1; c < GridKH->Cols(); ++c) GridKH->setCellBackColor(row, c, evenRow);
    }
    GridKH->setRedraw(true);
}

void CustomerReportScreen::exportClicked()
{
    report::exportGrid(GridKH, m_exportTitle, m_exportTitle,
                       QStringLiteral("统计日期:") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
}
