#pragma once
// The folder picker of the exchange folders (Picture3): this machine's folder tree,
// the folder picked, and a new folder made inside it and named in place.
#include <QString>
#include <functional>

#include "common/overlaypanel.h"

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

class FolderPickerPanel : public OverlayPanel {
    Q_OBJECT

public:
    explicit FolderPickerPanel(QWidget* screen);

    // The folder picked, and picking one (a path that is no folder is ignored).
    QString path() const;
    void setPath(const QString& path);
    // The folder picked as Text3 shows it, in this machine's separators.
    QString shownPath() const;

    // Command9: makes "新建文件夹" (or the next free name) in the folder picked,
    // picks it and opens its name for typing.
    void newFolderClicked();
    // Text4_Enter: renames the folder just made to what was typed.
    void newFolderNamed();

    // Command7: the folder picked is confirmed.
    std::function<void()> onConfirm;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QTreeView* folderTree = nullptr;       // Dir1: the folders to pick from
    QLineEdit* pickedFolder = nullptr;     // Text3: the folder picked
    QLineEdit* newFolderNameBox = nullptr;    // Text4: the name of a new folder, while it is named
    QPushButton* newFolderButton = nullptr; // Command9: "新建文件夹"
    QPushButton* confirmButton = nullptr;   // Command7: "确定"
    QPushButton* cancelButton = nullptr;    // Command8: "取消"

    QFileSystemModel* m_dirs = nullptr;
    QString m_madeFolder; // the folder just made, which Text4 renames
};
