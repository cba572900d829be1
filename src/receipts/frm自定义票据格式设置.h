#pragma once
// The department's receipt layouts: choose one by name, load it onto the page,
// draw its lines, texts and data fields, set its paper and receipt settings, and
// save it; or start a new layout beside the others.
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

#include "receipts/layoutdesign.h"
#include "receipts/receiptlayout.h"

class Grid;
class LayoutPage;
class LayoutPaperTab;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;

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
    // Deletes the current row of the kind's grid after the question; the stored
    // row goes only when the layout is saved.
    void 删除(design::Kind kind);
    // A click on the kind's grid: selects its current row and opens the cell editor
    // or the "…" button on the current cell.
    void 选择(design::Kind kind);
    // The "…" button: the field-name picker on a field's "内容", else the font dialog.
    void 按钮(design::Kind kind);
    // A click on the empty page: no selection, no editor.
    void 清除选择();

    // The font dialog; tests put their own answer here (nullopt: cancelled).
    std::function<std::optional<QFont>(const QFont& preset)> chooseFont;

    bool newLayoutMode() const { return m_new; }
    const ReceiptLayout& layoutModel() const { return m_layout; }
    LayoutPage* page() const { return m_page; }
    Grid* grid(design::Kind kind) const;
    QLineEdit* cellEditor(design::Kind kind) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildCommandBar();
    void buildTools();
    QWidget* buildElementTab(design::Kind kind, const char* frame, const char* tab);
    void loadList(qint64 selectId);
    void showLayout(bool shown);
    void fillGrid(design::Kind kind);
    void writeRow(design::Kind kind, int index);
    // A cell as its grid shows it (row in grid numbers, from column 1 on): the layout's
    // text, or what was typed into it; setShownCell writes the kept text and the cell.
    QString shownCell(design::Kind kind, int row, int col) const;
    void setShownCell(design::Kind kind, int row, int col, const QString& text);
    void applyPage();
    void commitEditor(design::Kind kind);
    QRect cellRect(design::Kind kind, int row, int col) const;
    QPushButton* dotsButton(design::Kind kind) const;
    void afterDrag(design::Kind kind, int index);
    void addRow(design::Kind kind);

    ReceiptLayout m_layout; // the layout on the page
    // Each kind's grid rows as shown, from column 1 to the one before the ID (row r is [r - 1]).
    QList<QStringList> m_shownCells[3];
    bool m_new = false;
    bool m_loaded = false; // the page holds the layout being edited (not hidden by a choice in the list)

    QComboBox* m_list = nullptr;           // Combo2
    QPushButton* m_newButton = nullptr;    // Command9
    QPushButton* m_deleteLayout = nullptr; // Command11
    QWidget* m_tools = nullptr;            // Picture1
    QTabWidget* m_tabs = nullptr;          // TabStrip1
    Grid* m_grids[3] = {};                 // MSFlexGrid1 to MSFlexGrid3
    QLineEdit* m_editors[3] = {};          // Text1, Text2, Text8
    QPushButton* m_deletes[3] = {};        // Command2, Command4, Command6
    QWidget* m_frames[3] = {};             // Frame1 to Frame3
    QPushButton* m_textDots = nullptr;     // Command15
    QPushButton* m_fieldDots = nullptr;    // Command16
    QListWidget* m_names = nullptr;        // List1
    LayoutPaperTab* m_paperTab = nullptr;  // Frame5: paper, code, guide grid and receipt settings
    QScrollArea* m_view = nullptr;         // Picture3
    LayoutPage* m_page = nullptr;          // Picture4
    QWidget* m_paperRoom = nullptr;        // the page and the room the viewport scrolls past its far edges
};
