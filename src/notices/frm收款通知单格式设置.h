#pragma once
// The notice layout designer: a notice type's page drawn to scale in millimetres,
// on which the user places header, office, fee-item and detail-line fields, free
// texts, lines, totals, the print date and a bar code, moves them with the mouse,
// gives them fonts, format codes and linked fee items, sets the paper size, and
// saves the type's two layout files. The page model, the files and the geometry
// are plain code (layoutmodel.h, layoutfile.h). Each job is a panel with its own
// state: the type chosen (LayoutTypeChoice), the work area with the page and the
// mouse on it (LayoutCanvas), the element menus and the in-place text box
// (ElementEditor), and the palettes (layoutpalettes.h). The screen keeps the layout
// the panels share, builds the command bar and wires them: opening a type, placing
// elements and saving.
#include <QWidget>

#include "notices/elementeditor.h"
#include "notices/layoutcanvas.h"
#include "notices/layoutmodel.h"
#include "notices/layoutpalettes.h"
#include "notices/layouttypechoice.h"

class NoticePage;
class QStatusBar;
class QToolBar;

class frm收款通知单格式设置 : public QWidget {
public:
    explicit frm收款通知单格式设置(QWidget* parent = nullptr);

    NoticeLayoutModel& model() { return m_model; }
    bool typeByDisplayName() const { return itemLinks->byDisplayName(); }

    // Handlers, public so that a test drives them as a user would.
    void toolbarClicked(const QString& key); // Toolbar1
    bool saveLayout();                       // SAVE "保存": false when refused or failed (its message shown)
    // A field palette's "选择": the field placed centred on the page.
    void placeField(NoticeKind kind, const QString& field);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The panels and the screen's own controls, the control name beside each.
    LayoutTypeChoice* typeChoice = nullptr; // Text1, Command9 and List8: the notice type
    QToolBar* toolbar = nullptr;            // Toolbar1: the designer's commands (toolbarClicked)
    LayoutCanvas* canvas = nullptr;         // PicBOX with picPrint, HScroll1 and VScroll1
    ElementEditor* editor = nullptr;        // Text2 and the menus 右键 and 格式
    FieldPalette* headerFields = nullptr;   // PicDanju "单据字段": List1, the notice's own fields
    FieldPalette* officeFields = nullptr;   // PicGLC "商场信息": List2, the office's fields
    FieldPalette* feeItemFields = nullptr;  // PicXM "收费项目": List3, the type's fee items
    FieldPalette* detailFields = nullptr;   // picmxQD "明细项目": List9, the detail items
    FormatPalette* formats = nullptr;       // PicType "字段类型": List5
    ItemLinkPalette* itemLinks = nullptr;   // PicDyXm "对应收费项目": List7
    PaperPalette* paper = nullptr;          // PicZhiZhang "纸张尺寸设置": Text3_0, Text3_1
    LinePalette* lines = nullptr;           // PicLine "划线列表": List4
    LayoutTextPalette* layoutText = nullptr; // PicTxt "编辑配置文件": Text4
    QStatusBar* statusLine = nullptr;       // StatusBar1: four panels, the last two the date and the clock

    void addToolbarButtons();
    void buildPalettes();
    void openType(const QString& name, bool byDisplayName);
    void placeFromToolbar(NoticeKind kind, const QString& text, const QString& tag);
    void centreCurrent();

    NoticeLayoutModel m_model;
};
