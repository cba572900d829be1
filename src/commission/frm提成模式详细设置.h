#pragma once
// The turnover bands of one commission mode ("提成模式详细设置"), edited in a grid:
// the method from a list, the limits, the percentage or fixed amount and the
// description typed over the cells; saved together, deleted one at a time. Opened
// from the mode screen for the mode it shows; one screen at a time, which follows
// the mode it is opened for.
#include <QList>
#include <QWidget>

#include "commission/modes.h"

class BandCellEditor;
class Grid;
class QLabel;
class QPushButton;

class frm提成模式详细设置 : public QWidget {
public:
    explicit frm提成模式详细设置(QWidget* parent = nullptr);
    ~frm提成模式详细设置() override;

    // Shows the band screen of a mode (the open one, reloaded when it showed another).
    static frm提成模式详细设置* openFor(const QString& code);
    static frm提成模式详细设置* openInstance();

    // The mode whose bands are shown; set before load().
    QString ModeCode;
    // Reads the mode's description and lists its bands.
    void load();

    bool adding() const; // Command1 reads "取消新增"
    void gridClicked(int row, int col);
    void addClicked();    // Command1
    void saveClicked();   // Command3
    void deleteClicked(); // Command4

    // Whether the bands grid lists any band.
    bool showsBands() const;

private:
    BandCellEditor* editor = nullptr;      // the band cell editor over MSFlexGrid1 ("按比例" / "固定额")
    Grid* m_bands = nullptr;               // MSFlexGrid1: the chosen mode's bands
    QLabel* m_note = nullptr;              // Label2: the mode's note ("模式说明：")
    QPushButton* m_addButton = nullptr;    // Command1: add: "新增" / "取消新增"
    QPushButton* m_closeButton = nullptr;  // Command2: close: "退出"
    QPushButton* m_saveButton = nullptr;   // Command3: save: "保存"
    QPushButton* m_deleteButton = nullptr; // Command4: delete: "删除"

    // A new mode line being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void 模式明细列表(const QString& code);
    // The kept band of a grid row (nullptr outside the bands) and a new one under the list.
    commission::BandRow* bandAt(int row);
    int appendBand(const commission::BandRow& b);
    QList<commission::BandRow> m_rows; // one per MSFlexGrid1 row
    int m_highlighted = -1;
};
