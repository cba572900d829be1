#pragma once
// The settings panel of the print file screen (Picture2 "设置"): the template workbook
// and the folder the print files go to, each with its browse button, and the save and
// cancel buttons. It shows and hands over the two paths; the screen saves them with
// the single receipt's defaults.
#include "common/overlaypanel.h"
#include "invoicing/printfile.h"

class QLineEdit;
class QPushButton;

class PrintFileSettingsPanel : public OverlayPanel {
    Q_OBJECT

public:
    explicit PrintFileSettingsPanel(QWidget* screen);

    QString templatePath() const; // Text1(0)
    QString exportFolder() const; // Text1(1)
    // Both the template and the folder are given: the print file can be exported.
    bool complete() const;
    void showSettings(const invoicing::printfile::Settings& s);
    void putSettings(invoicing::printfile::Settings& s) const;

    void Command6_Click(); // 浏览: the template
    void Command3_Click(); // 浏览: the folder

signals:
    // Command7 "保存": the screen saves.
    void saveClicked();

private:
    QLineEdit* templateBox;      // Text1(0) "模板文件路径及文件名"
    QPushButton* templateBrowse; // Command6 "浏览"
    QLineEdit* folderBox;        // Text1(1) "导出文件保存文件夹"
    QPushButton* folderBrowse;   // Command3 "浏览"
    QPushButton* saveButton;     // Command7 "保存"
    QPushButton* cancelButton;   // Command2 "取消": closes the panel
};
