#pragma once
// The fee standards of one contract ("收费设置"): the fee periods of a chosen fee
// item with their totals, and the receivables of the chosen period with their
// generation. Opened by the contract screen with the contract number and its area.
#include <QWidget>

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frm收费标准设置 : public QWidget {
public:
    explicit frm收费标准设置(QWidget* parent = nullptr);

    // The contract the screen works on, as the opener hands it over.
    void setContract(const QString& contractNo, const QString& description);
    QString contractNo() const { return m_contractNo; }

    // Lists the periods of the chosen fee item and chooses the current one.
    void listPeriods();
    // Lists the receivables of the chosen period.
    void listReceivables();

private:
    void choosePeriod(int row);
    void generate();
    int precision() const;
    qint64 currentPeriodId() const;

    QString m_contractNo;
    QLineEdit* m_contract = nullptr;   // Text2
    QComboBox* m_items = nullptr;      // Combo3
    Grid* m_periods = nullptr;         // MSFlexGrid1
    QLineEdit* m_total = nullptr;      // Text6
    QLabel* m_totalDays = nullptr;     // Label3
    QLabel* m_periodAmount = nullptr;  // Label6(0)
    QLabel* m_periodCount = nullptr;   // Label6(1)
    Grid* m_rows = nullptr;            // MSFlexGrid2
    QLabel* m_rowCount = nullptr;      // Label4(0)
    QLabel* m_rowTotal = nullptr;      // Label4(1)
    QPushButton* m_generate = nullptr; // Command6
    QRadioButton* m_precision[3] = {}; // Option5: 元, 角, 分
    QList<qint64> m_periodIds;
};
