#include "reports/frm租金收缴情况.h"

#include <QCheckBox>
#include <QComboBox>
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

frm租金收缴情况::frm租金收缴情况(QWidget* parent) : ReportScreen(QStringLiteral("frm租金收缴情况"), QStringLiteral("应收帐销帐情况"), parent)
{
    useUserStrip();
    titleLabel()->setText(QStringLiteral("应收帐款销帐情况表"));
    titleLabel()->setObjectName(QStringLiteral("Label2"));
    resultGrid()->setObjectName(QStringLiteral("Grid1"));

    TreeView2 = addTickTree(QStringLiteral("TreeView2"), QStringLiteral("区域"));
    Check2 = tickAllBox(TreeView2);
    Check2->setObjectName(QStringLiteral("Check2"));
    TreeView1 = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    Check3 = tickAllBox(TreeView1);
    Check3->setObjectName(QStringLiteral("Check3"));
    auto* fields = new QWidget(conditionPanel());
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(2, 2, 2, 2);
    Combo3 = new QComboBox(fields);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    for (const reports::WriteOffPeriod& p : reports::writeOffPeriods()) Combo3->addItem(p.name);
    Text1 = namedLineEdit(fields, QStringLiteral("Text1"));
    txtsMon = namedLineEdit(fields, QStringLiteral("txtsMon"));
    txteMon = namedLineEdit(fields, QStringLiteral("txteMon"));
    for (QLineEdit* e : {Text1, txtsMon, txteMon}) e->setMaxLength(6);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(txtsMon, 1);
    monthRow->addWidget(new QLabel(QStringLiteral("至"), fields));
    monthRow->addWidget(txteMon, 1);
    form->addRow(QStringLiteral("条 件"), Combo3);
    form->addRow(QStringLiteral("年 份"), Text1);
    form->addRow(QStringLiteral("月 份"), monthRow);
    addCondition(fields);
    Command5 = addButton(QStringLiteral("Command5"), QStringLiteral("统计"));
    Command4 = addButton(QStringLiteral("Command4"), QStringLiteral("退出"));
    Picture2 = reports::floatConditions(this, QStringLiteral("Picture2"), QStringLiteral("统计条件"), QSize(440, 600));

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 2, 0, 2);
    stripRow->addStretch(1);
    cmdTJ = namedButton(strip, QStringLiteral("统计"), QStringLiteral("cmdTJ"));
    cmdExcel = namedButton(strip, QStringLiteral("输出"), QStringLiteral("cmdExcel"));
    cmdExit = namedButton(strip, QStringLiteral("退出"), QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdTJ, cmdExcel, cmdExit}) stripRow->addWidget(b);
    stripRow->addStretch(1);
    addBelowGrid(strip);

    // The design's heading row until the first run.
    setColumns({{QStringLiteral("序"), 500}, {QStringLiteral("合同编号/座落"), 3000}, {QStringLiteral("客户名称"), 1500}, {QString(), 0}});
    Text1->setText(QString::number(QDate::currentDate().year()));
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || i >= reports::writeOffPeriods().size()) return;
        txtsMon->setText(reports::writeOffPeriods().at(i).fromMonth);
        txteMon->setText(reports::writeOffPeriods().at(i).toMonth);
    });
    Combo3->setCurrentIndex(-1);
    Combo3->setCurrentIndex(0);
    load();

    connect(cmdTJ, &QPushButton::clicked, this, [this] { Picture2->openCentred(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Picture2->close(); });
    connect(Command5, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(runner(), &ReportRunner::finished, this, [this](const report::Rows&, qint64 ms) {
        messagePanel()->setText(QStringLiteral("统计完成!耗时%1秒").arg(double(ms) / 1000.0));
    });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        if (!shown) {
            messagePanel()->clear();
            return;
        }
        Grid* g = resultGrid();
        g->setFixedCols(qMin(3, g->Cols()));
        // Each column fitted to its widest text, the heading included.
        AutoFitGridColumns2(*g, *this);
        reports::showFromStart(g);
    });
}

void frm租金收缴情况::load()
{
    runGuarded(
        [this] {
            Db& db = Db::shared();
            const Session& user = Session::current();
            reports::fillRegionTree(TreeView2, reports::regionOffices(db, user.CurrentDeptNo, user.CurrentUserNo));
            feeitems::fillTree(TreeView1, db, feeitems::TreeLeaves::All);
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
    for (const QString& key : TreeView2->tickedKeys(QStringLiteral("L"))) c.buildings << key.toLongLong();
    c.items = TreeView1->tickedKeys(QStringLiteral("X"));
    c.year = Text1->text();
    c.fromMonth = txtsMon->text();
    c.toMonth = txteMon->text();
    return c;
}

bool frm租金收缴情况::runClicked()
{
    const reports::WriteOffConditions c = conditions();
    if (const reports::ReportRefusal refusal = reports::writeOffRefusal(c); !refusal.isEmpty()) {
        Messages::info(refusal.text, refusal.title);
        return false;
    }
    if (!runReport(QString(), reports::writeOffColumns(reports::writeOffMonths(c)),
                   [c](Db& db, report::RunControl& run) { return reports::writeOffRows(db, c, run); }))
        return false;
    Picture2->close();
    messagePanel()->setText(QStringLiteral("正在统计，稍等......"));
    return true;
}

void frm租金收缴情况::exportClicked()
{
    if (resultGrid()->Rows() <= resultGrid()->FixedRows()) return;
    report::exportGridOwnList(resultGrid(), QStringLiteral("年收缴情况统计表"), QStringLiteral("年收缴情况统计表"),
                              reports::writeOffTag(Text1->text(), Combo3->currentText()), report::Showing::Modal);
}
