/*
 * Edits a contract's payment modes and keeps the grid, the boxes and m_modes in step with the
 * database. load() sets the contract that saving and deleting work on, so it has to succeed before
 * the buttons are used. A click on a row copies its mode into the boxes; confirming checks the
 * boxes, saves them and lists the modes anew, and deleting ends with a new listing too. The flag
 * m_adding decides whether confirming inserts a mode or changes the selected row.
 */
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
    m_feeItem = namedComboBox(frame4, QStringLiteral("Combo2"));
    m_startDate = namedLineEdit(frame4, QStringLiteral("Text3"));
    m_endDate = namedLineEdit(frame4, QStringLiteral("Text4"));
    m_monthsPerPayment = namedLineEdit(frame4, QStringLiteral("Text5"));
    // The remark takes several lines.
    remarkBox = new QPlainTextEdit(frame4);
    remarkBox->setObjectName(QStringLiteral("Text6"));
    // Without this the Tab key would type a tab into the remark instead of moving on to the next
    // control.
    remarkBox->setTabChangesFocus(true);
    // Room for three lines plus 12 pixels: a line spacing of 16 gives a height of 60.
    remarkBox->setFixedHeight(remarkBox->fontMetrics().lineSpacing() * 3 + 12);
    m_includeThisMonth = new QCheckBox(QStringLiteral("含本月"), frame4);
    m_includeThisMonth->setObjectName(QStringLiteral("Check3"));
    m_addButton = namedButton(frame4, QStringLiteral("新增"), QStringLiteral("Command31"));
    confirmButton = namedButton(frame4, QStringLiteral("确定"), QStringLiteral("Command32"));
    deleteButton = namedButton(frame4, QStringLiteral("删除"), QStringLiteral("Command33"));
    m_closeButton = namedButton(frame4, QStringLiteral("关闭"), QStringLiteral("Command34"));

    auto* g = new QGridLayout(frame4);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("收费项目")), 0, 0);
    g->addWidget(m_feeItem, 0, 1);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("支付月份数")), 0, 2);
    g->addWidget(m_monthsPerPayment, 0, 3);
    g->addWidget(m_includeThisMonth, 0, 4);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("开始日期")), 1, 0);
    g->addWidget(m_startDate, 1, 1);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("结束日期")), 1, 2);
    g->addWidget(m_endDate, 1, 3);
    g->addWidget(namedLabel(frame4, QString::fromUtf8("备 注")), 2, 0);
    g->addWidget(remarkBox, 2, 1, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_addButton, confirmButton, deleteButton, m_closeButton}) buttons->addWidget(b);
    g->addLayout(buttons, 3, 0, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    body->addWidget(frame4);
    // The columns follow the order of PaymentCol and of the cells added in 支付方式列表(); change all
    // three together. Width 0 keeps the ID out of sight.
    m_modeGrid = panelGrid(this, QStringLiteral("Grid4"),
                      {{QStringLiteral("序"), 500, Grid::AlignGeneral},
                       {QStringLiteral("收费项目"), 1800, Grid::AlignGeneral},
                       {QStringLiteral("开始日期"), 1300, Grid::AlignGeneral},
                       {QStringLiteral("结束日期"), 1300, Grid::AlignGeneral},
                       {QStringLiteral("支付月份数"), 1200, Grid::AlignRight},
                       {QStringLiteral("含本月"), 800, Grid::AlignCenter},
                       {QStringLiteral("备注"), 1800, Grid::AlignGeneral},
                       {QStringLiteral("ID"), 0, Grid::AlignGeneral}});
    body->addWidget(m_modeGrid, 1);

    connect(m_closeButton, &QPushButton::clicked, this, &OverlayPanel::close);
    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_modeGrid, &Grid::cellClickedAt, this, [this](int, int) { modeClicked(); });
    // textChanged also fires when code changes the box, not only on typing, so addClicked() and
    // clear() have to keep monthsChanged() quiet.
    connect(m_monthsPerPayment, &QLineEdit::textChanged, this, [this] { monthsChanged(); });
}

// Flag and caption change only here, so the button cannot offer 取消 while confirming would change
// an existing row.
void PaymentModePanel::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? QStringLiteral("取消") : QStringLiteral("新增"));
}

bool PaymentModePanel::load(qint64 contractId)
{
    if (contractId == 0) return false;
    return runGuarded([&] {
        const std::optional<ContractHeader> c = loadById(Db::shared(), contractId);
        if (!c) return false;
        // Set only once the contract was found, so a failed lookup leaves the panel on the
        // contract it had.
        m_contract = contractId;
        m_feeItem->clear();
        // Each entry shows the item's text and carries its code as item data, which
        // confirmClicked() reads back.
        for (const FeeChoice& f : feeItems(Db::shared(), c->number)) m_feeItem->addItem(f.text(), f.code);
        m_feeItem->setCurrentIndex(-1);
        支付方式列表(contractId);
        return true;
    });
}

void PaymentModePanel::clear()
{
    // The start date goes first: emptying the months fires monthsChanged(), which returns at once
    // when there is no start date. With the months first, a mistyped start date would raise its
    // message here.
    for (QLineEdit* t : {m_startDate, m_endDate, m_monthsPerPayment}) t->clear();
    remarkBox->clear();
    hide();
}

// Fills the grid and m_modes side by side in the same order. The other handlers find a mode by its
// row number alone, so neither may be sorted or changed without the other.
void PaymentModePanel::支付方式列表(qint64 contractId)
{
    if (contractId == 0) return;
    m_modeGrid->setRedraw(false);
    m_modeGrid->clearBody();
    m_modes.clear();
    int n = 0;
    for (const PaymentMode& m : paymentModes(Db::shared(), contractId)) {
        m_modes << m;
        const int r =
            m_modeGrid->AddItem({QString::number(++n), m.feeEntry, userDateText(m.start), userDateText(m.end), QString::number(m.months),
                            m.includeMonth ? QStringLiteral("是") : QStringLiteral("否"), m.remark, QString::number(m.id)});
        m_modeGrid->setRowData(r, m.id);
    }
    m_modeGrid->setRedraw(true);
    // No row stays current or selected after a listing, so deleting, or confirming a change, does
    // nothing until the user picks a row again.
    m_modeGrid->setRow(-1);
    m_modeGrid->clearSelection();
}

void PaymentModePanel::modeClicked()
{
    const int r = m_modeGrid->Row();
    // Body rows count from 1, so row 3 reads m_modes[2]; the -1 left by a listing drops out here.
    if (r < 1 || r > m_modes.size()) return;
    const PaymentMode& m = m_modes.at(r - 1);
    const int i = m_feeItem->findText(m.feeEntry, Qt::MatchExactly);
    if (i >= 0) m_feeItem->setCurrentIndex(i);
    m_startDate->setText(userDateText(m.start));
    m_endDate->setText(userDateText(m.end));
    m_monthsPerPayment->setText(QString::number(m.months));
    remarkBox->setPlainText(m.remark);
    m_includeThisMonth->setChecked(m.includeMonth);
}

void PaymentModePanel::monthsChanged()
{
    if (m_clearing) return;
    // Without a start date there is nothing to reckon from, which is no error while the form is
    // half filled.
    if (m_startDate->text().isEmpty()) return;
    const QDate start = parseUserDate(m_startDate->text());
    if (!start.isValid()) {
        Messages::show(QStringLiteral("开始日期格式设置不正确，请核对！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    // With no lease-end source set, an invalid date is passed on in place of the lease end.
    const QDate leaseEnd = m_leaseEndText ? parseUserDate(m_leaseEndText()) : QDate();
    const std::optional<QDate> end = suggestPaymentEnd(start, leaseEnd, m_monthsPerPayment->text());
    // When there is no suggestion the end date box keeps what it shows.
    if (end) m_endDate->setText(userDateText(*end));
}

void PaymentModePanel::addClicked()
{
    if (!m_adding) {
        // Changing the boxes from code must not trigger a suggestion or the date message.
        m_clearing = true;
        for (QLineEdit* t : {m_startDate, m_endDate, m_monthsPerPayment}) t->clear();
        remarkBox->clear();
        m_clearing = false;
        m_includeThisMonth->setChecked(false);
        m_feeItem->setCurrentIndex(-1);
        setAdding(true);
    } else {
        // Cancelling only leaves the adding mode; what was typed stays in the boxes.
        setAdding(false);
    }
}

void PaymentModePanel::confirmClicked()
{
    // The check gets the raw texts, with an empty code when no fee item is chosen. Its result is
    // handed on to savePaymentMode(), so the texts are not parsed a second time here.
    const PaymentCheck check = checkPaymentMode(
        {m_feeItem->currentIndex() < 0 ? QString() : m_feeItem->currentData().toString(), m_startDate->text(), m_endDate->text(), m_monthsPerPayment->text(), remarkBox->toPlainText()});
    if (!check.ok) {
        Messages::show(check.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const bool adding = m_adding;
    // Stays 0 for a new mode; a change takes the ID of the selected row.
    qint64 rowId = 0;
    if (!adding) {
        const int r = m_modeGrid->Row();
        // Being the current row is not enough: it must also be selected, so that a change cannot
        // land on a row that does not look marked.
        if (r < 1 || r > m_modes.size() || !m_modeGrid->item(r, kPaySeq) || !m_modeGrid->item(r, kPaySeq)->isSelected()) return;
        rowId = m_modes.at(r - 1).id;
    }
    runGuarded([&] {
        const PaymentOutcome o = savePaymentMode(Db::shared(), m_contract, rowId, check, m_includeThisMonth->isChecked(), remarkBox->toPlainText());
        // A refusal keeps the adding mode and the boxes, so the user can correct the entry and
        // confirm again.
        if (!o.ok) {
            Messages::show(o.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        if (adding) setAdding(false);
        支付方式列表(m_contract);
    });
}

void PaymentModePanel::deleteClicked()
{
    const int r = m_modeGrid->Row();
    if (r < 1 || r > m_modes.size()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要删除选择的项目支付方式吗？"), QStringLiteral("删除提示"), MsgIcon::Information)) return;
    const qint64 id = m_modes.at(r - 1).id;
    runGuarded([&] {
        deletePaymentMode(Db::shared(), m_contract, id);
        支付方式列表(m_contract);
    });
}

} // namespace contracts
