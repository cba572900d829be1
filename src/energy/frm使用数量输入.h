#pragma once
// The quantities of a fee charged by quantity for one office, fee item and month:
// one grid line per contract with such a standard, the quantity and its entry date
// typed through a cell editor, amount and surcharge computed at the chosen
// precision; saved, billed as the month's receivables, deleted, printed and exported.
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "energy/readingrules.h"
#include "energy/usagequantities.h"

class CodedCombo;
class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frm使用数量输入 : public QWidget {
public:
    explicit frm使用数量输入(QWidget* parent = nullptr);

    void officeChosen(); // Combo1
    // 使用数量列表: the grid of the chosen office, item and month.
    void fillQuantities();
    void monthStepClicked(int index); // Command7
    void quantityGridClicked(); // MSFlexGrid1
    // Enter in the cell editor; false when the typed text was refused.
    bool confirmEditor();
    // The date the open editor shows on an unbilled line's date cell, left without Enter
    // (another cell clicked, a save), is kept in its line as Enter keeps it (see
    // shownDate); false, nothing kept, when it shows a text that is no date.
    bool keepShownDate();
    void saveClicked(); // Command1
    void billClicked(); // Command4
    void deleteClicked(); // Command5
    void printClicked(); // Command2
    void exportClicked(); // Command3

    energy::Precision precision() const;
    // The date the editor offers in an empty date cell: today, or the last valid
    // date typed since the screen opened.
    QString defaultDate() const { return m_defaultDate; }
    // The scope the grid was filled for; empty office when not filled.
    const energy::UsageScope& loaded() const { return m_loaded; }
    // The title line of the printout and the export.
    QString subtitle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CodedCombo* m_officeBox = nullptr; // Combo1: office
    QComboBox* m_buildingBox = nullptr; // CbLou: building (item data: L_ID)
    CodedCombo* m_feeItemBox = nullptr; // Combo2: fee item ("code name")
    QLineEdit* m_monthBox = nullptr; // Text1: month
    QPushButton* m_monthSteps[2] = {}; // Command7: month steps: 0 "◄" earlier, 1 "►" later
    QCheckBox* m_showEnded = nullptr; // Check1: "显示合同终止客户": ended contracts listed too
    QRadioButton* m_precisionChoice[3] = {}; // Option1: 元 角 分
    Grid* m_quantityGrid = nullptr; // MSFlexGrid1: the quantity lines, one per contract
    QLineEdit* m_cellEditor = nullptr; // Text2: the cell editor
    QPushButton* m_saveButton = nullptr; // Command1: 存盘
    QPushButton* m_billButton = nullptr; // Command4: 生成应收帐
    QPushButton* m_deleteButton = nullptr; // Command5: 删除
    QPushButton* m_printButton = nullptr; // Command2: 打印
    QPushButton* m_exportButton = nullptr; // Command3: 输出至Excel
    QPushButton* m_exitButton = nullptr; // Command6: 退出
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator panels and the progress panel
    QLabel* progressPanel = nullptr; // StatusBar1_7: panel 7

    // Writes the listed cells of a grid line from its kept line.
    void showCells(int row, std::initializer_list<int> columns);
    bool rowBilled(int row) const;
    // Save and billing: refused, and told, without a listed grid or while the month box
    // shows another month than the grid was listed for.
    bool scopeRefused();
    void setProgress(const QString& text);

    energy::UsageScope m_loaded;
    // The lines as loaded, one per grid line: what the grid shows and what is saved. The
    // cell editor's text comes in when it is confirmed; row IDs and marks follow each
    // save, billing and delete.
    QList<energy::UsageLine> m_lines;
    QString m_defaultDate;
    int m_editColumn = -1;
    int m_editRow = -1; // the line the editor was opened on; -1: none
    QString m_offered;  // the text it offered there
};
