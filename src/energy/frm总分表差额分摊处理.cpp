#include "energy/frm总分表差额分摊处理.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm总分表差额分摊处理_columns.h"
#include "energy/meterkinds.h"
#include "energy/meterrules.h"
#include "energy/screenkit.h"

namespace energy {

QStringList mastergrid::cellsOf(const ApportionMaster& m, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    c[Meter] = m.attribute.isEmpty() ? m.meter : m.meter + S(" ") + m.attribute;
    c[Consumption] = m.consumption;
    c[Amount] = m.amount;
    c[Bill] = m.bill;
    c[Posted] = m.posted ? S("√") : QString();
    c[ReadingId] = QString::number(m.readingId);
    return c;
}

QStringList sharegrid::cellsOf(const ShareLine& l, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    c[Meter] = l.meter;
    c[Unit] = l.unit;
    c[Customer] = l.customer;
    c[OwnConsumption] = l.ownConsumption;
    c[OwnUse] = l.ownUse;
    c[Subsidy] = l.subsidy;
    c[Quantity] = l.quantity;
    c[Price] = l.price;
    c[Share] = l.share;
    c[Posted] = l.posted ? S("√") : QString();
    c[Contract] = l.contract;
    if (l.shareId > 0) c[ShareId] = QString::number(l.shareId);
    return c;
}

} // namespace energy

namespace {

using namespace energy;

const char* const kApportionMasterHeadings[] = {"序", "上级表编号", "使用数量", "分摊金额", "帐单金额", "", ""};
const int kApportionMasterAlign[] = {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignLeft,
                                     Grid::AlignLeft};
const char* const kApportionShareHeadings[] = {"序", "下级表编号", "单元", "客户信息", "自用耗量", "自用金额", "固定补额",
                                               "分摊数量", "单价", "分摊金额", "分摊应收生成", "", ""};

QLineEdit* summaryBox(QWidget* parent, const QString& name)
{
    QLineEdit* e = namedLineEdit(parent, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

frm总分表差额分摊处理::frm总分表差额分摊处理(QWidget* parent) : QWidget(parent), m_draw(clockSeededDraw())
{
    setObjectName(S("frm总分表差额分摊处理"));
    setWindowTitle(S("上级表差额分摊处理"));
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* top = new QHBoxLayout;
    Combo1 = addOfficeChoice(this, top, S("区域"), S("Combo1"), 150);
    Combo2 = addNamedChoice(this, top, S("表具种类"), S("Combo2"), 90);
    top->addWidget(new QLabel(S("年月"), this));
    Command7[0] = namedButton(this, S("◄"), S("Command7_0"));
    Text1 = namedLineEdit(this, S("Text1"));
    Text1->setMaxLength(6);
    Text1->setFixedWidth(70);
    Text1->setToolTip(S("格式[YYYYMM]"));
    Command7[1] = namedButton(this, S("►"), S("Command7_1"));
    for (QPushButton* b : Command7) b->setFixedWidth(30);
    top->addWidget(Command7[0]);
    top->addWidget(Text1);
    top->addWidget(Command7[1]);
    Check1 = new QCheckBox(S("按下级表平均分摊"), this);
    Check1->setObjectName(S("Check1"));
    top->addWidget(Check1);
    auto* precisionBox = new QGroupBox(S("金额精度"), this);
    auto* precisionRow = new QHBoxLayout(precisionBox);
    precisionRow->setContentsMargins(6, 0, 6, 0);
    const QStringList captions{S("元"), S("角"), S("分")};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(captions.at(i), precisionBox);
        Option1[i]->setObjectName(S("Option1_%1").arg(i));
        precisionRow->addWidget(Option1[i]);
    }
    Option1[1]->setChecked(true);
    top->addWidget(precisionBox);
    top->addStretch(1);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    auto* left = new QVBoxLayout;
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    QList<GridColumn> masterColumns;
    for (int c = 0; c < mastergrid::Count; ++c)
        masterColumns << GridColumn{S(kApportionMasterHeadings[c]), c >= mastergrid::Posted ? 0 : -1, kApportionMasterAlign[c]};
    declareColumns(MSFlexGrid1, masterColumns);
    MSFlexGrid1->setFixedCols(1);
    left->addWidget(MSFlexGrid1, 1);

    Frame1 = new QGroupBox(S("差额分摊测算"), this);
    Frame1->setObjectName(S("Frame1"));
    auto* frame = new QGridLayout(Frame1);
    frame->setVerticalSpacing(3);
    Text3 = summaryBox(Frame1, S("Text3"));
    Text4 = summaryBox(Frame1, S("Text4"));
    for (int i = 0; i < 4; ++i) Text2[i] = summaryBox(Frame1, S("Text2_%1").arg(i));
    const std::pair<const char*, QLineEdit*> boxes[] = {{"分摊金额", Text3}, {"固定补额", Text4},     {"自用金额", Text2[0]},
                                                       {"差    额", Text2[1]}, {"分摊系数", Text2[2]}, {"差额分摊合计", Text2[3]}};
    int row = 0;
    for (const auto& [label, box] : boxes) {
        frame->addWidget(new QLabel(S(label), Frame1), row / 2, (row % 2) * 2);
        frame->addWidget(box, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    auto* note = new QLabel(S("说明：差额=分摊金额-固定补额合计-自用金额合计"), Frame1);
    note->setToolTip(S("说明：差额=总表金额-固定补额合计-自用金额合计"));
    frame->addWidget(note, 3, 0, 1, 4);
    frame->addWidget(new QLabel(S("分摊系数=差额/自用金额合计"), Frame1), 4, 0, 1, 4);
    frame->addWidget(new QLabel(S("或=差额/(自用金额合计+固定补额合计)"), Frame1), 5, 0, 1, 4);
    Option3 = new QRadioButton(S("按自用金额分摊"), Frame1);
    Option3->setObjectName(S("Option3"));
    Option2 = new QRadioButton(S("按自用金额加固定补额分摊"), Frame1);
    Option2->setObjectName(S("Option2"));
    Option3->setChecked(true);
    frame->addWidget(Option3, 6, 0, 1, 4);
    frame->addWidget(Option2, 7, 0, 1, 4);
    left->addWidget(Frame1);
    auto* leftPane = new QWidget(this);
    leftPane->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftPane->setFixedWidth(310);
    body->addWidget(leftPane);

    auto* right = new QVBoxLayout;
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    QList<GridColumn> shareColumns;
    for (int c = 0; c < sharegrid::Count; ++c) {
        const bool rightAligned = c == sharegrid::No || (c >= sharegrid::OwnConsumption && c <= sharegrid::Posted);
        shareColumns << GridColumn{S(kApportionShareHeadings[c]), c >= sharegrid::Contract ? 0 : -1, rightAligned ? Grid::AlignRight : Grid::AlignLeft};
    }
    declareColumns(MSFlexGrid2, shareColumns);
    // Headings with a narrow margin: both lists show every column, the posted mark's
    // included, side by side in the window a 1024x768 screen gives.
    const QFontMetrics headingMetrics(MSFlexGrid2->font());
    for (int c = 0; c < sharegrid::Contract; ++c)
        MSFlexGrid2->setColWidth(c, (headingMetrics.horizontalAdvance(S(kApportionShareHeadings[c])) + 8) * Grid::kTwipsPerPixel);
    for (int c = 0; c < mastergrid::Posted; ++c)
        MSFlexGrid1->setColWidth(c, (headingMetrics.horizontalAdvance(S(kApportionMasterHeadings[c])) + 8) * Grid::kTwipsPerPixel);
    // The sub-meter number stays in view while a narrow window scrolls to the shares.
    MSFlexGrid2->setFixedCols(2);
    for (Grid* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, Grid::AlignCenter);
    }
    right->addWidget(MSFlexGrid2, 1);
    auto* commands = new QHBoxLayout;
    Command1 = namedButton(this, S("分摊"), S("Command1"));
    Command2 = namedButton(this, S("保存"), S("Command2"));
    Command3 = namedButton(this, S("分摊恢复"), S("Command3"));
    Command4 = namedButton(this, S("生成应收帐"), S("Command4"));
    Command5 = namedButton(this, S("输出至EXCEL"), S("Command5"));
    Command6 = namedButton(this, S("退出"), S("Command6"));
    commands->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6}) commands->addWidget(b);
    right->addLayout(commands);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    StatusBar1 = newStatusBar(this);
    addStatusPanels(StatusBar1, operatorPanelTexts(Session::current()));
    outer->addWidget(StatusBar1);
    resize(1000, 600);

    connect(Combo1, &QComboBox::activated, this, [this](int) { 总表列表(); });
    connect(Combo2, &QComboBox::activated, this, [this](int) { 总表列表(); });
    connect(Command7[0], &QPushButton::clicked, this, [this] { Command7_Click(0); });
    connect(Command7[1], &QPushButton::clicked, this, [this] { Command7_Click(1); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { closeScreen(this); });

    runGuarded(
        [&] {
            Db& db = Db::shared();
            addUserOffices(Combo1, db);
            addMeterKinds(Combo2, db);
        },
        reportFailure);
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    Text1->setText(monthKeyOf(QDate::currentDate()));
    setCommands(false, false, false, false);
}

energy::Precision frm总分表差额分摊处理::precision() const
{
    if (Option1[0]->isChecked()) return Precision::Yuan;
    if (Option1[2]->isChecked()) return Precision::Fen;
    return Precision::Jiao;
}

energy::ApportionMode frm总分表差额分摊处理::mode() const
{
    if (Check1->isChecked()) return ApportionMode::Average;
    return Option2->isChecked() ? ApportionMode::OwnUseAndSubsidy : ApportionMode::OwnUse;
}

void frm总分表差额分摊处理::setCommands(bool compute, bool save, bool undo, bool post)
{
    Command1->setEnabled(compute);
    Command2->setEnabled(save);
    Command3->setEnabled(undo);
    Command4->setEnabled(post);
}

void frm总分表差额分摊处理::clearSummary()
{
    for (QLineEdit* e : Text2) e->clear();
    Text3->clear();
    Text4->clear();
    MSFlexGrid2->clearBody();
    MSFlexGrid2->setRows(1);
    m_master.clear();
    m_masterReading = 0;
    m_masterRow = 0;
}

void frm总分表差额分摊处理::总表列表()
{
    clearSummary();
    setCommands(false, false, false, false);
    if (Combo1->code().isEmpty() || Combo2->currentIndex() < 0) return;
    const ApportionScope scope{Combo1->code(), Combo2->currentText(), Text1->text().trimmed()};
    QList<ApportionMaster> rows;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { rows = apportionMasters(Db::shared(), scope); }, reportFailure);
    QApplication::restoreOverrideCursor();
    MSFlexGrid1->clearBody();
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = mastergrid::cellsOf(rows.at(r), r + 1);
        for (int c = 0; c < mastergrid::Count; ++c) MSFlexGrid1->setTextMatrix(r + 1, c, cells.at(c));
        widenToRow(MSFlexGrid1, r + 1, 0, mastergrid::Bill, 90);
    }
    m_masters = std::move(rows);
    m_shares.clear();
    m_listScope = ok ? scope : ApportionScope{};
}

bool frm总分表差额分摊处理::masterChosen() const
{
    return !m_master.isEmpty() && m_masterRow > 0 && m_masterRow < MSFlexGrid1->Rows() && m_masterRow <= m_masters.size();
}

void frm总分表差额分摊处理::fillShareGrid(const QList<ShareLine>& lines)
{
    m_shares = lines;
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->clearBody();
    MSFlexGrid2->setRows(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = sharegrid::cellsOf(lines.at(r), r + 1);
        for (int c = 0; c < sharegrid::Count; ++c) MSFlexGrid2->setTextMatrix(r + 1, c, cells.at(c));
        widenToRow(MSFlexGrid2, r + 1, 0, sharegrid::Posted, 90);
        if ((r + 1) % 2 == 0)
            for (int c = 1; c < sharegrid::Count; ++c) MSFlexGrid2->setCellBackColor(r + 1, c, QColor(224, 224, 224));
    }
    MSFlexGrid2->setRedraw(true);
}

QList<ShareLine> frm总分表差额分摊处理::shareLines() const
{
    return m_shares.mid(0, std::max(0, MSFlexGrid2->Rows() - 1));
}

void frm总分表差额分摊处理::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return;
    // The master row belongs to the list: its office, kind and month are the list's.
    if (!isMonthText(m_listScope.month)) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const int row = MSFlexGrid1->Row();
    if (row > m_masters.size()) return;
    for (int i = 0; i < 3; ++i) Text2[i]->clear();
    const ApportionMaster& chosen = m_masters.at(row - 1);
    const QString master = chosen.meter;
    ShareList list;
    if (!runGuarded([&] { list = apportionShares(Db::shared(), m_listScope, master); }, reportFailure)) return;
    m_master = master;
    m_masterRow = row;
    m_masterReading = chosen.readingId;
    const bool posted = chosen.posted;
    if (list.saved)
        setCommands(false, false, !posted, !posted);
    else
        setCommands(true, false, false, false);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
    fillShareGrid(list.lines);
    const Decimal masterAmount = leadingNumber(chosen.amount);
    const Apportionment sums = apportionSums(masterAmount, apportionLinesOf(list.lines));
    Decimal shareSum;
    for (const ShareLine& l : list.lines) shareSum += leadingNumber(l.share);
    Text2[0]->setText(sums.ownUseSum.toString(2));
    Text2[1]->setText(sums.difference.toString(2));
    Text2[3]->setText(shareSum.toString(2));
    Text4->setText(sums.subsidySum.toString(2));
    Text3->setText(chosen.amount);
}

void frm总分表差额分摊处理::Command1_Click()
{
    if (!masterChosen()) return;
    const QList<ShareLine> lines = shareLines();
    const Decimal masterAmount = leadingNumber(Text3->text());
    const Apportionment a = apportion(masterAmount, apportionLinesOf(lines), mode(), precision(), m_draw);
    if (!a.ok()) {
        Messages::info(MSFlexGrid1->TextMatrix(m_masterRow, mastergrid::Meter) + a.refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    Text2[2]->setText(a.coefficientText());
    Text2[2]->setCursorPosition(0);
    Text2[2]->setToolTip(Text2[2]->text());
    for (int r = 0; r < lines.size(); ++r) {
        m_shares[r].share = a.shareText(r, precision());
        MSFlexGrid2->setTextMatrix(r + 1, sharegrid::Share, m_shares.at(r).share);
    }
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) widenToRow(MSFlexGrid2, r, 0, sharegrid::Posted, 90);
    Text2[3]->setText(a.total.toString(2));
    Command2->setEnabled(true);
}

void frm总分表差额分摊处理::Command2_Click()
{
    if (!masterChosen()) return;
    if (!Messages::askYesNo(S("您确定要保存分摊数据吗？"))) return;
    const QList<ShareLine> lines = shareLines();
    QHash<int, qint64> ids;
    if (!runGuarded([&] { ids = saveShares(Db::shared(), m_listScope, m_master, m_masterReading, lines, Session::current().CurrentUserName); },
                    reportFailure))
        return;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        MSFlexGrid2->setTextMatrix(it.key() + 1, sharegrid::ShareId, QString::number(it.value()));
        m_shares[it.key()].shareId = it.value();
    }
    Messages::tell(S("分摊数据已保存!"));
    setCommands(false, false, true, true);
}

void frm总分表差额分摊处理::Command3_Click()
{
    if (!masterChosen()) return;
    if (!Messages::askYesNo(S("如果应帐款已经生成，则必须先恢复应收帐款。是否要恢复分摊？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!runGuarded([&] { undoShares(Db::shared(), m_listScope, m_master, m_masterReading); }, reportFailure)) return;
    MSFlexGrid1->setRow(m_masterRow);
    MSFlexGrid1_Click();
}

void frm总分表差额分摊处理::Command4_Click()
{
    if (!masterChosen()) return;
    QString closed;
    if (!runGuarded([&] { closed = postingClosedRefusal(Db::shared(), m_listScope); }, reportFailure)) return;
    if (!closed.isEmpty()) {
        Messages::info(closed, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(S("请确认金额精度为[") + precisionCaption(precision()) + S("]\n是否要继续？"), Messages::appTitle(), MsgIcon::None))
        return;
    const QList<ShareLine> lines = shareLines();
    PostingResult result;
    const bool ran = runGuarded(
        [&] { result = postShares(Db::shared(), m_listScope, m_master, m_masterReading, lines, precision(), Session::current().CurrentUserName); },
        reportFailure);
    for (int i : result.posted) {
        MSFlexGrid2->setTextMatrix(i + 1, sharegrid::Posted, S("√"));
        m_shares[i].posted = true;
    }
    if (!ran) return;
    if (!result.ok) {
        Messages::info(result.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!result.stop.isEmpty()) {
        Messages::info(result.stop, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (result.masterPosted) {
        MSFlexGrid1->setTextMatrix(m_masterRow, mastergrid::Posted, S("√"));
        m_masters[m_masterRow - 1].posted = true;
        setCommands(false, false, false, false);
        Messages::tell(S("本次应收账生成完毕！"));
    } else {
        Messages::tell(S("本次应收账生成完毕！以下下级表没有对应项目的表具设置，未生成：") + result.skipped.join(S("、")));
    }
}

void frm总分表差额分摊处理::Command5_Click()
{
    frmToExcel* w = frmToExcel::shared();
    w->Tag = S(" 统计年月:") + Text1->text();
    w->Config(MSFlexGrid2, S("上级表差额分摊处理"), Combo1->currentText() + S(" 总分表差额分摊及分表明细费用"));
    showChildWindow(w);
}

void frm总分表差额分摊处理::Command7_Click(int index)
{
    const std::optional<QString> month = stepMonth(Text1->text(), index == 0 ? -1 : 1);
    if (!month) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    Text1->setText(*month);
    总表列表();
}
