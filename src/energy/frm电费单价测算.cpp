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
    m_officeBox = addOfficeChoice(this, top, S("区域"), S("Combo1"), 160);
    top->addWidget(new QLabel(S("上级表测算年月"), this));
    m_monthBox = namedLineEdit(this, S("Text1"));
    m_monthBox->setMaxLength(6);
    m_monthBox->setFixedWidth(70);
    top->addWidget(m_monthBox);
    top->addWidget(new QLabel(S("[YYYYMM]"), this));
    m_listButton = namedButton(this, S("表具显示"), S("Command1"));
    top->addWidget(m_listButton);
    top->addStretch(1);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    m_meterGrid = new Grid(this);
    m_meterGrid->setObjectName(S("MSFlexGrid1"));
    declareColumns(m_meterGrid, {{S("序 "), -1, Grid::AlignLeft},
                                 {S("表具编号                      "), -1, Grid::AlignLeft},
                                 {S("单价            "), -1, Grid::AlignRight},
                                 {QString(), 0, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    m_meterGrid->setFixedCols(1);
    m_meterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 1; c < Count; ++c) m_meterGrid->setFixedAlignment(c, Grid::AlignCenter);
    m_meterGrid->setMinimumWidth(300);
    body->addWidget(m_meterGrid, 1);

    auto* right = new QVBoxLayout;
    m_billFrame = new QGroupBox(S("帐单信息"), this);
    m_billFrame->setObjectName(S("Frame1"));
    auto* g = new QGridLayout(m_billFrame);
    m_priceMode = new QLabel(m_billFrame);
    m_priceMode->setObjectName(S("labShow"));
    m_priceMode->setStyleSheet(S("color: #b00000;"));
    g->addWidget(m_priceMode, 0, 0, 1, 7);
    auto box = [&](const QString& name) {
        QLineEdit* e = namedLineEdit(m_billFrame, name);
        e->setMinimumWidth(90);
        return e;
    };
    const std::pair<const char*, const char*> rows[] = {{"基本电费(契约电费)", "JB"}, {"峰时电费", "FS"}, {"谷时电费", "GS"}, {"平时电费", "PS"}};
    QLineEdit** targets[4][3] = {{&m_basicKwh, &m_basicPrice, &m_basicAmount}, {&m_peakKwh, &m_peakPrice, &m_peakAmount}, {&m_valleyKwh, &m_valleyPrice, &m_valleyAmount}, {&m_flatKwh, &m_flatPrice, &m_flatAmount}};
    const char* const labels[] = {"千瓦时", "单 价", "金 额"};
    for (int r = 0; r < 4; ++r) {
        g->addWidget(new QLabel(S(rows[r].first), m_billFrame), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            g->addWidget(new QLabel(S(labels[c]), m_billFrame), r + 1, 1 + c * 2, Qt::AlignRight);
            *targets[r][c] = box(S("txt%1%2").arg(S(rows[r].second)).arg(c + 1));
            g->addWidget(*targets[r][c], r + 1, 2 + c * 2);
        }
    }
    g->addWidget(new QLabel(S("力率调整金额"), m_billFrame), 5, 0);
    g->addWidget(new QLabel(S("力率金额"), m_billFrame), 5, 1, Qt::AlignRight);
    m_powerFactorAmount = box(S("txtLV"));
    g->addWidget(m_powerFactorAmount, 5, 2);
    g->addWidget(new QLabel(S("峰谷平金额"), m_billFrame), 5, 5, Qt::AlignRight);
    m_touAmount = box(S("Text2"));
    g->addWidget(m_touAmount, 5, 6);
    g->addWidget(new QLabel(S("单价测算"), m_billFrame), 6, 1, Qt::AlignRight);
    m_unitPrice = box(S("labCS"));
    g->addWidget(m_unitPrice, 6, 2);
    g->addWidget(new QLabel(S("度/元"), m_billFrame), 6, 3);
    g->addWidget(new QLabel(S("保留小数位数"), m_billFrame), 6, 5, Qt::AlignRight);
    m_decimals = box(S("txtXS"));
    g->addWidget(m_decimals, 6, 6);
    right->addWidget(m_billFrame);
    auto* commands = new QHBoxLayout;
    m_contractShareButton = namedButton(this, S("契约电费按建筑面积分摊"), S("comQi"));
    m_computeButton = namedButton(this, S("测算单价"), S("comSum"));
    m_saveButton = namedButton(this, S("保 存"), S("comOK"));
    commands->addStretch(1);
    for (QPushButton* b : {m_contractShareButton, m_computeButton, m_saveButton}) commands->addWidget(b);
    right->addLayout(commands);
    right->addStretch(1);
    body->addLayout(right);
    outer->addLayout(body, 1);

    m_clockStatus = newStatusBar(this);
    addStatusPanels(m_clockStatus, {QDate::currentDate().toString(S("yyyy-MM-dd")), QTime::currentTime().toString(S("HH:mm"))});
    outer->addWidget(m_clockStatus);
    resize(960, 480);
    centreWhenFirstShown(this);

    m_billFrame->setEnabled(false);
    m_basicAmount->setText(S("0"));
    m_saveButton->setEnabled(false);

    connect(m_officeBox, &QComboBox::activated, this, [this](int) { listClicked(); });
    connect(m_listButton, &QPushButton::clicked, this, [this] { listClicked(); });
    connect(m_meterGrid, &Grid::cellClickedAt, this, [this](int, int) { meterGridClicked(); });
    connect(m_contractShareButton, &QPushButton::clicked, this, [this] { contractShareClicked(); });
    connect(m_computeButton, &QPushButton::clicked, this, [this] { computeClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    const std::array<std::array<QLineEdit*, 3>, 4> lines{{{m_basicKwh, m_basicPrice, m_basicAmount}, {m_peakKwh, m_peakPrice, m_peakAmount}, {m_valleyKwh, m_valleyPrice, m_valleyAmount}, {m_flatKwh, m_flatPrice, m_flatAmount}}};
    for (const auto& l : lines)
        for (int i = 0; i < 2; ++i)
            connect(l[i], &QLineEdit::textChanged, this, [this, l, i] { amountRule(l[0], l[1], l[2], l[i]); });
    for (QLineEdit* amount : {m_peakAmount, m_valleyAmount, m_flatAmount})
        connect(amount, &QLineEdit::textChanged, this, [this, amount] {
            if (!amount->text().isEmpty()) m_touAmount->setText(periodSum(bill()));
        });
    for (QLineEdit* e : {m_peakKwh, m_peakPrice, m_valleyKwh, m_valleyPrice, m_flatKwh, m_flatPrice})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    runGuarded(
        [&] {
            addUserOffices(m_officeBox, Db::shared());
        },
        [this](const DbError& e) { ShowErrorNumber(e, S("Form_Load"), windowTitle()); });
    m_officeBox->setCurrentIndex(-1);
    m_monthBox->setText(monthKeyOf(QDate::currentDate()));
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
    b.jb1 = m_basicKwh->text(), b.jb2 = m_basicPrice->text(), b.jb3 = m_basicAmount->text();
    b.fs1 = m_peakKwh->text(), b.fs2 = m_peakPrice->text(), b.fs3 = m_peakAmount->text();
    b.ps1 = m_flatKwh->text(), b.ps2 = m_flatPrice->text(), b.ps3 = m_flatAmount->text();
    b.gs1 = m_valleyKwh->text(), b.gs2 = m_valleyPrice->text(), b.gs3 = m_valleyAmount->text();
    b.lv = m_powerFactorAmount->text();
    b.price = m_unitPrice->text();
    return b;
}

void frm电费单价测算::listClicked()
{
    if (m_officeBox->code().isEmpty()) {
        Messages::info(S("请选择小区信息!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QString month = m_monthBox->text();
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
    const bool ok = runGuarded([&] { meters = touMeters(Db::shared(), m_officeBox->code(), month); }, reportFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    m_meterGrid->clearBody();
    m_meterGrid->setRows(int(meters.size()) + 1);
    for (int r = 0; r < meters.size(); ++r) {
        const TouMeter& m = meters.at(r);
        const QStringList cells{QString::number(r + 1), touMeterCell(m.number, m.state), m.price, m.number, QString::number(m.registerId),
                                m.billId > 0 ? QString::number(m.billId) : QString(), QString::number(m.mode)};
        for (int c = 0; c < Count; ++c) m_meterGrid->setTextMatrix(r + 1, c, cells.at(c));
    }
    m_listMonth = month;
    m_meters = meters;
    if (!meters.isEmpty()) {
        m_meterGrid->setRow(1);
        meterGridClicked();
    }
}

void frm电费单价测算::meterGridClicked()
{
    for (QLineEdit* e : {m_basicKwh, m_basicPrice, m_basicAmount, m_peakKwh, m_peakPrice, m_peakAmount, m_flatKwh, m_flatPrice, m_flatAmount, m_valleyKwh, m_valleyPrice, m_valleyAmount, m_powerFactorAmount, m_unitPrice, m_touAmount})
        e->clear();
    if (m_meterGrid->Rows() <= 1 || m_meterGrid->Row() < 1 || m_meterGrid->Row() > m_meters.size()) return;
    const int row = m_meterGrid->Row();
    const TouMeter& meter = m_meters.at(row - 1);
    m_meterGrid->setCol(0);
    m_meterGrid->setColSel(Count - 1);
    const qint64 billId = meter.billId;
    if (billId > 0) {
        std::optional<TouBill> b;
        if (!runGuarded([&] { b = readTouBill(Db::shared(), billId); }, reportFailure)) return;
        if (b) {
            const std::pair<QLineEdit*, QString> fills[] = {{m_basicKwh, b->jb1}, {m_basicPrice, b->jb2}, {m_basicAmount, b->jb3}, {m_peakKwh, b->fs1}, {m_peakPrice, b->fs2},
                                                            {m_peakAmount, b->fs3}, {m_flatKwh, b->ps1}, {m_flatPrice, b->ps2}, {m_flatAmount, b->ps3}, {m_valleyKwh, b->gs1},
                                                            {m_valleyPrice, b->gs2}, {m_valleyAmount, b->gs3}, {m_unitPrice, b->price}, {m_powerFactorAmount, b->lv}};
            for (const auto& [box, text] : fills) box->setText(text);
        }
    }
    m_billFrame->setEnabled(meter.state != std::optional<bool>(false));
    const int mode = meter.mode;
    const bool priced = mode == 1 || mode == 2;
    m_priceMode->setText(mode == 1 ? S("不计契约电费测算") : mode == 2 ? S("计契约电费测算") : QString());
    for (QLineEdit* e : {m_basicKwh, m_basicPrice, m_basicAmount}) {
        e->setEnabled(priced);
        e->setReadOnly(mode == 1);
    }
    m_powerFactorAmount->setEnabled(priced);
    m_contractShareButton->setEnabled(priced);
    m_saveButton->setEnabled(priced);
    if (!priced) m_computeButton->setEnabled(false);
}

void frm电费单价测算::contractShareClicked()
{
    if (m_basicKwh->text().isEmpty()) {
        Messages::info(S("请填写实耗数(千瓦时)!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m_basicPrice->text().isEmpty()) {
        Messages::info(S("请填写单价!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    m_basicAmount->setText(billProduct(m_basicKwh->text(), m_basicPrice->text()));
    m_computeButton->setEnabled(true);
}

void frm电费单价测算::computeClicked()
{
    m_saveButton->setEnabled(true);
    if (m_meterGrid->Rows() <= 1 || m_meterGrid->Row() < 1 || m_meterGrid->Row() > m_meters.size()) {
        // Only the box checks apply to an empty list.
        const PriceResult r = computePrice(1, bill(), m_decimals->text());
        if (!r.ok && r.refusal == PriceResult::Refusal::EmptyBox) Messages::info(r.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    const int mode = m_meters.at(m_meterGrid->Row() - 1).mode;
    const PriceResult r = computePrice(mode, bill(), m_decimals->text());
    if (!r.ok) {
        if (r.refusal == PriceResult::Refusal::NotMeasured)
            Messages::tell(r.message);
        else
            Messages::info(r.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    m_unitPrice->setText(r.price);
}

void frm电费单价测算::saveClicked()
{
    const QString refusal = saveRefusal(bill());
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m_meterGrid->Rows() <= 1 || m_meterGrid->Row() < 1 || m_meterGrid->Row() > m_meters.size()) return;
    // The bill is kept under the month listed, which the box must still show.
    const QString month = shownMonthRefusal(m_listMonth, m_monthBox->text());
    if (!month.isEmpty()) {
        Messages::info(month, Messages::appTitle(), MsgIcon::None);
        return;
    }
    const int row = m_meterGrid->Row();
    TouSave s;
    s.meter = m_meters.at(row - 1).number;
    s.month = m_listMonth;
    s.mode = m_meters.at(row - 1).mode;
    s.billId = m_meters.at(row - 1).billId;
    s.operatorNo = Session::current().CurrentUserNo;
    qint64 id = 0;
    if (!runGuarded([&] { id = saveTouBill(Db::shared(), s, bill()); }, reportFailure)) return;
    if (id == 0) return; // the row was deleted meanwhile
    m_meterGrid->setTextMatrix(row, BillId, QString::number(id));
    m_meterGrid->setTextMatrix(row, Price, m_unitPrice->text());
    m_meters[row - 1].billId = id;
    m_meters[row - 1].price = m_unitPrice->text();
    Messages::info(S("保存成功!"), Messages::appTitle());
}
