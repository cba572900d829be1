#pragma once
// The fields of the one violation picked or being recorded on the violation screen:
// when it was found and by whom, its nature (one of the usual natures, or typed), what
// happened and the rule it breaks, what was done on site, the opinion and result, the
// end of the handling and its handler, and the state line under them. Its controls
// stand in the screen's own column; the attachment strip lies between the
// descriptions and the handling boxes.
#include <QList>
#include <QObject>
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
public:
    // Lays its rows into `column`, calling `layBetween` where the attachment strip goes.
    ViolationEditor(QWidget* screen, QVBoxLayout* column, const std::function<void()>& layBetween);

    DateBox* foundDate = nullptr;           // DTPicker1 "日期"
    QComboBox* reporterBox = nullptr;       // Combo1 "现场处置人"
    QComboBox* natureBox = nullptr;         // Combo2 "违章性质"
    QPushButton* naturesButton = nullptr;   // Command9 "编辑常用违章性质": opens the natures panel
    QPlainTextEdit* situationBox = nullptr; // Text1 "违章情况"
    QPlainTextEdit* lawBox = nullptr;       // Text4 "对应法律法规及有关规定依据"
    QPlainTextEdit* onSiteBox = nullptr;    // Text2 "现场处置"
    QPlainTextEdit* opinionBox = nullptr;   // Text3 "处理意见及处理结果"
    DateBox* closedDate = nullptr;          // DTPicker2 "处理结束日期"
    QComboBox* handlerBox = nullptr;        // Combo3 "处理人"
    QLabel* stateLine = nullptr;            // Label3 "注：…"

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
    // The printed sheet of the fields as they stand.
    fitout::ViolationSheet sheet(const QString& company) const;
};
