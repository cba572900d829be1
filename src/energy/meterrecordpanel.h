#pragma once
// "表具信息" (Frame1): the chosen meter's record in the register, as stored or as
// typed: number, name, model, attribute (picked from the kind's attributes dropped
// under the box, which the attribute screen edits), the install, start and stop dates,
// the initial readings, the fixed subsidy, the state and its reason, the multiplier,
// the master with its level, the measuring, the estimation mode and the subsidy by
// use. It shows a stored meter, starts a new one, hands the boxes over as typed,
// points at the box a refusal names, and keeps the start and stop dates apart when
// one of them is picked from its calendar.
#include <QGroupBox>
#include <functional>

#include "energy/meterrules.h"

class DateBox;
class DbError;
class QCheckBox;
class QComboBox;
class QDate;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace energy {

class MeterRecordPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit MeterRecordPanel(QWidget* screen);

    // The kind chosen on the screen, whose attributes List1 offers.
    std::function<QString()> kindName;
    // Whether a new meter is being entered: a picked date then leaves the other one alone.
    std::function<bool()> adding;
    // The calendar button of the stop date (box 10) or of the start date (box 8) pressed.
    std::function<void()> onStopDateButton;
    std::function<void()> onStartDateButton;

    // The attributes of the kind in List1; a failing read is told by `report` (else as
    // the energy screens tell it) and false returned.
    bool listAttributes(const std::function<void(const DbError&)>& report = {});
    // The attribute line List1 shows for attribute code `code`.
    QString attributeLineOf(const QString& code) const;

    // Every box and date empty (the choices and the master's level stay).
    void clear();
    // Reads meter `number` and shows it, the number and the two dates locked against
    // typing; true when shown. A failing read is told and leaves the boxes; a meter not
    // found empties them.
    bool showMeter(const QString& number);
    // A new meter under `master` at `level`: the boxes emptied, multiplier 1, installed
    // and started today, in use, the number open for typing and focused.
    void startNew(const QString& master, int level);
    void setMaster(const QString& number, int level);
    // Empties the master box (a master refused).
    void clearMaster();
    int masterLevel() const { return m_masterLevel; }
    // The number as typed, trimmed.
    QString number() const;
    // The boxes as typed.
    MeterPanel typed() const;
    // After a refusal: the focus on the box it names, when it names one of number,
    // install date and multiplier.
    void pointAt(MeterBox box);

    // The calendar buttons of the start and stop dates.
    void hideDateButtons();
    void showDateButtons();
    void showStopDateButton();    // "停用处理"
    void showRestartDateButton(); // "重新启用": the start date open for typing too

    void calendarPick(int box, const QDate& date); // a date picked in the calendar of box 4, 8 or 10
    void attributePicked(int row);                 // List1
    void subsidyByUseClicked();                    // Check1
    void editAttributesClicked();                  // Label5: the attribute screen, then the list again

private:
    DateBox* dateBox[13] = {}; // boxes 4, 8 and 10

    // 0 表具编号, 1 表具名称, 2 型号规格, 3 表具属性 (read-only, from List1), 4 安装日期,
    // 5 初始抄见数 平时, 6 固定补贴数, 7 谷时, 8 启用日期, 9 器具状态 (read-only),
    // 10 停用日期, 11 停用原因, 12 倍率
    QLineEdit* m_meterFields[13] = {}; // Text1: the meter record fields, by the index above
    QLineEdit* m_masterBox = nullptr; // Text2: master
    QRadioButton* m_measuring[2] = {}; // Option1: 计量方式: 0 "普通计量", 1 "分时计量"
    QComboBox* m_estimationBox = nullptr; // Combo5: estimation mode
    QCheckBox* m_subsidyByUse = nullptr; // Check1: "按耗量分摊补贴"
    QListWidget* m_attributeList = nullptr; // List1: the kind's attributes, dropped under Text1[3]
    QPushButton* m_attributeDrop = nullptr; // Command3: attribute list
    QPushButton* m_editAttributes = nullptr; // Label5: 编 辑 (attributes)

    bool m_filling = false; // boxes filled by the program, not picked
    int m_masterLevel = 1;
};

} // namespace energy
