/*
 * Passes the new table's name to the sheet as its tag, and the office with it, before the sheet is
 * shown and activated.
 */
#include "dunningcaller.h"

#include "common/db.h"
#include "common/windowhost.h"
#include "notices/dunningsheet.h"
#include "notices/frm催缴通知单.h"
#include "notices/dunningconditions.h"
#include "notices/frm催缴通知单打印.h"

frm催缴通知单* openDunningSheet(const QString& office, frm催缴通知单打印** secondScreen)
{
    auto* second = new frm催缴通知单打印;
    showChildWindow(second);
    // Filled before the office check, so the caller has the shown screen even when nullptr is
    // returned.
    if (secondScreen) *secondScreen = second;
    if (!second->chooseOffice(office)) return nullptr;
    const QString table = notices::dunningsheet::makeOfficeArrearsTable(Db::shared(), office);
    auto* sheet = new frm催缴通知单;
    sheet->setTag(table);
    sheet->setOffice(office);
    showChildWindow(sheet);
    sheet->activate();
    return sheet;
}
