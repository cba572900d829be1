/*
 * Builds the row of buttons and passes each click on as a signal of its own, leaving the work to
 * the screen. Export starts disabled until the screen calls enableExport, and opening the file and
 * ending the printing wait for enableExportedFile.
 */
#include "invoicing/printfilecommandbar.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/controls.h"
#include "common/text.h"

PrintFileCommandBar::PrintFileCommandBar(QWidget* screen, bool batch) : QFrame(screen)
{
    setObjectName(QStringLiteral("Picture1"));
    auto* barLayout = new QHBoxLayout(this);
    barLayout->setContentsMargins(0, 0, 0, 0);
    exportButton = namedButton(this, S("生成导出文件"), QStringLiteral("Command4"));
    openFileButton = namedButton(this, S("浏览导出文件"), QStringLiteral("Command5"));
    finishButton = namedButton(this, S("处理结束"), QStringLiteral("Command1"));
    settingsButton = namedButton(this, S("设置"), QStringLiteral("Command8"));
    batchDoneButton = namedButton(this, S("批打印票据完成"), QStringLiteral("Command13"));
    cancelButton = namedButton(this, S("取消打印"), QStringLiteral("Command9"));
    // The order of this list is the order from left to right on the bar.
    for (QPushButton* b : {exportButton, openFileButton, finishButton, settingsButton, batchDoneButton, cancelButton})
        barLayout->addWidget(b);
    barLayout->addStretch();
    exportButton->setEnabled(false);
    openFileButton->setEnabled(false);
    finishButton->setEnabled(false);
    // The batch confirmation works on the batch only.
    batchDoneButton->setVisible(batch);
    // Each connection joins signal to signal, so no slot is needed here; the checked flag of
    // clicked is dropped because the bar's signals take no argument.
    connect(exportButton, &QPushButton::clicked, this, &PrintFileCommandBar::exportClicked);
    connect(openFileButton, &QPushButton::clicked, this, &PrintFileCommandBar::openFileClicked);
    connect(finishButton, &QPushButton::clicked, this, &PrintFileCommandBar::finishClicked);
    connect(settingsButton, &QPushButton::clicked, this, &PrintFileCommandBar::settingsClicked);
    connect(batchDoneButton, &QPushButton::clicked, this, &PrintFileCommandBar::batchDoneClicked);
    connect(cancelButton, &QPushButton::clicked, this, &PrintFileCommandBar::cancelClicked);
}

// Works one way: no method here disables the button again.
void PrintFileCommandBar::enableExport()
{
    exportButton->setEnabled(true);
}

// Both buttons depend on an exported file, so they are released together; repeated calls after
// further exports change nothing.
void PrintFileCommandBar::enableExportedFile()
{
    openFileButton->setEnabled(true);
    finishButton->setEnabled(true);
}
