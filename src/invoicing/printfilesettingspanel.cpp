/*
 * Lets the user pick a template file and an export folder, and keeps both paths in two read-only
 * boxes that are the panel's only store for them. Paths come in through the browse dialogs or
 * showSettings and go out through the getters or putSettings. Nothing is written to storage here:
 * the save button only emits saveClicked, and the receiver fetches the paths.
 */
#include "invoicing/printfilesettingspanel.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/text.h"

PrintFileSettingsPanel::PrintFileSettingsPanel(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Picture2"), S("设置"))
{
    auto* g = new QGridLayout;
    bodyLayout()->addLayout(g);
    g->addWidget(namedLabel(body(), S("模板文件路径及文件名"), QStringLiteral("Label1(0)")), 0, 0);
    templateBox = namedLineEdit(body(), QStringLiteral("Text1(0)"));
    templateBox->setReadOnly(true);
    templateBox->setMinimumWidth(420);
    templateBrowse = namedButton(body(), S("浏览"), QStringLiteral("Command6"));
    g->addWidget(templateBox, 0, 1);
    g->addWidget(templateBrowse, 0, 2);
    g->addWidget(namedLabel(body(), S("导出文件保存文件夹"), QStringLiteral("Label1(1)")), 1, 0);
    folderBox = namedLineEdit(body(), QStringLiteral("Text1(1)"));
    folderBox->setReadOnly(true);
    folderBrowse = namedButton(body(), S("浏览"), QStringLiteral("Command3"));
    g->addWidget(folderBox, 1, 1);
    g->addWidget(folderBrowse, 1, 2);
    auto* buttons = new QHBoxLayout;
    saveButton = namedButton(body(), S("保存"), QStringLiteral("Command7"));
    cancelButton = namedButton(body(), S("取消"), QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    bodyLayout()->addLayout(buttons);
    adjustSize();

    connect(templateBrowse, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(folderBrowse, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Cancelling restores nothing by itself: a path already picked stays in its box until
    // showSettings replaces it.
    connect(cancelButton, &QPushButton::clicked, this, &OverlayPanel::close);
    // The click is passed on as a signal even when a box is empty; complete() tells the receiver
    // whether both are filled.
    connect(saveButton, &QPushButton::clicked, this, &PrintFileSettingsPanel::saveClicked);
}

void PrintFileSettingsPanel::Command6_Click()
{
    const QString f =
        QFileDialog::getOpenFileName(parentWidget(), S("模板文件"), templateBox->text(), S("Excel 文件 (*.xlsx);;所有文件 (*)"));
    // A cancelled dialog returns an empty string, and the old path is then kept. Qt gives forward
    // slashes, so on Windows C:/a/b.xlsx is shown with backslashes.
    if (!f.isEmpty()) templateBox->setText(QDir::toNativeSeparators(f));
}

void PrintFileSettingsPanel::Command3_Click()
{
    const QString d = QFileDialog::getExistingDirectory(parentWidget(), S("导出文件保存文件夹"), folderBox->text());
    if (!d.isEmpty()) folderBox->setText(QDir::toNativeSeparators(d));
}

QString PrintFileSettingsPanel::templatePath() const
{
    return templateBox->text();
}

QString PrintFileSettingsPanel::exportFolder() const
{
    return folderBox->text();
}

bool PrintFileSettingsPanel::complete() const
{
    // Tests only that both boxes hold text; neither path is looked up on disk.
    return !templateBox->text().isEmpty() && !folderBox->text().isEmpty();
}

void PrintFileSettingsPanel::showSettings(const invoicing::printfile::Settings& s)
{
    templateBox->setText(s.templatePath);
    folderBox->setText(s.exportFolder);
}

void PrintFileSettingsPanel::putSettings(invoicing::printfile::Settings& s) const
{
    // Overwrites these two fields and leaves whatever else the caller's settings hold as it was.
    s.templatePath = templateBox->text();
    s.exportFolder = folderBox->text();
}
