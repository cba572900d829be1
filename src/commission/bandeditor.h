#pragma once
// The cell editors of a band grid, shared by the mode band screen and the contract
// standards screen: a method list (Combo2) and a text box (Text2) that float over
// the clicked cell. The screen keeps its rows: an editor opens with the row's value
// (valueOf) and hands its commit to the screen (store), which puts it into the row
// and shows it. Numbers are committed as "0.00" after the checks of
// commission::readCellNumber; a description as typed. The screen says which columns
// are which and when a commit happens (focus loss or Enter only).
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class Grid;
class QComboBox;
class QLineEdit;

class BandCellEditor : public QObject {
    Q_OBJECT
public:
    // Named "bandCellEditor" under its grid.
    BandCellEditor(Grid* grid, const QStringList& methods);

    // Column roles.
    int methodColumn = 2;
    QSet<int> numberColumns;
    QSet<int> textColumns;
    // Whether a number or text column of a row opens the text box (the value column
    // only under a method); default: always.
    std::function<bool(int row, int col)> opens;
    // The row's value of a column, as its cell shows it (what an editor opens with).
    std::function<QString(int row, int col)> valueOf;
    // Puts a committed value into the row and its cell.
    std::function<void(int row, int col, const QString& value)> store;
    // Commits: the method list on losing the focus (else on choosing an entry), the
    // text box also on losing the focus (else on Enter only).
    bool commitMethodOnFocusLoss = true;
    bool commitTextOnFocusLoss = true;
    // After a method was written into a row (the contract standards empty the other value).
    std::function<void(int row, const QString& method)> methodWritten;
    // A commit whose text differs from the cell's text when its editor opened.
    std::function<void()> changed;

    void setMethods(const QStringList& methods);
    // Opens the editor of a cell (nothing for a column without one); true when one opened.
    bool open(int row, int col);
    void hideAll();
    void hideTextBox();
    bool isOpen() const;
    int row() const { return m_row; }
    int col() const { return m_col; }

    // Commits the text box as Enter does; false when its text was refused (a message shown).
    bool commitText();
    // Commits the method list.
    void commitMethod();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void place(QWidget* editor, int row, int col, bool fullHeight);
    Grid* m_grid;
    QComboBox* m_combo;
    QLineEdit* m_text;
    int m_row = -1;
    int m_col = -1;
    QString m_old;
    bool m_busy = false;
};
