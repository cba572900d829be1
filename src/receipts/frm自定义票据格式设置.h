#pragma once
// The department's receipt layouts: choose one by name, load it onto the page,
// draw its lines, texts and data fields, set its paper and receipt settings, and
// save it; or start a new layout beside the others.
#include <QWidget>

#include "receipts/receiptlayout.h"

class LayoutPage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;

class frm自定义票据格式设置 : public QWidget {
public:
    explicit frm自定义票据格式设置(QWidget* parent = nullptr);

    // The buttons' work, callable without clicks.
    void 新增格式();
    void 刷新();
    // False when the save was refused or failed (its message shown).
    bool 保存格式();
    void 确定();
    void 画线();
    void 添加文字();
    void 添加内容();
    void 删除选中();

    bool newLayoutMode() const { return m_new; }
    const ReceiptLayout& layoutModel() const { return m_layout; }
    LayoutPage* page() const { return m_page; }

private:
    void buildTop();
    void buildTools();
    void loadList(qint64 selectId);
    void showLayout(bool shown);
    void fillGrids();
    void fillPageBoxes();
    void readPageBoxes();
    void applyPage();
    void rowToModel(QTableWidget* grid, int row);
    void modelToRow(QTableWidget* grid, int row);
    void onPageMoved(int kind, int index);
    void onPageSelected(int kind, int index);
    void chooseFont(QTableWidget* grid);
    QTableWidget* currentGrid() const;

    ReceiptLayout m_layout; // the layout on the page
    bool m_new = false;
    bool m_filling = false;

    QComboBox* m_list = nullptr;           // Combo2
    QPushButton* m_newButton = nullptr;    // Command9
    QPushButton* m_deleteLayout = nullptr; // Command11
    QPushButton* m_refresh = nullptr;      // Command12
    QPushButton* m_save = nullptr;         // Command13
    QPushButton* m_exit = nullptr;         // Command14
    QWidget* m_tools = nullptr;            // Picture1
    QTabWidget* m_tabs = nullptr;          // TabStrip1
    QTableWidget* m_lines = nullptr;       // MSFlexGrid1
    QTableWidget* m_texts = nullptr;       // MSFlexGrid2
    QTableWidget* m_fields = nullptr;      // MSFlexGrid3
    QListWidget* m_names = nullptr;        // List1
    QPushButton* m_deleteLine = nullptr;   // Command2
    QPushButton* m_deleteText = nullptr;   // Command4
    QPushButton* m_deleteField = nullptr;  // Command6
    QLineEdit* m_height = nullptr;         // Text3
    QLineEdit* m_width = nullptr;          // Text4
    QLineEdit* m_code = nullptr;           // Text9
    QLineEdit* m_gridRow = nullptr;        // Text6
    QLineEdit* m_gridCol = nullptr;        // Text5
    QLineEdit* m_copies = nullptr;         // Text10
    QCheckBox* m_showGrid = nullptr;       // Check1
    QCheckBox* m_managed = nullptr;        // Check2
    QPushButton* m_confirm = nullptr;      // Command10
    QScrollArea* m_view = nullptr;         // Picture3
    LayoutPage* m_page = nullptr;          // Picture4
};
