#pragma once
// The monthly report window (caption "月报表"): three tabs, by unit (refused: commercial
// property is not counted by unit), by building and by office; the fee items and the
// range of months at the side. "统计" runs the current tab's report in the background
// (it can be cancelled), "打印" prints the current tab's grid in the window's font,
// a right-click on a grid offers its export.
#include <QFont>
#include <QList>
#include <functional>
#include <optional>

#include "common/listscreen.h"
#include "reports/monthlyreport.h"

class Grid;
class PrintSurface;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTabWidget;
class ReportRunner;

class Frm月报表 : public ListScreen {
public:
    explicit Frm月报表(QWidget* parent = nullptr);
    ~Frm月报表() override;

    // True when both month boxes hold months (the earlier one then in the first box);
    // otherwise "非法年月设置" and the focus in the failing box.
    bool DateCheck();
    // "统计": false when nothing started (a refusal, tab 0, a run going).
    bool runClicked();
    // "打印": the current tab's grid on the program's printer, or on `printer`.
    void printClicked();
    void printTab(int tab, PrintSurface& printer);
    // "字体设置" and "打印设置".
    void fontClicked();
    void printerClicked();
    // The right-click on a grid: asks, then hands the grid to the export window.
    void offerExport(Grid* grid);
    bool isRunning() const;
    const QFont& printFont() const { return m_font; }
    void cancelRun();

    // The building and office tabs' conditions as the controls hold them.
    reports::monthly::BuildingConditions buildingConditions() const;
    reports::monthly::OfficeConditions officeConditions() const;
    // The ticked fee items' codes.
    QStringList tickedItems() const;

    // The font chooser (tests answer it); nullopt: cancelled.
    static std::function<std::optional<QFont>(QWidget*, const QFont&)>& fontChooser();
    // The printer set-up dialog (tests answer it).
    static std::function<void(QWidget*)>& printerSetup();

    QLabel* Label1 = nullptr;
    QLineEdit* txt标题 = nullptr;
    QTabWidget* STab = nullptr;
    QComboBox* cbo小区_0 = nullptr;
    QComboBox* cbo楼 = nullptr;
    QListWidget* lst单元 = nullptr;
    Grid* Grd单元 = nullptr;
    QComboBox* cbo小区_1 = nullptr;
    QListWidget* lst楼 = nullptr;
    Grid* Grd楼 = nullptr;
    QListWidget* List1 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QListWidget* List3 = nullptr;
    QLineEdit* txtNY_0 = nullptr;
    QLineEdit* txtNY_1 = nullptr;
    QPushButton* cmd统计 = nullptr;
    QPushButton* cmd打印 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* messagePanel = nullptr;

private:
    void officeChosen(int index);
    void buildingChosen();
    void applyAllRule(QListWidget* list, QListWidgetItem* changed);
    bool startRun(Grid* grid, const QString& operation, reports::monthly::BuildingConditions* building,
                  reports::monthly::OfficeConditions* office);
    void showRows(Grid* grid, const QList<QStringList>& rows);
    void resetGrid(Grid* grid);
    void widenTo(Grid* grid, const QList<QStringList>& rows);
    Grid* gridOfTab(int tab) const;
    void Err_Msg(const QString& procedure, const QString& description);

    QFont m_font; // the window's font: the print font, and the one cells are measured in
    ReportRunner* m_runner = nullptr;
    bool m_ticking = false;
};
