#pragma once
// The fee standards of one contract ("收费设置"): for each fee item its fee periods
// with their totals, the period editor (dates, charging method, amounts, terms), the
// receivables of the chosen period with their generation, hand edits and due months,
// the commission standard of a period and the base-rent tiers a new period can copy.
// Opened by the contract screen with the contract number; one screen serves every
// contract and re-reads the contract's state whenever it is handed another one.
#include <QList>
#include <QPointer>
#include <QWidget>

#include "contracts/feeperiods.h"

class CodedCombo;
class DateBox;
class FeePeriodPanel;
class Grid;
class NumberBox;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frm收费标准设置 : public QWidget {
public:
    explicit frm收费标准设置(QWidget* parent = nullptr);
    ~frm收费标准设置() override;

    // The screen that is open, nullptr when none (the contract screen reuses it).
    static frm收费标准设置* openInstance();

    // The contract the screen works on, as the opener hands it over: lists the fee
    // items that have periods and reads whether the contract is settled.
    void setContract(const QString& contractNo, const QString& description);
    QString contractNo() const { return m_contractNo; }
    bool settled() const { return m_settled; }

    // Chooses a fee item (Combo3) by its code: lists its periods and loads the current one.
    void chooseItem(const QString& code);
    void listPeriods();
    // Loads the period of a list row into the editor and lists its receivables.
    void loadPeriod(int row);
    qint64 currentPeriodId() const;
    bool addingPeriod() const; // the editor holds a new period ("取消新增时段")

    // The period commands.
    void toggleNewPeriod();     // Command1
    void savePeriodClicked();   // Command4
    void deletePeriodClicked(); // Command2

    // The receivables of the chosen period.
    void listReceivables();
    void generate();                             // Command6
    void receivableClicked(int row, int column); // a click on MSFlexGrid2
    void editorEnter();                          // Enter in Text7
    void addReceivable();                        // Command10
    void saveReceivables();                      // Command8
    void deleteReceivableClicked();              // Command7
    void exportReceivables();                    // Command11
    void toggleDueMonthPanel();                  // Command12
    void assignDueMonthsClicked();               // Command13

    // The commission standard of the chosen period.
    void openCommission();        // Command26
    void chooseMode();            // Combo5
    void saveCommissionClicked(); // Command19
    void bandClicked(int row);    // a click on MSFlexGrid4

    // The base-rent tiers of the contract.
    void openTiers(); // Command23
    void copyTier();  // Command24

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildTop();
    QWidget* buildPeriods();
    QWidget* buildEditor();
    QWidget* buildReceivables();
    void buildCommissionPanel();
    void buildTierPanel();
    void wire();

    void clearEditor();
    // The 365/12 rule while its box is ticked: the fixed amount from the unit price.
    void applyAreaRule();
    void showPeriodAmount(qint64 periodId);
    contracts::PeriodInput editorInput() const;
    void enableLocked(QWidget* w, bool on);
    void setReceivablesEnabled(bool on);
    void listContractItems();
    int precision() const;
    void hideReceivableEditor();
    void openReceivableEditor(int row, int column);
    void placeRowButton(int row);
    void fitColumns(Grid* grid, int row, int lastColumn);
    int rowMark(int row) const;
    void setRowMark(int row, int mark);
    QString rowDescription(int row) const;
    void showBands(const QList<contracts::ShownBand>& bands);
    void fillTakeHigherItems();
    void closeCommission();

    QString m_contractNo;
    bool m_settled = false;

    // Top
    QLabel* m_summary = nullptr;      // Label2(0)
    QLabel* m_contract = nullptr;     // Text2
    QComboBox* m_items = nullptr;     // Combo3
    QComboBox* m_setItems = nullptr;  // Combo4
    QLabel* m_total = nullptr;        // Text6
    QLabel* m_totalDays = nullptr;    // Label3
    QLabel* m_periodAmount = nullptr; // Label6(0)
    QLabel* m_periodCount = nullptr;  // Label6(1)
    QPushButton* m_close = nullptr;   // Command15

    // Periods and editor
    QGroupBox* m_periodFrame = nullptr;    // Frame1
    FeePeriodPanel* m_panel = nullptr;     // Frame2(0)
    Grid* m_periods = nullptr;             // MSFlexGrid1
    QPushButton* m_commission = nullptr;   // Command26
    QPushButton* m_tiers = nullptr;        // Command23
    QPushButton* m_save = nullptr;         // Command4
    QPushButton* m_delete = nullptr;       // Command2
    QPushButton* m_newPeriod = nullptr;    // Command1
    bool m_addingPeriod = false;           // a new period being entered: m_newPeriod cancels it, with its caption
    QString m_modeCode;                    // the period's commission mode
    QString m_modeName;

    // Receivables
    QGroupBox* m_rowsFrame = nullptr;   // Frame4
    Grid* m_rows = nullptr;             // MSFlexGrid2
    QLineEdit* m_cellEditor = nullptr;  // Text7
    QObject* m_cellFilter = nullptr;    // number keys of Text7
    QToolButton* m_rowButton = nullptr; // Command12
    QLabel* m_rowCount = nullptr;       // Label4(0)
    QLabel* m_rowTotal = nullptr;       // Label4(1)
    QRadioButton* m_precision[3] = {};  // Option5
    QPushButton* m_generate = nullptr;  // Command6
    QPushButton* m_check = nullptr;     // Command9
    QPushButton* m_addRow = nullptr;    // Command10
    QPushButton* m_deleteRow = nullptr; // Command7
    QPushButton* m_saveRows = nullptr;  // Command8
    QPushButton* m_export = nullptr;    // Command11
    OverlayPanel* m_duePanel = nullptr; // Picture3
    QLineEdit* m_dueStart = nullptr;    // Text9
    QLineEdit* m_dueMonths = nullptr;   // Text10

    // Commission panel
    OverlayPanel* m_commissionPanel = nullptr; // Picture4
    Grid* m_header = nullptr;                  // MSFlexGrid3
    CodedCombo* m_modes = nullptr;             // Combo5
    QString m_modeTag;                         // Combo5's tag: the stored mode
    QCheckBox* m_takeHigher = nullptr;         // Check6
    CodedCombo* m_takeHigherItem = nullptr;    // Combo7
    QRadioButton* m_bandRule = nullptr;        // Option6 区间
    QRadioButton* m_progressive = nullptr;     // Option7 进阶
    QLineEdit* m_bandStart = nullptr;          // Text12(0)
    QLineEdit* m_bandEnd = nullptr;            // Text12(1)
    Grid* m_bands = nullptr;                   // MSFlexGrid4
    QList<qint64> m_bandIds;
    int m_bandMarked = 0; // the band row painted as chosen (0 none)

    // Base-rent tier panel
    OverlayPanel* m_tierPanel = nullptr; // Picture9
    Grid* m_tierGrid = nullptr;          // MSFlexGrid5
    QPushButton* m_copyTier = nullptr;   // Command24
};
