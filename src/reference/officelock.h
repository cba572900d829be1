#pragma once
// The office's property-editing lock (Check1 "产业信息锁定"): a three-state box showing
// whether the office's property may be edited, 1 locked, 0 not locked, 2 no lock row.
// It keeps the office's lock row and writes the lock when the user ticks or clears it.
#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QGridLayout;
class QWidget;

class OfficeLock : public QObject {
    Q_OBJECT
public:
    explicit OfficeLock(QWidget* screen);

    // The lock state of an office: 1 locked, 0 not locked, 2 no lock row; sets lockRowId.
    int 锁定设置(const QString& code, qint64& lockRowId);

    // Reads and shows the lock of the office with this code.
    void show(const QString& code);
    // Shows no lock row: the office being entered has none yet.
    void showNone();
    void clicked(); // Check1: the user ticks or clears the lock

    qint64 rowId() const { return m_rowId; }

    // Asked on a click: the code in the editor, and whether a new office is being entered
    // (its lock is then found by the code, not by the row kept).
    std::function<QString()> code;
    std::function<bool()> entering;

    // Puts the box in `form` at (row, column).
    void placeIn(QGridLayout* form, int row, int column);
    // The box open to clicks, or not (its state shown either way).
    void setEnabled(bool on);

private:
    QCheckBox* m_box = nullptr; // Check1: the office's lock "产业信息锁定" (three states)

    void showState();

    qint64 m_rowId = 0;
    int m_state = 2; // what the box shows: 1 locked, 0 not locked, 2 no lock row
};
