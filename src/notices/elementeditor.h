#pragma once
// Editing the elements on the designer's page: the element menu (右键) that a right
// press opens, with the element's text, font, format code, linked fee item, its
// removal, the page grid and cancel; the alignment menu (格式) of a selection; and the
// text box (Text2) laid over a free text to type its text in place. It keeps the menu
// that opened last. The format code and the linked fee item are chosen on their
// palettes, which it asks for through hooks.
#include <QObject>
#include <functional>
#include <optional>

#include "notices/layoutmodel.h"

class LayoutCanvas;
class QAction;
class QFont;
class QLineEdit;
class QMenu;
class QWidget;

class ElementEditor : public QObject {
    Q_OBJECT
public:
    ElementEditor(QWidget* screen, NoticeLayoutModel* model, LayoutCanvas* canvas);

    // After a right press on an element of this kind (the current one): the alignment
    // menu, or the element menu with the commands that the kind has.
    void openMenu(NoticeKind kind, bool alignOnly);
    // The name of the menu that the last right press opened ("右键" or "格式"; empty:
    // none); menus are not shown while `showMenus` is off (tests).
    QString lastMenuName() const;
    bool showMenus = true;

    // The text box over the current element, its text selected.
    void openTextBox();
    void hideTextBox();

    // The element menu's and the alignment menu's commands, on the current element.
    void editTextClicked(); // 编辑文字
    void fontClicked();     // 设置字体
    void typeClicked();     // 设置类型: the format palette on the element
    void linkClicked();     // 设置对应项目: the fee item palette on the element
    void removeClicked();   // 删除
    void gridClicked();     // Grid "网格": the page grid shown or not
    void align(NoticeLayoutModel::Align how); // 对齐: 左对齐, 右对齐, 上对齐, 下对齐

    // Chooses a font (the font dialog unless a test puts its own).
    std::function<std::optional<QFont>(const QFont&)> chooseFont;
    // The palettes that 设置类型 and 设置对应项目 open on the current element.
    std::function<void()> typeAsked;
    std::function<void()> linkAsked;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Controls by role, the control name beside each.
    QLineEdit* textBox = nullptr;       // Text2: the in-place text editor
    QMenu* elementMenu = nullptr;       // 右键: the element menu
    QMenu* alignMenu = nullptr;         // 格式: the alignment menu of a selection
    QAction* editTextAction = nullptr;  // 编辑文字
    QAction* fontAction = nullptr;      // 设置字体
    QAction* typeAction = nullptr;      // 设置类型
    QAction* linkAction = nullptr;      // 设置对应项目
    QAction* removeAction = nullptr;    // 删除
    QAction* gridAction = nullptr;      // Grid: "网格", the page grid shown or not

    void buildMenus(QWidget* screen);
    void textChanged(const QString& text);
    void popup(QMenu* menu);

    NoticeLayoutModel* m_model;
    LayoutCanvas* m_canvas;
    QMenu* m_lastMenu = nullptr;
};
