#pragma once
// The building editor ("楼域信息编辑"): the buildings of one office within the
// operator's range; pick one to edit, add a new one, or delete one without units.
#include <QDialog>
#include <QList>

#include "common/binder.h"
#include "property/buildings.h"

class DateBox;
class NumberBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frm楼域信息编辑 : public QDialog {
public:
    explicit frm楼域信息编辑(QWidget* parent = nullptr);

    void setOffice(const QString& officeCode) { m_office = officeCode; }
    void setBuildingList(const QString& ids);
    void loadList();
    // Empties the address boxes and Text1(0)..(4); the floor box, list and mode stay.
    void ClearControl();
    bool isAdding() const { return m_adding; }
    void chooseEntry(int index);
    void toggleAddMode();
    void save();
    void remove();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setAddMode(bool on);
    void loadBuilding(qint64 id);

    QString m_office;
    QList<qint64> m_range;
    bool m_loaded = false;
    bool m_adding = false;
    QComboBox* m_list = nullptr;
    QList<QLineEdit*> m_text; // Text1(0)..(3), (5); (1) is the area box, (2) and (3) the date boxes' texts
    NumberBox* m_area = nullptr; // Text1(1): the building's area "建筑面积"
    DateBox* m_start = nullptr; // Text1(2)
    DateBox* m_end = nullptr;   // Text1(3)
    QPlainTextEdit* m_remark = nullptr;
    QList<QLineEdit*> m_cn; // txtDZ1, txtZ1, ... txtZ4
    QList<QLineEdit*> m_en; // the English boxes in the same order
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    RecordBinder<BuildingRecord> m_binder;
};
