#pragma once
// A master meter's monthly difference shared among its sub-meters: the masters of an
// office, kind and month, the clicked master's sub-meter lines with the summary of
// its difference, the computation in the three modes, and saving, undoing, posting
// and exporting the shares.
#include <QString>
#include <QWidget>

#include "energy/apportioning.h"
#include "energy/apportioningrules.h"
#include "energy/readingrules.h"

class CodedCombo;
class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frm总分表差额分摊处理 : public QWidget {
public:
    explicit frm总分表差额分摊处理(QWidget* parent = nullptr);

    CodedCombo* Combo1 = nullptr; // office
    QComboBox* Combo2 = nullptr;  // meter kind
    QLineEdit* Text1 = nullptr;   // month
    QPushButton* Command7[2] = {}; // month steps: 0 "◄" earlier, 1 "►" later
    QCheckBox* Check1 = nullptr;   // 按下级表平均分摊
    QRadioButton* Option1[3] = {}; // 元 角 分
    Grid* MSFlexGrid1 = nullptr;   // masters
    Grid* MSFlexGrid2 = nullptr;   // sub-meters
    QGroupBox* Frame1 = nullptr;   // the clicked master's summary "差额分摊测算"
    QLineEdit* Text3 = nullptr;    // 分摊金额 (the master's amount)
    QLineEdit* Text4 = nullptr;    // 固定补额
    QLineEdit* Text2[4] = {};      // 自用金额, 差额, 分摊系数, 差额分摊合计
    QRadioButton* Option3 = nullptr; // 按自用金额分摊
    QRadioButton* Option2 = nullptr; // 按自用金额加固定补额分摊
    QPushButton* Command1 = nullptr; // 分摊
    QPushButton* Command2 = nullptr; // 保存
    QPushButton* Command3 = nullptr; // 分摊恢复
    QPushButton* Command4 = nullptr; // 生成应收帐
    QPushButton* Command5 = nullptr; // 输出至EXCEL
    QPushButton* Command6 = nullptr; // 退出
    QStatusBar* StatusBar1 = nullptr; // operator panels

    void 总表列表();
    void MSFlexGrid1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click(int index);

    energy::Precision precision() const;
    energy::ApportionMode mode() const;
    // The draw choosing the line that takes the remainder (the clock-seeded one unless set).
    void setRemainderDraw(energy::RemainderDraw draw) { m_draw = std::move(draw); }

private:
    void clearSummary();
    void setCommands(bool compute, bool save, bool undo, bool post);
    void fillShareGrid(const QList<energy::ShareLine>& lines);
    // The clicked master's lines as kept, one per grid line.
    QList<energy::ShareLine> shareLines() const;
    bool masterChosen() const;

    energy::ApportionScope m_listScope; // what the master list was built for
    QString m_master;
    qint64 m_masterReading = 0;
    int m_masterRow = 0;
    // The masters as listed and the clicked master's lines, one per grid line; marks
    // and IDs follow each computation, save and posting.
    QList<energy::ApportionMaster> m_masters;
    QList<energy::ShareLine> m_shares;
    energy::RemainderDraw m_draw;
};
