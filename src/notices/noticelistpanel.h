#pragma once
// The notices of the month on the payment notice screens (Picture3): the building (lease
// notices) or the garage (parking notices) and the grid of the notices listed, one per
// row with its id in row data. It keeps the notices it listed and their print headers;
// the screen reads them through the data access and asks it which notice is chosen.
#include <QList>
#include <QWidget>
#include <functional>

#include "notices/noticecontent.h"
#include "notices/noticedata.h"
#include "notices/noticeengine.h"

class Grid;
class QComboBox;
class QLabel;

class NoticeListPanel : public QWidget {
    Q_OBJECT
public:
    // `second`: the second notice screen's headings, and its lease columns growing to
    // what they show.
    NoticeListPanel(QWidget* parent, bool second);

    // The building choice for lease notices, the garage choice for parking notices.
    void showMode(bool parking);
    void setBuildings(const QList<notices::BuildingNode>& buildings);
    void setGarages(const QList<notices::GarageChoice>& garages);
    bool buildingChosen() const;
    qint64 buildingId() const; // 0 when none
    bool garageChosen() const;
    QString garageCode() const;

    // The grid's headings for lease or parking notices, no rows.
    void setColumns(bool parking);
    // The notices listed afresh, numbered from 1.
    void showNotices(const QList<notices::NoticeRow>& rows, bool parking);
    // The grid emptied; the notices listed last stay readable until the next list.
    void clear();
    int count() const;      // the grid's notice rows
    int currentRow() const; // the grid's current row (rows count from 1)
    // The listed notice of a grid row; an empty one outside the list.
    notices::NoticeRow listedNotice(int row) const;
    // The print header of the notice in a grid row; a blank one outside the list.
    notices::noticeprint::Header header(int row) const;
    qint64 noticeIdAt(int row) const;
    // The notice in the grid's current row; 0 when none is listed.
    qint64 currentNoticeId() const;

    // What the panel asks of the screen: a building (Combo3) or a garage (Combo4)
    // picked, a notice clicked in the list (MSFlexGrid1).
    struct Requests {
        std::function<void()> buildingPicked, garagePicked, noticeClicked;
    };
    void setRequests(const Requests& requests);
    // The list's current row; the whole row selected; every heading centred.
    void setCurrentRow(int row);
    void selectWholeRow();
    void centreHeadings();

private:
    // Controls by role, the control name beside each.
    QLabel* buildingCaption;  // Label3 "楼域" ("楼宇" on the second screen)
    QComboBox* buildingChoice; // Combo3: the office's buildings, ids as item data
    QLabel* garageCaption;    // Label4 "车库", shown in parking mode
    QComboBox* garageChoice;  // Combo4: the office's garages, codes as item data
    Grid* grid;               // MSFlexGrid1: the notices listed, one per row

    Requests m_requests;

    const bool m_second;
    QList<notices::NoticeRow> m_listed;     // one per grid row
    QList<notices::noticeprint::Header> m_headers;   // one per grid row, row 0 blank
};
