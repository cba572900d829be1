#include "notices/dunningframe.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/listscreen.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/dunningconditions.h"
#include "notices/dunningtree.h"
#include "notices/noticepreview.h"

DunningFrame::DunningFrame(const QString& formName, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(S("催缴通知单打印"));
    QFont f = font();
    f.setFamily(S("微软雅黑"));
    setFont(f);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* columns = new QHBoxLayout;
    root->addLayout(columns, 1);

    // Left column: office, fee items, format, month and refresh.
    m_conditions = new DunningConditions(this);
    columns->addWidget(m_conditions);

    // Middle column: the contract tree and the commands.
    contractFrame = new QGroupBox(S("合同列表"), this);
    contractFrame->setObjectName(S("Frame1"));
    contractFrame->setFixedWidth(300);
    auto* f1 = new QVBoxLayout(contractFrame);
    contractTree = new QTreeWidget(contractFrame);
    contractTree->setObjectName(S("TreeView1"));
    contractTree->setHeaderHidden(true);
    f1->addWidget(contractTree, 1);
    commandPanel = new QWidget(contractFrame);
    commandPanel->setObjectName(S("Picture2"));
    m_commandRows = new QVBoxLayout(commandPanel);
    m_commandRows->setContentsMargins(0, 0, 0, 0);
    f1->addWidget(commandPanel);
    columns->addWidget(contractFrame);

    // The preview box: the page in its viewport with two scroll bars.
    const PreviewBox preview = makePreviewBox(this, this);
    previewBox = preview.box;
    picPrint = preview.page;
    previewVBar = preview.vBar;
    previewHBar = preview.hBar;
    picPrint->hide();
    columns->addWidget(previewBox, 1);

    operatorBar = makeOperatorStatusBar(this);
    root->addWidget(operatorBar);

    maximiseOnActivation(this);
}

bool DunningFrame::fillContractTree(const QStringList& items, bool checkable)
{
    contractTree->clear();
    QList<dunning::ArrearsBuilding> tree;
    const bool ok = runGuarded([&] {
        tree = dunning::arrearsTree(Db::shared(), m_conditions->officeCode(), m_conditions->buildingRange(), items,
                                    m_conditions->monthBox->text(), QDate::currentDate());
    });
    for (const dunning::ArrearsBuilding& b : tree) {
        QTreeWidgetItem* node = dunningtree::node(S("L") + QString::number(b.id), b.address, checkable);
        contractTree->addTopLevelItem(node);
        for (const dunning::ArrearsContract& c : b.contracts)
            node->addChild(dunningtree::node(S("H") + c.contractNo, c.text(), checkable));
    }
    contractTree->show();
    contractTree->raise();
    if (contractTree->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = contractTree->topLevelItem(0);
        first->setExpanded(true);
        contractTree->setCurrentItem(first);
        contractTree->setFocus();
    }
    operatorBar->showMessage(tree.isEmpty() ? S("没有可列出的楼宇") : QString(), 5000);
    return ok;
}

void DunningFrame::setPageSize(double widthMm, double heightMm)
{
    m_pageWidth = widthMm;
    m_pageHeight = heightMm;
    picPrint->clear();
    placePage();
}

void DunningFrame::placePage()
{
    placePreviewPage(previewBox, picPrint, previewHBar, previewVBar, m_pageWidth, m_pageHeight);
}

bool DunningFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == previewBox && e->type() == QEvent::Resize) placePage();
    return QWidget::eventFilter(watched, e);
}
