#pragma once
// The strip under a fee period's receivables: the precision of a generation (Picture2:
// Option5 元, 角, 分) and the commands (Picture1: generating, checking, exporting,
// adding, deleting and saving). The two lie side by side, the buttons at the right
// end, while both fit the width, else stacked, the buttons under the precision, so
// that a narrow window still reaches them. It keeps whether the contract is settled:
// every command but the export writes, so a settled contract keeps them disabled.
#include <QWidget>

class QPushButton;
class QRadioButton;

class ReceivableCommandBar : public QWidget {
    Q_OBJECT
public:
    ReceivableCommandBar();

    // The precision chosen (0 元, 1 角, 2 分), in decimals.
    int precision() const;

    // A settled contract: generating, checking and adding disabled, and deleting and
    // saving until a row is clicked again (which the lock then refuses as well).
    void setSettled(bool settled);
    bool settled() const { return m_settled; }
    // Generating, checking and adding, unless the contract is settled.
    void enableListCommands(bool on);
    // Deleting and saving the clicked row, unless the contract is settled.
    void enableRowCommands(bool on);
    void disableRowCommands();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

signals:
    void generateClicked(); // Command6: 生成应收帐
    void checkClicked();    // Command9: 应收核对
    void addClicked();      // Command10: 新增
    void deleteClicked();   // Command7: 删除
    void saveClicked();     // Command8: 保存
    void exportClicked();   // Command11: 输出EXCEL

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    static constexpr int kGap = 6;
    bool sideBySide(int w) const;
    void enableLocked(QWidget* w, bool on);

    bool m_settled = false;
    QWidget* m_precisionBox = nullptr;  // Picture2
    QRadioButton* m_precision[3] = {};  // Option5
    QWidget* m_buttons = nullptr;       // Picture1
    QPushButton* m_generate = nullptr;  // Command6
    QPushButton* m_check = nullptr;     // Command9
    QPushButton* m_addRow = nullptr;    // Command10
    QPushButton* m_deleteRow = nullptr; // Command7
    QPushButton* m_saveRows = nullptr;  // Command8
    QPushButton* m_export = nullptr;    // Command11
};
