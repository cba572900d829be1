#pragma once
// The form of the comprehensive monthly reports ("综合月报表"): what their screens
// share and each report describes once in a descriptor. The report grid's header
// (three heading rows over the sequence, label and figure columns and a hidden key
// column last), the words of the groupings with their label headings, the columns a
// drill can list, and what the month sheet writes (heads, legend, signatures).
#include <QList>
#include <QString>
#include <QStringList>

class Grid;

namespace reports::monthlyform {

// One grouping of the report rows: the word the run lays the header out with, the
// label column's headings (row 0 carries blanks that widen it) and the head of the
// label column in the month sheet.
struct Grouping {
    QString word;
    QString topLabel; // row 0 of the label column
    QString label;    // row 1 of the label column
    QString sheetHead;
};

// A figure column in the month sheet's two heading rows: the group head over it
// (equal neighbours merge), its own head below; a head equal above and below
// covers both rows; an empty group head leaves the upper cell empty.
struct SheetHead {
    QString group;
    QString head;
};

struct Descriptor {
    QString formName;
    QString caption;
    int columnCount = 0;      // sequence, label, the figures, the key (last, hidden)
    QStringList groupHeads;   // row 0 of the figure columns (2 … count − 2)
    QStringList columnHeads;  // row 1 of the figure columns
    QList<int> mergedColumns; // columns whose equal cells merge from top to bottom
    QList<int> drillColumns;  // figure columns a drill lists the lines of
    QString widthSample;      // a figure column is as wide as this text plus 90 twips
    bool keyNumbered = false; // the hidden key column's number cell holds its "[n]" too
    // The body cells of the two fixed columns are centred like their heads (else the
    // sequence keeps the grid's default and the label stands on the left).
    bool fixedColumnsCentred = false;
    QList<Grouping> groupings;

    // The month sheet.
    QString sheetTitle;        // row 2
    QString sheetSuffix;       // after the month in the sheet's name
    QList<SheetHead> sheetHeads; // rows 6 and 7 of the figure columns
    int monthFrom = 0, monthTo = 0;   // the month's cells in row 4 (sheet columns from 0)
    int numberFrom = 0;               // the collections table number, to the last column
    QList<int> signatureColumns;      // "经理：", "审核：", "制表：" in the row after the legend
    QString legend;
    // The entries of the workbook dialog's file types ("浏览"), the first one chosen.
    QStringList workbookFilters;
    // The note "请输入输出文件名" carries the information icon (else none).
    bool emptyPathNoteIcon = false;

    // The key column (the last one) and the last figure column.
    int keyColumn() const { return columnCount - 1; }
    int lastFigure() const { return columnCount - 2; }
    // The grouping of a word; nullptr for a word the report does not know.
    const Grouping* grouping(const QString& word) const;
    bool isDrillColumn(int col) const { return drillColumns.contains(col); }
};

// Comprehensive monthly report B ("综合月报表", 29 columns).
const Descriptor& reportB();
// Comprehensive monthly report C, the VAT edition ("综合月报表C(营改增)", 35 columns).
const Descriptor& reportC();

// Lays the report grid out for one grouping (its word): four rows of which three are
// heading rows (group heads, column heads, the numbers "[0]" …), two fixed columns,
// the key column hidden, the figure columns as wide as the descriptor's sample text,
// heading cells centred, row 0 and the descriptor's columns merging equal cells.
// The caller cuts the grid back to its three heading rows.
void layoutHeader(Grid* grid, const Descriptor& d, const QString& groupingWord);

// The header's texts for a grouping word: three rows of columnCount cells.
QList<QStringList> headerTexts(const Descriptor& d, const QString& groupingWord);

} // namespace reports::monthlyform
