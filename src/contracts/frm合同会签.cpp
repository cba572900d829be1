/*
 * Lists the contracts that await the signed-in user, or that the user has answered, shows the
 * chosen one, and stores the user's answer to it. A click in the tree empties the page and then
 * fills the page, the units panel, the attachments and the route steps from the database. m_number
 * ties these parts together: it is set once a contract has been found, emptied with the page, and
 * read by the fee panel, the worklist reload and the decisions. A decision goes ahead while the
 * contract shown is also the tree's current one, and its database call runs through answer, which
 * reports errors and refusals. Agreeing or disagreeing then takes the contract out of the tree,
 * while saving an opinion leaves it in view.
 */
#include "contracts/frm合同会签.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "common/blob.h"
#include "common/dateparse.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/approvalcontractpage.h"
#include "contracts/approvalpanels.h"
#include "contracts/approvalworklist.h"
#include "contracts/contractattachments.h"
#include "contracts/contractdata.h"
#include "contracts/route.h"
#include "contracts/routepanel.h"
#include "contracts/satellites.h"

using namespace contracts;

namespace {

const QString kTitle = QStringLiteral("提醒");
constexpr int kTwips = Grid::kTwipsPerPixel;

// Whole-number division, so any fraction of a pixel is dropped.
int px(int twips)
{
    return twips / kTwips;
}

} // namespace

// The order matters: the panels are children of contractPage, which buildUi creates, and the
// clearing touches both the page and the panels. The prompt for a contract name is set after the
// clearing so that it is what remains in the title.
Frm合同会签::Frm合同会签(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm合同会签"));
    setWindowTitle(QStringLiteral("合同会签"));
    QFont f(QStringLiteral("微软雅黑"), 9);
    setFont(f);
    buildUi();
    buildPanels();
    // The attachment viewer writes its working copies under Temp in the program folder.
    QDir().mkpath(QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp")));
    合同显示清空();
    contractPage->setTitleText(QStringLiteral("<请输入合同名称>"));
    resize(px(17250), px(11010));
}

void Frm合同会签::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 5, 2, 0);
    root->setSpacing(4);
    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    root->addLayout(body, 1);

    m_contracts = new ApprovalWorklist(this);
    m_contracts->setFixedWidth(px(5265));
    body->addWidget(m_contracts);
    connect(m_contracts, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) { contractClicked(it); });

    rightArea = new QFrame(this);
    rightArea->setObjectName(QStringLiteral("Picture2"));
    rightArea->setFrameShape(QFrame::StyledPanel);
    rightArea->setBackgroundRole(QPalette::Dark);
    rightArea->setAutoFillBackground(true);
    body->addWidget(rightArea, 1);
    contractPage = new ApprovalContractPage(rightArea, px(9795));
    // rightArea has no layout, so contractPage stays where eventFilter puts it. Both are watched:
    // the area to place the page, the page to place its open panels.
    rightArea->installEventFilter(this);
    contractPage->installEventFilter(this);

    // The button bar: the list choice at the left, decisions centred, exit at the right.
    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("Picture1"));
    m_buttonBar->setFixedHeight(px(450) + 4);
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(4, 0, px(300), 0);
    m_showAnswered = new QCheckBox(QStringLiteral("显示已经审批的合同"), m_buttonBar);
    m_showAnswered->setObjectName(QStringLiteral("Check1"));
    bar->addWidget(m_showAnswered);
    bar->addStretch(1);
    decisionBar = new QWidget(m_buttonBar);
    decisionBar->setObjectName(QStringLiteral("Picture5"));
    auto* decisions = new QHBoxLayout(decisionBar);
    decisions->setContentsMargins(0, 0, 0, 0);
    m_agree = namedButton(decisionBar, QStringLiteral("同意"), QStringLiteral("Command2"));
    m_saveOpinion = namedButton(decisionBar, QStringLiteral("保存审批意见"), QStringLiteral("Command3"));
    m_disagree = namedButton(decisionBar, QStringLiteral("不同意"), QStringLiteral("Command1"));
    m_othersDecisions = namedButton(decisionBar, QStringLiteral("他人审批情况"), QStringLiteral("Command9"));
    for (QPushButton* b : {m_agree, m_saveOpinion, m_disagree, m_othersDecisions}) decisions->addWidget(b);
    bar->addWidget(decisionBar);
    bar->addStretch(1);
    closeButton = namedButton(m_buttonBar, QStringLiteral("退出"), QStringLiteral("Command6"));
    bar->addWidget(closeButton);
    root->addWidget(m_buttonBar);

    operatorStatus = newStatusBar(this);
    QList<QLabel*> panels = addStatusPanels(operatorStatus, operatorPanelTexts(Session::current()), 5);
    auto* clock = new QLabel(operatorStatus);
    operatorStatus->addPermanentWidget(clock);
    runStatusClock(clock, QStringLiteral("yyyy-MM-dd  HH:mm:ss"));
    Q_UNUSED(panels);
    root->addWidget(operatorStatus);

    // clicked comes from the user's action and not from setChecked, so setting the box in code
    // reloads nothing and leaves the decision buttons alone.
    connect(m_showAnswered, &QCheckBox::clicked, this, [this] { showAnsweredClicked(); });
    connect(m_agree, &QPushButton::clicked, this, [this] { agreeClicked(); });
    connect(m_disagree, &QPushButton::clicked, this, [this] { disagreeClicked(); });
    connect(m_saveOpinion, &QPushButton::clicked, this, [this] { saveOpinionClicked(); });
    connect(m_othersDecisions, &QPushButton::clicked, this, [this] { othersDecisionsClicked(); });
    contractPage->unitsAsked = [this] { unitsClicked(); };
    contractPage->feesAsked = [this] { feesClicked(); };
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void Frm合同会签::buildPanels()
{
    // Units of the contract, under "租赁单元信息".
    unitsPanel = new ApprovalUnitsPanel(contractPage);

    // The route's steps, over the foot of the page.
    m_route = makeRoutePanel(contractPage, px(9795) - 8);

    // Fee periods and the receivables of the chosen one, under "租赁费用信息".
    feePanel = new ApprovalFeePanel(contractPage);
}

// Reacts to being shown or activated and still hands the event to QWidget, which does its normal
// work with it.
bool Frm合同会签::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        // The screen works maximised in the main window, with a fresh worklist.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
        // Every activation reloads the list, while showing alone loads it just the first time. If
        // the activation comes first, the following Show finds m_loadedOnce set and does not load
        // again.
        if (e->type() == QEvent::WindowActivate || !m_loadedOnce) loadWorklist(m_showAnswered->isChecked());
        m_loadedOnce = true;
    }
    return QWidget::event(e);
}

// The two branches form a chain: a resized area sets the page's geometry, and the page's own
// Resize event then moves the open panels. Events are only observed here, so the widgets still
// handle them afterwards.
bool Frm合同会签::eventFilter(QObject* o, QEvent* e)
{
    if (o == rightArea && e->type() == QEvent::Resize) {
        // The page keeps its width, centred in the right area (cut on both sides when
        // the area is narrower), from 2 pixels below its top to 2 above its foot.
        const QRect a = rightArea->contentsRect();
        // With an area 1000 wide and a page 600 wide the page starts 200 in; with an area 500 wide
        // it starts at -50 and loses 50 on each side. The lower limit of 0 keeps the height from
        // going negative in an area under 4 pixels high.
        contractPage->setGeometry(a.x() + (a.width() - contractPage->width()) / 2, a.y() + 2, contractPage->width(),
                                  std::max(0, a.height() - 4));
    }
    if (o == contractPage && e->type() == QEvent::Resize) {
        // Open panels keep their places on the page.
        if (unitsPanel->isVisible()) placePanelUnder(unitsPanel, contractPage->unitsCorner());
        if (m_route.isShown()) othersDecisionsClicked();
        if (feePanel->isVisible()) placeFeePanel();
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- worklists

void Frm合同会签::showAnsweredClicked()
{
    const bool answered = m_showAnswered->isChecked();
    // Answered contracts can be read but not answered again from here. The button for the others'
    // decisions is left out of the loop and works in both lists.
    for (QPushButton* b : {m_disagree, m_agree, m_saveOpinion}) b->setEnabled(!answered);
    loadWorklist(answered);
}

// Loads the waiting contracts whatever the check box says. The box is not changed, so the next
// activation of the window loads by its state again.
void Frm合同会签::待审合同列表()
{
    loadWorklist(false);
}

void Frm合同会签::已审合同列表()
{
    loadWorklist(true);
}

void Frm合同会签::loadWorklist(bool answered)
{
    // The number in view goes along and may be empty. The page on the right is not touched by a
    // reload, which is why the decisions check shownIsCurrent.
    m_contracts->load(answered, m_number);
}

// ---------------------------------------------------------------- contract view

void Frm合同会签::contractClicked(QTreeWidgetItem* node)
{
    // Emptying comes first, so a node that stands for no contract leaves an empty page and an
    // empty m_number.
    合同显示清空();
    if (const std::optional<QString> number = ApprovalWorklist::contractOf(node)) 合同资料显示(*number);
    // An open fee panel would otherwise stay empty after the clearing, so its periods are listed
    // again for the new number.
    if (feePanel->isVisible()) feesClicked();
}

void Frm合同会签::合同显示清空()
{
    contractPage->clear();
    // Nothing of the previous contract stays on the page or in its panels.
    unitsPanel->clearUnits();
    m_route.clear();
    feePanel->clear();
    contractPage->clearAttachments();
    // With the number empty shownIsCurrent is false, so the decision buttons do nothing until
    // another contract is loaded.
    m_number.clear();
    m_contractId = 0;
}

// Returns without a change when the number is not found, so contractClicked empties the page
// beforehand. The identifiers are stored before the page is filled, and an error in a later step
// is caught by runGuarded.
void Frm合同会签::合同资料显示(const QString& number)
{
    runGuarded([&] {
        const std::optional<ApprovalView> v = loadForApproval(Db::shared(), number);
        if (!v) return;
        m_number = v->number;
        m_contractId = v->id;
        contractPage->showContract(*v);
        unitsPanel->listUnits(v->id);
        contractPage->listAttachments(v->id);
        审批列表(v->number);
    });
}

// One call does two jobs: fill puts the steps into the route panel and hands back the opinion
// text. There is no guard here; 合同资料显示 calls it inside its own.
void Frm合同会签::审批列表(const QString& number)
{
    // The user's own opinion (the last of the post's steps) fills the opinion box.
    contractPage->setOpinion(m_route.fill(this, routeSteps(Db::shared(), number), Session::current(), false));
}



// ---------------------------------------------------------------- panels

void Frm合同会签::placePanelUnder(QFrame* panel, const QPoint& br)
{
    // The panel's right edge lines up with the corner: a corner at 700 and a width of 500 give a
    // left edge of 200. With a corner at 300 the result would be -200, so the panel starts at 0
    // and reaches past the corner.
    panel->move(std::max(0, br.x() - panel->width()), br.y());
    panel->show();
    // Open panels may overlap, so the one placed last goes on top.
    panel->raise();
}

void Frm合同会签::unitsClicked()
{
    placePanelUnder(unitsPanel, contractPage->unitsCorner());
}

void Frm合同会签::othersDecisionsClicked()
{
    showRoutePanel(m_route, contractPage);
}

void Frm合同会签::feesClicked()
{
    // The panel is placed only when listPeriods reports success for the number in view.
    if (feePanel->listPeriods(m_number)) placeFeePanel();
}

// Under its button, reaching down to the foot of the page.
void Frm合同会签::placeFeePanel()
{
    // The move must come first, because the height below is worked out from the panel's new y.
    placePanelUnder(feePanel, contractPage->feesCorner());
    // On a page 700 high a panel at y 300 becomes 397 high. At y 600 only 97 would be left, so it
    // takes the minimum of 200 and runs past the foot of the page.
    feePanel->resize(feePanel->width(), std::max(200, contractPage->height() - feePanel->y() - 3));
}

// ---------------------------------------------------------------- decisions

void Frm合同会签::agreeClicked()
{
    if (!shownIsCurrent()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要审批通过该合同吗？"), kTitle, MsgIcon::Information)) return;
    // An opinion is optional when agreeing, and the text goes along as it stands. If the answer
    // does not go through, the page keeps the contract and the typed text.
    if (answer([this] {
            return decide(Db::shared(), m_number, true, contractPage->opinionText(), Session::current(), QDateTime::currentDateTime());
        }))
        afterDecision();
}

void Frm合同会签::disagreeClicked()
{
    if (!shownIsCurrent()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要审批不通过该合同吗？"), kTitle, MsgIcon::Information)) return;
    // Disagreeing needs a reason, and blanks alone do not count. The trimming serves this test
    // only; decide receives the text as typed.
    if (contractPage->opinionText().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入您的审批意见！"), kTitle);
        contractPage->focusOpinion();
        return;
    }
    if (answer([this] {
            return decide(Db::shared(), m_number, false, contractPage->opinionText(), Session::current(), QDateTime::currentDateTime());
        }))
        afterDecision();
}

void Frm合同会签::saveOpinionClicked()
{
    if (!shownIsCurrent()) return;
    // No decision is made here, so afterDecision is not called and the contract stays in the tree
    // and on the page.
    if (!answer([this] { return saveOpinion(Db::shared(), m_number, contractPage->opinionText(), Session::current()); })) return;
    Messages::show(QStringLiteral("保存审批意见完成！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

// The contract on the right is the one picked in the tree.
bool Frm合同会签::shownIsCurrent() const
{
    QTreeWidgetItem* node = m_contracts->currentItem();
    // Without the test of node, a tree with no current item would match a number that has no node,
    // since two null pointers are equal.
    return !m_number.isEmpty() && node && node == m_contracts->nodeOf(m_number);
}

// Runs one answer on the contract; false when it did not go through (the user has been told).
bool Frm合同会签::answer(const std::function<DecisionOutcome()>& run)
{
    DecisionOutcome o;
    // An error leaves o unfilled, so its fields are read only after runGuarded reports success.
    if (!runGuarded([&] { o = run(); })) return false;
    if (!o.ok) {
        Messages::info(o.message, kTitle);
        // A stale refusal means the list no longer matches the database, so it is loaded again in
        // the kind the check box selects.
        if (o.stale) loadWorklist(m_showAnswered->isChecked());
        return false;
    }
    return true;
}

// The answered contract leaves the tree; the page is emptied.
void Frm合同会签::afterDecision()
{
    // The removal needs m_number, which the clearing below empties, so the two calls cannot be
    // swapped.
    m_contracts->removeContract(m_number);
    合同显示清空();
}
