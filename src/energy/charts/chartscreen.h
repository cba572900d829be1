#pragma once
// The frame the three energy chart screens share: the condition panel (meter kind,
// office, year and months, and each screen's own choice of meters, attributes,
// levels and earlier years), the chart with its title, the result grid, the button
// bar, the floating preview with its print and workbook export, and the status bar.
// The kind chooses which chart the frame draws.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "energy/charts/chartdraw.h"
#include "energy/charts/chartrules.h"

class ChartCanvas;
class Grid;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class EnergyChartScreen : public QWidget {
public:
    explicit EnergyChartScreen(energycharts::ChartKind kind, energycharts::RandomSource random = energycharts::programRandom(),
                               QWidget* parent = nullptr);
    ~EnergyChartScreen() override;

    energycharts::ChartKind kind() const { return m_kind; }
    const energycharts::Palette& colourTable() const { return m_palette; }
    // The result grid as the chart reads it.
    const energycharts::ChartTable& table() const { return m_table; }
    double largest() const { return m_largest; }

    // The buttons' work: start ("开始统计"/"开始分析"), open the preview, print, export.
    void startAnalysis();
    void openPreview();
    void printPreview();
    void exportWorkbook();

    // The save dialog's answer for a proposed name (empty: cancelled); tests set their own.
    static void setSavePathChooser(std::function<QString(QWidget*, const QString&)> chooser);
    // The print set-up: false when cancelled; tests set their own.
    static void setPageSetup(std::function<bool(QWidget*)> setup);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rememberShown(const QString& year, const QString& first, const QString& last);
    void buildConditionPanel();
    void buildChartArea();
    void buildPreview();
    void layoutScreen();
    void fillOffices();
    void fillKinds();
    void fillPeriodLists();
    void kindChosen();
    void officeChosen();
    void rebuildEarlierYears();
    void setGridFormat(Grid* grid, const QString& format);
    void showTable(const energycharts::ChartTable& table);
    void drawChart(ChartCanvas* canvas, int sizeMode);
    QString officeCode() const;
    QString officeName() const;
    QTreeWidgetItem* rootItem() const;
    bool analysePie();
    bool analyseTrend();
    bool analyseYear();
    void setBusy(bool busy, const QString& text = QString());
    energycharts::PreviewPage previewPage() const;

    energycharts::ChartKind m_kind;
    energycharts::RandomSource m_random;
    energycharts::Palette m_palette;
    energycharts::ChartTable m_table;
    double m_largest = 0;
    // What the shown analysis was made of, for the export.
    QString m_shownOffice, m_shownYear, m_shownFirst, m_shownLast;

    QFrame* Picture1 = nullptr;
    QLabel* Label1_0 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QWidget* Picture10 = nullptr; // the pie screen's date box
    QTreeWidget* TreeView1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QListWidget* List1 = nullptr; // attributes
    QListWidget* levelList = nullptr; // List2 on the trend screen, List3 on the year screen
    QListWidget* yearList = nullptr;  // List2 on the year screen
    QFrame* Picture2 = nullptr;
    QWidget* Picture5 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    ChartCanvas* Picture6 = nullptr;
    QFrame* Picture3 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QFrame* Picture4 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    OverlayPanel* preview = nullptr;
    ChartCanvas* previewCanvas = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bool m_updatingTree = false;
};
