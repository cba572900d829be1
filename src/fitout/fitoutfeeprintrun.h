#pragma once
// The fees of a fit-out registration printed and saved: the rows to be saved printed
// receipt by receipt (a tax-controlled type on the invoice-file window, any other on
// the fixed receipt form), each printed sheet handed back to its rows, then the rows
// saved. The run asks the screen for what it prints and saves with when it does.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "fitout/fitoutdata.h"

class QWidget;

class FitoutFeePrintRun {
public:
    // `screen` is the parent of the printing windows.
    explicit FitoutFeePrintRun(QWidget* screen) : m_screen(screen) {}

    // What the fees are saved and printed with, read from the screen when they are.
    struct Context {
        qint64 registration = 0; // the registration loaded (0: none)
        bool running = false;    // its works go on
        QString officeCode;      // the office as chosen: its code
        QString officeName;      // and its name
        QString payer;           // the fit-out company (装修单位), the receipts' payer
        QString name;            // the party's name
        QDate registered;        // the registration date shown
        fitout::Operator user;
    };
    std::function<Context()> context;

    // Prints the ticked rows of `rows` sheet by sheet; the rows of a printed sheet take
    // its book, number and ID, each told to `printed` with its index. False when a
    // window was closed without a receipt: the sheets after it are not printed.
    bool printSheets(QList<fitout::FeeRow>& rows, const std::function<void(int index)>& printed);
    // Saves the rows under the loaded registration: the IDs the save gave them (0 for
    // a row already saved), none when it failed (and was told).
    std::optional<QList<qint64>> save(const QList<fitout::FeeRow>& rows);

private:
    QWidget* m_screen;
};
