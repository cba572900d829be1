#pragma once
// "接口文件目录设置" (Picture2): the four folders of the office's invoicing file
// exchange (export, write-back, backup, manual export), each picked through the
// folder picker, saved in the office's folders file.
#include <QString>
#include <functional>

#include "common/overlaypanel.h"

class FolderPickerPanel;
class QLineEdit;
class QPushButton;

class ExportFoldersPanel : public OverlayPanel {
    Q_OBJECT

public:
    // Also lays the folder picker over `screen`, right after the panel.
    explicit ExportFoldersPanel(QWidget* screen);

    // The chosen office's name, which names its folders file.
    std::function<QString()> officeName;

    // Shows the office's saved folders (none when its file cannot be read) and opens.
    void showFolders();
    // Command6: opens the picker on folder `index` (closes it when open).
    void pickFolderClicked(int index);
    // Command7 of the picker: the folder picked becomes folder `index`, unless it is
    // one of the other two exchange folders.
    void confirmFolderClicked();
    // Command5: saves the four folders.
    void saveFoldersClicked();
    // Closes the panel and then its folder picker, whichever of them is open.
    void closeWithPicker();

private:
    QLineEdit* folders[4] = {};          // Text2: 0 "导出文件目录", 1 "回写文件目录", 2 "备份文件目录", 3 "手动导出目录"
    QPushButton* pickButtons[4] = {};    // Command6: "…": the folder picker for Text2 of the same index
    QPushButton* saveButton = nullptr;   // Command5: "保存"
    FolderPickerPanel* picker = nullptr; // Picture3: the folder picker

    int m_pickerIndex = -1;
};
