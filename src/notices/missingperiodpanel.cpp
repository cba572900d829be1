/*
 * Runs the missing period check for a choice and lists the contracts it finds in a grid under a
 * fixed heading row. The pane starts hidden and check never shows it: the caller acts on the
 * returned bool.
 */
#include "notices/missingperiodpanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"

MissingPeriodPanel::MissingPeriodPanel(QWidget* screen)
    : OverlayPanel(screen, S("Picture4"), S("应收帐可能未生成的客户"), S("Picture4_close"))
{
    contractGrid = new Grid(body());
    contractGrid->setObjectName(S("MSFlexGrid2"));
    const QStringList heads = {S("序"), S("合同编号"), S("客户编号"), S("客户名称"), S("类别"), S("项目")};
    // Each column as wide as its heading followed by so many blanks.
    const int blanks[] = {1, 25, 5, 33, 10, 6};
    contractGrid->setRows(1);
    contractGrid->setCols(int(heads.size()));
    contractGrid->setFixedRows(1);
    contractGrid->setFixedCols(0);
    for (int c = 0; c < heads.size(); ++c) {
        contractGrid->setTextMatrix(0, c, heads[c]);
        // The pixel width is turned into twips for setColWidth. heads and blanks are matched by
        // index, so "序" is measured with 1 blank and "合同编号" with 25; a new column needs an entry
        // in both.
        contractGrid->setColWidth(c, contractGrid->fontMetrics().horizontalAdvance(heads[c] + QString(blanks[c], QLatin1Char(' '))) *
                                        Grid::kTwipsPerPixel);
        contractGrid->setColAlignment(c, 1);
    }
    bodyLayout()->addWidget(contractGrid, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(namedLabel(body(), S("请核对以上数据"), S("Label5")));
    bar->addStretch();
    closeButton = namedButton(body(), S("关闭"), S("Command12"));
    bar->addWidget(closeButton);
    bodyLayout()->addLayout(bar);
    connect(closeButton, &QPushButton::clicked, this, &OverlayPanel::close);
    hide();
}

bool MissingPeriodPanel::check(const notices::Choice& choice, const QList<notices::TypeItem>& items)
{
    // Cutting the grid back to its heading comes first, so no rows of an earlier check remain when
    // the method returns early.
    contractGrid->setRows(1);
    if (items.isEmpty()) {
        Messages::info(choice.typeName + S("格式未设置对应收费项目"), Messages::appTitle(), MsgIcon::None);
        return false;
    }
    contractGrid->setRedraw(false);
    // The guard turns drawing on again on every way out, an exception included.
    const auto redraw = qScopeGuard([this] { contractGrid->setRedraw(true); });
    // A check that fails is told and brings nothing up.
    return runGuarded([&] {
        // Rows are numbered from 1 on each check. True with no rows added means that the check ran
        // and found nothing.
        int n = 0;
        for (const notices::CheckRow& r : notices::missingPeriodCheck(Db::shared(), choice, items))
            contractGrid->AddItem({QString::number(++n), r.contractNo, r.customerNo, r.customerName, r.kind, r.item});
    });
}
