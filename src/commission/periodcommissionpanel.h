#pragma once
// The commission standard of one fee period ("Picture4", 合同收费时段提成标准设置),
// over the fee standard screen: the contract's header, the mode with its take-higher
// item and algorithm, and the bands, the stored ones or the mode's template. The
// panel keeps the period it was opened for and the bands it shows; the save takes
// those bands and tells the screen the mode it stored.
#include <QDate>
#include <QList>
#include <QRect>
#include <QStringList>
#include <functional>

#include "commission/periodstandard.h"
#include "common/overlaypanel.h"

class CodedCombo;
class Grid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidgetItem;

class PeriodCommissionPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit PeriodCommissionPanel(QWidget* screen);

    // The period the panel works on, as the screen has it loaded.
    struct Period {
        qint64 id = 0;
        QString contractNo;
        QString itemText;   // the fee item as chosen, "code name"
        QString itemName;   // its name, for the bands without one of their own
        QString startText;  // the period's dates as the editor shows them
        QString endText;
        QString modeCode;   // the mode stored for the period, empty when none
    };
    // Reads the modes and the contract header and opens over `area`: the stored mode's
    // standard is shown, or the user is told that the period has none. Nothing opens
    // when no mode is set up.
    void open(const Period& period, const QRect& area);
    // Keeps the open panel over `area` as the screen changes size.
    void fitInto(const QRect& area);
    // Empties the period dates (Text12), as every box of the screen is for a new period.
    void clearDates();

    void chooseMode();         // Combo5
    void saveClicked();        // Command19
    void closePanel();         // Command17, Image1
    void bandClicked(int row); // a click on MSFlexGrid4: the row is painted as chosen

    // Told after a save, with the mode now stored for the period.
    std::function<void(const QString& code, const QString& name)> onSaved;

private:
    // One band as the grid shows it.
    struct Band {
        qint64 id = 0;
        commission::CommissionBand band;
    };
    void fillTakeHigherItems();
    void showBands(const QList<commission::ShownBand>& bands);
    void bandCellChanged(QTableWidgetItem* item);
    void showTakeHigherItems(const QString& text);
    void showStandardDates(const QString& start, const QString& end);

    Period m_period;
    QStringList m_header;  // the contract header's cells (contractHeaderCells)
    QString m_storedMode;  // the mode stored for the period (Combo5's tag)
    QList<Band> m_bands;   // one per band row, in grid order
    QDate m_standardStart; // the standard's period (Text12), as shown
    QDate m_standardEnd;
    bool m_filling = false;
    int m_bandMarked = 0; // the band row painted as chosen (0 none)

    Grid* m_contract = nullptr;            // MSFlexGrid3
    CodedCombo* m_modes = nullptr;         // Combo5
    QCheckBox* m_takeHigher = nullptr;     // Check6
    CodedCombo* m_takeHigherItem = nullptr; // Combo7
    QRadioButton* m_bandRule = nullptr;    // Option6 区间
    QRadioButton* m_progressive = nullptr; // Option7 进阶
    QLineEdit* m_periodStart = nullptr;    // Text12(0)
    QLineEdit* m_periodEnd = nullptr;      // Text12(1)
    Grid* m_bandList = nullptr;            // MSFlexGrid4
    QPushButton* m_save = nullptr;         // Command19
    QPushButton* m_quit = nullptr;         // Command17
};
