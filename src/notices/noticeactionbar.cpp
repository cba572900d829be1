#include "notices/noticeactionbar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/text.h"

NoticeActionBar::NoticeActionBar(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("Picture2"));
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(namedLabel(this, S("应收年月"), S("Label1_15")));
    monthBox = new QLineEdit(this);
    monthBox->setObjectName(S("Text5_0"));
    monthBox->setMaxLength(6);
    monthBox->setFixedWidth(70);
    bar->addWidget(monthBox);
    filterButton = namedButton(this, S("合同筛选"), S("Command4"));
    generateButton = namedButton(this, S("通知单生成"), S("Command2"));
    deleteButton = namedButton(this, S("通知单删除"), S("Command16"));
    printButton = namedButton(this, S("打印"), S("Command3"));
    for (QPushButton* b : {filterButton, generateButton, deleteButton, printButton}) bar->addWidget(b);
    const char* pageNames[] = {"|◀", "◀", "▶", "▶|"};
    for (int i = 0; i < 4; ++i) {
        pageButtons[i] = new QPushButton(S(pageNames[i]), this);
        pageButtons[i]->setObjectName(QStringLiteral("Command6_%1").arg(i));
        pageButtons[i]->setFixedWidth(34);
        bar->addWidget(pageButtons[i]);
    }
    detailButton = namedButton(this, S("显示明细"), S("Command7"));
    checkButton = namedButton(this, S("应收帐可能未生成的客户"), S("Command10"));
    bar->addWidget(detailButton);
    bar->addWidget(checkButton);
    bar->addStretch();
    closeButton = namedButton(this, S("退出"), S("Command9"));
    bar->addWidget(closeButton);
}
