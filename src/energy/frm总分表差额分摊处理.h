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

    void 总表列表();
    void masterGridClicked(); // MSFlexGrid1
    void apportionClicked(); // Command1
    void saveClicked(); // Command2
    void undoClicked(); // Command3
    void billClicked(); // Command4
    void exportClicked(); // Command5
    void monthStepClicked(int index); // Command7

    energy::Precision precision() const;
    energy::ApportionMode mode() const;
    // The draw choosing the line that takes the remainder (the clock-seeded one unless set).
    void setRemainderDraw(energy::RemainderDraw draw) { m_draw = std::move(draw); }

private:
    CodedCombo* m_officeBox = nullptr; // Combo1: office
    QComboBox* m_kindBox = nullptr; // Combo2: meter kind
    QLineEdit* m_monthBox = nullptr; // Text1: month
    QPushButton* m_monthSteps[2] = {}; // Command7: month steps: 0 "◄" earlier, 1 "►" later
    QCheckBox* m_evenShare = nullptr; // Check1: 按下级表平均分摊
    QRadioButton* m_precisionChoice[3] = {}; // Option1: 元 角 分
    Grid* m_masterGrid = nullptr; // MSFlexGrid1: masters
    Grid* m_shareGrid = nullptr; // MSFlexGrid2: sub-meters
    QGroupBox* m_summaryFrame = nullptr; // Frame1: the clicked master's summary "差额分摊测算"
    QLineEdit* m_shareAmount = nullptr; // Text3: 分摊金额 (the master's amount)
    QLineEdit* m_fixedTopUp = nullptr; // Text4: 固定补额
    QLineEdit* m_summaryFigures[4] = {}; // Text2: 自用金额, 差额, 分摊系数, 差额分摊合计
    QRadioButton* m_byOwnAmount = nullptr; // Option3: 按自用金额分摊
    QRadioButton* m_byOwnAmountAndTopUp = nullptr; // Option2: 按自用金额加固定补额分摊
    QPushButton* m_apportionButton = nullptr; // Command1: 分摊
    QPushButton* m_saveButton = nullptr; // Command2: 保存
    QPushButton* m_undoButton = nullptr; // Command3: 分摊恢复
    QPushButton* m_billButton = nullptr; // Command4: 生成应收帐
    QPushButton* m_exportButton = nullptr; // Command5: 输出至EXCEL
    QPushButton* m_exitButton = nullptr; // Command6: 退出
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator panels

    void clearSummary();
    void setCommands(bool compute, bool save, bool undo, bool post);
    void fillShareGrid(const QList<energy::ShareLine>& lines);
    // The clicked master's lines as kept, one per grid line.
    QList<energy::ShareLine> shareLines() const;
    bool masterChosen() const;
    // Save, undo and posting: refused, and told, while the month box shows another month
    // than the masters were listed for.
    bool listedMonthRefused() const;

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
