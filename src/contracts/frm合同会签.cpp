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

int px(int twips)
{
    return twips / kTwips;
}

QLineEdit* readOnlyBox(QWidget* parent, int index)
{
    QLineEdit* e = namedLineEdit(parent, QStringLiteral("Text1_%1").arg(index));
    e->setReadOnly(true);
    return e;
}

} // namespace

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
    m_fields[0]->setText(QStringLiteral("<请输入合同名称>"));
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
    contractPage = new QFrame(rightArea);
    contractPage->setObjectName(QStringLiteral("Picture3"));
    contractPage->setFrameShape(QFrame::Box);
    contractPage->setAutoFillBackground(true);
    contractPage->setBackgroundRole(QPalette::Window);
    contractPage->resize(px(9795), 400);
    rightArea->installEventFilter(this);
    contractPage->installEventFilter(this);

    // The page, from the title down to the two frames at its foot.
    auto* page = new QVBoxLayout(contractPage);
    page->setContentsMargins(12, 8, 12, 3);
    page->setSpacing(6);
    for (int i = 0; i < 11; ++i)
        if (i != 7 && i != 10) m_fields[i] = readOnlyBox(contractPage, i);
    m_fields[0]->setAlignment(Qt::AlignCenter);
    QFont titleFont = font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_fields[0]->setFont(titleFont);
    m_fields[0]->setFrame(false);
    page->addWidget(m_fields[0]);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->addWidget(rightCaption(contractPage, QStringLiteral("合同编号")), 0, 0);
    head->addWidget(m_fields[1], 0, 1);
    head->addWidget(rightCaption(contractPage, QStringLiteral("合同类型")), 0, 2);
    head->addWidget(m_fields[3], 0, 3);
    head->addWidget(rightCaption(contractPage, QStringLiteral("对方单位")), 1, 0);
    head->addWidget(m_fields[2], 1, 1, 1, 3);
    m_qualifiedSupplier = new QLabel(QStringLiteral("对方单位是合格供方"), contractPage);
    m_qualifiedSupplier->setObjectName(QStringLiteral("Label1_16"));
    m_qualifiedSupplier->setStyleSheet(QStringLiteral("color: #c00000;"));
    head->addWidget(m_qualifiedSupplier, 1, 4);
    head->addWidget(rightCaption(contractPage, QStringLiteral("合同金额")), 2, 0);
    head->addWidget(m_fields[4], 2, 1);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("合同期   从"), contractPage));
    period->addWidget(m_fields[5]);
    period->addWidget(new QLabel(QStringLiteral("至"), contractPage));
    period->addWidget(m_fields[6]);
    head->addLayout(period, 3, 0, 1, 4);
    m_leaseLength = new QLabel(contractPage);
    m_leaseLength->setObjectName(QStringLiteral("Label1_17"));
    head->addWidget(m_leaseLength, 3, 4);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    page->addLayout(head);

    auto* terms = new QHBoxLayout;
    terms->addWidget(new QLabel(QStringLiteral("主要条款"), contractPage));
    terms->addStretch(1);
    unitsButton = namedButton(contractPage, QStringLiteral("租赁单元信息"), QStringLiteral("Command7"));
    feesButton = namedButton(contractPage, QStringLiteral("租赁费用信息"), QStringLiteral("Command16"));
    terms->addWidget(unitsButton);
    terms->addWidget(feesButton);
    page->addLayout(terms);
    mainTerms = new QPlainTextEdit(contractPage);
    mainTerms->setObjectName(QStringLiteral("Text1_7"));
    mainTerms->setReadOnly(true);
    mainTerms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->addWidget(mainTerms, 1);

    auto* signers = new QHBoxLayout;
    signers->addWidget(new QLabel(QStringLiteral("对方签字人"), contractPage));
    signers->addWidget(m_fields[8], 1);
    signers->addSpacing(24);
    signers->addWidget(new QLabel(QStringLiteral("本方经办人"), contractPage));
    signers->addWidget(m_fields[9], 1);
    page->addLayout(signers);

    // The contract screen's attachment panel, without its add and delete buttons.
    m_attachments = new ContractAttachments(contractPage);
    m_attachments->setTitle(QStringLiteral("合同资料或附件"));
    m_attachments->setFixedHeight(px(1515));
    m_attachments->m_addButton->hide();
    m_attachments->m_deleteButton->hide();
    page->addWidget(m_attachments);

    m_opinionFrame = new QGroupBox(QStringLiteral("您的审批意见"), contractPage);
    m_opinionFrame->setObjectName(QStringLiteral("Frame1"));
    m_opinionFrame->setFixedHeight(px(1515));
    auto* op = new QVBoxLayout(m_opinionFrame);
    op->setContentsMargins(6, 2, 6, 4);
    m_opinion = new QPlainTextEdit(m_opinionFrame);
    m_opinion->setObjectName(QStringLiteral("Text1_10"));
    op->addWidget(m_opinion);
    page->addWidget(m_opinionFrame);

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

    connect(m_showAnswered, &QCheckBox::clicked, this, [this] { showAnsweredClicked(); });
    connect(m_agree, &QPushButton::clicked, this, [this] { agreeClicked(); });
    connect(m_disagree, &QPushButton::clicked, this, [this] { disagreeClicked(); });
    connect(m_saveOpinion, &QPushButton::clicked, this, [this] { saveOpinionClicked(); });
    connect(m_othersDecisions, &QPushButton::clicked, this, [this] { othersDecisionsClicked(); });
    connect(unitsButton, &QPushButton::clicked, this, [this] { unitsClicked(); });
    connect(feesButton, &QPushButton::clicked, this, [this] { feesClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    for (int i : {5, 6}) connect(m_fields[i], &QLineEdit::textChanged, this, [this] { leaseDaysChanged(); });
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

bool Frm合同会签::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        // The screen works maximised in the main window, with a fresh worklist.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
        if (e->type() == QEvent::WindowActivate || !m_loadedOnce) loadWorklist(m_showAnswered->isChecked());
        m_loadedOnce = true;
    }
    return QWidget::event(e);
}

bool Frm合同会签::eventFilter(QObject* o, QEvent* e)
{
    if (o == rightArea && e->type() == QEvent::Resize) {
        // The page keeps its width, centred in the right area (cut on both sides when
        // the area is narrower), from 2 pixels below its top to 2 above its foot.
        const QRect a = rightArea->contentsRect();
        contractPage->setGeometry(a.x() + (a.width() - contractPage->width()) / 2, a.y() + 2, contractPage->width(),
                                  std::max(0, a.height() - 4));
    }
    if (o == contractPage && e->type() == QEvent::Resize) {
        // Open panels keep their places on the page.
        if (unitsPanel->isVisible()) placePanelUnder(unitsPanel, unitsButton);
        if (m_route.frame->isVisible()) othersDecisionsClicked();
        if (feePanel->isVisible()) placeFeePanel();
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- worklists

void Frm合同会签::showAnsweredClicked()
{
    const bool answered = m_showAnswered->isChecked();
    for (QPushButton* b : {m_disagree, m_agree, m_saveOpinion}) b->setEnabled(!answered);
    loadWorklist(answered);
}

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
    m_contracts->load(answered, m_number);
}

// ---------------------------------------------------------------- contract view

void Frm合同会签::contractClicked(QTreeWidgetItem* node)
{
    合同显示清空();
    if (const std::optional<QString> number = ApprovalWorklist::contractOf(node)) 合同资料显示(*number);
    if (feePanel->isVisible()) feesClicked();
}

void Frm合同会签::合同显示清空()
{
    for (QLineEdit* e : m_fields)
        if (e) e->clear();
    mainTerms->clear();
    m_opinion->clear();
    m_leaseLength->clear();
    m_qualifiedSupplier->hide();
    // Nothing of the previous contract stays on the page or in its panels.
    unitsPanel->units->clearBody();
    m_route.grid->clearBody();
    feePanel->clear();
    clearAttachments();
    m_number.clear();
    m_contractId = 0;
}

void Frm合同会签::合同资料显示(const QString& number)
{
    runGuarded([&] {
        const std::optional<ApprovalView> v = loadForApproval(Db::shared(), number);
        if (!v) return;
        m_number = v->number;
        m_contractId = v->id;
        m_fields[0]->setText(v->name);
        m_fields[1]->setText(v->number);
        m_fields[2]->setText(v->tenant);
        m_fields[3]->setText(v->typeName);
        m_fields[4]->setText(v->amount ? v->amount->toString(2) : QStringLiteral("0.00"));
        m_fields[5]->setText(userDateText(v->start));
        m_fields[6]->setText(userDateText(v->end));
        mainTerms->setPlainText(v->terms);
        m_fields[8]->setText(v->tenantSigner);
        m_fields[9]->setText(v->ownSigner);
        m_qualifiedSupplier->setVisible(v->qualifiedSupplier);
        m_opinionFrame->setEnabled(true);
        m_opinion->setFocus();
        unitsPanel->listUnits(v->id);
        m_attachments->list(v->id);
        审批列表(v->number);
    });
}

void Frm合同会签::审批列表(const QString& number)
{
    // The user's own opinion (the last of the post's steps) fills the opinion box.
    m_opinion->setPlainText(fillRouteGrid(m_route.grid, this, routeSteps(Db::shared(), number), Session::current(), false));
}

void Frm合同会签::leaseDaysChanged()
{
    const QDate a = parseUserDate(m_fields[5]->text()), b = parseUserDate(m_fields[6]->text());
    if (a.isValid() && b.isValid()) m_leaseLength->setText(approvalLeaseDays(a, b));
}

void Frm合同会签::clearAttachments()
{
    m_attachments->clear();
}


// ---------------------------------------------------------------- panels

void Frm合同会签::placePanelUnder(QFrame* panel, QWidget* button)
{
    const QPoint br = button->mapTo(contractPage, QPoint(button->width(), button->height()));
    panel->move(std::max(0, br.x() - panel->width()), br.y());
    panel->show();
    panel->raise();
}

void Frm合同会签::unitsClicked()
{
    placePanelUnder(unitsPanel, unitsButton);
}

void Frm合同会签::othersDecisionsClicked()
{
    showRoutePanel(m_route, contractPage);
}

void Frm合同会签::feesClicked()
{
    if (feePanel->listPeriods(m_number)) placeFeePanel();
}

// Under its button, reaching down to the foot of the page.
void Frm合同会签::placeFeePanel()
{
    placePanelUnder(feePanel, feesButton);
    feePanel->resize(feePanel->width(), std::max(200, contractPage->height() - feePanel->y() - 3));
}

// ---------------------------------------------------------------- decisions

void Frm合同会签::agreeClicked()
{
    if (!shownIsCurrent()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要审批通过该合同吗？"), kTitle, MsgIcon::Information)) return;
    if (answer([this] {
            return decide(Db::shared(), m_number, true, m_opinion->toPlainText(), Session::current(), QDateTime::currentDateTime());
        }))
        afterDecision();
}

void Frm合同会签::disagreeClicked()
{
    if (!shownIsCurrent()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要审批不通过该合同吗？"), kTitle, MsgIcon::Information)) return;
    if (m_opinion->toPlainText().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入您的审批意见！"), kTitle);
        m_opinion->setFocus();
        return;
    }
    if (answer([this] {
            return decide(Db::shared(), m_number, false, m_opinion->toPlainText(), Session::current(), QDateTime::currentDateTime());
        }))
        afterDecision();
}

void Frm合同会签::saveOpinionClicked()
{
    if (!shownIsCurrent()) return;
    if (!answer([this] { return saveOpinion(Db::shared(), m_number, m_opinion->toPlainText(), Session::current()); })) return;
    Messages::show(QStringLiteral("保存审批意见完成！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

// The contract on the right is the one picked in the tree.
bool Frm合同会签::shownIsCurrent() const
{
    QTreeWidgetItem* node = m_contracts->currentItem();
    return !m_number.isEmpty() && node && node == m_contracts->nodeOf(m_number);
}

// Runs one answer on the contract; false when it did not go through (the user has been told).
bool Frm合同会签::answer(const std::function<DecisionOutcome()>& run)
{
    DecisionOutcome o;
    if (!runGuarded([&] { o = run(); })) return false;
    if (!o.ok) {
        Messages::info(o.message, kTitle);
        if (o.stale) loadWorklist(m_showAnswered->isChecked());
        return false;
    }
    return true;
}

// The answered contract leaves the tree; the page is emptied.
void Frm合同会签::afterDecision()
{
    m_contracts->removeContract(m_number);
    合同显示清空();
}
