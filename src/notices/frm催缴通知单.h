#pragma once
// The bilingual dunning sheet ("催缴通知单"): one owner household account at a time
// from the work table its opener named in the window's tag, paged with the toolbar
// and printed one document an account. The office is the one chosen on the second
// dunning screen, which the opener leaves open. The sheet drops the work table when
// it closes. Data: notices/dunningsheet.h.
#include <QLine>
#include <QList>
#include <QWidget>
#include <functional>

#include "notices/dunningsheet.h"

class PrintSurface;
class QAction;
class QLabel;
class QScrollArea;
class QStatusBar;
class QToolBar;

class frm催缴通知单 : public QWidget {
public:
    explicit frm催缴通知单(QWidget* parent = nullptr);
    ~frm催缴通知单() override;

    // The work table's name (the tag); the office code, when no second dunning screen
    // is open to read it from.
    void setTag(const QString& table);
    QString tag() const { return m_table; }
    void setOffice(const QString& code);

    // Lists the accounts and shows the first (every activation does it); without a
    // tag the window closes.
    void activate();
    // Shows the account at a 1-based position of the list.
    void ShowSheet(int position);
    // Prints the accounts at positions first..last, one document each.
    void printNotes(int first, int last, PrintSurface& printer);
    // A toolbar button by its key: "F", "R", "N", "L", "P", "C".
    void toolbarClicked(const QString& key);

    int accountCount() const { return int(m_accounts.size()); }
    int accountPosition() const { return m_position; }
    const QList<notices::dunningsheet::NoticeItem>& noticeItems() const { return m_items; }
    QAction* button(const QString& key) const;
    // The print dialog: all pages (true in `all`) or a range; false when cancelled.
    // Tests put their own in its place.
    std::function<bool(int count, int position, bool& all, int& from, int& to)> printDialog;

    QList<QLine> Line1; // in twips on the sheet

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Controls by role, the control name beside each.
    QToolBar* toolbar = nullptr;          // Toolbar1: the paging, print and close buttons (keys F R N L P C)
    QScrollArea* sheetScroll = nullptr;   // Picture1: scrolls the sheet where the window is smaller
    QWidget* sheetPage = nullptr;         // Picture2: the sheet itself, its texts and lines
    // The sheet's fixed texts: 0 the company's name, 1 its English name, the rest the form's headings.
    QLabel* Label1[28] = {};
    // The account's texts: 0 name, 1 address, 2 English address; per fee item k (0..2)
    // 3+4k name, 4+4k English name, 5+4k months, 6+4k amount; 15 the total in capitals,
    // 16 the total; 17..25 the office (address, English address, name, phones, English
    // name, holder, bank, account number).
    QLabel* Label2[26] = {};
    QStatusBar* positionBar = nullptr;    // StatusBar1: carries nothing

    void buildSheet();
    void loadOffice();
    void dropTable();
    bool choosePages(bool& all, int& from, int& to);

    QString m_table;
    QString m_office;
    bool m_officeLoaded = false;
    QList<notices::dunningsheet::Account> m_accounts;
    int m_position = 0;
    QList<notices::dunningsheet::NoticeItem> m_items;
};
