/*
 * Lays the buttons out in one row and hands each of them its request from the screen, while what
 * is enabled is kept in the buttons alone.
 */
#include "energy/readingcommandbar.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/controls.h"
#include "common/text.h"

ReadingCommandBar::ReadingCommandBar(QWidget* screen) : QWidget(screen)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    saveButton = namedButton(this, S("存盘"), S("Command1"));
    billButton = namedButton(this, S("生成应收帐"), S("Command4"));
    deleteButton = namedButton(this, S("删除"), S("Command5"));
    printButton = namedButton(this, S("打印"), S("Command2"));
    exportButton = namedButton(this, S("输出至Excel"), S("Command3"));
    importButton = namedButton(this, S("抄表数导入"), S("Command8"));
    exitButton = namedButton(this, S("退出"), S("Command6"));
    // The stretch is added before the buttons, so spare width falls to their left and they stay at
    // the right edge.
    row->addStretch(1);
    for (QPushButton* b : {saveButton, billButton, deleteButton, printButton, exportButton, importButton, exitButton}) row->addWidget(b);
}

void ReadingCommandBar::showMode(bool meterMode)
{
    billButton->setEnabled(!meterMode);
    importButton->setEnabled(!meterMode);
}

// Writes the same enabled state as showMode, and the last call wins: true enables billing in meter
// mode too, so the caller must know the mode.
void ReadingCommandBar::setBillEnabled(bool enabled)
{
    billButton->setEnabled(enabled);
}

void ReadingCommandBar::focusSave()
{
    saveButton->setFocus();
}

// The constructor connects no button itself, so the screen calls this once the bar is built.
void ReadingCommandBar::setRequests(const Requests& r)
{
    connectRequest(saveButton, this, r.save);
    connectRequest(billButton, this, r.bill);
    connectRequest(deleteButton, this, r.remove);
    connectRequest(printButton, this, r.print);
    connectRequest(exportButton, this, r.exportSheet);
    connectRequest(importButton, this, r.import);
    connectRequest(exitButton, this, r.exit);
}
