/*
 * Builds the widget both dunning screens share and carries data between its columns. The office,
 * buildings and month come from the conditions column, arrearsTree turns them into buildings with
 * their contracts, and the contract column shows the result. The page size is kept here, and both
 * a new size and a resized box clear the page before it is placed again.
 */
#include "notices/dunningframe.h"

#include <QEvent>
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
#include "notices/dunningcontracts.h"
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
    m_contracts = new DunningContracts(this);
    columns->addWidget(m_contracts);

    // The preview box: the page in its viewport with two scroll bars.
    makePreviewBox(this, this, previewBox, picPrint, previewVBar, previewHBar);
    // makePreviewBox sets the preview pointers, which are null until then, so nothing may use the
    // page or its scroll bars earlier.
    picPrint->hide();
    columns->addWidget(previewBox, 1);

    operatorBar = makeOperatorStatusBar(this);
    root->addWidget(operatorBar);

    maximiseOnActivation(this);
}

bool DunningFrame::fillContractTree(const QStringList& items, bool checkable)
{
    m_contracts->clear();
    // Stays empty when the query throws. The contract column is then shown without buildings, and
    // the return value tells a failure from a result that has none.
    QList<notices::dunning::ArrearsBuilding> tree;
    const bool ok = runGuarded([&] {
        tree = notices::dunning::arrearsTree(Db::shared(), m_conditions->officeCode(), m_conditions->buildingRange(), items,
                                    m_conditions->month(), QDate::currentDate());
    });
    m_contracts->showBuildings(tree, checkable);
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
    // A resized box centres the page again and clears it; the next contract clicked
    // draws its notice anew.
    if (watched == previewBox && e->type() == QEvent::Resize) {
        picPrint->clear();
        placePage();
    }
    // The resize is passed on after the page is placed, so the box still handles its own event.
    return QWidget::eventFilter(watched, e);
}

QString DunningFrame::officeCode() const
{
    return m_conditions->officeCode();
}

bool DunningFrame::chooseOffice(const QString& code)
{
    return m_conditions->chooseOffice(code);
}
