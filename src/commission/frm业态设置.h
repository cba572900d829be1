#pragma once
// Business types ("业态设置"): the types with their colours in a tree, a type's
// name, note and colour from the palette; adding (numbered "YT-001" on) and editing.
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frm业态设置 : public QDialog {
public:
    explicit frm业态设置(QWidget* parent = nullptr);

    bool adding() const; // Command1 reads "取消"
    void nodeClicked();            // TreeView1
    void swatchClicked(int index); // Label3(index)
    void addClicked();             // Command1
    void saveClicked();            // Command2
    // The chosen colour as stored; -1 when none is chosen.
    int chosenColour() const { return m_colour; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QTreeWidget* m_types = nullptr;        // TreeView1: the business types, one node each
    QList<QLineEdit*> m_boxes;             // Text1: code, name, note
    QList<QLabel*> m_swatches;             // Label3: the palette
    QLabel* m_preview = nullptr;           // Label2: the preview
    QPushButton* m_addButton = nullptr;    // Command1: add: "新增" / "取消"
    QPushButton* m_saveButton = nullptr;   // Command2: save: "保存"
    QPushButton* m_closeButton = nullptr;  // Command3: close: "退出"
    QPushButton* m_deleteButton = nullptr; // Command4: delete: "删除"

    // A new trade being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void fillTree();
    void setPreviewColour(int colour);
    int m_colour = -1;
};
