#pragma once
// The department's receipt layouts: choose one by name, load it onto the page,
// draw its lines, texts and data fields, set its paper and receipt settings, and
// save it; or start a new layout beside the others. The element tabs
// (LayoutElementTab: lines, texts, fields, each a grid with its cell editor) and the
// page settings tab (LayoutPaperTab) are panels with their own controls and state;
// the screen keeps the layout on the page, the choice of layout with its commands,
// and the page with its view, and wires them.
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

#include "receipts/layoutdesign.h"
#include "receipts/receiptlayout.h"

class LayoutElementTab;
class LayoutPage;
class LayoutPaperTab;
class QComboBox;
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
    // A click on the empty page: no selection, no editor.
    void 清除选择();

    // The font dialog; tests put their own answer here (nullopt: cancelled).
    std::function<std::optional<QFont>(const QFont& preset)> chooseFont;

    bool newLayoutMode() const { return m_new; }
    const ReceiptLayout& layoutModel() const { return m_layout; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The element tab of a kind: its grid, cell editor, buttons and handlers.
    LayoutElementTab* elements(receipts::design::Kind kind) const;
    void buildCommandBar();
    void buildTools();
    void loadList(qint64 selectId);
    void showLayout(bool shown);
    void applyPage();

    ReceiptLayout m_layout; // the layout on the page
    bool m_new = false;
    bool m_loaded = false; // the page holds the layout being edited (not hidden by a choice in the list)

    QComboBox* m_list = nullptr;             // Combo2: the department's layouts by name (ID in item data); a new one's name is typed here
    QPushButton* m_newButton = nullptr;      // Command9: "新增格式", "取消新增" while a new layout is on the page
    QPushButton* m_deleteLayout = nullptr;   // Command11: "删除格式", enabled while editing, no action (layouts are kept for their receipts)
    QWidget* m_tools = nullptr;              // Picture1: the tabs, enabled while a layout is on the page
    QTabWidget* m_tabs = nullptr;            // TabStrip1: lines, texts, fields, pictures (none), page settings
    LayoutElementTab* m_elementTabs[3] = {}; // Frame1 to Frame3: lines, texts, fields
    LayoutPaperTab* m_paperTab = nullptr;    // Frame5: paper, code, guide grid and receipt settings
    QScrollArea* m_view = nullptr;           // Picture3: the page's view, shown while a layout is on the page
    LayoutPage* m_page = nullptr;            // Picture4: the paper with the layout drawn on it
    QWidget* m_paperRoom = nullptr;          // the page and the room the viewport scrolls past its far edges
};
