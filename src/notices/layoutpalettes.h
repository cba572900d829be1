#pragma once
// The palettes over the designer's work area, each with its own list or boxes and
// buttons: the fields placed on the page (the notice's own, the office's, the fee
// items', the detail lines'), the format code of a notice field, the fee item a
// fee-item field stands for, the paper size, the lines drawn, and the type's element
// file as text. Each keeps what it lists and does what its buttons say to the
// screen's layout; what only the screen can do it asks through a hook.
#include <QList>
#include <QString>
#include <functional>

#include "common/overlaypanel.h"
#include "notices/layoutfile.h"
#include "notices/layoutmodel.h"

class LayoutCanvas;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace notices::layoutdesign {
// A refusal or a note of the designer, with the program's title.
void say(const QString& text);
} // namespace notices::layoutdesign
// A palette laid over the work area, its list or boxes above a row of buttons.
class LayoutPalette : public OverlayPanel {
    Q_OBJECT
public:
    // `fixed`: the palette stays where it opens (a press on its surface drags nothing).
    LayoutPalette(LayoutCanvas* canvas, const QString& name, const QString& title, bool fixed = false);

    // At the place the command bar opens its palettes.
    void openFromToolbar();
    // Its top-left corner at the top-right corner of the current element.
    void openBesideCurrent(const NoticeLayoutModel& model);

protected:
    QListWidget* addList(const QString& name);
    QPushButton* addButton(const QString& caption, const QString& name);
    bool eventFilter(QObject* watched, QEvent* e) override;

    LayoutCanvas* m_canvas;

private:
    QHBoxLayout* m_buttons = nullptr; // the row of buttons, made with the first
    bool m_fixed;
};

// The fields of one kind, placed on the page by "选择".
class FieldPalette : public LayoutPalette {
    Q_OBJECT
public:
    // `buttons`: the name of the 选择 and 取消 buttons (<buttons>_0, <buttons>_1).
    FieldPalette(LayoutCanvas* canvas, const QString& name, const QString& title, const QString& listName, const QString& buttons,
                 NoticeKind kind, bool fixed = false);

    void setFields(const QStringList& fields);
    void chooseClicked(); // <buttons>_0 "选择": places the field selected (none: an empty one)

    // Told the field to place, of the palette's kind.
    std::function<void(NoticeKind kind, const QString& field)> chosen;

private:
    QListWidget* list = nullptr; // the fields
    NoticeKind m_kind;
};

// The format code of a notice field (PicType "字段类型").
class FormatPalette : public LayoutPalette {
    Q_OBJECT
public:
    FormatPalette(LayoutCanvas* canvas, NoticeLayoutModel* model);

    // 设置类型: opens beside the current element with the element's own code selected
    // (nothing for a tag that is no code).
    void openOnElementsCode();
    void okClicked(); // Command6 "确定": the code selected becomes the element's tag

private:
    QListWidget* list = nullptr; // List5: the field types, each with its format code as item data
    NoticeLayoutModel* m_model;
};

// The fee item a fee-item field stands for (PicDyXm "对应收费项目").
class ItemLinkPalette : public LayoutPalette {
    Q_OBJECT
public:
    ItemLinkPalette(LayoutCanvas* canvas, NoticeLayoutModel* model);

    // The fee items a field of a type may stand for: by display name, or "code name"
    // after "00 无" (no link) for a type by code.
    void listItems(bool byDisplayName);
    bool byDisplayName() const { return m_byDisplayName; }
    // 设置对应项目: opens beside the current element on the entry of its link ("00 无"
    // for a type by code without one).
    void openOnElementsLink();
    void okClicked(); // Command7 "确定": links the element to the entry selected

private:
    QListWidget* list = nullptr; // List7: the fee items a field may stand for
    NoticeLayoutModel* m_model;
    bool m_byDisplayName = false; // the opened type names its fee items by display name
};

// The paper size (PicZhiZhang "纸张尺寸设置").
class PaperPalette : public LayoutPalette {
    Q_OBJECT
public:
    explicit PaperPalette(LayoutCanvas* canvas);

    // The boxes' refusal, as typed.
    QString refusal() const;
    // The boxes, trimmed.
    notices::noticefile::Paper paper() const;
    void showPaper(const notices::noticefile::Paper& paper);
    void okClicked(); // Command1 "确定": the page takes the size, which is kept as the last one set

private:
    QLineEdit* widthBox = nullptr;  // Text3_0: paper width
    QLineEdit* heightBox = nullptr; // Text3_1: paper height
};

// The lines drawn (PicLine "划线列表"), each with its number as item data.
class LinePalette : public LayoutPalette {
    Q_OBJECT
public:
    LinePalette(LayoutCanvas* canvas, NoticeLayoutModel* model);

    // The layout's lines listed afresh.
    void listLines();
    // The line of this number chosen, as a press on it on the page does.
    void choose(int number);
    void buttonClicked(int index); // Command5: 0 划线 (a new line), 1 删除线, 2 取消
    void lineChosen();             // List4: the line selected on the page

private:
    QListWidget* list = nullptr; // List4: the lines drawn
    NoticeLayoutModel* m_model;
};

// The type's element file as text (PicTxt "编辑配置文件").
class LayoutTextPalette : public LayoutPalette {
    Q_OBJECT
public:
    explicit LayoutTextPalette(LayoutCanvas* canvas);

    // The element file of this type as text (empty when the name cannot name a file or
    // the type has none); a save writes to this type whatever the name box says then.
    void load(const QString& typeName);
    void buttonClicked(int index); // Command8: 0 保存, 1 关闭

    // Told the type whose file was saved, to be opened again.
    std::function<void(const QString& typeName)> saved;

private:
    QPlainTextEdit* textBox = nullptr; // Text4: the element file as text
    QString m_typeName; // the type the text was loaded from
};
