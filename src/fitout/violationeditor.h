#pragma once
// The fields of the one violation picked or being recorded on the violation screen:
// when it was found and by whom, its nature (one of the usual natures, or typed), what
// happened and the rule it breaks, what was done on site, the opinion and result, the
// end of the handling and its handler, and the state line under them. Its controls
// stand in the screen's own column; the attachment strip lies between the
// descriptions and the handling boxes.
#include <QDate>
#include <QList>
#include <QObject>
#include <QPoint>
#include <functional>

#include "fitout/violations.h"
#include "fitout/violationsheet.h"

class DateBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

class ViolationEditor : public QObject {
    Q_OBJECT
public:
    // Lays its rows into `column`, calling `layBetween` where the attachment strip goes.
    ViolationEditor(QWidget* screen, QVBoxLayout* column, const std::function<void()>& layBetween);

    // The staff both people are chosen from, none chosen.
    void setStaff(const QStringList& staff);
    void unchooseStaff();
    // The usual natures offered, none chosen and nothing typed.
    void setNatureChoices(const QList<fitout::Nature>& natures);
    // Both dates today.
    void datesToday();

    // Shows a stored violation and its state line; the end date is editable while it is open.
    void showViolation(const fitout::Violation& v);
    // Empties the fields for a new violation: dates today, the end date locked, no state
    // ("注：").
    void clearForNew();

    // The violation as typed (no id).
    fitout::Violation typed() const;
    // What the end of the handling stores: the closing date, the opinion and the handler.
    QDate closedOn() const;
    QString opinion() const;
    QString handler() const;
    // The nature box focused (a new violation is typed).
    void focusNature();
    // The top-left corner of the law box (Text4) in `screen`'s coordinates, where the
    // natures panel opens.
    QPoint lawBoxCorner(const QWidget* screen) const;
    // Told when the user presses 编辑常用违章性质 (Command9).
    std::function<void()> onNatures;
    // The printed sheet of the fields as they stand.
    fitout::ViolationSheet sheet(const QString& company) const;

private:
    DateBox* m_foundDate = nullptr;           // DTPicker1 "日期"
    QComboBox* m_reporterBox = nullptr;       // Combo1 "现场处置人"
    QComboBox* m_natureBox = nullptr;         // Combo2 "违章性质"
    QPushButton* m_naturesButton = nullptr;   // Command9 "编辑常用违章性质": opens the natures panel
    QPlainTextEdit* m_situationBox = nullptr; // Text1 "违章情况"
    QPlainTextEdit* m_lawBox = nullptr;       // Text4 "对应法律法规及有关规定依据"
    QPlainTextEdit* m_onSiteBox = nullptr;    // Text2 "现场处置"
    QPlainTextEdit* m_opinionBox = nullptr;   // Text3 "处理意见及处理结果"
    DateBox* m_closedDate = nullptr;          // DTPicker2 "处理结束日期"
    QComboBox* m_handlerBox = nullptr;        // Combo3 "处理人"
    QLabel* m_stateLine = nullptr;            // Label3 "注：…"
};
