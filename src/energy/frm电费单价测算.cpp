#include "energy/frm电费单价测算.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <array>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/meterrules.h"
#include "energy/readingrules.h"
#include "energy/screenkit.h"

using namespace energy;

frm电费单价测算::frm电费单价测算(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm电费单价测算"));
    setWindowTitle(S("电费单价测算"));
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1 = addOfficeChoice(this, top, S("区域"), S("Combo1"), 160);
    top->addWidget(new QLabel(S("上级表测算年月"), this));
    Text1 = namedLineEdit(this, S("Text1"));
    Text1->setMaxLength(6);
    Text1->setFixedWidth(70);
    top->addWidget(Text1);
    top->addWidget(new QLabel(S("[YYYYMM]"), this));
    Command1 = namedButton(this, S("表具显示"), S("Command1"));
    top->addWidget(Command1);
    top->addStretch(1);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("序 "), -1, Grid::AlignLeft},
                                 {S("表具编号                      "), -1, Grid::AlignLeft},
                                 {S("单价            "), -1, Grid::AlignRight},
                                 {QString(), 0, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 1; c < Count; ++c) MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
    MSFlexGrid1->setMinimumWidth(300);
    body->addWidget(MSFlexGrid1, 1);

    auto* right = new QVBoxLayout;
    Frame1 = new QGroupBox(S("帐单信息"), this);
    Frame1->setObjectName(S("Frame1"));
    auto* g = new QGridLayout(Frame1);
    labShow = new QLabel(Frame1);
    labShow->setObjectName(S("labShow"));
    labShow->setStyleSheet(S("color: #b00000;"));
    g->addWidget(labShow, 0, 0, 1, 7);
    auto box = [&](const QString& name) {
        QLineEdit* e = namedLineEdit(Frame1, name);
        e->setMinimumWidth(90);
        return e;
    };
    const std::pair<const char*, const char*> rows[] = {{"基本电费(契约电费)", "JB"}, {"峰时电费", "FS"}, {"谷时电费", "GS"}, {"平时电费", "PS"}};
    QLineEdit** targets[4][3] = {{&txtJB1, &txtJB2, &txtJB3}, {&txtFS1, &txtFS2, &txtFS3}, {&txtGS1, &txtGS2, &txtGS3}, {&txtPS1, &txtPS2, &txtPS3}};
    const char* const labels[] = {"千瓦时", "单 价", "金 额"};
    for (int r = 0; r < 4; ++r) {
        g->addWidget(new QLabel(S(rows[r].first), Frame1), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            g->addWidget(new QLabel(S(labels[c]), Frame1), r + 1, 1 + c * 2, Qt::AlignRight);
            *targets[r][c] = box(S("txt%1%2").arg(S(rows[r].second)).arg(c + 1));
            g->addWidget(*targets[r][c], r + 1, 2 + c * 2);
        }
    }
    g->addWidget(new QLabel(S("力率调整金额"), Frame1), 5, 0);
    g->addWidget(new QLabel(S("力率金额"), Frame1), 5, 1, Qt::AlignRight);
    txtLV = box(S("txtLV"));
    g->addWidget(txtLV, 5, 2);
    g->addWidget(new QLabel(S("峰谷平金额"), Frame1), 5, 5, Qt::AlignRight);
    Text2 = box(S("Text2"));
    g->addWidget(Text2, 5, 6);
    g->addWidget(new QLabel(S("单价测算"), Frame1), 6, 1, Qt::AlignRight);
    labCS = box(S("labCS"));
    g->addWidget(labCS, 6, 2);
    g->addWidget(new QLabel(S("度/元"), Frame1), 6, 3);
    g->addWidget(new QLabel(S("保留小数位数"), Frame1), 6, 5, Qt::AlignRight);
    txtXS = box(S("txtXS"));
    g->addWidget(txtXS, 6, 6);
    right->addWidget(Frame1);
    auto* commands = new QHBoxLayout;
    comQi = namedButton(this, S("契约电费按建筑面积分摊"), S("comQi"));
    comSum = namedButton(this, S("测算单价"), S("comSum"));
    comOK = namedButton(this, S("保 存"), S("comOK"));
    commands->addStretch(1);
    for (QPushButton* b : {comQi, comSum, comOK}) commands->addWidget(b);
    right->addLayout(commands);
    right->addStretch(1);
    body->addLayout(right);
    outer->addLayout(body, 1);

    StatusBar1 = newStatusBar(this);
    addStatusPanels(StatusBar1, {QDate::currentDate().toString(S("yyyy-MM-dd")), QTime::currentTime().toString(S("HH:mm"))});
    outer->addWidget(StatusBar1);
    resize(960, 480);
    centreWhenFirstShown(this);

    Frame1->setEnabled(false);
    txtJB3->setText(S("0"));
    comOK->setEnabled(false);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Command1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(comQi, &QPushButton::clicked, this, [this] { comQi_Click(); });
    connect(comSum, &QPushButton::clicked, this, [this] { comSum_Click(); });
    connect(comOK, &QPushButton::clicked, this, [this] { comOK_Click(); });
    const std::array<std::array<QLineEdit*, 3>, 4> lines{{{txtJB1, txtJB2, txtJB3}, {txtFS1, txtFS2, txtFS3}, {txtGS1, txtGS2, txtGS3}, {txtPS1, txtPS2, txtPS3}}};
    for (const auto& l : lines)
        for (int i = 0; i < 2; ++i)
            connect(l[i], &QLineEdit::textChanged, this, [this, l, i] { amountRule(l[0], l[1], l[2], l[i]); });
    for (QLineEdit* amount : {txtFS3, txtGS3, txtPS3})
        connect(amount, &QLineEdit::textChanged, this, [this, amount] {
            if (!amount->text().isEmpty()) Text2->setText(periodSum(bill()));
        });
    for (QLineEdit* e : {txtFS1, txtFS2, txtGS1, txtGS2, txtPS1, txtPS2})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    runGuarded(
        [&] {
            addUserOffices(Combo1, Db::shared());
        },
        [this](const DbError& e) { ShowErrorNumber(e.nativeCode().toInt(), S("Form_Load"), windowTitle()); });
    Combo1->setCurrentIndex(-1);
    Text1->setText(monthKeyOf(QDate::currentDate()));
}

void frm电费单价测算::amountRule(QLineEdit* quantity, QLineEdit* unitPrice, QLineEdit* amount, QLineEdit* changed)
{
    if (changed->text().isEmpty()) return;
    const QString product = billProduct(quantity->text().isEmpty() ? S("0") : quantity->text(), unitPrice->text().isEmpty() ? S("0") : unitPrice->text());
    amount->setText(product);
}

energy::TouBill frm电费单价测算::bill() const
{
    TouBill b;
    b.jb1 = txtJB1->text(), b.jb2 = txtJB2->text(), b.jb3 = txtJB3->text();
    b.fs1 = txtFS1->text(), b.fs2 = txtFS2->text(), b.fs3 = txtFS3->text();
    b.ps1 = txtPS1->text(), b.ps2 = txtPS2->text(), b.ps3 = txtPS3->text();
    b.gs1 = txtGS1->text(), b.gs2 = txtGS2->text(), b.gs3 = txtGS3->text();
    b.lv = txtLV->text();
    b.price = labCS->text();
    return b;
}

void frm电费单价测算::Command1_Click()
{
    if (Combo1->code().isEmpty()) {
        Messages::info(S("请选择小区信息!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QString month = Text1->text();
    if (month.isEmpty()) {
        Messages::info(S("未输入总表安装年月!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!isMonthText(month)) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    QList<TouMeter> meters;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { meters = touMeters(Db::shared(), Combo1->code(), month); }, reportFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    MSFlexGrid1->clearBody();
    MSFlexGrid1->setRows(int(meters.size()) + 1);
    for (int r = 0; r < meters.size(); ++r) {
        const TouMeter& m = meters.at(r);
        const QStringList cells{QString::number(r + 1), touMeterCell(m.number, m.state), m.price, m.number, QString::number(m.registerId),
                                m.billId > 0 ? QString::number(m.billId) : QString(), QString::number(m.mode)};
        for (int c = 0; c < Count; ++c) MSFlexGrid1->setTextMatrix(r + 1, c, cells.at(c));
    }
    m_listMonth = month;
    m_meters = meters;
    if (!meters.isEmpty()) {
        MSFlexGrid1->setRow(1);
        MSFlexGrid1_Click();
    }
}

void frm电费单价测算::MSFlexGrid1_Click()
{
    for (QLineEdit* e : {txtJB1, txtJB2, txtJB3, txtFS1, txtFS2, txtFS3, txtPS1, txtPS2, txtPS3, txtGS1, txtGS2, txtGS3, txtLV, labCS, Text2})
        e->clear();
    if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1 || MSFlexGrid1->Row() > m_meters.size()) return;
    const int row = MSFlexGrid1->Row();
    const TouMeter& meter = m_meters.at(row - 1);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(Count - 1);
    const qint64 billId = meter.billId;
    if (billId > 0) {
        std::optional<TouBill> b;
        if (!runGuarded([&] { b = readTouBill(Db::shared(), billId); }, reportFailure)) return;
        if (b) {
            const std::pair<QLineEdit*, QString> fills[] = {{txtJB1, b->jb1}, {txtJB2, b->jb2}, {txtJB3, b->jb3}, {txtFS1, b->fs1}, {txtFS2, b->fs2},
                                                            {txtFS3, b->fs3}, {txtPS1, b->ps1}, {txtPS2, b->ps2}, {txtPS3, b->ps3}, {txtGS1, b->gs1},
                                                            {txtGS2, b->gs2}, {txtGS3, b->gs3}, {labCS, b->price}, {txtLV, b->lv}};
            for (const auto& [box, text] : fills) box->setText(text);
        }
    }
    Frame1->setEnabled(meter.state != std::optional<bool>(false));
    const int mode = meter.mode;
    const bool priced = mode == 1 || mode == 2;
    labShow->setText(mode == 1 ? S("不计契约电费测算") : mode == 2 ? S("计契约电费测算") : QString());
    for (QLineEdit* e : {txtJB1, txtJB2, txtJB3}) {
        e->setEnabled(priced);
        e->setReadOnly(mode == 1);
    }
    txtLV->setEnabled(priced);
    comQi->setEnabled(priced);
    comOK->setEnabled(priced);
    if (!priced) comSum->setEnabled(false);
}

void frm电费单价测算::comQi_Click()
{
    if (txtJB1->text().isEmpty()) {
        Messages::info(S("请填写实耗数(千瓦时)!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (txtJB2->text().isEmpty()) {
        Messages::info(S("请填写单价!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    txtJB3->setText(billProduct(txtJB1->text(), txtJB2->text()));
    comSum->setEnabled(true);
}

void frm电费单价测算::comSum_Click()
{
    comOK->setEnabled(true);
    if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1 || MSFlexGrid1->Row() > m_meters.size()) {
        // Only the box checks apply to an empty list.
        const PriceResult r = computePrice(1, bill(), txtXS->text());
        if (!r.ok && (r.message.startsWith(S("请填写")) || r.message.startsWith(S("必须填写")))) Messages::info(r.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    const int mode = m_meters.at(MSFlexGrid1->Row() - 1).mode;
    const PriceResult r = computePrice(mode, bill(), txtXS->text());
    if (!r.ok) {
        if (mode != 1 && mode != 2 && r.message == S("表具设置为不需要进行测算!"))
            Messages::tell(r.message);
        else
            Messages::info(r.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    labCS->setText(r.price);
}

void frm电费单价测算::comOK_Click()
{
    const QString refusal = saveRefusal(bill());
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1 || MSFlexGrid1->Row() > m_meters.size()) return;
    const int row = MSFlexGrid1->Row();
    TouSave s;
    s.meter = m_meters.at(row - 1).number;
    s.month = m_listMonth;
    s.mode = m_meters.at(row - 1).mode;
    s.billId = m_meters.at(row - 1).billId;
    s.operatorNo = Session::current().CurrentUserNo;
    qint64 id = 0;
    if (!runGuarded([&] { id = saveTouBill(Db::shared(), s, bill()); }, reportFailure)) return;
    if (id == 0) return; // the row was deleted meanwhile
    MSFlexGrid1->setTextMatrix(row, BillId, QString::number(id));
    MSFlexGrid1->setTextMatrix(row, Price, labCS->text());
    m_meters[row - 1].billId = id;
    m_meters[row - 1].price = labCS->text();
    Messages::info(S("保存成功!"), Messages::appTitle());
}
