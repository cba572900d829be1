#pragma once
// The fee standards of one contract, read only ("收费设置浏览"): the periods of a
// chosen fee item with their totals, the chosen period in full, and the payment
// notice lines drawn from it. Nothing here writes to the database.
#include <QWidget>

class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frm收费标准设置浏览 : public QWidget {
public:
    explicit frm收费标准设置浏览(QWidget* parent = nullptr);

    // The contract to show, with its one-line description.
    void setContract(const QString& contractNo, const QString& description);
    // Chooses a fee item by its code and lists its periods.
    void chooseItem(const QString& code);
    void listPeriods();
    // Shows the period of a list row and its notice lines.
    void showPeriod(int row);

private:
    QString m_contractNo;
    QLabel* m_contract = nullptr;          // Text2
    QComboBox* m_items = nullptr;          // Combo3
    QLabel* m_total = nullptr;             // Text6
    QLabel* m_totalDays = nullptr;         // Label3
    QGroupBox* m_periodFrame = nullptr;    // Frame1
    Grid* m_periods = nullptr;             // MSFlexGrid1
    QLineEdit* m_start = nullptr;          // Text4(0)
    QLineEdit* m_end = nullptr;            // Text4(1)
    QGroupBox* m_fixedFrame = nullptr;     // Frame2(2)
    QGroupBox* m_usageFrame = nullptr;     // Frame2(1)
    QRadioButton* m_fixed = nullptr;       // Option1(0)
    QRadioButton* m_usage = nullptr;       // Option1(1)
    QLineEdit* m_fixedAmount = nullptr;    // Text1(0)
    QCheckBox* m_byDay = nullptr;          // Check2
    QLineEdit* m_fixedRemark = nullptr;    // Text1(1)
    QRadioButton* m_meter = nullptr;       // Option2
    QRadioButton* m_area = nullptr;        // Option3
    QRadioButton* m_quantity = nullptr;    // Option4
    QCheckBox* m_quantityIsDays = nullptr; // Check1
    QLineEdit* m_unit = nullptr;           // Combo1
    QLineEdit* m_unitPrice = nullptr;      // Text3(0)
    QLineEdit* m_surcharge = nullptr;      // Combo2
    QLineEdit* m_surchargeRate = nullptr;  // Text3(2)
    QLineEdit* m_usageRemark = nullptr;    // Text3(1)
    QLineEdit* m_terms[5] = {};            // Text5(0) … Text5(4)
    QLabel* m_rentFreeLabel = nullptr;     // labSetup(5)
    QGroupBox* m_noticeFrame = nullptr;    // Frame4
    Grid* m_notices = nullptr;             // MSFlexGrid2
};
