#pragma once
// What the meter screens share: how a failed save is told, a kind's picture
// shown in a label from its bytes, the tree nodes' marks, the attribute list and
// the entry grids' filling, widening and cell editor.
#include <QByteArray>
#include <functional>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

class CodedCombo;
class Db;
class DbError;
class Grid;
class QLabel;
class QLineEdit;
class QListWidget;

namespace energy {

// What a failure says: a refusal's text as it stands, any other failure with its code
// and description.
QString failureText(const DbError& e);
// Shows failureText titled Messages::systemTitle().
void reportFailure(const DbError& e);
// A refusal as it stands; any other failure as "错误编号: N 错误描述: D" after its plain sentence.
QString errorNumberText(const DbError& e);
// Shows the picture fitted into the label; false (label emptied) when the bytes are
// no picture.
bool showPicture(QLabel* label, const QByteArray& bytes);

// A tree node's mark: a dot, or a square, in the colour of `picture` (1 green,
// 2 blue, 3 grey, 4 orange).
QIcon nodeIcon(int picture, bool square);
// Fills the list with the attributes of `kind` ("number name[租户用]", the key as
// item data, the number as kAttributeNumberRole); a database failure is told (by `report`, else reportFailure), leaves the
// list empty and gives false.
bool fillAttributeList(QListWidget* list, const QString& kind, const std::function<void(const DbError&)>& report = {});
inline constexpr int kAttributeNumberRole = Qt::UserRole + 1;
// The list's line of the attribute numbered `code`; empty when none.
QString attributeLineOf(const QListWidget* list, const QString& code);

// The entry grids: the body replaced by `rows` (one fixed row above), each shown
// column among the first `visibleColumns` widened to its widest text plus 90 twips;
// columns never narrow.
void fillWideningGrid(Grid* grid, int visibleColumns, const QList<QStringList>& rows);
// The month stepper of the reading screens: "◄" (Command7_0), the month box Text1
// (six characters) and "►" (Command7_1), added to `row`. Returns the month box.
QLineEdit* addMonthStepper(QWidget* owner, QHBoxLayout* row, QPushButton* (&steps)[2]);
// The amount precision box "元 角 分" (Option1_0 to Option1_2), 角 chosen.
QGroupBox* makePrecisionBox(QWidget* owner, const QString& title, QRadioButton* (&options)[3]);
// A choice row's caption and box, added to `row`: the offices' box (code and name)
// or a plain named box (meter kinds, buildings), at least `minWidth` pixels wide.
CodedCombo* addOfficeChoice(QWidget* owner, QHBoxLayout* row, const QString& caption, const QString& name, int minWidth);
QComboBox* addNamedChoice(QWidget* owner, QHBoxLayout* row, const QString& caption, const QString& name, int minWidth);
// Appends the offices the signed-in user works for (code and name).
void addUserOffices(CodedCombo* box, Db& db);
// Appends the meter kinds by name, the key as item data.
void addMeterKinds(QComboBox* box, Db& db);
// The building box refilled with the office's buildings the signed-in user reads
// (the key as item data), none chosen; a failure is told and leaves it empty.
void fillReadingBuildings(QComboBox* box, const QString& officeCode);
// Lays the cell editor exactly over the cell, shows it with its text selected. The
// grid's own Tab navigation is switched off: hiding the focused editor would move the
// grid's current cell.
void placeCellEditor(QLineEdit* editor, Grid* grid, int row, int col);

} // namespace energy
