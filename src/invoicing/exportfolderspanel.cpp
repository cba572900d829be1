#include "invoicing/exportfolderspanel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/messages.h"
#include "invoicing/folderpickerpanel.h"
#include "invoicing/invoiceitems.h"

namespace {

const char* const kExchangeFolderCaptions[] = {"导出文件目录", "回写文件目录", "备份文件目录", "手动导出目录"};

} // namespace

ExportFoldersPanel::ExportFoldersPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture2"), QStringLiteral("接口文件目录设置"), QStringLiteral("Image2"))
{
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kExchangeFolderCaptions[i]), body()), i, 0);
        folders[i] = namedLineEdit(body(), QStringLiteral("Text2_%1").arg(i));
        folders[i]->setMinimumWidth(360);
        grid->addWidget(folders[i], i, 1);
        pickButtons[i] = namedButton(body(), QStringLiteral("…"), QStringLiteral("Command6_%1").arg(i));
        pickButtons[i]->setMaximumWidth(32);
        grid->addWidget(pickButtons[i], i, 2);
        connect(pickButtons[i], &QPushButton::clicked, this, [this, i] { pickFolderClicked(i); });
    }
    bodyLayout()->addLayout(grid);
    saveButton = namedButton(body(), QStringLiteral("保存"), QStringLiteral("Command5"));
    bodyLayout()->addWidget(saveButton, 0, Qt::AlignRight);
    connect(saveButton, &QPushButton::clicked, this, [this] { saveFoldersClicked(); });

    picker = new FolderPickerPanel(screen);
    picker->onConfirm = [this] { confirmFolderClicked(); };
}

void ExportFoldersPanel::showFolders()
{
    for (QLineEdit* t : folders) t->clear();
    QStringList saved;
    if (invoicing::readFolders(invoicing::folderFilePath(officeName ? officeName() : QString()), &saved))
        for (int i = 0; i < 4; ++i) folders[i]->setText(saved.value(i));
    openCentred();
    raise();
}

void ExportFoldersPanel::pickFolderClicked(int index)
{
    picker->titleLabel()->setText(QString::fromUtf8(kExchangeFolderCaptions[index]));
    m_pickerIndex = index;
    if (picker->isVisible()) {
        picker->close();
        return;
    }
    const QString current = folders[index]->text();
    picker->setPath(QFileInfo(current).isDir() ? QDir::fromNativeSeparators(current) : QDir::homePath());
    picker->openCentred();
    picker->raise();
}

void ExportFoldersPanel::confirmFolderClicked()
{
    if (m_pickerIndex < 0) return;
    const QString path = picker->shownPath();
    if (m_pickerIndex <= 2)
        for (int i = 0; i <= 2; ++i)
            if (i != m_pickerIndex && folders[i]->text() == path) {
                Messages::info(QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择"));
                return;
            }
    folders[m_pickerIndex]->setText(path);
    picker->close();
}

void ExportFoldersPanel::closeWithPicker()
{
    if (isVisible()) close();
    if (picker->isVisible()) picker->close();
}

void ExportFoldersPanel::saveFoldersClicked()
{
    QStringList typed;
    for (QLineEdit* t : folders) typed << t->text();
    const QString failed = invoicing::writeFolders(invoicing::folderFilePath(officeName ? officeName() : QString()), typed);
    if (!failed.isEmpty()) {
        Messages::info(failed);
        return;
    }
    close();
}
