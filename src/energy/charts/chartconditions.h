#pragma once
// The conditions of an energy chart (Picture1, in the screen's colour): the meter
// kind and the office, the year and months, the start button, and each screen's own
// choice, which fills itself from the kind and office chosen: the pie's meter tree
// with its load-loss box; the attributes and meter levels of the trend and year
// screens; the year screen's earlier years beside its current year.
#include <QFrame>
#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "energy/charts/chartrules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The pie's meters to tick (Frame1 "请勾选表具"): the office's meters of the kind
// under the kind at the root, which stays unticked; each node keeps its key, level
// and meter number as item data.
class MeterTickTree : public QGroupBox {
public:
    explicit MeterTickTree(QWidget* panel);

    // The meters of the kind at the office; a failing read leaves the root alone.
    void listMeters(const QString& officeCode, const QString& kind);
    void clear();
    struct Ticked {
        QStringList meters; // in the tree's order
        bool mixedLevels = false;
    };
    Ticked ticked() const;
    bool withLoadLoss() const; // Check1
    // The frame's height as the screen's height leaves it; the box stays at its foot.
    void fitHeight(int height);

private:
    QTreeWidget* tree = nullptr;  // TreeView1: the office's meters to tick, the kind at the root
    QCheckBox* lossBox = nullptr; // Check1 "含负载损耗"

    QTreeWidgetItem* rootItem() const;
    bool m_updating = false;
};

// The attributes of the kind to chart (Frame1 "表具属性选择"), each keeping its
// household flag and its code as item data.
class AttributeChoice : public QGroupBox {
public:
    AttributeChoice(QWidget* panel, bool yearScreen);
    void listAttributes(const QString& kind);
    QStringList tickedCodes() const; // in the list's order

private:
    QCheckBox* allBox = nullptr;   // Check1 "全选": ticks or unticks every attribute
    QListWidget* list = nullptr;   // List1: the kind's attributes
};

// The meter levels of the kind at the office (Frame2 on the trend screen, Frame3
// on the year screen: "表具层级选择"), the level as item data.
class LevelChoice : public QGroupBox {
public:
    LevelChoice(QWidget* panel, bool yearScreen);
    void listLevels(const QString& kind, const QString& officeCode);
    bool isEmpty() const;
    int chosenLevel() const; // the current row's, else the first listed

private:
    QListWidget* list = nullptr; // List2 on the trend screen, List3 on the year screen
};

// The year screen's years (Frame2 "同比年度"): the current year's box and the four
// years before it to compare, each year as item data.
class EarlierYearChoice : public QGroupBox {
public:
    // Takes the current year's box into the frame.
    EarlierYearChoice(QWidget* panel, QComboBox* yearBox);
    // The four years before a typed year of 1996 to 2079, the first ticked; any other
    // text leaves the list as it is.
    void listBefore(const QString& yearText);
    QStringList tickedYears() const;

private:
    QCheckBox* allBox = nullptr; // Check2 "全选": ticks or unticks every year
    QListWidget* list = nullptr; // List2: the earlier years
};

class ChartConditionPanel : public QFrame {
public:
    ChartConditionPanel(charts::ChartKind kind, QWidget* screen);

    // The years and months (this month chosen), the kinds (the first chosen) and the
    // offices (none chosen).
    void fillLists();
    bool hasOffice() const;
    QString officeCode() const;
    QString officeName() const;
    QString kindName() const;
    // Lays the pie's date strip at the panel's foot and its tree frame above it, for
    // `height`, the screen's height above its status bar.
    void layOut(int height);

    void kindChosen();   // Combo1: the pie clears its office and tree; the others list the kind's attributes
    void officeChosen(); // Combo2: the pie lists its meters; the others the levels, the first chosen

    // The period as the boxes show it.
    QString yearText() const;
    QString firstMonthText() const;
    QString lastMonthText() const;
    // After a refused period: the focus on the first month.
    void focusFirstMonth();
    // The pie's ticked meters and its load-loss box.
    MeterTickTree::Ticked tickedMeters() const;
    bool withLoadLoss() const;
    // The trend and year screens' ticked attributes and meter levels.
    QStringList tickedAttributeCodes() const;
    bool hasLevels() const;
    int chosenLevel() const;
    // The year screen's ticked earlier years.
    QStringList tickedEarlierYears() const;
    // The start button held while a workbook is written.
    void setStartEnabled(bool enabled);

    std::function<void()> onStart; // Command3 pressed

private:
    QLabel* title = nullptr;            // Label1_0: "能耗分析统计条件设置" / "能耗环比…" / "能耗同比…"
    QComboBox* kindBox = nullptr;       // Combo1: meter kind "表具类型", the kind id as item data
    QComboBox* officeBox = nullptr;     // Combo2: office "管理处", "code name" texts, the code as item data, the name beside it
    QComboBox* yearBox = nullptr;       // Combo3: year: "统计年度" / "环比年度" / "当年年度"
    QComboBox* firstMonthBox = nullptr; // Combo4: first month
    QComboBox* lastMonthBox = nullptr;  // Combo5: last month ("至")
    QPushButton* startButton = nullptr; // Command3: start: "开始统计" / "开始分析"
    QWidget* dateStrip = nullptr;       // Picture10: the pie screen's months, year and start
    MeterTickTree* meters = nullptr;            // Frame1 on the pie screen
    AttributeChoice* attributes = nullptr;      // Frame1 on the trend and year screens
    LevelChoice* levels = nullptr;              // Frame2 (trend) or Frame3 (year)
    EarlierYearChoice* earlierYears = nullptr;  // Frame2 on the year screen

    charts::ChartKind m_kind;
};
