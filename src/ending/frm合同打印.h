#pragma once
// "合同打印": makes the contract document of the contract on the contract screen
// from a template (.docx or .odt): the template is copied to the output file, its
// placeholders filled with the contract's texts, and the result opened with the
// desktop's program for it, where the user reviews, prints and saves it.
#include <QDialog>

#include "contracts/openers.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frm合同打印 : public QDialog {
public:
    explicit frm合同打印(QWidget* parent = nullptr);

    // The contract's eight texts as the contract screen shows them; proposes the output file.
    void setContract(const contracts::ContractPrintFields& fields);
    const contracts::ContractPrintFields& ContractPrintData() const { return m_data; }

    // The handlers, public so that a test drives the dialog as a user would.
    void Command1_Click(); // 确定: make the document
    void Command2_Click(); // browse for the template
    void Command3_Click(); // keep the template path
    void Command4_Click(); // browse for the output document

private:
    // Controls by role, the control name beside each.
    QLineEdit* Text1[2] = {}; // 0 the template file, 1 the output document
    QPushButton* makeButton = nullptr;           // Command1 "确定"
    QPushButton* browseTemplateButton = nullptr; // Command2 "搜索合同模版文件"
    QPushButton* keepTemplateButton = nullptr;   // Command3 "保存合同模板文件的路径及文件名"
    QPushButton* browseOutputButton = nullptr;   // Command4 "搜索合同文件"
    QPushButton* closeButton = nullptr;          // Command5 "退出"
    QLabel* formatNote = nullptr;                // Label2: the template formats and who opens the document

    contracts::ContractPrintFields m_data;
};
