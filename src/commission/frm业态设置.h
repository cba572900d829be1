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
    void nodeClicked();              // TreeView1
    void swatchClicked(int index);   // Label3(index)
    void addClicked();               // Command1
    void saveClicked();              // Command2
    // The chosen colour as stored; -1 when none is chosen.
    int chosenColour() const { return m_colour; }

    QTreeWidget* TreeView1 = nullptr; // the business types, one node each
    QList<QLineEdit*> Text1;     // code, name, note
    QList<QLabel*> Label3;       // the palette
    QLabel* Label2 = nullptr;    // the preview
    QPushButton* Command1 = nullptr; // add: "新增" / "取消"
    QPushButton* Command2 = nullptr; // save: "保存"
    QPushButton* Command3 = nullptr; // close: "退出"
    QPushButton* Command4 = nullptr; // delete: "删除"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A new trade being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void fillTree();
    void setPreviewColour(int colour);
    int m_colour = -1;
};
