#pragma once
// The notice layout designer: a notice type's page drawn to scale in millimetres,
// on which the user places header, office, fee-item and detail-line fields, free
// texts, lines, totals, the print date and a bar code, moves them with the mouse,
// gives them fonts, format codes and linked fee items, sets the paper size, and
// saves the type's two layout files. The page model, the files and the geometry
// are plain code (layoutmodel.h, layoutfile.h); this class wires the controls.
#include <QWidget>
#include <functional>
#include <optional>

#include "notices/layoutmodel.h"

class NoticePage;
class OverlayPanel;
class QAction;
class QFont;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QToolBar;

class frm收款通知单格式设置 : public QWidget {
public:
    explicit frm收款通知单格式设置(QWidget* parent = nullptr);

    NoticeLayoutModel& model() { return m_model; }
    NoticePage* page() const { return pageView; }
    bool typeByDisplayName() const { return m_byDisplayName; }

    // Handlers, public so that a test drives them as a user would.
    void toolbarClicked(const QString& key); // Toolbar1
    void typeListClicked();                  // Command9: 通知书: drops the type list down or hides it
    void typeChosen();                       // List8: opens the type chosen in the type list
    bool SaveLayout();                       // false when refused or failed (its message shown)
    // Field palettes: "选择" places the selected entry of the palette's list.
    void placeField(NoticeKind kind);
    void formatChosen();                   // Command6: format palette 确定
    void itemLinkChosen();                 // Command7: linked fee item 确定
    void paperSizeChosen();                // Command1: paper size 确定
    void lineButtonClicked(int index);     // Command5: line palette 划线 / 删除线 / 取消
    void lineChosen();                     // List4
    void fileTextButtonClicked(int index); // Command8: layout text 保存 / 关闭
    // Element menu commands, on the current element.
    void 编辑文字_Click();
    void 设置字体_Click();
    void 设置类型_Click();
    void 设置对应项目_Click();
    void 删除_Click();
    void Grid_Click();
    void align(NoticeLayoutModel::Align how);

    // The mouse on the page, in page millimetres.
    void pagePress(QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void pageMove(QPointF mm);
    void pageRelease(QPointF mm, Qt::MouseButton button);
    bool dragging() const { return m_dragging; }

    // Fits the page into the work area (the scroll bars follow).
    void fitPage();
    // Chooses a font (the font dialog unless a test puts its own).
    std::function<std::optional<QFont>(const QFont&)> chooseFont;
    // The menu that the last right press opened (nullptr: none); menus are not
    // shown while `showMenus` is off (tests).
    QMenu* lastMenu() const { return m_lastMenu; }
    bool showMenus = true;

    QToolBar* toolbar = nullptr;           // Toolbar1: the designer's commands (toolbarClicked)
    QPushButton* typeListButton = nullptr; // Command9 "通知书": drops the type list down
    QLineEdit* m_typeName = nullptr;       // Text1: the notice type's name ("通知单格式")
    QListWidget* m_typeList = nullptr;     // List8: the type list dropped down under Text1
    QWidget* pageBox = nullptr;            // PicBOX: the work area round the page
    NoticePage* pageView = nullptr;        // picPrint: the page and its elements
    QScrollBar* pageHBar = nullptr;        // HScroll1
    QScrollBar* m_pageVBar = nullptr;      // VScroll1: the work area's vertical bar
    QLineEdit* m_textEditor = nullptr;     // Text2: the in-place text editor
    // The palettes, each with its list or boxes.
    OverlayPanel* m_noticeFieldPalette = nullptr; // PicDanju: "单据字段": List1
    OverlayPanel* officePalette = nullptr;        // PicGLC "商场信息": List2
    OverlayPanel* feeItemPalette = nullptr;       // PicXM "收费项目": List3
    OverlayPanel* detailPalette = nullptr;        // picmxQD "明细项目": List9
    OverlayPanel* m_typePalette = nullptr;        // PicType: "字段类型": List5
    OverlayPanel* itemLinkPalette = nullptr;      // PicDyXm "对应收费项目": List7
    OverlayPanel* m_paperPalette = nullptr;       // PicZhiZhang: "纸张尺寸设置": Text3_0, Text3_1
    OverlayPanel* linePalette = nullptr;          // PicLine "划线列表": List4
    OverlayPanel* fileTextPalette = nullptr;      // PicTxt "编辑配置文件": Text4
    QListWidget* m_noticeFields = nullptr;        // List1: the notice's own fields
    QListWidget* m_officeFields = nullptr;        // List2: the office's fields
    QListWidget* m_feeItems = nullptr;            // List3: the type's fee items
    QListWidget* m_lines = nullptr;               // List4: the lines drawn
    QListWidget* m_fieldTypes = nullptr;          // List5: the field types, each with its format code as item data
    QListWidget* m_linkItems = nullptr;           // List7: the fee items a field may stand for
    QListWidget* m_detailItems = nullptr;         // List9: the detail items
    QLineEdit* m_paperWidth = nullptr;            // Text3_0: paper width
    QLineEdit* m_paperHeight = nullptr;           // Text3_1: paper height
    QPlainTextEdit* m_fileText = nullptr;         // Text4: the element file as text
    QMenu* 右键 = nullptr;
    QMenu* 格式 = nullptr;
    QAction* 编辑文字 = nullptr;
    QAction* 设置字体 = nullptr;
    QAction* 设置类型 = nullptr;
    QAction* 设置对应项目 = nullptr;
    QAction* 删除 = nullptr;
    QAction* m_gridAction = nullptr;  // Grid: "网格", the page grid shown or not
    QStatusBar* statusLine = nullptr; // StatusBar1: four panels, the last two the date and the clock

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    OverlayPanel* makePalette(const QString& name, const QString& title);
    QListWidget* makeList(OverlayPanel* palette, const QString& name);
    QPushButton* makeButton(OverlayPanel* palette, const QString& caption, const QString& name);
    void openPalette(OverlayPanel* p);
    void openPaletteAt(OverlayPanel* p, QPointF pageMm);
    void buildPalettes();
    void buildMenus();
    void openType(const QString& name, bool byDisplayName);
    void placed(NoticeKind kind);
    void placeFromToolbar(NoticeKind kind, const QString& text, const QString& tag);
    void openEditor();
    void editorChanged(const QString& text);
    void fillLineList();
    void refresh();
    double pxPerMm() const;
    QPointF toWorkArea(QPointF pageMm) const;
    void pressElement(const NoticeElementRef& r, QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    std::optional<NoticeElementRef> elementAt(QPointF mm) const;
    void popup(QMenu* menu);
    void say(const QString& text);

    NoticeLayoutModel m_model;
    bool m_byDisplayName = false;
    QString m_editorType; // the type the layout text editor was loaded from
    // Drag state shared by elements and line handles.
    bool m_dragging = false;
    QPointF m_grab;
    std::optional<NoticeElementRef> m_dragElement;
    int m_dragHandle = -1;
    bool m_lineHit = false;
    bool m_pagePress = false;
    QMenu* m_lastMenu = nullptr;
};
