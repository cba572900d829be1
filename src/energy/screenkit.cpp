/*
 * Builds, fills and reads controls for the meter screens without keeping any changing state.
 * Widgets are created under the owner passed in, so Qt deletes them with it, and the screen makes
 * its own connections to them. Functions that read through runGuarded have a failure told
 * themselves, while addUserOffices and addMeterKinds leave it to their caller.
 */
#include "energy/screenkit.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/meterkinds.h"
#include "energy/readings.h"
#include "reference/reference_data.h"

namespace energy {

// Differs from errorNumberText only in that no space follows the last colon.
QString failureText(const DbError& e)
{
    return e.isRefusal() ? e.text() : e.plainLead() + S("错误编号: ") + e.nativeCode() + S(" 错误描述:") + e.description();
}

QString errorNumberText(const DbError& e)
{
    return e.isRefusal() ? e.text() : e.plainLead() + S("错误编号: ") + e.nativeCode() + S(" 错误描述: ") + e.description();
}

void reportFailure(const DbError& e)
{
    Messages::tell(failureText(e));
}

// Scales to the label's present size, so the label needs its size before the call: a 112 by 56
// picture in a 56 by 56 label becomes 56 by 28. Empty or undecodable bytes clear the label, so an
// earlier picture does not stay.
bool showPicture(QLabel* label, const QByteArray& bytes)
{
    QPixmap pixmap;
    if (bytes.isEmpty() || !pixmap.loadFromData(bytes)) {
        label->clear();
        return false;
    }
    label->setPixmap(pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

QIcon nodeIcon(int picture, bool square)
{
    static const QColor colours[] = {QColor(40, 150, 60), QColor(40, 110, 210), QColor(150, 150, 150), QColor(210, 140, 20)};
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Marks count from 1 and are held within 1 to 4 before they index the array: 0 is drawn green
    // and 9 orange.
    p.setBrush(colours[std::clamp(picture, 1, 4) - 1]);
    p.setPen(Qt::NoPen);
    if (square)
        p.drawRect(1, 1, 12, 12);
    else
        p.drawEllipse(1, 1, 12, 12);
    return QIcon(pm);
}

bool fillAttributeList(QListWidget* list, const QString& kind, const std::function<void(const DbError&)>& report)
{
    list->clear();
    // Having no kind is not a failure: nothing is read, the list stays empty and the result is
    // true.
    if (kind.isEmpty()) return true;
    const bool ok = runGuarded(
        [&] {
            for (const MeterAttribute& a : meterAttributes(Db::shared(), kind)) {
                auto* item = new QListWidgetItem(a.itemText(), list);
                item->setData(Qt::UserRole, a.id);
                item->setData(kAttributeNumberRole, a.number);
            }
        },
        [&](const DbError& e) {
            list->clear();
            // report is an empty std::function by default, and calling that would throw.
            if (report)
                report(e);
            else
                reportFailure(e);
        });
    return ok;
}

QString attributeLineOf(const QListWidget* list, const QString& code)
{
    // Without this return an empty code would match an item whose number is empty.
    if (code.isEmpty()) return {};
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kAttributeNumberRole).toString() == code) return list->item(i)->text();
    return {};
}

// Texts are measured in pixels but column widths are in twips. A widest text that converts to 1500
// twips asks for 1590, so a column of 1200 grows to that and one of 2000 stays. A column of width
// 0 keeps it and so remains unseen. Cells past visibleColumns are written but not measured, and
// the heading row is not measured either.
void fillWideningGrid(Grid* grid, int visibleColumns, const QList<QStringList>& rows)
{
    grid->setRedraw(false);
    grid->clearBody();
    grid->setRows(int(rows.size()) + 1);
    const QFontMetrics fm(grid->font());
    QList<int> widths(visibleColumns, 0);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        for (int c = 0; c < cells.size(); ++c) {
            grid->setTextMatrix(r + 1, c, cells.at(c));
            if (c < visibleColumns) widths[c] = std::max(widths[c], fm.horizontalAdvance(cells.at(c)));
        }
    }
    for (int c = 0; c < visibleColumns; ++c) {
        const int wanted = widths.at(c) * Grid::kTwipsPerPixel + 90;
        if (grid->ColWidth(c) > 0 && wanted > grid->ColWidth(c)) grid->setColWidth(c, wanted);
    }
    grid->setRedraw(true);
}

// The caller receives the two arrows through steps, left one first, and connects them itself. The
// box limits the length only; what is typed is not checked here.
QLineEdit* addMonthStepper(QWidget* owner, QHBoxLayout* row, QPushButton* (&steps)[2])
{
    steps[0] = namedButton(owner, S("◄"), S("Command7_0"));
    QLineEdit* month = namedLineEdit(owner, S("Text1"));
    month->setMaxLength(6);
    month->setFixedWidth(70);
    steps[1] = namedButton(owner, S("►"), S("Command7_1"));
    for (QPushButton* b : steps) b->setFixedWidth(30);
    row->addWidget(steps[0]);
    row->addWidget(month);
    row->addWidget(steps[1]);
    return month;
}

// The radio buttons share the box as their parent, which makes them exclude one another. The
// position in options follows the captions, 0 for 元 up to 2 for 分. The box is put into no layout
// here, so the caller places it.
QGroupBox* makePrecisionBox(QWidget* owner, const QString& title, QRadioButton* (&options)[3])
{
    auto* box = new QGroupBox(title, owner);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(6, 0, 6, 0);
    const QStringList captions{S("元"), S("角"), S("分")};
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(captions.at(i), box);
        options[i]->setObjectName(S("Option1_%1").arg(i));
        line->addWidget(options[i]);
    }
    options[1]->setChecked(true);
    return box;
}

void placeCellEditor(QLineEdit* editor, Grid* grid, int row, int col)
{
    // The editor lies in the grid. When the screen hides it while it has the focus (to
    // move it on after Enter), Qt hands the focus on through the grid, and a grid with
    // Tab navigation takes that as a Tab and moves its current cell one column on before
    // the screen places the editor again. The screens move between cells themselves.
    grid->setTabKeyNavigation(false);
    // The cell's rectangle is read once, so the editor must be placed again after a row or column
    // changes its size.
    editor->setGeometry(grid->visualRect(grid->model()->index(row, col)));
    editor->raise();
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

CodedCombo* addOfficeChoice(QWidget* owner, QHBoxLayout* row, const QString& caption, const QString& name, int minWidth)
{
    row->addWidget(new QLabel(caption, owner));
    auto* box = new CodedCombo(owner, name);
    box->setMinimumWidth(minWidth);
    row->addWidget(box);
    return box;
}

QComboBox* addNamedChoice(QWidget* owner, QHBoxLayout* row, const QString& caption, const QString& name, int minWidth)
{
    row->addWidget(new QLabel(caption, owner));
    QComboBox* box = namedComboBox(owner, name);
    box->setMinimumWidth(minWidth);
    row->addWidget(box);
    return box;
}

// Appends without clearing, so a second call on the same box lists the offices twice.
void addUserOffices(CodedCombo* box, Db& db)
{
    for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), false)) box->addCoded(o.code, o.name);
}

void addMeterKinds(QComboBox* box, Db& db)
{
    for (const MeterKind& k : meterKindList(db)) box->addItem(k.name, k.id);
}

void fillReadingBuildings(QComboBox* box, const QString& officeCode)
{
    box->clear();
    // Qt stacks override cursors, so this needs exactly one restore. runGuarded deals with a
    // database failure inside, which lets the restore after it run in that case too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(
        [&] {
            for (const ReadingBuilding& b : readingBuildings(Db::shared(), officeCode, Session::current().CurrentUserNo)) box->addItem(b.text, b.id);
        },
        reportFailure);
    QApplication::restoreOverrideCursor();
    // Adding to the emptied box made the first building current; this takes the choice back.
    box->setCurrentIndex(-1);
}

} // namespace energy
