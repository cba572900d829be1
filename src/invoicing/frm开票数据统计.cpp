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

namespace {

QString longDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy年MM月dd日"));
}

} // namespace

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
    Label6 = new QLabel(QStringLiteral("隐\n藏"), strip);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setAlignment(Qt::AlignCenter);
    Label6->installEventFilter(this);
    stripLayout->addWidget(Label6);
    stripLayout->addStretch(1);
    body->addWidget(strip);

    // Conditions.
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedWidth(3345 / Grid::kTwipsPerPixel);
    auto* conditions = new QVBoxLayout(Picture2);
    conditions->setContentsMargins(4, 2, 4, 2);
    auto* frame1 = new QGroupBox(QStringLiteral("选择管理处"), Picture2);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    Combo1 = namedComboBox(frame1, QStringLiteral("Combo1"));
    f1->addWidget(Combo1);
    auto* itemsRow = new QHBoxLayout;
    itemsRow->addWidget(new QLabel(QStringLiteral("收费项目"), frame1));
    itemsRow->addStretch(1);
    Check2 = new QCheckBox(QStringLiteral("全选"), frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    itemsRow->addWidget(Check2);
    f1->addLayout(itemsRow);
    TreeView1 = new TickTree(frame1, QStringLiteral("TreeView1"));
    f1->addWidget(TreeView1, 3);
    auto* typesRow = new QHBoxLayout;
    typesRow->addWidget(new QLabel(QStringLiteral("票据类型"), frame1));
    typesRow->addStretch(1);
    Check1 = new QCheckBox(QStringLiteral("全选"), frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    typesRow->addWidget(Check1);
    f1->addLayout(typesRow);
    TreeView2 = new TickTree(frame1, QStringLiteral("TreeView2"));
    TreeView2->setRootIsDecorated(false);
    f1->addWidget(TreeView2, 2);

    Picture1 = new QFrame(frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* p1 = new QGridLayout(Picture1);
    p1->setContentsMargins(0, 4, 0, 0);
    p1->addWidget(new QLabel(QStringLiteral("开票日期"), Picture1), 0, 0, 1, 4);
    DTPicker1 = new DateBox(Picture1, QStringLiteral("DTPicker1"));
    DTPicker2 = new DateBox(Picture1, QStringLiteral("DTPicker2"));
    for (DateBox* d : {DTPicker1, DTPicker2}) {
        d->setAlwaysDated(true);
        d->setDate(QDate::currentDate());
    }
    // The two days one above the other: side by side they do not fit the panel's
    // width whole.
    auto* from = new QHBoxLayout;
    from->addWidget(DTPicker1, 1);
    from->addWidget(new QLabel(QStringLiteral("至"), Picture1));
    p1->addLayout(from, 1, 0, 1, 4);
    p1->addWidget(DTPicker2, 2, 0, 1, 4);
    auto* method = new QHBoxLayout;
    method->addWidget(new QLabel(QStringLiteral("收款方式"), Picture1));
    Combo2 = namedComboBox(Picture1, QStringLiteral("Combo2"));
    method->addWidget(Combo2, 1);
    p1->addLayout(method, 3, 0, 1, 4);
    Check3 = new QCheckBox(QStringLiteral("仅显示未收款票据"), Picture1);
    Check3->setObjectName(QStringLiteral("Check3"));
    p1->addWidget(Check3, 4, 0, 1, 4);
    const struct {
        int index;
        const char* caption;
    } buttons[] = {{0, "统计"}, {3, "筛选"}, {1, "输出"}, {2, "退出"}};
    for (int i = 0; i < 4; ++i) {
        const int n = buttons[i].index;
        Command1[n] = namedButton(Picture1, QString::fromUtf8(buttons[i].caption), QStringLiteral("Command1_%1").arg(n));
        p1->addWidget(Command1[n], 5, i);
    }
    f1->addWidget(Picture1);

    Picture3 = new QFrame(frame1);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::StyledPanel);
    auto* p3 = new QGridLayout(Picture3);
    p3->addWidget(new QLabel(QStringLiteral("输入付款人"), Picture3), 0, 0, 1, 3);
    Text1 = namedLineEdit(Picture3, QStringLiteral("Text1"));
    p3->addWidget(Text1, 1, 0, 1, 3);
    Command2 = namedButton(Picture3, QStringLiteral("确定"), QStringLiteral("Command2"));
    Command3 = namedButton(Picture3, QStringLiteral("输出"), QStringLiteral("Command3"));
    Command4 = namedButton(Picture3, QStringLiteral("关闭"), QStringLiteral("Command4"));
    p3->addWidget(Command2, 2, 0);
    p3->addWidget(Command3, 2, 1);
    p3->addWidget(Command4, 2, 2);
    Picture3->hide();
    f1->addWidget(Picture3);
    conditions->addWidget(frame1);
    body->addWidget(Picture2);

    // The result.
    auto* right = new QVBoxLayout;
    Label5 = new QLabel(QStringLiteral("开票数据明细表"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont title = Label5->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label5->setFont(title);
    Label5->setAlignment(Qt::AlignCenter);
    right->addWidget(Label5);
    auto* frame2 = new QGroupBox(QStringLiteral("开票数据清单"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(frame2);
    MSFlexGrid1 = new Grid(frame2);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid2 = new Grid(frame2);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareStatsGrid(MSFlexGrid1);
    declareStatsGrid(MSFlexGrid2);
    f2->addWidget(MSFlexGrid1, 0, 0);
    f2->addWidget(MSFlexGrid2, 0, 0);
    MSFlexGrid2->hide();
    right->addWidget(frame2, 1);
    body->addLayout(right, 1);

    QStatusBar* bar = newStatusBar(this);
    const Session& s = Session::current();
    QList<QLabel*> panels = addStatusPanels(bar,
                                            {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                             QStringLiteral("岗位"), s.CurrentPostName, QString(), QString(), QString()},
                                            6);
    panels[7]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(panels[8], QStringLiteral("HH:mm:ss"));
    root->addWidget(bar);
    resize(1100, 700);

    connect(Command1[0], &QPushButton::clicked, this, [this] { 统计开票明细(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { exportResult(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { openFilter(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Check1, &QCheckBox::clicked, TreeView2, &TickTree::tickAll);
    connect(Check2, &QCheckBox::clicked, TreeView1, &TickTree::tickAll);

    m_runner = new ReportRunner(this);
    connect(m_runner, &ReportRunner::finished, this, [this] {
        if (!m_lines) return;
        m_shownLines = *m_lines;
        showStatsLines(MSFlexGrid1, m_shownLines);
    });
    connect(m_runner, &ReportRunner::failed, this, [](const QString& message) { Messages::error(message); });
}

void frm开票数据统计::loadLists()
{
    runGuarded(
        [&] {
            Db& db = Db::shared();
            for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            {
                Combo1->addItem(o.text(), o.code);
                m_officeNames << o.name;
            }
            Combo1->setCurrentIndex(-1);
            const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
            const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
            feeitems::fillTree(TreeView1, db, feeitems::TreeLeaves::All, {.icons = true, .expanded = true});
            Combo2->addItem(QStringLiteral("选择全部"));
            for (const collection::PaymentMethod& m : collection::paymentMethods(db)) Combo2->addItem(m.name);
            Combo2->setCurrentIndex(0);
            for (const StatsReceiptType& t : statsReceiptTypes(db))
                TreeView2->addNode(nullptr, t.code + QLatin1Char('P'), t.code + QLatin1Char(' ') + t.name)->setIcon(0, t.taxControl ? file : folder);
        },
        [](const DbError& e) { Messages::info(e.nativeCode() + QLatin1Char(' ') + e.text(), Messages::programName()); });
}

StatsConditions frm开票数据统计::conditions() const
{
    StatsConditions c;
    c.office = Combo1->currentData().toString();
    c.start = DTPicker1->date();
    c.end = DTPicker2->date();
    c.feeItems = TreeView1->tickedKeys(QStringLiteral("X"));
    for (const QString& key : TreeView2->tickedKeys()) c.receiptTypes << key.chopped(1);
    if (Combo2->currentIndex() == 0)
        for (int i = 1; i < Combo2->count(); ++i) c.methods << Combo2->itemText(i);
    else
        c.methods << Combo2->currentText();
    c.uncollectedOnly = Check3->isChecked();
    return c;
}

void frm开票数据统计::统计开票明细()
{
    if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
    const StatsConditions c = conditions();
    const QString refusal = statsRefusal(c);
    if (!refusal.isEmpty()) {
        if (c.start > c.end)
            Messages::info(refusal, Messages::programName());
        else
            Messages::info(refusal, QStringLiteral("提示"));
        return;
    }
    // Read off the screen's thread; the list changes when the run ends (finished).
    auto lines = std::make_shared<QList<StatsLine>>();
    if (m_runner->start([c, lines](Db& db, report::RunControl&) {
            *lines = invoiceStatistics(db, c);
            return report::Rows();
        }))
        m_lines = lines;
}

void frm开票数据统计::exportGrid(Grid* grid, const QString& table, const QString& title)
{
    report::exportGrid(grid, table, title,
                       QStringLiteral("日期范围:") + longDate(DTPicker1->date()) + QStringLiteral("至") + longDate(DTPicker2->date()));
}

void frm开票数据统计::exportResult()
{
    if (Combo1->currentIndex() < 0) return;
    const QString office = m_officeNames.value(Combo1->currentIndex());
    exportGrid(MSFlexGrid1, QStringLiteral("开票明细表"), QStringLiteral("(") + office + QStringLiteral(") 开票明细表"));
}

void frm开票数据统计::openFilter()
{
    Picture1->hide();
    Picture3->show();
    Text1->setFocus();
}

void frm开票数据统计::Command2_Click()
{
    const QString payer = Text1->text().trimmed();
    if (payer.isEmpty()) return;
    if (filterByPayer(m_shownLines, MSFlexGrid1, MSFlexGrid2, payer)) {
        MSFlexGrid2->show();
        MSFlexGrid2->raise();
    }
}

void frm开票数据统计::Command3_Click()
{
    const QString payer = Text1->text().trimmed();
    if (payer.isEmpty()) return;
    exportGrid(MSFlexGrid2, payer + QStringLiteral("开票明细表"), QStringLiteral("(") + payer + QStringLiteral(") 开票明细表"));
}

void frm开票数据统计::Command4_Click()
{
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->hide();
    Picture3->hide();
    Picture1->show();
}

void frm开票数据统计::Label6_Click()
{
    const bool hide = Picture2->isVisible();
    Picture2->setVisible(!hide);
    Label6->setText(hide ? QStringLiteral("显\n示") : QStringLiteral("隐\n藏"));
}

bool frm开票数据统计::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label6 && e->type() == QEvent::MouseButtonRelease) {
        Label6_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
