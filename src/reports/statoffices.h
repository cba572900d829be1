#pragma once
// The offices a statistics window runs over: the ticked offices' names in a read-only
// box, a button that shows or hides the list, and the list of offices, each ticked or
// not, with its code and id in the item data.
#include <QList>
#include <QObject>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace reference {
struct OfficeChoice;
}

class StatOfficePicker : public QObject {
public:
    // Makes the caption, the names box and the list button on the window's surface.
    explicit StatOfficePicker(QWidget* surface);
    // Makes the list, dropped over the chart below the names box and hidden; made after
    // every other control of the window, so it lies on top and comes last in the tab order.
    void makeList();

    void load(const QList<reference::OfficeChoice>& offices);
    // Ticks or unticks the office of this code.
    void tick(const QString& code, bool on);
    QStringList tickedCodes() const;
    QList<qint64> tickedIds() const;
    // Opens the list over the chart (a refusal for no office ticked); closes it.
    void openList();
    void closeList();
    // The ticked offices' names as the names box shows them.
    QString tickedNames() const;

private:
    QLabel* m_officesCaption = nullptr;        // Label1(18), caption of Text3: "区域选择"
    QLineEdit* m_officeNames = nullptr;        // Text3: the ticked offices' names, read-only
    QPushButton* m_officeListButton = nullptr; // Command4: shows or hides the office list: "▼"
    // Combo1: offices, each ticked or not, code and id in the item data; dropped over the chart, hidden to start with
    QListWidget* m_offices = nullptr;

    void showTickedNames();

    QWidget* m_surface;
};
