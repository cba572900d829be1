#pragma once
// The demo opener of the dunning sheet: nothing in the program opens it, so the tests
// and the screen tour do as its opener must. The second dunning screen is shown with
// the office chosen, a work table of the office's open owner receivables is made
// under a generated name, and the sheet is shown on it (it drops the table when it
// closes). Returns the sheet, or nullptr when the office is not on the screen's list.
#include <QString>

class frm催缴通知单;
class frm催缴通知单打印;

frm催缴通知单* openDunningSheet(const QString& office, frm催缴通知单打印** secondScreen = nullptr);
