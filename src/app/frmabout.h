#pragma once
// The about window: product name, version, and the system-information program.
#include <QWidget>

class QLabel;
class QPushButton;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Finds and starts the system-information program; says "此时系统信息不可用" when there is none.
    void StartSysInfo();
    // The program to start: the "Installation/SysInfoProgram" setting when it names an
    // existing file, else the first of the usual desktop tools found on the path.
    static QString findSysInfoProgram();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* m_productLine = nullptr; // lblTitle: the product line "Quillmere2011版的一部分"
    QLabel* m_productName = nullptr; // Label7: the product name and version number
    QLabel* versionCaption = nullptr;   // versionCaption: "版本"
    QPushButton* okButton = nullptr;    // okButton "确定": closes the window
    QPushButton* sysInfoButton = nullptr; // sysInfoButton "系统信息": StartSysInfo
};
