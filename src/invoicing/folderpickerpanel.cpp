#include "invoicing/folderpickerpanel.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/messages.h"
#include "invoicing/invoiceitems.h"

FolderPickerPanel::FolderPickerPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture3"), QStringLiteral("接口文件目录设置"), QStringLiteral("Image3"))
{
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QDir::rootPath());
    folderTree = new QTreeView(body());
    folderTree->setObjectName(QStringLiteral("Dir1"));
    folderTree->setModel(m_dirs);
    for (int c = 1; c < m_dirs->columnCount(); ++c) folderTree->hideColumn(c);
    folderTree->header()->hide();
    folderTree->setMinimumSize(360, 260);
    bodyLayout()->addWidget(folderTree);
    pickedFolder = namedLineEdit(body(), QStringLiteral("Text3"));
    pickedFolder->setReadOnly(true);
    bodyLayout()->addWidget(pickedFolder);
    newFolderNameBox = namedLineEdit(body(), QStringLiteral("Text4"));
    newFolderNameBox->installEventFilter(this);
    newFolderNameBox->hide();
    bodyLayout()->addWidget(newFolderNameBox);
    auto* buttons = new QHBoxLayout;
    newFolderButton = namedButton(body(), QStringLiteral("新建文件夹"), QStringLiteral("Command9"));
    confirmButton = namedButton(body(), QStringLiteral("确定"), QStringLiteral("Command7"));
    cancelButton = namedButton(body(), QStringLiteral("取消"), QStringLiteral("Command8"));
    buttons->addWidget(newFolderButton);
    buttons->addStretch(1);
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancelButton);
    bodyLayout()->addLayout(buttons);
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        pickedFolder->setText(QDir::toNativeSeparators(m_dirs->filePath(i)));
        newFolderNameBox->hide();
    });
    connect(confirmButton, &QPushButton::clicked, this, [this] {
        if (onConfirm) onConfirm();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { close(); });
    connect(newFolderButton, &QPushButton::clicked, this, [this] { newFolderClicked(); });
}

QString FolderPickerPanel::shownPath() const
{
    return pickedFolder->text();
}

QString FolderPickerPanel::path() const
{
    return QDir::fromNativeSeparators(pickedFolder->text());
}

void FolderPickerPanel::setPath(const QString& path)
{
    const QModelIndex i = m_dirs->index(path);
    if (!i.isValid()) return;
    folderTree->setCurrentIndex(i);
    folderTree->scrollTo(i);
    pickedFolder->setText(QDir::toNativeSeparators(path));
}

bool FolderPickerPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == newFolderNameBox && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            newFolderNamed();
            return true;
        }
    }
    return OverlayPanel::eventFilter(watched, e);
}

void FolderPickerPanel::newFolderClicked()
{
    const QString parent = path();
    if (parent.isEmpty() || !QFileInfo(parent).isDir()) return;
    const QString name = invoicing::newFolderName(parent);
    if (!QDir(parent).mkdir(name)) {
        Messages::info(QStringLiteral("无法在“") + pickedFolder->text() + QStringLiteral("”中新建文件夹"));
        return;
    }
    const QString made = QDir(parent).filePath(name);
    setPath(made);
    newFolderNameBox->setText(name);
    m_madeFolder = made;
    newFolderNameBox->show();
    newFolderNameBox->setFocus();
    newFolderNameBox->selectAll();
}

void FolderPickerPanel::newFolderNamed()
{
    const QString made = m_madeFolder;
    const QString name = newFolderNameBox->text().trimmed();
    if (made.isEmpty() || name.isEmpty()) return;
    const QString target = QFileInfo(made).dir().filePath(name);
    if (target != made) {
        if (QFileInfo::exists(target)) {
            Messages::info(QStringLiteral("文件夹“") + name + QStringLiteral("”已经存在，请换一个名称"));
            return;
        }
        if (!QDir().rename(made, target)) {
            Messages::info(QStringLiteral("无法把文件夹改名为“") + name + QStringLiteral("”"));
            return;
        }
    }
    setPath(target);
    newFolderNameBox->hide();
}
