#pragma once
// The quantities of a fee charged by quantity for one office, fee item and month:
// one grid line per contract with such a standard, the quantity and its entry date
// typed through a cell editor, amount and surcharge computed at the chosen
// precision; saved, billed as the month's receivables, deleted, printed and exported.
#include <QString>
#include <QWidget>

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

    CodedCombo* Combo1 = nullptr; // office
    QComboBox* CbLou = nullptr;   // building (item data: L_ID)
    CodedCombo* Combo2 = nullptr; // fee item ("code name")
    QLineEdit* Text1 = nullptr;   // month
    QPushButton* Command7[2] = {}; // month steps: 0 "◄" earlier, 1 "►" later
    QCheckBox* Check1 = nullptr;   // "显示合同终止客户": ended contracts listed too
    QRadioButton* Option1[3] = {}; // 元 角 分
    Grid* MSFlexGrid1 = nullptr;   // the quantity lines, one per contract
    QLineEdit* Text2 = nullptr; // the cell editor
    QPushButton* Command1 = nullptr; // 存盘
    QPushButton* Command4 = nullptr; // 生成应收帐
    QPushButton* Command5 = nullptr; // 删除
    QPushButton* Command2 = nullptr; // 打印
    QPushButton* Command3 = nullptr; // 输出至Excel
    QPushButton* Command6 = nullptr; // 退出
    QStatusBar* StatusBar1 = nullptr; // operator panels and the progress panel
    QLabel* progressPanel = nullptr; // panel 7

    void Combo1_Click();
    // 使用数量列表: the grid of the chosen office, item and month.
    void fillQuantities();
    void Command7_Click(int index);
    void MSFlexGrid1_Click();
    // Enter in the cell editor; false when the typed text was refused.
    bool confirmEditor();
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command2_Click();
    void Command3_Click();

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
    QList<energy::UsageLine> gridLines() const;
    bool rowBilled(int row) const;
    bool scopeRefused();
    void setProgress(const QString& text);

    energy::UsageScope m_loaded;
    // The lines as loaded, one per grid line; row IDs and marks follow each save,
    // billing and delete.
    QList<energy::UsageLine> m_lines;
    QString m_defaultDate;
    int m_editColumn = -1;
};
