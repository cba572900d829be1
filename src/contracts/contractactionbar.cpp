/*
 * Builds the row of buttons above a contract and keeps captions and enabled states in step with
 * the record. The record work is done elsewhere: setRequests() connects buttons to callbacks from
 * the caller, while showing and hiding the list is handled here. applyCommands() sets the state
 * for a record, clear() the state without one, and showSubmitted() the state after submitting.
 * m_submits changes together with the submit button's caption, as that one button has two jobs.
 */
#include "contracts/contractactionbar.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/controls.h"
#include "common/grid.h"
#include "contracts/contractlistpanel.h"
#include "contracts/contractrules.h"

namespace contracts {

namespace {

// Divides twips into pixels. The division is between integers, so a remainder is lost: at 15 twips
// to the pixel, 50 twips give 3 pixels.
const int kBarTwips = Grid::kTwipsPerPixel;

} // namespace

ContractActionBar::ContractActionBar(ListScreen* screen, ContractListPanel* list) : QFrame(screen), m_list(list)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedHeight(450 / kBarTwips);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    hideListButton = namedButton(this, QStringLiteral("◀"), QStringLiteral("Command29"));
    showListButton = namedButton(this, QStringLiteral("▶"), QStringLiteral("Command28"));
    hideListButton->setToolTip(QStringLiteral("隐藏合同列表"));
    showListButton->setToolTip(QStringLiteral("显示合同列表"));
    for (QPushButton* b : {hideListButton, showListButton}) {
        b->setFixedWidth(28);
        l->addWidget(b);
    }
    // The list panel adds its search controls to this layout, so the place of this call puts them
    // after the two arrows and before the stretch.
    m_list->buildSearch(this, l);
    l->addStretch(1);
    m_addNew = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    m_confirm = namedButton(this, QStringLiteral("确定"), QStringLiteral("Command2"));
    m_submit = namedButton(this, QStringLiteral("提交"), QStringLiteral("Command9"));
    m_delete = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command3"));
    voidButton = namedButton(this, QStringLiteral("作废"), QStringLiteral("Command10"));
    m_makeDocument = namedButton(this, QStringLiteral("合同文本生成"), QStringLiteral("Command30"));
    closeButton = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command6"));
    voidButton->hide();
    // The list starts out visible, so only its hide button shows. A hidden button takes no room in
    // the layout, and the two arrows appear in the same spot.
    showListButton->hide();
    // The record buttons 50 twips apart; "合同文本生成" touches "退出", which ends 400 from the edge.
    auto* right = new QHBoxLayout;
    right->setSpacing(50 / kBarTwips);
    for (QPushButton* b : {m_addNew, m_confirm, m_submit, m_delete, voidButton}) right->addWidget(b);
    right->addSpacing(90 / kBarTwips);
    // Spacing applies to a whole layout, so the two buttons that touch need one of their own
    // inside the spaced row.
    auto* last = new QHBoxLayout;
    last->setSpacing(0);
    last->addWidget(m_makeDocument);
    last->addWidget(closeButton);
    right->addLayout(last);
    l->addLayout(right);
    l->addSpacing(400 / kBarTwips);

    connect(hideListButton, &QPushButton::clicked, this, [this] { hideListClicked(); });
    connect(showListButton, &QPushButton::clicked, this, [this] { showListClicked(); });
    // "新增" opens an empty page; while adding the same button reads "取消".
    connect(screen, &ListScreen::modeChanged, m_addNew, [this](ListScreen::Mode m) {
        m_addNew->setText(m == ListScreen::Mode::Adding ? QStringLiteral("取消") : QStringLiteral("新增"));
    });
}

void ContractActionBar::clear()
{
    // The confirm button is left as it was; applyCommands() or enable() sets it.
    for (QPushButton* b : {m_delete, m_submit, voidButton}) b->setEnabled(false);
    m_submit->setText(QStringLiteral("提交"));
    m_submits = true;
}

void ContractActionBar::applyCommands(const Commands& k)
{
    m_confirm->setEnabled(k.save);
    m_submit->setEnabled(k.submitOrRoute);
    m_submit->setText(k.submitCaption);
    // Must be set with the caption above; otherwise the button would read as one job and be taken
    // for the other.
    m_submits = k.submits;
    m_delete->setEnabled(k.remove);
    voidButton->setEnabled(k.voidIt);
}

void ContractActionBar::showSubmitted()
{
    // Only the caption and the flag change, so the button stays enabled or disabled as it was.
    m_submit->setText(QStringLiteral("流转信息"));
    m_submits = false;
}

// Together with hideListClicked() this keeps just one of the two arrows visible, the one that
// undoes the list's present state.
void ContractActionBar::showListClicked()
{
    m_list->show();
    showListButton->hide();
    hideListButton->show();
}

void ContractActionBar::hideListClicked()
{
    m_list->hide();
    hideListButton->hide();
    showListButton->show();
}

void ContractActionBar::setRequests(const Requests& r)
{
    // The two arrows are not among the requests; the constructor has connected them to the bar's
    // own handlers.
    connectRequest(m_addNew, this, r.addNew);
    connectRequest(m_confirm, this, r.confirm);
    connectRequest(m_submit, this, r.submit);
    connectRequest(m_delete, this, r.remove);
    connectRequest(m_makeDocument, this, r.makeDocument);
    connectRequest(closeButton, this, r.close);
}

void ContractActionBar::enable(Command c, bool on)
{
    // Only these three can be switched one by one. The submit, delete and void buttons get their
    // state from applyCommands() and clear().
    switch (c) {
    case Command::AddNew: m_addNew->setEnabled(on); break;
    case Command::Confirm: m_confirm->setEnabled(on); break;
    case Command::MakeDocument: m_makeDocument->setEnabled(on); break;
    }
}

} // namespace contracts
