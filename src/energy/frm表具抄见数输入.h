#pragma once
// The monthly meter readings of one office, meter kind and month: the link grid of a
// building's meter-unit links and the grid of the office's master and other meters,
// typed into through a cell editor, saved, billed, printed, exported and filled from
// a workbook. The screen wires its panels (the choices, the two grids with their
// editors, the button bar and the import's busy notice), shows the grid of the mode
// chosen, runs the save, billing, print, export and import across them and keeps the
// status bar.
#include <QList>
#include <QWidget>

class LinkReadingGrid;
class MeterReadingGrid;
class QLabel;
class QStackedLayout;
class QStatusBar;
class ReadingChoiceStrip;
class ReadingCommandBar;
class ReadingImportNotice;

class frm表具抄见数输入 : public QWidget {
public:
    explicit frm表具抄见数输入(QWidget* parent = nullptr);

    void loadCurrentMode();
    void meterModeClicked(); // Check2
    void saveClicked(); // Command1
    void deleteClicked(); // Command5
    void billClicked(); // Command4
    void printClicked(); // Command2
    void exportClicked(); // Command3
    void importClicked(); // Command8
    // Fills the link grid's readings, dates and prices from the workbook, read on a
    // worker thread while the busy notice shows its progress; ends with what it took and
    // skipped, row by row.
    void importWorkbook(const QString& path);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Combo1 office, Combo2 kind, CbLou building, Text1 month with its steps Command7,
    // Check2 meter mode, Option1 precision, Option2 the editor's way on.
    ReadingChoiceStrip* m_choices = nullptr;
    LinkReadingGrid* m_links = nullptr; // MSFlexGrid1 with its editor Text2: the tenants' meter links and their readings
    MeterReadingGrid* m_meters = nullptr; // MSFlexGrid2 with its editor Text3: the master and non-tenant meters and their readings
    // Command1 save, Command4 bill, Command5 delete, Command2 print, Command3 export,
    // Command8 import, Command6 exit.
    ReadingCommandBar* m_commands = nullptr;
    ReadingImportNotice* m_import = nullptr; // Picture2: the import's busy notice, with its progress ProgressBar1 and cancel Command9
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator panels and loadPanel
    QLabel* loadPanel = nullptr;     // StatusBar1_7: the record count and load time

    void hideEditors();
    void setLoadText(const QString& text);
    // What the import locks while it reads: every control but the notice.
    QList<QWidget*> importLocks() const;

    QStackedLayout* m_stack = nullptr;
};
