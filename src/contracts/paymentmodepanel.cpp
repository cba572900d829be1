#include "contracts/paymentmodepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "contracts/contractdata.h"
#include "contracts/frm合同信息_columns.h"
#include "contracts/satellites.h"
#include "contracts/screenkit.h"

namespace contracts {

PaymentModePanel::PaymentModePanel(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Picture12"), QStringLiteral("合同支付方式"))
{
    resize(660, 360);
    QVBoxLayout* body = bodyLayout();
    auto* frame4 = new QGroupBox(QStringLiteral("支付方式设置"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    Combo2 = namedComboBox(frame4, QStringLiteral("Combo2"));
    Text3 = namedLineEdit(frame4, QStringLiteral("Text3"));
    Text4 = namedLineEdit(frame4, QStringLiteral("Text4"));
    Text5 = namedLineEdit(frame4, QStringLiteral("Text5"));
    // The remark takes several lines.
    remarkBox = new QPlainTextEdit(frame4);
    remarkBox->setObjectName(QStringLiteral("Text6"));
    remarkBox->setTabChangesFocus(true);
    remarkBox->setFixedHeight(remarkBox->fontMetrics().lineSpacing() * 3 + 12);
    Check3 = new QCheckBox(QStringLiteral("含本月"), frame4);
    Check3->setObjectName(QStringLiteral("Check3"));
    Command31 = namedButton(frame4, QStringLiteral("新增"), QStringLiteral("Command31"));
    confirmButton = namedButton(frame4, QStringLiteral("确定"), QStringLiteral("Command32"));
    deleteButton = namedButton(frame4, QStringLiteral("删除"), QStringLiteral("Command33"));
    Command34 = namedButton(frame4, QStringLiteral("关闭"), QStringLiteral("Command34"));

    auto* g = new QGridLayout(frame4);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("收费项目")), 0, 0);
    g->addWidget(Combo2, 0, 1);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("支付月份数")), 0, 2);
    g->addWidget(Text5, 0, 3);
    g->addWidget(Check3, 0, 4);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("开始日期")), 1, 0);
    g->addWidget(Text3, 1, 1);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("结束日期")), 1, 2);
    g->addWidget(Text4, 1, 3);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("备 注")), 2, 0);
    g->addWidget(remarkBox, 2, 1, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command31, confirmButton, deleteButton, Command34}) buttons->addWidget(b);
    g->addLayout(buttons, 3, 0, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    body->addWidget(frame4);
    Grid4 = panelGrid(this, QStringLiteral("Grid4"),
                      {{QStringLiteral("序"), 500, Grid::AlignGeneral},
                       {QStringLiteral("收费项目"), 1800, Grid::AlignGeneral},
                       {QStringLiteral("开始日期"), 1300, Grid::AlignGeneral},
                       {QStringLiteral("结束日期"), 1300, Grid::AlignGeneral},
                       {QStringLiteral("支付月份数"), 1200, Grid::AlignRight},
                       {QStringLiteral("含本月"), 800, Grid::AlignCenter},
                       {QStringLiteral("备注"), 1800, Grid::AlignGeneral},
                       {QStringLiteral("ID"), 0, Grid::AlignGeneral}});
    body->addWidget(Grid4, 1);

    connect(Command34, &QPushButton::clicked, this, &OverlayPanel::close);
    connect(Command31, &QPushButton::clicked, this, [this] { Command31_Click(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { Command32_Click(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { Command33_Click(); });
    connect(Grid4, &Grid::cellClickedAt, this, [this](int, int) { Grid4_Click(); });
    connect(Text5, &QLineEdit::textChanged, this, [this] { Text5_Change(); });
}

void PaymentModePanel::setAdding(bool on)
{
    m_adding = on;
    Command31->setText(on ? QStringLiteral("取消") : QStringLiteral("新增"));
}

bool PaymentModePanel::load(qint64 contractId)
{
    if (contractId == 0) return false;
    return runGuarded([&] {
        const std::optional<ContractHeader> c = loadById(Db::shared(), contractId);
        if (!c) return false;
        m_contract = contractId;
        Combo2->clear();
        for (const FeeChoice& f : feeItems(Db::shared(), c->number)) Combo2->addItem(f.text(), f.code);
        Combo2->setCurrentIndex(-1);
        支付方式列表(contractId);
        return true;
    });
}

void PaymentModePanel::clear()
{
    for (QLineEdit* t : {Text3, Text4, Text5}) t->clear();
    remarkBox->clear();
    hide();
}

void PaymentModePanel::支付方式列表(qint64 contractId)
{
    if (contractId == 0) return;
    Grid4->setRedraw(false);
    Grid4->clearBody();
    m_modes.clear();
    int n = 0;
    for (const PaymentMode& m : paymentModes(Db::shared(), contractId)) {
        m_modes << m;
        const int r =
            Grid4->AddItem({QString::number(++n), m.feeEntry, userDateText(m.start), userDateText(m.end), QString::number(m.months),
                            m.includeMonth ? QStringLiteral("是") : QStringLiteral("否"), m.remark, QString::number(m.id)});
        Grid4->setRowData(r, m.id);
    }
    Grid4->setRedraw(true);
    Grid4->setRow(-1);
    Grid4->clearSelection();
}

void PaymentModePanel::Grid4_Click()
{
    const int r = Grid4->Row();
    if (r < 1 || r > m_modes.size()) return;
    const PaymentMode& m = m_modes.at(r - 1);
    const int i = Combo2->findText(m.feeEntry, Qt::MatchExactly);
    if (i >= 0) Combo2->setCurrentIndex(i);
    Text3->setText(userDateText(m.start));
    Text4->setText(userDateText(m.end));
    Text5->setText(QString::number(m.months));
    remarkBox->setPlainText(m.remark);
    Check3->setChecked(m.includeMonth);
}

void PaymentModePanel::Text5_Change()
{
    if (m_clearing) return;
    if (Text3->text().isEmpty()) return;
    const QDate start = parseUserDate(Text3->text());
    if (!start.isValid()) {
        Messages::show(QStringLiteral("开始日期格式设置不正确，请核对！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const QDate leaseEnd = m_leaseEndBox ? parseUserDate(m_leaseEndBox->text()) : QDate();
    const std::optional<QDate> end = suggestPaymentEnd(start, leaseEnd, Text5->text());
    if (end) Text4->setText(userDateText(*end));
}

void PaymentModePanel::Command31_Click()
{
    if (!m_adding) {
        m_clearing = true;
        for (QLineEdit* t : {Text3, Text4, Text5}) t->clear();
        remarkBox->clear();
        m_clearing = false;
        Check3->setChecked(false);
        Combo2->setCurrentIndex(-1);
        setAdding(true);
    } else {
        setAdding(false);
    }
}

void PaymentModePanel::Command32_Click()
{
    const PaymentCheck check = checkPaymentMode(
        {Combo2->currentIndex() < 0 ? QString() : Combo2->currentData().toString(), Text3->text(), Text4->text(), Text5->text(), remarkBox->toPlainText()});
    if (!check.ok) {
        Messages::show(check.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const bool adding = m_adding;
    qint64 rowId = 0;
    if (!adding) {
        const int r = Grid4->Row();
        if (r < 1 || r > m_modes.size() || !Grid4->item(r, kPaySeq) || !Grid4->item(r, kPaySeq)->isSelected()) return;
        rowId = m_modes.at(r - 1).id;
    }
    runGuarded([&] {
        const PaymentOutcome o = savePaymentMode(Db::shared(), m_contract, rowId, check, Check3->isChecked(), remarkBox->toPlainText());
        if (!o.ok) {
            Messages::show(o.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        if (adding) setAdding(false);
        支付方式列表(m_contract);
    });
}

void PaymentModePanel::Command33_Click()
{
    const int r = Grid4->Row();
    if (r < 1 || r > m_modes.size()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要删除选择的项目支付方式吗？"), QStringLiteral("删除提示"), MsgIcon::Information)) return;
    const qint64 id = m_modes.at(r - 1).id;
    runGuarded([&] {
        deletePaymentMode(Db::shared(), m_contract, id);
        支付方式列表(m_contract);
    });
}

} // namespace contracts
